// The in-app browser's page as the shell reads it: HTML to elements, and the hosted account
// page of the local services filled in and submitted, its hand-back reaching the app's open-URL.
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/browser/InAppBrowser.hpp"
#include "platform/ui/Application.hpp"
#include "platform/ui/ViewController.hpp"
#include "platform/ui/Window.hpp"
#include "platform/ui/tests/UiTest.hpp"
#include "services/src/Services.hpp"
#include "src/shell/BrowserPage.hpp"
#include "src/shell/Shell.hpp"

namespace {

namespace ui = platform::ui;
using shell::PageElement;

// One line per element: kind, text, and what a field or link carries.
std::string summary(const shell::Page& page) {
    std::string out = "title=" + page.title + "\n";
    for (const auto& e : page.elements) {
        // Elements of the sections for other screens stay in the parsed list with a flag, so they
        // are skipped here. Otherwise "Sign in" would turn up in the case whose address asks for
        // the logout screen.
        if (e.otherScreen)
            continue; // in a section of another page set
        // Each branch leaves its line open, without a form number or a line break; the code after
        // the switch adds both.
        switch (e.kind) {
        case PageElement::Kind::heading: out += "heading " + e.text; break;
        case PageElement::Kind::text: out += "text " + e.text; break;
        case PageElement::Kind::link: out += "link " + e.text + " -> " + e.href; break;
        case PageElement::Kind::field: out += "field " + e.text + " " + e.name + ":" + e.type + "=" + e.value; break;
        case PageElement::Kind::submit: out += "submit " + e.text; break;
        }
        // The number tells which form the element belongs to: 0 for the first on the page, -1
        // outside a form. A button in a bare section therefore reads "submit Log out @-1".
        out += " @" + std::to_string(e.form) + "\n";
    }
    return out;
}

// The name becomes the last part of the test's name, so it must be unique in the list and made of
// letters, digits and underscores, as GoogleTest demands.
struct PageCase {
    std::string name;
    std::string html;
    std::string expected;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PageCase. Without it a failure would print the struct as raw bytes.
void PrintTo(const PageCase& c, std::ostream* os) {
    *os << c.name;
}

class PageReading : public ::testing::TestWithParam<PageCase> {};

TEST_P(PageReading, ReadsTitleTextLinksAndFields) {
    // All cases are read at this one address, and some results come from its fragment. The hidden
    // input with id "screen" changes from login to logout, the one with id "other" keeps its value
    // since the fragment does not name it, and the visible input with id "next" keeps "typed"
    // although it is named.
    EXPECT_EQ(summary(shell::parsePage(GetParam().html, "http://127.0.0.1/page#screen=logout&next=app-tovix")),
              GetParam().expected);
}

// In the expected text a hidden field has two spaces after "field", because it has no label and
// summary() still writes the separator. Runs of spaces in the HTML shrink to one: "First  line."
// is read as "First line."
INSTANTIATE_TEST_SUITE_P(
    Pages, PageReading,
    ::testing::Values(
        PageCase{"TitleHeadingAndParagraphs",
                 "<html><head><title>Help</title></head><body><h1>Help</h1><p>First  line.</p><p>Second</p></body></html>",
                 "title=Help\nheading Help @-1\ntext First line. @-1\ntext Second @-1\n"},
        PageCase{"LinksKeepTheirAddress", "<p>See <a href=\"/more\">more</a> here</p>",
                 "title=\ntext See @-1\nlink more -> /more @-1\ntext here @-1\n"},
        PageCase{"FormFieldsWithLabelsAndHiddenValues",
                 "<form method=post action=/go><input type=hidden name=next value=app>"
                 "<label>E-mail <input name=email type=email></label>"
                 "<button type=submit>Continue</button></form>",
                 "title=\nfield  next:hidden=app @0\nfield E-mail email:email= @0\nsubmit Continue @0\n"},
        PageCase{"TheFragmentFillsTheHiddenFieldsItNamesById",
                 "<form><input type=hidden id=screen name=screen value=login>"
                 "<input type=hidden id=other name=kept value=as-written>"
                 "<input id=next name=next value=typed></form>",
                 "title=\nfield  screen:hidden=logout @0\nfield  kept:hidden=as-written @0\nfield  next:text=typed @0\n"},
        PageCase{"OnlyTheSectionsOfTheFragmentsScreenShow",
                 "<p>Always</p><section data-screen=\"login signup\"><p>Sign in</p></section>"
                 "<section data-screen=\"logout\"><p>Leave?</p><button>Log out</button></section>",
                 "title=\ntext Always @-1\ntext Leave? @-1\nsubmit Log out @-1\n"},
        PageCase{"ScriptsAreNotText", "<p>Shown</p><script>var hidden = 1;</script>", "title=\ntext Shown @-1\n"},
        PageCase{"BrokenMarkupStillReads", "<p>Unclosed <b>bold<p>Next", "title=\ntext Unclosed bold @-1\ntext Next @-1\n"},
        PageCase{"NotHtmlAtAll", "", "title=\n"}),
    [](const auto& info) { return info.param.name; });

// An app that presents the hosted account page and keeps the address handed back.
class AccountApp : public ui::ApplicationDelegate {
public:
    // The address must be one that Url::parse accepts, since the launch dereferences the result
    // without looking at it.
    explicit AccountApp(std::string page) : page_(std::move(page)) {}
    std::shared_ptr<ui::Window> window() const override { return window_; }
    bool didFinishLaunching(ui::Application&, const ui::LaunchOptions&) override {
        window_ = ui::Window::create();
        root_ = ui::ViewController::create();
        window_->setRootViewController(root_);
        window_->makeKeyAndVisible();
        // The browser is presented from the root controller, so that one is already in a visible
        // window by now. It is kept in a member because open() has to dismiss it later.
        browser_ = platform::browser::InAppBrowser::create(*platform::Url::parse(page_));
        root_->present(browser_, true, nullptr);
        return true;
    }
    // Runs when the page hands an address back to the app. It records the address first and then
    // closes the browser, which leaves only the bare root controller; the tests then see "(nothing
    // on screen)".
    bool open(ui::Application&, const platform::Url& url, const ui::OpenURLOptions&) override {
        opened = url.absoluteString();
        browser_->dismiss(true, nullptr);
        return true;
    }
    // Stays empty until an address is handed back, which is how the tests check that a refused or
    // unfinished form returned nothing. A later address replaces the earlier one.
    std::string opened;

private:
    std::string page_;
    std::shared_ptr<ui::Window> window_;
    std::shared_ptr<ui::ViewController> root_;
    std::shared_ptr<platform::browser::InAppBrowser> browser_;
};

class HostedAccountPage : public platform::ui::tests::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // The directory's name takes in the fixture's own address, so two fixtures alive in one
        // process cannot share state. The path is kept for TearDown() to remove.
        state_ = std::filesystem::temp_directory_path() /
                 ("velk-shell-browser-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                  std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        services::Options options;
        options.stateDir = state_;
        services_ = std::make_unique<services::Services>(options);
        std::string error;
        // A failure here ends SetUp() with app_ and shell_ still null. GoogleTest then skips the
        // test's body but still runs TearDown(), which must cope with that.
        ASSERT_TRUE(services_->start(&error)) << error;
        // page_ is read only here, after construction, so a derived fixture can choose another
        // page in its constructor.
        app_ = std::make_shared<AccountApp>(services_->baseURL() + page_);
        shell::ShellOptions shellOptions;
        shellOptions.virtualTime = true;
        shell_ = std::make_unique<shell::Shell>(shellOptions, out_);
        shell_->launch(app_);
    }
    void TearDown() override {
        // The steps undo SetUp() backwards: the shell goes while the services it talks to still
        // run, and the state directory is deleted only once they have stopped.
        shell_.reset();
        if (services_)
            services_->stop();
        std::filesystem::remove_all(state_);
        UiTest::TearDown();
    }

    // The page the app opens (with its query and fragment).
    std::string page_ = "/account/index.html";
    std::filesystem::path state_;
    std::unique_ptr<services::Services> services_;
    // Declared before shell_, so it is destroyed after the shell that writes to it. These tests do
    // not clear it between commands, so a search in it covers the whole output so far.
    std::ostringstream out_;
    std::shared_ptr<AccountApp> app_;
    std::unique_ptr<shell::Shell> shell_;
};

// The id drawn before a text of the shown screen ("[7] <Log in>" gives "7"); empty when none.
std::string idBefore(const std::string& screen, const std::string& text) {
    // The text only has to begin the element's label, and the first match on the screen wins:
    // "E-mail:" finds "[2] E-mail: []" whatever the field holds.
    auto at = screen.find("] " + text);
    if (at == std::string::npos)
        return {};
    // Searches backwards from the closing bracket to the nearest opening one. In "[7] <Log in>"
    // the match is at 2 and the opening bracket at 0, so one character is taken from position 1:
    // "7".
    auto open = screen.rfind('[', at);
    return open == std::string::npos ? std::string() : screen.substr(open + 1, at - open - 1);
}

TEST_F(HostedAccountPage, ShowsTheFormWithIds) {
    auto screen = shell_->screen();
    EXPECT_NE(screen.find("[1] Done  (browser) " + services_->baseURL() + "/account/index.html"), std::string::npos)
        << screen;
    EXPECT_NE(screen.find("[2] E-mail: []"), std::string::npos) << screen;
    EXPECT_NE(screen.find("[3] Password: []"), std::string::npos) << screen;
    EXPECT_NE(screen.find("[4] (Continue)"), std::string::npos) << screen;
    // The form's hidden inputs must get neither a line nor a number, or the ids checked above
    // would shift.
    EXPECT_EQ(screen.find("hidden"), std::string::npos) << screen;
}

TEST_F(HostedAccountPage, SigningInHandsTheAccountBackToTheApp) {
    // The result is dropped on purpose: drawing the screen gives the elements the numbers that the
    // commands below use.
    shell_->screen();
    ASSERT_TRUE(shell_->run("type 2 viewer@example.org"));
    ASSERT_TRUE(shell_->run("type 3 sample-viewer"));
    // One star for each of the thirteen characters typed, so the length shows but not the text.
    EXPECT_NE(out_.str().find("[3] Password: [*************]"), std::string::npos) << out_.str();
    ASSERT_TRUE(shell_->run("tap 4"));
    // Searching backwards from position 0 can match only at the start, so this is a prefix check.
    // The prefix ends in "&": the UID is compared whole, and the values after it are left open.
    EXPECT_EQ(app_->opened.rfind("tovix://velkprofiles?from=login&UID=a1b2c3d4e5f60718293a4b5c6d7e8f90&", 0), 0u)
        << app_->opened;
    EXPECT_EQ(shell_->screen(), "(nothing on screen)\n");
}

TEST_F(HostedAccountPage, AScriptsEchoMasksWhatIsTypedIntoAPasswordField) {
    shell_->setEcho(true); // as a scripted run
    shell_->screen();
    ASSERT_TRUE(shell_->run("type 2 viewer@example.org"));
    ASSERT_TRUE(shell_->run("type 3 sample-viewer"));
    EXPECT_NE(out_.str().find("> type 2 viewer@example.org\n"), std::string::npos) << out_.str();
    EXPECT_NE(out_.str().find("> type 3 *************\n"), std::string::npos) << out_.str();
    // Looks through the whole output, so it covers the echoed command as well as the field drawn
    // after it.
    EXPECT_EQ(out_.str().find("sample-viewer"), std::string::npos) << out_.str();
}

TEST_F(HostedAccountPage, AWrongPasswordShowsTheRefusalAndHandsNothingBack) {
    shell_->screen();
    ASSERT_TRUE(shell_->run("type 2 viewer@example.org"));
    ASSERT_TRUE(shell_->run("type 3 wrong"));
    ASSERT_TRUE(shell_->run("tap 4"));
    EXPECT_TRUE(app_->opened.empty());
    // The form again, the reason above it and the address kept; the right password then signs in.
    auto screen = shell_->screen();
    auto reason = screen.find("The e-mail address or the password is not right.");
    ASSERT_NE(reason, std::string::npos) << screen;
    EXPECT_LT(reason, screen.find("E-mail: [viewer@example.org]")) << screen;
    EXPECT_NE(screen.find("<Create a Velk Account>"), std::string::npos) << screen;
    EXPECT_NE(screen.find("<Forgot password?>"), std::string::npos) << screen;
    // Only the password is typed again, since the form kept the address. The numbers 3 and 4 still
    // hold because the reason above the form is plain text and takes no number.
    ASSERT_TRUE(shell_->run("type 3 sample-viewer"));
    ASSERT_TRUE(shell_->run("tap 4"));
    EXPECT_EQ(app_->opened.rfind("tovix://velkprofiles?from=login&UID=a1b2c3d4e5f60718293a4b5c6d7e8f90&", 0), 0u)
        << app_->opened;
}

// The login page's links: sign-up makes an account that then signs in, and "forgot password"
// takes an address.
TEST_F(HostedAccountPage, SignUpAndForgotPasswordAreReachedFromTheLoginPage) {
    // Each command on the ids the last drawn screen gives the field or button of that title.
    auto act = [&](const std::string& verb, const std::string& title, const std::string& text = {}) {
        auto screen = shell_->screen();
        auto id = idBefore(screen, title);
        // A fatal assertion returns from the lambda only, so after a failure the test goes on with
        // its next step.
        ASSERT_FALSE(id.empty()) << title << " is not on\n" << screen;
        ASSERT_TRUE(shell_->run(verb + " " + id + (text.empty() ? "" : " " + text))) << verb << " " << title;
    };
    act("tap", "<Create a Velk Account>");
    act("type", "E-mail:", "new.viewer@example.org");
    act("type", "Password:", "short");
    act("tap", "(Continue)");
    // "short" has five characters, below the minimum of eight, so the sign-up is refused. The next
    // try types only a new password.
    EXPECT_NE(shell_->screen().find("A password has 8 to 200 characters."), std::string::npos) << shell_->screen();
    act("type", "Password:", "a-long-password");
    act("tap", "(Continue)");
    EXPECT_NE(shell_->screen().find("Your Velk Account is made."), std::string::npos) << shell_->screen();
    // Making the account hands nothing to the app; that takes the log-in that follows.
    EXPECT_TRUE(app_->opened.empty());
    act("tap", "<Log in>");
    act("type", "E-mail:", "new.viewer@example.org");
    act("type", "Password:", "a-long-password");
    act("tap", "(Continue)");
    // The prefix stops at "UID=" because the new account's id is not known beforehand.
    ASSERT_EQ(app_->opened.rfind("tovix://velkprofiles?from=login&UID=", 0), 0u) << app_->opened;
}

TEST_F(HostedAccountPage, ForgotPasswordTakesAnAddress) {
    shell_->screen();
    ASSERT_TRUE(shell_->run("tap 6"));
    // No address has been typed yet, so the answer is the request for one. From here on the ids
    // are looked up on the redrawn screen.
    ASSERT_TRUE(shell_->run("tap 4"));
    EXPECT_NE(shell_->screen().find("Enter the e-mail address of your account."), std::string::npos) << shell_->screen();
    auto id = idBefore(shell_->screen(), "E-mail:");
    ASSERT_FALSE(id.empty()) << shell_->screen();
    ASSERT_TRUE(shell_->run("type " + id + " viewer@example.org"));
    ASSERT_TRUE(shell_->run("tap " + idBefore(shell_->screen(), "(Continue)")));
    EXPECT_NE(shell_->screen().find("a link to choose a new password is"), std::string::npos) << shell_->screen();
    EXPECT_TRUE(app_->opened.empty());
}

TEST(PageAddress, TheAddressLineLeavesTheSignedValuesOut) {
    struct Case {
        const char* name;
        std::string url;
        std::string shown;
    };
    // The signed values are dropped from the query and the fragment alike, while the other
    // parameters keep their order. When a query has nothing left, its "?" goes too.
    const Case cases[] = {
        {"PlainStaysAsItIs", "http://h/help?topic=ad#top", "http://h/help?topic=ad#top"},
        {"LogOutPageKeepsItsScreen",
         "http://h/account/index.html#screen=logout&mode=chromeless&next=app-tovix&siteUID=0a1b&UIDSig=c2ln&"
         "UIDTimestamp=1700000000",
         "http://h/account/index.html#screen=logout&mode=chromeless&next=app-tovix"},
        {"ReconsentQueryAndFragment",
         "http://h/account/index.html?mode=chromeless&siteUID=0a1b&UIDSig=c2ln&UIDTimestamp=1#screen=incomplete-profile",
         "http://h/account/index.html?mode=chromeless#screen=incomplete-profile"},
        {"NothingLeftDropsTheMark", "http://h/settings/index.html?siteUID=0a1b&UIDSig=c2ln", "http://h/settings/index.html"},
        {"TokensAndSecretsToo", "http://h/p?access_token=t&client_secret=s&page=2", "http://h/p?page=2"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shell::addressShown(c.url), c.shown) << c.name;
}

// The account page's other page sets, as the app opens them: each asks for what it does.
class HostedLogOutPage : public HostedAccountPage {
protected:
    // Set in the constructor because GoogleTest calls SetUp() after it, and SetUp() launches the
    // app with this page. The body assigns it, as a base class's member cannot be in this class's
    // initializer list.
    HostedLogOutPage() {
        page_ = "/account/index.html#screen=logout&mode=chromeless&next=app-tovix&siteUID="
                "0a1b2c3d4e5f60718293a4b5c6d7e8f9&UIDSig=c2lnbmVk&UIDTimestamp=1700000000";
    }
};

TEST_F(HostedLogOutPage, AsksToLogOutAndHandsTheLogOutBack) {
    auto screen = shell_->screen();
    EXPECT_NE(screen.find("# Log out"), std::string::npos) << screen;
    EXPECT_NE(screen.find("Log out of your Velk Account in this app?"), std::string::npos) << screen;
    EXPECT_EQ(screen.find("E-mail"), std::string::npos) << "no log-in form: " << screen;
    EXPECT_EQ(screen.find("UIDSig"), std::string::npos) << screen;
    EXPECT_EQ(screen.find("0a1b2c3d"), std::string::npos) << "the account id stays off the address line";
    auto id = idBefore(screen, "(Log out)");
    ASSERT_FALSE(id.empty()) << screen;
    ASSERT_TRUE(shell_->run("tap " + id));
    // Compared whole, unlike the log-in address: a log-out carries nothing besides where it came
    // from.
    EXPECT_EQ(app_->opened, "tovix://velkprofiles?from=logout");
}

class HostedReconsentPage : public HostedAccountPage {
protected:
    HostedReconsentPage() {
        // The signed values are in the query here and the screen in the fragment, whereas the
        // log-out page has both in its fragment.
        page_ = "/account/index.html?mode=chromeless&siteUID=f0e1&UIDSig=c2ln&UIDTimestamp=1"
                "#screen=incomplete-profile&next=app-tovix";
    }
};

TEST_F(HostedReconsentPage, AsksForConsentAndTheAccountsPasswordGivesIt) {
    auto screen = shell_->screen();
    EXPECT_NE(screen.find("# Your consent"), std::string::npos) << screen;
    EXPECT_NE(screen.find("agree to them"), std::string::npos) << screen;
    EXPECT_EQ(screen.find("Create a Velk Account"), std::string::npos) << "no log-in page set: " << screen;
    // This and the next two commands take their ids from the one screen drawn above, since typing
    // into a field does not renumber the page.
    ASSERT_TRUE(shell_->run("type " + idBefore(screen, "E-mail:") + " newcomer@example.org"));
    ASSERT_TRUE(shell_->run("type " + idBefore(screen, "Password:") + " wrong"));
    ASSERT_TRUE(shell_->run("tap " + idBefore(screen, "(I agree)")));
    // The refusal brings a new page, so the screen is read again before further ids are taken from
    // it. The address is not typed a second time.
    screen = shell_->screen();
    EXPECT_NE(screen.find("The e-mail address or the password is not right."), std::string::npos) << screen;
    EXPECT_NE(screen.find("(I agree)"), std::string::npos) << "the consent form again: " << screen;
    ASSERT_TRUE(shell_->run("type " + idBefore(screen, "Password:") + " sample-newcomer"));
    ASSERT_TRUE(shell_->run("tap " + idBefore(screen, "(I agree)")));
    EXPECT_EQ(app_->opened, "tovix://velkprofiles?from=reconsent");
}

TEST_F(HostedAccountPage, TheDismissButtonClosesTheBrowser) {
    shell_->screen();
    ASSERT_TRUE(shell_->run("tap 1"));
    // Here the browser's own button closes it, without the app's open() taking part.
    EXPECT_EQ(shell_->screen(), "(nothing on screen)\n");
}

} // namespace
