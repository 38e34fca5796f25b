/*
 * Runs view animation blocks inline while logging them, and times the end of layer animations with
 * main-queue timers. The animate, spring, transition and keyframes calls fill a
 * ViewAnimationRecord and hand it to run, which cleans up the timing, stores the record, runs the
 * block and schedules the completion. They share one process-wide state: the log, the enabled flag
 * and the time until which the current block holds touches. For a layer animation, started arms a
 * timer that leads to stopped, unless the run was replaced or removed meanwhile.
 */
#include "platform/ui/Animation.hpp"

#include <cmath>

#include "platform/core/Clock.hpp"
#include "platform/dispatch/Dispatch.hpp"
#include "platform/ui/Layer.hpp"
#include "platform/ui/MainThread.hpp"

namespace platform::ui {

namespace {

struct ViewAnimationState {
    std::vector<ViewAnimationRecord> records;
    bool enabled = true;
    // Set while the block of an animation that holds touches runs.
    std::optional<TimeInterval> holdsUntil;
};

// The record is for reading back what was asked; an app running for hours keeps only the latest.
constexpr std::size_t kRecordsKept = 1024;

// Allocated once and not deleted, so the state stays usable while other static objects are
// destroyed at exit.
ViewAnimationState& animationState() {
    static auto* s = new ViewAnimationState();
    return *s;
}

TimeInterval now() {
    return Clock::shared()->monotonicNow();
}

// The completion of a view animation, after delay + duration, never inline.
void complete(TimeInterval after, ViewAnimation::Completion completion) {
    if (!completion)
        return;
    auto main = dispatch::DispatchQueue::main();
    if (after > 0)
        main->asyncAfter(after, [completion = std::move(completion)] { completion(true); });
    else
        main->async([completion = std::move(completion)] { completion(true); });
}

void run(ViewAnimationRecord record, const ViewAnimation::Block& animations,
         ViewAnimation::Completion completion) {
    requireMainThread("ViewAnimation", "animate");
    record.animationsEnabled = animationState().enabled;
    record.startTime = now();
    // NaN, infinity and negative values become 0, so the sums and the timer below get sane
    // numbers. The stored record carries the corrected values.
    if (!std::isfinite(record.duration) || record.duration < 0)
        record.duration = 0;
    if (!std::isfinite(record.delay) || record.delay < 0)
        record.delay = 0;
    // A delay of 0.5 and a duration of 0.3 give 0.8; with animations off both are ignored and the
    // completion goes to the next main-queue turn.
    const TimeInterval after = record.animationsEnabled ? record.delay + record.duration : 0;
    const bool repeats = record.options.contains(AnimationOptions::repeat) && record.animationsEnabled;
    auto& records = animationState().records;
    // Trims in bulk rather than on each call: at 2,048 records the oldest 1,024 go, and the push
    // below makes 1,025. References into records() do not survive this.
    if (records.size() == 2 * kRecordsKept)
        records.erase(records.begin(), records.begin() + kRecordsKept);
    // Stored before the block runs, so an animation started inside the block is logged after its
    // parent.
    records.push_back(record);
    if (animations) {
        const bool holds = after > 0 && !record.options.contains(AnimationOptions::allowUserInteraction);
        const auto outer = animationState().holdsUntil;
        // Set for the length of the block and then put back, so a nested animation does not change
        // the hold for the rest of its parent's block. Starting at 10 with 0.8 to go holds until
        // 10.8; an animation that allows interaction or ends at once sets no hold.
        animationState().holdsUntil = holds ? std::optional<TimeInterval>(record.startTime + after) : std::nullopt;
        animations();
        animationState().holdsUntil = outer;
    }
    // A repeating animation never finishes by itself.
    if (!repeats)
        complete(after, std::move(completion));
}

} // namespace

TimingFunction TimingFunction::named(Name name) {
    switch (name) {
    case Name::linear:
        return {{0, 0}, {1, 1}};
    case Name::easeIn:
        return {{0.42, 0}, {1, 1}};
    case Name::easeOut:
        return {{0, 0}, {0.58, 1}};
    case Name::easeInEaseOut:
        return {{0.42, 0}, {0.58, 1}};
    case Name::default_:
        return {{0.25, 0.1}, {0.25, 1}};
    }
    // Reached only by a value outside the enumeration, which is treated as linear.
    return {{0, 0}, {1, 1}};
}

namespace {
// The two enumerations order their values differently, so a cast would be wrong: easeInOut is 0
// here, while 0 in TimingFunction::Name is linear.
TimingFunction::Name curveName(AnimationCurve curve) {
    switch (curve) {
    case AnimationCurve::easeIn:
        return TimingFunction::Name::easeIn;
    case AnimationCurve::easeOut:
        return TimingFunction::Name::easeOut;
    case AnimationCurve::linear:
        return TimingFunction::Name::linear;
    case AnimationCurve::easeInOut:
        break;
    }
    return TimingFunction::Name::easeInEaseOut;
}
} // namespace

CubicTimingParameters::CubicTimingParameters(AnimationCurve curve) {
    auto named = TimingFunction::named(curveName(curve));
    controlPoint1 = named.c1;
    controlPoint2 = named.c2;
}

// ---------------------------------------------------------------- view animations

std::optional<TimeInterval> ViewAnimation::blockHoldsTouchesUntil() {
    return animationState().holdsUntil;
}

void ViewAnimation::animate(TimeInterval duration, TimeInterval delay, AnimationOptions options,
                            const Block& animations, Completion completion) {
    ViewAnimationRecord r;
    r.duration = duration;
    r.delay = delay;
    r.options = options;
    run(r, animations, std::move(completion));
}

void ViewAnimation::animate(TimeInterval duration, const Block& animations, Completion completion) {
    animate(duration, 0, {}, animations, std::move(completion));
}

void ViewAnimation::animateWithSpring(TimeInterval duration, TimeInterval delay, double dampingRatio,
                                      double initialVelocity, AnimationOptions options,
                                      const Block& animations, Completion completion) {
    ViewAnimationRecord r;
    r.kind = ViewAnimationRecord::Kind::spring;
    r.duration = duration;
    r.delay = delay;
    r.options = options;
    r.dampingRatio = dampingRatio;
    r.initialVelocity = initialVelocity;
    run(r, animations, std::move(completion));
}

void ViewAnimation::transition(const std::shared_ptr<View>& view, TimeInterval duration,
                               AnimationOptions options, const Block& animations, Completion completion) {
    ViewAnimationRecord r;
    r.kind = ViewAnimationRecord::Kind::transition;
    r.duration = duration;
    r.options = options;
    // The record keeps the view weakly, so the log does not prolong its life.
    r.transitionView = view;
    run(r, animations, std::move(completion));
}

void ViewAnimation::animateKeyframes(TimeInterval duration, TimeInterval delay, const Block& animations,
                                     Completion completion) {
    // Options stay empty, so a keyframe animation with time to run holds touches and does not
    // repeat.
    ViewAnimationRecord r;
    r.kind = ViewAnimationRecord::Kind::keyframes;
    r.duration = duration;
    r.delay = delay;
    run(r, animations, std::move(completion));
}

// The relative times are ignored and no record is added; the block runs under the enclosing
// animation's hold.
void ViewAnimation::addKeyframe(double, double, const Block& animations) {
    requireMainThread("ViewAnimation", "addKeyframe");
    if (animations)
        animations();
}

void ViewAnimation::performWithoutAnimation(const Block& block) {
    requireMainThread("ViewAnimation", "performWithoutAnimation");
    // Both values are saved and restored, so calls can nest. Clearing the hold keeps an enclosing
    // animation from holding touches for changes made here, and a setAnimationsEnabled call inside
    // the block is undone at the end.
    const bool before = std::exchange(animationState().enabled, false);
    const auto holds = std::exchange(animationState().holdsUntil, std::nullopt);
    if (block)
        block();
    animationState().enabled = before;
    animationState().holdsUntil = holds;
}

bool ViewAnimation::areAnimationsEnabled() {
    return animationState().enabled;
}

void ViewAnimation::setAnimationsEnabled(bool enabled) {
    requireMainThread("ViewAnimation", "setAnimationsEnabled");
    animationState().enabled = enabled;
}

const std::vector<ViewAnimationRecord>& ViewAnimation::records() {
    return animationState().records;
}

// Also switches animations back on, so a test that turned them off does not affect the next.
void ViewAnimation::clearRecords() {
    animationState().records.clear();
    animationState().enabled = true;
}

// ---------------------------------------------------------------- layer animations

std::optional<TimeInterval> Animation::activeDuration() const {
    if (std::isinf(repeatCount))
        return std::nullopt;
    // Zero or negative duration, speed and repeat count fall back to 0.25, 1 and 1. With duration
    // 0 and speed 2 one pass takes 0.125; three repeats with autoreverse make 0.75, and a begin
    // time of 0.5 brings the result to 1.25.
    const TimeInterval one = (duration > 0 ? duration : 0.25) / (speed > 0 ? speed : 1);
    const double repeats = repeatCount > 0 ? repeatCount : 1;
    return std::max(0.0, beginTime) + one * repeats * (autoreverses ? 2 : 1);
}

void Animation::started(const std::shared_ptr<Layer>& layer, const std::string& key) {
    layer_ = layer;
    addedAt_ = now();
    stoppedOnce_ = false;
    // Numbers this run, so that a timer left from an earlier add of the same object can be told
    // apart.
    const auto generation = ++generation_;
    // Called before the active duration is read, so timing changed by the delegate here still
    // counts.
    if (delegate)
        delegate->animationDidStart(*this);
    const auto active = activeDuration();
    if (!active)
        return;
    // Weak references keep a pending timer from prolonging the life of the animation or its layer.
    std::weak_ptr<Animation> weakSelf = shared_from_this();
    std::weak_ptr<Layer> weakLayer = layer;
    dispatch::DispatchQueue::main()->asyncAfter(*active, [weakSelf, weakLayer, key, generation] {
        auto self = weakSelf.lock();
        auto layer = weakLayer.lock();
        // Gives up if either object is gone, the animation was added again, or the layer now has
        // something else under this key.
        if (!self || !layer || self->generation_ != generation || layer->animation(key) != self)
            return;
        // With isRemovedOnCompletion false the animation stays on its layer, yet its stop is still
        // reported.
        if (self->isRemovedOnCompletion)
            layer->dropAnimation(key);
        self->stopped(true);
    });
}

// Reports the end once per run, to the delegate first and then to completion. The flag is set
// before the callbacks, so a stop arriving from within one of them is ignored; started clears it
// again.
void Animation::stopped(bool finished) {
    if (stoppedOnce_)
        return;
    stoppedOnce_ = true;
    // A callback may release the last outside reference, and the members are still read
    // afterwards.
    auto keep = shared_from_this();
    if (delegate)
        delegate->animationDidStop(*this, finished);
    if (completion)
        completion(finished);
}

std::shared_ptr<BasicAnimation> BasicAnimation::create(std::string keyPath) {
    return std::make_shared<BasicAnimation>(std::move(keyPath));
}

std::shared_ptr<SpringAnimation> SpringAnimation::create(std::string keyPath) {
    return std::make_shared<SpringAnimation>(std::move(keyPath));
}

std::shared_ptr<KeyframeAnimation> KeyframeAnimation::create(std::string keyPath) {
    return std::make_shared<KeyframeAnimation>(std::move(keyPath));
}

std::shared_ptr<AnimationGroup> AnimationGroup::create() {
    return std::make_shared<AnimationGroup>();
}

} // namespace platform::ui
