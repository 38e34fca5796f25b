/*
 * Answers for either kind of source by testing for the link first and treating what remains as the
 * button.
 */
#include "src/ios/Protocols/VelkAccessibility.hpp"

namespace tovix {

std::optional<std::string> VelkAccessibility::accessibilityText() const {
    if (const auto* link = std::get_if<VelkLink>(&source_))
        return link->accessibilityText;
    // The variant has two alternatives, so once the link is ruled out this get matches. A null
    // button has no text.
    const auto& button = std::get<std::shared_ptr<platform::ui::Button>>(source_);
    return button ? button->accessibilityLabel() : std::nullopt;
}

platform::AnyValue VelkAccessibility::asUserInfo() const {
    if (const auto* link = std::get_if<VelkLink>(&source_))
        return platform::AnyValue::box(*link);
    return platform::AnyValue::box(std::get<std::shared_ptr<platform::ui::Button>>(source_));
}

} // namespace tovix
