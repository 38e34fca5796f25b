/*
 * Turns raw text into a network and builds icon names; text that matches no raw value gives
 * nullopt instead of a fallback network.
 */
#include "src/shared/Components/SocialMedia/VelkSocialMediaType.hpp"

namespace tovix {

std::optional<VelkSocialMediaType> VelkSocialMediaType::fromRawValue(std::string_view raw) {
    if (auto value = platform::fromRawValue<VelkSocialMediaCase>(raw))
        return VelkSocialMediaType(*value);
    return std::nullopt;
}

std::string VelkSocialMediaType::iconName(iconSize size) const {
    std::string name(rawValue());
    name += '/';
    name += platform::rawValue(size);
    return name;
}

} // namespace tovix
