#pragma once
// The asset of a player item: its URL and, once the item has loaded its playlists, its
// duration and media-selection groups. Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Url.hpp"
#include "platform/media/MediaSelection.hpp"
#include "platform/media/MediaTime.hpp"

namespace platform::media {

class PlayerItem;

class URLAsset {
public:
    explicit URLAsset(Url url) : url_(std::move(url)) {}
    static std::shared_ptr<URLAsset> create(Url url) { return std::make_shared<URLAsset>(std::move(url)); }

    const Url& url() const { return url_; }
    // The path of the URL (for a file URL, the file's path).
    std::string relativePath() const { return url_.path(); }
    std::string absoluteString() const { return url_.absoluteString(); }

    // Invalid until loaded; indefinite for a live stream; the sum of the segments for a
    // finished playlist; the fixed chime length for a file.
    MediaTime duration() const { return duration_; }

    // The group of the characteristic (audible, legible), or null.
    MediaSelectionGroupPtr mediaSelectionGroup(const MediaCharacteristic& characteristic) const {
        for (const auto& [c, g] : groups_)
            if (c == characteristic)
                return g;
        return nullptr;
    }
    std::vector<MediaCharacteristic> availableMediaCharacteristicsWithMediaSelectionOptions() const {
        std::vector<MediaCharacteristic> out;
        for (const auto& [c, g] : groups_)
            out.push_back(c);
        return out;
    }

private:
    friend class PlayerItem;
    Url url_;
    MediaTime duration_;
    std::vector<std::pair<MediaCharacteristic, MediaSelectionGroupPtr>> groups_;
};

} // namespace platform::media
