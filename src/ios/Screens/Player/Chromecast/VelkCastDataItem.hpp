#pragma once
// One cast queue item's data as the player view model prepares it for the cast manager:
// the programme reference the receiver opens, and what travels beside it.
#include <map>
#include <optional>
#include <string>

#include "platform/core/Url.hpp"

namespace tovix {

struct VelkCastDataItem {
    // One caption track: its file URL, MIME type, display name and language code.
    struct CaptionItem {
        std::string path;
        std::string contentType;
        std::string name;
        std::string langCode;
        bool operator==(const CaptionItem&) const = default;
    };
    // Pixels.
    struct ImageSize {
        float w = 0;
        float h = 0;
        bool operator==(const ImageSize&) const = default;
    };
    struct ImageItem {
        platform::Url url;
        ImageSize size;
        bool operator==(const ImageItem&) const = default;
    };

    // The programme reference: "tovix://video/<house number>?..." (not a stream address).
    std::string videoPath;
    std::string title;
    std::string subTitle;
    bool isLivestream = false;
    std::optional<std::map<std::string, std::string>> customData;
    std::optional<CaptionItem> captionItem;
    std::optional<ImageItem> imageItem;

    bool operator==(const VelkCastDataItem&) const = default;
};

} // namespace tovix
