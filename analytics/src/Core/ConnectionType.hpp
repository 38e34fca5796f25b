#pragma once
// The device's network connection kind.
#include "analytics/src/Core/RawValue.hpp"

namespace analytics {

enum class ConnectionType { LAN, WIFI, CELL, UNKNOWN };

VELK_RAW_VALUES(ConnectionType, {ConnectionType::LAN, "LAN"}, {ConnectionType::WIFI, "WIFI"},
                {ConnectionType::CELL, "CELL"}, {ConnectionType::UNKNOWN, "UNKNOWN"});

} // namespace analytics
