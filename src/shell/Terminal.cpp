/*
 * Holds a terminal for full-screen use, paints frames on it and edits a typed line. TerminalMode
 * keeps its state in file-level variables, since the signal handlers need it to hand the terminal
 * back on a crash or stop, so a process has one holder at a time. Entering, continuing after a
 * stop and resizing raise a flag that takeRedrawRequest reads and clears. ScreenWriter passes text
 * through safeText and compares rows with the last ones drawn, to send the changed ones.
 * LineEditor takes input byte by byte, and flush settles an Esc that nothing followed. A crash
 * note has to be set before enter.
 */
#include "src/shell/Terminal.hpp"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>

#include <pthread.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace shell {

namespace {

// Alternate screen, no automatic wrap, cleared; and back: wrap, cursor shown, main screen.
constexpr char kEnterSequence[] = "\x1b[?1049h\x1b[?7l\x1b[H\x1b[2J";
constexpr char kLeaveSequence[] = "\x1b[?7h\x1b[?25h\x1b[?1049l";

// Static for the signal handlers: only these and async-signal-safe calls are used there.
volatile sig_atomic_t gActive = 0;
int gInFd = -1;
int gOutFd = -1;
struct termios gSaved;
struct termios gRaw;
std::atomic<bool> gRedraw{false};
// A fixed buffer, because a signal handler may not allocate. It has no terminating zero;
// gCrashNoteSize says how much of it counts.
char gCrashNote[1024];
std::size_t gCrashNoteSize = 0;

constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGQUIT};
// Paired by index with kCrashSignals: enter fills the entries, while leave and onCrash put them
// back.
struct sigaction gPrevious[sizeof kCrashSignals / sizeof kCrashSignals[0]];
struct sigaction gPreviousStop;
struct sigaction gPreviousContinue;
struct sigaction gPreviousResize;

// Uses nothing but write, so handlers may call it. A short write goes on from where it stopped,
// and an error other than EINTR drops the rest silently.
void writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
}

// Leaves gActive set, which is how onStop knows after the stop that the terminal has to be taken
// again. The sequence goes out before the settings change, and TCSAFLUSH waits for it to be sent
// and discards unread input.
void giveBack() {
    if (!gActive)
        return;
    writeAll(gOutFd, kLeaveSequence, sizeof kLeaveSequence - 1);
    ::tcsetattr(gInFd, TCSAFLUSH, &gSaved);
}

void takeAgain() {
    ::tcsetattr(gInFd, TCSAFLUSH, &gRaw);
    writeAll(gOutFd, kEnterSequence, sizeof kEnterSequence - 1);
    // Entering clears the alternate screen, so whatever was drawn before has to be painted afresh.
    gRedraw.store(true);
}

extern "C" void onCrash(int signal) {
    int saved = errno;
    if (gActive) {
        giveBack();
        gActive = 0;
        // Written after the return to the main screen; on the alternate screen it would vanish
        // with it.
        writeAll(gOutFd, gCrashNote, gCrashNoteSize);
    }
    // On to what was there before (the default, or a sanitizer's report): for a fault the
    // instruction faults again once this returns, a raised signal is raised again.
    for (std::size_t i = 0; i < sizeof kCrashSignals / sizeof kCrashSignals[0]; ++i)
        if (kCrashSignals[i] == signal)
            ::sigaction(signal, &gPrevious[i], nullptr);
    // A signal is blocked while its own handler runs, so the one raised below stays pending and
    // reaches the restored action when this handler returns.
    errno = saved;
    ::raise(signal);
}

extern "C" void onStop(int) {
    int saved = errno;
    if (gActive)
        giveBack();
    // To stop for real, the process needs the default action and the signal unblocked, as SIGTSTP
    // is blocked inside its own handler. The raise below then halts right there, and the lines
    // after it run once the process is continued.
    struct sigaction plain {};
    plain.sa_handler = SIG_DFL;
    ::sigemptyset(&plain.sa_mask);
    struct sigaction mine {};
    ::sigaction(SIGTSTP, &plain, &mine);
    sigset_t stop;
    ::sigemptyset(&stop);
    ::sigaddset(&stop, SIGTSTP);
    ::pthread_sigmask(SIG_UNBLOCK, &stop, nullptr);
    ::raise(SIGTSTP);
    // Continued.
    ::sigaction(SIGTSTP, &mine, nullptr);
    if (gActive)
        takeAgain();
    errno = saved;
}

extern "C" void onContinue(int) {
    // Continued after a stop this process did not see coming (SIGSTOP): take the terminal again.
    if (gActive) {
        int saved = errno;
        takeAgain();
        errno = saved;
    }
}

extern "C" void onResize(int) {
    gRedraw.store(true);
}

void install(int signal, void (*handler)(int), struct sigaction* previous) {
    struct sigaction action {};
    action.sa_handler = handler;
    ::sigemptyset(&action.sa_mask);
    // SA_RESTART lets calls such as read resume after a handler instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    ::sigaction(signal, &action, previous);
}

// The length in bytes of the UTF-8 sequence a lead byte starts (1 for anything else).
std::size_t sequenceLength(unsigned char lead) {
    if (lead >= 0xF0 && lead < 0xF8)
        return 4;
    if (lead >= 0xE0)
        return lead < 0xF0 ? 3 : 1;
    if (lead >= 0xC0)
        return 2;
    return 1;
}

} // namespace

TerminalMode::~TerminalMode() {
    leave();
}

bool TerminalMode::enter(int inFd, int outFd) {
    // Refuses when any TerminalMode in the process already holds a terminal, as the saved settings
    // and descriptors exist just once.
    if (active_ || gActive || !::isatty(inFd) || !::isatty(outFd))
        return false;
    if (::tcgetattr(inFd, &gSaved) != 0)
        return false;
    gRaw = gSaved;
    // Input comes byte by byte and unechoed. ISIG is left as it was, so keys such as Ctrl-C and
    // Ctrl-Z can still raise their signals.
    gRaw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ECHONL | IEXTEN);
    // Without ICRNL the Enter key arrives as a carriage return, which LineEditor::feed accepts as
    // well as a newline. Without IXON, Ctrl-S and Ctrl-Q arrive as plain bytes.
    gRaw.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL | INLCR | IGNCR);
    gRaw.c_cc[VMIN] = 1;
    gRaw.c_cc[VTIME] = 0;
    gInFd = inFd;
    gOutFd = outFd;
    for (std::size_t i = 0; i < sizeof kCrashSignals / sizeof kCrashSignals[0]; ++i)
        install(kCrashSignals[i], onCrash, &gPrevious[i]);
    install(SIGTSTP, onStop, &gPreviousStop);
    install(SIGCONT, onContinue, &gPreviousContinue);
    install(SIGWINCH, onResize, &gPreviousResize);
    // Set after the settings, descriptors and handlers are in place but before the terminal
    // changes, so a crash halfway through takeAgain still gives it back.
    gActive = 1;
    takeAgain();
    active_ = true;
    return true;
}

void TerminalMode::leave() {
    if (!active_)
        return;
    active_ = false;
    // Must come before gActive is cleared, since giveBack does nothing once the flag is down.
    giveBack();
    gActive = 0;
    for (std::size_t i = 0; i < sizeof kCrashSignals / sizeof kCrashSignals[0]; ++i)
        ::sigaction(kCrashSignals[i], &gPrevious[i], nullptr);
    ::sigaction(SIGTSTP, &gPreviousStop, nullptr);
    ::sigaction(SIGCONT, &gPreviousContinue, nullptr);
    ::sigaction(SIGWINCH, &gPreviousResize, nullptr);
    gInFd = -1;
    gOutFd = -1;
}

bool TerminalMode::takeRedrawRequest() {
    // Reading and clearing are one step, so a resize arriving meanwhile is not lost. Several
    // requests between two calls count as one.
    return gRedraw.exchange(false);
}

void TerminalMode::setCrashNote(const std::string& note) {
    // Written only while no terminal is held, so no handler reads it meanwhile.
    if (gActive)
        return;
    // A longer note is cut to the buffer's 1024 bytes.
    gCrashNoteSize = std::min(note.size(), sizeof gCrashNote);
    std::memcpy(gCrashNote, note.data(), gCrashNoteSize);
}

TerminalSize terminalSize(int fd) {
    struct winsize size {};
    TerminalSize result;
    // Some terminals report zero rows or columns; then, as when the call fails, a fresh
    // TerminalSize's own values are returned.
    if (::ioctl(fd, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
        result.rows = size.ws_row;
        result.columns = size.ws_col;
    }
    return result;
}

namespace {

// Control characters (and broken UTF-8) as spaces, at most `columns` code points a line; line
// breaks are kept when `lines` is set.
std::string safeText(const std::string& text, std::size_t columns, bool lines) {
    std::string out;
    std::size_t shown = 0;
    for (std::size_t i = 0; i < text.size() && shown < columns;) {
        auto c = static_cast<unsigned char>(text[i]);
        std::size_t length = sequenceLength(c);
        if (lines && c == '\n') {
            out += '\n';
            ++i;
            continue;
        }
        // The last test also keeps the reads of later bytes below within the text. A character cut
        // off at the end becomes one space per byte: E2 82 alone gives two, first for the lead
        // byte, then for the stray continuation byte.
        if (c < 0x20 || c == 0x7f || (c >= 0x80 && c < 0xC0) || i + length > text.size()) {
            out += ' ';
            ++i;
            ++shown;
            continue;
        }
        // The C1 controls (U+0080 to U+009F) are shown as spaces too.
        if (length == 2 && c == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0) {
            out += ' ';
            i += 2;
            ++shown;
            continue;
        }
        bool whole = true;
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                whole = false;
        if (!whole) {
            out += ' ';
            ++i;
            ++shown;
            continue;
        }
        out.append(text, i, length);
        i += length;
        ++shown;
    }
    return out;
}

} // namespace

std::size_t codePoints(const std::string& text) {
    std::size_t n = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80)
            ++n;
    return n;
}

std::string rowText(const std::string& text, std::size_t columns) {
    return safeText(text, columns, false);
}

std::string printableText(const std::string& text) {
    return safeText(text, std::string::npos, true);
}

ScreenWriter::ScreenWriter(int fd, TerminalSize size) : fd_(fd), size_(size) {}

void ScreenWriter::resize(TerminalSize size) {
    if (size.rows != size_.rows || size.columns != size_.columns) {
        size_ = size;
        invalidate();
    }
}

bool ScreenWriter::draw(const Frame& frame) {
    const auto columns = static_cast<std::size_t>(size_.columns);
    // At least three rows, so the status and prompt rows at the bottom exist even on a tiny
    // terminal.
    std::vector<std::string> rows(static_cast<std::size_t>(std::max(size_.rows, 3)));
    const auto area = static_cast<std::size_t>(screenRows());
    for (std::size_t i = 0; i < area && i < frame.lines.size(); ++i)
        rows[i] = rowText(frame.lines[i], columns);
    rows[rows.size() - 2] = rowText(frame.status, columns);
    const std::string prompt = rowText(frame.prompt, columns);
    rows[rows.size() - 1] = prompt;

    std::string out = "\x1b[?25l";
    written_.clear();
    // drawn_ is empty after a failed write and has another size after a change of height; either
    // way the screen is cleared and painted whole.
    const bool full = drawn_.size() != rows.size();
    if (full)
        out += "\x1b[H\x1b[2J";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!full && drawn_[i] == rows[i])
            continue;
        // The clear has already blanked this row.
        if (full && rows[i].empty())
            continue;
        // A row as wide as the terminal leaves the cursor on its last character, which an
        // erase to the end of the line would wipe.
        out += "\x1b[" + std::to_string(i + 1) + ";1H" + rows[i] + (codePoints(rows[i]) < columns ? "\x1b[K" : "");
        written_.push_back(static_cast<int>(i + 1));
    }
    // frame.cursor counts from 0 and the terminal from 1. With 80 columns, a cursor of 95 is held
    // to 79 and sent as 80.
    const std::size_t column = std::min(frame.cursor, columns > 0 ? columns - 1 : 0);
    out += "\x1b[" + std::to_string(rows.size()) + ";" + std::to_string(column + 1) + "H\x1b[?25h";
    drawn_ = std::move(rows);
    const char* data = out.data();
    std::size_t size = out.size();
    while (size > 0) {
        ssize_t n = ::write(fd_, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // How much reached the terminal is unknown, so forgetting the rows makes the next draw
            // a full one.
            drawn_.clear();
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// escape_ is 0 for plain input, 1 after an Esc and 2 inside a sequence, whose bytes gather in
// sequence_ without the opening bracket or O. Thus both forms of an arrow key match the same
// letter.
LineEditor::Key LineEditor::feed(char byte) {
    const auto c = static_cast<unsigned char>(byte);
    if (escape_ == 1) {
        if (c == '[' || c == 'O') {
            escape_ = 2;
            sequence_.clear();
            return Key::none;
        }
        // Esc, then another key: both count.
        escape_ = 0;
        // With escape_ back at 0 the byte is read as plain input. Esc then x inserts x and returns
        // cancel; Esc then Enter returns enter; after a second Esc, that one is pending in turn.
        Key next = feed(byte);
        return next == Key::none ? Key::cancel : next;
    }
    if (escape_ == 2) {
        sequence_ += byte;
        // A sequence ends with a byte from '@' to '~'.
        if (c < 0x40 || c > 0x7e) {
            // Gives up on a sequence that has no end after 17 bytes, so that later typing is not
            // swallowed.
            if (sequence_.size() > 16)
                escape_ = 0;
            return Key::none;
        }
        escape_ = 0;
        if (sequence_ == "D" && cursor_ > 0) {
            // cursor_ is a byte offset, so a move skips continuation bytes. In "aé" (61 C3 A9) it
            // goes from 3 past 2 to 1, the start of the é.
            do
                --cursor_;
            while (cursor_ > 0 && (static_cast<unsigned char>(text_[cursor_]) & 0xC0) == 0x80);
        } else if (sequence_ == "C" && cursor_ < text_.size()) {
            do
                ++cursor_;
            while (cursor_ < text_.size() && (static_cast<unsigned char>(text_[cursor_]) & 0xC0) == 0x80);
        } else if (sequence_ == "H" || sequence_ == "1~") {
            cursor_ = 0;
        } else if (sequence_ == "F" || sequence_ == "4~") {
            cursor_ = text_.size();
        } else if (sequence_ == "A") {
            recall(-1);
        } else if (sequence_ == "B") {
            recall(1);
        } else if (sequence_ == "3~" && cursor_ < text_.size()) {
            std::size_t end = cursor_ + 1;
            while (end < text_.size() && (static_cast<unsigned char>(text_[end]) & 0xC0) == 0x80)
                ++end;
            text_.erase(cursor_, end - cursor_);
        } else if (sequence_ == "5~") {
            return Key::pageUp;
        } else if (sequence_ == "6~") {
            return Key::pageDown;
        }
        return Key::none;
    }
    switch (c) {
    case 0x1b:
        escape_ = 1;
        return Key::none;
    case '\r':
    case '\n':
        return Key::enter;
    case 0x7f:
    case 0x08:
        if (cursor_ > 0) {
            std::size_t start = cursor_ - 1;
            while (start > 0 && (static_cast<unsigned char>(text_[start]) & 0xC0) == 0x80)
                --start;
            text_.erase(start, cursor_ - start);
            cursor_ = start;
        }
        return Key::none;
    case 0x01: // Ctrl-A
        cursor_ = 0;
        return Key::none;
    case 0x05: // Ctrl-E
        cursor_ = text_.size();
        return Key::none;
    case 0x15: // Ctrl-U
        text_.erase(0, cursor_);
        cursor_ = 0;
        return Key::none;
    case 0x04: // Ctrl-D
        // Ends the input on an empty line and is ignored otherwise.
        return text_.empty() ? Key::end : Key::none;
    case 0x0c: // Ctrl-L
        return Key::redraw;
    default:
        if (c < 0x20)
            return Key::none;
        // A multi-byte character arrives over several calls; each byte lands after the one before,
        // which puts it together in order.
        insert(byte);
        return Key::none;
    }
}

// An Esc alone looks like the start of an arrow key, so the caller uses this when no further byte
// has come. A sequence already begun stays pending.
LineEditor::Key LineEditor::flush() {
    if (escape_ == 1) {
        escape_ = 0;
        return Key::cancel;
    }
    return Key::none;
}

void LineEditor::insert(char byte) {
    text_.insert(cursor_, 1, byte);
    ++cursor_;
}

// recalled_ equal to the history's size stands for the blank line after the newest entry. With two
// entries it starts at 2: stepping back gives 1, then 0, where it stays, and stepping forward ends
// at 2 with empty text. Text typed but not taken is overwritten.
void LineEditor::recall(int step) {
    if (history_.empty())
        return;
    if (step < 0 && recalled_ > 0)
        --recalled_;
    else if (step > 0 && recalled_ < history_.size())
        ++recalled_;
    text_ = recalled_ < history_.size() ? history_[recalled_] : std::string();
    cursor_ = text_.size();
}

std::string LineEditor::take() {
    std::string line = std::move(text_);
    // Secret lines never enter the history, and a line equal to the newest entry is not added
    // again.
    if (!secret_ && !line.empty() && (history_.empty() || history_.back() != line))
        history_.push_back(line);
    recalled_ = history_.size();
    clear();
    return line;
}

void LineEditor::clear() {
    text_.clear();
    cursor_ = 0;
    escape_ = 0;
}

// Turns the byte offset into a column by counting code points: after "éa" the offset is 3 and the
// column 2.
std::size_t LineEditor::cursorColumn() const {
    std::size_t n = 0;
    for (std::size_t i = 0; i < cursor_; ++i)
        if ((static_cast<unsigned char>(text_[i]) & 0xC0) != 0x80)
            ++n;
    return n;
}

} // namespace shell
