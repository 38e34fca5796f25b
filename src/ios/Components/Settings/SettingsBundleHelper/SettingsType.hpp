#pragma once
// The specifier types of the settings bundle that the screen knows. Any other "Type" text
// parses to none, and such a specifier is never shown.
#include "platform/core/RawValue.hpp"

namespace tovix {

enum class SettingsType { PSGroupSpecifier, PSToggleSwitchSpecifier, PSTitleValueSpecifier };

VELK_RAW_VALUES(SettingsType, {SettingsType::PSGroupSpecifier, "PSGroupSpecifier"},
                {SettingsType::PSToggleSwitchSpecifier, "PSToggleSwitchSpecifier"},
                {SettingsType::PSTitleValueSpecifier, "PSTitleValueSpecifier"});

} // namespace tovix
