#include "src/shell/InPlace.hpp"

#include <algorithm>
#include <cerrno>

#include <poll.h>
#include <unistd.h>

#include "platform/dispatch/RunLoop.hpp"
#include "src/shell/Shell.hpp"

namespace shell {

namespace {

using platform::dispatch::RunLoop;

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        auto end = text.find('\n', at);
        if (end == std::string::npos)
            end = text.size();
        lines.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return lines;
}

std::string lastLine(const std::string& text) {
    auto lines = linesOf(text);
    for (auto it = lines.rbegin(); it != lines.rend(); ++it)
        if (it->find_first_not_of(' ') != std::string::npos)
            return *it;
    return {};
}

constexpr const char* kPrompt = "> ";

// The rows of `after` that are new or changed against `before` (not in a longest common
// subsequence of the two), as runs [begin, end).
std::vector<std::pair<std::size_t, std::size_t>> changedRuns(const std::vector<std::string>& before,
                                                             const std::vector<std::string>& after) {
    const std::size_t n = before.size(), m = after.size();
    // common[i][j]: the longest common subsequence of before[i..] and after[j..].
    std::vector<std::vector<std::size_t>> common(n + 1, std::vector<std::size_t>(m + 1, 0));
    for (std::size_t i = n; i-- > 0;)
        for (std::size_t j = m; j-- > 0;)
            common[i][j] = before[i] == after[j] ? common[i + 1][j + 1] + 1
                                                 : std::max(common[i + 1][j], common[i][j + 1]);
    std::vector<std::pair<std::size_t, std::size_t>> runs;
    std::size_t i = 0;
    for (std::size_t j = 0; j < m;) {
        if (i < n && before[i] == after[j]) {
            ++i;
            ++j;
        } else if (i < n && common[i + 1][j] >= common[i][j + 1]) {
            ++i;
        } else {
            if (!runs.empty() && runs.back().second == j)
                runs.back().second = j + 1;
            else
                runs.emplace_back(j, j + 1);
            ++j;
        }
    }
    return runs;
}

// The rows `after` adds below everything `before` showed: a run at its end that follows the last
// row of `before`.
std::optional<std::pair<std::size_t, std::size_t>> addedBelow(const std::vector<std::string>& before,
                                                              const std::vector<std::string>& after) {
    if (before.empty() || after.empty())
        return std::nullopt;
    auto runs = changedRuns(before, after);
    if (runs.empty() || runs.back().second != after.size() || runs.back().first == 0 ||
        after[runs.back().first - 1] != before.back())
        return std::nullopt;
    return runs.back();
}

// Whether `after` is the screen `before` showed. A screen that names its item (ScreenName.hpp)
// is the same while its name is, whatever its rows; two of one class that name no item are the
// same while their first row is, or while their rows change in place (as many rows, most of
// them as they were), as the player's position changes its first row every second. A screen of
// rows inserted or removed at its top (the side menu opening) is another screen.
bool sameScreen(const ScreenName& beforeName, const std::vector<std::string>& before, const ScreenName& afterName,
                const std::vector<std::string>& after) {
    if (before.empty() || after.empty() || beforeName != afterName)
        return false;
    if (!afterName.item.empty())
        return true;
    if (before.front() == after.front())
        return true;
    if (before.size() != after.size())
        return false;
    std::size_t unchanged = 0;
    for (std::size_t i = 0; i < before.size(); ++i)
        unchanged += before[i] == after[i] ? 1 : 0;
    return unchanged * 2 >= before.size();
}

} // namespace

InPlace::InPlace(Shell& shell, std::ostringstream& captured, int inFd, int outFd)
    : shell_(shell), captured_(captured), inFd_(inFd), outFd_(outFd), writer_(outFd, terminalSize(outFd)) {}

InPlace::~InPlace() {
    end();
}

bool InPlace::begin(const std::string& greeting) {
    if (!terminal_.enter(inFd_, outFd_))
        return false;
    observer_ = RunLoop::main().addTurnEndObserver([this] { turnRan_ = true; });
    // Taking the terminal asks for a fresh draw: the first one below is.
    TerminalMode::takeRedrawRequest();
    writer_.resize(terminalSize(outFd_));
    writer_.invalidate();
    status_ = greeting;
    takeCaptured();
    screen_ = shell_.screen();
    name_ = shell_.screenName();
    keep(name_, linesOf(screen_));
    redraw_ = true;
    turnRan_ = false;
    lastRender_ = std::chrono::steady_clock::time_point{};
    drawnOnce_ = false;
    writer_.draw(frame());
    drawnOnce_ = true;
    redraw_ = false;
    return true;
}

void InPlace::end() {
    if (observer_ >= 0) {
        RunLoop::main().removeTurnEndObserver(observer_);
        observer_ = -1;
    }
    terminal_.leave();
}

void InPlace::takeCaptured() {
    auto text = captured_.str();
    if (text.empty())
        return;
    captured_.str("");
    auto line = lastLine(text);
    if (!line.empty()) {
        status_ = line;
        redraw_ = true;
    }
}

void InPlace::step(std::chrono::milliseconds bound, std::chrono::steady_clock::time_point now) {
    if (!terminal_.active() || finished_)
        return;
    if (TerminalMode::takeRedrawRequest()) {
        writer_.resize(terminalSize(outFd_));
        writer_.invalidate();
        redraw_ = true;
    }
    // Keys: wait no longer than until a pending redraw is due.
    auto wait = bound;
    if (turnRan_) {
        auto due = lastRender_ + kRedrawInterval;
        wait = due <= now ? std::chrono::milliseconds(0)
                          : std::min(wait, std::chrono::ceil<std::chrono::milliseconds>(due - now));
    }
    pollfd input{inFd_, POLLIN, 0};
    int ready = ::poll(&input, 1, static_cast<int>(wait.count()));
    if (ready > 0) {
        char bytes[256];
        ssize_t n = ::read(inFd_, bytes, sizeof bytes);
        if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN)) {
            // The terminal went away: stop as on a quit.
            shell_.stop();
            finished_ = true;
            return;
        }
        for (ssize_t i = 0; i < n && !finished_; ++i)
            handle(editor_.feed(bytes[i]));
        if (!finished_)
            handle(editor_.flush());
        redraw_ = true;
    }
    if (finished_)
        return;
    RunLoop::main().fireDue();
    RunLoop::main().runUntilIdle();
    takeCaptured();
    if (turnRan_ && now >= lastRender_ + kRedrawInterval) {
        turnRan_ = false;
        lastRender_ = now;
        auto current = shell_.screen();
        auto name = shell_.screenName();
        if (current != screen_ || name != name_) {
            // What comes up in a later turn over the same screen (an alert, the cast bar once
            // connected) is drawn after everything else: rows added after its last row come
            // into view. Rows changed or added within it (a list loading) do not move it.
            auto before = linesOf(screen_);
            auto after = linesOf(current);
            if (!page_ && sameScreen(name_, before, name, after)) {
                if (auto added = addedBelow(before, after))
                    bringIntoView({*added}, after.size());
                forget(name_, before, name, after);
            } else if (!page_ && !after.empty()) {
                // Another screen, where it was left (a new one from its top); back with something
                // new below all it showed the last time (the cast bar a connection brought up
                // while the player was over it), that comes into view.
                keep(name_, before);
                arrive(name, after);
            }
            keep(name, after);
            screen_ = std::move(current);
            name_ = std::move(name);
            redraw_ = true;
        }
    }
    if (redraw_) {
        redraw_ = false;
        writer_.draw(frame());
    }
}

void InPlace::handle(LineEditor::Key key) {
    using Key = LineEditor::Key;
    const auto rows = static_cast<std::size_t>(std::max(1, writer_.screenRows() - 1));
    switch (key) {
    case Key::none:
        break;
    case Key::enter:
        enter(editor_.take());
        break;
    case Key::cancel:
        if (secretFor_) {
            secretFor_.reset();
            editor_.clear();
            editor_.setSecret(false);
            status_ = "(nothing typed)";
        } else if (page_) {
            page_.reset();
            offset_ = 0;
        }
        break;
    case Key::end:
        if (secretFor_) {
            handle(Key::cancel);
            break;
        }
        shell_.stop();
        finished_ = true;
        break;
    case Key::pageUp:
        offset_ = offset_ > rows ? offset_ - rows : 0;
        break;
    case Key::pageDown:
        offset_ += rows;
        break;
    case Key::redraw:
        writer_.invalidate();
        break;
    }
}

void InPlace::enter(const std::string& line) {
    if (secretFor_) {
        auto command = *secretFor_;
        secretFor_.reset();
        editor_.setSecret(false);
        command.text = line;
        runCommand(command, "type " + command.id->word() + " (secret text, not shown)");
        return;
    }
    auto parsed = parseCommand(line);
    if (auto error = std::get_if<std::string>(&parsed)) {
        status_ = "> " + line + "  · error: " + *error;
        return;
    }
    const auto& command = std::get<std::optional<Command>>(parsed);
    if (!command) {
        // A blank line closes the help or the tree.
        if (page_) {
            page_.reset();
            offset_ = 0;
        }
        return;
    }
    if (command->kind == CommandKind::type && command->text.empty() && shell_.isSecretField(*command)) {
        secretFor_ = command;
        editor_.setSecret(true);
        status_ = "type the text for " + command->id->text() + ": it is not shown (Enter types it, Esc cancels)";
        return;
    }
    runCommand(*command, shell_.echoOf(*command, line));
}

void InPlace::runCommand(const Command& command, const std::string& echo) {
    // The view's place is the screen's unless help or the tree was shown over it.
    const bool pageWasShown = page_.has_value();
    page_.reset();
    shell_.logNumber(command, echo);
    auto outcome = shell_.perform(command);
    if (shell_.finished()) {
        finished_ = true;
        return;
    }
    status_ = "> " + echo;
    auto lines = linesOf(outcome.text);
    if (outcome.error) {
        status_ += "  · error: " + *outcome.error;
    } else if (lines.size() > 1) {
        page_ = lines;
        offset_ = 0;
        status_ += "  · PgUp/PgDn scroll, Esc or Enter for the screen";
    } else if (!lines.empty() && !lines.front().empty()) {
        status_ += "  · " + lines.front();
    }
    takeCaptured();
    auto current = shell_.screen();
    auto name = shell_.screenName();
    auto before = linesOf(screen_);
    auto after = linesOf(current);
    const bool same = sameScreen(name_, before, name, after);
    // The screen left keeps where its view was, for when it comes back.
    if (!same && !pageWasShown)
        keep(name_, before);
    // Another screen comes back where it was left (a new one, or one laid out anew, starts at
    // its top); on the same one, what the command brought up (an alert, an action sheet, the
    // cast bar) comes into view.
    if (!page_ && outcome.laidOutAnew) {
        offset_ = 0;
    } else if (!page_ && !same) {
        // Back on a screen with something new below all it showed the last time (the cast bar
        // a connection brought up while the player was over the page): that comes into view.
        arrive(name, after);
    } else if (!page_) {
        bringIntoView(changedRuns(before, after), after.size());
        forget(name_, before, name, after);
    }
    keep(name, after);
    screen_ = std::move(current);
    name_ = std::move(name);
    turnRan_ = false;
    redraw_ = true;
}

std::string InPlace::keptAs(const ScreenName& name, const std::vector<std::string>& screen) {
    // A screen that names no item is told apart from others of its class by its first row.
    if (!name.item.empty())
        return name.text();
    return name.text() + "\n" + (screen.empty() ? std::string() : screen.front());
}

const InPlace::Kept* InPlace::keptOf(const ScreenName& name, const std::vector<std::string>& screen) const {
    if (screen.empty())
        return nullptr;
    auto found = seen_.find(keptAs(name, screen));
    return found == seen_.end() ? nullptr : &found->second;
}

void InPlace::arrive(const ScreenName& name, const std::vector<std::string>& screen) {
    const auto* kept = keptOf(name, screen);
    if (!kept) {
        // A screen not seen before drawn over one that shows whole above it (the cast's controls
        // presented over the show page, drawn below it): what it adds below that one comes in.
        for (const auto& [as, other] : seen_)
            if (addedBelow(other.lines, screen) && (!kept || other.drawn > kept->drawn))
                kept = &other;
        offset_ = 0;
    } else {
        offset_ = kept->offset;
    }
    if (auto added = addedBelow(kept ? kept->lines : std::vector<std::string>{}, screen))
        bringIntoView({*added}, screen.size());
}

void InPlace::keep(const ScreenName& name, const std::vector<std::string>& screen) {
    if (screen.empty())
        return;
    const auto as = keptAs(name, screen);
    if (seen_.size() >= kScreensKept && !seen_.count(as)) {
        auto oldest = std::min_element(seen_.begin(), seen_.end(), [](const auto& a, const auto& b) {
            return a.second.drawn < b.second.drawn;
        });
        seen_.erase(oldest);
    }
    auto& kept = seen_[as];
    kept.lines = screen;
    kept.drawn = ++drawnCount_;
    // Help or the tree over the screen scrolls themselves, not the screen.
    if (!page_)
        kept.offset = offset_;
}

void InPlace::forget(const ScreenName& beforeName, const std::vector<std::string>& before, const ScreenName& afterName,
                     const std::vector<std::string>& after) {
    // The same screen kept under another first row now (one that names no item): kept once,
    // under the new one.
    if (!before.empty() && !after.empty() && keptAs(beforeName, before) != keptAs(afterName, after))
        seen_.erase(keptAs(beforeName, before));
}

std::size_t InPlace::rowsShown(std::size_t lines) const {
    const auto area = static_cast<std::size_t>(writer_.screenRows());
    // Past the area the last row says where the view is.
    return lines > area ? (area > 1 ? area - 1 : 1) : lines;
}

void InPlace::bringIntoView(const std::vector<std::pair<std::size_t, std::size_t>>& runs, std::size_t lines) {
    const std::size_t shown = rowsShown(lines);
    const auto visible = [&](std::size_t row) { return row >= offset_ && row < offset_ + shown; };
    // Overlays are drawn last: the last run out of sight is the one to show.
    for (auto run = runs.rbegin(); run != runs.rend(); ++run) {
        auto [begin, end] = *run;
        if (visible(begin) && visible(end - 1))
            continue;
        if (end - begin >= shown)
            offset_ = visible(begin) ? offset_ : begin;
        else
            offset_ = begin < offset_ ? begin : end - shown;
        return;
    }
}

Frame InPlace::frame() {
    Frame f;
    const auto area = static_cast<std::size_t>(writer_.screenRows());
    auto lines = page_ ? *page_ : linesOf(screen_);
    if (lines.size() > area) {
        const std::size_t shown = rowsShown(lines.size());
        offset_ = std::min(offset_, lines.size() - shown);
        f.lines.assign(lines.begin() + static_cast<std::ptrdiff_t>(offset_),
                       lines.begin() + static_cast<std::ptrdiff_t>(offset_ + shown));
        f.lines.push_back("-- lines " + std::to_string(offset_ + 1) + "-" + std::to_string(offset_ + shown) + " of " +
                          std::to_string(lines.size()) + ", PgUp/PgDn --");
    } else {
        offset_ = 0;
        f.lines = std::move(lines);
    }
    f.status = status_;
    if (secretFor_) {
        f.prompt = "secret text for " + secretFor_->id->text() + ": ";
        f.cursor = codePoints(f.prompt);
    } else {
        f.prompt = kPrompt + editor_.text();
        f.cursor = codePoints(kPrompt) + editor_.cursorColumn();
    }
    return f;
}

void runInPlace(InPlace& session, const std::atomic<bool>& interrupted, const std::function<void()>& betweenSteps) {
    while (!session.finished() && !interrupted.load()) {
        session.step(std::chrono::milliseconds(10));
        if (betweenSteps)
            betweenSteps();
    }
}

} // namespace shell
