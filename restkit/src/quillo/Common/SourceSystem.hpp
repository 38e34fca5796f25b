#pragma once
// The calling product, sent as the "source" query item of every user-data request.
#include "platform/core/RawValue.hpp"

namespace restkit {

enum class SourceSystem { news, tovix };
VELK_RAW_VALUES(SourceSystem, {SourceSystem::news, "news"}, {SourceSystem::tovix, "tovix"});

} // namespace restkit
