/*
 * Builds the navigation path and reads the flat lists it answers with. Both records go the same
 * way: the object check first, then the reads that fall back, then the self link, whose failure
 * ends the record.
 */
#include "restkit/src/tovix/Navigation/NavigationList.hpp"

namespace restkit {

std::string NavigationURI::path() const {
    // For example, `channels` gives "v2/navigation/channels"; the raw value goes into the path as
    // it is.
    return "v2/navigation/" + std::string(platform::rawValue(navigationType));
}

std::string requiredSelfHref(const platform::json::Decoder& d) {
    return d.at("_links").at("self").required<std::string>("href");
}

NavigationItem NavigationItem::decode(const platform::json::Decoder& d) {
    // Reports a wrong kind of value as such, before the lenient reads can turn it into absent
    // texts.
    if (!d.isObject())
        d.failTypeMismatch("Dictionary");
    auto id = d.lenient<std::string>("id");
    auto title = d.lenient<std::string>("title");
    auto accessibilityText = d.lenient<std::string>("accessibilityText");
    auto logoUrl = d.lenient<std::string>("logoUrl");
    auto logoUrlWide = d.lenient<std::string>("logoUrlWide");
    auto path = d.lenient<std::string>("path");
    auto images = d.listOrEmpty<Image>("images");
    std::string selfHref = requiredSelfHref(d);
    return NavigationItem(std::move(id), std::move(title), std::move(accessibilityText), std::move(logoUrl),
                          std::move(logoUrlWide), std::move(path), std::move(selfHref), std::move(images));
}

NavigationList NavigationList::decode(const platform::json::Decoder& d) {
    if (!d.isObject())
        d.failTypeMismatch("Dictionary");
    auto items = d.listOrEmpty<NavigationItem>("items");
    std::string selfHref = requiredSelfHref(d);
    return NavigationList(std::move(selfHref), std::move(items));
}

} // namespace restkit
