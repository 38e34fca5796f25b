#pragma once
// Reads by position that answer none instead of failing, and a few list and range helpers.
// Pure: no state of their own. The view operations are in ViewSafeAccess.hpp.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

namespace tovix {

// The element at index when 0 <= index < count; none otherwise.
template <typename T> std::optional<T> safe(const std::vector<T>& list, std::int64_t index) {
    if (index < 0 || static_cast<std::uint64_t>(index) >= list.size())
        return std::nullopt;
    return list[static_cast<std::size_t>(index)];
}

// Appends the element when present.
template <typename T> void appendSafely(std::vector<T>& list, std::optional<T> element) {
    if (element)
        list.push_back(std::move(*element));
}

// Removes and returns the first element; none, and no change, on an empty list.
template <typename T> std::optional<T> safeRemoveFirst(std::vector<T>& list) {
    if (list.empty())
        return std::nullopt;
    std::optional<T> first = std::move(list.front());
    list.erase(list.begin());
    return first;
}

// Same counts and, with sort, the same elements as multisets; without sort, equal in order.
template <typename T>
bool containsSameElements(const std::vector<T>& list, const std::vector<T>& as, bool sort) {
    if (list.size() != as.size())
        return false;
    if (!sort)
        return as == list;
    auto other = as, mine = list;
    std::sort(other.begin(), other.end());
    std::sort(mine.begin(), mine.end());
    return other == mine;
}

// A closed range of an ordered type.
template <typename T> struct ClosedRange { T lower, upper; };

// min(max(value, lower), upper) with the standard tie rules: a value unordered with the
// bounds (NaN) comes out unchanged.
template <typename T> T clamped(const T& value, const ClosedRange<T>& to) {
    // max(a, b) is b when b >= a, else a; min(a, b) is b when b < a, else a.
    const T& raised = (to.lower >= value) ? to.lower : value;
    return (to.upper < raised) ? to.upper : raised;
}

} // namespace tovix
