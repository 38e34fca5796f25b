#pragma once
// Which list the watch-list screen shows.
namespace tovix {

enum class VelkWatchListType { watchlist, viewingHistory };

} // namespace tovix
