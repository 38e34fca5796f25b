#pragma once
// Whether a programme has audio description, as analytics reports it.
#include "platform/core/RawValue.hpp"

namespace tovix {

enum class AudioDescriptionAvailableType { available, notAvailable, availableEnglish };
VELK_RAW_VALUES(AudioDescriptionAvailableType, {AudioDescriptionAvailableType::available, "true"},
                {AudioDescriptionAvailableType::notAvailable, "false"},
                {AudioDescriptionAvailableType::availableEnglish, "true, en-AD"});

} // namespace tovix
