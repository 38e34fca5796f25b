/*
 * Looks a channel's colour text up in the configuration and turns it into a colour, with full
 * transparency standing for missing or empty text.
 */
#include "src/ios/Application/Core/VelkStyles.hpp"

#include "src/ios/Extensions/UIColorExtensions.hpp"
#include "src/shared/Core/VelkConfig.hpp"

namespace tovix {

VelkStyles& VelkStyles::shared() {
    static VelkStyles instance(VelkConfig::shared());
    return instance;
}

VelkStyles::VelkStyles(std::shared_ptr<VelkConfig> velkConfig) : velkConfig_(std::move(velkConfig)) {}

std::optional<std::string> VelkStyles::channelHexColor(const std::string& channel) const {
    // A null configuration is allowed and gives no colour for any channel.
    if (!velkConfig_)
        return std::nullopt;
    auto colors = velkConfig_->channelColors();
    auto it = colors.find(channel);
    if (it == colors.end())
        return std::nullopt;
    return it->second;
}

platform::ui::Color VelkStyles::channelColor(const std::string& channel) const {
    auto hex = channelHexColor(channel);
    // Empty text is caught here and never reaches the parser.
    if (!hex || hex->empty())
        return platform::ui::Color::clear();
    return UIColor::fromHexString(*hex, 1);
}

} // namespace tovix
