#pragma once
// Menu entries of the browse page's suites: a leaf with its title, path and images, and a group.
#include <optional>
#include <string>
#include <vector>

#include "restkit/src/tovix/Navigation/NavigationMainMenuList.hpp"

namespace browsetest {

using restkit::NavigationMainMenuItem;
using restkit::NavigationMainMenuItemImage;

inline NavigationMainMenuItem entry(std::string id, std::optional<std::string> title, std::optional<std::string> path,
                                    std::optional<std::vector<NavigationMainMenuItemImage>> images = std::nullopt) {
    return NavigationMainMenuItem(std::move(id), std::move(title), std::nullopt, std::nullopt, std::move(path),
                                  std::nullopt, std::move(images));
}

inline NavigationMainMenuItem group(std::string id, std::vector<NavigationMainMenuItem> items) {
    return NavigationMainMenuItem(std::move(id), std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                                  std::move(items), std::nullopt);
}

} // namespace browsetest
