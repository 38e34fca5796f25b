/*
 * Turns a viewer's text commands into events on the app's key window and prints the screen that
 * results. A line goes through run, which parses and echoes it, then execute and perform, which
 * look up the command's handler, let the app settle and gather the outcome. Elements are named by
 * the ids and keys of the last rendered screen, so a lookup has to happen before the next render
 * replaces them. Settling pumps the main run loop until no network, player or dispatch work
 * remains, and with virtual time waiting moves a manual clock from timer to timer. When an event
 * is refused, the error names what lies in front of the element where something does.
 */
#include "src/shell/Shell.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <ostream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/browser/InAppBrowser.hpp"
#include "platform/cast/CastContext.hpp"
#include "platform/cast/SessionManager.hpp"
#include "platform/cast/SimulatedReceiver.hpp"
#include "platform/core/Clock.hpp"
#include "platform/core/Url.hpp"
#include "platform/declarative/HostingController.hpp"
#include "platform/dispatch/RunLoop.hpp"
#include "platform/media/MediaTime.hpp"
#include "platform/media/PlayerItem.hpp"
#include "platform/media/PlayerLayer.hpp"
#include "platform/media/QueuePlayer.hpp"
#include "platform/net/URLSession.hpp"
#include "platform/ui/AccessibilityCustomAction.hpp"
#include "platform/ui/AlertController.hpp"
#include "platform/ui/Application.hpp"
#include "platform/ui/BarButtonItem.hpp"
#include "platform/ui/CollectionView.hpp"
#include "platform/ui/Control.hpp"
#include "platform/ui/GestureRecognizer.hpp"
#include "platform/ui/NavigationController.hpp"
#include "platform/ui/ScrollView.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/TableView.hpp"
#include "platform/ui/TextField.hpp"
#include "platform/ui/View.hpp"
#include "platform/ui/Window.hpp"
#include "services/src/Services.hpp"
#include "src/shell/ReceiverApplication.hpp"
#include "src/shell/Terminal.hpp"

namespace shell {

namespace ui = platform::ui;
using platform::dispatch::RunLoop;

namespace {

std::shared_ptr<ui::Window> keyWindow() {
    const auto& app = ui::Application::shared();
    if (auto window = app->keyWindow())
        return window;
    // Stands in while no window is key; the result is null when there is no delegate either, and
    // callers have to allow for that.
    return app->delegate() ? app->delegate()->window() : nullptr;
}

// The view controller on top: what the key window's root presents, all the way up.
std::shared_ptr<ui::ViewController> topPresented() {
    auto window = keyWindow();
    if (!window)
        return nullptr;
    auto vc = window->rootViewController();
    // Each step goes to what the current controller presents, so the loop ends at the front-most
    // one. Without a window or a root controller the result is null, which back() relies on when
    // it reads the window later.
    while (vc && vc->presentedViewController())
        vc = vc->presentedViewController();
    return vc;
}

// Depth-first search that returns the first match without looking inside it, so an outer scroll
// view wins over one nested in it. A hidden or nearly transparent view (alpha 0.01 or less) rules
// out its whole subtree, whatever its children say.
template <typename T> std::shared_ptr<T> firstVisible(const std::shared_ptr<ui::View>& view) {
    if (!view || view->isHidden() || view->alpha() <= 0.01)
        return nullptr;
    if (auto found = std::dynamic_pointer_cast<T>(view))
        return found;
    // The last subview is the front one: search front to back.
    const auto& subs = view->subviews();
    for (auto it = subs.rbegin(); it != subs.rend(); ++it)
        if (auto found = firstVisible<T>(*it))
            return found;
    return nullptr;
}

// The view an element lies in, for what is presented over it.
std::shared_ptr<ui::View> viewOf(const Target& t) {
    // One overload per alternative of Element: a new alternative does not compile until it has a
    // case here. The weak pointers are locked at the moment of asking, so an element that is gone
    // gives null, which behind() takes as nothing in front.
    struct Of {
        std::shared_ptr<ui::View> operator()(const ViewElement& e) const { return e.view.lock(); }
        // A row or an item is touched on its cell, where one is drawn.
        std::shared_ptr<ui::View> operator()(const RowElement& e) const {
            auto table = e.table.lock();
            // A row without a cell falls back to the table itself, so that a cover over the list
            // is still found.
            auto cell = table ? table->cellForRow(e.indexPath) : nullptr;
            return cell ? cell : std::shared_ptr<ui::View>(table);
        }
        std::shared_ptr<ui::View> operator()(const IndexTitleElement& e) const { return e.table.lock(); }
        std::shared_ptr<ui::View> operator()(const ItemElement& e) const {
            auto collection = e.collection.lock();
            auto cell = collection ? collection->cellForItem(e.indexPath) : nullptr;
            return cell ? cell : std::shared_ptr<ui::View>(collection);
        }
        std::shared_ptr<ui::View> operator()(const BarItemElement& e) const { return e.bar.lock(); }
        std::shared_ptr<ui::View> operator()(const BackElement& e) const {
            auto nav = e.navigation.lock();
            return nav ? nav->view() : nullptr;
        }
        // An alert's action has no view of its own to test, so refused() leaves the tap's own
        // error standing.
        std::shared_ptr<ui::View> operator()(const AlertActionElement&) const { return nullptr; }
        std::shared_ptr<ui::View> operator()(const NodeElement& e) const {
            auto host = e.host.lock();
            return host ? host->view() : nullptr;
        }
        std::shared_ptr<ui::View> operator()(const PageElementRef& e) const {
            auto browser = e.browser.lock();
            return browser ? browser->view() : nullptr;
        }
        std::shared_ptr<ui::View> operator()(const PageCloseElement& e) const {
            auto browser = e.browser.lock();
            return browser ? browser->view() : nullptr;
        }
    };
    return std::visit(Of{}, t.element);
}

// What a view drawn over an element is called in messages: its label, else its identifier.
std::string nameOfCover(const ui::View& cover) {
    // A label of nothing but spaces counts as missing, so the identifier gets its turn before the
    // plain "a view".
    for (const auto& name : {cover.accessibilityLabel(), cover.accessibilityIdentifier()})
        if (name && name->find_first_not_of(' ') != std::string::npos)
            return "\"" + *name + "\"";
    return "a view";
}

// Why the viewer's event did not reach `what` in `view`: the presentation in front of it (an
// alert, an action sheet, a presented screen) or a view drawn over it that takes the touches
// (an open side menu's dimmed layer). None when nothing is.
std::optional<std::string> behind(const std::shared_ptr<ui::View>& view, const std::string& what) {
    // A presentation is looked for first; views drawn over the element matter only when nothing is
    // presented over it.
    auto over = view ? view->presentationOver() : nullptr;
    if (!over) {
        if (auto cover = view ? view->coveredBy() : nullptr)
            return what + " is behind " + nameOfCover(*cover) +
                   ", drawn over it: only what is in front takes taps now";
        return std::nullopt;
    }
    // Climbs to the last presentation of the chain: with an alert shown over a sheet, the message
    // names the alert, the one that can be acted on.
    while (auto front = over->presentedViewController())
        over = front;
    if (auto alert = std::dynamic_pointer_cast<ui::AlertController>(over)) {
        const bool sheet = alert->preferredStyle() == ui::AlertControllerStyle::actionSheet;
        return what + " is behind the " + (sheet ? "action sheet" : "alert") + " \"" + alert->title().value_or("") +
               "\": only its actions take taps now";
    }
    // Tested before the general case because the way out differs: the back command closes the
    // browser page.
    if (std::dynamic_pointer_cast<platform::browser::InAppBrowser>(over))
        return what + " is behind the browser page: close it first (back)";
    return what + " is behind the screen presented over it: only that screen takes taps now";
}

// Answers in flight for longer than answerBound seconds, or that the services say they hold.
std::size_t heldAnswerCount(const ShellOptions& options) {
    // The larger of the two counts, not their sum, since one answer can appear in both. With 2
    // tasks over the bound and 3 reported by the services, 3 are held. Without a heldAnswers
    // callback the services' share is zero.
    const auto waited = platform::net::URLSession::tasksWaitingLongerThan(options.answerBound);
    return std::max(waited, options.heldAnswers ? options.heldAnswers() : std::size_t{0});
}

// Held answers do not count (none with heldAnswersToo).
bool busy(const ShellOptions& options, bool heldAnswersToo) {
    const auto inFlight = platform::net::URLSession::tasksInFlightEverywhere();
    // Counting no answer as held makes each request in flight keep the app busy, which is how
    // "wait answers" waits for the slow ones.
    const auto held = heldAnswersToo ? 0 : heldAnswerCount(options);
    // Compared rather than subtracted: the counts are unsigned, and the held one comes partly from
    // the services, so it may be the larger. With 3 in flight and 2 held the app is busy; with 2
    // and 2 only pending player loads or dispatch blocks can make it so.
    return inFlight > held || platform::media::PlayerItem::pendingLoads() > 0 ||
           platform::dispatch::diagnostics::busyBlocks() > 0;
}

} // namespace

// With virtual time the main run loop is reset and a manual clock becomes the shared one before
// the app is launched. Otherwise clock_ stays null, and that null is what settle, wait and the
// destructor test to tell the two modes apart.
Shell::Shell(ShellOptions options, std::ostream& out) : options_(options), out_(&out) {
    if (options_.virtualTime) {
        RunLoop::main().reset();
        clock_ = options_.virtualStart ? std::make_shared<platform::ManualClock>(platform::Date(*options_.virtualStart))
                                       : std::make_shared<platform::ManualClock>();
        platform::Clock::setShared(clock_);
    }
    // Applied here so that the launch already lays out at the chosen width.
    ui::Environment::shared()->applyPreset(options_.width);
}

Shell::~Shell() {
    // Only a shell with virtual time replaced the process-wide clock, so only that one resets the
    // loop and gives the clock up again.
    if (clock_) {
        RunLoop::main().reset();
        platform::Clock::setShared(nullptr);
    }
}

// The delegate has to be in place before launch, and activation follows launch. The result of
// settle is not used: an app still busy at the bound leaves a message in the output and the launch
// goes on.
void Shell::launch(std::shared_ptr<ui::ApplicationDelegate> delegate, ui::LaunchOptions options) {
    const auto& app = ui::Application::shared();
    app->setDelegate(std::move(delegate));
    app->launch(options);
    app->activate();
    settle();
}

std::size_t Shell::columns() const {
    auto preset = ui::Environment::shared()->preset();
    // The split view counts as a tablet, so it wraps at 120 columns too.
    bool tablet = preset == ui::EnvironmentPreset::tablet || preset == ui::EnvironmentPreset::tabletSplitView;
    return ScreenRenderer::columnsFor(tablet);
}

// The order matters: the pages are pruned before the renderer reads them, and the number check
// comes after the render because it reads the ids and targets that render left behind. The stored
// screen name is refreshed with each render as well.
std::string Shell::screen() {
    pages_.prune();
    // Control characters in the app's texts reach no terminal, in whatever mode.
    auto text = printableText(renderer_.render(keyWindow(), {columns()}, &pages_));
    screenName_ = screenNameOf(screenInFront(keyWindow()));
    checkNumbers();
    return text;
}

namespace {
// Null when the variable is not set, which switches off both the clash check and the command log.
const char* numberLogPath() {
    return std::getenv("VELK_SHELL_NUMBER_LOG");
}
} // namespace

// With VELK_SHELL_NUMBER_LOG set, every drawn screen is held against the run so far: a number
// drawn beside another key than before, or a key beside another number, is noted once. An
// element is its key (the app gives it where it makes the element), so the key is what is held.
void Shell::checkNumbers() {
    const char* path = numberLogPath();
    if (!path)
        return;
    std::string clashes;
    // Goes over the ids of the screen just drawn; an id whose target cannot be given any more is
    // passed over.
    for (int id : renderer_.ids()) {
        auto t = renderer_.target(id);
        if (!t)
            continue;
        // try_emplace keeps the first pairing of the run, so later screens are compared with the
        // first sighting and not with the previous one. If 12 was first "home.watch" and is later
        // drawn as "home.play", the clash names the two in that order.
        const auto [key, newNumber] = keyOfNumber_.try_emplace(id, t->key);
        // The insert into clashesNoted_ succeeds once per pairing, which keeps a clash that shows
        // on every redraw to a single line in the log.
        if (!newNumber && key->second != t->key && clashesNoted_.insert("[" + std::to_string(id) + "] " + t->key).second)
            clashes += "clash\t[" + std::to_string(id) + "] names two keys: " + key->second + ", " + t->key + "\n";
        // The same test the other way round, for a key that turns up under a second number.
        const auto [number, newKey] = numberOfKey_.try_emplace(t->key, id);
        if (!newKey && number->second != id && clashesNoted_.insert(t->key + " [" + std::to_string(id) + "]").second)
            clashes += "clash\t" + t->key + " has two numbers: [" + std::to_string(number->second) + "], [" +
                       std::to_string(id) + "]\n";
    }
    if (!clashes.empty())
        std::ofstream(path, std::ios::app) << clashes;
}

void Shell::show() {
    *out_ << screen() << std::flush;
}

bool Shell::settle(bool heldAnswersToo) {
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::milliseconds(static_cast<long long>(options_.idleBound * 1000));
    // Set once work of other threads was seen: only then can work be passing between them.
    bool othersSeen = false;
    // Besides answering, this remembers that other threads took part. A blocked wait sets that
    // flag as well, though it does not count as busy.
    const auto isBusy = [&] {
        const bool b = busy(options_, heldAnswersToo);
        othersSeen = othersSeen || b || platform::dispatch::diagnostics::blockedWaits() > 0;
        return b;
    };
    for (;;) {
        RunLoop::main().fireDue();
        std::size_t turns = RunLoop::main().runUntilIdle();
        if (clock_)
            RunLoop::main().waitForDelayedWork(std::chrono::seconds(5));
        // Idle is accepted only in a pass that ran no turns, because a turn may have started new
        // work. A first pass that runs 3 turns goes round again; a second that runs none goes on
        // to the quiet check.
        if (!isBusy()) {
            RunLoop::main().fireDue();
            if (turns != 0 || RunLoop::main().runUntilIdle() != 0)
                continue;
            // Work can pass between threads the counters do not see (a handler handing on to
            // another thread): once other threads were busy, idle counts only after a short quiet
            // spell. Work of the main queue alone (timers, their turns) needs none.
            if (othersSeen)
                RunLoop::main().waitForWork(std::chrono::milliseconds(50));
            // Asked again after the quiet spell: a hand-over between threads may have raised a
            // counter or queued a turn meanwhile, and then the loop starts over.
            if (!isBusy() && RunLoop::main().runUntilIdle() == 0) {
                // Reported here, on success, because this is the point where the shell goes on
                // without the held answers.
                noteHeldAnswers();
                return true;
            }
            continue;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            *out_ << "shell: the app did not become idle within " << options_.idleBound << " s\n";
            return false;
        }
        // A short pause between polls: the busy counters can fall without anything being queued on
        // the main loop, so they are read again every couple of milliseconds.
        RunLoop::main().waitForWork(std::chrono::milliseconds(2));
    }
}

void Shell::noteHeldAnswers() {
    const auto held = heldAnswerCount(options_);
    // Speaks up only when the count rises above the last one seen. Counts of 2, 2, 1, 2 print a
    // message at the first and the last: the drop to 1 lowers the mark, so the next rise is news
    // again.
    if (held > heldNoted_) {
        const bool one = held == 1;
        *out_ << "shell: " << held << (one ? " answer" : " answers") << " still on the way after "
              << options_.answerBound << " s: going on without " << (one ? "it" : "them") << " (wait answers waits for "
              << (one ? "it" : "them") << ")\n";
    }
    heldNoted_ = held;
}

// Lets the given number of seconds pass for the app, by sleeping in real time or by moving the
// manual clock. A negative time counts as zero, and both ways end with a settle.
void Shell::wait(double seconds) {
    if (!clock_) {
        const auto end = std::chrono::steady_clock::now() +
                         std::chrono::microseconds(static_cast<long long>(std::max(0.0, seconds) * 1e6));
        // Timers and queued work keep running while real time passes. The loop body runs before
        // the end is tested, so even a wait of 0 fires what is due.
        for (;;) {
            RunLoop::main().fireDue();
            RunLoop::main().runUntilIdle();
            auto now = std::chrono::steady_clock::now();
            if (now >= end)
                break;
            // At most 10 ms at a time, so that timers falling due are fired promptly, and never
            // past the end: with 4 ms left it waits 4 ms.
            RunLoop::main().waitForWork(std::min<std::chrono::nanoseconds>(end - now, std::chrono::milliseconds(10)));
        }
        settle();
        return;
    }
    // Settled before the target is worked out and deadlines are read, so that timers set by work
    // still queued are counted in.
    settle();
    const double target = clock_->monotonicNow() + std::max(0.0, seconds);
    // Moves from deadline to deadline so that each timer sees its own time and its work is done
    // before the next fires. From 100 with a wait of 10 and timers at 103 and 106, the clock goes
    // to 103, 106 and then 110. A timer for 105 set by the one at 103 still fires before 106,
    // because the next deadline is read afresh on each round.
    for (;;) {
        auto next = RunLoop::main().nextDeadline();
        // The tolerance takes in a deadline that equals the target but for floating-point
        // rounding.
        if (!next || *next > target + 1e-9)
            break;
        const double now = clock_->monotonicNow();
        // A deadline already past is fired without touching the clock, which therefore never goes
        // backwards.
        if (*next > now)
            clock_->advance(*next - now);
        // Firing at the later of the two times makes sure the timer counts as due even where the
        // advanced clock lands a rounding error short of its deadline.
        RunLoop::main().fireDue(std::max(*next, clock_->monotonicNow()));
        settle();
    }
    // Covers the stretch after the last timer, or the whole wait when there was none.
    const double now = clock_->monotonicNow();
    if (target > now)
        clock_->advance(target - now);
    // The target is passed explicitly for the same rounding reason as in the loop.
    RunLoop::main().fireDue(target);
    settle();
}

// Returns false for a line that does not parse or a command that fails, true otherwise. The parser
// gives either an error text or an optional command.
bool Shell::run(const std::string& line) {
    auto parsed = parseCommand(line);
    if (auto error = std::get_if<std::string>(&parsed)) {
        if (options_.echo)
            *out_ << "> " << printableText(line) << "\n";
        *out_ << "error: " << printableText(*error) << "\n" << std::flush;
        return false;
    }
    const auto& command = std::get<std::optional<Command>>(parsed);
    // A line that holds no command succeeds without an echo and without a redraw.
    if (!command)
        return true;
    // Logged and echoed before the command runs: both look the element up on the last rendered
    // screen, and running the command may draw another.
    logNumber(*command, echoOf(*command, line));
    if (options_.echo)
        *out_ << "> " << printableText(echoOf(*command, line)) << "\n";
    auto error = execute(*command);
    if (error) {
        *out_ << "error: " << printableText(*error) << "\n" << std::flush;
        return false;
    }
    return true;
}

// With VELK_SHELL_NUMBER_LOG set to a file, each command that names an element by number
// appends the key that number names, for moving scripts from numbers to keys.
void Shell::logNumber(const Command& command, const std::string& echo) const {
    const char* path = numberLogPath();
    // Commands without an element, or with one named by key, have no number to translate and are
    // not logged.
    if (!path || !command.id || !std::holds_alternative<int>(command.id->value))
        return;
    auto t = find(*command.id);
    // One line per command, separated by tabs: the echo, the key and, for a key the shell guessed,
    // "guess". For example "tap 12", "home.watch". A number not on the screen gives "(none)". The
    // echo comes from echoOf, so a password is masked here too.
    std::ofstream(path, std::ios::app) << echo << "\t" << (t ? t->key : std::string("(none)"))
                                       << (t && t->guessed ? "\tguess" : "") << "\n";
}

std::string Shell::echoOf(const Command& command, const std::string& line) const {
    // Text typed into a password field is echoed masked, as the screen shows it.
    if (command.kind == CommandKind::type && isSecretField(command))
        return "type " + command.id->word() + " " + std::string(command.text.size(), '*');
    // Trims blanks at both ends, and line endings at the end, so a line read from a script with
    // CRLF endings echoes like a typed one.
    auto first = line.find_first_not_of(" \t");
    auto last = line.find_last_not_of(" \t\r\n");
    return first == std::string::npos ? std::string() : line.substr(first, last - first + 1);
}

// The name holds either a number or a key. Both are looked up on the last rendered screen, so an
// id from an earlier screen finds nothing unless it was drawn again.
std::optional<Target> Shell::find(const ElementName& name) const {
    if (auto n = std::get_if<int>(&name.value))
        return renderer_.target(*n);
    return renderer_.target(std::get<std::string>(name.value));
}

// Covers both kinds of field that onEdit can type into, a field of the browser page and a toolkit
// text field. Without an element, or with one that is gone, the answer is no and the text is
// echoed as typed.
bool Shell::isSecretField(const Command& command) const {
    if (!command.id)
        return false;
    auto t = find(*command.id);
    if (!t)
        return false;
    if (auto page = t->as<PageElementRef>()) {
        auto browser = page->browser.lock();
        return browser && pages_.isPasswordField(browser, page->index);
    }
    auto view = t->as<ViewElement>();
    auto field = view ? std::dynamic_pointer_cast<ui::TextField>(view->view.lock()) : nullptr;
    return field && field->isSecureTextEntry();
}

// Writes to error exactly when it returns nothing. A returned target also means command.id is set,
// which handlers rely on when they use the id in later messages.
std::optional<Target> Shell::targetOf(const Command& command, std::string& error) {
    if (!command.id) {
        error = "no id given";
        return std::nullopt;
    }
    auto target = find(*command.id);
    if (!target)
        error = "no element " + command.id->text() + " on the screen";
    return target;
}

// Text the handler produced is printed even when the command failed, ahead of the error. The error
// itself is returned for run to print, and the screen is drawn only after a success that asks for
// it.
std::optional<std::string> Shell::execute(const Command& command) {
    auto outcome = perform(command);
    *out_ << printableText(outcome.text);
    if (outcome.error) {
        *out_ << std::flush;
        return outcome.error;
    }
    if (outcome.screen)
        show();
    *out_ << std::flush;
    return std::nullopt;
}

// Runs the handler and then brings the app to rest, so that the screen drawn next shows the
// finished effect of the command.
Outcome Shell::perform(const Command& command) {
    const auto& app = ui::Application::shared();
    // Marks where this command's addresses begin: with 2 in the list before and 3 after, only the
    // entry at index 2 is reported.
    const auto openedBefore = app->openedExternalURLs().size();
    auto outcome = (this->*handlerOf(command.kind))(command);
    // A failed command draws no screen and is not settled here. One that only prints, such as
    // help, is not settled either.
    if (outcome.error)
        outcome.screen = false;
    else if (outcome.screen)
        settle();
    // What the app hands to the system (a settings link) leaves the app: the device's own
    // browser shows it, so the viewer sees where the tap led.
    const auto& opened = app->openedExternalURLs();
    // Read after the settle, so an address opened by work the command merely set going is reported
    // as well.
    for (auto i = openedBefore; i < opened.size(); ++i)
        outcome.text += "(opened outside the app, in the device's browser: " +
                        addressShown(opened[i].url.absoluteString()) + ")\n";
    return outcome;
}

namespace {

Outcome failed(std::string why) {
    return Outcome{std::move(why), {}, false};
}

// Takes an optional error so that a handler can pass on the result of an event directly; if there
// is one, perform takes the request for a screen back.
Outcome done(std::optional<std::string> error = std::nullopt) {
    return Outcome{std::move(error), {}, true};
}

// For commands whose answer is the text itself: no settle and no screen follow.
Outcome printed(std::string text) {
    return Outcome{std::nullopt, std::move(text), false};
}

} // namespace

// Several kinds share a handler, which then looks at command.kind again: type and clear, and play,
// pause and seek. A new kind needs a row here, since a kind without one falls through to onScreen
// and merely redraws.
Shell::Handler Shell::handlerOf(CommandKind kind) {
    static const std::pair<CommandKind, Handler> table[] = {
        {CommandKind::tap, &Shell::onTap},
        {CommandKind::back, &Shell::onBack},
        {CommandKind::scroll, &Shell::onScroll},
        {CommandKind::type, &Shell::onEdit},
        {CommandKind::clear, &Shell::onEdit},
        {CommandKind::select, &Shell::onSelect},
        {CommandKind::action, &Shell::onAction},
        {CommandKind::alert, &Shell::onAlert},
        {CommandKind::play, &Shell::onPlayer},
        {CommandKind::pause, &Shell::onPlayer},
        {CommandKind::seek, &Shell::onPlayer},
        {CommandKind::width, &Shell::onWidth},
        {CommandKind::open, &Shell::onOpen},
        {CommandKind::shortcut, &Shell::onShortcut},
        {CommandKind::cast, &Shell::onCast},
        {CommandKind::background, &Shell::onBackground},
        {CommandKind::foreground, &Shell::onForeground},
        {CommandKind::wait, &Shell::onWait},
        {CommandKind::screen, &Shell::onScreen},
        {CommandKind::tree, &Shell::onTree},
        {CommandKind::help, &Shell::onHelp},
        {CommandKind::quit, &Shell::onQuit},
    };
    for (const auto& [k, handler] : table)
        if (k == kind)
            return handler;
    return &Shell::onScreen;
}

Outcome Shell::onTap(const Command& command) {
    std::string why;
    auto t = targetOf(command, why);
    if (!t)
        return failed(why);
    return done(refused(*t, command, tap(*t)));
}

// An event's error, said as what stands in front of the element when something does.
std::optional<std::string> Shell::refused(const Target& t, const Command& command, std::optional<std::string> error) {
    // What stands in front is looked for only after an error. A tap that worked may itself have
    // opened an alert over its element, and that must not read as a refusal.
    if (!error)
        return error;
    if (auto why = behind(viewOf(t), command.id ? command.id->text() : std::string("the element")))
        return why;
    return error;
}

// The same event as a tap, but accepted only for table rows and collection items.
Outcome Shell::onSelect(const Command& command) {
    std::string why;
    auto t = targetOf(command, why);
    if (!t)
        return failed(why);
    if (!t->isListEntry())
        return failed(command.id->text() + " is not a table row or collection item");
    return done(refused(*t, command, tap(*t)));
}

Outcome Shell::onBack(const Command&) {
    return done(back());
}

Outcome Shell::onScroll(const Command& command) {
    return done(scroll(command));
}

Outcome Shell::onEdit(const Command& command) {
    std::string why;
    auto t = targetOf(command, why);
    if (!t)
        return failed(why);
    const std::string name = command.id->text();
    // Clearing a page's field is the same as setting it to the empty text.
    const std::string text = command.kind == CommandKind::type ? command.text : std::string();
    if (auto page = t->as<PageElementRef>()) {
        auto browser = page->browser.lock();
        // Checked before the field is set, because the shell changes the page's fields itself and
        // no toolkit touch is there to be refused.
        if (auto why = behind(viewOf(*t), name))
            return failed(*why);
        if (!browser || !pages_.setField(browser, page->index, text))
            return failed(name + " is not a field of the page");
        return done();
    }
    auto view = t->as<ViewElement>();
    auto field = view ? std::dynamic_pointer_cast<ui::TextField>(view->view.lock()) : nullptr;
    if (!field)
        return failed(name + " is not a text field");
    // Editing needs the focus, so a field that is not being edited is tapped first, as a viewer
    // would. The result of refused can be dereferenced because it is given an error, and then it
    // always returns one.
    if (!field->isEditing() && !field->tap())
        return failed(*refused(*t, command, "the text field " + name + " does not take the focus"));
    // Clearing an empty field leaves it as it is: nothing to refuse.
    if (command.kind == CommandKind::clear && field->text().empty() && !field->isBehind())
        return done();
    // The change goes through the field's own typing and clearing, which may turn it down; the
    // command then fails instead of redrawing.
    bool changed = command.kind == CommandKind::type ? field->typeText(text) : field->clear();
    if (!changed)
        return failed(*refused(*t, command, "the text field " + name + " refused the change"));
    return done();
}

Outcome Shell::onAction(const Command& command) {
    std::string why;
    auto t = targetOf(command, why);
    if (!t)
        return failed(why);
    std::shared_ptr<ui::View> element;
    // A row's or an item's actions sit on its cell, so the cell is looked up first. An entry with
    // no cell at the moment, like an element of another kind, has no actions and gets the "has no
    // action" error.
    if (auto v = t->as<ViewElement>()) {
        element = v->view.lock();
    } else if (auto row = t->as<RowElement>()) {
        if (auto table = row->table.lock())
            element = table->cellForRow(row->indexPath);
    } else if (auto item = t->as<ItemElement>()) {
        if (auto c = item->collection.lock())
            element = c->cellForItem(item->indexPath);
    }
    std::vector<std::shared_ptr<ui::AccessibilityCustomAction>> actions;
    if (element)
        actions = element->accessibilityCustomActions();
    // The name has to match in full, including case; null entries in the list are skipped.
    auto found = std::find_if(actions.begin(), actions.end(),
                              [&](const auto& a) { return a && a->name() == command.text; });
    if (found == actions.end())
        return failed(command.id->text() + " has no action \"" + command.text + "\"");
    // Asked before performing, so an action on a covered element is refused with the reason
    // instead of being run.
    if (auto why = behind(element, command.id->text()))
        return failed(*why);
    element->performCustomAction(command.text);
    return done();
}

// Looks only at the front-most presentation: an alert with another screen presented over it does
// not count as shown.
Outcome Shell::onAlert(const Command& command) {
    auto alert = std::dynamic_pointer_cast<ui::AlertController>(topPresented());
    if (!alert)
        return failed("no alert is shown");
    // Chooses the action by its title, whereas tapping an alert's element goes by index. A missing
    // action and a disabled one give the same error.
    if (!alert->tapAction(command.text))
        return failed("the alert has no enabled action \"" + command.text + "\"");
    return done();
}

Outcome Shell::onPlayer(const Command& command) {
    return done(player(command));
}

Outcome Shell::onWidth(const Command& command) {
    static const std::pair<const char*, ui::EnvironmentPreset> presets[] = {
        {"phone", ui::EnvironmentPreset::phonePortrait},
        {"landscape", ui::EnvironmentPreset::phoneLandscape},
        {"tablet", ui::EnvironmentPreset::tablet},
        {"split", ui::EnvironmentPreset::tabletSplitView},
    };
    for (const auto& [name, preset] : presets)
        if (command.text == name)
            ui::Environment::shared()->applyPreset(preset);
    auto outcome = done();
    // Marks the outcome for the caller of perform; execute does not read it.
    outcome.laidOutAnew = true;
    return outcome;
}

Outcome Shell::onOpen(const Command& command) {
    const auto& app = ui::Application::shared();
    auto url = platform::Url::parse(command.text);
    // A scheme is required: "show/12" may parse as a relative address, but nothing says who should
    // open it.
    if (!url || !url->scheme())
        return failed("\"" + command.text + "\" is not an address");
    bool handled;
    if (url->scheme() == "http" || url->scheme() == "https") {
        // A universal link reaches the app as a browsing activity.
        ui::UserActivity activity;
        activity.activityType = std::string(ui::UserActivity::browsingWebType);
        activity.webpageURL = *url;
        handled = app->continueUserActivity(activity);
    } else {
        handled = app->openURL(*url);
    }
    // An address the app does not handle is no error: the command succeeds, with a note above the
    // screen.
    auto outcome = done();
    if (!handled)
        outcome.text = "(the app did not handle " + command.text + ")\n";
    return outcome;
}

Outcome Shell::onShortcut(const Command& command) {
    auto item = quickAction(command.text);
    if (!item)
        return failed("no quick action \"" + command.text + "\" (help lists the app's quick actions)");
    auto handled = ui::Application::shared()->performShortcut(*item);
    // The answer is optional: only an explicit false earns the note, and no answer at all passes
    // without a word.
    auto outcome = done();
    if (handled && !*handled)
        outcome.text = "(the app did not handle the quick action " + command.text + ")\n";
    return outcome;
}

Outcome Shell::onCast(const Command& command) {
    return done(cast(command.text));
}

Outcome Shell::onBackground(const Command&) {
    ui::Application::shared()->enterBackground();
    return done();
}

Outcome Shell::onForeground(const Command&) {
    ui::Application::shared()->activate();
    return done();
}

Outcome Shell::onWait(const Command& command) {
    if (command.text == "answers") {
        // Here slow answers count as work, so this waits for them up to the idle bound. If that
        // runs out, settle has printed its message and the command still succeeds.
        settle(true);
        return done();
    }
    wait(command.seconds);
    return done();
}

Outcome Shell::onScreen(const Command&) {
    return done();
}

Outcome Shell::onTree(const Command&) {
    // Settles by itself because perform does so only for outcomes that ask for a screen. The views
    // are described as they are now, while the ids in the tree are those of the last render.
    settle();
    const auto front = screenInFront(keyWindow());
    return printed(renderer_.tree(keyWindow(), front.get(), screenNameOf(front).text()));
}

Outcome Shell::onHelp(const Command&) {
    return printed(help());
}

Outcome Shell::onQuit(const Command&) {
    // The app is wound down before the shell reports itself finished.
    stop();
    finished_ = true;
    return printed({});
}

// A quick action the app registers, by its type or the type's last word ("search" for
// "….search").
std::optional<ui::ApplicationShortcutItem> Shell::quickAction(const std::string& name) const {
    const auto& items = ui::Application::shared()->shortcutItems();
    if (!items)
        return std::nullopt;
    // Full types are tried over the whole list first, so an exact match wins over an earlier entry
    // that merely ends in the same word.
    for (const auto& i : *items)
        if (i.type == name)
            return i;
    for (const auto& i : *items) {
        // Compares what follows the last dot: in "app.search" the dot is at 3, so the text from 4
        // on, "search", is matched. A type without a dot can be named only in full.
        auto dot = i.type.find_last_of('.');
        if (dot != std::string::npos && i.type.substr(dot + 1) == name)
            return i;
    }
    return std::nullopt;
}

// Joins the command list, the app's quick actions and the local sample accounts into one text. The
// two halves are wrapped separately because only the command list has a second column to hang its
// continuation lines under.
std::string Shell::help() const {
    // 80 columns whatever the width: the help is read on any terminal. A command's text goes on
    // in its own column.
    constexpr std::size_t kHelpColumns = 80;
    // A line too long keeps its example whole on a line of its own.
    std::string list;
    std::istringstream lines(helpText());
    for (std::string line; std::getline(lines, line);) {
        // The last ": " of a line introduces its example.
        auto example = line.rfind(": ");
        // Measured in code points, not bytes, so accented letters do not make a line seem too
        // long. With the ": " at 60 the first line keeps 61 characters, colon included, and the
        // example from 62 on moves to its own line, indented to the text column.
        if (codePoints(line) > kHelpColumns && example != std::string::npos)
            line = line.substr(0, example + 1) + "\n" + std::string(kHelpTextColumn, ' ') + line.substr(example + 2);
        list += line + "\n";
    }
    std::string text = wrapLines(list, kHelpColumns, kHelpTextColumn);
    // Marks the end of the part already wrapped; what is appended from here on is wrapped at the
    // end.
    const std::size_t commands = text.size();
    const auto& items = ui::Application::shared()->shortcutItems();
    if (items && !items->empty()) {
        text += "\nQuick actions (shortcut TYPE, or the type's last word):\n";
        for (const auto& i : *items)
            text += "  " + i.type + "  " + i.localizedTitle + "\n";
    }
    // The sample accounts the local services know.
    std::ifstream file(services::Options{}.dataDir / "identity" / "accounts.json");
    // Parsing without exceptions: a file that is missing or not valid JSON gives a discarded
    // value, and the section is simply left out.
    auto json = nlohmann::json::parse(file, nullptr, false);
    if (!json.is_discarded() && json.contains("accounts") && json["accounts"].is_array()) {
        text += "\nSample accounts of the local services (e-mail, password):\n";
        // Entries that are not objects, or have no e-mail, are skipped; the object test also has
        // to come first because value() throws on other types.
        for (const auto& a : json["accounts"])
            if (a.is_object() && a.value("email", "") != "")
                text += "  " + a.value("email", "") + "  " + a.value("password", "") + "  (" +
                        a.value("displayName", "") + ")\n";
    }
    return text.substr(0, commands) + wrapLines(text.substr(commands), kHelpColumns);
}

// Sends one tap by the way that suits the element's kind and returns nothing on success. Every
// case locks its weak pointer first, since the view may have gone since the screen was drawn.
std::optional<std::string> Shell::tap(const Target& t) {
    const std::string name = t.title.empty() ? std::string("the element") : "\"" + t.title + "\"";
    // Holds references to the shell and to the local name, which is fine because the visitor lives
    // no longer than the visit at the end.
    struct Tapper {
        Shell& shell;
        const std::string& name;
        std::optional<std::string> operator()(const ViewElement& e) const {
            auto view = e.view.lock();
            if (!view)
                return std::string("the element is gone");
            // A control's answer is final: if it refuses, its gesture recognisers are not tried.
            if (auto control = std::dynamic_pointer_cast<ui::Control>(view)) {
                if (!control->tap())
                    return name + " does not take taps now";
                return std::nullopt;
            }
            // The recognisers are tried in order and the first that accepts ends the tap. Failing
            // those, the view gets the accessibility double tap, the last resort before the
            // refusal.
            for (const auto& g : view->gestureRecognizers())
                if (auto tapRecogniser = std::dynamic_pointer_cast<ui::TapGestureRecognizer>(g))
                    if (tapRecogniser->tap())
                        return std::nullopt;
            if (view->doubleTapForAccessibility())
                return std::nullopt;
            return name + " does not take taps (try action ID NAME)";
        }
        std::optional<std::string> operator()(const RowElement& e) const {
            if (auto table = e.table.lock())
                return table->tapRow(e.indexPath) ? std::nullopt : std::optional<std::string>(name + " does not take taps now");
            return std::string("the list is gone");
        }
        std::optional<std::string> operator()(const IndexTitleElement& e) const {
            if (auto table = e.table.lock()) {
                if (!table->tapSectionIndexTitle(e.index))
                    return name + " names no section";
                return std::nullopt;
            }
            return std::string("the list is gone");
        }
        std::optional<std::string> operator()(const ItemElement& e) const {
            if (auto c = e.collection.lock())
                return c->tapItem(e.indexPath) ? std::nullopt : std::optional<std::string>(name + " does not take taps now");
            return std::string("the list is gone");
        }
        std::optional<std::string> operator()(const BarItemElement& e) const {
            // With its bar still there the item is pressed through the bar; otherwise it is
            // pressed directly.
            auto bar = e.bar.lock();
            if (auto item = e.item.lock(); item && (bar ? bar->pressItem(*item) : item->press()))
                return std::nullopt;
            return name + " does not respond now";
        }
        std::optional<std::string> operator()(const BackElement& e) const {
            if (auto nav = e.navigation.lock(); nav && nav->tapBackButton())
                return std::nullopt;
            return std::string("nothing to go back to");
        }
        std::optional<std::string> operator()(const AlertActionElement& e) const {
            if (auto alert = e.alert.lock(); alert && alert->tapAction(e.index))
                return std::nullopt;
            return name + " is not enabled";
        }
        std::optional<std::string> operator()(const NodeElement& e) const {
            if (auto host = e.host.lock(); host && host->tap(e.path))
                return std::nullopt;
            return name + " does not take taps";
        }
        std::optional<std::string> operator()(const PageElementRef& e) const {
            // The shell is the page's engine: it hands on no touch the toolkit would not.
            if (auto browser = e.browser.lock(); browser && browser->view()->isBehind())
                return name + " does not take taps now";
            if (auto browser = e.browser.lock())
                return shell.pages_.activate(browser, e.index);
            return std::string("the browser is closed");
        }
        std::optional<std::string> operator()(const PageCloseElement& e) const {
            if (auto browser = e.browser.lock(); browser && browser->tapDismissButton())
                return std::nullopt;
            return std::string("the browser is closed");
        }
    };
    return std::visit(Tapper{*this, name}, t.element);
}

std::optional<std::string> Shell::back() {
    auto top = topPresented();
    // A browser page in front takes the back command for itself: it is dismissed, and no
    // navigation controller beneath it is searched.
    if (auto browser = std::dynamic_pointer_cast<platform::browser::InAppBrowser>(top)) {
        browser->tapDismissButton();
        return std::nullopt;
    }
    // The back button of a screen under a presentation is out of reach: the toolkit refuses
    // the tap and the shell says what is in front.
    auto window = keyWindow();
    // The front-most navigation controller with somewhere to go back to.
    std::shared_ptr<ui::NavigationController> nav;
    // Starts at the front-most controller and works down through those that present it. If a
    // presented screen has nowhere to go back to, the one beneath is still found; its tap is then
    // refused and the error can name what is in front. With no window, top is null and the loop,
    // which reads window, is not entered.
    for (auto vc = top; vc && !nav; vc = vc->presentingViewController()) {
        // Kept in a std::function because the search calls itself by name.
        std::function<std::shared_ptr<ui::NavigationController>(const std::shared_ptr<ui::ViewController>&)> find =
            [&](const std::shared_ptr<ui::ViewController>& c) -> std::shared_ptr<ui::NavigationController> {
            if (!c)
                return nullptr;
            if (auto n = std::dynamic_pointer_cast<ui::NavigationController>(c)) {
                // The innermost controller goes first: one nested in the top screen is preferred,
                // and the outer is used only when the inner search finds nothing. A stack of one
                // screen has nothing to go back to and does not qualify.
                if (auto inner = find(n->topViewController()))
                    return inner;
                return n->viewControllers().size() > 1 ? n : nullptr;
            }
            for (const auto& child : c->childrenForAppearance())
                if (auto inner = find(child))
                    return inner;
            return nullptr;
        };
        nav = find(vc);
        // Tested after the search, so the root's own tree is still looked through before the walk
        // ends.
        if (vc == window->rootViewController())
            break;
    }
    if (!nav)
        return std::string("there is no back button on this screen");
    if (!nav->tapBackButton()) {
        if (auto why = behind(nav->view(), "the back button"))
            return why;
        return std::string("the back button does not take taps now");
    }
    return std::nullopt;
}

// With an element named, scrolls the list that holds it, otherwise the front-most visible scroll
// view. Rows and items know their list; other views have to find theirs.
std::optional<std::string> Shell::scroll(const Command& command) {
    std::shared_ptr<ui::ScrollView> view;
    if (command.id) {
        auto t = find(*command.id);
        if (!t)
            return "no element " + command.id->text() + " on the screen";
        if (auto row = t->as<RowElement>()) {
            view = row->table.lock();
        } else if (auto item = t->as<ItemElement>()) {
            view = item->collection.lock();
        } else if (auto e = t->as<ViewElement>()) {
            // Starts at the view itself and climbs, so a scroll view can be named directly and the
            // innermost one around an element is taken.
            for (auto v = e->view.lock(); v && !view; v = v->superview())
                view = std::dynamic_pointer_cast<ui::ScrollView>(v);
        }
        if (!view)
            return command.id->text() + " is not in a scrolling list";
    } else {
        view = firstVisible<ui::ScrollView>(keyWindow());
        if (!view)
            return std::string("nothing scrolls on this screen");
    }
    const auto size = view->bounds().size;
    const auto from = view->contentOffset();
    auto to = from;
    // A step is 80 percent of the visible size, so a fifth of the old content stays in view. With
    // a height of 600, "down" takes y from 200 to 680. Nothing is clamped here: "up" from 100 asks
    // for -380 and leaves the limits to the scroll view.
    if (command.text == "down")
        to.y += size.height * 0.8;
    else if (command.text == "up")
        to.y -= size.height * 0.8;
    else if (command.text == "right")
        to.x += size.width * 0.8;
    else
        to.x -= size.width * 0.8;
    // Gives the drag a point on the way (y 440 between 200 and 680), so it moves in two steps
    // instead of one jump.
    const ui::Point middle{(from.x + to.x) / 2, (from.y + to.y) / 2};
    if (!view->drag({middle, to}, {}, to)) {
        if (auto why = behind(view, command.id ? command.id->text() : std::string("the list")))
            return why;
        return std::string("the list does not scroll now");
    }
    return std::nullopt;
}

namespace {

// The sliders of the screen the player's picture is on, faded out with the controls or not;
// a hidden one (a live stream's) is none.
void sliders(const std::shared_ptr<ui::View>& view, std::vector<std::shared_ptr<ui::Slider>>& found) {
    // Unlike firstVisible this does not look at alpha, so controls that have faded out are still
    // found.
    if (!view || view->isHidden())
        return;
    if (auto slider = std::dynamic_pointer_cast<ui::Slider>(view))
        found.push_back(slider);
    for (const auto& sub : view->subviews())
        sliders(sub, found);
}

std::vector<std::shared_ptr<ui::Slider>> slidersBeside(const std::shared_ptr<ui::View>& layer) {
    auto screen = layer;
    // Climbs from the picture to the nearest view a view controller owns, or to the top of the
    // tree if there is none, and so keeps the search to that one screen.
    while (screen && !screen->owningViewController() && screen->superview())
        screen = screen->superview();
    std::vector<std::shared_ptr<ui::Slider>> found;
    sliders(screen, found);
    return found;
}

// Why the viewer cannot move the player to `seconds` now, if they cannot: the screen's slider
// is switched off (a rating card, a preroll), or what plays does not reach that far (the
// chime before a programme is three seconds long). Before the item is ready the player holds
// the seek until it is.
std::optional<std::string> seekRefusal(const std::shared_ptr<ui::View>& layer,
                                       const platform::media::QueuePlayer& player, double seconds) {
    // The item is used without a test: the caller has to make sure that the player has a current
    // one, as player() does.
    const auto& item = player.currentItem();
    const auto where =
        "(" + clockText(player.currentTime().seconds()) + " / " + clockText(item->duration().seconds()) + ")";
    const auto shown = slidersBeside(layer);
    // One enabled slider is enough to allow the seek, and a screen without sliders does not forbid
    // it.
    if (!shown.empty() &&
        std::none_of(shown.begin(), shown.end(), [](const auto& slider) { return slider->isEnabled(); }))
        return "the player does not seek now: its slider is off for what plays " + where;
    const auto ranges = item->seekableTimeRanges();
    // No ranges yet means the item is not ready, which is not a reason to refuse.
    if (ranges.empty())
        return std::nullopt;
    // Allows for rounding at the ends of a range: 180 is accepted where the range ends at
    // 179.9999999. For a chime running from 0 to 3, a seek to 10 lies outside and is refused with
    // both ends named.
    constexpr double kSlack = 1e-6;
    for (const auto& range : ranges)
        if (seconds >= range.start.seconds() - kSlack && seconds <= range.end().seconds() + kSlack)
            return std::nullopt;
    return "the player cannot seek to " + clockText(seconds) + " now: what plays runs from " +
           clockText(ranges.front().start.seconds()) + " to " + clockText(ranges.back().end().seconds()) +
           " " + where;
}

} // namespace

std::optional<std::string> Shell::player(const Command& command) {
    // Takes the front-most visible player layer, so with two on the screen the one drawn later is
    // controlled.
    auto layer = firstVisible<platform::media::PlayerLayer>(keyWindow());
    if (!layer || !layer->player())
        return std::string("no player on this screen");
    const auto& p = layer->player();
    // Checked for play and pause as well as seek, and it is what seekRefusal depends on.
    if (!p->currentItem())
        return std::string("the player has nothing to play now");
    if (command.kind == CommandKind::play) {
        p->play();
    } else if (command.kind == CommandKind::pause) {
        p->pause();
    } else {
        // The player is touched only once the seek is known to be possible for a viewer.
        if (auto why = seekRefusal(layer, *p, command.seconds))
            return why;
        p->seek(platform::media::MediaTime::fromSeconds(command.seconds));
    }
    return std::nullopt;
}

std::optional<std::string> Shell::cast(const std::string& what) {
    if (!platform::cast::CastContext::isSharedInstanceInitialized())
        return std::string("the app has not set up casting");
    auto context = platform::cast::CastContext::sharedInstance();
    // The simulated receiver is made and announced at the first cast command, whichever it is, and
    // kept for later ones, so "connect" after "drop" goes to the same device. Without a services
    // address it has no receiver application installed.
    if (!receiver_) {
        receiver_ = platform::cast::SimulatedReceiver::create();
        if (!options_.servicesURL.empty())
            installReceiverApplication(*receiver_, options_.servicesURL);
        context->addDevice(receiver_);
    }
    if (what == "connect") {
        // Any word other than "connect" and "drop" ends the session from the sender's side, and
        // each of the three is an error when it has no effect.
        if (!context->sessionManager()->startSession(receiver_))
            return std::string("the cast session did not start");
    } else if (what == "drop") {
        // The device's side ending it (switched off, out of range), unlike the sender's disconnect.
        if (!receiver_->isConnected())
            return std::string("no connected cast session to drop");
        receiver_->disconnect();
    } else if (!context->sessionManager()->endSession()) {
        return std::string("no cast session to end");
    }
    return std::nullopt;
}

// Can be called more than once: the flag is set before any work, so later calls, or one made while
// the app settles, return at once.
void Shell::stop() {
    if (stopped_)
        return;
    stopped_ = true;
    const auto& app = ui::Application::shared();
    if (app->isLaunched()) {
        // The app goes through the background before it is terminated, with a settle after each
        // step, so that work started on leaving the foreground can finish while the app still
        // runs. An app that was never launched is left alone.
        app->enterBackground();
        settle();
        app->terminate();
        settle();
    }
}

} // namespace shell
