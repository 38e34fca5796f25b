/*
 * Keeps one process-wide optional maker in a function-local static; the getter returns a reference
 * to that same object, so a later set shows through it.
 */
#include "src/ios/Components/AggregationlLayout/VelkFeaturedRailHeader.hpp"

namespace tovix {

namespace {
std::optional<VelkFeaturedRailHeaderMaker>& installed() {
    static std::optional<VelkFeaturedRailHeaderMaker> maker;
    return maker;
}
} // namespace

void setFeaturedRailHeaderMaker(std::optional<VelkFeaturedRailHeaderMaker> maker) { installed() = std::move(maker); }

const std::optional<VelkFeaturedRailHeaderMaker>& featuredRailHeaderMaker() { return installed(); }

} // namespace tovix
