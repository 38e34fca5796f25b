/*
 * Reads the browse answer from the outside in: the list takes its self link and embedded sections,
 * and each section hands its entries to the reader in NavigationItem.
 */
#include "restkit/src/tovix/Navigation/BrowseList.hpp"

namespace restkit {

BrowseItem BrowseItem::decode(const platform::json::Decoder& d) {
    auto id = d.optional<std::string>("id").value_or("");
    auto title = d.optional<std::string>("title").value_or("");
    auto items = d.optional<std::vector<NavigationItem>>("items").value_or(std::vector<NavigationItem>{});
    auto accessibilityText = d.optional<std::string>("accessibilityText").value_or("");
    return BrowseItem(std::move(id), std::move(title), std::move(items), std::move(accessibilityText));
}

BrowseList BrowseList::decode(const platform::json::Decoder& d) {
    const auto self = d.at("_links").at("self");
    // Once read, a missing link and an empty one look the same, so test for empty text, not
    // absence.
    auto href = self.optional<std::string>("href").value_or("");
    auto items =
        d.at("_embedded").optional<std::vector<BrowseItem>>("items").value_or(std::vector<BrowseItem>{});
    return BrowseList(std::move(href), std::move(items));
}

} // namespace restkit
