#pragma once
// What a watchlist button asks for: put the show on the watchlist, or take it off.
#include <ostream>

namespace tovix {

enum class VelkWatchlistAction { add, remove };

inline std::ostream& operator<<(std::ostream& os, VelkWatchlistAction action) {
    return os << (action == VelkWatchlistAction::add ? "add" : "remove");
}

} // namespace tovix
