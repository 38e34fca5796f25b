// The in-place screen against a pseudo-terminal: the writer redraws only the rows that changed,
// the session draws after a command and after a main-queue turn that changed the screen (at
// most ten times a second), asks for a secure field's text with nothing shown, and gives the
// terminal back as it was; the command line's editing; the app's log file.
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/core/Clock.hpp"
#include "platform/dispatch/Dispatch.hpp"
#include "platform/ui/AlertController.hpp"
#include "platform/ui/Application.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/NavigationController.hpp"
#include "platform/ui/TextField.hpp"
#include "platform/ui/ViewController.hpp"
#include "platform/ui/Window.hpp"
#include "platform/ui/tests/UiTest.hpp"
#include "src/shell/AppLog.hpp"
#include "src/shell/InPlace.hpp"
#include "src/shell/Shell.hpp"
#include "src/shell/Terminal.hpp"

namespace in_place_tests {
namespace {

namespace ui = platform::ui;
using namespace std::chrono_literals;

// A pseudo-terminal of 12 rows × 60 columns; the test plays the person at the master side.
class Pty {
public:
    Pty() {
        struct winsize size {};
        size.ws_row = 12;
        size.ws_col = 60;
        if (::openpty(&master_, &slave_, nullptr, nullptr, &size) != 0)
            ADD_FAILURE() << "openpty failed";
        ::tcgetattr(slave_, &original_);
    }
    ~Pty() {
        ::close(master_);
        ::close(slave_);
    }
    int slave() const { return slave_; }
    void type(const std::string& keys) const {
        ASSERT_EQ(::write(master_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
    }
    // What reached the terminal since the last call (waiting a little for the kernel to pass it on).
    std::string output() {
        std::string out;
        for (;;) {
            pollfd p{master_, POLLIN, 0};
            if (::poll(&p, 1, out.empty() ? 200 : 20) <= 0)
                break;
            char buffer[4096];
            ssize_t n = ::read(master_, buffer, sizeof buffer);
            if (n <= 0)
                break;
            out.append(buffer, static_cast<std::size_t>(n));
        }
        return out;
    }
    struct termios settings() const {
        struct termios now {};
        ::tcgetattr(slave_, &now);
        return now;
    }
    bool restored() const {
        auto now = settings();
        return now.c_lflag == original_.c_lflag && now.c_iflag == original_.c_iflag &&
               now.c_oflag == original_.c_oflag;
    }

private:
    int master_ = -1;
    int slave_ = -1;
    struct termios original_ {};
};

constexpr const char* kEnterScreen = "\x1b[?1049h";
constexpr const char* kLeaveScreen = "\x1b[?1049l";
constexpr const char* kClear = "\x1b[2J";

TEST(ScreenWriter, DrawsEverythingFirstThenOnlyTheRowsThatChanged) {
    Pty pty;
    shell::ScreenWriter writer(pty.slave(), {12, 60});
    shell::Frame frame;
    frame.lines = {"== Player ==", "(player) 00:01 / 42:00  playing", "[1] close player"};
    frame.status = "> play";
    frame.prompt = "> ";
    frame.cursor = 2;
    ASSERT_TRUE(writer.draw(frame));
    auto first = pty.output();
    EXPECT_NE(first.find(kClear), std::string::npos);
    EXPECT_NE(first.find("== Player =="), std::string::npos);
    EXPECT_EQ(writer.rowsWritten(), (std::vector<int>{1, 2, 3, 11, 12}));

    // The position tick: one row.
    frame.lines[1] = "(player) 00:02 / 42:00  playing";
    ASSERT_TRUE(writer.draw(frame));
    auto tick = pty.output();
    EXPECT_EQ(writer.rowsWritten(), (std::vector<int>{2}));
    EXPECT_EQ(tick.find(kClear), std::string::npos);
    EXPECT_NE(tick.find("\x1b[2;1H(player) 00:02 / 42:00  playing\x1b[K"), std::string::npos);
    EXPECT_EQ(tick.find("== Player =="), std::string::npos);
    EXPECT_EQ(tick.find("close player"), std::string::npos);

    // A shorter screen clears the rows it no longer uses; the same frame writes no row.
    frame.lines.pop_back();
    ASSERT_TRUE(writer.draw(frame));
    EXPECT_EQ(writer.rowsWritten(), (std::vector<int>{3}));
    ASSERT_TRUE(writer.draw(frame));
    EXPECT_TRUE(writer.rowsWritten().empty());

    // A new size draws everything again.
    writer.resize({10, 60});
    ASSERT_TRUE(writer.draw(frame));
    EXPECT_NE(pty.output().find(kClear), std::string::npos);
}

TEST(ScreenWriter, RowsAreCutToTheWidthAndShowNoControlCharacters) {
    struct Case {
        const char* name;
        std::string text;
        std::size_t columns;
        std::string row;
    };
    const Case cases[] = {
        {"ShortStaysAsItIs", "[1] Play", 60, "[1] Play"},
        {"CutAtTheWidth", "abcdefghij", 4, "abcd"},
        {"CutCountsCodePoints", "Who\xe2\x80\x99s watching?", 5, "Who\xe2\x80\x99s"},
        {"EscapeIsASpace", "title\x1b[2Jgone", 60, "title [2Jgone"},
        {"BellAndDeleteAreSpaces", "a\x07" "b\x7f" "c", 60, "a b c"},
        {"C1ControlIsASpace", "x\xc2\x9b" "31m", 60, "x 31m"},
        {"BrokenSequenceIsASpace", "\xe2\x80", 60, "  "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shell::rowText(c.text, c.columns), c.row) << c.name;
}

TEST(ScreenWriter, ARowAsWideAsTheTerminalKeepsItsLastCharacter) {
    Pty pty;
    shell::ScreenWriter writer(pty.slave(), {12, 60});
    shell::Frame frame;
    const std::string full = std::string(59, 'x') + "Z";
    frame.lines = {full, std::string(59, 'y')};
    ASSERT_TRUE(writer.draw(frame));
    auto out = pty.output();
    // An erase after the last column would wipe the character the cursor stays on.
    EXPECT_NE(out.find("\x1b[1;1H" + full + "\x1b[2;1H"), std::string::npos) << out;
    EXPECT_NE(out.find(std::string(59, 'y') + "\x1b[K"), std::string::npos) << "a shorter row is erased to its end";
}

TEST(TerminalMode, TakesTheTerminalAndGivesItBackAsItWas) {
    Pty pty;
    {
        shell::TerminalMode mode;
        ASSERT_TRUE(mode.enter(pty.slave(), pty.slave()));
        auto raw = pty.settings();
        EXPECT_EQ(raw.c_lflag & (ICANON | ECHO), 0u);
        // Ctrl-C still interrupts.
        EXPECT_NE(raw.c_lflag & ISIG, 0u);
        EXPECT_NE(pty.output().find(kEnterScreen), std::string::npos);
        shell::TerminalMode second;
        EXPECT_FALSE(second.enter(pty.slave(), pty.slave())) << "one at a time";
    }
    EXPECT_TRUE(pty.restored());
    EXPECT_NE(pty.output().find(kLeaveScreen), std::string::npos);

    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    shell::TerminalMode mode;
    EXPECT_FALSE(mode.enter(pipeFds[0], pipeFds[1])) << "a pipe is no terminal";
    ::close(pipeFds[0]);
    ::close(pipeFds[1]);
}

TEST(TerminalMode, ACrashSignalGivesTheTerminalBackFirst) {
    Pty pty;
    shell::TerminalMode::setCrashNote("stopped on a crash\n");
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Only what is safe after a fork in a threaded process: system calls. What the mode
        // finds is the default action (no core file).
        struct rlimit none {};
        ::setrlimit(RLIMIT_CORE, &none);
        std::signal(SIGSEGV, SIG_DFL);
        shell::TerminalMode mode;
        if (!mode.enter(pty.slave(), pty.slave()))
            ::_exit(3);
        ::raise(SIGSEGV);
        ::_exit(5);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), SIGSEGV);
    EXPECT_TRUE(pty.restored());
    auto out = pty.output();
    auto left = out.rfind(kLeaveScreen);
    ASSERT_NE(left, std::string::npos);
    EXPECT_NE(out.find("stopped on a crash", left), std::string::npos);
    shell::TerminalMode::setCrashNote("");
}

TEST(LineEditor, EditsTheLineAndReadsKeys) {
    using Key = shell::LineEditor::Key;
    struct Case {
        const char* name;
        std::string bytes;
        std::string text;
        std::size_t cursor;
        Key last;
    };
    const Case cases[] = {
        {"Typing", "tap 3", "tap 3", 5, Key::none},
        {"Backspace", "tap 34\x7f", "tap 3", 5, Key::none},
        {"BackspaceTakesAWholeCodePoint", "caf\xc3\xa9\x7f", "caf", 3, Key::none},
        {"LeftThenInsert", "tap 3\x1b[D\x1b[D2", "tap2 3", 4, Key::none},
        {"HomeAndEnd", "ap\x1b[Ht\x1b[F!", "tap!", 4, Key::none},
        {"CtrlUClearsBeforeTheCursor", "tap 3\x15", "", 0, Key::none},
        {"DeleteUnderTheCursor", "tapx\x1b[D\x1b[3~", "tap", 3, Key::none},
        {"Enter", "tap 3\r", "tap 3", 5, Key::enter},
        {"PageUp", "\x1b[5~", "", 0, Key::pageUp},
        {"PageDown", "\x1b[6~", "", 0, Key::pageDown},
        {"CtrlDOnAnEmptyLine", "\x04", "", 0, Key::end},
        {"CtrlDOnTextDoesNothing", "ab\x04", "ab", 2, Key::none},
        {"ControlCharactersAreNotTyped", "a\x02" "b", "ab", 2, Key::none},
    };
    for (const auto& c : cases) {
        shell::LineEditor editor;
        Key last = Key::none;
        for (char b : c.bytes)
            if (auto k = editor.feed(b); k != Key::none)
                last = k;
        EXPECT_EQ(editor.text(), c.text) << c.name;
        EXPECT_EQ(editor.cursorColumn(), c.cursor) << c.name;
        EXPECT_EQ(last, c.last) << c.name;
    }
    shell::LineEditor editor;
    EXPECT_EQ(editor.feed('\x1b'), Key::none);
    EXPECT_EQ(editor.flush(), Key::cancel) << "a lone Esc";
    for (char b : std::string("tap 1\r"))
        editor.feed(b);
    EXPECT_EQ(editor.take(), "tap 1");
    editor.setSecret(true);
    for (char b : std::string("hunter2\r"))
        editor.feed(b);
    EXPECT_EQ(editor.take(), "hunter2");
    editor.setSecret(false);
    for (char b : std::string("\x1b[A"))
        editor.feed(b);
    EXPECT_EQ(editor.text(), "tap 1") << "up recalls the last line, never a secret one";
}

// A one-screen app: a counter, a button that counts, a password field and a label the test
// changes from the main queue, as the player's position tick does.
class SmallApp : public ui::ApplicationDelegate {
public:
    std::shared_ptr<ui::Window> window() const override { return window_; }
    bool didFinishLaunching(ui::Application&, const ui::LaunchOptions&) override {
        window_ = ui::Window::create();
        auto home = ui::ViewController::create();
        window_->setRootViewController(home);
        auto view = home->view();
        count = ui::Label::create({0, 0, 200, 20});
        count->setText("Count 0");
        view->addSubview(count);
        auto add = ui::Button::create(ui::ButtonType::system);
        add->setFrame({0, 20, 100, 44});
        add->setTitle("Add", ui::ControlState::normal());
        add->setElementKey("add");
        add->addAction("add", ui::ControlEvents::touchUpInside(),
                       [this](ui::Control&) { count->setText("Count " + std::to_string(++counted)); });
        view->addSubview(add);
        password = ui::TextField::create({0, 70, 200, 30});
        password->setPlaceholder("Password");
        password->setSecureTextEntry(true);
        password->setElementKey("password");
        view->addSubview(password);
        position = ui::Label::create({0, 100, 200, 20});
        position->setText("00:01 / 42:00");
        view->addSubview(position);
        window_->makeKeyAndVisible();
        return true;
    }
    std::shared_ptr<ui::Label> count;
    std::shared_ptr<ui::Label> position;
    std::shared_ptr<ui::TextField> password;
    int counted = 0;

private:
    std::shared_ptr<ui::Window> window_;
};

// A screen longer than the terminal: a button that asks over it, forty rows of text below; its
// buttons keyed by their role, as the app keys its controls.
class LongApp : public ui::ApplicationDelegate {
public:
    std::shared_ptr<ui::Window> window() const override { return window_; }
    bool didFinishLaunching(ui::Application&, const ui::LaunchOptions&) override {
        window_ = ui::Window::create();
        home_ = ui::ViewController::create();
        window_->setRootViewController(home_);
        auto view = home_->view();
        auto ask = ui::Button::create(ui::ButtonType::system);
        ask->setFrame({0, 0, 100, 20});
        ask->setTitle("Ask", ui::ControlState::normal());
        ask->setElementKey("ask");
        ask->addAction("ask", ui::ControlEvents::touchUpInside(), [this](ui::Control&) {
            auto alert = ui::AlertController::create("Sure?", "Asked over the list", ui::AlertControllerStyle::alert);
            alert->addAction(ui::AlertAction::create("Yes", ui::AlertActionStyle::default_));
            home_->present(alert, true, nullptr);
        });
        view->addSubview(ask);
        // A bar that comes up a second later below everything (the cast bar once connected).
        auto later = ui::Button::create(ui::ButtonType::system);
        later->setFrame({100, 0, 100, 20});
        later->setTitle("Connect", ui::ControlState::normal());
        later->setElementKey("connect");
        later->addAction("connect", ui::ControlEvents::touchUpInside(), [this](ui::Control&) {
            platform::dispatch::DispatchQueue::main()->asyncAfter(1, [this] {
                auto bar = ui::Label::create({0, 700, 200, 16});
                bar->setText("Casting to Living Room TV");
                home_->view()->addSubview(bar);
            });
        });
        view->addSubview(later);
        // A player over the list whose cast button, a second later, closes it and brings the bar
        // up below everything the list showed.
        auto play = ui::Button::create(ui::ButtonType::system);
        play->setFrame({200, 0, 100, 20});
        play->setTitle("Play", ui::ControlState::normal());
        play->setElementKey("play");
        play->addAction("play", ui::ControlEvents::touchUpInside(), [this](ui::Control&) {
            auto player = ui::ViewController::create();
            player->modalPresentationStyle = ui::ModalPresentationStyle::fullScreen;
            player->view()->setBackgroundColor(ui::Color::black());
            playing = ui::Label::create({0, 0, 200, 20});
            playing->setText("Playing");
            player->view()->addSubview(playing);
            auto cast = ui::Button::create(ui::ButtonType::system);
            cast->setFrame({0, 20, 100, 20});
            cast->setTitle("Cast", ui::ControlState::normal());
            cast->setElementKey("cast");
            std::weak_ptr<ui::ViewController> weak = player;
            cast->addAction("cast", ui::ControlEvents::touchUpInside(), [this, weak](ui::Control&) {
                platform::dispatch::DispatchQueue::main()->asyncAfter(1, [this, weak] {
                    if (auto p = weak.lock())
                        p->dismiss(false);
                    auto bar = ui::Label::create({0, 700, 200, 16});
                    bar->setText("Casting to Living Room TV");
                    home_->view()->addSubview(bar);
                });
            });
            player->view()->addSubview(cast);
            home_->present(player, false);
        });
        view->addSubview(play);
        for (int i = 0; i < 40; ++i) {
            auto row = ui::Label::create({0, 20.0 + 16 * i, 200, 16});
            row->setText("Row " + std::to_string(i + 1));
            view->addSubview(row);
        }
        window_->makeKeyAndVisible();
        return true;
    }
    const std::shared_ptr<ui::ViewController>& home() const { return home_; }
    // The player's first row, which its position changes as it plays.
    std::shared_ptr<ui::Label> playing;

private:
    std::shared_ptr<ui::Window> window_;
    std::shared_ptr<ui::ViewController> home_;
};

class InPlaceSession : public platform::ui::tests::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        app_ = std::make_shared<SmallApp>();
        shell::ShellOptions options;
        options.virtualTime = true;
        shell_ = std::make_unique<shell::Shell>(options, captured_);
        shell_->launch(delegate());
        session_ = std::make_unique<shell::InPlace>(*shell_, captured_, pty_.slave(), pty_.slave());
        ASSERT_TRUE(session_->begin("hello"));
        first_ = pty_.output();
    }
    void TearDown() override {
        session_.reset();
        shell_.reset();
        UiTest::TearDown();
    }
    virtual std::shared_ptr<ui::ApplicationDelegate> delegate() { return app_; }
    // Types the keys and steps the session until `done` holds (or a bound of steps).
    template <typename Done> void typeUntil(const std::string& keys, Done done) {
        pty_.type(keys);
        for (int i = 0; i < 200 && !done(); ++i)
            session_->step(20ms, now_);
    }
    // Waits for the result line to start with `shown` (the line itself when empty).
    void typeLine(const std::string& line, const std::string& shown = {}) {
        const std::string expected = "> " + (shown.empty() ? line : shown);
        typeUntil(line + "\r", [&] { return session_->status().rfind(expected, 0) == 0; });
    }

    Pty pty_;
    std::ostringstream captured_;
    std::shared_ptr<SmallApp> app_;
    std::unique_ptr<shell::Shell> shell_;
    std::unique_ptr<shell::InPlace> session_;
    std::string first_;
    std::chrono::steady_clock::time_point now_ = std::chrono::steady_clock::time_point{} + 1h;
};

TEST_F(InPlaceSession, DrawsTheScreenInPlaceWithTheResultAboveTheCommandLine) {
    EXPECT_NE(first_.find(kEnterScreen), std::string::npos);
    EXPECT_NE(first_.find("\x1b[1;1HCount 0"), std::string::npos);
    EXPECT_NE(first_.find("\x1b[11;1Hhello"), std::string::npos) << "the result line";
    EXPECT_NE(first_.find("\x1b[12;1H> "), std::string::npos) << "the command line";

    typeLine("tap 1");
    auto out = pty_.output();
    EXPECT_EQ(app_->counted, 1);
    EXPECT_EQ(out.find(kClear), std::string::npos) << "in place, not a new screen";
    EXPECT_NE(out.find("\x1b[1;1HCount 1\x1b[K"), std::string::npos);
    EXPECT_EQ(session_->status(), "> tap 1");

    typeLine("tap 9");
    EXPECT_EQ(session_->status(), "> tap 9  · error: no element [9] on the screen");
    typeLine("jump");
    EXPECT_NE(session_->status().find("error: unknown command \"jump\""), std::string::npos);
}

TEST_F(InPlaceSession, AChangeFromAMainQueueTurnRedrawsOneRowAtMostTenTimesASecond) {
    auto tick = [&](const std::string& text) {
        platform::dispatch::DispatchQueue::main()->async([this, text] { app_->position->setText(text); });
    };
    tick("00:02 / 42:00");
    session_->step(0ms, now_);
    auto out = pty_.output();
    EXPECT_EQ(session_->writer().rowsWritten(), (std::vector<int>{4}));
    EXPECT_NE(out.find("00:02 / 42:00"), std::string::npos);
    EXPECT_EQ(out.find("Count 0"), std::string::npos);

    // Within the tenth of a second nothing is drawn; after it, the latest text.
    tick("00:03 / 42:00");
    session_->step(0ms, now_ + 50ms);
    EXPECT_EQ(pty_.output().find("00:03"), std::string::npos);
    tick("00:04 / 42:00");
    session_->step(0ms, now_ + 60ms);
    session_->step(0ms, now_ + 100ms);
    out = pty_.output();
    EXPECT_EQ(out.find("00:03"), std::string::npos);
    EXPECT_NE(out.find("00:04 / 42:00"), std::string::npos);
    EXPECT_EQ(session_->writer().rowsWritten(), (std::vector<int>{4}));
}

TEST_F(InPlaceSession, ASecureFieldAsksForItsTextWithNothingShown) {
    typeUntil("type 2\r", [&] { return session_->asksSecret(); });
    ASSERT_TRUE(session_->asksSecret());
    EXPECT_EQ(pty_.settings().c_lflag & ECHO, 0u) << "echo off";
    typeUntil("hunter2", [&] { return session_->line() == "hunter2"; });
    typeUntil("\r", [&] { return !session_->asksSecret(); });
    EXPECT_EQ(app_->password->text(), "hunter2");
    auto out = first_ + pty_.output();
    EXPECT_EQ(out.find("hunter2"), std::string::npos) << "the secret never reaches the terminal";
    EXPECT_EQ(session_->status(), "> type 2 (secret text, not shown)");
    EXPECT_NE(out.find("*******"), std::string::npos) << "the field shows it masked";

    // Esc gives up without typing.
    typeUntil("type 2\r", [&] { return session_->asksSecret(); });
    typeUntil("abc\x1b", [&] { return !session_->asksSecret(); });
    EXPECT_EQ(app_->password->text(), "hunter2");
    // Typed on the command line itself, the result line masks it.
    typeLine("type 2 more", "type 2 ");
    EXPECT_EQ(session_->status(), "> type 2 ****");
}

TEST_F(InPlaceSession, HelpShowsInPlaceOfTheScreenUntilEsc) {
    typeLine("help");
    auto out = pty_.output();
    EXPECT_NE(out.find("\x1b[1;1Htap ID|KEY"), std::string::npos);
    EXPECT_NE(session_->status().find("Esc"), std::string::npos);
    EXPECT_TRUE(session_->showsPage());
    typeUntil("\x1b", [&] { return !session_->showsPage(); });
    EXPECT_NE(pty_.output().find("\x1b[1;1HCount 0"), std::string::npos);
}

TEST_F(InPlaceSession, ControlCharactersInTheAppsTextReachTheTerminalAsSpaces) {
    platform::dispatch::DispatchQueue::main()->async(
        [this] { app_->count->setText("Night\x1b[2J\x1b]0;owned\x07 Desk"); });
    typeLine("screen");
    auto out = pty_.output();
    EXPECT_NE(out.find("Night [2J ]0;owned  Desk"), std::string::npos) << out;
    EXPECT_EQ(out.find("\x1b]"), std::string::npos) << "no operating system command";
    EXPECT_EQ(out.find("\x07"), std::string::npos);
}

class InPlaceLongScreen : public InPlaceSession {
protected:
    std::shared_ptr<ui::ApplicationDelegate> delegate() override { return long_; }
    std::shared_ptr<LongApp> long_ = std::make_shared<LongApp>();

    // Casts from the player and gives what the wait after it drew (what reached the terminal
    // before is read off), checking the bar came up in view at the long list's end.
    std::string castFromThePlayer() {
        typeLine("tap cast");
        pty_.output();
        typeLine("wait 2");
        auto out = pty_.output();
        EXPECT_NE(out.find("Casting to Living Room TV"), std::string::npos) << out;
        EXPECT_NE(out.find("of 44, PgUp/PgDn --"), std::string::npos) << out;
        return out;
    }
};

TEST_F(InPlaceLongScreen, WhatACommandBringsUpIsScrolledIntoView) {
    EXPECT_NE(first_.find("-- lines 1-9 of 43, PgUp/PgDn --"), std::string::npos) << first_;
    typeLine("tap 1");
    auto out = pty_.output();
    // The alert's box comes after the forty rows: the view moves down to it, whole.
    EXPECT_NE(out.find("Alert: Sure?"), std::string::npos) << out;
    EXPECT_NE(out.find("Yes"), std::string::npos) << out;
    EXPECT_EQ(out.find("\x1b[1;1H[1] Ask"), std::string::npos) << "the top scrolled away";
    EXPECT_NE(out.find(" of "), std::string::npos);

    // Answered, the screen is as before: what changed (the box gone) is no row to bring in.
    typeLine("alert Yes");
    typeLine("screen");
    EXPECT_EQ(pty_.output().find("Sure?"), std::string::npos);
}

// A width switch lays the whole screen out anew: as another screen, it shows from its top,
// the header bar in sight, wherever the view was before.
TEST_F(InPlaceLongScreen, AWidthSwitchShowsTheScreenFromItsTop) {
    for (const char* width : {"landscape", "tablet", "phone"}) {
        typeLine("tap 1");
        typeLine("alert Yes");
        ASSERT_EQ(pty_.output().find("\x1b[1;1H[1] Ask"), std::string::npos) << width << ": the top is out of sight";
        typeLine(std::string("width ") + width);
        auto out = pty_.output();
        EXPECT_NE(out.find("\x1b[1;1H[1] Ask"), std::string::npos) << width << "\n" << out;
        EXPECT_NE(out.find("-- lines 1-"), std::string::npos) << width << "\n" << out;
    }
}

TEST_F(InPlaceLongScreen, WhatComesUpInALaterTurnBelowEverythingIsScrolledIntoView) {
    typeLine("tap connect");
    EXPECT_EQ(pty_.output().find("Casting"), std::string::npos) << "not connected yet";
    // A change inside the screen leaves the view where it is.
    platform::dispatch::DispatchQueue::main()->async([] {});
    session_->step(0ms, now_ + 1s);
    EXPECT_EQ(pty_.output().find("Casting"), std::string::npos);
    platform::ManualClock* clock = dynamic_cast<platform::ManualClock*>(platform::Clock::shared().get());
    ASSERT_NE(clock, nullptr);
    clock->advance(1);
    session_->step(0ms, now_ + 2s);
    auto out = pty_.output();
    EXPECT_NE(out.find("Casting to Living Room TV"), std::string::npos) << out;
    EXPECT_NE(out.find("of 44, PgUp/PgDn --"), std::string::npos) << out;
}

// The list comes back from the player with the bar below all it showed before: as another screen
// it shows from its top, but what it brought back below everything comes into view.
TEST_F(InPlaceLongScreen, WhatAScreenComesBackWithBelowAllItShowedIsScrolledIntoView) {
    typeLine("tap play");
    ASSERT_NE(pty_.output().find("Playing"), std::string::npos) << pty_.output();
    const auto out = castFromThePlayer();
    EXPECT_EQ(out.find("\x1b[1;1H[1] Ask"), std::string::npos) << "the top is out of sight\n" << out;
}

// The player's position changes its first row every second, and it stays one screen: however
// long it plays, the list under it is kept as it was last drawn, and the bar that comes up below
// all it showed is brought into view when it comes back.
TEST_F(InPlaceLongScreen, APlayerPlayingForLongForgetsNothingOfTheScreenUnderIt) {
    typeLine("tap play");
    ASSERT_NE(pty_.output().find("Playing"), std::string::npos) << pty_.output();
    for (int second = 1; second <= 40; ++second) {
        platform::dispatch::DispatchQueue::main()->async([label = long_->playing, second] {
            label->setText("Playing 00:" + std::to_string(10 + second));
        });
        now_ += 1s;
        session_->step(0ms, now_);
    }
    ASSERT_NE(pty_.output().find("Playing 00:50"), std::string::npos) << pty_.output();
    const auto out = castFromThePlayer();
    EXPECT_EQ(out.find("\x1b[1;1H[1] Ask"), std::string::npos) << "the top is out of sight\n" << out;
}

// A first row changed in place (a title that counts, the player's position) is the same screen:
// the view stays where the viewer moved it.
TEST_F(InPlaceLongScreen, AFirstRowChangedInPlaceLeavesTheViewWhereItIs) {
    std::string seen;
    typeUntil("\x1b[6~", [&] {
        seen += pty_.output();
        return seen.find("-- lines 10-18 of 43, PgUp/PgDn --") != std::string::npos;
    });
    ASSERT_NE(seen.find("-- lines 10-18 of 43, PgUp/PgDn --"), std::string::npos) << seen;
    auto ask = std::static_pointer_cast<ui::Button>(long_->home()->view()->subviews().front());
    platform::dispatch::DispatchQueue::main()->async(
        [ask] { ask->setTitle("Ask again", ui::ControlState::normal()); });
    now_ += 1s;
    session_->step(0ms, now_);
    typeLine("screen");
    auto out = pty_.output();
    EXPECT_EQ(out.find("-- lines 1-"), std::string::npos) << out;
    EXPECT_EQ(out.find("Ask again"), std::string::npos) << "the top stays out of sight\n" << out;
}

// Other screens drawn before do not push out the one the player then covers: with as many kept
// as there is room for (the list among them), the player's coming lets the oldest go.
TEST_F(InPlaceLongScreen, ScreensDrawnBeforeDoNotPushOutTheOneUnderThePlayer) {
    for (int i = 1; i < static_cast<int>(shell::InPlace::kScreensKept); ++i) {
        auto other = ui::ViewController::create();
        other->modalPresentationStyle = ui::ModalPresentationStyle::fullScreen;
        other->view()->setBackgroundColor(ui::Color::black());
        auto title = ui::Label::create({0, 0, 200, 20});
        title->setText("Screen " + std::to_string(i));
        other->view()->addSubview(title);
        platform::dispatch::DispatchQueue::main()->async(
            [home = long_->home(), other] { home->present(other, false); });
        now_ += 1s;
        session_->step(0ms, now_);
        ASSERT_NE(pty_.output().find("Screen " + std::to_string(i)), std::string::npos) << pty_.output();
        platform::dispatch::DispatchQueue::main()->async([other] { other->dismiss(false); });
        now_ += 1s;
        session_->step(0ms, now_);
    }
    typeLine("tap play");
    castFromThePlayer();
}

// Pages pushed one from another, as a show page opens another from its More Like This: each a
// page of one class naming the item it shows, longer than the terminal, whose first row is the
// same "< Back".
class PushedPage : public ui::ViewController {};

class PagesApp : public ui::ApplicationDelegate {
public:
    std::shared_ptr<ui::Window> window() const override { return window_; }
    bool didFinishLaunching(ui::Application&, const ui::LaunchOptions&) override {
        window_ = ui::Window::create();
        auto home = ui::ViewController::create();
        nav_ = ui::NavigationController::create(home);
        window_->setRootViewController(nav_);
        home->view()->addSubview(opener("Open", "open", "harbour-lights", 0));
        window_->makeKeyAndVisible();
        return true;
    }

private:
    // A button keyed by its role that opens the item's page.
    std::shared_ptr<ui::Button> opener(const std::string& title, const std::string& key, const std::string& item,
                                       double top) {
        auto open = ui::Button::create(ui::ButtonType::system);
        open->setFrame({0, top, 200, 16});
        open->setTitle(title, ui::ControlState::normal());
        open->setElementKey(key);
        open->addAction("open", ui::ControlEvents::touchUpInside(), [this, item](ui::Control&) {
            auto page = std::make_shared<PushedPage>();
            page->setScreenItem(item);
            page->view()->addSubview(
                opener("More like this", "more-like-this", item == "harbour-lights" ? "river-town" : "harbour-lights", 0));
            for (int i = 0; i < 40; ++i) {
                auto row = ui::Label::create({0, 16.0 + 16 * i, 200, 16});
                row->setText(item + " row " + std::to_string(i + 1));
                page->view()->addSubview(row);
            }
            nav_->pushViewController(page, false);
        });
        return open;
    }
    std::shared_ptr<ui::Window> window_;
    std::shared_ptr<ui::NavigationController> nav_;
};

class InPlacePushedPages : public InPlaceSession {
protected:
    std::shared_ptr<ui::ApplicationDelegate> delegate() override { return pages_; }
    std::shared_ptr<PagesApp> pages_ = std::make_shared<PagesApp>();

    // The rows in view now ("10-18"), from the last "-- lines" row written.
    std::string inView() {
        seen_ += pty_.output();
        const auto at = seen_.rfind("-- lines ");
        if (at == std::string::npos)
            return "(all)";
        const auto from = at + 9;
        return seen_.substr(from, seen_.find(' ', from) - from);
    }
    void pageDown(const std::string& expected) {
        typeUntil("\x1b[6~", [&] { return inView() == expected; });
    }
    std::string seen_;
};

// Two pages of one class, one pushed from the other, are two screens by the items they name:
// each comes back, back or forward, where the viewer left it, and a page seen for the first time
// starts at its top.
TEST_F(InPlacePushedPages, EachPageKeepsItsOwnScrollBackAndForward) {
    typeLine("tap open");
    ASSERT_EQ(inView(), "1-9");
    pageDown("10-18");
    ASSERT_EQ(inView(), "10-18");
    EXPECT_EQ(shell_->screenName().text(), "PushedPage harbour-lights");

    typeLine("tap more-like-this");
    EXPECT_EQ(shell_->screenName().text(), "PushedPage river-town");
    EXPECT_EQ(inView(), "1-9") << "a page seen for the first time starts at its top";
    pageDown("10-18");
    pageDown("19-27");
    ASSERT_EQ(inView(), "19-27");

    typeLine("back");
    EXPECT_EQ(shell_->screenName().text(), "PushedPage harbour-lights");
    EXPECT_EQ(inView(), "10-18") << "back where it was left";
    typeLine("tap more-like-this");
    EXPECT_EQ(inView(), "19-27") << "the other page, opened again, where it was left";
    typeLine("back");
    EXPECT_EQ(inView(), "10-18");
}

TEST_F(InPlaceSession, QuitGivesTheTerminalBack) {
    typeUntil("quit\r", [&] { return session_->finished(); });
    ASSERT_TRUE(session_->finished());
    session_->end();
    EXPECT_TRUE(pty_.restored());
    auto out = pty_.output();
    EXPECT_NE(out.find(kLeaveScreen), std::string::npos);
}

std::atomic<bool> gInterrupted{false};
extern "C" void onTestInterrupt(int) {
    gInterrupted.store(true);
}

TEST_F(InPlaceSession, CtrlCGivesTheTerminalBack) {
    gInterrupted.store(false);
    auto previous = std::signal(SIGINT, onTestInterrupt);
    // As the kernel does when Ctrl-C is typed on the program's terminal.
    platform::dispatch::DispatchQueue::main()->async([] { ::raise(SIGINT); });
    shell::runInPlace(*session_, gInterrupted, {});
    std::signal(SIGINT, previous);
    EXPECT_TRUE(gInterrupted.load());
    session_->end();
    EXPECT_TRUE(pty_.restored());
    EXPECT_NE(pty_.output().find(kLeaveScreen), std::string::npos);
}

std::string readAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

unsigned modeOf(const std::filesystem::path& file) {
    struct stat info {};
    ::stat(file.c_str(), &info);
    return info.st_mode & 0777;
}

class AppLogFile : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("velk-app-log-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
        // A descriptor of the test's own stands for standard error.
        fd_ = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    }
    void TearDown() override {
        ::close(fd_);
        std::filesystem::remove_all(folder_);
    }
    void write(const std::string& text) { ASSERT_EQ(::write(fd_, text.data(), text.size()), static_cast<ssize_t>(text.size())); }

    std::filesystem::path folder_;
    int fd_ = -1;
};

TEST_F(AppLogFile, WhatIsWrittenToTheDescriptorLandsInAnOwnerOnlyFile) {
    const auto file = folder_ / "logs" / "app.log";
    {
        shell::AppLog log(file);
        ASSERT_EQ(log.capture({fd_}), std::nullopt);
        write("routing failed: no route\n");
        EXPECT_EQ(modeOf(file), 0600u);
        EXPECT_EQ(modeOf(folder_ / "logs"), 0700u);
    }
    EXPECT_EQ(readAll(file), "routing failed: no route\n");
    // Released: the descriptor writes where it did before.
    write("after\n");
    EXPECT_EQ(readAll(file), "routing failed: no route\n");

    // A log that was there readable by others is made owner-only; it is appended to.
    std::filesystem::permissions(file, std::filesystem::perms(0644), std::filesystem::perm_options::replace);
    shell::AppLog again(file);
    ASSERT_EQ(again.capture({fd_}), std::nullopt);
    EXPECT_EQ(modeOf(file), 0600u);
    write("second run\n");
    again.release();
    EXPECT_EQ(readAll(file), "routing failed: no route\nsecond run\n");
}

TEST_F(AppLogFile, RotatesAtItsLimitKeepingTheLastThree) {
    std::filesystem::create_directories(folder_);
    const auto file = folder_ / "app.log";
    shell::AppLog log(file, 100, 3);
    ASSERT_EQ(log.capture({fd_}), std::nullopt);
    write(std::string(60, 'a') + "\n");
    log.rotateIfFull();
    EXPECT_FALSE(std::filesystem::exists(folder_ / "app.log.1")) << "below the limit";
    for (char c : std::string("bcdef")) {
        write(std::string(120, c) + "\n");
        log.rotateIfFull();
    }
    write("now\n");
    log.release();
    EXPECT_EQ(readAll(file), "now\n");
    EXPECT_EQ(readAll(folder_ / "app.log.1"), std::string(120, 'f') + "\n");
    EXPECT_EQ(readAll(folder_ / "app.log.2"), std::string(120, 'e') + "\n");
    EXPECT_EQ(readAll(folder_ / "app.log.3"), std::string(120, 'd') + "\n");
    EXPECT_FALSE(std::filesystem::exists(folder_ / "app.log.4"));
    for (const char* name : {"app.log", "app.log.1", "app.log.2", "app.log.3"})
        EXPECT_EQ(modeOf(folder_ / name), 0600u) << name;
}

TEST_F(AppLogFile, AFolderThatCannotBeMadeIsAOneLineError) {
    std::filesystem::create_directories(folder_);
    std::ofstream(folder_ / "taken") << "a file";
    shell::AppLog log(folder_ / "taken" / "app.log");
    auto error = log.capture({fd_});
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->find('\n'), std::string::npos);
    write("still writable\n");
}

} // namespace
} // namespace in_place_tests
