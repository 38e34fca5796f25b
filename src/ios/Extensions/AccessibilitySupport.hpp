#pragma once
// Small accessibility operations: moving the screen reader's focus to a label when a screen
// changes, the larger-text check, a value carried by a custom action (read back when it
// fires) and an injectable source of two system settings. Main thread only, except the
// screen-change post, which may be asked from any thread and is made on the main queue.
#include <memory>
#include <optional>

#include "platform/core/AnyValue.hpp"
#include "platform/ui/AccessibilityCustomAction.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/View.hpp"

namespace tovix {

// Posts "screen changed" with the label in a later main-queue turn (as soon as the queue is
// free); the view it is called on plays no part.
void postAccessibilityScreenChangeNotificationFromMainThread(
    const platform::ui::View& view, std::shared_ptr<platform::ui::Label> notification);

// The viewer's text size is one of the five accessibility sizes.
bool isAccessibilityCategorySetAboveSmall(const platform::ui::View& view);

// What a layout asks of its environment; every view answers it (viewAccessibilityEnvironment).
class UIAccessibilityEnvironment {
public:
    virtual ~UIAccessibilityEnvironment() = default;
    virtual bool isAccessibilityCategorySetAboveSmall() const = 0;
};

// A view as that environment (held weakly; a released view answers as any view would).
class ViewAccessibilityEnvironment final : public UIAccessibilityEnvironment {
public:
    explicit ViewAccessibilityEnvironment(const std::shared_ptr<const platform::ui::View>& view)
        : view_(view) {}
    bool isAccessibilityCategorySetAboveSmall() const override;

private:
    std::weak_ptr<const platform::ui::View> view_;
};

// The value a custom action stands for, or none; writing none removes it. Kept beside the
// action's own user-info dictionary, under a key of its own.
std::optional<platform::AnyValue> userInfo(const platform::ui::AccessibilityCustomAction& action);
void setUserInfo(platform::ui::AccessibilityCustomAction& action, std::optional<platform::AnyValue> value);

// Two system accessibility settings, read anew on every access.
class AccessibilityProvider {
public:
    virtual ~AccessibilityProvider() = default;
    virtual bool isReduceMotionEnabled() const;
    virtual bool isVideoAutoplayEnabled() const;
};

struct DefaultAccessibilityProvider final : AccessibilityProvider {};

} // namespace tovix
