#pragma once
// The version word that begins a versioned catalogue path ("v2/home", "v3/category/…").
#include "platform/core/RawValue.hpp"

namespace restkit {

enum class APIVersion { v2, v3 };
VELK_RAW_VALUES(APIVersion, {APIVersion::v2, "v2"}, {APIVersion::v3, "v3"});

} // namespace restkit
