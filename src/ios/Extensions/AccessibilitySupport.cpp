/*
 * Forwards each question to the platform's shared objects at the time of the call and caches
 * nothing, so a changed setting shows at the next call. The value of a custom action is kept in a
 * store attached to the action: setUserInfo writes it and userInfo reads it, and both must use the
 * same key object.
 */
#include "src/ios/Extensions/AccessibilitySupport.hpp"

#include "platform/dispatch/Dispatch.hpp"
#include "platform/ui/AccessibilityBus.hpp"
#include "platform/ui/Application.hpp"
#include "platform/ui/ContentSizeCategory.hpp"
#include "platform/ui/Environment.hpp"

namespace tovix {

namespace {
// Its identity is the key.
constexpr char userInfoKey[] = "userInfoKey";

bool aboveSmall() {
    return platform::ui::isAccessibilityCategory(
        platform::ui::Application::shared()->preferredContentSizeCategory());
}
} // namespace

void postAccessibilityScreenChangeNotificationFromMainThread(
    const platform::ui::View&, std::shared_ptr<platform::ui::Label> notification) {
    // The closure shares ownership of the label, which keeps it alive until the post even if the
    // caller lets go of it at once.
    platform::dispatch::DispatchQueue::main()->async([notification = std::move(notification)] {
        platform::ui::AccessibilityBus::shared().post(platform::ui::AccessibilityNotification::screenChanged,
                                                      notification);
    });
}

bool isAccessibilityCategorySetAboveSmall(const platform::ui::View&) {
    return aboveSmall();
}

// Doesn't lock view_: the answer comes from the application's text size, so it is the same after
// the view is gone.
bool ViewAccessibilityEnvironment::isAccessibilityCategorySetAboveSmall() const {
    return aboveSmall();
}

std::optional<platform::AnyValue> userInfo(const platform::ui::AccessibilityCustomAction& action) {
    return action.attachedValues().value(userInfoKey);
}

void setUserInfo(platform::ui::AccessibilityCustomAction& action, std::optional<platform::AnyValue> value) {
    action.attachedValues().set(userInfoKey, std::move(value));
}

bool AccessibilityProvider::isReduceMotionEnabled() const {
    return platform::ui::Environment::shared()->isReduceMotionEnabled();
}

bool AccessibilityProvider::isVideoAutoplayEnabled() const {
    return platform::ui::Environment::shared()->isVideoAutoplayEnabled();
}

} // namespace tovix
