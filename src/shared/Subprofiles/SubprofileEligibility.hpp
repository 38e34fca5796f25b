#pragma once
// What the sub-profile manager needs of routing: a link path resolved to the destination
// kinds that eligibility and the custom-event values tell apart. The routing layer
// installs the resolver on the manager, and converts its screen types with the same
// mapping (home: any home page; watchlist and viewingHistory: the two tabs of the watch
// page).
#include <functional>
#include <optional>
#include <string>

namespace tovix {

struct SubprofileLinkDestination {
    enum class Kind { channel, player, search, show, home, watchlist, viewingHistory, other };
    Kind kind = Kind::other;
    // channel: the channel id. player: the house number (the link path's last component).
    std::string id = {};
    // show: the show id with its optional series text and video id.
    std::string showId = {};
    std::optional<std::string> series = std::nullopt;
    std::optional<std::string> videoId = std::nullopt;
    // A show destination (or any other) without show ids: none here.
    bool hasShowIds = false;
    // other: a page of lists that a child's gate narrows itself (category, collection, the
    // index, continue watching).
    bool listsPage = false;
    // other: a screen of the app's own that shows no programme (the profile screens, settings,
    // sign-in, splash, the web and help pages): routing opens it for a child; a link to it (an
    // alert's, a message's) still leads outside.
    bool appScreen = false;
};

// None when the path resolves to no screen.
using SubprofileLinkResolver =
    std::function<std::optional<SubprofileLinkDestination>(const std::string& linkPath)>;

} // namespace tovix
