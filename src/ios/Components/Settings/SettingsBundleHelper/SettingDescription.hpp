#pragma once
// The explanation a settings row shows under itself, with an optional link to a page that
// explains more. Texts arrive already localised. A plain value.
#include <optional>
#include <string>

#include "platform/core/Url.hpp"

namespace tovix {

struct SettingDescription {
    std::string text;
    std::optional<platform::Url> link;
    std::optional<std::string> linkText;

    bool operator==(const SettingDescription& other) const {
        auto address = [](const std::optional<platform::Url>& u) {
            return u ? std::optional<std::string>(u->absoluteString()) : std::nullopt;
        };
        return text == other.text && address(link) == address(other.link) && linkText == other.linkText;
    }
};

} // namespace tovix
