/*
 * Exercises view animations, layer animations and timing curves against a clock that the tests
 * move by hand. A view animation applies its end state at once and reports completion in a later
 * turn of the main queue; a layer animation stays under its key until its active time has passed
 * and then reports to a delegate or a completion callback. Tests therefore start something, check
 * that nothing has been reported too early, and then call advance to pass time or runUntilIdle to
 * run what is already due. Records left behind by the view calls are read back as a log.
 */
#include "platform/ui/Animation.hpp"

#include <gtest/gtest.h>

#include <limits>

#include "platform/ui/Layer.hpp"
#include "platform/ui/View.hpp"
#include "platform/ui/tests/UiTest.hpp"

namespace {

using namespace platform::ui;
using Strings = std::vector<std::string>;

class UiAnimationTest : public platform::ui::tests::UiTest {};

struct CompletionCase {
    std::string name;
    double duration, delay;
    unsigned long options;
    // Seconds after which the completion has run; absent: it never runs.
    std::optional<double> completesAfter;
};
void PrintTo(const CompletionCase& c, std::ostream* os) {
    *os << c.name;
}

// Adds the parameter through WithParamInterface because TestWithParam would bring in a second
// ::testing::Test base beside the one from UiAnimationTest.
class ViewAnimationCompletionTest : public UiAnimationTest,
                                    public ::testing::WithParamInterface<CompletionCase> {};

TEST_P(ViewAnimationCompletionTest, EndStateAtOnceCompletionAfterDelayPlusDuration) {
    const auto& c = GetParam();
    auto view = View::create();
    std::vector<bool> finished;
    ViewAnimation::animate(
        c.duration, c.delay, {c.options}, [&] { view->setAlpha(0); }, [&](bool f) { finished.push_back(f); });
    EXPECT_EQ(view->alpha(), 0);   // the end state, inline
    EXPECT_TRUE(finished.empty()); // never inline
    if (!c.completesAfter) {
        // A finite wait has to do for "never": 100 seconds is over 300 rounds of the 0.3-second
        // repeat.
        advance(100);
        EXPECT_TRUE(finished.empty());
        return;
    }
    // Looks a millisecond before the due time and again at it: with delay 0.5 and duration 0.2
    // nothing has come at 0.699, and the completion is there at 0.7. For zero, subtracting a
    // millisecond would ask the clock to go backwards, so that case just runs the queue.
    if (*c.completesAfter > 0) {
        advance(*c.completesAfter - 0.001);
        EXPECT_TRUE(finished.empty());
        advance(0.001);
    } else {
        runUntilIdle();
    }
    EXPECT_EQ(finished, (std::vector<bool>{true}));
}

INSTANTIATE_TEST_SUITE_P(Cases, ViewAnimationCompletionTest,
                         ::testing::Values(CompletionCase{"duration", 0.3, 0, 0, 0.3},
                                           CompletionCase{"delayAndDuration", 0.2, 0.5, 0, 0.7},
                                           CompletionCase{"zeroDurationInALaterTurn", 0, 0, 0, 0.0},
                                           CompletionCase{"negativeDurationIsZero", -1, 0, 0, 0.0},
                                           CompletionCase{"repeatNeverCompletes", 0.3, 0,
                                                          AnimationOptions::repeat, std::nullopt}),
                         [](const auto& info) { return info.param.name; });

TEST_F(UiAnimationTest, RecordsKeepWhatWasAskedForWithTheClockTime) {
    auto view = View::create();
    advance(2);
    const double t = ::testing::MainQueuePump::manualClock()->monotonicNow();
    // A keyboard curve number passed as raw options is kept unchanged.
    ViewAnimation::animate(0.25, 0, {7}, [] {});
    ViewAnimation::animateWithSpring(0.4, 0.1, 0.8, 0.5, {AnimationOptions::curveEaseOut}, [] {});
    ViewAnimation::transition(view, 0.3, {AnimationOptions::transitionCrossDissolve}, [] {});
    ViewAnimation::performWithoutAnimation([&] {
        // The list lives inside this block and is captured by reference, so the queue must be run
        // before the block ends. The clock is not advanced, which shows that the 5 seconds are
        // skipped.
        std::vector<bool> done;
        ViewAnimation::animate(
            5, [] {}, [&](bool f) { done.push_back(f); });
        runUntilIdle(); // with animations off, the completion comes in the next turn
        EXPECT_EQ(done, (std::vector<bool>{true}));
    });
    // The switch is back on once performWithoutAnimation has returned.
    EXPECT_TRUE(ViewAnimation::areAnimationsEnabled());
    const auto& r = ViewAnimation::records();
    // The call made with animations off counts too: it is the fourth record, marked by
    // animationsEnabled being false.
    ASSERT_EQ(r.size(), 4u);
    EXPECT_EQ(r[0].options.raw, 7u);
    EXPECT_EQ(r[0].startTime, t);
    EXPECT_EQ(r[1].kind, ViewAnimationRecord::Kind::spring);
    EXPECT_EQ(r[1].dampingRatio, 0.8);
    EXPECT_EQ(r[2].transitionView.lock(), view);
    EXPECT_FALSE(r[3].animationsEnabled);
}

TEST_F(UiAnimationTest, ALongSessionKeepsOnlyTheLatestRecords) {
    // The duration doubles as a serial number, so the records can show below which calls they came
    // from.
    for (int i = 0; i < 5000; ++i)
        ViewAnimation::animate(i, 0, {}, [] {});
    const auto& r = ViewAnimation::records();
    // The bounds leave room for trimming in batches instead of fixing an exact size.
    EXPECT_GE(r.size(), 1024u);
    EXPECT_LE(r.size(), 2048u);
    EXPECT_EQ(r.back().duration, 4999);
    // Ties the oldest record to the size: if 1500 were kept, the first would have to be number
    // 3500, so nothing newer than the cut has been lost.
    EXPECT_EQ(r.front().duration, static_cast<double>(5000 - r.size()));
}

// Each curve is given by its two inner control points; a cubic timing curve has its ends fixed at
// (0, 0) and (1, 1).
TEST_F(UiAnimationTest, TimingFunctionsHaveTheStandardControlPoints) {
    using N = TimingFunction::Name;
    EXPECT_EQ(TimingFunction::named(N::easeIn), (TimingFunction{{0.42, 0}, {1, 1}}));
    EXPECT_EQ(TimingFunction::named(N::easeOut), (TimingFunction{{0, 0}, {0.58, 1}}));
    EXPECT_EQ(TimingFunction::named(N::easeInEaseOut), (TimingFunction{{0.42, 0}, {0.58, 1}}));
    EXPECT_EQ(TimingFunction::named(N::linear), (TimingFunction{{0, 0}, {1, 1}}));
    EXPECT_EQ(TimingFunction::named(N::default_), (TimingFunction{{0.25, 0.1}, {0.25, 1}}));
}

// Start and stop go into one list, so comparing the whole list also catches a wrong order or a
// repeated call.
class StopLog : public AnimationDelegate {
public:
    Strings log;
    void animationDidStart(Animation& a) override { log.push_back(std::string("start ") + a.kindName()); }
    void animationDidStop(Animation&, bool finished) override {
        log.push_back(finished ? "stop finished" : "stop unfinished");
    }
};

TEST_F(UiAnimationTest, ALayerAnimationEndsAfterItsActiveDurationAndIsRemoved) {
    auto layer = Layer::create();
    auto spin = BasicAnimation::create("transform.rotation");
    spin->duration = 1;
    // Two rounds of one second make an active time of 2 seconds: still present at 1.999, gone at
    // 2.
    spin->repeatCount = 2;
    spin->toValue = 3.14;
    auto log = std::make_shared<StopLog>();
    spin->delegate = log;
    layer->addAnimation(spin, "spin");
    EXPECT_EQ(layer->animationKeys(), (Strings{"spin"}));
    // The start is reported from within addAnimation, before the clock or the queue has moved.
    EXPECT_EQ(log->log, (Strings{"start BasicAnimation"}));
    advance(1.999);
    EXPECT_EQ(layer->animation("spin"), spin);
    advance(0.001);
    EXPECT_EQ(layer->animation("spin"), nullptr);
    EXPECT_EQ(log->log, (Strings{"start BasicAnimation", "stop finished"}));
}

TEST_F(UiAnimationTest, RemovedOrReplacedAnimationsStopUnfinishedInALaterTurn) {
    auto layer = Layer::create();
    auto first = BasicAnimation::create("opacity");
    auto second = BasicAnimation::create("opacity");
    auto endless = BasicAnimation::create("position");
    // With endless repeats it cannot finish by itself, which leaves removal as the way its
    // completion gets called.
    endless->repeatCount = std::numeric_limits<double>::infinity();
    std::vector<std::string> stops;
    first->completion = [&](bool f) {
        stops.push_back(std::string("first ") + (f ? "finished" : "unfinished"));
    };
    second->completion = [&](bool f) {
        stops.push_back(std::string("second ") + (f ? "finished" : "unfinished"));
    };
    endless->completion = [&](bool f) {
        stops.push_back(std::string("endless ") + (f ? "finished" : "unfinished"));
    };
    layer->addAnimation(first, "fade");
    layer->addAnimation(second, "fade"); // replaces the first
    layer->addAnimation(endless, "move");
    // Replacing the first animation has already happened, but its stop waits for the queue and is
    // not delivered from inside addAnimation.
    EXPECT_TRUE(stops.empty());
    runUntilIdle();
    EXPECT_EQ(stops, (Strings{"first unfinished"}));
    advance(0.25); // the default duration
    EXPECT_EQ(stops, (Strings{"first unfinished", "second finished"}));
    advance(1000);
    EXPECT_EQ(layer->animationKeys(), (Strings{"move"}));
    layer->removeAllAnimations();
    // Delivers the pending stop while the list captured by reference still exists.
    runUntilIdle();
    EXPECT_EQ(stops.back(), "endless unfinished");
}

TEST_F(UiAnimationTest, AnAnimationKeptOnCompletionStaysRecorded) {
    auto layer = Layer::create();
    auto grow = BasicAnimation::create("bounds");
    grow->isRemovedOnCompletion = false;
    grow->fillMode = FillMode::forwards;
    grow->beginTime = 0.5;
    grow->duration = 1;
    // The begin time is part of the active duration: 0.5 + 1 = 1.5. The 2 seconds passed below are
    // therefore beyond the end.
    ASSERT_EQ(grow->activeDuration(), 1.5);
    layer->addAnimation(grow, "grow");
    advance(2);
    EXPECT_EQ(layer->animation("grow"), grow);
}

} // namespace

namespace {

using platform::ui::AnimationCurve;
using platform::ui::CubicTimingParameters;
using platform::ui::Point;

TEST(CubicTimingParameters, TheStandardCurvesHaveTheNamedControlPoints) {
    EXPECT_EQ(CubicTimingParameters(AnimationCurve::easeIn), (CubicTimingParameters{Point{0.42, 0}, Point{1, 1}}));
    EXPECT_EQ(CubicTimingParameters(AnimationCurve::easeOut), (CubicTimingParameters{Point{0, 0}, Point{0.58, 1}}));
    // easeInOut has the same points that the layer timing functions give for easeInEaseOut.
    EXPECT_EQ(CubicTimingParameters(AnimationCurve::easeInOut), (CubicTimingParameters{Point{0.42, 0}, Point{0.58, 1}}));
    EXPECT_EQ(CubicTimingParameters(AnimationCurve::linear), (CubicTimingParameters{Point{0, 0}, Point{1, 1}}));
    CubicTimingParameters custom{Point{0.1, 0.2}, Point{0.3, 0.4}};
    EXPECT_EQ(custom.controlPoint2, (Point{0.3, 0.4}));
}

} // namespace
