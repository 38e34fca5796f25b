#pragma once
// How much of a show has audio description. Never read from JSON by itself: the show
// reader converts its "audioDescriptionsInfo" text.
#include "platform/core/RawValue.hpp"

namespace restkit {

enum class AudioDescriptionInfo { all, partial };
VELK_RAW_VALUES(AudioDescriptionInfo, {AudioDescriptionInfo::all, "all"},
                {AudioDescriptionInfo::partial, "partial"});

} // namespace restkit
