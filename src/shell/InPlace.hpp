#pragma once
// Interactive mode on a terminal: one screen drawn in place (the alternate screen), the last
// command's one-line result above the command line at the bottom. Drawn again after each
// command and, at most ten times a second, when a main-queue turn changed what the screen
// shows; only the rows that changed are written (the player's position tick is one row).
// `type ID` into a secure field without text asks for the text with nothing shown. help and
// tree show their text in place of the screen until Esc, Enter or the next command.
// PgUp/PgDn scroll what does not fit. Main thread only.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "src/shell/Command.hpp"
#include "src/shell/ScreenName.hpp"
#include "src/shell/Terminal.hpp"

namespace shell {

class Shell;

class InPlace {
public:
    static constexpr std::chrono::milliseconds kRedrawInterval{100};
    // The screens kept by their name (ScreenName.hpp; one that names no item with its first row),
    // with where their view was and for what another screen brings back with it: the ones drawn
    // last, the oldest let go first.
    static constexpr std::size_t kScreensKept = 16;

    // `captured` is the stream the shell prints to: what lands there (a diagnostic) is shown
    // on the result line.
    InPlace(Shell& shell, std::ostringstream& captured, int inFd, int outFd);
    ~InPlace();
    InPlace(const InPlace&) = delete;
    InPlace& operator=(const InPlace&) = delete;

    // Takes the terminal and draws the first screen with `greeting` on the result line; false
    // when the descriptors are no terminal.
    bool begin(const std::string& greeting);
    // One pass: waits up to `bound` for keys, handles them (running a finished command), runs
    // the main queue, draws when something changed and a draw is due at `now`.
    void step(std::chrono::milliseconds bound,
              std::chrono::steady_clock::time_point now = std::chrono::steady_clock::now());
    // A quit, Ctrl-D or the end of the input.
    bool finished() const { return finished_; }
    // Gives the terminal back as it was.
    void end();

    const std::string& status() const { return status_; }
    const ScreenWriter& writer() const { return writer_; }
    // Whether the command line asks for secret text.
    bool asksSecret() const { return secretFor_.has_value(); }
    // What is typed on the command line so far.
    const std::string& line() const { return editor_.text(); }
    // Whether help or the tree is shown in place of the screen.
    bool showsPage() const { return page_.has_value(); }

private:
    void handle(LineEditor::Key key);
    void enter(const std::string& line);
    void runCommand(const Command& command, const std::string& echo);
    void takeCaptured();
    // The screen's rows shown at once for a screen of `lines` lines.
    std::size_t rowsShown(std::size_t lines) const;
    struct Kept;
    // What a screen is kept as: its name, with its first row when it names no item.
    static std::string keptAs(const ScreenName& name, const std::vector<std::string>& screen);
    // How the screen looked the last time it was drawn and where its view was (none when not
    // kept), and keeping it.
    const Kept* keptOf(const ScreenName& name, const std::vector<std::string>& screen) const;
    void keep(const ScreenName& name, const std::vector<std::string>& screen);
    // Another screen comes in: its view where it was left, and what it brings back below all it
    // showed the last time in view.
    void arrive(const ScreenName& name, const std::vector<std::string>& screen);
    // The same screen drawn under another first row (`after`'s) is no longer kept under `before`'s.
    void forget(const ScreenName& beforeName, const std::vector<std::string>& before, const ScreenName& afterName,
                const std::vector<std::string>& after);
    // Scrolls the last of the changed runs that is out of sight into view.
    void bringIntoView(const std::vector<std::pair<std::size_t, std::size_t>>& runs, std::size_t lines);
    Frame frame();

    Shell& shell_;
    std::ostringstream& captured_;
    int inFd_;
    int outFd_;
    TerminalMode terminal_;
    ScreenWriter writer_;
    LineEditor editor_;
    int observer_ = -1;
    std::string screen_;
    ScreenName name_;
    std::optional<std::vector<std::string>> page_;
    // The screens drawn (a few kept: the ones drawn last).
    struct Kept {
        std::vector<std::string> lines;
        // When it was kept, in screens kept so far.
        std::uint64_t drawn = 0;
        // The first row in view the last time it was left.
        std::size_t offset = 0;
    };
    std::map<std::string, Kept> seen_;
    std::uint64_t drawnCount_ = 0;
    std::size_t offset_ = 0;
    std::string status_;
    std::optional<Command> secretFor_;
    bool finished_ = false;
    // A main-queue turn ran since the screen was last rendered.
    bool turnRan_ = true;
    // Something on the terminal's rows must change (a command ran, a key edited the line).
    bool redraw_ = true;
    bool drawnOnce_ = false;
    std::chrono::steady_clock::time_point lastRender_{};
};

// The loop of interactive mode: steps until a quit, the end of the input or `interrupted`;
// `betweenSteps` (may be empty) runs after each step.
void runInPlace(InPlace& session, const std::atomic<bool>& interrupted, const std::function<void()>& betweenSteps);

} // namespace shell
