#pragma once
// The device shell: plays the device for the app. It launches the app through its
// application delegate, shows the key window's screen as text (ScreenRenderer.hpp) and turns
// commands (Command.hpp) into the toolkit's events, the media player's and the cast device's
// switches. It calls only what the platform would and never reaches into the app's objects.
//
// Time: with virtual time the shared clock is a manual clock; after every command the shell
// runs the main queue until the app is idle (no due work, no block of another queue queued
// or running, no HTTP request or media load in flight), and `wait N` moves the clock on,
// firing what falls due on the way. In real time `wait N` lets N seconds pass. An answer held
// beyond answerBound is not waited on: the shell answers the next commands meanwhile, and
// `wait answers` waits (in real time, the clock still) for every answer on its way.
// Main thread only (the thread that made the shell).
#include <cstddef>
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "platform/ui/ApplicationDelegate.hpp"
#include "platform/ui/Environment.hpp"
#include "src/shell/BrowserPage.hpp"
#include "src/shell/Command.hpp"
#include "src/shell/ScreenName.hpp"
#include "src/shell/ScreenRenderer.hpp"

namespace platform {
class ManualClock;
}
namespace platform::cast {
class SimulatedReceiver;
}

namespace shell {

struct ShellOptions {
    bool virtualTime = false;
    // Where virtual time starts (seconds since 1970); the manual clock's own start when none.
    std::optional<double> virtualStart;
    platform::ui::EnvironmentPreset width = platform::ui::EnvironmentPreset::phonePortrait;
    // Scripted runs print each command before its outcome.
    bool echo = false;
    // Longest real time the shell waits for the app to become idle after a command.
    double idleBound = 60;
    // Longest real time a settle waits on one HTTP answer. A request held longer (slow or stuck
    // services) no longer holds the shell: it says so once and goes on, and the answer is taken
    // in whenever it comes (`wait answers` waits for it).
    double answerBound = 10;
    // Answers the services hold back until their caller releases them (tests of held answers):
    // they count as past answerBound at once, so the shell waits out no real time on them.
    std::function<std::size_t()> heldAnswers;
    // The services the simulated cast device's receiver application looks videos up at.
    std::string servicesURL;
};

// What a command did.
struct Outcome {
    // The one-line reason it failed (the screen is left as it was).
    std::optional<std::string> error;
    // What it printed besides the screen: help, the tree, a note ("(the app did not handle …)").
    std::string text;
    // Whether the screen follows (not after a failure, the tree, help or quit).
    bool screen = true;
    // The whole screen was laid out anew (a width switch): it shows from its top, its header
    // bar in sight, as another screen does.
    bool laidOutAnew = false;
};

class Shell {
public:
    // Installs the environment preset and, for virtual time, a manual clock as the shared clock
    // (restored when the shell goes).
    Shell(ShellOptions options, std::ostream& out);
    ~Shell();
    Shell(const Shell&) = delete;
    Shell& operator=(const Shell&) = delete;

    // As the platform launches an app: the delegate, launch (with the options), become active;
    // then the main queue runs until idle.
    void launch(std::shared_ptr<platform::ui::ApplicationDelegate> delegate,
                platform::ui::LaunchOptions options = {});

    // Runs one line. False after a failed command (its one-line error printed, the screen
    // left as it was). A quit makes finished() true.
    bool run(const std::string& line);
    // Runs a parsed command and prints what it printed and the screen; the error text when it
    // failed.
    std::optional<std::string> execute(const Command& command);
    // Runs a parsed command and settles; prints nothing (the in-place screen shows the outcome).
    Outcome perform(const Command& command);
    // With VELK_SHELL_NUMBER_LOG set, notes the key a command's number named (scripted or in place).
    void logNumber(const Command& command, const std::string& echo) const;
    // With VELK_SHELL_NUMBER_LOG set, notes a "clash" line for a number drawn beside a second key,
    // a key beside a second number, or an element under a second key in this run (after every
    // drawn screen).
    void checkNumbers();
    // The command as echoed and shown: text typed into a secret field masked as `*`.
    std::string echoOf(const Command& command, const std::string& line) const;
    // Whether the command names a secure text field (or a page's password field).
    bool isSecretField(const Command& command) const;
    bool finished() const { return finished_; }

    // The screen as it is now (renders afresh).
    std::string screen();
    // The name of the screen in front when screen() last rendered (ScreenName.hpp).
    const ScreenName& screenName() const { return screenName_; }
    // Prints the screen.
    void show();

    // Runs the main queue until the app is idle; false when it did not become idle within
    // the bound (a diagnostic is printed). Answers held beyond answerBound are not waited on
    // unless heldAnswersToo.
    bool settle(bool heldAnswersToo = false);
    // Lets `seconds` pass (the manual clock moves on, or real time passes).
    void wait(double seconds);

    // What the platform does when the viewer leaves: background, then terminate.
    void stop();

    ScreenRenderer& renderer() { return renderer_; }
    BrowserPages& pages() { return pages_; }
    const ShellOptions& options() const { return options_; }
    void setEcho(bool echo) { options_.echo = echo; }
    // Where the shell prints from now on.
    void setOutput(std::ostream& out) { out_ = &out; }

private:
    // One handler per command (the table is in Shell.cpp).
    using Handler = Outcome (Shell::*)(const Command&);
    static Handler handlerOf(CommandKind kind);
    Outcome onTap(const Command& command);
    Outcome onSelect(const Command& command);
    Outcome onBack(const Command& command);
    Outcome onScroll(const Command& command);
    Outcome onEdit(const Command& command);
    Outcome onAction(const Command& command);
    Outcome onAlert(const Command& command);
    Outcome onPlayer(const Command& command);
    Outcome onWidth(const Command& command);
    Outcome onOpen(const Command& command);
    Outcome onShortcut(const Command& command);
    Outcome onCast(const Command& command);
    Outcome onBackground(const Command& command);
    Outcome onForeground(const Command& command);
    Outcome onWait(const Command& command);
    Outcome onScreen(const Command& command);
    Outcome onTree(const Command& command);
    Outcome onHelp(const Command& command);
    Outcome onQuit(const Command& command);

    std::optional<std::string> tap(const Target& target);
    std::optional<std::string> refused(const Target& target, const Command& command, std::optional<std::string> error);
    std::optional<std::string> back();
    std::optional<std::string> scroll(const Command& command);
    std::optional<std::string> player(const Command& command);
    std::optional<std::string> cast(const std::string& what);
    std::size_t columns() const;
    std::optional<Target> targetOf(const Command& command, std::string& error);
    std::optional<Target> find(const ElementName& name) const;
    std::optional<platform::ui::ApplicationShortcutItem> quickAction(const std::string& name) const;
    std::string help() const;
    // Says once that the shell goes on without the answers held beyond its bound.
    void noteHeldAnswers();

    ShellOptions options_;
    std::ostream* out_;
    std::shared_ptr<platform::ManualClock> clock_;
    ScreenRenderer renderer_;
    ScreenName screenName_;
    // What each number and key was drawn beside so far, and the clashes noted (checkNumbers).
    std::map<int, std::string> keyOfNumber_;
    std::map<std::string, int> numberOfKey_;
    std::set<std::string> clashesNoted_;
    BrowserPages pages_;
    std::shared_ptr<platform::cast::SimulatedReceiver> receiver_;
    bool finished_ = false;
    bool stopped_ = false;
    // Held answers the shell has said it goes on without.
    std::size_t heldNoted_ = 0;
};

} // namespace shell
