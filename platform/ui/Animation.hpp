#pragma once
// Animations on the clock. Nothing moves: a view animation applies its end state at
// once (the block runs inline) and its completion runs on the main queue after delay +
// duration of the clock port (in a later turn for a zero duration), with true. Layer
// animations are records on their layer; one that ends (after begin time + duration ×
// repeats, never for an endless repeat) is removed when it is removed on completion, and
// its delegate hears it stopped (finished false when it was removed or replaced first).
// Main thread only.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/AnyValue.hpp"
#include "platform/core/Date.hpp"
#include "platform/ui/Geometry.hpp"

namespace platform::ui {

class View;
class Layer;
class Animation;

// A cubic Bézier timing curve from (0, 0) to (1, 1) through two control points.
struct TimingFunction {
    enum class Name { linear, easeIn, easeOut, easeInEaseOut, default_ };
    Point c1, c2;
    // linear (0,0)(1,1); easeIn (0.42,0)(1,1); easeOut (0,0)(0.58,1); easeInEaseOut
    // (0.42,0)(0.58,1); default (0.25,0.1)(0.25,1).
    static TimingFunction named(Name name);
    bool operator==(const TimingFunction&) const = default;
};

// The view animation curves, as the cubic timing parameters name them.
enum class AnimationCurve { easeInOut, easeIn, easeOut, linear };

// Cubic timing parameters: the two control points of a standard curve (those of
// TimingFunction::named) or of a custom one.
struct CubicTimingParameters {
    Point controlPoint1, controlPoint2;
    explicit CubicTimingParameters(AnimationCurve curve);
    CubicTimingParameters(Point controlPoint1, Point controlPoint2)
        : controlPoint1(controlPoint1), controlPoint2(controlPoint2) {}
    bool operator==(const CubicTimingParameters&) const = default;
};

// View animation options as the platform's bit set; a raw value is kept unchanged.
struct AnimationOptions {
    unsigned long raw = 0;
    static constexpr unsigned long layoutSubviews = 1 << 0;
    static constexpr unsigned long allowUserInteraction = 1 << 1;
    static constexpr unsigned long beginFromCurrentState = 1 << 2;
    static constexpr unsigned long repeat = 1 << 3;
    static constexpr unsigned long autoreverse = 1 << 4;
    static constexpr unsigned long curveEaseInOut = 0 << 16;
    static constexpr unsigned long curveEaseIn = 1 << 16;
    static constexpr unsigned long curveEaseOut = 2 << 16;
    static constexpr unsigned long curveLinear = 3 << 16;
    static constexpr unsigned long transitionNone = 0 << 20;
    static constexpr unsigned long transitionFlipFromLeft = 1 << 20;
    static constexpr unsigned long transitionFlipFromRight = 2 << 20;
    static constexpr unsigned long transitionCurlUp = 3 << 20;
    static constexpr unsigned long transitionCurlDown = 4 << 20;
    static constexpr unsigned long transitionCrossDissolve = 5 << 20;
    static constexpr unsigned long transitionFlipFromTop = 6 << 20;
    static constexpr unsigned long transitionFlipFromBottom = 7 << 20;
    bool contains(unsigned long bits) const { return (raw & bits) == bits; }
    bool operator==(const AnimationOptions&) const = default;
};

// One view animation as it was asked for.
struct ViewAnimationRecord {
    enum class Kind { animate, spring, transition, keyframes };
    Kind kind = Kind::animate;
    TimeInterval duration = 0;
    TimeInterval delay = 0;
    AnimationOptions options;
    std::optional<double> dampingRatio, initialVelocity;
    std::weak_ptr<View> transitionView;
    bool animationsEnabled = true;
    TimeInterval startTime = 0; // monotonic seconds of the clock port
};

// The platform's view animation facility.
class ViewAnimation {
public:
    using Block = std::function<void()>;
    using Completion = std::function<void(bool finished)>;

    static void animate(TimeInterval duration, TimeInterval delay, AnimationOptions options,
                        const Block& animations, Completion completion = {});
    static void animate(TimeInterval duration, const Block& animations, Completion completion = {});
    static void animateWithSpring(TimeInterval duration, TimeInterval delay, double dampingRatio,
                                  double initialVelocity, AnimationOptions options, const Block& animations,
                                  Completion completion = {});
    static void transition(const std::shared_ptr<View>& view, TimeInterval duration, AnimationOptions options,
                           const Block& animations, Completion completion = {});
    static void animateKeyframes(TimeInterval duration, TimeInterval delay, const Block& animations,
                                 Completion completion = {});
    // Inside animateKeyframes: a keyframe runs its block at once.
    static void addKeyframe(double relativeStart, double relativeDuration, const Block& animations);

    // The block runs with animations off; what it starts records animationsEnabled false.
    static void performWithoutAnimation(const Block& block);
    static bool areAnimationsEnabled();
    static void setAnimationsEnabled(bool enabled);

    // While the block of an animation in flight for a while runs, and the animation does not allow
    // user interaction: the clock's monotonic seconds at which it ends. The views the block moves
    // or fades hold the touches that land on them until then (View::coveredBy). None otherwise.
    static std::optional<TimeInterval> blockHoldsTouchesUntil();

    // The view animations asked for since the last clear (between tests), oldest first: every one
    // up to 2,048, then at least the latest 1,024 (a long session keeps no more).
    static const std::vector<ViewAnimationRecord>& records();
    static void clearRecords();
};

class AnimationDelegate {
public:
    virtual ~AnimationDelegate() = default;
    virtual void animationDidStart(Animation&) {}
    virtual void animationDidStop(Animation&, bool /*finished*/) {}
};

enum class FillMode { removed, forwards, backwards, both };

// A layer animation: a record with the timing the platform reads.
class Animation : public std::enable_shared_from_this<Animation> {
public:
    virtual ~Animation() = default;
    virtual const char* kindName() const { return "Animation"; }

    TimeInterval duration = 0.25; // the platform's default of zero means 0.25 s
    TimeInterval beginTime = 0;   // relative to when it is added
    std::optional<TimingFunction> timingFunction;
    double repeatCount = 0; // infinity repeats for ever
    bool autoreverses = false;
    bool isRemovedOnCompletion = true;
    FillMode fillMode = FillMode::removed;
    double speed = 1;
    // Held strongly, as the platform does.
    std::shared_ptr<AnimationDelegate> delegate;
    // Called with the delegate's didStop (a block convenience of the app's helpers).
    std::function<void(bool finished)> completion;

    // The layer it runs on and when it was added (clock seconds); absent when not added.
    std::shared_ptr<Layer> layer() const { return layer_.lock(); }
    std::optional<TimeInterval> addedAt() const { return addedAt_; }
    // Seconds until it ends; absent for an endless repeat.
    std::optional<TimeInterval> activeDuration() const;

private:
    friend class Layer;
    void started(const std::shared_ptr<Layer>& layer, const std::string& key);
    void stopped(bool finished);
    std::weak_ptr<Layer> layer_;
    std::optional<TimeInterval> addedAt_;
    bool stoppedOnce_ = false;
    std::uint64_t generation_ = 0;
};

class BasicAnimation : public Animation {
public:
    static std::shared_ptr<BasicAnimation> create(std::string keyPath);
    explicit BasicAnimation(std::string keyPath) : keyPath(std::move(keyPath)) {}
    const char* kindName() const override { return "BasicAnimation"; }
    std::string keyPath;
    AnyValue fromValue, toValue, byValue;
};

class SpringAnimation : public BasicAnimation {
public:
    static std::shared_ptr<SpringAnimation> create(std::string keyPath);
    using BasicAnimation::BasicAnimation;
    const char* kindName() const override { return "SpringAnimation"; }
    double mass = 1, stiffness = 100, damping = 10, initialVelocity = 0;
};

class KeyframeAnimation : public Animation {
public:
    static std::shared_ptr<KeyframeAnimation> create(std::string keyPath);
    explicit KeyframeAnimation(std::string keyPath) : keyPath(std::move(keyPath)) {}
    const char* kindName() const override { return "KeyframeAnimation"; }
    std::string keyPath;
    std::vector<AnyValue> values;
    std::optional<std::vector<double>> keyTimes;
    std::vector<TimingFunction> timingFunctions;
};

class AnimationGroup : public Animation {
public:
    static std::shared_ptr<AnimationGroup> create();
    const char* kindName() const override { return "AnimationGroup"; }
    std::vector<std::shared_ptr<Animation>> animations;
};

} // namespace platform::ui
