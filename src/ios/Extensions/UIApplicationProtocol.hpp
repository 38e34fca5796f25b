#pragma once
// The narrow view of the application object through which the app keeps its dynamic
// home-screen quick actions, so that callers can be given a substitute.
#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/Application.hpp"

namespace tovix {

class UIApplicationProtocol {
public:
    using Items = std::optional<std::vector<platform::ui::ApplicationShortcutItem>>;
    virtual ~UIApplicationProtocol() = default;

    virtual Items shortcutItems() const = 0;
    virtual void setShortcutItems(Items items) = 0;

    // Replaces the entry of the item's type by the item and orders the quick actions
    // search, vod, live; an entry of another type keeps its place.
    void updateShorcutItemEntry(const platform::ui::ApplicationShortcutItem& item);
    // Leaves no list at all (not an empty one).
    void clearDynamicShortcutItems();
};

// The shared application object of the toolkit.
class PlatformApplication final : public UIApplicationProtocol {
public:
    explicit PlatformApplication(
        std::shared_ptr<platform::ui::Application> app = platform::ui::Application::shared())
        : app_(std::move(app)) {}
    Items shortcutItems() const override { return app_->shortcutItems(); }
    void setShortcutItems(Items items) override { app_->setShortcutItems(std::move(items)); }

private:
    std::shared_ptr<platform::ui::Application> app_;
};

} // namespace tovix
