#pragma once
// The browse list at "v2/browse": titled sections of navigation entries. Strict: a
// present value of the wrong type, or one bad entry, loses the whole answer; missing
// or null keys take the empty text or the empty list.
#include <string>
#include <vector>

#include "platform/json/Decoder.hpp"
#include "restkit/src/Core/ResourceURI.hpp"
#include "restkit/src/tovix/Navigation/NavigationList.hpp"

namespace restkit {

class BrowseURI : public ResourceURI {
public:
    BrowseURI() = default;
    std::string path() const override { return "v2/browse"; }
};

struct BrowseItem {
    std::string id;
    std::string title;
    std::vector<NavigationItem> items;
    std::string accessibilityText;

    BrowseItem(std::string id, std::string title, std::vector<NavigationItem> items,
               std::string accessibilityText)
        : id(std::move(id)), title(std::move(title)), items(std::move(items)),
          accessibilityText(std::move(accessibilityText)) {}

    static BrowseItem decode(const platform::json::Decoder& d);
};

struct BrowseList {
    std::string href;
    std::vector<BrowseItem> items;

    BrowseList(std::string href, std::vector<BrowseItem> items)
        : href(std::move(href)), items(std::move(items)) {}

    static BrowseList decode(const platform::json::Decoder& d);
};

} // namespace restkit
