/*
 * Describes the request for the main menu and the records its answer is read into. The request
 * fixes its path and query when it is built and hands them back unchanged. On the reading side
 * each record has a constructor for finished values and a static decode that fills it, and an
 * entry holds further entries of its own type.
 */
#pragma once
// The main menu: a tree of entries, read strictly. Any fault at any depth loses the
// whole menu, so the app never shows half a menu.
#include <optional>
#include <string>
#include <vector>

#include "platform/json/Decoder.hpp"
#include "restkit/src/Core/ResourceURI.hpp"

namespace restkit {

// The channel and flag texts are plain strings, so swapping them compiles and sends each under the
// other's name.
class NavigationMainMenuItemURI : public ResourceURI {
public:
    static constexpr const char* defaultPath = "v3/navigation/mobile";

    // Both texts are sent unchanged, an empty one as an empty value.
    NavigationMainMenuItemURI(std::string path, std::string channels, std::string flags)
        : path_(std::move(path)), queryItems_{URLQueryItem("include", std::move(flags)),
                                              URLQueryItem("channel", std::move(channels))} {}
    // Note that the argument order is the reverse of the query order: channels "a" and flags "b"
    // give "include" = "b", then "channel" = "a".
    NavigationMainMenuItemURI(std::string channels, std::string flags)
        : NavigationMainMenuItemURI(defaultPath, std::move(channels), std::move(flags)) {}

    // Returned exactly as passed in, with no encoding applied here, so a caller giving its own
    // path must give it in finished form.
    std::string path() const override { return path_; }
    std::vector<URLQueryItem> queryItems() const override { return queryItems_; }

private:
    std::string path_;
    std::vector<URLQueryItem> queryItems_;
};

struct NavigationMainMenuItemImage {
    std::string name;
    std::string url;
    std::optional<std::string> accessibilityText;

    NavigationMainMenuItemImage(std::string name, std::string url,
                                std::optional<std::string> accessibilityText)
        : name(std::move(name)), url(std::move(url)), accessibilityText(std::move(accessibilityText)) {}

    static NavigationMainMenuItemImage decode(const platform::json::Decoder& d);
};

// Owns its children by value: copying an entry copies the whole subtree below it, so prefer
// references when walking the menu.
struct NavigationMainMenuItem {
    // The one text an entry must have; a title may be absent, so display code needs an answer for
    // that.
    std::string id;
    std::optional<std::string> title;
    std::optional<std::string> accessibilityText;
    std::optional<std::string> logoUrl;
    std::optional<std::string> path;
    // Absent and empty differ: the reader keeps what it finds.
    std::optional<std::vector<NavigationMainMenuItem>> items;
    // As with the child entries, an absent list and an empty one stay distinct.
    std::optional<std::vector<NavigationMainMenuItemImage>> images;

    NavigationMainMenuItem(std::string id, std::optional<std::string> title,
                           std::optional<std::string> accessibilityText, std::optional<std::string> logoUrl,
                           std::optional<std::string> path,
                           std::optional<std::vector<NavigationMainMenuItem>> items,
                           std::optional<std::vector<NavigationMainMenuItemImage>> images)
        : id(std::move(id)), title(std::move(title)), accessibilityText(std::move(accessibilityText)),
          logoUrl(std::move(logoUrl)), path(std::move(path)), items(std::move(items)),
          images(std::move(images)) {}

    static NavigationMainMenuItem decode(const platform::json::Decoder& d);
};

struct NavigationMainMenuList {
    std::vector<NavigationMainMenuItem> items;

    // Takes the top-level entries over; their order is kept.
    explicit NavigationMainMenuList(std::vector<NavigationMainMenuItem> items) : items(std::move(items)) {}

    static NavigationMainMenuList decode(const platform::json::Decoder& d);
};

} // namespace restkit
