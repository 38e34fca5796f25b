#pragma once
// The carousel's easing curve: a cubic Bézier from (0, 0) to (1, 1) through two control
// points, solved for its parameter by Newton steps and then bisection. Plain values with no
// shared state: any thread, although the carousel uses them on the main thread only.
#include "platform/ui/Animation.hpp"
#include "platform/ui/Geometry.hpp"

namespace tovix {

// The polynomial coefficients of the curve: x(t) = ((ax·t + bx)·t + cx)·t, y alike.
struct UnitBezier {
    double ax = 0, bx = 0, cx = 0;
    double ay = 0, by = 0, cy = 0;

    UnitBezier(platform::ui::Point controlPoint1, platform::ui::Point controlPoint2);

    double sampleCurveX(double t) const { return ((ax * t + bx) * t + cx) * t; }
    double sampleCurveY(double t) const { return ((ay * t + by) * t + cy) * t; }
    double sampleCurveDerivativeX(double t) const { return (3 * ax * t + 2 * bx) * t + cx; }
    // The parameter whose x is `x` within epsilon: at most 8 Newton steps from t = x, then
    // bisection on [0, 1] (0 below the range, 1 above it), never more than 64 halvings.
    double solveCurveX(double x, double epsilon) const;
    // y at the parameter solved for x.
    double value(double x, double epsilon) const { return sampleCurveY(solveCurveX(x, epsilon)); }
};

class TimingFunction {
public:
    TimingFunction(platform::ui::Point controlPoint1, platform::ui::Point controlPoint2, double duration);
    // The control points of the platform's cubic timing parameters.
    static TimingFunction withTimingParameters(const platform::ui::CubicTimingParameters& timingParameters,
                                               double duration = 1);

    platform::ui::Point controlPoint1() const { return controlPoint1_; }
    void setControlPoint1(platform::ui::Point point);
    platform::ui::Point controlPoint2() const { return controlPoint2_; }
    void setControlPoint2(platform::ui::Point point);
    double duration() const { return duration_; }
    void setDuration(double duration);
    // The solving tolerance, 1 / (200 · duration); a duration of 0 or less (or not a number)
    // counts as the shortest positive one, so the tolerance stays finite and positive.
    double epsilon() const { return epsilon_; }

    // The eased value of a progress (not clamped).
    double progress(double at) const { return unitBezier_.value(at, epsilon_); }

    static double epsilon(double duration);

private:
    platform::ui::Point controlPoint1_, controlPoint2_;
    double duration_;
    UnitBezier unitBezier_;
    double epsilon_;
};

} // namespace tovix
