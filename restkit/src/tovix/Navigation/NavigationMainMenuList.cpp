/*
 * Reads the menu tree depth first: the list reads its entries, and each entry reads its images and
 * its own child entries with the same code. No read here falls back on a bad value, so an error
 * deep in the tree travels up through each level.
 */
#include "restkit/src/tovix/Navigation/NavigationMainMenuList.hpp"

namespace restkit {

// An image without "name" or "url" therefore fails the entry that holds it, not just itself.
NavigationMainMenuItemImage NavigationMainMenuItemImage::decode(const platform::json::Decoder& d) {
    auto name = d.required<std::string>("name");
    auto url = d.required<std::string>("url");
    auto accessibilityText = d.optional<std::string>("accessibilityText");
    return NavigationMainMenuItemImage(std::move(name), std::move(url), std::move(accessibilityText));
}

NavigationMainMenuItem NavigationMainMenuItem::decode(const platform::json::Decoder& d) {
    auto id = d.required<std::string>("id");
    auto title = d.optional<std::string>("title");
    auto accessibilityText = d.optional<std::string>("accessibilityText");
    auto logoUrl = d.optional<std::string>("logoUrl");
    auto path = d.optional<std::string>("path");
    // Recursion: it ends at entries whose "items" is absent or empty.
    auto items = d.optional<std::vector<NavigationMainMenuItem>>("items");
    auto images = d.optional<std::vector<NavigationMainMenuItemImage>>("images");
    return NavigationMainMenuItem(std::move(id), std::move(title), std::move(accessibilityText),
                                  std::move(logoUrl), std::move(path), std::move(items), std::move(images));
}

NavigationMainMenuList NavigationMainMenuList::decode(const platform::json::Decoder& d) {
    return NavigationMainMenuList(d.list<NavigationMainMenuItem>("items"));
}

} // namespace restkit
