/*
 * Builds toast views, shows them over a host and takes them away again, with one record per host
 * of the toasts shown and those waiting. A new toast is shown at once or queued; showing it starts
 * its timer, and the timer, a tap or a hide call starts the fade out. When the fade is over, a
 * delayed block removes the view, runs the completion and shows the next waiting toast. The table
 * of hosts has no lock and relies on the calls staying on the main thread.
 */
#include "platform/vendor/toast/Toast.hpp"

#include <algorithm>
#include <deque>
#include <map>
#include <utility>

#include "platform/core/Clock.hpp"
#include "platform/dispatch/Dispatch.hpp"
#include "platform/ui/MainThread.hpp"

namespace platform::toast {

ToastManager& ToastManager::shared() {
    static ToastManager manager;
    return manager;
}

// The friend of ToastView through which the free functions here reach its private state, so the
// public class offers no setters for it.
struct ToastAccess {
    static ToastView& of(const std::shared_ptr<ToastView>& t) { return *t; }
    static void setActive(ToastView& t, bool active) { t.active_ = active; }
    // Called when the toast is shown, not when it is made, so time spent in the queue does not
    // count: a 1 second toast shown at 1.2 expires at 2.2. Without a duration the expiry stays
    // none.
    static void setExpiry(ToastView& t) {
        if (t.duration_) {
            t.expiry_ = Clock::shared()->monotonicNow() + *t.duration_;
        }
    }
    // Empties the stored function as it hands it out, so a completion can run only once and the
    // toast no longer holds what it captured.
    static ToastCompletion takeCompletion(ToastView& t) { return std::exchange(t.completion_, nullptr); }
    static std::shared_ptr<ToastView> make(std::optional<std::string> message,
                                           std::optional<std::string> title, std::shared_ptr<ui::Image> image,
                                           const ToastStyle& style, ToastPosition position,
                                           std::optional<double> duration, bool activity,
                                           ToastCompletion completion);
};

namespace {

// The host is held weakly so that this record does not keep it alive. New toasts go to the back of
// both lists, which makes the front the oldest.
struct HostState {
    std::weak_ptr<ui::View> host;
    std::vector<std::shared_ptr<ToastView>> active;
    std::deque<std::shared_ptr<ToastView>> queue;
};

// Keyed by the host's address, which a later view may get again once the host is destroyed. The
// weak pointer in the record tells the two apart.
std::map<const ui::View*, HostState>& hosts() {
    static std::map<const ui::View*, HostState> table;
    return table;
}

// Finds or creates the record of a host. Records of destroyed hosts are dropped first, so a new
// view at a reused address does not inherit old toasts. Dropping or adding other records leaves
// references to a live host's record valid, as std::map keeps its elements in place.
HostState& stateOf(const std::shared_ptr<ui::View>& host) {
    auto& table = hosts();
    for (auto it = table.begin(); it != table.end();) {
        // erase() returns the following iterator; stepping on from the erased one would be
        // undefined.
        it = it->second.host.expired() ? table.erase(it) : std::next(it);
    }
    auto& state = table[host.get()];
    state.host = host;
    return state;
}

// The lookup for readers: it neither adds a record nor drops one, and treats the record of a
// destroyed host as absent.
const HostState* findState(const ui::View& host) {
    auto found = hosts().find(&host);
    if (found == hosts().end() || found->second.host.expired()) {
        return nullptr;
    }
    return &found->second;
}

// Places the toast in the host's coordinates, centred across it. With the default style, a 400 by
// 800 host gives a message toast a width of 320 at x 40, and a centred activity toast 100 by 100
// at (150, 350).
ui::Rect toastFrame(const ui::View& host, const ToastView& toast) {
    const auto& style = toast.style();
    auto bounds = host.bounds();
    double lines = 0;
    double textHeight = 0;
    if (toast.title()) {
        textHeight += style.titleFont.lineHeight();
        ++lines;
    }
    if (toast.message()) {
        // Each text present adds one line height of its font, whatever its length.
        textHeight += style.messageFont.lineHeight();
        ++lines;
    }
    double height = 2 * style.verticalPadding + textHeight;
    if (toast.isActivity()) {
        height = style.activitySize.height;
    } else if (toast.image()) {
        // The image shares the height with the text, so the taller of the two counts: an 80 high
        // image with padding of 10 needs at least 100.
        height = std::max(height, style.imageSize.height + 2 * style.verticalPadding);
    }
    // The cap applies to activity toasts as well: on a host 100 high, the default 0.8 cuts their
    // height from 100 to 80.
    height = std::min(height, bounds.size.height * style.maxHeightPercentage);
    double width =
        toast.isActivity() ? style.activitySize.width : bounds.size.width * style.maxWidthPercentage;
    auto safe = host.safeAreaInsets();
    double y = 0;
    switch (toast.position()) {
    case ToastPosition::top:
        y = safe.top + style.verticalPadding;
        break;
    case ToastPosition::center:
        y = (bounds.size.height - height) / 2;
        break;
    case ToastPosition::bottom:
        y = bounds.size.height - height - style.verticalPadding - safe.bottom;
        break;
    }
    return {{(bounds.size.width - width) / 2, y}, {width, height}};
}

void showNow(const std::shared_ptr<ui::View>& host, HostState& state,
             const std::shared_ptr<ToastView>& toast);

// Starts the fade out; the view leaves the host and the completion runs when it is over.
void fadeOut(HostState& state, const std::shared_ptr<ToastView>& toast, bool didTap) {
    // Marked inactive before the delay, so that during the fade a second tap is refused and the
    // expiry timer does nothing.
    ToastAccess::setActive(*toast, false);
    std::erase(state.active, toast);
    toast->setAlpha(0);
    // The delayed block holds the toast strongly, to keep it alive through the fade, but the host
    // only weakly.
    std::weak_ptr<ui::View> weakHost = state.host;
    dispatch::DispatchQueue::main()->asyncAfter(toast->style().fadeDuration, [toast, didTap, weakHost] {
        toast->removeFromSuperview();
        // Runs before the queue is looked at, so a toast the completion makes or a queue it clears
        // is taken into account below.
        if (auto completion = ToastAccess::takeCompletion(*toast)) {
            completion(didTap);
        }
        auto host = weakHost.lock();
        // With the host gone there is nowhere to show a waiting toast, but the completion has
        // already run.
        if (!host) {
            return;
        }
        // Looked up afresh, since the record may have changed or been dropped during the fade.
        auto& state = stateOf(host);
        bool showing = std::any_of(state.active.begin(), state.active.end(),
                                   [](const auto& t) { return !t->isActivity(); });
        // Activity toasts do not hold up the queue. If another message toast is showing, the queue
        // waits for the end of that one's fade, which comes through here again.
        if (!showing && !state.queue.empty()) {
            // The pointer is copied before the pop, which destroys the queue's own.
            auto next = state.queue.front();
            state.queue.pop_front();
            showNow(host, state, next);
        }
    });
}

// Used both for a toast shown at once and for one leaving the queue. The frame is computed here,
// from the host's bounds at this moment.
void showNow(const std::shared_ptr<ui::View>& host, HostState& state,
             const std::shared_ptr<ToastView>& toast) {
    auto& t = ToastAccess::of(toast);
    ToastAccess::setActive(t, true);
    ToastAccess::setExpiry(t);
    toast->setFrame(toastFrame(*host, *toast));
    host->addSubview(toast);
    // Animations apply their end state at once: the fade in shows the toast straight away.
    toast->setAlpha(1);
    state.active.push_back(toast);
    // An activity toast has no duration, so no timer is set and it stays until hidden.
    if (auto duration = toast->duration()) {
        std::weak_ptr<ToastView> weakToast = toast;
        std::weak_ptr<ui::View> weakHost = host;
        dispatch::DispatchQueue::main()->asyncAfter(*duration, [weakToast, weakHost] {
            auto toast = weakToast.lock();
            auto host = weakHost.lock();
            // The timer is not cancelled when a toast is hidden or tapped early; it finds the
            // toast gone or inactive and does nothing.
            if (toast && host && toast->isActive()) {
                fadeOut(stateOf(host), toast, false);
            }
        });
    }
}

} // namespace

// Builds the complete view with its subviews, but neither adds it to a host nor starts its time,
// so the result can wait in the queue.
std::shared_ptr<ToastView> ToastAccess::make(std::optional<std::string> message,
                                             std::optional<std::string> title,
                                             std::shared_ptr<ui::Image> image, const ToastStyle& style,
                                             ToastPosition position, std::optional<double> duration,
                                             bool activity, ToastCompletion completion) {
    auto toast = std::make_shared<ToastView>();
    toast->message_ = std::move(message);
    toast->title_ = std::move(title);
    toast->image_ = std::move(image);
    toast->style_ = style;
    toast->position_ = position;
    toast->activity_ = activity;
    toast->completion_ = std::move(completion);
    if (duration) {
        // A negative duration becomes zero: -1 gives 0. An absent one stays absent, which means no
        // expiry.
        toast->duration_ = std::max(0.0, *duration);
    }
    toast->setBackgroundColor(style.backgroundColor);
    auto& layer = *toast->layer();
    layer.setCornerRadius(style.cornerRadius);
    if (style.displayShadow) {
        layer.setShadowColor(style.shadowColor);
        layer.setShadowOpacity(style.shadowOpacity);
        layer.setShadowRadius(style.shadowRadius);
        layer.setShadowOffset(style.shadowOffset);
    }
    if (activity) {
        toast->indicator_ = ui::ActivityIndicatorView::create(ui::ActivityIndicatorStyle::large);
        toast->indicator_->startAnimating();
        toast->addSubview(toast->indicator_);
        // An activity toast has only its indicator; its label and image view pointers stay null.
        return toast;
    }
    if (toast->image_) {
        toast->imageView_ = ui::ImageView::create(toast->image_);
        toast->imageView_->setFrame({{style.horizontalPadding, style.verticalPadding}, style.imageSize});
        toast->addSubview(toast->imageView_);
    }
    auto makeLabel = [&](const std::string& text, const ui::Font& font, ui::Color colour,
                         ui::TextAlignment alignment, int lines) {
        auto label = ui::Label::create();
        label->setText(text);
        label->setFont(font);
        label->setTextColor(colour);
        label->setTextAlignment(alignment);
        label->setNumberOfLines(lines);
        label->setLineBreakMode(ui::LineBreakMode::byTruncatingTail);
        toast->addSubview(label);
        return label;
    };
    if (toast->title_) {
        toast->titleLabel_ = makeLabel(*toast->title_, style.titleFont, style.titleColor,
                                       style.titleAlignment, style.titleNumberOfLines);
    }
    if (toast->message_) {
        toast->messageLabel_ = makeLabel(*toast->message_, style.messageFont, style.messageColor,
                                         style.messageAlignment, style.messageNumberOfLines);
    }
    return toast;
}

// Appends to the base text, for example: title "Title" "Styled", or just the word activity for an
// activity toast.
std::string ToastView::describe() const {
    std::string out = View::describe();
    if (activity_) {
        return out + " activity";
    }
    if (title_) {
        out += " title \"" + *title_ + "\"";
    }
    if (message_) {
        out += " \"" + *message_ + "\"";
    }
    return out;
}

bool ToastView::tap() {
    ui::requireMainThread("ToastView", "tap");
    // A queued toast is not active yet and a fading one no longer is, so neither takes a tap.
    if (!active_ || activity_ || !ToastManager::shared().isTapToDismissEnabled) {
        return false;
    }
    auto host = superview();
    if (!host) {
        return false;
    }
    fadeOut(stateOf(host), std::static_pointer_cast<ToastView>(shared_from_this()), true);
    return true;
}

void makeToast(const std::shared_ptr<ui::View>& host, std::optional<std::string> message,
               std::optional<double> duration, std::optional<ToastPosition> position,
               std::optional<std::string> title, std::shared_ptr<ui::Image> image,
               std::optional<ToastStyle> style, ToastCompletion completion) {
    ui::requireMainThread("View", "makeToast");
    if (!host || (!message && !title && !image)) {
        return;
    }
    // The manager's settings are copied into the toast now; changing them later does not alter a
    // toast that is already waiting.
    const auto& manager = ToastManager::shared();
    auto toast = ToastAccess::make(std::move(message), std::move(title), std::move(image),
                                   style ? *style : manager.style, position.value_or(manager.position),
                                   duration.value_or(manager.duration), false, std::move(completion));
    auto& state = stateOf(host);
    bool showing =
        std::any_of(state.active.begin(), state.active.end(), [](const auto& t) { return !t->isActivity(); });
    // Only a message toast that is not yet fading makes the new one wait.
    if (manager.isQueueEnabled && showing) {
        state.queue.push_back(toast);
        return;
    }
    showNow(host, state, toast);
}

void hideToast(const std::shared_ptr<ui::View>& host) {
    ui::requireMainThread("View", "hideToast");
    auto& state = stateOf(host);
    auto found = std::find_if(state.active.begin(), state.active.end(),
                              [](const auto& t) { return !t->isActivity(); });
    if (found != state.active.end()) {
        fadeOut(state, *found, false);
    }
}

void hideAllToasts(const std::shared_ptr<ui::View>& host, bool includeActivity, bool clearQueue) {
    ui::requireMainThread("View", "hideAllToasts");
    auto& state = stateOf(host);
    if (clearQueue) {
        // Toasts left in the queue would start to appear once the fades below are over.
        state.queue.clear();
    }
    // A copy, because fadeOut() erases from state.active and would invalidate the loop's
    // iterators.
    auto shown = state.active;
    for (const auto& toast : shown) {
        if (includeActivity || !toast->isActivity()) {
            fadeOut(state, toast, false);
        }
    }
}

void clearToastQueue(const std::shared_ptr<ui::View>& host) {
    ui::requireMainThread("View", "clearToastQueue");
    stateOf(host).queue.clear();
}

void makeToastActivity(const std::shared_ptr<ui::View>& host, ToastPosition position) {
    ui::requireMainThread("View", "makeToastActivity");
    auto& state = stateOf(host);
    // A second request is ignored, its position included, while one is shown. One that is fading
    // has left the list and does not block a new one.
    if (std::any_of(state.active.begin(), state.active.end(),
                    [](const auto& t) { return t->isActivity(); })) {
        return;
    }
    auto toast = ToastAccess::make(std::nullopt, std::nullopt, nullptr, ToastManager::shared().style,
                                   position, std::nullopt, true, {});
    showNow(host, state, toast);
}

void hideToastActivity(const std::shared_ptr<ui::View>& host) {
    ui::requireMainThread("View", "hideToastActivity");
    auto& state = stateOf(host);
    auto shown = state.active;
    for (const auto& toast : shown) {
        if (toast->isActivity()) {
            fadeOut(state, toast, false);
        }
    }
}

std::vector<std::shared_ptr<ToastView>> activeToasts(const ui::View& host) {
    const auto* state = findState(host);
    return state ? state->active : std::vector<std::shared_ptr<ToastView>>{};
}

std::shared_ptr<ToastView> shownToast(const ui::View& host) {
    const auto* state = findState(host);
    if (!state) {
        return nullptr;
    }
    // New toasts are added at the back, so the search from there meets the newest first.
    for (auto it = state->active.rbegin(); it != state->active.rend(); ++it) {
        if (!(*it)->isActivity()) {
            return *it;
        }
    }
    return nullptr;
}

std::size_t queuedToastCount(const ui::View& host) {
    const auto* state = findState(host);
    return state ? state->queue.size() : 0;
}

} // namespace platform::toast
