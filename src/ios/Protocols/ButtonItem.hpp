#pragma once
// The plain description of a button that view models hand to views. isActive is carried for
// the caller; the configuration operations do not read it.
#include <optional>
#include <string>

namespace tovix {

struct ButtonItem {
    std::optional<std::string> title;
    std::optional<std::string> iconName; // a VelkIconAsset raw value or a design-library asset name
    std::optional<std::string> accessibilityText; // absent: the title is spoken
    bool isActive = true;

    ButtonItem() = default;
    ButtonItem(std::optional<std::string> title, std::optional<std::string> iconName,
               std::optional<std::string> accessibilityText, bool isActive = true)
        : title(std::move(title)), iconName(std::move(iconName)), accessibilityText(std::move(accessibilityText)),
          isActive(isActive) {}
    bool operator==(const ButtonItem&) const = default;
};

} // namespace tovix
