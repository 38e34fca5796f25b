#pragma once
// Marker of the remote-configuration provider that the configuration holds.

namespace tovix {

class VelkRemoteConfigurable {
public:
    virtual ~VelkRemoteConfigurable() = default;
};

} // namespace tovix
