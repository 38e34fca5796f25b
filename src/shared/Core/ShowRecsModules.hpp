#pragma once
// The recommendation modules of the show page.
#include "platform/core/RawValue.hpp"

namespace tovix {

enum class ShowRecsModules { defaultModuleId, inplayerRecsModuleId };
VELK_RAW_VALUES(ShowRecsModules, {ShowRecsModules::defaultModuleId, "Hw8424cBd533GYbx2S23"},
                {ShowRecsModules::inplayerRecsModuleId, "7weCUYkBsBVFT3EOjnPt"});

} // namespace tovix
