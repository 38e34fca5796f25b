// The settings bundle: the reader's and the registration's edge cases on small root lists,
// the description of each key, and the package's own bundle.
#include <gtest/gtest.h>

#include <ostream>

#include "src/ios/Components/Settings/tests/SettingsTestSupport.hpp"
#include "src/shared/Core/VelkConfig.hpp"
#include "src/shared/LocalizableStrings/LocalizedStrings.hpp"

namespace settings_bundle_tests {
namespace {

using namespace settingstest;
using tovix::SettingsBundleHelper;
using tovix::SettingsType;

// A group as titles only: the heading and its rows' titles.
struct Shape {
    // The heading as the reader gives it. Keys, types and ids are left out, so a difference in
    // those does not show in a Shape.
    std::string title;
    std::vector<std::string> rows;
    bool operator==(const Shape&) const = default;
};
// Lets gtest print a failed comparison in readable form: the group A with the rows One and Two
// comes out as "A [One;Two;]", and a group without rows as "A []".
std::ostream& operator<<(std::ostream& os, const Shape& s) {
    os << s.title << " [";
    for (const auto& r : s.rows)
        os << r << ";";
    return os << "]";
}

// Reduces what the reader returns to headings and row titles, in the same order. The ids differ
// from one read to the next, so whole groups could not be compared with a fixed expectation.
std::vector<Shape> shapes(const std::vector<tovix::SettingsGroup>& groups) {
    std::vector<Shape> out;
    for (const auto& g : groups) {
        Shape s{g.title, {}};
        for (const auto& item : g.items)
            s.rows.push_back(item.title);
        out.push_back(s);
    }
    return out;
}

// One row of the table below. The name becomes part of the test's name, so gtest needs it to be
// unique and made of letters, digits or underscores. The elements are XML snippets, written to the
// specifier array in this order.
struct ReadCase {
    const char* name;
    std::vector<std::string> elements;
    std::vector<Shape> expected;
};

class Reader : public ::testing::TestWithParam<ReadCase> {};

// The scope has to outlive the read, because the reader looks at the temporary bundle only while
// the scope exists.
TEST_P(Reader, GivesTheGroupsOfTheList) {
    ScopedSettingsBundle bundle;
    bundle.write(GetParam().elements);
    EXPECT_EQ(shapes(SettingsBundleHelper::readSettingsBundle()), GetParam().expected);
}

// Only a group with a string title closes the open group and starts the next. With A, One, an
// untitled group and Two, the untitled one changes nothing, so Two lands in A beside One. Without
// an open group a row has nowhere to go and is lost, which is why the list of an untitled group
// and One gives no groups. Type names match with their exact case, so "pstoggleswitchspecifier"
// counts as unknown.
INSTANTIATE_TEST_SUITE_P(
    Table, Reader,
    ::testing::Values(
        ReadCase{"RowsBeforeTheFirstTitledGroupAreDropped",
                 {toggle("Early", "early"), group("A"), toggle("One", "one")},
                 {{"A", {"One"}}}},
        ReadCase{"AnUntitledGroupJoinsTheOpenGroup",
                 {group("A"), toggle("One", "one"), group(std::nullopt), toggle("Two", "two")},
                 {{"A", {"One", "Two"}}}},
        ReadCase{"AnUntitledFirstGroupOpensNothing", {group(std::nullopt), toggle("One", "one")}, {}},
        ReadCase{"TwoGroupsInARowGiveAnEmptyFirstGroup",
                 {group("A"), group("B"), titleValue("Version", "version_preference")},
                 {{"A", {}}, {"B", {"Version"}}}},
        ReadCase{"TheLastGroupIsEmittedEvenEmpty", {group("A"), toggle("One", "one"), group("B")},
                 {{"A", {"One"}}, {"B", {}}}},
        ReadCase{"AnUnknownTypeIsNotShown",
                 {group("A"), specifier("PSSliderSpecifier", "Volume", "volume", "<real>0.5</real>"),
                  specifier("pstoggleswitchspecifier", "Lower", "lower")},
                 {{"A", {}}}},
        ReadCase{"ARowWithoutTitleOrKeyIsNotShown",
                 {group("A"), toggle(std::nullopt, "k"), toggle("No key", std::nullopt), toggle("Kept", "kept")},
                 {{"A", {"Kept"}}}},
        ReadCase{"ElementsOfAnotherKindAreSkippedOneByOne",
                 {text("stray"), group("A"), "<integer>3</integer>", toggle("One", "one")},
                 {{"A", {"One"}}}},
        ReadCase{"ATitleOfAnotherKindOpensNoGroup",
                 {group("A"), "<dict><key>Type</key><string>PSGroupSpecifier</string><key>Title</key><integer>2</integer></dict>",
                  toggle("One", "one")},
                 {{"A", {"One"}}}}),
    [](const auto& info) { return std::string(info.param.name); });

// When no specifier array can be reached, both users of the bundle come away empty-handed instead
// of failing: the reader returns no groups and the registration leaves the store without defaults.
TEST(ReaderWithoutAList, GivesNoGroups) {
    struct Case {
        const char* name;
        std::optional<std::string> document; // none: no bundle folder at all
    };
    // Each case gets one step further than the one before: the folder is missing, then the file
    // does not parse, then its root is an array, and last the root is a dictionary whose
    // PreferenceSpecifiers is a string.
    const Case cases[] = {
        {"no bundle", std::nullopt},
        {"not a property list", std::string("not xml")},
        {"a root that is no dictionary", std::string("<plist version=\"1.0\"><array/></plist>")},
        {"no specifier array", std::string("<plist version=\"1.0\"><dict><key>PreferenceSpecifiers</key>"
                                           "<string>x</string></dict></plist>")},
    };
    // The bundle and the store are made anew on each pass, so neither a Root.plist nor a default
    // of an earlier case can reach the next one.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedSettingsBundle bundle;
        // Without a document nothing is written, and since only a write creates the
        // Settings.bundle folder, the reader is then pointed at a path that does not exist.
        if (c.document)
            bundle.writeRaw(*c.document);
        EXPECT_TRUE(SettingsBundleHelper::readSettingsBundle().empty());
        // Declared before the store that keeps its file in it, so the folder is destroyed after
        // this scope's handle to the store.
        TempFolder store;
        auto defaults = platform::store::UserDefaults::openFile(store.path() / "d.sqlite");
        SettingsBundleHelper::registerDefaults(*defaults);
        EXPECT_TRUE(defaults->registeredDefaults().empty());
    }
}

// Reads the same file twice to separate what is stable from what is not: titles, keys and types
// stay equal, while groups and rows get new ids. Code that has to recognise a row across reads
// must therefore use its key. The rewrite at the end proves that nothing is kept from an earlier
// read.
TEST(ReaderReadsAnew, EqualRowsGetNewIdsOnEveryRead) {
    ScopedSettingsBundle bundle;
    bundle.write({group("A"), toggle("One", "captions")});
    auto first = SettingsBundleHelper::readSettingsBundle();
    auto second = SettingsBundleHelper::readSettingsBundle();
    // These sizes are asserted, not merely expected, because the lines below index the first group
    // of both reads.
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(shapes(first), shapes(second));
    EXPECT_NE(first[0].id, second[0].id);
    ASSERT_EQ(first[0].items.size(), 1u);
    EXPECT_EQ(first[0].items[0].key, second[0].items[0].key);
    EXPECT_EQ(first[0].items[0].type, SettingsType::PSToggleSwitchSpecifier);
    EXPECT_NE(first[0].items[0].id, second[0].items[0].id);
    // A change of the file shows at the next read.
    bundle.write({group("B")});
    EXPECT_EQ(shapes(SettingsBundleHelper::readSettingsBundle()), (std::vector<Shape>{{"B", {}}}));
}

// The expected map is the complete set of registered defaults, so a key registered beyond it fails
// the case just as a missing one does.
struct RegisterCase {
    const char* name;
    std::vector<std::string> elements;
    platform::AnyMap expected;
};

class Registration : public ::testing::TestWithParam<RegisterCase> {};

// Registers into a store over a new file and then looks at the registered defaults alone, not at
// values written to the store.
TEST_P(Registration, RegistersTheDeclaredDefaults) {
    ScopedSettingsBundle bundle;
    bundle.write(GetParam().elements);
    TempFolder store;
    auto defaults = platform::store::UserDefaults::openFile(store.path() / "d.sqlite");
    SettingsBundleHelper::registerDefaults(*defaults);
    EXPECT_EQ(platform::AnyValue(defaults->registeredDefaults()), platform::AnyValue(GetParam().expected));
}

// Allows an expected map to be written inline in a table row, with each value already wrapped in
// its type.
platform::AnyMap map(std::initializer_list<std::pair<std::string, platform::AnyValue>> entries) {
    platform::AnyMap out;
    for (const auto& [k, v] : entries)
        out.set(k, v);
    return out;
}

// Registration follows other rules than the reader: it needs no open group and ignores the type,
// so the slider and even a group with a key register their defaults. Values keep their plist kind,
// 7 as an integer and 0.5 as a real. For a repeated key the last specifier counts in full:
// captions with true and then captions without a default leaves no captions entry at all. A single
// stray string empties the whole result, including the captions default declared before it.
INSTANTIATE_TEST_SUITE_P(
    Table, Registration,
    ::testing::Values(
        RegisterCase{"EveryKeyedSpecifierOfAnyType",
                     {specifier("PSGroupSpecifier", "A", "groupKey", "<integer>7</integer>"),
                      toggle("One", "captions", "<true/>"),
                      specifier("PSSliderSpecifier", "Volume", "volume", "<real>0.5</real>"),
                      titleValue("Version", "version_preference")},
                     map({{"groupKey", platform::AnyValue(std::int64_t(7))},
                          {"captions", platform::AnyValue(true)},
                          {"volume", platform::AnyValue(0.5)}})},
        RegisterCase{"ASpecifierWithoutKeyRegistersNothing", {group("A"), toggle("One", std::nullopt, "<true/>")}, {}},
        RegisterCase{"TheLastSpecifierOfAKeyDecides",
                     {toggle("One", "captions", "<true/>"), toggle("Two", "captions", "<false/>")},
                     map({{"captions", platform::AnyValue(false)}})},
        RegisterCase{"ALaterSpecifierWithoutDefaultRemovesTheEarlierOne",
                     {toggle("One", "captions", "<true/>"), toggle("Two", "captions"),
                      toggle("Other", "kAudioDescriptionKey", "<false/>")},
                     map({{"kAudioDescriptionKey", platform::AnyValue(false)}})},
        RegisterCase{"OneElementOfAnotherKindRegistersNothingAtAll",
                     {group("A"), toggle("One", "captions", "<true/>"), text("stray")},
                     {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Runs one list through both paths. The reader steps over the string and still shows One under A,
// while the registration gives up the whole list. Aligning the two would break this test.
TEST(RegistrationAndReader, DisagreeOnAStrayElementOnPurpose) {
    ScopedSettingsBundle bundle;
    bundle.write({group("A"), text("stray"), toggle("One", "captions", "<true/>")});
    EXPECT_EQ(shapes(SettingsBundleHelper::readSettingsBundle()), (std::vector<Shape>{{"A", {"One"}}}));
    TempFolder store;
    auto defaults = platform::store::UserDefaults::openFile(store.path() / "d.sqlite");
    SettingsBundleHelper::registerDefaults(*defaults);
    EXPECT_TRUE(defaults->registeredDefaults().empty());
    // The list declares true for captions, but as it was not registered and the new store holds no
    // value, the lookup falls back to false.
    EXPECT_FALSE(defaults->bool_("captions"));
}

// An expected value of none means that the key has no description, which is the normal result for
// a key the helper does not know.
struct DescriptionCase {
    const char* name;
    std::string key;
    std::optional<tovix::SettingDescription> expected;
};

class Description : public ::testing::TestWithParam<DescriptionCase> {};

TEST_P(Description, OfTheKey) {
    EXPECT_EQ(SettingsBundleHelper::settingDescriptionByKey(GetParam().key), GetParam().expected);
}

// Keys are matched with their case, so "captions" has a description and "Captions" has none. The
// expected link is taken from the configuration itself, so that row would pass even if no address
// were configured on either side.
INSTANTIATE_TEST_SUITE_P(
    Table, Description,
    ::testing::Values(
        DescriptionCase{"ClosedCaptions", "captions",
                        tovix::SettingDescription{"Show subtitles whenever a programme has them.", std::nullopt,
                                                  std::nullopt}},
        DescriptionCase{"AudioDescription", "kAudioDescriptionKey",
                        tovix::SettingDescription{
                            "Play the spoken description of what happens on screen whenever a programme has one.",
                            tovix::VelkConfig::shared()->audioDescriptionSupportURL,
                            "Learn more about audio description"}},
        DescriptionCase{"AnotherStoreKey", "kPlayHighQualityKey", std::nullopt},
        DescriptionCase{"VersionKey", "version_preference", std::nullopt},
        DescriptionCase{"NoStoreKey", "Captions", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// Closes the gap the table leaves: the configured address must exist, and the description must
// carry it. Only a fragment of it is compared, so the rest of the address may change freely.
TEST(AudioDescriptionLink, IsTheConfiguredHelpPage) {
    ASSERT_TRUE(tovix::VelkConfig::shared()->audioDescriptionSupportURL);
    auto d = SettingsBundleHelper::settingDescriptionByKey("kAudioDescriptionKey");
    // Both levels are optional, so the description and its link are checked before the link is
    // dereferenced below.
    ASSERT_TRUE(d && d->link);
    EXPECT_NE(d->link->absoluteString().find("Accessibility-Features"), std::string::npos);
}

// The bundle of the app's package, beside the test program as beside the app.
TEST(PackageSettingsBundle, OffersCaptionsAudioDescriptionAndTheVersion) {
    // No scope replaces the bundle here, so the helper finds its usual one. Asserting it first
    // tells a bundle that was not found apart from one with the wrong content.
    ASSERT_TRUE(SettingsBundleHelper::settingsBundle());
    auto groups = SettingsBundleHelper::readSettingsBundle();
    EXPECT_EQ(shapes(groups), (std::vector<Shape>{{"Accessibility", {"Closed Captions", "Audio Description"}},
                                                  {"About", {"Version"}}}));
    // A failed comparison above does not stop the test, so the size is asserted before the groups
    // are indexed.
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].items[0].key, "captions");
    EXPECT_EQ(groups[0].items[1].key, "kAudioDescriptionKey");
    EXPECT_EQ(groups[1].items[0].key, "version_preference");
    EXPECT_EQ(groups[1].items[0].type, SettingsType::PSTitleValueSpecifier);
    TempFolder store;
    auto defaults = platform::store::UserDefaults::openFile(store.path() / "d.sqlite");
    SettingsBundleHelper::registerDefaults(*defaults);
    // Both switches start as off. The version row is absent from the map, so it must not gain a
    // default in the package's list.
    EXPECT_EQ(platform::AnyValue(defaults->registeredDefaults()),
              platform::AnyValue(map({{"captions", platform::AnyValue(false)},
                                      {"kAudioDescriptionKey", platform::AnyValue(false)}})));
}

TEST(PackageStrings, HoldTheScreensTexts) {
    EXPECT_EQ(tovix::localizedString("settings.navigation.title", std::nullopt), "Settings");
    EXPECT_EQ(tovix::localizedString("settings.account.title", std::nullopt), "Account");
    // These texts are not pinned word for word. A result equal to its key counts as a missing
    // text, so the wording can be edited without touching the test.
    for (const char* key : {"settings.account.description", "settings.closedCaption.description",
                            "settings.audioDescription.description", "settings.audioDescription.descriptionLinkTitle"})
        EXPECT_NE(tovix::localizedString(key, std::nullopt), key);
}

} // namespace
} // namespace settings_bundle_tests
