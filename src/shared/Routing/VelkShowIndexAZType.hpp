#pragma once
// Which list of the programme A–Z index: every programme, those with closed captions, those
// with audio description. Kept beside the screen types that carry it, so routing needs no
// screen library; the A–Z screen maps it onto the catalogue's filter with showType().
#include <cstddef>
#include <functional>

#include "restkit/src/tovix/Show/ShowsIndex.hpp"

namespace tovix {

enum class VelkShowIndexAZType { allPrograms, closedCaptions, audioDescriptions };

// By name: the catalogue's filter declares its cases in another order.
constexpr restkit::ShowsFilterType showType(VelkShowIndexAZType type) {
    switch (type) {
    case VelkShowIndexAZType::closedCaptions:
        return restkit::ShowsFilterType::closedCaptions;
    case VelkShowIndexAZType::audioDescriptions:
        return restkit::ShowsFilterType::audioDescriptions;
    case VelkShowIndexAZType::allPrograms:
        break;
    }
    return restkit::ShowsFilterType::default_;
}

} // namespace tovix

// Hashing feeds only the case's position.
template <> struct std::hash<tovix::VelkShowIndexAZType> {
    std::size_t operator()(tovix::VelkShowIndexAZType t) const {
        return std::hash<int>{}(static_cast<int>(t));
    }
};
