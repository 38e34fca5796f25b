/*
 * Supplies a concrete, stateless base for test stubs, which derive from it and pass wherever a
 * restkit::CollectionItem is expected.
 */
#pragma once
// A collection item of the suites' own: every member without a default answers nothing, so a
// stub overrides only what its case reads.
#include "restkit/src/tovix/MixedCollection/CollectionItem.hpp"
#include "restkit/src/tovix/Trailer/Trailer.hpp"

namespace restkittest {

// No override consults another: a stub that sets title() still has no displayTitle().
class BlankCollectionItem : public restkit::CollectionItem {
public:
    // For an optional, {} means std::nullopt, not a present empty string; a case about blank text
    // must return std::string() itself.
    std::optional<std::string> selfHref() const override { return {}; }
    std::optional<std::string> deeplinkHref() const override { return {}; }
    std::optional<restkit::Trailer> trailerInfo() const override { return {}; }
    std::optional<std::string> title() const override { return {}; }
    std::optional<std::string> displayTitle() const override { return {}; }
    std::optional<std::string> thumbnail() const override { return {}; }
    std::optional<std::string> showTitle() const override { return {}; }
    // Absent, which differs from a present id of 0.
    std::optional<std::uint64_t> showId() const override { return {}; }
    std::optional<restkit::DirectPlayableVideo> playableVideo() const override { return {}; }
    std::optional<std::string> kickerTitle() const override { return {}; }
    std::optional<std::string> shortSynopsis() const override { return {}; }
    // A vector has no absent state, so nothing here is an empty list.
    std::vector<std::string> tags() const override { return {}; }
    std::optional<std::string> showHref() const override { return {}; }
    std::optional<std::string> channel() const override { return {}; }
    std::optional<std::string> channelTitle() const override { return {}; }
    // Not worked out from showHref(): a stub giving only that link still has no slug.
    std::optional<std::string> derivedShowSlug() const override { return {}; }
};

} // namespace restkittest
