#pragma once
// Toasts on a hosting view: short messages over it that fade in, stay for their duration
// and fade out (fade times from the style, all on the clock port and the main queue).
//
// Queueing is off by default: a toast made while another is shown is shown at once, beside
// it. hideAllToasts() followed by makeToast() therefore replaces the shown toast at once.
// With queueing on, a toast made while one is shown waits until that one has faded out.
// A toast with no message, no title and no image is not shown (its completion never runs).
// Completions run on the main queue once the toast has faded out.
// Main thread only.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Image.hpp"
#include "platform/ui/View.hpp"
#include "platform/vendor/toast/ToastStyle.hpp"
#include "platform/vendor/toast/ToastView.hpp"

namespace platform::toast {

// Process-wide settings of the toast view.
struct ToastManager {
    static ToastManager& shared();
    ToastStyle style;
    bool isTapToDismissEnabled = true;
    bool isQueueEnabled = false;
    double duration = 3.0;
    ToastPosition position = ToastPosition::bottom;
};

// Absent duration, position or style take the manager's.
void makeToast(const std::shared_ptr<ui::View>& host, std::optional<std::string> message,
               std::optional<double> duration = std::nullopt,
               std::optional<ToastPosition> position = std::nullopt,
               std::optional<std::string> title = std::nullopt, std::shared_ptr<ui::Image> image = nullptr,
               std::optional<ToastStyle> style = std::nullopt, ToastCompletion completion = {});

// Hides the oldest shown (non-activity) toast.
void hideToast(const std::shared_ptr<ui::View>& host);
// Hides every shown toast; activity toasts only with includeActivity. With clearQueue, the
// pending toasts are dropped as well (their completions never run).
void hideAllToasts(const std::shared_ptr<ui::View>& host, bool includeActivity = false,
                   bool clearQueue = true);
void clearToastQueue(const std::shared_ptr<ui::View>& host);

// An activity indicator toast, one per host; it stays until hidden.
void makeToastActivity(const std::shared_ptr<ui::View>& host, ToastPosition position);
void hideToastActivity(const std::shared_ptr<ui::View>& host);

// The toasts shown now (not fading out), oldest first; activity toasts included.
std::vector<std::shared_ptr<ToastView>> activeToasts(const ui::View& host);
// The newest shown non-activity toast; null when none.
std::shared_ptr<ToastView> shownToast(const ui::View& host);
std::size_t queuedToastCount(const ui::View& host);

} // namespace platform::toast
