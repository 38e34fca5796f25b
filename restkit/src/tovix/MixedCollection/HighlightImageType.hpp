#pragma once
// Which picture a collection asks to be shown for its highlighted entry. Read from a
// JSON string of exactly "thumb" or "portrait-titled"; any other value fails the read.
#include "platform/core/RawValue.hpp"

namespace restkit {

enum class HighlightImageType { thumb, portraitTitled };
VELK_RAW_VALUES(HighlightImageType, {HighlightImageType::thumb, "thumb"},
                {HighlightImageType::portraitTitled, "portrait-titled"});

} // namespace restkit
