/*
 * Sorts a playback position into a new mark, a repeated mark or no mark, and remembers new marks
 * in two separate maps, one for times and one for percentages. Asking is also what records: the
 * call that answers interval stores the mark, so the same question asked again answers duplicate.
 * After clear() both maps are empty and marks count as new again.
 */
#include "analytics/src/Core/ProgressCache.hpp"

#include <cmath>

#include "analytics/src/Core/ValueHelpers.hpp"

namespace analytics {

std::optional<double> ProgressCache::ProgresAmount::asInterval() const {
    if (auto p = std::get_if<Interval>(&v_))
        return p->mark;
    return std::nullopt;
}

std::optional<double> ProgressCache::ProgresAmount::asDuplicate() const {
    if (auto p = std::get_if<Duplicate>(&v_))
        return p->mark;
    return std::nullopt;
}

ProgressCache::ProgresAmount ProgressCache::progressAmount(double progress) {
    const auto mark = progressInterval(progress);
    if (!mark)
        return ProgresAmount::invalid();
    if (processedProgresses.contains(*mark))
        return ProgresAmount::duplicate(*mark);
    processedProgresses[*mark] = *mark;
    return ProgresAmount::interval(*mark);
}

ProgressCache::ProgresAmount ProgressCache::progressPercent(double progress, double inTotalMediaTime) {
    // Also false for a NaN on either side; a length of 0 or less has no marks.
    if (!(inTotalMediaTime > progress) || !(inTotalMediaTime > 0))
        return ProgresAmount::invalid();
    // Rounding lets a position near a mark count: 149 of 300 seconds is 49.67, which becomes 50
    // and is new; 150 seconds then gives 50 again, a duplicate.
    const double percent = std::round(progress / inTotalMediaTime * 100);
    if (processedProgressPercents.contains(percent))
        return ProgresAmount::duplicate(percent);
    if (percent == 25 || percent == 50 || percent == 75 || percent == 95) {
        processedProgressPercents[percent] = percent;
        return ProgresAmount::interval(percent);
    }
    return ProgresAmount::invalid();
}

std::optional<double> ProgressCache::lastReportedProgress() const {
    if (processedProgresses.empty())
        return std::nullopt;
    // The map is sorted by key, so the last entry is the highest mark, not the most recent one
    // after a seek backwards.
    return processedProgresses.rbegin()->second;
}

void ProgressCache::clear() {
    std::map<double, double>().swap(processedProgresses);
    std::map<double, double>().swap(processedProgressPercents);
}

} // namespace analytics
