/*
 * Turns tap, swipe, pan and long press calls into recogniser states and action calls. Each gesture
 * starts in receive, which checks the view, the enabled flag and the delegate and records the
 * touch; transition then sets the state and runs the targets. A pan spans several calls, so
 * moving, ending or cancelling it has an effect only between a successful beginPan and its end.
 * Ended and cancelled gestures return to possible, ready for the next one.
 */
#include "platform/ui/GestureRecognizer.hpp"
#include "platform/ui/ViewRecords.hpp"

#include "platform/ui/MainThread.hpp"
#include "platform/ui/View.hpp"

namespace platform::ui {

Point Touch::location(const std::shared_ptr<View>& in) const {
    if (!in)
        return locationInWindow;
    // The view's zero point in window coordinates: with it at (10, 20), a window touch at (15, 50)
    // lies at (5, 30) in the view.
    const Point origin = in->convert(Point{}, nullptr);
    return {locationInWindow.x - origin.x, locationInWindow.y - origin.y};
}

void GestureRecognizer::addTarget(Action action) {
    requireMainThread(kindName(), "addTarget");
    if (action)
        targets_.push_back(std::move(action));
}

void GestureRecognizer::removeAllTargets() {
    requireMainThread(kindName(), "removeTarget");
    targets_.clear();
}

void GestureRecognizer::setEnabled(bool enabled) {
    requireMainThread(kindName(), "setEnabled");
    enabled_ = enabled;
    // Only a gesture in progress is cancelled; an idle recogniser is disabled without calling its
    // targets. The flag is already cleared here, so an action run by the cancellation sees the
    // recogniser disabled.
    if (!enabled && (state_ == GestureRecognizerState::began || state_ == GestureRecognizerState::changed))
        transition(GestureRecognizerState::cancelled);
}

void GestureRecognizer::setCancelsTouchesInView(bool value) {
    requireMainThread(kindName(), "setCancelsTouchesInView");
    cancelsTouchesInView_ = value;
}

void GestureRecognizer::setDelaysTouchesBegan(bool value) {
    requireMainThread(kindName(), "setDelaysTouchesBegan");
    delaysTouchesBegan_ = value;
}

void GestureRecognizer::setDelegate(const std::shared_ptr<GestureRecognizerDelegate>& delegate) {
    requireMainThread(kindName(), "setDelegate");
    delegate_ = delegate;
}

void GestureRecognizer::requireToFail(const std::shared_ptr<GestureRecognizer>& other) {
    requireMainThread(kindName(), "requireToFail");
    mustFail_.push_back(other);
}

std::vector<std::shared_ptr<GestureRecognizer>> GestureRecognizer::failureRequirements() const {
    std::vector<std::shared_ptr<GestureRecognizer>> alive;
    // The requirements are held weakly, so recognisers destroyed since are left out of the result.
    for (auto& weak : mustFail_)
        if (auto r = weak.lock())
            alive.push_back(r);
    return alive;
}

void GestureRecognizer::setName(std::string name) {
    requireMainThread(kindName(), "setName");
    name_ = std::move(name);
}

Point GestureRecognizer::location(const std::shared_ptr<View>& in) const {
    Touch t;
    t.locationInWindow = locationInWindow_;
    return t.location(in);
}

void GestureRecognizer::moveLocation(Point delta) {
    locationInWindow_ = {locationInWindow_.x + delta.x, locationInWindow_.y + delta.y};
}

// Decides whether a touch starts a gesture. A refusal at any step leaves the stored location and
// touch count as they were, and the callers then make no transition.
bool GestureRecognizer::receive(std::optional<Point> location) {
    requireMainThread(kindName(), "receive");
    auto v = view();
    if (!v || !enabled_ || !v->receivesTouches(location))
        return false;
    // Where the viewer's touch lands: on a view with a size of its own, the centre of its part on
    // the screen; else its bounds' centre.
    Point locationInView{v->bounds().midX(), v->bounds().midY()};
    if (location) {
        locationInView = *location;
    } else if (auto at = v->touchPoint(); at && v->frame().size.width > 0 && v->frame().size.height > 0) {
        // The touch point is in the coordinates of the topmost view, so climb there before
        // converting it into this view.
        auto root = v;
        while (auto parent = root->superview())
            root = parent;
        locationInView = root->convert(*at, v);
    }
    Touch touch;
    // The touch belongs to the view under it, which may lie inside the recogniser's view.
    auto hit = platform::ui::hitTest(v, locationInView);
    touch.view = hit ? hit : v;
    touch.locationInWindow = v->convert(locationInView, nullptr);
    touch.timestamp = 0;
    // The delegate is asked about the touch first and about beginning second; a refused touch
    // never reaches the second question.
    auto d = delegate();
    if (d && !d->shouldReceive(*this, touch))
        return false;
    if (d && !d->gestureRecognizerShouldBegin(*this))
        return false;
    locationInWindow_ = touch.locationInWindow;
    touches_ = 1;
    return true;
}

// Sets the state before the actions run, so they can read it. Possible and failed are set
// silently; other states call the targets.
void GestureRecognizer::transition(GestureRecognizerState state) {
    state_ = state;
    if (state == GestureRecognizerState::possible || state == GestureRecognizerState::failed)
        return;
    // An action may drop the last outside reference to this recogniser; this one keeps it alive
    // until the state is reset below.
    auto keep = shared_from_this();
    // Iterates over a copy, so actions may add or remove targets; such changes count from the next
    // transition.
    for (auto targets = targets_; auto& action : targets)
        action(*this);
    if (state == GestureRecognizerState::ended || state == GestureRecognizerState::cancelled) {
        state_ = GestureRecognizerState::possible;
        touches_ = 0;
    }
}

// ---- tap

std::shared_ptr<TapGestureRecognizer> TapGestureRecognizer::create(Action action) {
    auto r = std::make_shared<TapGestureRecognizer>();
    r->addTarget(std::move(action));
    return r;
}

bool TapGestureRecognizer::tap(std::optional<Point> location) {
    if (!receive(location))
        return false;
    transition(gestureRecognized);
    return true;
}

// Offers the tap to the view's recognisers, then to each superview's in turn, and stops at the
// first that accepts. False therefore means either that none accepted or that the one that did
// lets touches through to the view.
bool deliverTapToRecognizers(const std::shared_ptr<View>& view, Point locationInView) {
    requireMainThread("GestureRecognizer", "deliverTap");
    for (auto v = view; v; v = v->superview()) {
        // Converted afresh from the original view at each level, as a recogniser expects the point
        // in its own view's coordinates.
        const Point location = view->convert(locationInView, v);
        for (auto recognisers = v->gestureRecognizers(); const auto& r : recognisers) {
            auto tap = std::dynamic_pointer_cast<TapGestureRecognizer>(r);
            if (!tap || tap->numberOfTapsRequired != 1 || tap->numberOfTouchesRequired != 1)
                continue;
            if (tap->tap(location))
                return tap->cancelsTouchesInView();
        }
    }
    return false;
}

// ---- swipe

std::shared_ptr<SwipeGestureRecognizer> SwipeGestureRecognizer::create(Action action) {
    auto r = std::make_shared<SwipeGestureRecognizer>();
    r->addTarget(std::move(action));
    return r;
}

bool SwipeGestureRecognizer::swipe(SwipeDirection swiped, std::optional<Point> start) {
    // The wanted directions are a bit mask, so one recogniser can accept several.
    if ((direction & static_cast<unsigned>(swiped)) == 0)
        return false;
    if (!receive(start))
        return false;
    transition(gestureRecognized);
    return true;
}

// ---- pan

std::shared_ptr<PanGestureRecognizer> PanGestureRecognizer::create(Action action) {
    auto r = std::make_shared<PanGestureRecognizer>();
    r->addTarget(std::move(action));
    return r;
}

void PanGestureRecognizer::setTranslation(Point translation, const std::shared_ptr<View>&) {
    requireMainThread(kindName(), "setTranslation");
    // Later moves add to this value: an action that sets it to zero on each change sees just the
    // newest step's movement.
    translation_ = translation;
}

bool PanGestureRecognizer::beginPan(Point start) {
    if (!receive(start))
        return false;
    start_ = start;
    translation_ = {};
    velocity_ = {};
    transition(GestureRecognizerState::began);
    return true;
}

void PanGestureRecognizer::movePan(Point delta, Point velocity) {
    if (state() != GestureRecognizerState::began && state() != GestureRecognizerState::changed)
        return;
    // Updated before the transition so that the actions read the new translation, velocity and
    // location.
    translation_ = {translation_.x + delta.x, translation_.y + delta.y};
    velocity_ = velocity;
    moveLocation(delta);
    transition(GestureRecognizerState::changed);
}

void PanGestureRecognizer::endPan(Point velocity) {
    if (state() != GestureRecognizerState::began && state() != GestureRecognizerState::changed)
        return;
    velocity_ = velocity;
    transition(GestureRecognizerState::ended);
}

void PanGestureRecognizer::cancelPan() {
    if (state() != GestureRecognizerState::began && state() != GestureRecognizerState::changed)
        return;
    transition(GestureRecognizerState::cancelled);
}

// Plays a whole pan: a delta of (30, 0) in 3 steps over 0.5 seconds reports began, three changes
// with translations 10, 20 and 30, then ended, at a velocity of (60, 0).
bool PanGestureRecognizer::pan(Point start, Point delta, int steps, TimeInterval duration) {
    if (!beginPan(start))
        return false;
    // At least one step, which also keeps the division below from dividing by zero.
    steps = std::max(steps, 1);
    const Point velocity = duration > 0 ? Point{delta.x / duration, delta.y / duration} : Point{};
    // If an action disables the recogniser midway, the state is back at possible and the remaining
    // moves and the end do nothing; the result is still true.
    for (int i = 0; i < steps; ++i)
        movePan({delta.x / steps, delta.y / steps}, velocity);
    endPan(velocity);
    return true;
}

// ---- long press

std::shared_ptr<LongPressGestureRecognizer> LongPressGestureRecognizer::create(Action action) {
    auto r = std::make_shared<LongPressGestureRecognizer>();
    r->addTarget(std::move(action));
    return r;
}

bool LongPressGestureRecognizer::press(TimeInterval duration, std::optional<Point> location) {
    // A press that is too short is turned down before the delegate is asked.
    if (duration < minimumPressDuration)
        return false;
    if (!receive(location))
        return false;
    // Targets are called twice for one press, first with began and then with ended.
    transition(GestureRecognizerState::began);
    transition(GestureRecognizerState::ended);
    return true;
}

} // namespace platform::ui
