#pragma once
// The terminal of the in-place screen, in plain ANSI sequences: raw input and the alternate
// screen while the shell runs (TerminalMode), the screen drawn in place with only the rows that
// changed written again (ScreenWriter), and the command line edited by hand (LineEditor), since
// the terminal's own echo would be wiped by every redraw.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace shell {

// Takes a terminal: no line buffering and no echo (Ctrl-C, Ctrl-Z and Ctrl-\ still signal), the
// alternate screen, no line wrap. Whatever way the process leaves, the terminal is given back
// as it was: leave() or the destructor; a crash signal (segmentation fault, bus error, abort,
// floating point, illegal instruction, Ctrl-\) restores it before the handler that was there
// before runs; Ctrl-Z gives it back while stopped and takes it again on continue. One at a
// time in a process (the signal handlers work on static state).
class TerminalMode {
public:
    TerminalMode() = default;
    ~TerminalMode();
    TerminalMode(const TerminalMode&) = delete;
    TerminalMode& operator=(const TerminalMode&) = delete;

    // Raw input on `inFd`, the alternate screen on `outFd`. False when either is no terminal
    // or another TerminalMode holds one.
    bool enter(int inFd, int outFd);
    void leave();
    bool active() const { return active_; }

    // Whether the screen must be drawn afresh (the terminal was resized, or taken again after a
    // stop) since the last call.
    static bool takeRedrawRequest();
    // A line written to the terminal after it was restored on a crash (where the log is).
    static void setCrashNote(const std::string& note);

private:
    bool active_ = false;
};

// The rows of the terminal on `fd` (24 × 80 when it does not say).
struct TerminalSize {
    int rows = 24;
    int columns = 80;
};
TerminalSize terminalSize(int fd);

// What the in-place screen shows: the screen's lines at the top, the last command's result
// above the command line, the command line at the bottom with the cursor in it.
struct Frame {
    std::vector<std::string> lines;
    std::string status;
    std::string prompt;
    // The cursor's column in the prompt (in code points).
    std::size_t cursor = 0;
};

// Draws frames in place on a terminal: the first one (and the first after invalidate() or a
// new size) clears the screen and writes every row; later ones write only the rows whose text
// changed. Text is cut to the terminal's width and its control characters shown as spaces (an
// escape sequence in the app's data must not drive the terminal).
class ScreenWriter {
public:
    explicit ScreenWriter(int fd, TerminalSize size = {});
    void resize(TerminalSize size);
    void invalidate() { drawn_.clear(); }
    // False when the terminal refused the output.
    bool draw(const Frame& frame);
    // The rows the last draw wrote (1 for the top row).
    const std::vector<int>& rowsWritten() const { return written_; }
    // The rows of the screen's lines (the terminal's rows less the status and command lines).
    int screenRows() const { return size_.rows > 2 ? size_.rows - 2 : 1; }
    TerminalSize size() const { return size_; }

private:
    int fd_;
    TerminalSize size_;
    std::vector<std::string> drawn_;
    std::vector<int> written_;
};

// Text made safe and cut for one row: control characters as spaces, at most `columns` code points.
std::string rowText(const std::string& text, std::size_t columns);
// Text made safe for any output, whole: control characters as spaces, line breaks kept (what
// the scripted and line modes print, so an escape sequence in the app's data or in typed text
// cannot drive the terminal there either).
std::string printableText(const std::string& text);
// The columns UTF-8 text takes, counting code points (the shell's text is mostly Latin).
std::size_t codePoints(const std::string& text);

// The command line: typed bytes in, whole lines and keys out.
class LineEditor {
public:
    enum class Key {
        none,      // the byte edited the line (or was part of a longer key)
        enter,     // a line is ready: take()
        cancel,    // Esc
        end,       // Ctrl-D on an empty line
        pageUp,
        pageDown,
        redraw,    // Ctrl-L
    };
    Key feed(char byte);
    // After the bytes read at once: a lone Esc is a key of its own.
    Key flush();
    std::string take();
    const std::string& text() const { return text_; }
    // The cursor's place in code points.
    std::size_t cursorColumn() const;
    // Secret lines are not kept in the history.
    void setSecret(bool secret) { secret_ = secret; }
    void clear();

private:
    void insert(char byte);
    void recall(int step);
    std::string text_;
    std::size_t cursor_ = 0; // byte offset
    // 0 plain, 1 after Esc, 2 in a CSI/SS3 sequence.
    int escape_ = 0;
    std::string sequence_;
    std::vector<std::string> history_;
    std::size_t recalled_ = 0;
    bool secret_ = false;
};

} // namespace shell
