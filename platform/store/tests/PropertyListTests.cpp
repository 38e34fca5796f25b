/*
 * Feeds XML property list text to PropertyList::read and checks the AnyValue tree or the error
 * that comes back. Most cases are short fragments that wrap() puts inside a complete plist
 * document, so a table row holds little more than the element under test. Successful reads in the
 * main table are compared by value and by stored kind. Malformed input has to come back as a
 * failed result with one fixed domain and code, and nesting that is far too deep is refused as
 * well. The tests share no state and need no order.
 */
#include "platform/store/PropertyList.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/core/Date.hpp"

using platform::AnyList;
using platform::AnyMap;
using platform::AnyValue;
using platform::Data;
using platform::Date;
using platform::store::PropertyList;

namespace {

// Adds no whitespace around body, so wrap("") gives a plist element with no value at all, and two
// elements in body become two root values.
std::string wrap(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">" +
           body + "</plist>";
}

struct ValueCase {
    const char* name;
    std::string xml;
    AnyValue expected;
};

// k1 is written early as the integer 1 and once more at the end as a string. The later value has
// to win while the key keeps its first place, so the size stays at n and keys()[1] is still k1.
// With 20000 keys, a map that scanned all earlier keys on each insertion would need about 200
// million comparisons.
TEST(PropertyListTest, ADictionaryOfManyKeysKeepsItsOrderAndTheLastOfARepeatedKey) {
    std::string xml = R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><dict>)";
    const int n = 20000;
    for (int i = 0; i < n; ++i)
        xml += "<key>k" + std::to_string(i) + "</key><integer>" + std::to_string(i) + "</integer>";
    xml += "<key>k1</key><string>again</string></dict></plist>";
    auto read = PropertyList::read(Data::fromString(xml));
    // The streamed part is evaluated only when the assertion fails, so error() is not called on a
    // successful read.
    ASSERT_TRUE(read) << read.error().localizedDescription();
    // m refers to the map held inside read, so read has to outlive it.
    const auto& m = *read.value().mapPtr();
    ASSERT_EQ(m.size(), static_cast<std::size_t>(n));
    EXPECT_EQ(m.keys()[1], "k1");
    EXPECT_EQ(m["k1"].asString(), "again");
    EXPECT_EQ(m["k" + std::to_string(n - 1)].asInt(), n - 1);
}

TEST(PropertyListTest, ReadsEachValueKind) {
    // Several rows sit at an edge. 18446744073709551615 is 2^64 - 1 and fits only the unsigned
    // type, 0x1F is 16 + 15 = 31, and 1767225600 is 20454 days of 86400 seconds after the start of
    // 1970. The data row spreads its base64 over indented lines, so whitespace inside it has to be
    // skipped, while the string row must keep its spaces.
    const ValueCase cases[] = {
        {"string", "<string>Hello &amp; &#x263A;</string>", AnyValue("Hello & \u263A")},
        {"empty string", "<string/>", AnyValue("")},
        {"string keeps its spaces", "<string>  two  </string>", AnyValue("  two  ")},
        {"integer", "<integer>42</integer>", AnyValue(42)},
        {"negative integer", "<integer>-7</integer>", AnyValue(-7)},
        {"hex integer", "<integer>0x1F</integer>", AnyValue(31)},
        {"int64 min", "<integer>-9223372036854775808</integer>",
         AnyValue(std::numeric_limits<std::int64_t>::min())},
        {"unsigned beyond int64", "<integer>18446744073709551615</integer>",
         AnyValue(std::numeric_limits<std::uint64_t>::max())},
        {"real", "<real>2.5</real>", AnyValue(2.5)},
        {"real exponent", "<real>-1e3</real>", AnyValue(-1000.0)},
        {"real without fraction is still real", "<real>3</real>", AnyValue(3.0)},
        {"real infinity", "<real>-inf</real>", AnyValue(-std::numeric_limits<double>::infinity())},
        {"true", "<true/>", AnyValue(true)},
        {"false", "<false/>", AnyValue(false)},
        {"date", "<date>2026-01-01T00:00:00Z</date>", AnyValue::box(Date(1'767'225'600.0))},
        {"date before 1970", "<date>1969-12-31T23:59:59Z</date>", AnyValue::box(Date(-1.0))},
        {"data", "<data>\n  SGVs\n  bG8=\n</data>", AnyValue::box(Data::fromString("Hello"))},
        {"empty data", "<data></data>", AnyValue::box(Data())},
        {"array", "<array><integer>1</integer><string>a</string><array/></array>",
         AnyValue(AnyList{1, "a", AnyList{}})},
        {"dict", "<dict><key>b</key><true/><key>a</key><dict><key>x</key><real>1.5</real></dict></dict>",
         AnyValue(AnyMap{{"b", true}, {"a", AnyMap{{"x", 1.5}}}})},
        {"repeated key keeps the last",
         "<dict><key>k</key><integer>1</integer><key>k</key><integer>2</integer></dict>",
         AnyValue(AnyMap{{"k", 2}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto r = PropertyList::read(Data::fromString(wrap(c.xml)));
        ASSERT_TRUE(r) << r.error().as<platform::store::PropertyListError>()->detail();
        EXPECT_EQ(r.value(), c.expected);
        // The index of the stored alternative is compared too, so that a real written as 3 has to
        // come back as a double and not as the integer 3.
        EXPECT_EQ(r.value().storage().index(), c.expected.storage().index());
    }
}

// NaN is unequal even to itself, so this case cannot sit in the table above, which compares with
// EXPECT_EQ.
TEST(PropertyListTest, NaNRealReads) {
    auto r = PropertyList::read(Data::fromString(wrap("<real>nan</real>")));
    ASSERT_TRUE(r);
    EXPECT_TRUE(std::isnan(*r.value().asDouble()));
}

TEST(PropertyListTest, DictKeepsDocumentOrder) {
    // The keys stand in reverse alphabetical order, so a map that sorted them would give a, m, z
    // and fail.
    auto r = PropertyList::read(
        Data::fromString(wrap("<dict><key>z</key><true/><key>m</key><true/><key>a</key><true/></dict>")));
    ASSERT_TRUE(r);
    EXPECT_EQ(r.value().mapPtr()->keys(), (std::vector<std::string>{"z", "m", "a"}));
}

TEST(PropertyListTest, MalformedDocumentsAreErrors) {
    // The first row is not wrapped because the document itself is what must be broken there.
    // -9223372036854775809 is one below the int64 minimum, and February has no 30th day, so both
    // are well formed but out of range.
    const std::pair<const char*, std::string> cases[] = {
        {"not xml", "<plist><dict>"},
        {"two values", wrap("<true/><false/>")},
        {"no value", wrap("")},
        {"key without value", wrap("<dict><key>a</key></dict>")},
        {"value without key", wrap("<dict><string>a</string></dict>")},
        {"bad integer", wrap("<integer>12x</integer>")},
        {"integer out of range", wrap("<integer>-9223372036854775809</integer>")},
        {"bad real", wrap("<real>one</real>")},
        {"bad date", wrap("<date>2026-02-30T00:00:00Z</date>")},
        {"date without zone", wrap("<date>2026-01-01T00:00:00</date>")},
        {"bad data", wrap("<data>!!!!</data>")},
        {"unknown element", wrap("<set/>")},
        {"element inside string", wrap("<string><b/></string>")},
    };
    for (const auto& [name, xml] : cases) {
        SCOPED_TRACE(name);
        auto r = PropertyList::read(Data::fromString(xml));
        ASSERT_TRUE(r.isFailure());
        EXPECT_EQ(r.error().domain(), "NSCocoaErrorDomain");
        EXPECT_EQ(r.error().code(), 3840);
    }
}

TEST(PropertyListTest, ASettingsBundleRootReads) {
    // The raw string starts with a line break and is indented, so whitespace between elements has
    // to be skipped and not taken for a value.
    auto r = PropertyList::read(Data::fromString(wrap(R"(
<dict>
  <key>PreferenceSpecifiers</key>
  <array>
    <dict>
      <key>Type</key><string>PSToggleSwitchSpecifier</string>
      <key>Key</key><string>captions</string>
      <key>DefaultValue</key><false/>
    </dict>
    <dict>
      <key>Type</key><string>PSTitleValueSpecifier</string>
      <key>Key</key><string>version_preference</string>
      <key>DefaultValue</key><string>1.0</string>
    </dict>
  </array>
</dict>)")));
    ASSERT_TRUE(r);
    const AnyList* specs = r.value().mapPtr()->find("PreferenceSpecifiers")->listPtr();
    // specs points into r and may be null if the value is no list, so the test stops here before
    // it is dereferenced.
    ASSERT_TRUE(specs);
    ASSERT_EQ(specs->size(), 2u);
    EXPECT_EQ((*specs)[0].mapPtr()->operator[]("DefaultValue"), AnyValue(false));
    EXPECT_EQ((*specs)[1].mapPtr()->operator[]("Key"), AnyValue("version_preference"));
}

TEST(PropertyListTest, DeepNestingIsRefusedWithoutExhaustingTheStack) {
    // The arrays are properly closed, so the text is well-formed XML and its depth is what makes
    // it unacceptable. A reader that recursed once per level with no limit could exhaust the stack
    // and end the whole test process.
    std::string xml;
    for (int i = 0; i < 100000; ++i)
        xml += "<array>";
    for (int i = 0; i < 100000; ++i)
        xml += "</array>";
    EXPECT_TRUE(PropertyList::read(Data::fromString(wrap(xml))).isFailure());
}

TEST(PropertyListTest, AMissingFileIsAnError) {
    // Unlike StringTable::load, which turns a missing file into an empty table, readFile reports
    // it as a failure.
    EXPECT_TRUE(PropertyList::readFile("/nonexistent/Root.plist").isFailure());
}

} // namespace
