#pragma once
// The value every actionable element carries: where to go (path), how the element shows
// itself (caption, image, spoken text) and an opaque payload for the receiver.
// Equality ignores the payload; receivers test its exact type (AnyValue::asPtr<T>).
#include <cstdint>
#include <optional>
#include <string>

#include "analytics/src/Core/LinkReferrer.hpp"
#include "platform/core/AnyValue.hpp"
#include "restkit/src/tovix/Video/Video.hpp"

namespace tovix {

struct VelkLink {
    using Text = std::optional<std::string>;

    std::string path;
    Text imageResource;
    Text title;
    Text accessibilityText;
    std::optional<platform::AnyValue> userInfo;

    explicit VelkLink(std::string path, Text imageResource = std::nullopt, Text title = std::nullopt,
                      Text accessibilityText = std::nullopt,
                      std::optional<platform::AnyValue> userInfo = std::nullopt)
        : path(std::move(path)), imageResource(std::move(imageResource)), title(std::move(title)),
          accessibilityText(std::move(accessibilityText)), userInfo(std::move(userInfo)) {}

    // The title is also the spoken text.
    static VelkLink withTitle(std::string path, Text title, Text imageResource = std::nullopt) {
        Text spoken = title;
        return VelkLink(std::move(path), std::move(imageResource), std::move(title), std::move(spoken));
    }
    static VelkLink withUserInfo(std::string path, std::optional<platform::AnyValue> userInfo) {
        return VelkLink(std::move(path), std::nullopt, std::nullopt, std::nullopt, std::move(userInfo));
    }
    static VelkLink withTitleAndUserInfo(std::string path, Text title,
                                         std::optional<platform::AnyValue> userInfo) {
        Text spoken = title;
        return VelkLink(std::move(path), std::nullopt, std::move(title), std::move(spoken),
                        std::move(userInfo));
    }

    // The referrer payload, when the payload is one.
    std::optional<analytics::LinkReferrer> referrer() const;

    bool operator==(const VelkLink& other) const {
        return path == other.path && title == other.title && accessibilityText == other.accessibilityText &&
               imageResource == other.imageResource;
    }
};

void PrintTo(const VelkLink& link, std::ostream* os);

// The player link of a catalogue video; none without a self link or a house number.
std::optional<VelkLink>
toPlayLink(const restkit::Video& video, std::optional<std::string> imageResource = std::nullopt,
           bool shouldResumePlay = true, std::optional<std::uint64_t> progressSeconds = std::nullopt,
           std::optional<std::string> audioDescriptionAccessibilityText = std::nullopt,
           std::optional<analytics::LinkReferrer> userInfo = std::nullopt);

} // namespace tovix
