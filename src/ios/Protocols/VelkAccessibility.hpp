#pragma once
// What names an object to a screen reader: a link (its own spoken text) or a button (its
// accessibility label). A custom action made for it carries the object itself as its user
// info: the link as a boxed VelkLink, the button as a boxed std::shared_ptr<platform::ui::Button>.
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "platform/core/AnyValue.hpp"
#include "platform/ui/Button.hpp"
#include "src/shared/Routing/VelkLink.hpp"

namespace tovix {

class VelkAccessibility {
public:
    VelkAccessibility(VelkLink link) : source_(std::move(link)) {}
    VelkAccessibility(std::shared_ptr<platform::ui::Button> button) : source_(std::move(button)) {}

    std::optional<std::string> accessibilityText() const;
    // The object as a custom action's or a control's user info.
    platform::AnyValue asUserInfo() const;

    const std::variant<VelkLink, std::shared_ptr<platform::ui::Button>>& source() const { return source_; }

private:
    std::variant<VelkLink, std::shared_ptr<platform::ui::Button>> source_;
};

} // namespace tovix
