/*
 * Checks how a sender, the thing the user activated, is turned into a link and into a button. Each
 * row of the table builds one kind of sender and states both expected answers; the parameterised
 * test builds the sender, asks a fresh resolver for the link and then for the button, and
 * compares. A separate test checks that the user info carried by a link button's link comes
 * through as well.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/ui/tests/UiTest.hpp"
#include "src/ios/Extensions/AccessibilitySupport.hpp"
#include "src/ios/Extensions/ViewOperations.hpp"
#include "src/shared/Protocols/VelkLinkHandlerResolverable.hpp"

namespace tovix {
namespace {

namespace ui = platform::ui;

// Must stay above the table: objects at namespace scope in one file are initialised in the order
// they are written, and the rows copy this link.
const VelkLink kLink = VelkLink::withTitle("/show/abc", std::string("Abc"));

struct SenderCase {
    const char* name;
    // A function rather than a finished sender, so the buttons and views are made inside the
    // running test, after the fixture is set up, and not while the program's statics are
    // initialised.
    std::function<Sender()> make;
    // No value means that the sender must resolve to no link.
    std::optional<VelkLink> link;   // resolveSenderToLink
    bool yieldsButton;              // resolveSenderToButton is the sender's own button
};
// GoogleTest finds this by argument-dependent lookup and prints the row's name in a failure
// message instead of the raw bytes of the struct.
void PrintTo(const SenderCase& c, std::ostream* os) {
    *os << c.name;
}

std::shared_ptr<ui::Button> plainButtonWith(std::optional<platform::AnyValue> info) {
    auto button = ui::Button::create();
    setUserInfo(*button, std::move(info));
    return button;
}

const SenderCase kCases[] = {
    {"absent", [] { return Sender(); }, std::nullopt, false},
    {"a link itself", [] { return Sender(platform::AnyValue::box(kLink)); }, kLink, false},
    {"a link button with a link",
     [] { return Sender(std::static_pointer_cast<ui::AccessibilityElement>(VelkLinkButton::create(kLink))); }, kLink,
     true},
    {"a link button without link, a link as its control user info",
     [] {
         // The user info holds a link, yet the row expects none: for a link button its own link
         // decides, and an empty one does not fall through to the user info. The plain button
         // below, with the same user info, does yield the link.
         auto button = VelkLinkButton::create();
         setUserInfo(*button, platform::AnyValue::box(kLink));
         return Sender(std::static_pointer_cast<ui::AccessibilityElement>(button));
     },
     std::nullopt, true},
    {"a plain button holding a link",
     [] { return Sender(std::static_pointer_cast<ui::AccessibilityElement>(plainButtonWith(platform::AnyValue::box(kLink)))); },
     kLink, true},
    {"a plain button holding a text",
     [] { return Sender(std::static_pointer_cast<ui::AccessibilityElement>(plainButtonWith(platform::AnyValue("x")))); },
     std::nullopt, true},
    {"a custom action holding a link",
     [] {
         // The action's user info yields the link just as a button's does, but the action is no
         // button, so the second answer is null.
         auto action = ui::AccessibilityCustomAction::create("a", [](ui::AccessibilityCustomAction&) { return true; });
         setUserInfo(*action, platform::AnyValue::box(kLink));
         return Sender(action);
     },
     kLink, false},
    {"a plain view",
     [] { return Sender(std::static_pointer_cast<ui::AccessibilityElement>(ui::View::create())); }, std::nullopt,
     false},
};

class SenderResolution : public ui::tests::UiTest, public ::testing::WithParamInterface<SenderCase> {};

TEST_P(SenderResolution, FirstMatchingStepDecides) {
    VelkLinkHandlerResolverable resolver;
    auto sender = GetParam().make();
    auto link = resolver.resolveSenderToLink(sender);
    EXPECT_EQ(link, GetParam().link);
    // The assertion ends the test before the dereference below if nothing was resolved. The path
    // is compared separately so that a failure shows the two texts.
    if (GetParam().link) {
        ASSERT_TRUE(link);
        EXPECT_EQ(link->path, GetParam().link->path);
    }
    auto button = resolver.resolveSenderToButton(sender);
    if (GetParam().yieldsButton) {
        // Compares pointers, so the very button that was sent must come back, not an equal one.
        // Both sides are brought to the element type the sender holds.
        EXPECT_EQ(std::static_pointer_cast<ui::AccessibilityElement>(button), sender.element());
    } else {
        EXPECT_EQ(button, nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, SenderResolution, ::testing::ValuesIn(kCases),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so "a link itself" becomes "a_link_itself". Names must also
                             // be unique within the suite, so two rows may not differ in
                             // punctuation alone.
                             std::string name;
                             // The cast to unsigned char is needed because std::isalnum is
                             // undefined for negative values, which a plain char can hold.
                             for (const char* c = info.param.name; *c; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });

TEST(SenderResolutionPayload, TheLinkButtonsLinkKeepsItsPayload) {
    auto link = VelkLink::withTitleAndUserInfo("/a", std::string("A"), platform::AnyValue("payload"));
    auto button = VelkLinkButton::create();
    // The link is set after creation here, where the table passes it to create().
    button->setLink(link);
    VelkLinkHandlerResolverable resolver;
    auto resolved = resolver.resolveSenderToLink(Sender(std::static_pointer_cast<ui::AccessibilityElement>(button)));
    ASSERT_TRUE(resolved);
    EXPECT_EQ(resolved->userInfo, platform::AnyValue("payload"));
}

} // namespace
} // namespace tovix
