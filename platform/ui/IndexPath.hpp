#pragma once
// A position in a sectioned list: a section and a row (tables) or item (collections).
#include <compare>
#include <cstddef>
#include <ostream>

namespace platform::ui {

struct IndexPath {
    std::size_t section = 0;
    std::size_t item = 0;

    static constexpr IndexPath forRow(std::size_t row, std::size_t section) { return {section, row}; }
    static constexpr IndexPath forItem(std::size_t item, std::size_t section) { return {section, item}; }
    constexpr std::size_t row() const { return item; }

    auto operator<=>(const IndexPath&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const IndexPath& p) {
    return os << "[" << p.section << ", " << p.item << "]";
}

} // namespace platform::ui
