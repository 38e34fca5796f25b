#pragma once
// An alert that reads its message aloud to screen-reader users: 2.0 s after its view has
// loaded the message (or "" without one) is announced, queued behind speech in progress.
// The delayed announcement holds only the text, so it is made even when the alert was
// dismissed meanwhile. The title is never announced. Main thread only.
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/AlertController.hpp"

namespace tovix {

class UIAlertControllerA11Y : public platform::ui::AlertController {
public:
    // The alert factory with title, message and style, giving an alert of this kind.
    static std::shared_ptr<UIAlertControllerA11Y> create(std::optional<std::string> title,
                                                         std::optional<std::string> message,
                                                         platform::ui::AlertControllerStyle preferredStyle);
    using AlertController::AlertController;

    static constexpr double announcementDelay = 2.0;

    void viewDidLoad() override;
};

} // namespace tovix
