// The rows bound to the defaults store: the palette, the toggle row (flip, foreign writes, a
// notification from a worker thread, a released view model), the title row's layout by idiom
// and text size, and the description row with its link.
#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "platform/notifications/NotificationCenter.hpp"
#include "platform/ui/Application.hpp"
#include "src/ios/Components/Settings/SettingItem/VelkSettingColorPallet.hpp"
#include "src/ios/Components/Settings/SettingItem/VelkSettingDescriptionView.hpp"
#include "src/ios/Components/Settings/SettingItem/VelkSettingTitle.hpp"
#include "src/ios/Components/Settings/SettingItem/VelkToggle.hpp"
#include "src/ios/Components/Settings/tests/SettingsTestSupport.hpp"

namespace setting_rows_tests {
namespace {

using namespace settingstest;
using namespace tovix;
using platform::declarative::Node;
using Write = CountingDefaults::Write;
namespace ui = platform::ui;

// The row most tests here use. Its description comes from the real lookup by key, so these tests
// also depend on "captions" being a storage key that has one.
SettingItem captionsItem() {
    return SettingItem(SettingsType::PSToggleSwitchSpecifier, "Closed Captions", "captions",
                       SettingsBundleHelper::settingDescriptionByKey("captions"));
}

// The raw values are colours packed as 0xRRGGBB: 16185078 is 0xF6F6F6, so each channel is 246 of
// 255, and 0x007AFF gives 0, 122 and 255. A value that is off by one, 0x007AFE, matches no case,
// which shows that the lookup is exact and not by nearest colour.
TEST(SettingColorPallet, RawValuesCasesAndColours) {
    EXPECT_EQ(velkSettingColorPallet(0x007AFF), VelkSettingColorPallet::title);
    EXPECT_EQ(velkSettingColorPallet(10000542), VelkSettingColorPallet::description);
    EXPECT_EQ(velkSettingColorPallet(3487031), VelkSettingColorPallet::background);
    EXPECT_EQ(velkSettingColorPallet(16185078), VelkSettingColorPallet::devider);
    EXPECT_EQ(velkSettingColorPallet(0x007AFE), std::nullopt);
    EXPECT_EQ(color(VelkSettingColorPallet::devider), ui::Color::rgb(246 / 255.0, 246 / 255.0, 246 / 255.0, 1));
    EXPECT_EQ(color(VelkSettingColorPallet::title), ui::Color::rgb(0, 122 / 255.0, 1, 1));
}

// Hosts one captions toggle over a counting store and counts the view model's change
// announcements.
class ToggleRow : public SettingsTest {
protected:
    void SetUp() override {
        SettingsTest::SetUp();
        store = defaults();
        row = std::make_unique<VelkToggle>(captionsItem(), store);
        controller = host(*row);
        // Subscribed after hosting, so announcements made while the row is first built stay out of
        // the count.
        subscription = row->viewModel->objectWillChange().sink([this](const platform::Unit&) { ++announcements; });
    }
    // Finds the switch in the rendered tree on each call, so isOn() tells the state at that moment
    // and not the one at set-up.
    const Node& toggle() const { return *controller->renderedTree()->findKind("Toggle"); }
    bool isOn() const { return toggle().isOn.get(); }

    std::shared_ptr<CountingDefaults> store;
    std::unique_ptr<VelkToggle> row;
    std::shared_ptr<platform::declarative::HostingController> controller;
    platform::reactive::AnyCancellable subscription;
    int announcements = 0;
};

// Besides the off and empty values, this pins that building and hosting the row writes nothing to
// the store.
TEST_F(ToggleRow, AKeyWithoutAValueIsOffAndEmpty) {
    EXPECT_FALSE(isOn());
    EXPECT_EQ(row->viewModel->stringValue.get(), "");
    EXPECT_EQ(toggle().texts(), std::vector<std::string>{"Closed Captions"});
    EXPECT_TRUE(store->writes.empty());
}

// What the row does after one change, until the main queue is idle.
struct ChangeCase {
    const char* name;
    // Takes the base fixture because ToggleRowChange is declared further down and needs this
    // struct first; the table's functions cast back to it.
    std::function<void(ToggleRow&)> change;
    // The writes that went through the counting wrapper, in order. A write made by storeDirectly()
    // is not among them.
    std::vector<Write> writes;
    bool on;
    int announcements;
};

// The helpers are public because the table's functions are not members of the fixture and could
// not reach its protected parts.
class ToggleRowChange : public ToggleRow, public ::testing::WithParamInterface<ChangeCase> {
public:
    void tapSwitch() { ASSERT_TRUE(controller->tap(toggle().path)); }
    // Writes to the inner store, past the wrapper's record, and so plays the part of another
    // writer. What then appears in writes comes from the row itself.
    void storeDirectly(const std::string& key, platform::AnyValue value) { store->store->set(value, key); }
};

// The queue has to run dry before the checks, as the row handles a store notification on a later
// main-queue turn. The flag is then compared in three places, the switch, the view model and the
// store, so that none of them can lag behind unnoticed.
TEST_P(ToggleRowChange, FollowsTheStore) {
    GetParam().change(*this);
    runUntilIdle();
    EXPECT_EQ(store->writes, GetParam().writes);
    EXPECT_EQ(isOn(), GetParam().on);
    EXPECT_EQ(row->viewModel->boolValue.get(), GetParam().on);
    EXPECT_EQ(store->bool_("captions"), GetParam().on);
    EXPECT_EQ(announcements, GetParam().announcements);
}

// The announcement counts add up from one rule: a handled notification assigns the text and the
// flag, which makes two. A flip is 1 for the switch plus 2 for its notification, 3 in all. A write
// of another key is 2. A foreign write of the key is 2, and the write back brings 2 more, so 4.
INSTANTIATE_TEST_SUITE_P(
    Table, ToggleRowChange,
    ::testing::Values(
        // The flip, then the store's notification: both values assigned again, nothing more.
        ChangeCase{"AFlipStoresTheFlagOnce", [](ToggleRow& t) { static_cast<ToggleRowChange&>(t).tapSwitch(); },
                   {{"captions", platform::AnyValue(true)}}, true, 3},
        ChangeCase{"AWriteOfAnotherKeyReadsBothValuesAgain",
                   [](ToggleRow& t) { static_cast<ToggleRowChange&>(t).storeDirectly("other", platform::AnyValue(1)); },
                   {}, false, 2},
        // The switch follows and writes the same flag back once; that write's notification
        // changes nothing more.
        ChangeCase{"AForeignWriteOfTheKeyMovesTheSwitchAndIsWrittenBackOnce",
                   [](ToggleRow& t) {
                       static_cast<ToggleRowChange&>(t).storeDirectly("captions", platform::AnyValue(true));
                   },
                   {{"captions", platform::AnyValue(true)}}, true, 4},
        ChangeCase{"AForeignWriteOnAWorkerThreadReachesTheRowOnMain",
                   [](ToggleRow& t) {
                       auto& self = static_cast<ToggleRowChange&>(t);
                       // Joined at once, so the write has finished before the test starts to run
                       // the main queue. The expected result equals that of the same write made on
                       // the main thread.
                       std::thread([&self] { self.storeDirectly("captions", platform::AnyValue(true)); }).join();
                   },
                   {{"captions", platform::AnyValue(true)}}, true, 4}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ToggleRow, ANotificationIsHandledOnALaterTurnTextFirst) {
    std::vector<std::string> order;
    auto text = row->viewModel->stringValue.publisher().sink([&](const std::string& v) { order.push_back("text " + v); });
    auto flag = row->viewModel->boolValue.publisher().sink([&](const bool& v) { order.push_back(v ? "on" : "off"); });
    // Drops whatever the two sinks received on subscribing, so that the list holds just what the
    // write below causes.
    order.clear();
    store->store->set(platform::AnyValue(true), "captions");
    EXPECT_TRUE(order.empty()) << "handed on to a later main-queue turn";
    EXPECT_FALSE(isOn());
    runUntilIdle();
    // At least two, not exactly two: the flag's write back brings a second notification, whose
    // values may follow. The first two entries are the ones whose order matters.
    ASSERT_GE(order.size(), 2u);
    // The stored flag true reads as the text "1".
    EXPECT_EQ(order[0], "text 1");
    EXPECT_EQ(order[1], "on");
}

TEST_F(SettingsTest, AReleasedViewModelIsNotKeptAliveByItsObservation) {
    auto store = defaults();
    auto model = VelkSettingItemViewModel::create(captionsItem(), store);
    std::weak_ptr<VelkSettingItemViewModel> weak = model;
    // Written before the release on purpose, so that a notification is still on its way when the
    // model goes. The expired pointer shows that neither the observation nor the waiting turn
    // holds the model, and the empty write list shows that the late turn writes nothing back.
    store->store->set(platform::AnyValue(true), "captions");
    model.reset();
    EXPECT_TRUE(weak.expired());
    runUntilIdle();
    EXPECT_TRUE(store->writes.empty());
}

TEST_F(SettingsTest, AToggleRowShowsItsDescriptionSixPointsUnderTheBox) {
    struct Case {
        const char* name;
        SettingItem item;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {"without description", SettingItem(SettingsType::PSToggleSwitchSpecifier, "Autoplay", "k", std::nullopt),
         {"Autoplay"}},
        {"with description", captionsItem(), {"Closed Captions", "Show subtitles whenever a programme has them."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto controller = host(VelkToggle(c.item, defaults(c.name)));
        const auto& tree = *controller->renderedTree();
        EXPECT_EQ(tree.texts(), c.texts);
        const auto* column = tree.find([](const Node& n) { return n.kind == "VStack"; });
        ASSERT_TRUE(column);
        // Fatal on a mismatch, because the lines below index the second child.
        ASSERT_EQ(column->children.size(), c.texts.size());
        if (c.texts.size() == 2) {
            EXPECT_EQ(column->children[1].kind, "VelkSettingDescriptionView");
            ASSERT_FALSE(column->children[1].modifiers.empty());
            // The padding is looked for as the last modifier, the one the toggle row put on the
            // description view after all others.
            EXPECT_EQ(column->children[1].modifiers.back().name, "padding");
            EXPECT_EQ(column->children[1].modifiers.back().values["length"], platform::AnyValue(6.0));
        }
    }
}

// A toggle is keyed by the setting it stands for: the two the app knows by their names, any
// other by its defaults key as a key word (lower case, never the raw key).
TEST_F(SettingsTest, AToggleIsKeyedByItsSetting) {
    struct Case {
        const char* name;
        std::string storageKey;
        std::string key;
    };
    // The third case shows the rule for other keys: "Autoplay_Next" is put in lower case and its
    // underscore becomes a hyphen.
    const Case cases[] = {
        {"captions", "captions", "closed-captions"},
        {"audio description", "kAudioDescriptionKey", "audio-description"},
        {"another setting", "Autoplay_Next", "autoplay-next"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The title is the same in all three cases, so a difference between the keys can come from
        // the defaults key alone.
        auto controller = host(VelkToggle(SettingItem(SettingsType::PSToggleSwitchSpecifier, "A setting", c.storageKey,
                                                      std::nullopt),
                                          defaults(c.name)));
        const auto* toggle = controller->renderedTree()->find([](const Node& n) { return n.kind == "Toggle"; });
        ASSERT_TRUE(toggle);
        EXPECT_EQ(toggle->key, c.key);
    }
}

struct TitleCase {
    const char* name;
    ui::EnvironmentPreset device;
    ui::ContentSizeCategory size;
    // The expected answer of isLargeA11yCategorySize() as well as of the layout.
    bool stacked;
};

class TitleRowLayout : public SettingsTest, public ::testing::WithParamInterface<TitleCase> {};

TEST_P(TitleRowLayout, StacksOnlyOnAPhoneFromAccessibilityLarge) {
    // The device has to be set before the size is judged: the same largest size is expected to
    // count as large on the phone and not on the tablet, so the answer depends on the shared
    // environment and not on the argument alone.
    ui::Environment::shared()->applyPreset(GetParam().device);
    ui::Environment::shared()->setPreferredContentSizeCategory(GetParam().size);
    EXPECT_EQ(isLargeA11yCategorySize(GetParam().size), GetParam().stacked);
    auto store = defaults();
    // Stored before the row is hosted, so the very first render already shows the value and no
    // queue run is needed.
    store->set(platform::AnyValue("4.10.0_1234"), "version_preference");
    auto controller = host(VelkSettingTitle(
        SettingItem(SettingsType::PSTitleValueSpecifier, "Version", "version_preference", std::nullopt), store));
    const auto& row = controller->renderedTree()->children.at(0);
    EXPECT_EQ(row.kind, GetParam().stacked ? "VStack" : "HStack");
    EXPECT_EQ(row.texts(), (std::vector<std::string>{"Version", "4.10.0_1234"}));
    // Title and value are read as one element, joined by a comma and a space.
    EXPECT_EQ(row.accessibilityLabel, std::optional<std::string>("Version, 4.10.0_1234"));
    EXPECT_EQ(row.childBehavior, platform::declarative::AccessibilityChildBehavior::combine);
}

// The cases close in on the threshold from both sides: on a phone accessibilityMedium stays in one
// line and accessibilityLarge stacks. The tablet case takes the largest size to show that size
// alone does not stack the row there.
INSTANTIATE_TEST_SUITE_P(
    Table, TitleRowLayout,
    ::testing::Values(
        TitleCase{"PhoneAtAccessibilityLarge", ui::EnvironmentPreset::phonePortrait,
                  ui::ContentSizeCategory::accessibilityLarge, true},
        TitleCase{"PhoneAtTheLargestSize", ui::EnvironmentPreset::phonePortrait,
                  ui::ContentSizeCategory::accessibilityExtraExtraExtraLarge, true},
        TitleCase{"PhoneAtAccessibilityMedium", ui::EnvironmentPreset::phonePortrait,
                  ui::ContentSizeCategory::accessibilityMedium, false},
        TitleCase{"PhoneAtTheLargestStandardSize", ui::EnvironmentPreset::phonePortrait,
                  ui::ContentSizeCategory::extraExtraExtraLarge, false},
        TitleCase{"PhoneAtTheDefaultSize", ui::EnvironmentPreset::phonePortrait, ui::ContentSizeCategory::large,
                  false},
        TitleCase{"TabletAtTheLargestSize", ui::EnvironmentPreset::tablet,
                  ui::ContentSizeCategory::accessibilityExtraExtraExtraLarge, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsTest, TheTitleRowFollowsItsStoredText) {
    auto store = defaults();
    // The item carries a description on purpose; the exact text lists below would fail if the row
    // drew it.
    auto controller = host(VelkSettingTitle(
        SettingItem(SettingsType::PSTitleValueSpecifier, "Version", "version_preference",
                    SettingDescription{"never shown", std::nullopt, std::nullopt}),
        store));
    // Fetches the row from the current tree and returns a copy, so calls before and after the
    // change compare two renders.
    auto row = [&] { return controller->renderedTree()->children.at(0); };
    // A missing value counts as an empty text: the label keeps its separator and the row keeps its
    // second text.
    EXPECT_EQ(row().accessibilityLabel, std::optional<std::string>("Version, "));
    EXPECT_EQ(row().texts(), (std::vector<std::string>{"Version", ""}));
    store->store->set(platform::AnyValue("5.0"), "version_preference");
    runUntilIdle();
    EXPECT_EQ(row().accessibilityLabel, std::optional<std::string>("Version, 5.0"));
    EXPECT_EQ(row().texts(), (std::vector<std::string>{"Version", "5.0"}));
    EXPECT_TRUE(store->writes.empty()) << "a title row never writes";
}

struct DescriptionCase {
    const char* name;
    SettingDescription description;
    std::vector<std::string> texts;
    // The address a tap must open; none means that no link may be drawn at all.
    std::optional<std::string> opens;
};

class DescriptionRow : public SettingsTest, public ::testing::WithParamInterface<DescriptionCase> {};

TEST_P(DescriptionRow, ShowsTheTextThenTheLinkThatOpensOutsideTheApp) {
    auto controller =
        host(VelkSettingDescriptionView{GetParam().description, color(VelkSettingColorPallet::description), "link"});
    const auto& tree = *controller->renderedTree();
    EXPECT_EQ(tree.texts(), GetParam().texts);
    const auto* link = tree.findKind("Link");
    // Checks presence both ways, a missing link as well as an unexpected one. The text-only case
    // then ends at the return below, having nothing to tap.
    ASSERT_EQ(link != nullptr, GetParam().opens.has_value());
    if (!link)
        return;
    // The application object is shared between cases, so the test compares with the count before
    // the tap and does not expect a list of one.
    auto before = ui::Application::shared()->openedExternalURLs().size();
    EXPECT_TRUE(controller->tap(link->path));
    ASSERT_EQ(ui::Application::shared()->openedExternalURLs().size(), before + 1);
    EXPECT_EQ(ui::Application::shared()->openedExternalURLs().back().url.absoluteString(), *GetParam().opens);
}

// The text has to stay one that parses, as the result is dereferenced on the spot.
const auto kHelp = *platform::Url::parse("https://help.tovix.test/audio-description");

// The last two cases keep apart a link text that is absent and one that is empty: none falls back
// to showing the address, while an empty text is shown as it is. In both the tap still opens the
// same address.
INSTANTIATE_TEST_SUITE_P(
    Table, DescriptionRow,
    ::testing::Values(
        DescriptionCase{"TextOnly", {"Subtitles when there are some.", std::nullopt, std::nullopt},
                        {"Subtitles when there are some."}, std::nullopt},
        DescriptionCase{"LinkWithItsText", {"Narration.", kHelp, "Learn more"}, {"Narration.", "Learn more"},
                        "https://help.tovix.test/audio-description"},
        DescriptionCase{"LinkWithoutTextShowsTheAddress", {"Narration.", kHelp, std::nullopt},
                        {"Narration.", "https://help.tovix.test/audio-description"},
                        "https://help.tovix.test/audio-description"},
        DescriptionCase{"AnEmptyLinkTextStaysEmpty", {"Narration.", kHelp, ""}, {"Narration.", ""},
                        "https://help.tovix.test/audio-description"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace setting_rows_tests
