/*
 * Holds the parts of the entry interface that are kept out of its header: the default status, and
 * the cutting of a show's slug out of a path by its slashes.
 */
#include "restkit/src/tovix/MixedCollection/CollectionItem.hpp"

#include "restkit/src/tovix/Status/Status.hpp"

namespace restkit {

// Defined here because returning the optional needs the complete Status, which the header only
// declares.
std::optional<Status> CollectionItem::status() const { return std::nullopt; }

std::optional<std::string> CollectionItem::showSlugFrom(const std::optional<std::string>& href) {
    if (!href)
        return std::nullopt;
    const std::string& h = *href;
    const std::size_t first = h.find('/');
    if (first == std::string::npos)
        return std::nullopt;
    const std::size_t second = h.find('/', first + 1);
    if (second == std::string::npos)
        return std::nullopt;
    const std::size_t third = h.find('/', second + 1);
    // For "/show/my-show/1" the slashes are at 0, 5 and 13, so 7 characters are taken from 6;
    // without a third slash the rest is taken.
    return h.substr(second + 1, third == std::string::npos ? std::string::npos : third - second - 1);
}

} // namespace restkit
