/*
 * Covers the path from font table JSON to the table that text styling reads: one style object, one
 * array file, the build that merges the main and children's files, and the shipped result. Builder
 * tests write JSON into a fixture bundle and build from that, while the shipped tables come from
 * one object shared by the process. Bad input is dropped at different levels: a bad style alone, a
 * bad size element whole, or an unreadable file whole. Finding the bundle itself is checked last,
 * with the failing lookup run in a child process.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "design-components/src/VelkFontLoader/BundleError.hpp"
#include "design-components/src/VelkFontLoader/FontTableGenerator.hpp"
#include "design-components/src/VelkFontLoader/PlumeTextStyle.hpp"
#include "design-components/src/VelkFontLoader/VelkFontLoaderBundle.hpp"
#include "design-components/src/VelkFontLoader/tests/FixtureBundle.hpp"

namespace plume::tests {
namespace {

using Name = PlumeTextStyleName;
using platform::json::Json;

// A complete, valid style object. Tests change one key of it at a time, so that a rejection can be
// put down to that key.
Json style(const std::string& name, Json font = "VelkSansNova-Bold") {
    return Json{{"PlumeTextStyleName", name},
                {"font", font},
                {"pointSize", 16},
                {"lineHeight", 20},
                {"systemFontType", "bold"}};
}

// Builds the text of a table file as an array of size elements. Taking a list of pairs instead of
// a map lets a test give the same size twice and control the order.
std::string document(std::initializer_list<std::pair<std::string, std::vector<Json>>> sizes) {
    Json out = Json::array();
    for (const auto& [size, styles] : sizes)
        out.push_back(Json{{"sizeCategory", size}, {"fontTable", styles}});
    return out.dump();
}

// ---- one style object ----

struct StyleCase {
    const char* label;
    Json object;
    bool loads;
};
// GoogleTest finds this function through the type's namespace and prints the label when a case
// fails.
void PrintTo(const StyleCase& c, std::ostream* os) {
    *os << c.label;
}

// Takes the object by value, so the caller's copy is untouched and calls can be nested. A key that
// already exists is overwritten.
Json with(Json object, const std::string& key, Json value) {
    object[key] = std::move(value);
    return object;
}
Json without(Json object, const std::string& key) {
    object.erase(key);
    return object;
}

class StyleObject : public ::testing::TestWithParam<StyleCase> {};

// Compares only whether the object is accepted; the parsed values are checked in the letter
// spacing test.
TEST_P(StyleObject, LoadsOrIsDropped) {
    EXPECT_EQ(PlumeTextStyle::fromJSONDictionary(GetParam().object).has_value(), GetParam().loads);
}

// Numbers must be JSON numbers, so "16" and true both fail as a point size. Names and keys match
// exactly: "Body" is unknown, and a "Font" key does not replace the missing "font". The value
// "lead_tumbo" loads because the parser accepts a children's name that already has its suffix.
INSTANTIATE_TEST_SUITE_P(
    Objects, StyleObject,
    ::testing::Values(StyleCase{"complete", style("body"), true},
                      StyleCase{"fractionalSize", with(style("body"), "pointSize", 15.5), true},
                      StyleCase{"childrensValueInMainFile", style("lead_tumbo"), true},
                      StyleCase{"pointSizeAsString", with(style("body"), "pointSize", "16"), false},
                      StyleCase{"pointSizeAsBool", with(style("body"), "pointSize", true), false},
                      StyleCase{"lineHeightMissing", without(style("body"), "lineHeight"), false},
                      StyleCase{"nameNotString", with(style("body"), "PlumeTextStyleName", 3), false},
                      StyleCase{"unknownName", style("Body"), false},
                      StyleCase{"unknownFace", style("body", "Helvetica"), false},
                      StyleCase{"faceFileName", style("body", "VelkSansNova-Bold.otf"), false},
                      StyleCase{"systemTypeUnknown", with(style("body"), "systemFontType", "medium"), false},
                      StyleCase{"keysAreCaseSensitive",
                                without(with(style("body"), "Font", "VelkSansNova-Bold"), "font"), false}),
    [](const auto& info) { return std::string(info.param.label); });

// A letter spacing of the wrong type counts as absent and the style still loads, whereas a point
// size of the wrong type rejects the whole style.
TEST(PlumeTextStyle, LetterSpacingOnlyWhenANumber) {
    auto spaced = PlumeTextStyle::fromJSONDictionary(with(style("body"), "letterSpacing", 0.5));
    ASSERT_TRUE(spaced);
    EXPECT_EQ(spaced->attributes.letterSpacing, 0.5);
    auto text = PlumeTextStyle::fromJSONDictionary(with(style("body"), "letterSpacing", "0.5"));
    ASSERT_TRUE(text);
    EXPECT_EQ(text->attributes.letterSpacing, std::nullopt);
    auto plain = PlumeTextStyle::fromJSONDictionary(style("body"));
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->attributes,
              PlumeTextStyleAttributes(VelkFontName::sansBold, 16, 20, SystemFontType::bold));
    EXPECT_EQ(plain->name, Name::body);
}

// ---- the readers ----

TEST(BundleReaders, MissingAndNonArrayFilesAreNoResource) {
    FixtureBundle fixture;
    fixture.write("Assets/object.json", R"({"a": 1})");
    // The elements must all be objects: the single 2 makes the whole file fail, and the valid
    // first element is not returned.
    fixture.write("Assets/mixed.json", R"([{"a": 1}, 2])");
    fixture.write("Assets/bad.json", R"([{)");
    auto bundle = fixture.bundle();
    for (const char* name : {"missing.json", "object.json", "mixed.json"}) {
        auto result = array(*bundle, name, "Assets");
        ASSERT_FALSE(result) << name;
        EXPECT_TRUE(result.error().as<BundleError>()) << name;
    }
    auto bad = array(*bundle, "bad.json", "Assets");
    ASSERT_FALSE(bad);
    EXPECT_FALSE(bad.error().as<BundleError>());     // the reader's own error passes through
    EXPECT_FALSE(data(*bundle, "object", "Assets")); // the extension is part of the name
}

// ---- building the tables ----

class TableBuilder : public ::testing::Test {
protected:
    FixtureBundle fixture;
    // Opens the fixture again on each call, so a test can rewrite a file and build once more. The
    // temporary bundle pointer lives until build() has returned.
    std::optional<PlumeFontTable> build() { return FontTableGenerator::build(*fixture.bundle()); }
};

TEST_F(TableBuilder, LaterDuplicatesReplace) {
    // The two sizes mark which duplicate survives: within "small" both styles are named body, and
    // the later one leaves 11.
    auto body1 = with(style("body"), "pointSize", 10);
    auto body2 = with(style("body"), "pointSize", 11);
    fixture.write("Assets/FontTable.json", document({{"large", {body1, style("lead")}},
                                                     {"small", {body1, body2}},
                                                     {"large", {style("toolbar")}}}));
    auto table = build();
    ASSERT_TRUE(table);
    ASSERT_EQ(table->size(), 2u);
    // The second "large" element replaces the first whole.
    EXPECT_EQ(table->at(PlumeContentSize::large).size(), 1u);
    EXPECT_TRUE(table->at(PlumeContentSize::large).count(Name::toolbar));
    EXPECT_EQ(table->at(PlumeContentSize::small).at(Name::body).attributes.pointSize, 11);
}

TEST_F(TableBuilder, BadElementsAreSkippedAndBadStylesDropped) {
    // Of the four elements the first three are skipped: an unknown size, no "fontTable", and an
    // array holding something other than an object. The last one is kept, but its body style fails
    // on the string "16", so only lead remains. A skipped size is absent from the result, not
    // present with an empty table.
    fixture.write("Assets/FontTable.json",
                  R"([{"sizeCategory": "huge", "fontTable": []},
                      {"sizeCategory": "small"},
                      {"sizeCategory": "medium", "fontTable": [1]},
                      {"sizeCategory": "large", "fontTable": [
                        {"PlumeTextStyleName": "body", "font": "VelkSansNova-Bold", "pointSize": "16",
                         "lineHeight": 20, "systemFontType": "bold"},
                        {"PlumeTextStyleName": "lead", "font": "VelkSerifRegular", "pointSize": 18,
                         "lineHeight": 22, "systemFontType": "regular"}]}])");
    auto table = build();
    ASSERT_TRUE(table);
    ASSERT_EQ(table->size(), 1u);
    EXPECT_EQ(table->at(PlumeContentSize::large).size(), 1u);
    EXPECT_TRUE(table->at(PlumeContentSize::large).count(Name::lead));
}

TEST_F(TableBuilder, ChildrensStylesMergeWhereTheMainTableHasTheSize) {
    // Size 30 tells this entry apart from the children's lead, which has the default 16 and ends
    // up under the same name.
    auto mainLead = with(style("lead_tumbo"), "pointSize", 30);
    fixture.write("Assets/FontTable.json",
                  document({{"large", {style("body"), mainLead}}, {"small", {style("body")}}}));
    // Names in the children's file are written without the suffix, which the build adds before
    // parsing: "lead" becomes "lead_tumbo". A style without a name has nothing to extend and is
    // dropped.
    fixture.write("Assets/plumeFontTable-tumbo.json",
                  document({{"large",
                             {style("lead"), style("byline"), style("quote_tumbo"),
                              without(style("x"), "PlumeTextStyleName")}},
                            {"AX5", {style("byline")}}}));
    auto table = build();
    ASSERT_TRUE(table);
    const auto& large = table->at(PlumeContentSize::large);
    // The three are body and lead_tumbo from the main file and byline_tumbo from the children's
    // file.
    EXPECT_EQ(large.size(), 3u);
    // The main file's entry wins over the children's one of the same name.
    EXPECT_EQ(large.at(Name::tumbo(Name::TUMBO::lead)).attributes.pointSize, 30);
    EXPECT_TRUE(large.count(Name::tumbo(Name::TUMBO::byline)));
    // "quote_tumbo" became "quote_tumbo_tumbo" and was dropped.
    EXPECT_FALSE(large.count(Name::tumbo(Name::TUMBO::quote)));
    EXPECT_EQ(table->at(PlumeContentSize::small).size(), 1u);
    // Merging does not add sizes, so AX5, found only in the children's file, stays out.
    EXPECT_FALSE(table->count(PlumeContentSize::AX5));
}

TEST_F(TableBuilder, BadChildrensFileLeavesTheMainTable) {
    fixture.write("Assets/FontTable.json", document({{"large", {style("body")}}}));
    // An object in place of the array fails the children's file as a whole, and the main table is
    // kept as it was.
    fixture.write("Assets/plumeFontTable-tumbo.json", "{}");
    auto table = build();
    ASSERT_TRUE(table);
    EXPECT_EQ(table->at(PlumeContentSize::large).size(), 1u);
}

TEST_F(TableBuilder, MissingMainFileLeavesNoTableAndTheChildrensFileUnread) {
    fixture.write("Assets/plumeFontTable-tumbo.json", document({{"large", {style("body")}}}));
    EXPECT_FALSE(build());
    bool asked = false;
    // The children's table is passed as a function so that it is read only when there is a main
    // table to merge into; the flag shows that the function was not called.
    auto merged = FontTableGenerator::merged(std::nullopt, [&]() -> const std::optional<PlumeFontTable>& {
        asked = true;
        // The function returns a reference, so the empty value must be static; a local one would
        // be gone before the caller could read it.
        static const std::optional<PlumeFontTable> none;
        return none;
    });
    EXPECT_FALSE(merged);
    EXPECT_FALSE(asked);
}

TEST_F(TableBuilder, UnparseableMainFileLeavesNoTable) {
    // First a syntax error, then valid JSON of the wrong shape: the readers report these as
    // different errors, but both end without a table.
    fixture.write("Assets/FontTable.json", "[{");
    EXPECT_FALSE(build());
    fixture.write("Assets/FontTable.json", R"({"sizeCategory": "large"})");
    EXPECT_FALSE(build());
}

// ---- the shipped tables ----

TEST(ShippedTable, HasEveryStyleAtEveryBucket) {
    // Bound by reference because its address is compared at the end; a copy would have an address
    // of its own.
    const auto& table = FontTableGenerator::table();
    ASSERT_TRUE(table);
    for (auto size : platform::allCases<PlumeContentSize>()) {
        ASSERT_TRUE(table->count(size)) << platform::rawValue(size);
        const auto& styles = table->at(size);
        // The 48 are the plain and children's names together. The loops below report which name is
        // missing, and the exact count rules out extra entries.
        EXPECT_EQ(styles.size(), 48u) << platform::rawValue(size);
        for (auto plain : platform::allCases<Name::Plain>())
            EXPECT_TRUE(styles.count(Name(plain))) << platform::rawValue(size) << " " << Name(plain);
        for (auto children : platform::allCases<Name::TUMBO>())
            EXPECT_TRUE(styles.count(Name::tumbo(children)))
                << platform::rawValue(size) << " " << Name::tumbo(children);
    }
    // Read once: the same object on every read.
    EXPECT_EQ(&FontTableGenerator::table(), &table);
}

TEST(ShippedTable, EveryStyleHasItsBrandFace) {
    const auto& table = FontTableGenerator::table();
    ASSERT_TRUE(table);
    for (const auto& [name, style] : table->at(PlumeContentSize::large)) {
        // VelkFont() returns a font and not an optional, so the system font flag and the name are
        // what show that the brand face is really in use.
        auto font = style.VelkFont();
        EXPECT_FALSE(font.isSystemFont()) << name;
        EXPECT_EQ(font.fontName(), platform::rawValue(style.attributes.fontName)) << name;
        EXPECT_EQ(font.pointSize(), style.attributes.pointSize) << name;
    }
}

TEST(ShippedTable, ConcurrentFirstReadsSeeOneTable) {
    // The vector has its full size before the threads start, and each thread writes only its own
    // element, so no lock is needed. Joining them makes the writes visible to the checks below.
    std::vector<const std::optional<PlumeFontTable>*> seen(8);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back([&, i] { seen[i] = &FontTableGenerator::table(); });
    for (auto& t : threads)
        t.join();
    for (const auto* t : seen) {
        EXPECT_EQ(t, seen[0]);
        EXPECT_TRUE(*t);
    }
}

// ---- the bundle ----

TEST(VelkFontLoaderBundleDeathTest, MissingBundleStops) {
    // In this style the child process runs the test program again from its start, so nothing
    // loaded by earlier tests is carried into it.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The lookups get root(), the parent of "Fixture.bundle", which holds no bundle of the wanted
    // name.
    FixtureBundle empty;
    // The override variable, the main bundle path and the library folder all point at that root,
    // so none of them can supply the bundle. The statements run in the child, which keeps the
    // changed environment away from later tests.
    EXPECT_DEATH(
        {
            ::setenv(platform::bundle::kResourceBundleOverrideVariable, empty.root().c_str(), 1);
            platform::bundle::Bundle::setMainBundlePath(empty.root());
            VelkFontLoaderBundle::module(empty.root());
        },
        "unable to find bundle named PlumeComponents_VelkFontLoader");
}

TEST(VelkFontLoaderBundle, TheBuildRecordsTheLibraryFolder) {
    // The recorded folder is the parent of the bundle, not the bundle itself.
    auto folder = VelkFontLoaderBundle::libraryResources();
    ASSERT_TRUE(folder);
    EXPECT_TRUE(std::filesystem::exists(*folder / "PlumeComponents_VelkFontLoader.bundle" / "Assets" /
                                        "FontTable.json"));
}

} // namespace
} // namespace plume::tests
