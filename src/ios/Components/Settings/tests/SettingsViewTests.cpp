// The settings content: the account row over the groups on black, the card rule and its
// dividers, the headings, the account row's taps and pressed look, and the view model's events.
#include <gtest/gtest.h>

#include "src/ios/Components/Settings/SettingItem/VelkSettingColorPallet.hpp"
#include "src/ios/Components/Settings/SettingsView/VelkSettingsGroup.hpp"
#include "src/ios/Components/Settings/SettingsView/VelkSettingsView.hpp"
#include "src/ios/Components/Settings/SettingsView/VelkWebviewLink.hpp"
#include "src/ios/Components/Settings/tests/SettingsTestSupport.hpp"

namespace settings_view_tests {
namespace {

using namespace settingstest;
using namespace tovix;
using platform::declarative::Node;

// The key is derived from the title, so "A" gets "k-A" and rows with different titles never share
// a stored value. A described item carries text only, with neither link nor link title.
SettingItem toggleItem(const std::string& title, bool described) {
    return SettingItem(SettingsType::PSToggleSwitchSpecifier, title, "k-" + title,
                       described ? std::optional<SettingDescription>(SettingDescription{"About " + title, std::nullopt,
                                                                                       std::nullopt})
                                 : std::nullopt);
}

// The kinds of a group's rows block, in order ("Divider" between rows).
std::vector<std::string> rowKinds(const Node& group) {
    // The block is recognised by its shape: a vertical stack whose first modifier is a centred
    // layout. Putting another modifier in front of that layout in the view would make this search
    // miss it. A missing block and a block without rows both give an empty list, so callers have
    // to tell them apart with rowsBlock.
    const auto* rows = group.find([](const Node& n) {
        return n.kind == "VStack" && !n.modifiers.empty() && n.modifiers[0].name == "layout" &&
               n.modifiers[0].values["alignment"] == platform::AnyValue("center");
    });
    std::vector<std::string> kinds;
    if (rows)
        for (const auto& child : rows->children)
            kinds.push_back(child.kind);
    return kinds;
}

// Finds the block itself, for checks on its spacing and background. The result is null when there
// is none, and otherwise points into the given tree, so it must not be used after that tree is
// gone.
const Node* rowsBlock(const Node& group) {
    return group.find([](const Node& n) {
        return n.kind == "VStack" && n.modifiers.size() > 0 && n.modifiers[0].values["alignment"] == platform::AnyValue("center");
    });
}

// One flag stands for the whole card look: the result of needsDivider, zero spacing, a background
// and lines between the rows are all expected together or not at all.
struct CardCase {
    const char* name;
    std::vector<SettingItem> items;
    bool card;
    std::vector<std::string> kinds;
};

class CardRule : public SettingsTest, public ::testing::WithParamInterface<CardCase> {};

// Checks the rule on its own first and then the drawing. The view does not work the rule out here:
// it is handed the result of needsDivider, so a caller passing another value would get another
// look.
TEST_P(CardRule, DecidesTheBoxAndTheDividers) {
    SettingsGroup group("Accessibility", GetParam().items);
    EXPECT_EQ(VelkSettingsGroup::needsDivider(group), GetParam().card);
    auto controller = host(VelkSettingsGroup{group, VelkSettingsGroup::needsDivider(group), defaults()});
    const auto& tree = *controller->renderedTree();
    EXPECT_EQ(rowKinds(tree), GetParam().kinds);
    const auto* rows = rowsBlock(tree);
    // Needed beside the comparison of kinds, because for a group without rows that comparison
    // would also pass if the block were missing.
    ASSERT_TRUE(rows);
    // Rows of a card touch each other and are parted by the lines; rows of a plain group have no
    // lines and stand 40 apart instead.
    EXPECT_EQ(rows->modifiers[0].values["spacing"], platform::AnyValue(GetParam().card ? 0.0 : 40.0));
    ASSERT_EQ(rows->backgroundNode != nullptr, GetParam().card);
    if (GetParam().card) {
        EXPECT_EQ(rows->backgroundNode->colorToken, std::optional<std::string>("VelkSettingColorPallet.background"));
        EXPECT_EQ(rows->backgroundNode->color, color(VelkSettingColorPallet::background));
    }
    // Looks at each divider among the children. A plain group and a card with fewer than two rows
    // have none, so for those the loop checks nothing.
    for (const auto& child : rows->children) {
        if (child.kind != "Divider")
            continue;
        ASSERT_TRUE(child.backgroundNode);
        EXPECT_EQ(child.backgroundNode->colorToken, std::optional<std::string>("VelkSettingColorPallet.devider"));
        // The inset lies outside the coloured line: background first, then 20 leading, 0 trailing.
        ASSERT_EQ(child.modifiers.size(), 3u);
        EXPECT_EQ(child.modifiers[0].name, "background");
        EXPECT_EQ(child.modifiers[1].values["length"], platform::AnyValue(20.0));
        EXPECT_EQ(child.modifiers[1].values["edges"], platform::AnyValue(std::int64_t(2)));
        EXPECT_EQ(child.modifiers[2].values["length"], platform::AnyValue(0.0));
    }
}

// Dividers stand between neighbours only, so three rows give five children. In these cases the
// first row's description settles the look: A plain and B described is still a card, while A
// described and B plain is not. A group without rows counts as a card. The divider count goes by
// items, not by what they draw: the inner group specifier renders as an EmptyView and still gets a
// line after it.
INSTANTIATE_TEST_SUITE_P(
    Table, CardRule,
    ::testing::Values(
        CardCase{"NoRowsIsAnEmptyCard", {}, true, {}},
        CardCase{"OneRowHasNoDivider", {toggleItem("A", false)}, true, {"VelkToggle"}},
        CardCase{"ThreeRowsHaveTwoDividers",
                 {toggleItem("A", false), toggleItem("B", true),
                  SettingItem(SettingsType::PSTitleValueSpecifier, "Version", "version_preference", std::nullopt)},
                 true,
                 {"VelkToggle", "Divider", "VelkToggle", "Divider", "VelkSettingTitle"}},
        CardCase{"AGroupSpecifierRowDrawsNothingButIsDivided",
                 {SettingItem(SettingsType::PSGroupSpecifier, "Inner", "inner", std::nullopt), toggleItem("A", false)},
                 true,
                 {"EmptyView", "Divider", "VelkToggle"}},
        CardCase{"ADescribedFirstRowMakesAPlainGroup", {toggleItem("A", true), toggleItem("B", false)}, false,
                 {"VelkToggle", "VelkToggle"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The shown text and the hidden flag are separate expectations, because an empty heading is not
// hidden in every case.
struct HeadingCase {
    const char* name;
    std::string title;
    std::string shown;
    bool hidden;
};

class Heading : public SettingsTest, public ::testing::WithParamInterface<HeadingCase> {};

// The group has no items, so the heading is tested alone. It must be the first child of the outer
// stack, since it is reached by position.
TEST_P(Heading, IsTrimmedUpperCasedAndAHeader) {
    SettingsGroup group(GetParam().title, {});
    auto controller = host(VelkSettingsGroup{group, true, defaults()});
    const auto& stack = controller->renderedTree()->children.at(0);
    const auto& heading = stack.children.at(0);
    EXPECT_EQ(heading.kind, "PlumeText");
    EXPECT_EQ(heading.texts(), std::vector<std::string>{GetParam().shown});
    EXPECT_EQ(heading.accessibilityHidden, GetParam().hidden);
    EXPECT_TRUE(heading.traits().contains(platform::ui::AccessibilityTraits::header()));
    EXPECT_EQ(heading.colorToken, std::optional<std::string>("VelkSettingColorPallet.description"));
}

// Trimming takes spaces and tabs but no line breaks: " \tAbout us\t " becomes "ABOUT US", while
// "\nAbout" keeps its break. Hiding goes by the title before trimming, so three spaces show as
// empty text that accessibility still sees, and only a title that is empty from the start is
// hidden.
INSTANTIATE_TEST_SUITE_P(Table, Heading,
                         ::testing::Values(HeadingCase{"Plain", "Accessibility", "ACCESSIBILITY", false},
                                           HeadingCase{"SpacesAndTabsTrimmed", " \tAbout us\t ", "ABOUT US", false},
                                           HeadingCase{"LineBreaksStay", "\nAbout", "\nABOUT", false},
                                           HeadingCase{"OnlySpacesIsAnEmptyHeaderStillRead", "   ", "", false},
                                           HeadingCase{"EmptyIsHiddenFromAccessibility", "", "", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The inner stack that holds the groups is there even when it has no children, so the content
// always has the same four parts and the order of kinds can be compared directly.
TEST_F(SettingsTest, WithoutGroupsOnlyTheAccountRowShowsBetweenTwoSpacersOnBlack) {
    auto model = std::make_shared<VelkSettingsViewViewModel>(std::vector<SettingsGroup>{});
    auto controller = host(VelkSettingsView(model, defaults()));
    const auto& scroll = controller->renderedTree()->children.at(0);
    EXPECT_EQ(scroll.kind, "ScrollView");
    ASSERT_TRUE(scroll.backgroundNode);
    EXPECT_EQ(scroll.backgroundNode->colorToken, std::optional<std::string>("black"));
    const auto& content = scroll.children.at(0);
    std::vector<std::string> kinds;
    for (const auto& child : content.children)
        kinds.push_back(child.kind);
    EXPECT_EQ(kinds, (std::vector<std::string>{"Spacer", "VelkWebviewLink", "VStack", "Spacer"}));
    EXPECT_TRUE(content.children[2].children.empty());
    // The texts are collected over the whole scroll view, so this also shows that no heading or
    // row slipped in from anywhere else.
    EXPECT_EQ(scroll.texts(),
              (std::vector<std::string>{"Account", "Manage your Velk Account, or log in to watch and save your shows."}));
}

// The second group has no items and still contributes its heading, which is why "ABOUT" ends the
// list.
TEST_F(SettingsTest, TheGroupsFollowTheAccountRowInOrder) {
    auto model = std::make_shared<VelkSettingsViewViewModel>(std::vector<SettingsGroup>{
        SettingsGroup("Accessibility", {toggleItem("Closed Captions", false)}), SettingsGroup("About", {})});
    auto controller = host(VelkSettingsView(model, defaults()));
    auto texts = controller->renderedTree()->texts();
    EXPECT_EQ(texts, (std::vector<std::string>{"Account",
                                               "Manage your Velk Account, or log in to watch and save your shows.",
                                               "ACCESSIBILITY", "Closed Captions", "ABOUT"}));
}

// The view gets the same model the counter is subscribed to, so this covers the full way from the
// button through the model to its publisher. Two taps must count as two, with none merged or
// dropped.
TEST_F(SettingsTest, EveryTapOfTheAccountRowIsOneEvent) {
    auto model = std::make_shared<VelkSettingsViewViewModel>(std::vector<SettingsGroup>{});
    int taps = 0;
    auto subscription = model->buttonTapPublisher.sink([&](const platform::Unit&) { ++taps; });
    auto controller = host(VelkSettingsView(model, defaults()));
    const auto* button = controller->renderedTree()->findKind("Button");
    ASSERT_TRUE(button);
    // Copied out of the node, so the second tap does not depend on a node that a new rendering may
    // have replaced.
    const auto path = button->path;
    EXPECT_TRUE(controller->tap(path));
    EXPECT_TRUE(controller->tap(path));
    EXPECT_EQ(taps, 2);
}

// Follows one press in two halves. Going down changes only the look, with the title at 0.8 opacity
// and the background as before, and the action has not run. The release runs it once and brings
// the full colour back.
TEST_F(SettingsTest, APressedAccountRowFadesOnlyItsTitle) {
    int taps = 0;
    auto controller = host(VelkWebviewLink("Account", "Manage", [&] { ++taps; }));
    // Looks the button up in the current tree on each call and returns a copy. A node fetched once
    // before the press could not show the pressed colour.
    auto button = [&] { return *controller->renderedTree()->findKind("Button"); };
    auto label = [&] { return button().children.at(0); };
    EXPECT_EQ(label().color, color(VelkSettingColorPallet::title));
    controller->pressDown(button().path);
    EXPECT_EQ(label().color, color(VelkSettingColorPallet::title).withAlphaComponent(0.8));
    ASSERT_TRUE(label().backgroundNode);
    EXPECT_EQ(label().backgroundNode->color, color(VelkSettingColorPallet::background));
    EXPECT_EQ(taps, 0);
    controller->release(button().path, true);
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(label().color, color(VelkSettingColorPallet::title));
}

// Taps are events, not state: nothing is replayed on subscribing. The first subscriber sees both
// taps and counts 2, the second joins between them and counts 1.
TEST(SettingsViewViewModel, ALaterSubscriberGetsNoEarlierTap) {
    VelkSettingsViewViewModel model({});
    EXPECT_TRUE(model.groups().empty());
    int early = 0, late = 0;
    auto first = model.buttonTapPublisher.sink([&](const platform::Unit&) { ++early; });
    model.buttonTapped();
    auto second = model.buttonTapPublisher.sink([&](const platform::Unit&) { ++late; });
    model.buttonTapped();
    EXPECT_EQ(early, 2);
    EXPECT_EQ(late, 1);
}

} // namespace
} // namespace settings_view_tests
