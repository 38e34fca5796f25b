// The cast queue data of a playback: the receiver is handed a programme reference in the
// app's own URL scheme, never a stream address.
#include <string>
#include <vector>

#include "platform/core/Url.hpp"
#include "src/ios/Screens/Player/VelkPlayerViewModel.hpp"
#include "src/shared/Core/Profiles.hpp"

namespace tovix {

std::optional<std::size_t> VelkPlayerViewModel::indexOfPlaylist(ItemType type) const {
    const auto& playlist = model_.playlist();
    if (!playlist)
        return std::nullopt;
    for (std::size_t i = 0; i < playlist->size(); ++i)
        if ((*playlist)[i].type == type)
            return i;
    return std::nullopt;
}

std::vector<VelkCastDataItem>
VelkPlayerViewModel::castDataItems(std::optional<ItemType> playlistItemType,
                                   std::optional<std::uint64_t> resumeTime) const {
    // The house number is one path segment: anything else in it must not reshape the reference.
    const std::string base =
        "tovix://video/" +
        platform::percentEncode(videoHouseNumber(), platform::UrlCharacterSet::pathSegment);
    platform::UrlComponents components =
        platform::UrlComponents::parse(base).value_or(platform::UrlComponents{});

    std::vector<platform::UrlQueryItem> query;
    if (playlistItemType)
        if (auto index = indexOfPlaylist(*playlistItemType))
            query.emplace_back("item", std::to_string(*index));
    if (resumeTime)
        query.emplace_back("resumeTime", std::to_string(*resumeTime));
    query.emplace_back("autoplay", localStorage->isAutoPlayEnabled() ? "true" : "false");
    if (auto uid = Profiles::subprofileId())
        query.emplace_back("UID", *uid);
    components.setQueryItems(std::move(query));

    VelkCastDataItem item;
    item.videoPath = components.string().value_or("");
    item.isLivestream = isLiveStream();
    item.customData = std::map<std::string, std::string>{{"action", "TOGGLE_DEBUG_OVERLAY"}};
    // Only the first item's captions count, whatever its type (a preroll has none).
    if (const auto& playlist = model_.playlist(); playlist && !playlist->empty()) {
        const auto& captions = playlist->front().captionsSrcVtt;
        if (captions && !captions->empty())
            item.captionItem = VelkCastDataItem::CaptionItem{*captions, "text/vtt", "Closed Captions", "eng"};
    }
    return {item};
}

} // namespace tovix
