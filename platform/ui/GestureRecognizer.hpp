#pragma once
// Gesture recognisers: tap, swipe, pan and long press, with state, location and targets.
// Nothing reads real touches: the shell and the tests perform a gesture on the
// recogniser (tap(), swipe(), pan…()), which checks that touches reach its view and
// asks the delegate (shouldReceive, then shouldBegin) before it recognises and calls
// its targets in order of registration. Main thread only.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Date.hpp"
#include "platform/ui/Geometry.hpp"

namespace platform::ui {

class View;
class GestureRecognizer;

enum class GestureRecognizerState { possible, began, changed, ended, cancelled, failed };
inline constexpr GestureRecognizerState gestureRecognized = GestureRecognizerState::ended;

// One finger on the screen, in window coordinates.
struct Touch {
    Point locationInWindow;
    std::weak_ptr<View> view;
    int tapCount = 1;
    TimeInterval timestamp = 0;
    // In `view`'s bounds (the window's when null).
    Point location(const std::shared_ptr<View>& in) const;
};

class GestureRecognizerDelegate {
public:
    virtual ~GestureRecognizerDelegate() = default;
    virtual bool gestureRecognizerShouldBegin(GestureRecognizer&) { return true; }
    virtual bool shouldReceive(GestureRecognizer&, const Touch&) { return true; }
    virtual bool shouldRecognizeSimultaneously(GestureRecognizer&, GestureRecognizer&) { return false; }
};

class GestureRecognizer : public std::enable_shared_from_this<GestureRecognizer> {
public:
    using Action = std::function<void(GestureRecognizer&)>;
    virtual ~GestureRecognizer() = default;
    virtual const char* kindName() const { return "GestureRecognizer"; }

    // Targets are kept in order; a target object is held weakly.
    void addTarget(Action action);
    template <typename T>
    void addTarget(const std::shared_ptr<T>& target, void (T::*action)(GestureRecognizer&)) {
        std::weak_ptr<T> weak = target;
        addTarget([weak, action](GestureRecognizer& r) {
            if (auto t = weak.lock())
                ((*t).*action)(r);
        });
    }
    std::size_t targetCount() const { return targets_.size(); }
    void removeAllTargets();

    std::shared_ptr<View> view() const { return view_.lock(); }
    GestureRecognizerState state() const { return state_; }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool cancelsTouchesInView() const { return cancelsTouchesInView_; }
    void setCancelsTouchesInView(bool value);
    bool delaysTouchesBegan() const { return delaysTouchesBegan_; }
    void setDelaysTouchesBegan(bool value);
    std::shared_ptr<GestureRecognizerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<GestureRecognizerDelegate>& delegate);
    // Recorded: a performed gesture names its recogniser, so the other has failed already.
    void requireToFail(const std::shared_ptr<GestureRecognizer>& other);
    std::vector<std::shared_ptr<GestureRecognizer>> failureRequirements() const;
    const std::string& name() const { return name_; }
    void setName(std::string name);

    // Where the gesture is, in `view`'s bounds (the window's when null).
    Point location(const std::shared_ptr<View>& in) const;
    std::size_t numberOfTouches() const { return touches_; }

protected:
    // Checks and sets the touch at the location (in the view's bounds; where the viewer's touch
    // lands on the view when none is given: View::touchPoint); false when the gesture does not
    // reach this recogniser: the view takes no touches there, or one in front takes them.
    bool receive(std::optional<Point> locationInView);
    // Sets the state and calls the targets (not for possible and failed).
    void transition(GestureRecognizerState state);
    // The touch moves by delta (a pan's finger).
    void moveLocation(Point delta);

private:
    friend class View;
    std::weak_ptr<View> view_;
    std::vector<Action> targets_;
    GestureRecognizerState state_ = GestureRecognizerState::possible;
    bool enabled_ = true;
    bool cancelsTouchesInView_ = true;
    bool delaysTouchesBegan_ = false;
    std::weak_ptr<GestureRecognizerDelegate> delegate_;
    std::vector<std::weak_ptr<GestureRecognizer>> mustFail_;
    std::string name_;
    Point locationInWindow_;
    std::size_t touches_ = 0;
};

class TapGestureRecognizer : public GestureRecognizer {
public:
    static std::shared_ptr<TapGestureRecognizer> create(Action action = {});
    const char* kindName() const override { return "TapGestureRecognizer"; }
    int numberOfTapsRequired = 1;
    int numberOfTouchesRequired = 1;
    // A tap at a point of the view's bounds (its centre when absent). True when recognised.
    bool tap(std::optional<Point> location = std::nullopt);
};

// A single-finger tap at a point of `view` (its bounds) as the platform delivers it: the one-tap
// recognisers of the view and then of each ancestor see it first; the first that recognises it
// fires. True when that recogniser cancels touches in its view, so the view itself must not
// act on the touch (a list does not select the tapped item).
bool deliverTapToRecognizers(const std::shared_ptr<View>& view, Point locationInView);

enum class SwipeDirection : unsigned { right = 1, left = 2, up = 4, down = 8 };

class SwipeGestureRecognizer : public GestureRecognizer {
public:
    static std::shared_ptr<SwipeGestureRecognizer> create(Action action = {});
    const char* kindName() const override { return "SwipeGestureRecognizer"; }
    // A bit set of SwipeDirection values; right by default.
    unsigned direction = static_cast<unsigned>(SwipeDirection::right);
    int numberOfTouchesRequired = 1;
    // Recognised only in one of the recogniser's directions.
    bool swipe(SwipeDirection direction, std::optional<Point> start = std::nullopt);
};

class PanGestureRecognizer : public GestureRecognizer {
public:
    static std::shared_ptr<PanGestureRecognizer> create(Action action = {});
    const char* kindName() const override { return "PanGestureRecognizer"; }
    // Since the pan began, in `view`'s coordinates (translations do not depend on origin).
    Point translation(const std::shared_ptr<View>& = nullptr) const { return translation_; }
    void setTranslation(Point translation, const std::shared_ptr<View>& in = nullptr);
    // Points per second.
    Point velocity(const std::shared_ptr<View>& = nullptr) const { return velocity_; }

    // A pan from `start` by `delta` in `steps` moves (began, changed × steps, ended) over
    // `duration` seconds (only the velocity reads it). True when recognised.
    bool pan(Point start, Point delta, int steps = 2, TimeInterval duration = 0.25);
    // Step by step, for a pan the caller drives; each move takes the finger (location) along.
    bool beginPan(Point start);
    void movePan(Point delta, Point velocity = {});
    void endPan(Point velocity = {});
    void cancelPan();

private:
    Point start_;
    Point translation_;
    Point velocity_;
};

class LongPressGestureRecognizer : public GestureRecognizer {
public:
    static std::shared_ptr<LongPressGestureRecognizer> create(Action action = {});
    const char* kindName() const override { return "LongPressGestureRecognizer"; }
    TimeInterval minimumPressDuration = 0.5;
    // A press held for `duration`; shorter than the minimum is no long press.
    bool press(TimeInterval duration, std::optional<Point> location = std::nullopt);
};

} // namespace platform::ui
