/*
 * Turns a linear progress into an eased one. The control points become polynomial coefficients,
 * solveCurveX() finds the curve parameter whose x is the progress, and the y at that parameter is
 * the result. The coefficients and the tolerance are derived copies, so each setter rebuilds the
 * one that depends on its field.
 */
#include "src/ios/Components/AggregationlLayout/FeaturedCollectionView/TimingFunction/TimingFunction.hpp"

#include <cmath>

namespace tovix {

namespace {
constexpr int newtonIterations = 8;
// On a slope flatter than this, error / slope would throw t far off the curve, so the Newton loop
// gives up and bisection takes over.
constexpr double flatSlope = 1e-6;
// Halving [0, 1] this often leaves no double between the bounds.
constexpr int maximumHalvings = 64;
// The shortest duration the tolerance is computed for.
constexpr double shortestDuration = 1e-6;
} // namespace

// With p1.x = 0.42 and p2.x = 1 this gives cx = 1.26, bx = 0.48 and ax = -0.74. The three sum to
// 1, which puts x(1) at 1.
UnitBezier::UnitBezier(platform::ui::Point p1, platform::ui::Point p2) {
    cx = 3 * p1.x;
    bx = 3 * (p2.x - p1.x) - cx;
    ax = 1 - cx - bx;
    cy = 3 * p1.y;
    by = 3 * (p2.y - p1.y) - cy;
    ay = 1 - cy - by;
}

double UnitBezier::solveCurveX(double x, double epsilon) const {
    double t = x;
    for (int i = 0; i < newtonIterations; ++i) {
        double error = sampleCurveX(t) - x;
        if (std::fabs(error) < epsilon)
            return t;
        double slope = sampleCurveDerivativeX(t);
        if (std::fabs(slope) < flatSlope)
            break;
        t -= error / slope;
    }
    if (x < 0)
        return 0;
    if (x > 1)
        return 1;
    double t0 = 0, t1 = 1;
    // Newton may have left t outside [0, 1], so bisection restarts from x. Its choice of half
    // relies on x(t) rising over the range.
    t = x;
    for (int halvings = 0; t0 < t1 && halvings < maximumHalvings; ++halvings) {
        double at = sampleCurveX(t);
        if (std::fabs(at - x) < epsilon)
            return t;
        if (x > at)
            t0 = t;
        else
            t1 = t;
        t = t0 + (t1 - t0) * 0.5;
    }
    return t;
}

TimingFunction::TimingFunction(platform::ui::Point controlPoint1, platform::ui::Point controlPoint2, double duration)
    : controlPoint1_(controlPoint1), controlPoint2_(controlPoint2), duration_(duration),
      unitBezier_(controlPoint1, controlPoint2), epsilon_(epsilon(duration)) {}

TimingFunction TimingFunction::withTimingParameters(const platform::ui::CubicTimingParameters& timingParameters,
                                                    double duration) {
    return TimingFunction(timingParameters.controlPoint1, timingParameters.controlPoint2, duration);
}

void TimingFunction::setControlPoint1(platform::ui::Point point) {
    controlPoint1_ = point;
    unitBezier_ = UnitBezier(controlPoint1_, controlPoint2_);
}

void TimingFunction::setControlPoint2(platform::ui::Point point) {
    controlPoint2_ = point;
    unitBezier_ = UnitBezier(controlPoint1_, controlPoint2_);
}

void TimingFunction::setDuration(double duration) {
    duration_ = duration;
    epsilon_ = epsilon(duration);
}

double TimingFunction::epsilon(double duration) {
    // A duration of 0 would give an infinite tolerance and a negative one a tolerance no
    // error meets.
    if (!(duration >= shortestDuration))
        duration = shortestDuration;
    // A duration of 1 gives 0.005. The shortest duration gives 5000, wide enough that an ordinary
    // progress is accepted as its own parameter on the first check.
    return 1.0 / (200.0 * duration);
}

} // namespace tovix
