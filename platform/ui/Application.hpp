#pragma once
// The application object of the headless toolkit: so far its dynamic home-screen quick
// actions. Main thread only, like every other object of the toolkit.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/AnyValue.hpp"

namespace platform::ui {

// One home-screen quick action the app publishes at run time.
struct ApplicationShortcutItem {
    std::string type;
    std::string localizedTitle;
    std::optional<std::string> localizedSubtitle;
    AnyMap userInfo;
    bool operator==(const ApplicationShortcutItem&) const = default;
};

class Application {
public:
    static const std::shared_ptr<Application>& shared();

    // Absent and empty differ: absent means the app has published none.
    const std::optional<std::vector<ApplicationShortcutItem>>& shortcutItems() const {
        return shortcutItems_;
    }
    void setShortcutItems(std::optional<std::vector<ApplicationShortcutItem>> items) {
        shortcutItems_ = std::move(items);
    }

private:
    std::optional<std::vector<ApplicationShortcutItem>> shortcutItems_;
};

} // namespace platform::ui
