/*
 * Creates alerts that schedule a spoken announcement of their message as soon as their view has
 * loaded.
 */
#include "src/ios/Extensions/UIAlertControllerA11Y.hpp"

#include "platform/ui/AccessibilityBus.hpp"
#include "src/shared/Core/VelkUtil.hpp"

namespace tovix {

std::shared_ptr<UIAlertControllerA11Y>
UIAlertControllerA11Y::create(std::optional<std::string> title, std::optional<std::string> message,
                              platform::ui::AlertControllerStyle preferredStyle) {
    return std::make_shared<UIAlertControllerA11Y>(std::move(title), std::move(message), preferredStyle);
}

void UIAlertControllerA11Y::viewDidLoad() {
    AlertController::viewDidLoad();
    // Queued behind current speech rather than cutting it off.
    delay(announcementDelay, [text = message.value_or("")] {
        // The text was copied when the view loaded, so a message changed during the delay is not
        // the one announced.
        platform::ui::AccessibilityBus::shared().announce(text, /*queuesBehindSpeech=*/true);
    });
}

} // namespace tovix
