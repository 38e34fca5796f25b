#pragma once
// The share sheet: records what the app shares, the activity types it excludes and where
// it is anchored (its popover presentation controller). The shell or a test finishes it
// with an activity or a cancel: the sheet is dismissed, then the completion runs.
// On a regular-width or tablet screen it needs an anchor, as on the platform (a fatal error).
// Main thread only.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/AnyValue.hpp"
#include "platform/ui/ViewController.hpp"

namespace platform::ui {

// The system's activity types an app may exclude from the sheet.
struct ActivityType {
    static constexpr const char* print = "com.apple.UIKit.activity.Print";
    static constexpr const char* airDrop = "com.apple.UIKit.activity.AirDrop";
    static constexpr const char* assignToContact = "com.apple.UIKit.activity.AssignToContact";
    static constexpr const char* saveToCameraRoll = "com.apple.UIKit.activity.SaveToCameraRoll";
};

class ActivityViewController : public ViewController {
public:
    using CompletionWithItemsHandler = std::function<void(
        std::optional<std::string> activityType, bool completed, const std::vector<AnyValue>& returnedItems)>;

    static std::shared_ptr<ActivityViewController>
    create(std::vector<AnyValue> activityItems, std::vector<std::string> applicationActivities = {});
    ActivityViewController(std::vector<AnyValue> activityItems,
                           std::vector<std::string> applicationActivities);

    const std::vector<AnyValue>& activityItems() const { return items_; }
    const std::vector<std::string>& applicationActivities() const { return applicationActivities_; }
    std::vector<std::string> excludedActivityTypes;
    CompletionWithItemsHandler completionWithItemsHandler;

    // The viewer picks an activity (or cancels with none).
    void finish(std::optional<std::string> activityType, bool completed);

protected:
    bool usesPopoverPresentation() const override { return true; }
    void checkPresentation(const TraitCollection& traits) override;

private:
    std::vector<AnyValue> items_;
    std::vector<std::string> applicationActivities_;
};

} // namespace platform::ui
