#pragma once
// Tells a reporter, for each progress position, whether it stands on a progress mark
// and whether that mark was already reported for the current media. One per reporter,
// cleared when new media is loaded; no locks (one reporter uses it).
#include <map>
#include <optional>
#include <variant>

#include "analytics/src/Core/StreamType.hpp"

namespace analytics {

struct ProgressCache {
    // The answer of both tests; no equality, as the answers are read by case.
    class ProgresAmount {
    public:
        static ProgresAmount interval(double mark) { return ProgresAmount(Interval{mark}); }
        static ProgresAmount duplicate(double mark) { return ProgresAmount(Duplicate{mark}); }
        static ProgresAmount invalid() { return ProgresAmount(Invalid{}); }

        bool isInterval() const { return std::holds_alternative<Interval>(v_); }
        bool isDuplicate() const { return std::holds_alternative<Duplicate>(v_); }
        bool isInvalid() const { return std::holds_alternative<Invalid>(v_); }
        std::optional<double> asInterval() const;
        std::optional<double> asDuplicate() const;

    private:
        struct Interval {
            double mark;
        };
        struct Duplicate {
            double mark;
        };
        struct Invalid {};
        explicit ProgresAmount(std::variant<Interval, Duplicate, Invalid> v) : v_(v) {}
        std::variant<Interval, Duplicate, Invalid> v_;
    };

    ProgressCache() = default;

    // The time mark of an elapsed time in seconds, recorded the first time it comes.
    ProgresAmount progressAmount(double progress);
    // The percentage mark (25, 50, 75, 95) of a position within the media's length.
    ProgresAmount progressPercent(double progress, double inTotalMediaTime);
    // The largest time mark recorded since the last clear.
    std::optional<double> lastReportedProgress() const;
    void clear();

    // Each key maps to itself.
    std::map<double, double> processedProgresses;
    std::map<double, double> processedProgressPercents;
};

} // namespace analytics
