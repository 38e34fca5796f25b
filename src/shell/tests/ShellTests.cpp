// The shell driving a small app of the test's own through its delegate, in virtual time:
// commands become the toolkit's events, errors leave the screen alone, `wait` moves the clock,
// and a command returns only once the app is idle (its HTTP answer handled).
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/cast/CastContext.hpp"
#include "platform/cast/CastError.hpp"
#include "platform/cast/SessionManager.hpp"
#include "platform/cast/tests/ScopedCastContext.hpp"
#include "platform/core/Url.hpp"
#include "platform/dispatch/Dispatch.hpp"
#include "platform/net/URLSession.hpp"
#include "platform/ui/AlertController.hpp"
#include "platform/ui/Application.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/CollectionView.hpp"
#include "platform/ui/FlowLayout.hpp"
#include "platform/ui/ImageView.hpp"
#include "platform/ui/TableView.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/NavigationController.hpp"
#include "platform/ui/TextField.hpp"
#include "platform/ui/ViewController.hpp"
#include "platform/ui/Window.hpp"
#include "platform/ui/tests/UiTest.hpp"
#include "src/shell/Command.hpp"
#include "src/shell/Shell.hpp"
#include "src/shell/tests/ShellTestSupport.hpp"
#include "testing/LoopbackServer.hpp"
#include "testing/TempFolder.hpp"

namespace {

namespace ui = platform::ui;

// A one-screen app: a counter, a button that counts, a button that loads a text over HTTP, a
// button that shows "Later" after five seconds, a field, a button that pushes a second screen
// (whose "Play" presents a full-screen player with a "Close"), and one that shows an alert; each
// keyed by its role where it is made, as the app keys its controls.
class CounterApp : public ui::ApplicationDelegate, public std::enable_shared_from_this<CounterApp> {
public:
    // The address is kept as text and parsed when Load is tapped, where the result is dereferenced
    // at once, so it has to be one that parses. ShellRun passes its loopback server's /greeting.
    explicit CounterApp(std::string url) : url_(std::move(url)) {}
    std::shared_ptr<ui::Window> window() const override { return window_; }

    // The order of the addSubview calls matters: the tests name the controls by number, and kHome
    // expects Add as 1, Load 2, Later 3, the field 4, Next 5 and Warn 6. The buttons share one
    // frame, so their places do not tell them apart. A control added in between shifts the numbers
    // after it, and with them kHome and commands such as "tap 5".
    bool didFinishLaunching(ui::Application&, const ui::LaunchOptions&) override {
        window_ = ui::Window::create();
        auto home = ui::ViewController::create();
        home->setTitle("Counter");
        nav_ = ui::NavigationController::create(home);
        window_->setRootViewController(nav_);
        auto view = home->view();
        label_ = ui::Label::create({0, 0, 200, 20});
        label_->setText("Count 0");
        view->addSubview(label_);
        auto add = button("Add", "add");
        // The count goes up before it is printed, so the first tap gives "Count 1". The handler
        // captures a bare this, so the app has to outlive its buttons' taps; the fixture holds it
        // in app_ until after the shell is gone.
        add->addAction("add", ui::ControlEvents::touchUpInside(),
                       [this](ui::Control&) { label_->setText("Count " + std::to_string(++count_)); });
        view->addSubview(add);
        auto load = button("Load", "load");
        load->addAction(
            "load", ui::ControlEvents::touchUpInside(), [this](ui::Control&) {
                // The completion makes its own copy of the text and hands it to the main queue, so
                // the label is changed there and not wherever the answer arrives. The response and
                // the error are ignored: a missing body is what turns into "failed".
                auto task = platform::net::URLSession::shared()->dataTask(
                    *platform::Url::parse(url_), [this](auto data, auto, auto) {
                        std::string text = data ? data->toString() : "failed";
                        platform::dispatch::DispatchQueue::main()->async([this, text] { label_->setText(text); });
                    });
                // The call above just makes the task; resuming it sends the request, without which
                // the label would stay at "Count 0" and the server would count no request.
                task->resume();
            });
        view->addSubview(load);
        auto later = button("Later", "later");
        later->addAction(
            "later", ui::ControlEvents::touchUpInside(), [this](ui::Control&) {
                // Five seconds of the shell's virtual clock, so the label changes when the wait
                // commands add up to 5: after "wait 4.9" it still reads "Count 0", and "wait 0.1"
                // brings "Later".
                platform::dispatch::DispatchQueue::main()->asyncAfter(5, [this] { label_->setText("Later"); });
            });
        view->addSubview(later);
        field_ = ui::TextField::create({0, 0, 200, 30});
        // While the field is empty the placeholder is printed after it in round brackets, as in
        // "[4] Name: [] (Name)"; once there is text, even blanks alone, the tests expect it gone.
        field_->setPlaceholder("Name");
        field_->setElementKey("name");
        view->addSubview(field_);
        auto next = button("Next", "next");
        next->addAction(
            "next", ui::ControlEvents::touchUpInside(), [this](ui::Control&) {
                // A new controller is built on each tap. Home's six elements keep 1 to 6 while it
                // is up, so the first push numbers its back button 7 and Play 8, and a player
                // presented from it has Close as 9.
                auto second = ui::ViewController::create();
                second->setTitle("Second");
                auto play = button("Play", "play");
                play->addAction("play", ui::ControlEvents::touchUpInside(), [this](ui::Control&) {
                    auto player = ui::ViewController::create();
                    // Full screen covers what is under it, which is why the test expects "[9]
                    // Close" to be the whole screen after Play, with nothing of Second printed.
                    player->modalPresentationStyle = ui::ModalPresentationStyle::fullScreen;
                    player->view()->setBackgroundColor(ui::Color::black());
                    auto close = button("Close", "close");
                    // The handler belongs to a button inside the player's own view. A shared
                    // pointer here would let the player own itself through view, button and
                    // handler, and it would never be freed; the weak one is locked for the length
                    // of the call.
                    std::weak_ptr<ui::ViewController> weak = player;
                    close->addAction("close", ui::ControlEvents::touchUpInside(), [weak](ui::Control&) {
                        if (auto p = weak.lock())
                            p->dismiss(true);
                    });
                    player->view()->addSubview(close);
                    nav_->present(player, true);
                });
                second->view()->addSubview(play);
                nav_->pushViewController(second, true);
            });
        view->addSubview(next);
        auto warn = button("Warn", "warn");
        warn->addAction("warn", ui::ControlEvents::touchUpInside(), [this](ui::Control&) {
            auto alert = ui::AlertController::create("Storage full", std::nullopt, ui::AlertControllerStyle::alert);
            // OK has no handler of its own; answering with it just takes the alert away, after
            // which home accepts commands again.
            alert->addAction(ui::AlertAction::create("OK", ui::AlertActionStyle::default_, nullptr));
            nav_->present(alert, true);
        });
        view->addSubview(warn);
        window_->makeKeyAndVisible();
        return true;
    }
    // Launching already counts one activation, so a test that goes to the background and returns
    // expects 2, not 1.
    void didBecomeActive(ui::Application&) override { ++activations; }
    void didEnterBackground(ui::Application&) override { ++backgrounds; }
    // The link is recorded and accepted without moving to another screen, so a test can compare
    // the address exactly as the delegate received it.
    bool open(ui::Application&, const platform::Url& url, const ui::OpenURLOptions&) override {
        opened = url.absoluteString();
        return true;
    }

    int activations = 0;
    int backgrounds = 0;
    std::string opened;
    std::string typed() const { return field_->text(); }
    int count() const { return count_; }

private:
    // What the buttons have in common: title, frame and the key that commands such as "tap add"
    // use. The caller still has to attach the action and add the button to a view.
    static std::shared_ptr<ui::Button> button(const std::string& title, const std::string& key) {
        auto b = ui::Button::create(ui::ButtonType::system);
        b->setFrame({0, 0, 100, 44});
        b->setTitle(title, ui::ControlState::normal());
        b->setElementKey(key);
        return b;
    }
    std::string url_;
    std::shared_ptr<ui::Window> window_;
    std::shared_ptr<ui::NavigationController> nav_;
    std::shared_ptr<ui::Label> label_;
    std::shared_ptr<ui::TextField> field_;
    int count_ = 0;
};

// The whole home screen as the shell prints it, compared for equality in several tests. The title
// and the label have no number because they take no commands; the field shows its text in square
// brackets.
const char* kHome = "== Counter ==\n"
                    "Count 0\n"
                    "[1] Add\n"
                    "[2] Load\n"
                    "[3] Later\n"
                    "[4] Name: [] (Name)\n"
                    "[5] Next\n"
                    "[6] Warn\n";

// The members' order counts when the fixture is destroyed: they go in reverse, so the server and
// the output stream, declared first, outlast the app and the shell that use them.
class ShellRun : public platform::ui::tests::UiTest {
protected:
    // The route is in place before the app gets its address. options() is virtual and is called
    // here, not in a constructor, so a derived fixture's override takes effect before the shell is
    // launched.
    void SetUp() override {
        UiTest::SetUp();
        server_.route("GET", "/greeting", testing::ScriptedResponse::text(200, "Hello from the server"));
        app_ = std::make_shared<CounterApp>(server_.url("/greeting"));
        shell_ = shelltest::launched(app_, out_, options());
    }
    // The shell goes first, while the toolkit state that UiTest set up is still there for it to
    // shut down against.
    void TearDown() override {
        shell_.reset();
        UiTest::TearDown();
    }
    virtual shell::ShellOptions options() const { return shelltest::inVirtualTime(); }
    // What the last command printed.
    std::string printed() { return shelltest::taken(out_); }

    testing::LoopbackServer server_;
    std::ostringstream out_;
    std::shared_ptr<CounterApp> app_;
    std::unique_ptr<shell::Shell> shell_;
};

// Asks for the screen directly, since launched() empties the output after showing the first screen
// and printed() would give nothing here.
TEST_F(ShellRun, LaunchesThroughTheDelegateAndShowsItsWindow) {
    EXPECT_EQ(app_->activations, 1);
    EXPECT_EQ(shell_->screen(), kHome);
}

// The search text runs over the line break, so the new count has to stand directly above the Add
// button. The second tap shows that the button keeps number 1 after the screen has changed.
TEST_F(ShellRun, TapSendsTheButtonsActionAndShowsTheNewScreen) {
    ASSERT_TRUE(shell_->run("tap 1"));
    EXPECT_NE(printed().find("Count 1\n[1] Add"), std::string::npos);
    ASSERT_TRUE(shell_->run("tap 1"));
    EXPECT_NE(printed().find("Count 2"), std::string::npos);
}

TEST_F(ShellRun, TapAcceptsAnElementsKey) {
    ASSERT_TRUE(shell_->run("tap add"));
    EXPECT_NE(printed().find("Count 1\n[1] Add"), std::string::npos);
    // A key that matches nothing is named bare in the error, whereas a number is put in square
    // brackets, as in "no element [99]".
    EXPECT_FALSE(shell_->run("tap remove"));
    EXPECT_EQ(printed(), "error: no element remove on the screen\n");
}

// The quick action is set on the shared application before help runs, because help lists the
// actions the app has at that moment. Expected texts that contain a line break also pin where an
// example ends.
TEST_F(ShellRun, HelpListsTheCommandsTheQuickActionsAndTheSampleAccounts) {
    ui::Application::shared()->setShortcutItems(
        std::vector<ui::ApplicationShortcutItem>{{"com.velk.tovix.search", "Search", std::nullopt, {}}});
    ASSERT_TRUE(shell_->run("help"));
    auto text = printed();
    for (const char* expected : {"tap ID|KEY", "tap 12\n", "cast ACTION ", "(the device loses it):\n                       cast drop\n", "shortcut vod\n", "com.velk.tovix.search  Search",
                                 "family@example.org  sample-family  (Fran Family)"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
}

TEST_F(ShellRun, AQuickActionIsNamedByItsTypeOrItsLastWord) {
    ui::Application::shared()->setShortcutItems(
        std::vector<ui::ApplicationShortcutItem>{{"com.velk.tovix.search", "Search", std::nullopt, {}}});
    EXPECT_TRUE(shell_->run("shortcut search"));
    EXPECT_TRUE(shell_->run("shortcut com.velk.tovix.search"));
    // Throws away what the two accepted shortcuts printed, so that the comparison below sees the
    // error alone. "search" matched as the part after the last dot of the type.
    printed();
    EXPECT_FALSE(shell_->run("shortcut watchlist"));
    EXPECT_EQ(printed(), "error: no quick action \"watchlist\" (help lists the app's quick actions)\n");
}

TEST_F(ShellRun, AnUnknownIdIsAnErrorAndTheScreenStays) {
    EXPECT_FALSE(shell_->run("tap 99"));
    EXPECT_EQ(printed(), "error: no element [99] on the screen\n");
    EXPECT_FALSE(shell_->run("frobnicate"));
    EXPECT_EQ(printed(), "error: unknown command \"frobnicate\" (help lists the commands)\n");
    EXPECT_EQ(shell_->screen(), kHome);
}

// Home's numbers stay home's while another screen is up, but only what is drawn takes commands.
TEST_F(ShellRun, ANumberOfAnElementNotOnTheScreenIsRefused) {
    ASSERT_TRUE(shell_->run("tap 5"));
    EXPECT_EQ(printed(), "[7] < Back  == Second ==\n[8] Play\n");
    EXPECT_FALSE(shell_->run("tap 1"));
    EXPECT_EQ(printed(), "error: no element [1] on the screen\n");
    EXPECT_FALSE(shell_->run("tap add"));
    EXPECT_EQ(printed(), "error: no element add on the screen\n");
    // The error text alone would not prove that the tap was stopped; an unchanged count shows that
    // neither the number nor the key reached Add's handler.
    EXPECT_EQ(app_->count(), 0);
}

TEST_F(ShellRun, ACommandReturnsOnceTheHttpAnswerIsHandled) {
    ASSERT_TRUE(shell_->run("tap 2"));
    EXPECT_NE(printed().find("Hello from the server\n"), std::string::npos);
    EXPECT_EQ(server_.requestCount(), 1u);
}

// Slow services: the shell waits on an answer a fifth of a second.
class ShellRunOnSlowServices : public ShellRun {
protected:
    // Starts from the base options so that virtual time stays on, and changes the bound alone. The
    // 0.2 is repeated in the message the test expects, so the two have to change together.
    shell::ShellOptions options() const override {
        auto options = ShellRun::options();
        options.answerBound = 0.2;
        return options;
    }
};

// An answer held beyond the bound does not hold the shell: it says so once, the next commands
// act at once and the clock moves on; the answer is taken in once it comes (wait answers).
TEST_F(ShellRunOnSlowServices, AHeldAnswerLeavesTheNextCommandsActing) {
    auto held = testing::ScriptedResponse::text(200, "Hello at last");
    held.delay = 120;
    // Takes the place of the immediate greeting routed in SetUp, and has to come before the tap
    // that sends the request.
    server_.route("GET", "/greeting", held);
    ASSERT_TRUE(shell_->run("tap 2"));
    auto text = printed();
    EXPECT_NE(text.find("shell: 1 answer still on the way after 0.2 s: going on without it (wait answers waits for it)\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("Count 0"), std::string::npos) << text;
    ASSERT_TRUE(shell_->run("tap 1"));
    text = printed();
    EXPECT_NE(text.find("Count 1"), std::string::npos) << text;
    EXPECT_EQ(text.find("shell:"), std::string::npos) << "said once\n" << text;
    ASSERT_TRUE(shell_->run("tap 3"));
    // The clock can pass the five seconds of "tap 3" although the HTTP answer is still out:
    // "Later" replaces "Count 1" before the server lets go of anything.
    ASSERT_TRUE(shell_->run("wait 5"));
    EXPECT_NE(printed().find("Later\n[1] Add"), std::string::npos);
    // The release has to come before "wait answers", which waits for the outstanding answer. The
    // count of one request below shows that the first answer was taken in and nothing was asked
    // for twice.
    server_.releaseDelayed();
    ASSERT_TRUE(shell_->run("wait answers"));
    EXPECT_NE(printed().find("Hello at last\n[1] Add"), std::string::npos);
    EXPECT_EQ(server_.requestCount(), 1u);
}

TEST_F(ShellRun, WaitMovesTheManualClockOn) {
    ASSERT_TRUE(shell_->run("tap 3"));
    EXPECT_NE(printed().find("Count 0"), std::string::npos);
    ASSERT_TRUE(shell_->run("wait 4.9"));
    EXPECT_NE(printed().find("Count 0"), std::string::npos);
    ASSERT_TRUE(shell_->run("wait 0.1"));
    EXPECT_NE(printed().find("Later\n[1] Add"), std::string::npos);
}

// Clearing empties the field but leaves it focused, hence both the placeholder and "(editing)" on
// one line. Typing into the button is refused by its kind, although number 1 is on the screen.
TEST_F(ShellRun, TypeFocusesTheFieldAndTypes) {
    ASSERT_TRUE(shell_->run("type 4 Sam"));
    EXPECT_NE(printed().find("[4] Name: [Sam] (editing)"), std::string::npos);
    ASSERT_TRUE(shell_->run("clear 4"));
    EXPECT_NE(printed().find("[4] Name: [] (Name) (editing)"), std::string::npos);
    EXPECT_FALSE(shell_->run("type 1 x"));
    EXPECT_EQ(printed(), "error: [1] is not a text field\n");
}

// Typed text reaches the app as typed; what is printed of it (the echo, the field, an error)
// shows its control characters as spaces, so an escape sequence cannot drive the terminal.
TEST_F(ShellRun, TypedControlCharactersArePrintedAsSpaces) {
    shell_->setEcho(true);
    // The literal is split before the c because a hex escape takes in as many hex digits as
    // follow: \x07c would be read as one character. Each of the three control characters becomes
    // one space in print, giving "a [2Jb ]0;owned c".
    ASSERT_TRUE(shell_->run("type 4 a\x1b[2Jb\x1b]0;owned\x07" "c"));
    EXPECT_EQ(app_->typed(), "a\x1b[2Jb\x1b]0;owned\x07" "c");
    auto text = printed();
    EXPECT_NE(text.find("> type 4 a [2Jb ]0;owned c\n"), std::string::npos) << text;
    EXPECT_NE(text.find("[4] Name: [a [2Jb ]0;owned c] (editing)"), std::string::npos) << text;
    // The error repeats the unknown key, so its text is added to the earlier output and one search
    // covers echo, field and error together.
    EXPECT_FALSE(shell_->run("tap \x1b[31m"));
    text += printed();
    EXPECT_EQ(text.find_first_of("\x1b\x07"), std::string::npos) << text;
}

// An address the app hands to the system leaves for the device's browser: the shell says where,
// without the account's signed values.
TEST_F(ShellRun, AnAddressOpenedOutsideTheAppIsSaid) {
    // The opening is queued on the main queue and happens while the next command runs, so it is
    // "wait 1" that reports it. Of the query, siteUID and UIDSig are dropped and lang=en stays.
    platform::dispatch::DispatchQueue::main()->async([] {
        ui::Application::shared()->open(*platform::Url::parse("https://help.example/hc/ad?siteUID=0a1b&UIDSig=c2ln&lang=en"));
    });
    ASSERT_TRUE(shell_->run("wait 1"));
    auto text = printed();
    // rfind with position 0 can match at the very start alone, so the notice has to come before
    // the screen.
    EXPECT_EQ(text.rfind("(opened outside the app, in the device's browser: https://help.example/hc/ad?lang=en)\n", 0), 0u)
        << text;
    ASSERT_TRUE(shell_->run("wait 1"));
    EXPECT_EQ(printed().find("opened outside"), std::string::npos) << "said once";
}

TEST_F(ShellRun, HelpWrapsAtEightyColumnsGoingOnInItsColumn) {
    ASSERT_TRUE(shell_->run("width tablet"));
    printed();
    ASSERT_TRUE(shell_->run("help"));
    std::istringstream lines(printed());
    int continued = 0;
    for (std::string line; std::getline(lines, line);) {
        std::size_t width = 0;
        // Counts characters, not bytes: UTF-8 continuation bytes have the top bits 10 and are
        // skipped. An ellipsis, the bytes E2 80 A6, adds 1 to the width and not 3.
        for (unsigned char c : line)
            width += (c & 0xC0) != 0x80;
        EXPECT_LE(width, 80u) << line;
        // A line that begins with a full column of spaces has no command name in front, so it
        // carries on a text from above. At least one is required, or the width check could pass
        // without any wrapping.
        if (line.rfind(std::string(shell::kHelpTextColumn, ' '), 0) == 0)
            ++continued;
    }
    EXPECT_GT(continued, 0) << "a long command text goes on under its first line";
}

TEST_F(ShellRun, BackPopsThePushedScreen) {
    EXPECT_FALSE(shell_->run("back"));
    EXPECT_EQ(printed(), "error: there is no back button on this screen\n");
    ASSERT_TRUE(shell_->run("tap 5"));
    EXPECT_EQ(printed(), "[7] < Back  == Second ==\n[8] Play\n");
    ASSERT_TRUE(shell_->run("back"));
    EXPECT_EQ(printed(), kHome);
}

TEST_F(ShellRun, NothingBehindAnAlertTakesACommandTheShellSaysWhatIsInFront) {
    ASSERT_TRUE(shell_->run("type 4 Sam"));
    ASSERT_TRUE(shell_->run("tap warn"));
    EXPECT_NE(printed().find("+-- Alert: Storage full --+"), std::string::npos);
    // Covers numbers and keys, taps and typing; each error names the element the way the command
    // did, [1] or add.
    const std::pair<const char*, const char*> rows[] = {
        {"tap 1", "error: [1] is behind the alert \"Storage full\": only its actions take taps now\n"},
        {"tap add", "error: add is behind the alert \"Storage full\": only its actions take taps now\n"},
        {"type 4 x", "error: [4] is behind the alert \"Storage full\": only its actions take taps now\n"},
        {"clear 4", "error: [4] is behind the alert \"Storage full\": only its actions take taps now\n"},
        {"tap 5", "error: [5] is behind the alert \"Storage full\": only its actions take taps now\n"},
    };
    for (const auto& [line, error] : rows) {
        EXPECT_FALSE(shell_->run(line)) << line;
        EXPECT_EQ(printed(), error) << line;
    }
    ASSERT_TRUE(shell_->run("alert OK"));
    EXPECT_NE(printed().find("[4] Name: [Sam] (editing)"), std::string::npos) << "nothing was typed behind it";
    // This is the first tap to count: had either refused tap on Add got through, the screen would
    // now read more than "Count 1".
    ASSERT_TRUE(shell_->run("tap 1"));
    EXPECT_NE(printed().find("Count 1"), std::string::npos);
}

TEST_F(ShellRun, BackUnderAPresentedScreenClosesNothingBehindIt) {
    ASSERT_TRUE(shell_->run("tap 5"));
    printed();
    ASSERT_TRUE(shell_->run("tap play"));
    EXPECT_EQ(printed(), "[9] Close\n");
    EXPECT_FALSE(shell_->run("back"));
    EXPECT_EQ(printed(), "error: the back button is behind the screen presented over it: only that screen takes taps now\n");
    ASSERT_TRUE(shell_->run("tap close"));
    EXPECT_EQ(printed(), "[7] < Back  == Second ==\n[8] Play\n") << "the screen under the player is still there";
}

TEST_F(ShellRun, TypeTypesQuotedTextExactlyAndClearOfAnEmptyFieldSucceeds) {
    // The quotes keep the blanks, two before the x and one after, and are not typed themselves.
    ASSERT_TRUE(shell_->run("type 4 \"  x \""));
    EXPECT_NE(printed().find("[4] Name: [  x ] (editing)"), std::string::npos);
    ASSERT_TRUE(shell_->run("clear 4"));
    printed();
    ASSERT_TRUE(shell_->run("clear 4"));
    EXPECT_NE(printed().find("[4] Name: [] (Name) (editing)"), std::string::npos);
    ASSERT_TRUE(shell_->run("type 4 \"   \""));
    EXPECT_NE(printed().find("[4] Name: [   ] (editing)"), std::string::npos);
}

TEST_F(ShellRun, TheBackButtonIdPopsToo) {
    ASSERT_TRUE(shell_->run("tap 5"));
    printed();
    ASSERT_TRUE(shell_->run("tap 7"));
    EXPECT_EQ(printed(), kHome);
}

TEST_F(ShellRun, OpenHandsADeepLinkToTheDelegate) {
    ASSERT_TRUE(shell_->run("open tovix://show/harbour-lights"));
    EXPECT_EQ(app_->opened, "tovix://show/harbour-lights");
}

// Two activations are expected at the end: the one from the launch and the one from coming to the
// foreground.
TEST_F(ShellRun, BackgroundAndForegroundReachTheDelegate) {
    ASSERT_TRUE(shell_->run("background"));
    EXPECT_EQ(app_->backgrounds, 1);
    ASSERT_TRUE(shell_->run("foreground"));
    EXPECT_EQ(app_->activations, 2);
}

TEST_F(ShellRun, PlayWithoutAPlayerIsAnError) {
    EXPECT_FALSE(shell_->run("play"));
    EXPECT_EQ(printed(), "error: no player on this screen\n");
}

TEST_F(ShellRun, WidthSwitchesThePreset) {
    ASSERT_TRUE(shell_->run("width tablet"));
    EXPECT_EQ(ui::Environment::shared()->preset(), ui::EnvironmentPreset::tablet);
}

// The session's ends as the app hears them: "end" when the sender ended it, "end <code>" with
// the error the device's drop brings.
class SessionEnds final : public platform::cast::SessionManagerListener {
public:
    // The error is what tells the two ends apart: without one the entry is a plain "end", with one
    // its code is added.
    void sessionManagerDidEndSession(const Manager&, const Session&,
                                     const std::optional<platform::Error>& error) override {
        ends.push_back(error ? "end " + std::to_string(error->code()) : "end");
    }
    std::vector<std::string> ends;
};

class ShellCast : public ShellRun {
protected:
    // The app is launched first, then the cast context is made, and the listener is added last
    // because it is reached through the shared context.
    void SetUp() override {
        ShellRun::SetUp();
        castContext_.emplace(platform::cast::tests::scopedCastContext(
            platform::cast::CastOptions(platform::cast::DiscoveryCriteria("ABCDEF12"))));
        platform::cast::CastContext::sharedInstance()->sessionManager()->addListener(ends_);
    }
    // The shell is taken down while the cast context still exists; the context is an optional so
    // that it can be ended here, at a chosen point.
    void TearDown() override {
        ShellRun::TearDown();
        castContext_.reset();
    }
    std::shared_ptr<platform::cast::SessionManager> sessions() const {
        return platform::cast::CastContext::sharedInstance()->sessionManager();
    }
    std::shared_ptr<SessionEnds> ends_ = std::make_shared<SessionEnds>();
    std::optional<platform::cast::tests::ScopedCastContext> castContext_;
};

// Runs on the plain fixture, which sets up no cast context; ShellCast would give the error for a
// missing session instead.
TEST_F(ShellRun, CastWithoutTheAppsCastingIsAnError) {
    EXPECT_FALSE(shell_->run("cast drop"));
    EXPECT_EQ(printed(), "error: the app has not set up casting\n");
}

// `cast disconnect` is the sender ending the session, `cast drop` the device losing it: the
// app hears the drop as an end with the disconnected error.
TEST_F(ShellCast, DropIsTheDeviceLosingTheSessionDisconnectTheSenderEndingIt) {
    EXPECT_FALSE(shell_->run("cast drop"));
    EXPECT_EQ(printed(), "error: no connected cast session to drop\n");

    ASSERT_TRUE(shell_->run("cast connect"));
    EXPECT_FALSE(shell_->run("cast drop")) << "still connecting";
    // Connecting takes virtual time: until the clock moves there is a session on its way but none
    // to drop, which is why the drop before this was refused.
    ASSERT_TRUE(shell_->run("wait 1"));
    ASSERT_TRUE(sessions()->hasConnectedSession());
    printed();
    ASSERT_TRUE(shell_->run("cast drop"));
    EXPECT_EQ(printed().find("error"), std::string::npos);
    EXPECT_FALSE(sessions()->currentSession());
    // Exactly one entry: the drops refused earlier, with no session and while connecting, told the
    // app of no end.
    EXPECT_EQ(ends_->ends, (std::vector<std::string>{
                               "end " + std::to_string(static_cast<int>(platform::cast::CastErrorCode::disconnected))}));
    EXPECT_FALSE(shell_->run("cast drop"));
    EXPECT_EQ(printed(), "error: no connected cast session to drop\n");

    ASSERT_TRUE(shell_->run("cast connect"));
    ASSERT_TRUE(shell_->run("wait 1"));
    ASSERT_TRUE(shell_->run("cast disconnect"));
    EXPECT_FALSE(sessions()->currentSession());
    EXPECT_EQ(ends_->ends.size(), 2u);
    EXPECT_EQ(ends_->ends.back(), "end");
}

// A page whose rail row the app keys by its section and whose cards by their programme, and a
// button that renames the heading above the rail: the cards keep their keys and numbers.
class RenamedHeadingApp : public ui::ApplicationDelegate,
                          public ui::TableViewDataSource,
                          public ui::CollectionViewDataSource,
                          public std::enable_shared_from_this<RenamedHeadingApp> {
public:
    std::shared_ptr<ui::Window> window() const override { return window_; }
    bool didFinishLaunching(ui::Application&, const ui::LaunchOptions&) override {
        window_ = ui::Window::create();
        auto root = ui::ViewController::create();
        window_->setRootViewController(root);
        auto rename = ui::Button::create(ui::ButtonType::system);
        rename->setFrame({0, 0, 100, 44});
        rename->setTitle("Rename", ui::ControlState::normal());
        // Only the text changes here; reloading makes the table ask cellForRow again, which puts
        // the new heading into the label.
        rename->addAction("rename", ui::ControlEvents::touchUpInside(), [this](ui::Control&) {
            heading_ = "Popular now";
            table_->reloadData();
        });
        root->view()->addSubview(rename);
        table_ = ui::TableView::create({0, 50, 390, 400});
        table_->registerClass<ui::TableViewCell>("heading");
        table_->registerClass<ui::TableViewCell>("rail");
        table_->rowHeight = 120;
        // The app is the data source for both the table and the rail, through shared_from_this, so
        // it has to be owned by a shared pointer before it launches, as the test's make_shared
        // sees to.
        table_->setDataSource(shared_from_this());
        root->view()->addSubview(table_);
        window_->makeKeyAndVisible();
        return true;
    }
    std::size_t numberOfRows(ui::TableView&, std::size_t) override { return 2; }
    // Content is built when a cell is empty, since a reused one still has its subviews. The
    // heading's text is set on every pass, or a rename would not show. The two reuse names keep
    // rail cells from being handed out for the heading, where the first subview is cast to a
    // label.
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, const ui::IndexPath& ip) override {
        auto cell = table.dequeueReusableCell(ip.row() == 0 ? "heading" : "rail", ip);
        auto content = cell->contentView();
        if (ip.row() == 0) {
            if (content->subviews().empty())
                content->addSubview(ui::Label::create({0, 0, 390, 40}));
            std::static_pointer_cast<ui::Label>(content->subviews()[0])->setText(heading_);
        } else if (content->subviews().empty()) {
            auto layout = std::make_shared<ui::CollectionViewFlowLayout>();
            layout->scrollDirection = ui::ScrollDirection::horizontal;
            layout->itemSize = {100, 100};
            auto rail = ui::CollectionView::create({0, 0, 390, 110}, layout);
            rail->registerClass<ui::CollectionViewCell>("card");
            rail->setDataSource(shared_from_this());
            content->addSubview(rail);
        }
        cell->setAccessibilityIdentifier("row_" + std::to_string(ip.row()));
        // The key does not depend on heading_, so renaming leaves it alone. The rail's key also
        // goes in front of its cards' keys: "popular" and "river-town" make the logged
        // "popular.river-town".
        cell->setElementKey(ip.row() == 0 ? "popular-heading" : "popular");
        return cell;
    }
    std::size_t numberOfItems(ui::CollectionView&, std::size_t) override { return 1; }
    std::shared_ptr<ui::CollectionViewCell> cellForItem(ui::CollectionView& c, const ui::IndexPath& ip) override {
        auto cell = c.dequeueReusableCell("card", ip);
        if (cell->contentView()->subviews().empty()) {
            auto picture = ui::ImageView::create(ui::Rect{0, 0, 100, 60});
            picture->setImage(ui::Image::solid(ui::Color::white(), {10, 10})
                                  ->withURL(*platform::Url::parse("http://127.0.0.1/images/river-town?width=640")));
            cell->contentView()->addSubview(picture);
        }
        cell->setAccessibilityIdentifier("card_" + std::to_string(ip.item));
        cell->setElementKey("river-town");
        return cell;
    }

private:
    std::string heading_ = "Popular";
    std::shared_ptr<ui::Window> window_;
    std::shared_ptr<ui::TableView> table_;
};

// Launches nothing by itself, unlike ShellRun, because the test has to name the log file in the
// environment before its shell starts.
class ShellNumberLog : public platform::ui::tests::UiTest {};

// The log names the key each number named, "guess" after one the app did not give (the
// unkeyed Rename button's, its kind and place); a renamed heading moves no key the app gave, so
// nothing clashes.
TEST_F(ShellNumberLog, KeysTheAppGaveHoldAndAGuessIsMarked) {
    testing::TempFolder folder("number-log");
    const auto log = folder.path() / "numbers";
    ::setenv("VELK_SHELL_NUMBER_LOG", log.c_str(), 1);
    std::string printed;
    {
        // The inner block ends the shell before the log is read and the variable is cleared; the
        // output is copied out because the stream ends with it.
        std::ostringstream out;
        auto shell = shelltest::launched(std::make_shared<RenamedHeadingApp>(), out);
        ASSERT_TRUE(shell->run("tap 1"));
        ASSERT_TRUE(shell->run("select 3"));
        printed = out.str();
    }
    ::unsetenv("VELK_SHELL_NUMBER_LOG");
    EXPECT_NE(printed.find("Popular now"), std::string::npos) << printed;
    // The page has three numbers. A fourth would mean that the reload after the rename had taken
    // the card or the heading for a new element.
    EXPECT_EQ(printed.find("[4]"), std::string::npos) << "a new number\n" << printed;
    std::ifstream in(log);
    std::stringstream noted;
    noted << in.rdbuf();
    // One line for each command, its parts parted by tabs: the command, the key, and "guess" when
    // the app gave no key. The card's line ends after its key.
    EXPECT_EQ(noted.str(), "tap 1\tbutton1\tguess\nselect 3\tpopular.river-town\n") << printed;
}

} // namespace
