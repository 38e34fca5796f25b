#pragma once
// Channel accent colours, read from the remote configuration's "channel colours" table at every
// call (nothing cached). Any thread.
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Color.hpp"

namespace tovix {

class VelkConfig;

class VelkStyles {
public:
    // Over VelkConfig::shared(); made on first use.
    static VelkStyles& shared();
    explicit VelkStyles(std::shared_ptr<VelkConfig> velkConfig);
    virtual ~VelkStyles() = default;

    // The colour text stored under exactly this channel key, or none.
    virtual std::optional<std::string> channelHexColor(const std::string& channel) const;
    // That colour, opaque ("#" optional); the fully transparent colour for none or empty text.
    platform::ui::Color channelColor(const std::string& channel) const;

private:
    std::shared_ptr<VelkConfig> velkConfig_;
};

} // namespace tovix
