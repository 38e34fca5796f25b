/*
 * Writes small records with KeyedArchiver, reads them back with KeyedUnarchiver and checks what
 * survives: nested records, nulls, key order and values of several types. The shared record
 * classes give both halves of a round trip, encode for writing and a static create that rebuilds
 * the object from its keys or returns null to refuse. The root is matched by its stored class
 * name, so another C++ class can use the name Person to hand Person::create unusual contents. The
 * remaining tests pass damaged bytes or values that cannot be archived.
 */
#include "platform/store/KeyedArchive.hpp"
#include "platform/store/UserDefaults.hpp"
#include "platform/store/tests/StoreTestSupport.hpp"

#include <gtest/gtest.h>

using platform::AnyMap;
using platform::AnyValue;
using platform::Data;
using platform::Date;
using namespace platform::store;

namespace {

// A small record family: a person with an optional nested place.
class Place : public KeyedCodable<Place> {
public:
    Place(std::string id, std::string name) : id(std::move(id)), name(std::move(name)) {}
    static std::string archiveClassName() { return "Place"; }
    void encode(KeyedArchiver& coder) const override {
        coder.encode(id, "id");
        coder.encode(name, "name");
    }
    // Both texts are required: null here refuses the record, so a Place with only an id is not
    // restored.
    static std::shared_ptr<Place> create(const KeyedUnarchiver& coder) {
        auto id = coder.decodeString("id");
        auto name = coder.decodeString("name");
        if (!id || !name)
            return nullptr;
        return std::make_shared<Place>(*id, *name);
    }
    std::string id, name;
};

// Shares the key id with Place but has another class name and writes no name, so it must not be
// restored as one.
class Other : public KeyedCodable<Other> {
public:
    static std::string archiveClassName() { return "Other"; }
    void encode(KeyedArchiver& coder) const override { coder.encode(std::string("x"), "id"); }
    static std::shared_ptr<Other> create(const KeyedUnarchiver&) { return std::make_shared<Other>(); }
};

class Person : public KeyedCodable<Person> {
public:
    static std::string archiveClassName() { return "Person"; }
    void encode(KeyedArchiver& coder) const override {
        coder.encode(name, "name");
        // An empty optional still gets an entry, which the round-trip test relies on when it lists
        // the keys in this order.
        coder.encode(nickname, "nickname");
        coder.encodeObject(home, "home");
        coder.encodeObject(work, "work");
        coder.encode(AnyValue(voted), "voted");
        coder.encode(born, "born");
        coder.encode(photo, "photo");
        coder.encode(AnyValue(visits), "visits");
    }
    // Only the name is required; the other fields stay empty or take a fallback when they read as
    // absent.
    static std::shared_ptr<Person> create(const KeyedUnarchiver& coder) {
        auto name = coder.decodeString("name");
        if (!name)
            return nullptr;
        auto p = std::make_shared<Person>();
        p->name = *name;
        p->nickname = coder.decodeString("nickname");
        p->home = coder.decodeObject<Place>("home");
        p->work = coder.decodeObject<Place>("work");
        p->voted = coder.decodeMap("voted").value_or(AnyMap{});
        p->born = coder.decodeDate("born").value_or(Date());
        p->photo = coder.decodeData("photo").value_or(Data());
        // The fallback is -1, unlike the field's own default of 0, so a test can tell a missing
        // key from a field that was never assigned.
        p->visits = coder.decodeInteger("visits").value_or(-1);
        return p;
    }
    std::string name;
    std::optional<std::string> nickname;
    std::shared_ptr<Place> home, work;
    AnyMap voted;
    Date born;
    Data photo;
    std::int64_t visits = 0;
};

Person sample() {
    Person p;
    p.name = "Ada";
    p.home = std::make_shared<Place>("1", "North");
    p.voted = AnyMap{{"poll", "yes"}, {"other", "no"}};
    // Negative and with a fraction; the half is exact in binary, so the round trip can be compared
    // with ==.
    p.born = Date(-1'000'000.5);
    // A zero byte and 255 would show up a reader that stops at zero or mishandles the sign of
    // char.
    p.photo = Data(std::vector<std::uint8_t>{0, 255, 7});
    p.visits = 12;
    return p;
}

// A record of many keys, one written twice: the last value, in the place of the first.
class Wide : public KeyedCodable<Wide> {
public:
    explicit Wide(int n = 0) : n(n) {}
    static std::string archiveClassName() { return "Wide"; }
    void encode(KeyedArchiver& coder) const override {
        for (int i = 0; i < n; ++i)
            coder.encode(AnyValue(i), "k" + std::to_string(i));
        // Text over a number: decodeString can then tell this second write of k1 from the first,
        // the integer 1. It is a rewrite only when n is at least 2.
        coder.encode(AnyValue(std::string("again")), "k1");
    }
    static std::shared_ptr<Wide> create(const KeyedUnarchiver&) { return std::make_shared<Wide>(); }
    int n;
};

TEST(KeyedArchiveTest, ARecordOfManyKeysReadsBackKeyByKey) {
    const int n = 20000;
    auto reader = KeyedUnarchiver::forReading(KeyedArchiver::archivedData(Wide(n)));
    ASSERT_TRUE(reader);
    const auto& r = reader.value();
    auto keys = r.allKeys();
    // The loop writes 20000 keys and the extra write of k1 must not add another, so the count
    // stays 20000, from k0 to k19999.
    ASSERT_EQ(keys.size(), static_cast<std::size_t>(n));
    EXPECT_EQ(keys[1], "k1");
    EXPECT_EQ(keys.back(), "k" + std::to_string(n - 1));
    EXPECT_EQ(r.decodeString("k1"), "again");
    // Index 1 is left out because k1 now holds text.
    for (int i : {0, 2, 17, n / 2, n - 1})
        EXPECT_EQ(r.decodeInteger("k" + std::to_string(i)), i) << i;
    EXPECT_FALSE(r.containsValue("k" + std::to_string(n)));
}

TEST(KeyedArchiveTest, NestedRecordsAndNullsRoundTrip) {
    Person p = sample();
    Data bytes = KeyedArchiver::archivedData(p);
    auto reader = KeyedUnarchiver::forReading(bytes);
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader.value().className(), "Person");
    // Absent optionals are explicit null entries: every key is present.
    EXPECT_EQ(reader.value().allKeys(), (std::vector<std::string>{"name", "nickname", "home", "work", "voted",
                                                                  "born", "photo", "visits"}));
    // Together these checks tell a null entry from a missing key: nickname is present and null,
    // while the key called missing is not present at all.
    EXPECT_TRUE(reader.value().containsValue("nickname"));
    EXPECT_TRUE(reader.value().isNull("nickname"));
    EXPECT_TRUE(reader.value().isNull("work"));
    EXPECT_FALSE(reader.value().containsValue("missing"));
    EXPECT_EQ(reader.value().classNameOfObject("home"), "Place");

    auto back = reader.value().decodeRootObject<Person>();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->name, "Ada");
    EXPECT_FALSE(back->nickname);
    ASSERT_TRUE(back->home);
    EXPECT_EQ(back->home->id, "1");
    EXPECT_EQ(back->home->name, "North");
    EXPECT_FALSE(back->work);
    EXPECT_EQ(back->voted, p.voted);
    EXPECT_EQ(back->voted.keys(), p.voted.keys());
    EXPECT_EQ(back->born, p.born);
    EXPECT_EQ(back->photo, p.photo);
    EXPECT_EQ(back->visits, 12);
}

TEST(KeyedArchiveTest, AnArchiveKeptInTheDefaultsStoreIsRestoredAfterAReopen) {
    // The app keeps archived records (a region, a profile) as data values of the defaults.
    testsupport::TempFolder folder;
    const auto file = folder.path() / "archive.sqlite";
    // The store is a temporary that ends with this statement, so the value below comes from the
    // file through a new instance and not from the object that wrote it.
    ASSERT_TRUE(UserDefaults::openFile(file)->set(KeyedArchiver::archivedData(sample()), "person"));

    auto reopened = UserDefaults::openFile(file);
    auto bytes = reopened->data("person");
    ASSERT_TRUE(bytes);
    auto back = KeyedUnarchiver::unarchivedObject<Person>(*bytes);
    ASSERT_TRUE(back.isSuccess());
    EXPECT_EQ(back.value()->name, "Ada");
    ASSERT_TRUE(back.value()->home);
    EXPECT_EQ(back.value()->home->name, "North");
    EXPECT_EQ(back.value()->photo, sample().photo);
    // The stored value is data, not text: the text reader has nothing.
    EXPECT_FALSE(reopened->strictString("person"));
    EXPECT_FALSE(KeyedUnarchiver::unarchivedObject<Place>(*bytes).isSuccess());
}

TEST(KeyedArchiveTest, TheRootTypeIsCheckedOnRestore) {
    Data bytes = KeyedArchiver::archivedData(sample());
    auto reader = KeyedUnarchiver::forReading(bytes);
    ASSERT_TRUE(reader);
    EXPECT_FALSE(reader.value().decodeRootObject<Place>());

    auto wrong = KeyedUnarchiver::unarchivedObject<Place>(bytes);
    ASSERT_TRUE(wrong.isFailure());
    ASSERT_TRUE(wrong.error().is<KeyedArchiveError>());
    EXPECT_EQ(wrong.error().as<KeyedArchiveError>()->kind(), KeyedArchiveError::Kind::wrongRootType);

    auto right = KeyedUnarchiver::unarchivedObject<Person>(bytes);
    ASSERT_TRUE(right);
    EXPECT_EQ(right.value()->name, "Ada");
}

TEST(KeyedArchiveTest, ANestedRecordOfAnotherTypeOrIncompleteReadsAsAbsent) {
    class Holder : public KeyedCodable<Holder> {
    public:
        // Takes Person's name so that the root passes the type check and Person::create runs over
        // the keys written below.
        static std::string archiveClassName() { return "Person"; }
        void encode(KeyedArchiver& coder) const override {
            coder.encode(std::string("Bo"), "name");
            coder.encodeObject(std::make_shared<Other>(), "home"); // another kind of record
            coder.encode(AnyValue("not a record"), "work");
        }
    };
    auto back = KeyedUnarchiver::unarchivedObject<Person>(KeyedArchiver::archivedData(Holder()));
    ASSERT_TRUE(back);
    EXPECT_FALSE(back.value()->home);
    EXPECT_FALSE(back.value()->work);
    EXPECT_EQ(back.value()->visits, -1) << "a missing key reads as absent";

    // A root that its own type refuses.
    class Nameless : public KeyedCodable<Nameless> {
    public:
        static std::string archiveClassName() { return "Person"; }
        // The name is present but an integer, so Person::create finds no text and returns null;
        // the class name did match, hence rootNotRestored below and not wrongRootType.
        void encode(KeyedArchiver& coder) const override { coder.encode(AnyValue(5), "name"); }
    };
    auto refused = KeyedUnarchiver::unarchivedObject<Person>(KeyedArchiver::archivedData(Nameless()));
    ASSERT_TRUE(refused.isFailure());
    EXPECT_EQ(refused.error().as<KeyedArchiveError>()->kind(), KeyedArchiveError::Kind::rootNotRestored);
}

TEST(KeyedArchiveTest, DamagedDataFailsWithTheReadersError) {
    Data good = KeyedArchiver::archivedData(sample());
    std::string truncated = good.toString().substr(0, good.size() - 3);
    std::string trailing = good.toString() + "x";
    std::string badTag = good.toString();
    // Index 4 follows the four characters VKA1, so this is the tag byte of the root, where 9 is
    // tagList.
    badTag[4] = 9; // root is a list, not a record
    const std::pair<const char*, Data> cases[] = {
        {"empty", Data()},
        {"not an archive", Data::fromString("hello world")},
        {"truncated", Data::fromString(truncated)},
        {"trailing bytes", Data::fromString(trailing)},
        {"root not a record", Data::fromString(badTag)},
        {"huge count", Data::fromString(std::string("VKA1\x0b\x01P\xff\xff\xff\xff\x0f", 12))},
    };
    // A failed ASSERT leaves the whole test, so the cases after it are not run; the trace names
    // the one that failed.
    for (const auto& [name, data] : cases) {
        SCOPED_TRACE(name);
        auto r = KeyedUnarchiver::forReading(data);
        ASSERT_TRUE(r.isFailure());
        EXPECT_EQ(r.error().domain(), "NSCocoaErrorDomain");
        EXPECT_EQ(r.error().code(), 4864);
        EXPECT_EQ(r.error().localizedDescription(),
                  "The data couldn’t be read because it isn’t in the correct format.");
    }
}

TEST(KeyedArchiveTest, DeepNestingIsRefusedWithoutExhaustingTheStack) {
    std::string bytes = "VKA1";
    // Each round opens one more record inside the last and none is completed, so a reader with no
    // depth limit would recurse 100000 levels before reaching the end. The input is malformed
    // either way: what matters is that the call returns a failure at all.
    for (int i = 0; i < 100000; ++i) {
        bytes += std::string("\x0b\x01R\x01\x01k", 6);
    }
    EXPECT_TRUE(KeyedUnarchiver::forReading(Data::fromString(bytes)).isFailure());
}

TEST(KeyedArchiveTest, UnarchivableValuesBecomeNull) {
    struct Opaque {
        bool operator==(const Opaque&) const = default;
    };
    class Odd : public KeyedCodable<Odd> {
    public:
        static std::string archiveClassName() { return "Odd"; }
        // The result is kept in a mutable member because encode is const; it starts true, so false
        // shows that the value was refused.
        void encode(KeyedArchiver& coder) const override { ok = coder.encode(AnyValue::box(Opaque{}), "v"); }
        mutable bool ok = true;
    };
    Odd odd;
    auto reader = KeyedUnarchiver::forReading(KeyedArchiver::archivedData(odd));
    EXPECT_FALSE(odd.ok);
    ASSERT_TRUE(reader);
    // The key stays in the record even though its value was refused.
    EXPECT_TRUE(reader.value().isNull("v"));
}

} // namespace
