#pragma once
// The kind of a catalogue item. No JSON reader of its own: records read their "type"
// text and map it here (exact, case-sensitive).
#include "platform/core/RawValue.hpp"

namespace restkit {

enum class TovixSubtype { livestream, episode, series, feature, trailer, promo };
VELK_RAW_VALUES(TovixSubtype, {TovixSubtype::livestream, "livestream"}, {TovixSubtype::episode, "episode"},
                {TovixSubtype::series, "series"}, {TovixSubtype::feature, "feature"},
                {TovixSubtype::trailer, "trailer"}, {TovixSubtype::promo, "promo"});

} // namespace restkit
