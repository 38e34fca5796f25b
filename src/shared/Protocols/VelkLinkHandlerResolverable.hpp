#pragma once
// What an action is about, whatever delivered it: the first matching step decides.
// 1. the sender is a T (a toolkit object of T's class or a value of type T): it;
// 2. a link button: its link when T is VelkLink, else nothing (its control user info is not read);
// 3. a custom accessibility action: its user info when that is a T;
// 4. a control: its user info when that is a T;
// 5. anything else, and no sender: nothing.
// Main thread only.
#include <memory>
#include <optional>
#include <type_traits>

#include "platform/ui/AccessibilityCustomAction.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Control.hpp"
#include "src/ios/Extensions/AccessibilitySupport.hpp"
#include "src/ios/Extensions/ViewOperations.hpp"
#include "src/ios/Protocols/TargetEvent.hpp"
#include "src/shared/Routing/VelkLink.hpp"
#include "src/shared/Routing/VelkLinkButton.hpp"

namespace tovix {

namespace senderdetail {
template <typename T> struct SharedPointee {
    using type = void;
};
template <typename U> struct SharedPointee<std::shared_ptr<U>> {
    using type = U;
};
} // namespace senderdetail

class VelkLinkHandlerResolverable {
public:
    virtual ~VelkLinkHandlerResolverable() = default;

    template <typename T> std::optional<T> resolveSender(const Sender& sender) const {
        using Pointee = typename senderdetail::SharedPointee<T>::type;
        // 1. the value itself
        if constexpr (std::is_base_of_v<platform::ui::AccessibilityElement, Pointee>) {
            if (auto object = std::dynamic_pointer_cast<Pointee>(sender.element()))
                return T(object);
        }
        if constexpr (std::is_same_v<Pointee, platform::ui::AccessibilityCustomAction>) {
            if (sender.customAction())
                return T(sender.customAction());
        }
        if (sender.value())
            if (auto value = sender.value()->template as<T>())
                return value;
        // 2. a link button: its link only
        if (auto button = std::dynamic_pointer_cast<VelkLinkButton>(sender.element())) {
            if constexpr (std::is_same_v<T, VelkLink>)
                return button->link();
            return std::nullopt;
        }
        // 3. a custom action's user info
        if (const auto& action = sender.customAction()) {
            auto info = userInfo(*action);
            return info ? info->template as<T>() : std::nullopt;
        }
        // 4. a control's user info
        if (auto control = std::dynamic_pointer_cast<platform::ui::Control>(sender.element())) {
            auto info = userInfo(*control);
            return info ? info->template as<T>() : std::nullopt;
        }
        return std::nullopt;
    }

    std::optional<VelkLink> resolveSenderToLink(const Sender& sender) const {
        return resolveSender<VelkLink>(sender);
    }
    // The sender's link goes to the delegate's navigation; false when the sender carries none.
    template <class Delegate>
    bool sendLinkTo(const Sender& sender, const std::shared_ptr<Delegate>& delegate) const {
        auto link = resolveSenderToLink(sender);
        if (!link)
            return false;
        if (delegate)
            delegate->didSelectNavigationLink(*link);
        return true;
    }
    std::shared_ptr<platform::ui::Button> resolveSenderToButton(const Sender& sender) const {
        return resolveSender<std::shared_ptr<platform::ui::Button>>(sender).value_or(nullptr);
    }
};

} // namespace tovix
