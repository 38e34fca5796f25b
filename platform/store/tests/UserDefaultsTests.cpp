/*
 * Runs a key-value store backed by SQLite files against real files in temporary folders. SetUp
 * points the process-wide data folder at the fixture's folder, and standard() and suite() open
 * their files there, while openFile takes a path and gives a second view of a file. Between them
 * the tests follow a write from the check of its value to the file, then to the observers of its
 * key and last to the change notification; a refused write must reach none of these. Reads prefer
 * what is written and fall back to registered values, through readers that either convert or
 * insist on one kind.
 */
#include "platform/store/UserDefaults.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <fstream>
#include <functional>
#include <cmath>
#include <limits>
#include <thread>

#include "platform/notifications/NotificationCenter.hpp"
#include "platform/store/WriteFaults.hpp"
#include "platform/store/tests/StoreTestSupport.hpp"

using platform::AnyList;
using platform::AnyMap;
using platform::AnyValue;
using platform::Data;
using platform::Date;
using platform::store::UserDefaults;

namespace {

class UserDefaultsTest : public ::testing::Test {
protected:
    // The data folder is static state that outlives a test, so it has to be set before any call to
    // standard() or suite(); otherwise they would use the folder of an earlier test.
    void SetUp() override { UserDefaults::setDataFolder(folder.path()); }
    std::shared_ptr<UserDefaults> standard() { return UserDefaults::standard(); }
    platform::store::testsupport::TempFolder folder;
};

// Boxed into an AnyValue, it stands for a value the store has no way to write. The tests expect
// its write to be refused, both alone and inside a list.
struct Opaque {
    int x = 0;
    bool operator==(const Opaque&) const = default;
};

// ---- the converting readers ----

struct ConversionCase {
    const char* name;
    // nullopt means that nothing is stored, so the answers for a missing key are checked by the
    // same loop as the rest.
    std::optional<AnyValue> stored;
    bool asBool;
    std::int64_t asInteger;
    double asDouble;
    // nullopt means that the value has no text form, which is not the same as an empty string.
    std::optional<std::string> asString;
};

// The limits at which integer() stops when a stored number or text lies outside the int64 range.
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

// Text converts by its leading part: " +0012abc" skips the space, takes the sign and the digits
// and stops at the a, giving 12. For "-3.5e2x" the integer reader stops at the dot and gives -3,
// while the double reader takes in the exponent and gives -3.5 * 100 = -350. A dangling exponent,
// as in "2e", is ignored. Data, dates, lists and maps convert to nothing, even a list whose one
// element is the text 1.
const ConversionCase kConversions[] = {
    {"absent", std::nullopt, false, 0, 0.0, std::nullopt},
    {"bool true", AnyValue(true), true, 1, 1.0, "1"},
    {"bool false", AnyValue(false), false, 0, 0.0, "0"},
    {"int zero", AnyValue(0), false, 0, 0.0, "0"},
    {"int 42", AnyValue(42), true, 42, 42.0, "42"},
    {"int negative", AnyValue(-7), true, -7, -7.0, "-7"},
    {"uint max saturates", AnyValue(std::numeric_limits<std::uint64_t>::max()), true, kMax,
     18446744073709551615.0, "18446744073709551615"},
    {"double fraction", AnyValue(2.75), true, 2, 2.75, "2.75"},
    {"double negative fraction truncates toward zero", AnyValue(-0.5), true, 0, -0.5, "-0.5"},
    {"double zero", AnyValue(0.0), false, 0, 0.0, "0"},
    {"double integral has no fraction", AnyValue(3.0), true, 3, 3.0, "3"},
    {"double shortest text", AnyValue(0.1), true, 0, 0.1, "0.1"},
    {"double huge saturates", AnyValue(1e300), true, kMax, 1e300, "1e+300"},
    {"double huge negative saturates", AnyValue(-1e300), true, kMin, -1e300, "-1e+300"},
    {"text YES", AnyValue("YES"), true, 0, 0.0, "YES"},
    {"text yes", AnyValue("yes"), true, 0, 0.0, "yes"},
    {"text true", AnyValue("true"), true, 0, 0.0, "true"},
    {"text TRUE", AnyValue("TRUE"), true, 0, 0.0, "TRUE"},
    {"text t", AnyValue("t"), true, 0, 0.0, "t"},
    {"text NO", AnyValue("NO"), false, 0, 0.0, "NO"},
    {"text false", AnyValue("false"), false, 0, 0.0, "false"},
    {"text 0", AnyValue("0"), false, 0, 0.0, "0"},
    {"text 1", AnyValue("1"), true, 1, 1.0, "1"},
    {"text empty", AnyValue(""), false, 0, 0.0, ""},
    {"text blank", AnyValue("  "), false, 0, 0.0, "  "},
    {"text sign, zeros and trailing junk", AnyValue(" +0012abc"), true, 12, 12.0, " +0012abc"},
    {"text zero point nine", AnyValue("0.9"), false, 0, 0.9, "0.9"},
    {"text exponent", AnyValue("-3.5e2x"), true, -3, -350.0, "-3.5e2x"},
    {"text dangling exponent", AnyValue("2e"), true, 2, 2.0, "2e"},
    {"text leading dot", AnyValue(".5"), false, 0, 0.5, ".5"},
    {"text overflow saturates", AnyValue("99999999999999999999"), true, kMax, 1e20, "99999999999999999999"},
    {"text negative overflow saturates", AnyValue("-99999999999999999999"), true, kMin, -1e20,
     "-99999999999999999999"},
    {"text int64 min", AnyValue("-9223372036854775808"), true, kMin, -9223372036854775808.0,
     "-9223372036854775808"},
    {"text word", AnyValue("nope"), false, 0, 0.0, "nope"},
    {"data", AnyValue::box(Data::fromString("1")), false, 0, 0.0, std::nullopt},
    {"date", AnyValue::box(Date(5.0)), false, 0, 0.0, std::nullopt},
    {"list", AnyValue(AnyList{AnyValue("1")}), false, 0, 0.0, std::nullopt},
    {"map", AnyValue(AnyMap{{"a", 1}}), false, 0, 0.0, std::nullopt},
};

TEST_F(UserDefaultsTest, ConvertingReadersFollowThePlatformRules) {
    auto d = standard();
    ASSERT_TRUE(d);
    for (const auto& c : kConversions) {
        SCOPED_TRACE(c.name);
        // The rows share one key, and each write replaces the value before it. The first row
        // removes a key that was never stored, and that has to succeed too.
        ASSERT_TRUE(d->set(c.stored, "k"));
        // Stored numbers are true unless they are zero, so -0.5 is true. Text goes by certain
        // words or by its integer part, so "0.9" is false although its double is not zero.
        EXPECT_EQ(d->bool_("k"), c.asBool);
        // Numbers out of range stop at the nearest limit, so both 18446744073709551615 and 1e300
        // give kMax. Fractions are cut toward zero: 2.75 gives 2 and -0.5 gives 0.
        EXPECT_EQ(d->integer("k"), c.asInteger);
        // EXPECT_DOUBLE_EQ accepts a difference of up to four units in the last place, which
        // leaves room for rounding when text is parsed.
        EXPECT_DOUBLE_EQ(d->double_("k"), c.asDouble);
        // Booleans read as 1 and 0, and doubles as short text: 0.1 stays 0.1, 3.0 becomes 3 and
        // 1e300 becomes 1e+300.
        EXPECT_EQ(d->string("k"), c.asString);
        EXPECT_EQ(d->contains("k"), c.stored.has_value());
    }
}

TEST_F(UserDefaultsTest, NaNStaysNaNAndReadsAsNoInteger) {
    auto d = standard();
    // SQLite turns a NaN bound as a double into NULL, so storing it as a plain real would lose the
    // value.
    ASSERT_TRUE(d->set(AnyValue(std::numeric_limits<double>::quiet_NaN()), "n"));
    ASSERT_TRUE(d->strictDouble("n"));
    EXPECT_TRUE(std::isnan(*d->strictDouble("n")));
    // NaN lies on neither side of the integer range, so it gives 0 and not one of the limits.
    EXPECT_EQ(d->integer("n"), 0);
}

// ---- the strict and kind-bound readers ----

struct StrictCase {
    const char* name;
    AnyValue stored;
    // One flag per reader, in the order in which the test calls them. Two can be true at once,
    // since a list of strings is both an array and a string array.
    bool isBool, isInteger, isDouble, isString, isDate, isData, isArray, isStringArray, isDictionary;
};

// The empty list counts as a string array because it holds no element of another kind, while the
// mixed list fails on its 1. The text "true" is no boolean here, though bool_ accepts it. 3 and
// 3.0 stay apart, so neither number reader takes the other's value.
const StrictCase kStrict[] = {
    {"bool", AnyValue(true), true, false, false, false, false, false, false, false, false},
    {"integer", AnyValue(3), false, true, false, false, false, false, false, false, false},
    {"double", AnyValue(3.0), false, false, true, false, false, false, false, false, false},
    {"text", AnyValue("true"), false, false, false, true, false, false, false, false, false},
    {"date", AnyValue::box(Date(10)), false, false, false, false, true, false, false, false, false},
    {"data", AnyValue::box(Data::fromString("x")), false, false, false, false, false, true, false, false,
     false},
    {"texts", AnyValue(AnyList{"a", "b"}), false, false, false, false, false, false, true, true, false},
    {"mixed list", AnyValue(AnyList{"a", 1}), false, false, false, false, false, false, true, false, false},
    {"empty list", AnyValue(AnyList{}), false, false, false, false, false, false, true, true, false},
    {"map", AnyValue(AnyMap{{"a", "b"}}), false, false, false, false, false, false, false, false, true},
};

TEST_F(UserDefaultsTest, StrictReadersAcceptOnlyTheirOwnType) {
    auto d = standard();
    for (const auto& c : kStrict) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(d->set(c.stored, "k"));
        EXPECT_EQ(d->strictBool("k").has_value(), c.isBool);
        EXPECT_EQ(d->strictInteger("k").has_value(), c.isInteger);
        EXPECT_EQ(d->strictDouble("k").has_value(), c.isDouble);
        EXPECT_EQ(d->strictString("k").has_value(), c.isString);
        EXPECT_EQ(d->date("k").has_value(), c.isDate);
        EXPECT_EQ(d->data("k").has_value(), c.isData);
        EXPECT_EQ(d->array("k").has_value(), c.isArray);
        EXPECT_EQ(d->stringArray("k").has_value(), c.isStringArray);
        EXPECT_EQ(d->dictionary("k").has_value(), c.isDictionary);
    }
}

// ---- persistence ----

TEST_F(UserDefaultsTest, EveryTypeSurvivesAReopenWithItsType) {
    auto file = folder.path() / "reopen.sqlite";
    // Many rows could blur in storage: an integral double with an integer, empty text or empty
    // data with nothing, and a uint64 above the signed 64-bit range of SQLite integers. The data
    // row has zero bytes at both ends, which handling it as a C string would lose, and the date
    // has a quarter of a second to keep. Nulls are allowed inside lists and maps, although a null
    // as the whole value removes the key.
    const std::pair<const char*, AnyValue> values[] = {
        {"bool", AnyValue(false)},
        {"int", AnyValue(-12)},
        {"int min", AnyValue(kMin)},
        {"uint", AnyValue(std::numeric_limits<std::uint64_t>::max())},
        {"double", AnyValue(0.1)},
        {"integral double", AnyValue(2.0)},
        {"text", AnyValue("héllo\nworld")},
        {"empty text", AnyValue("")},
        {"data", AnyValue::box(Data(std::vector<std::uint8_t>{0, 1, 0xff, 0}))},
        {"empty data", AnyValue::box(Data())},
        {"date", AnyValue::box(Date(1'700'000'000.25))},
        {"list", AnyValue(AnyList{1, "a", AnyValue(), AnyValue::box(Date(3)), AnyList{true}})},
        {"map",
         AnyValue(AnyMap{
             {"z", 1}, {"a", AnyMap{{"n", AnyValue()}}}, {"d", AnyValue::box(Data::fromString("q"))}})},
    };
    {
        // The first handle is released at the end of this block, so the values are read back
        // through a newly opened one.
        auto d = UserDefaults::openFile(file);
        ASSERT_TRUE(d);
        for (const auto& [k, v] : values)
            ASSERT_TRUE(d->set(v, k)) << k;
    }
    auto reopened = UserDefaults::openFile(file);
    ASSERT_TRUE(reopened);
    for (const auto& [k, v] : values) {
        SCOPED_TRACE(k);
        auto got = reopened->object(k);
        ASSERT_TRUE(got);
        // Comparing the index shows that the kind came back as well: 2.0 must not return as an
        // integer, nor false as 0.
        EXPECT_EQ(got->storage().index(), v.storage().index());
        EXPECT_EQ(*got, v);
    }
    // Map order is kept too.
    EXPECT_EQ(reopened->dictionary("map")->keys(), (std::vector<std::string>{"z", "a", "d"}));
}

TEST_F(UserDefaultsTest, ReadsGoToTheStoreSoAnotherInstanceSeesWrites) {
    auto file = folder.path() / "shared.sqlite";
    auto a = UserDefaults::openFile(file);
    auto b = UserDefaults::openFile(file);
    ASSERT_TRUE(a && b);
    // Reading before the write matters: an instance that remembered the miss would still find
    // nothing after a has written the key.
    EXPECT_FALSE(b->string("k"));
    a->set(AnyValue("one"), "k");
    EXPECT_EQ(b->string("k"), "one");
    a->removeObject("k");
    EXPECT_FALSE(b->contains("k"));
}

TEST_F(UserDefaultsTest, AWriteWithoutSyncIsReadAsAnyWriteAndSurvivesAReopen) {
    auto file = folder.path() / "unsynced.sqlite";
    {
        auto a = UserDefaults::openFile(file);
        auto b = UserDefaults::openFile(file);
        ASSERT_TRUE(a && b);
        std::vector<std::optional<AnyValue>> seen;
        auto obs = a->observe("host", [&](const auto&, const auto& v) { seen.push_back(v); });
        int posted = 0;
        // The notification center is shared by the whole process, so the callback counts only
        // notifications whose sender is a.
        auto token = platform::notifications::NotificationCenter::defaultCenter()->addObserver(
            std::string(UserDefaults::didChangeNotification),
            [&](const platform::notifications::Notification& n) { posted += n.objectAs<UserDefaults>() == a; });
        // To everyone else this write has to look like set: b reads it at once, the observer gets
        // it once and one notification is posted.
        ASSERT_TRUE(a->setWithoutSync(AnyValue("127.0.0.1:4100"), "host"));
        EXPECT_EQ(b->string("host"), "127.0.0.1:4100");
        EXPECT_EQ(seen, (std::vector<std::optional<AnyValue>>{AnyValue("127.0.0.1:4100")}));
        EXPECT_EQ(posted, 1);
        // Written anew, then an ordinary write beside it.
        ASSERT_TRUE(a->setWithoutSync(AnyValue("127.0.0.1:4200"), "host"));
        ASSERT_TRUE(a->set(AnyValue(7), "other"));
        // The refused write comes after the good ones, so the next check also shows that the
        // earlier host stays in place.
        EXPECT_FALSE(a->setWithoutSync(AnyValue::box(Opaque{}), "host")) << "unstorable values are refused";
        EXPECT_EQ(b->string("host"), "127.0.0.1:4200");
        // The callback holds posted and a by reference, so it is removed before both go out of
        // scope.
        token.remove();
    }
    auto reopened = UserDefaults::openFile(file);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->string("host"), "127.0.0.1:4200");
    EXPECT_EQ(reopened->integer("other"), 7);
    ASSERT_TRUE(reopened->setWithoutSync(AnyValue(), "host"));
    EXPECT_FALSE(reopened->contains("host")) << "a null value removes the key";
}

TEST_F(UserDefaultsTest, TextWrittenByOtherToolsIsRead) {
    // Another program of the group writes suite keys with plain SQL.
    auto suite = UserDefaults::suite("group.test");
    ASSERT_TRUE(suite);
    sqlite3* db = nullptr;
    // Opening the suite has already created the file and its defaults table, which the plain SQL
    // relies on. The suite stays open, so the reads further down have to pick up rows that it did
    // not write itself.
    ASSERT_EQ(sqlite3_open(suite->path().c_str(), &db), SQLITE_OK);
    // The type column says how the value column is to be read, so an outside writer has to fill in
    // both.
    ASSERT_EQ(sqlite3_exec(db,
                           "INSERT INTO defaults(key, type, value) VALUES('env', 'text', 'stagingAkamai'),"
                           "('n', 'integer', 5), ('odd', 'future-type', x'00')",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    EXPECT_EQ(suite->string("env"), "stagingAkamai");
    // The strict reader shows that the row counts as a true integer and not as something merely
    // convertible to one.
    EXPECT_EQ(suite->strictInteger("n"), 5);
    // A row of a type this build does not know reads as absent rather than failing.
    EXPECT_FALSE(suite->object("odd"));
}

TEST_F(UserDefaultsTest, DamagedListsAndMapsReadAsAbsent) {
    auto d = standard();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(d->path().c_str(), &db), SQLITE_OK);
    // 0x09 is a list; 100000 nested one-element lists overflow no stack, they are refused.
    std::string deep;
    // Each level is a list byte and a count of one, so the blob grows to 200000 bytes of lists
    // inside lists.
    for (int i = 0; i < 100000; ++i)
        deep += "\x09\x01";
    // The lengths are passed explicitly because some blobs contain zero bytes, where a plain C
    // string would end: the three bytes of the trailing-bytes row would shrink to one. That row is
    // a complete empty list with one byte too many after it.
    const std::pair<const char*, std::string> rows[] = {
        {"truncated", std::string("\x09\x03\x06\x01", 4)},
        {"count beyond the bytes", std::string("\x0a\xff\xff\xff\x7f", 5)},
        {"map where a list is declared", std::string("\x0a\x00", 2)},
        {"trailing bytes", std::string("\x09\x00\x00", 3)},
        {"deep", deep},
    };
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT INTO defaults(key, type, value) VALUES(?1, 'list', ?2)", -1, &st,
                                 nullptr),
              SQLITE_OK);
    for (const auto& [key, blob] : rows) {
        // SQLITE_STATIC lets SQLite use the caller's memory without copying it. That holds here
        // because rows stays unchanged until the statement is finalized.
        sqlite3_bind_text(st, 1, key, -1, SQLITE_STATIC);
        sqlite3_bind_blob(st, 2, blob.data(), static_cast<int>(blob.size()), SQLITE_STATIC);
        ASSERT_EQ(sqlite3_step(st), SQLITE_DONE);
        // A statement that has run must be reset before new values can be bound for the next row.
        sqlite3_reset(st);
    }
    // The statement is finalized first, since sqlite3_close refuses to close a connection that
    // still has one open.
    sqlite3_finalize(st);
    sqlite3_close(db);
    for (const auto& [key, blob] : rows)
        EXPECT_FALSE(d->object(key)) << key;
}

TEST_F(UserDefaultsTest, NullRemovesAndUnstorableValuesAreRefused) {
    auto d = standard();
    int calls = 0;
    // The observation ends when obs is destroyed, so it has to be kept in a variable for as long
    // as calls should be counted.
    auto obs = d->observe("k", [&](const std::string&, const std::optional<AnyValue>&) { ++calls; });
    d->set(AnyValue(1), "k");
    EXPECT_FALSE(d->set(AnyValue::box(Opaque{3}), "k"));
    // The check reaches into containers: one element that cannot be stored is enough to refuse the
    // whole list.
    EXPECT_FALSE(d->set(AnyValue(AnyList{AnyValue::box(Opaque{3})}), "k"));
    EXPECT_EQ(d->strictInteger("k"), 1) << "a refused write leaves the old value";
    EXPECT_EQ(calls, 1) << "a refused write calls no observer";
    // Null comes in two forms, a null AnyValue here and an empty optional below, and both have to
    // remove the key.
    d->set(AnyValue(), "k");
    EXPECT_FALSE(d->contains("k"));
    d->set(1, "k");
    d->set(std::optional<AnyValue>(), "k");
    EXPECT_FALSE(d->contains("k"));
}

// ---- a full disk ----

// Every kind of write on a full disk: refused, the old value kept, no observer called; a
// removal of nothing is no write, so it holds.
TEST_F(UserDefaultsTest, WritesOnAFullDiskAreRefusedAndKeepTheOldValue) {
    auto d = standard();
    ASSERT_TRUE(d->set(AnyValue("old"), "k"));
    int calls = 0;
    auto obs = d->observe("k", [&](const std::string&, const std::optional<AnyValue>&) { ++calls; });
    {
        // Writes fail from here until full is destroyed at the end of the block.
        platform::store::ScopedWritesFail full;
        EXPECT_FALSE(d->set(AnyValue("new"), "k"));
        EXPECT_FALSE(d->set(std::vector<std::string>{"a"}, "k"));
        EXPECT_FALSE(d->setWithoutSync(AnyValue("new"), "k"));
        EXPECT_FALSE(d->removeObject("k"));
        EXPECT_FALSE(d->set(AnyValue(), "k")) << "a null value removes, and the removal is refused";
        EXPECT_TRUE(d->removeObject("never-written"));
        EXPECT_EQ(d->string("k"), "old") << "reads go on";
    }
    // The observer was added after "old" had been written, so zero means that none of the refused
    // writes and removals reached it.
    EXPECT_EQ(calls, 0);
    // A second instance reads the file afresh, which shows that the old value is still on disk and
    // not just in the memory of d.
    EXPECT_EQ(UserDefaults::openFile(d->path())->string("k"), "old");
    EXPECT_TRUE(d->set(AnyValue("new"), "k")) << "writes hold again once there is room";
}

// A store file that cannot be opened (a folder in its place, a damaged file) gives a store
// that reads nothing and refuses writes, never null; once the file can be opened it is used.
TEST_F(UserDefaultsTest, AStoreThatCannotOpenReadsNothingAndRefusesWrites) {
    // A folder under the name of the standard store's file keeps SQLite from opening it.
    std::filesystem::create_directories(folder.path() / "defaults.sqlite");
    {
        // 8192 bytes of x do not begin with the SQLite header. SQLite reads the header only on
        // first access, so a successful sqlite3_open alone would not reveal the damage.
        std::ofstream damaged(folder.path() / "suite-group.damaged.sqlite");
        damaged << std::string(8192, 'x');
    }
    for (const auto& store : {standard(), UserDefaults::suite("group.damaged")}) {
        ASSERT_TRUE(store);
        SCOPED_TRACE(store->path().string());
        EXPECT_FALSE(store->isOpen());
        EXPECT_FALSE(store->set(AnyValue(1), "k"));
        EXPECT_FALSE(store->contains("k"));
        EXPECT_FALSE(store->bool_("k"));
        EXPECT_EQ(store->dictionaryRepresentation().size(), 0u);
    }
    std::filesystem::remove(folder.path() / "defaults.sqlite");
    // standard() has to try the file again here and not hand back a store that still refuses.
    auto again = standard();
    EXPECT_TRUE(again->isOpen());
    EXPECT_TRUE(again->set(AnyValue(1), "k"));
}

// ---- registration ----

TEST_F(UserDefaultsTest, RegisteredValuesAreReadButNeverWritten) {
    auto d = standard();
    d->registerDefaults(AnyMap{{"flag", true}, {"name", "x"}});
    EXPECT_TRUE(d->contains("flag"));
    EXPECT_TRUE(d->bool_("flag"));
    EXPECT_EQ(d->string("name"), "x");

    // A written value wins, whatever its truth.
    d->set(false, "flag");
    EXPECT_TRUE(d->contains("flag"));
    EXPECT_FALSE(d->bool_("flag"));
    // Removing it brings the registered value back.
    d->removeObject("flag");
    EXPECT_TRUE(d->bool_("flag"));

    // Nothing registered reaches the file.
    auto reopened = UserDefaults::openFile(d->path());
    EXPECT_FALSE(reopened->contains("name"));
    EXPECT_FALSE(reopened->contains("flag"));

    // Later registrations merge, newer values winning.
    d->registerDefaults(AnyMap{{"name", "y"}});
    EXPECT_EQ(d->string("name"), "y");
    EXPECT_TRUE(d->bool_("flag"));
    // The keys are flag and name: the second registration replaced the value of name and added no
    // key.
    EXPECT_EQ(d->dictionaryRepresentation().keys().size(), 2u);
}

// ---- suites ----

TEST_F(UserDefaultsTest, SuitesAreKeptApart) {
    auto std1 = standard();
    auto a = UserDefaults::suite("group.a");
    auto b = UserDefaults::suite("group.b");
    ASSERT_TRUE(a && b);
    // Asking twice for one name has to give the same instance, so registrations and observers made
    // through one pointer also hold for the other.
    EXPECT_EQ(a, UserDefaults::suite("group.a")) << "one instance per name";
    EXPECT_EQ(std1, standard());
    EXPECT_NE(a->path(), b->path());
    EXPECT_NE(a->path(), std1->path());

    a->set(AnyValue("in a"), "k");
    EXPECT_FALSE(b->contains("k"));
    EXPECT_FALSE(std1->contains("k"));
    std1->set(AnyValue("in standard"), "k");
    EXPECT_EQ(a->string("k"), "in a");
    // Registrations belong to one store as well, so r is seen through a and not through b.
    a->registerDefaults(AnyMap{{"r", 1}});
    EXPECT_FALSE(b->contains("r"));
}

TEST_F(UserDefaultsTest, SuiteNamesThatAreNoPlainIdentifierAreRefused) {
    // A suite name becomes part of a file name, as in suite-group.x.sqlite. An empty name, path
    // separators, a leading dot, spaces and control characters are therefore refused with a null
    // result.
    for (const char* name : {"", "../escape", "a/b", ".hidden", "a b", "x\\y", "nul\x01"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(UserDefaults::suite(name));
    }
    // Dots, hyphens, underscores and digits are allowed inside a name.
    EXPECT_TRUE(UserDefaults::suite("group.org-velk_tovix.2"));
    // Nothing was created outside the data folder.
    EXPECT_FALSE(std::filesystem::exists(folder.path().parent_path() / "escape.sqlite"));
}

TEST_F(UserDefaultsTest, ChangingTheDataFolderOpensItsOwnStores) {
    auto first = standard();
    first->set(1, "k");
    platform::store::testsupport::TempFolder other;
    UserDefaults::setDataFolder(other.path());
    // The kept standard store belongs to its folder, so after the change the same call has to give
    // another instance, with its file in the new folder.
    auto second = standard();
    EXPECT_NE(first, second);
    EXPECT_FALSE(second->contains("k"));
    EXPECT_EQ(second->path().parent_path(), other.path());
    // other is deleted when the test ends, so the data folder must no longer point to it.
    UserDefaults::setDataFolder(folder.path());
}

// ---- observers ----

TEST_F(UserDefaultsTest, ObserversFireOnEveryWriteOfTheirKey) {
    auto d = standard();
    // With true registered, a removal reports the value that now reads instead of an empty
    // optional.
    d->registerDefaults(AnyMap{{"captions", true}});
    std::vector<std::optional<AnyValue>> seen;
    auto obs = d->observe("captions", [&](const std::string& key, const std::optional<AnyValue>& v) {
        EXPECT_EQ(key, "captions");
        // The write is visible from inside the observer.
        EXPECT_EQ(d->object("captions"), v);
        seen.push_back(v);
    });
    int otherCalls = 0;
    auto other = d->observe("kAudioDescriptionKey", [&](const auto&, const auto&) { ++otherCalls; });

    d->set(false, "captions");
    d->set(false, "captions"); // unchanged value: still reported
    d->removeObject("captions");
    d->removeObject("captions"); // nothing stored: still a write
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0], AnyValue(false));
    EXPECT_EQ(seen[1], AnyValue(false));
    EXPECT_EQ(seen[2], AnyValue(true)) << "after removal the registered value reads";
    EXPECT_EQ(seen[3], AnyValue(true));
    EXPECT_EQ(otherCalls, 0);

    obs.invalidate();
    d->set(true, "captions");
    EXPECT_EQ(seen.size(), 4u);
    {
        // The scoped observer adds one entry, for the write inside the block, which takes seen
        // from 4 to 5. The write after the block must add none.
        auto scoped = d->observe("captions", [&](const auto&, const auto& v) { seen.push_back(v); });
        d->set(true, "captions");
    }
    d->set(true, "captions");
    EXPECT_EQ(seen.size(), 5u) << "a destroyed observation ends";
}

TEST_F(UserDefaultsTest, ObserversRunSynchronouslyOnTheWritingThread) {
    auto d = standard();
    std::thread::id observed;
    bool afterWrite = false;
    // The callback runs inside set, so observed is already filled in when set returns. A callback
    // handed to another thread would leave the two ids unequal.
    auto obs = d->observe("k", [&](const auto&, const auto&) { observed = std::this_thread::get_id(); });
    std::thread::id writer;
    std::thread t([&] {
        writer = std::this_thread::get_id();
        d->set(1, "k");
        afterWrite = observed == writer; // already ran when set returned
    });
    // join makes what the thread wrote visible here, so the plain variables need no lock.
    t.join();
    EXPECT_TRUE(afterWrite);
    EXPECT_EQ(observed, writer);
}

TEST_F(UserDefaultsTest, ObserversMayWriteAndObserveFromTheirCallback) {
    auto d = standard();
    // inner and innerCalls are declared before obs, so they outlive the observer that refers to
    // them.
    platform::store::DefaultsObservation inner;
    int innerCalls = 0;
    auto obs = d->observe("a", [&](const auto&, const auto& v) {
        // Both steps in this callback are delicate: writing b would deadlock if the store held a
        // plain mutex while calling observers, and observing a adds to the set of observers that
        // is being notified.
        d->set(AnyValue(v ? v->debugDescription() : "none"), "b");
        if (!inner.isValid())
            inner = d->observe("a", [&](const auto&, const auto&) { ++innerCalls; });
    });
    d->set(1, "a");
    EXPECT_TRUE(d->contains("b"));
    d->set(2, "a");
    // The inner observer is added while the first write is being reported and must not hear of
    // that write. It gets only the second one, so the count is 1.
    EXPECT_EQ(innerCalls, 1);
}

TEST_F(UserDefaultsTest, EveryWritePostsTheDidChangeNotificationAfterTheObservers) {
    using platform::notifications::NotificationCenter;
    auto d = standard();
    auto other = UserDefaults::suite("group.other");
    std::vector<std::string> events;
    auto obs = d->observe("k", [&](const auto&, const auto&) { events.push_back("observer"); });
    std::vector<std::shared_ptr<UserDefaults>> senders;
    auto token =
        NotificationCenter::defaultCenter()->addObserver(std::string(UserDefaults::didChangeNotification),
                                                         [&](const platform::notifications::Notification& n) {
                                                             events.push_back("notification");
                                                             senders.push_back(n.objectAs<UserDefaults>());
                                                         });
    d->set(1, "k");
    d->set(1, "k");
    d->removeObject("absent");
    other->set(AnyValue("x"), "k");
    d->registerDefaults(AnyMap{{"r", 1}});              // not a write
    EXPECT_FALSE(d->set(AnyValue::box(Opaque{}), "k")); // refused: not a write either
    // The observer is tied to d and k, so the two writes of k give two events each. Removing an
    // absent key from d and writing k in the other store give a notification alone: 2 + 2 + 1 + 1
    // = 6 events from 4 senders.
    EXPECT_EQ(events, (std::vector<std::string>{"observer", "notification", "observer", "notification",
                                                "notification", "notification"}));
    ASSERT_EQ(senders.size(), 4u);
    EXPECT_EQ(senders[0], d);
    EXPECT_EQ(senders[2], d);
    EXPECT_EQ(senders[3], other);
}

TEST_F(UserDefaultsTest, ConcurrentWritersLoseNothing) {
    auto d = standard();
    // Observers run on the writing threads, of which there are four, so the counter has to be
    // atomic.
    std::atomic<int> calls{0};
    auto obs = d->observe("shared", [&](const auto&, const auto&) { ++calls; });
    std::vector<std::thread> threads;
    // t is captured by copy because the loop goes on changing it while the threads run.
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            // Each thread writes 25 keys of its own, such as t2-7, and as often the key that all
            // of them share, so a lost write shows up as a missing key.
            for (int i = 0; i < 25; ++i) {
                d->set(i, fmt::format("t{}-{}", t, i));
                d->set(t, "shared");
                (void)d->integer("shared");
            }
        });
    for (auto& th : threads)
        th.join();
    // A write is reported even when the value stays the same, so the count is 4 * 25 = 100.
    EXPECT_EQ(calls.load(), 100);
    for (int t = 0; t < 4; ++t)
        for (int i = 0; i < 25; ++i)
            EXPECT_EQ(d->strictInteger(fmt::format("t{}-{}", t, i)), i);
}

} // namespace

namespace {

// ---- stores opened ahead ----

TEST_F(UserDefaultsTest, StoresOpenedAheadAreTheOnesTheDataFolderGives) {
    platform::store::testsupport::TempFolder ahead;
    // The two temporary instances leave files under the names that standard() and suite("group.x")
    // look for.
    UserDefaults::openFile(ahead.path() / "defaults.sqlite")->set(1, "k");
    UserDefaults::openFile(ahead.path() / "suite-group.x.sqlite")->set(std::string("kept"), "k");
    std::ofstream(ahead.path() / "notes.txt") << "not a store";
    // nullopt means that no store failed to open; the text file is passed over because it is no
    // store.
    ASSERT_EQ(UserDefaults::openStoresIn(ahead.path()), std::nullopt);
    // Gone from the disk, the kept stores still read what they held: nothing opens them again.
    for (const auto& entry : std::filesystem::directory_iterator(ahead.path()))
        std::filesystem::remove(entry.path());
    // The stores opened ahead have to be taken up here. Opening from the folder now would find no
    // files, and k would read as 0.
    UserDefaults::setDataFolder(ahead.path());
    EXPECT_EQ(standard()->integer("k"), 1);
    EXPECT_EQ(UserDefaults::suite("group.x")->string("k"), "kept");
    // No file existed for group.y, so it has to open as a new, empty store beside the kept ones.
    EXPECT_FALSE(UserDefaults::suite("group.y")->contains("k"));
    UserDefaults::setDataFolder(folder.path());
}

struct UnopenableStore {
    const char* name;
    // Prepares the folder before openStoresIn is called on it.
    std::function<void(const std::filesystem::path&)> make;
    // The bare file name that openStoresIn has to return, without its folder, or nullopt when
    // nothing fails to open.
    std::optional<std::string> refused;
};

class UserDefaultsOpenAhead : public ::testing::TestWithParam<UnopenableStore> {};

TEST_P(UserDefaultsOpenAhead, NamesTheFirstStoreThatCannotBeOpened) {
    platform::store::testsupport::TempFolder ahead;
    GetParam().make(ahead.path());
    EXPECT_EQ(UserDefaults::openStoresIn(ahead.path()), GetParam().refused);
}

// The last argument turns each row's name into the suffix of its test name. gtest requires these
// suffixes to be unique and made up of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Folders, UserDefaultsOpenAhead,
    ::testing::Values(
        UnopenableStore{"Empty", [](const std::filesystem::path&) {}, std::nullopt},
        UnopenableStore{"AFolderInAStoresPlace",
                        [](const std::filesystem::path& f) { std::filesystem::create_directories(f / "defaults.sqlite"); },
                        "defaults.sqlite"},
        UnopenableStore{"ADamagedStore",
                        [](const std::filesystem::path& f) { std::ofstream(f / "suite-a.sqlite") << std::string(8192, 'x'); },
                        "suite-a.sqlite"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
