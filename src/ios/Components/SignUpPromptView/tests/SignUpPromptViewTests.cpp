/*
 * Checks the sign-up panel through its public face: the default texts and link, the look after a
 * configuration, and what changes when a data source replaces or withholds something. The fixture
 * registers the layout and creates a fresh view for each test, then finds the labels and buttons
 * by their place among the subviews, since the outlets are private. Taps land in a counting host,
 * so a test can tell both which event fired and how often. Several tests configure the same view
 * twice, because leftovers from the first pass are what they look for.
 */
#include "src/ios/Components/SignUpPromptView/VelkSignUpPromptView.hpp"

#include <gtest/gtest.h>

#include "platform/ui/LayoutFactories.hpp"
#include "platform/ui/tests/UiTest.hpp"
#include "src/ios/Extensions/UIColorExtensions.hpp"
#include "src/shared/Core/VelkDeploymentSettings.hpp"
#include "testing/ScopedValue.hpp"

namespace tovix::tests {
namespace {

namespace ui = platform::ui;

// One counter per event, so an action wired to the wrong button shows up as a wrong count in two
// places.
struct Host {
    int signUps = 0, logIns = 0, learnMores = 0, closes = 0;
    void signUp(const Sender&) { ++signUps; }
    void logIn(const Sender&) { ++logIns; }
    void learnMore(const Sender&) { ++learnMores; }
    void close(const Sender&) { ++closes; }
};

// Keeps every default.
struct Defaults : VelkSignUpPromptDataSource {};

// Replaces what it is given.
struct Custom : VelkSignUpPromptDataSource {
    // Plain mutable fields, so a test can alter the same source between two configurations of one
    // view.
    bool hasTitle = true, hasLink = true;
    double width = 208;
    std::optional<std::string> signUpPromptTitle() const override {
        return hasTitle ? std::optional<std::string>("Hello") : std::nullopt;
    }
    std::optional<VelkLink> learnMoreLink() const override {
        if (!hasLink)
            return std::nullopt;
        // The title differs from "Learn more" on purpose: it lets a test show that the button
        // ignores the link's own title.
        return VelkLink::withTitle("/elsewhere", std::string("Something else"));
    }
    double signUpPromptButtonWidth() const override { return width; }
};

// Looks at direct children only and keeps their order, which the fixture's indexing relies on; a
// view nested deeper would not be found.
template <class T> std::vector<std::shared_ptr<T>> all(const std::shared_ptr<ui::View>& root) {
    std::vector<std::shared_ptr<T>> found;
    for (auto& sub : root->subviews())
        if (auto typed = std::dynamic_pointer_cast<T>(sub))
            found.push_back(typed);
    return found;
}

class SignUpPrompt : public ui::tests::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // Must come before create(), which stops the program when no layout is registered.
        registerVelkSignUpPromptViewLayout();
        view = VelkSignUpPromptView::create();
        auto labels = all<plume::PlumeTextStyledLabel>(view);
        auto buttons = all<ui::Button>(view);
        // The counts guard the indexing below. A fatal failure in SetUp also keeps the test body
        // from running with unset pointers.
        ASSERT_EQ(labels.size(), 2u);
        ASSERT_EQ(buttons.size(), 4u);
        // These indices mirror the order in which the layout builder adds its subviews; reordering
        // there means reordering here.
        title = labels[0];
        message = labels[1];
        learnMore = buttons[0];
        signup = buttons[1];
        login = buttons[2];
        close = buttons[3];
    }
    void TearDown() override {
        // Drops the registration so that no test depends on one left behind by another.
        ui::LayoutFactories::reset();
        UiTest::TearDown();
    }
    void configure(const VelkSignUpPromptDataSource& source, bool withClose, const std::shared_ptr<Host>& to) {
        // Stays empty unless asked for, which is how the view is told to show no close button.
        std::optional<TargetEvent> closeEvent;
        if (withClose)
            closeEvent = TargetEvent::make(to, "close:", &Host::close);
        view->configureView(source, TargetEvent::make(to, "signUp:", &Host::signUp),
                            TargetEvent::make(to, "logIn:", &Host::logIn),
                            TargetEvent::make(to, "learnMore:", &Host::learnMore), closeEvent);
    }
    static std::string text(const ui::Button& button) {
        auto title = button.attributedTitle(ui::ControlState::normal());
        return title ? title->utf8() : std::string("<none>");
    }
    static std::optional<ui::Color> colour(const ui::Button& button) {
        auto title = button.attributedTitle(ui::ControlState::normal());
        // The length is checked first because an empty title has no character 0 whose attributes
        // could be read.
        return title && title->length() ? title->attributes(0).foregroundColor : std::nullopt;
    }

    std::shared_ptr<VelkSignUpPromptView> view;
    std::shared_ptr<plume::PlumeTextStyledLabel> title, message;
    std::shared_ptr<ui::Button> learnMore, signup, login, close;
    std::shared_ptr<Host> host = std::make_shared<Host>();
};

TEST(SignUpPromptDefaults, TextsLetterForLetterAndTheLinkOnTheHelpCentreHost) {
    Defaults d;
    EXPECT_EQ(d.signUpPromptTitle(), "Log in or sign up for an Velk account");
    // The apostrophe is spelled as its three UTF-8 bytes (U+2019), so the comparison also covers
    // the encoding. The last escape ends at "ll" because l is not a hex digit.
    EXPECT_EQ(d.signUpPromptMessage(),
              "You\xE2\x80\x99ll now need an Velk account to access your watchlist on our mobile app.\n\n"
              "Creating an Velk account will allow you to sync your viewing progress across our mobile app and "
              "desktop.");
    EXPECT_EQ(d.signUpPromptTitleAlignment(), ui::TextAlignment::center);
    EXPECT_EQ(d.signUpPromptMessageAlignment(), ui::TextAlignment::justified);
    EXPECT_EQ(d.signUpPromptButtonWidth(), 208);
    EXPECT_EQ(d.learnMoreAlignment(), ui::ContentHorizontalAlignment::center);

    // Works on a copy of the current settings, installed only for the inner block. The data source
    // was made before that, so finding the test host in the link shows that the host is read when
    // learnMoreLink() is called.
    auto settings = VelkDeploymentSettings::current();
    settings.helpCentreHost = "help.test.example";
    std::optional<VelkLink> link;
    {
        auto installed = testing::scopedCurrent(settings);
        link = d.learnMoreLink();
    }
    ASSERT_TRUE(link);
    EXPECT_EQ(link->path, "https://help.test.example/articles/sign-up-or-log-in");
    EXPECT_EQ(link->title, "Learn more");
}

TEST_F(SignUpPrompt, WithEveryDefaultThePanelShowsItsDefaultLook) {
    configure(Defaults{}, false, host);
    EXPECT_EQ(title->text(), Defaults().signUpPromptTitle());
    EXPECT_EQ(title->plumeTextStyleName(), plume::PlumeTextStyleName::headlineSmall);
    EXPECT_EQ(title->textAlignment(), ui::TextAlignment::center);
    EXPECT_FALSE(title->isHidden());
    EXPECT_TRUE(title->accessibilityTraits().contains(ui::AccessibilityTraits::header()));
    EXPECT_EQ(message->text(), Defaults().signUpPromptMessage());
    EXPECT_EQ(message->plumeTextStyleName(), plume::PlumeTextStyleName::bodyCard);
    EXPECT_EQ(message->textAlignment(), ui::TextAlignment::justified);

    EXPECT_EQ(text(*learnMore), "Learn more");
    auto underlined = learnMore->attributedTitle(ui::ControlState::normal());
    ASSERT_TRUE(underlined);
    ui::TextRange range;
    // The call also reports how far the attributes at index 0 reach; a range as long as the title
    // means the underline covers all of it.
    EXPECT_EQ(underlined->attributes(0, &range).underlineStyle, ui::UnderlineStyle::single);
    EXPECT_EQ(range.length, underlined->length());
    EXPECT_EQ(colour(*learnMore), UIColor::tovixTovixPrimary());
    EXPECT_EQ(learnMore->contentHorizontalAlignment(), ui::ContentHorizontalAlignment::center);
    EXPECT_FALSE(learnMore->isHidden());

    EXPECT_EQ(text(*signup), "SIGN UP");
    EXPECT_EQ(colour(*signup), UIColor::tovixBlack());
    EXPECT_EQ(signup->backgroundColor(), UIColor::tovixTovixPrimary());
    EXPECT_EQ(text(*login), "LOG IN");
    EXPECT_EQ(colour(*login), UIColor::tovixTovixAccent());
    EXPECT_EQ(view->buttonWidthConstraint()->constant(), 208);
    EXPECT_TRUE(close->isHidden());
    EXPECT_TRUE(close->targetActions().empty());
}

TEST_F(SignUpPrompt, AnAbsentTitleHidesTheLabelWhichKeepsTheHeaderTraitAndItsText) {
    Custom custom;
    // The first pass puts "Hello" in the label. The second, without a title, must only hide it, so
    // the old text and the header trait are still there.
    configure(custom, false, host);
    custom.hasTitle = false;
    configure(custom, false, host);
    EXPECT_TRUE(title->isHidden());
    EXPECT_EQ(title->text(), "Hello");
    EXPECT_TRUE(title->accessibilityTraits().contains(ui::AccessibilityTraits::header()));
}

TEST_F(SignUpPrompt, LearnMoreShowsTheLiteralForAnyLinkAndHidesWithout) {
    Custom custom;
    configure(custom, false, host);
    EXPECT_EQ(text(*learnMore), "Learn more");
    // The link is withdrawn from a button that was already showing, so hiding has to happen on a
    // repeated configuration too.
    custom.hasLink = false;
    configure(custom, false, host);
    EXPECT_TRUE(learnMore->isHidden());
    EXPECT_EQ(learnMore->contentHorizontalAlignment(), ui::ContentHorizontalAlignment::center);
}

TEST_F(SignUpPrompt, TheCloseButtonShowsOnlyWithAnEvent) {
    configure(Defaults{}, true, host);
    EXPECT_FALSE(close->isHidden());
    EXPECT_EQ(close->accessibilityLabel(), "close");
    EXPECT_EQ(close->tintColor(), ui::Color::white());
    ASSERT_TRUE(close->image(ui::ControlState::normal()));
    // The button carries only an image, so its accessibility label is the sole text that names it.
    EXPECT_EQ(text(*close), "<none>");
    close->tap();
    EXPECT_EQ(host->closes, 1);

    // Same view, now without the event: a button shown earlier must be hidden again.
    configure(Defaults{}, false, host);
    EXPECT_TRUE(close->isHidden());
}

TEST_F(SignUpPrompt, TheButtonWidthFollowsTheDataSource) {
    Custom custom;
    // 300 differs from the 208 built into the layout, so the check cannot pass on an untouched
    // constraint.
    custom.width = 300;
    configure(custom, false, host);
    EXPECT_EQ(view->buttonWidthConstraint()->constant(), 300);
}

TEST_F(SignUpPrompt, RepeatedConfigurationsGiveOneCallPerTap) {
    // Host and actions are the same in all three passes. If registrations piled up, each tap would
    // count 3 instead of 1.
    for (int i = 0; i < 3; ++i)
        configure(Defaults{}, true, host);
    for (auto& button : {signup, login, learnMore, close})
        button->tap();
    EXPECT_EQ(host->signUps, 1);
    EXPECT_EQ(host->logIns, 1);
    EXPECT_EQ(host->learnMores, 1);
    EXPECT_EQ(host->closes, 1);
}

// Uses no fixture, since SetUp would register the layout whose absence is tested. The death check
// runs the call in a child process and matches the message on its error output.
TEST(SignUpPromptDeathTest, AMissingLayoutFileStopsTheProgram) {
    ui::LayoutFactories::reset();
    EXPECT_DEATH(VelkSignUpPromptView::create(), "Could not load view with type VelkSignUpPromptView");
}

} // namespace
} // namespace tovix::tests
