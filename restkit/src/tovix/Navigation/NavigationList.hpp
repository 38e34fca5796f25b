#pragma once
// The flat navigation lists of channels or categories. Lenient: unusable texts become
// absent, unusable lists empty; only a missing "_links" → "self" → "href" fails a record.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/RawValue.hpp"
#include "platform/json/Decoder.hpp"
#include "restkit/src/Core/ResourceURI.hpp"
#include "restkit/src/tovix/Image/Image.hpp"

namespace restkit {

enum class NavigationType { channels, categories };
VELK_RAW_VALUES(NavigationType, {NavigationType::channels, "channels"},
                {NavigationType::categories, "categories"});

class NavigationURI : public ResourceURI {
public:
    explicit NavigationURI(NavigationType navigationType) : navigationType(navigationType) {}
    std::string path() const override;

    NavigationType navigationType;
};

struct NavigationItem {
    std::optional<std::string> id;
    std::optional<std::string> title;
    std::optional<std::string> accessibilityText;
    std::optional<std::string> logoUrl;
    std::optional<std::string> logoUrlWide;
    std::optional<std::string> path;
    std::string selfHref;
    std::vector<Image> images;

    NavigationItem(std::optional<std::string> id, std::optional<std::string> title,
                   std::optional<std::string> accessibilityText, std::optional<std::string> logoUrl,
                   std::optional<std::string> logoUrlWide, std::optional<std::string> path,
                   std::string selfHref, std::vector<Image> images)
        : id(std::move(id)), title(std::move(title)), accessibilityText(std::move(accessibilityText)),
          logoUrl(std::move(logoUrl)), logoUrlWide(std::move(logoUrlWide)), path(std::move(path)),
          selfHref(std::move(selfHref)), images(std::move(images)) {}

    static NavigationItem decode(const platform::json::Decoder& d);
};

struct NavigationList {
    std::string selfHref;
    // One entry that fails empties the whole list; it is not skipped alone.
    std::vector<NavigationItem> items;

    NavigationList(std::string selfHref, std::vector<NavigationItem> items)
        : selfHref(std::move(selfHref)), items(std::move(items)) {}

    static NavigationList decode(const platform::json::Decoder& d);
};

// "_links" → "self" → "href", each step required: the HAL self link of a record.
std::string requiredSelfHref(const platform::json::Decoder& d);

} // namespace restkit
