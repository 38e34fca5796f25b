#pragma once
// A shown toast: a view over the hosting view with its message, title and image, and the
// monotonic time at which it expires. Tests and the device shell read it; tap() is the
// viewer's tap (it dismisses when the manager's tap-to-dismiss is on). Main thread only.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Date.hpp"
#include "platform/ui/ActivityIndicatorView.hpp"
#include "platform/ui/ImageView.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/View.hpp"
#include "platform/vendor/toast/ToastStyle.hpp"

namespace platform::toast {

// didTap: true when the viewer's tap dismissed the toast, false when it expired or was hidden.
using ToastCompletion = std::function<void(bool didTap)>;

class ToastView : public ui::View {
public:
    const char* kindName() const override { return "ToastView"; }
    std::string describe() const override;

    const std::optional<std::string>& message() const { return message_; }
    const std::optional<std::string>& title() const { return title_; }
    const std::shared_ptr<ui::Image>& image() const { return image_; }
    const ToastStyle& style() const { return style_; }
    ToastPosition position() const { return position_; }
    // Seconds shown before it fades; an activity toast has none and stays until hidden.
    std::optional<TimeInterval> duration() const { return duration_; }
    // Clock::shared()->monotonicNow() at which it starts to fade; none for an activity toast.
    std::optional<TimeInterval> expiry() const { return expiry_; }
    bool isActivity() const { return activity_; }
    // False from the moment it starts to fade out.
    bool isActive() const { return active_; }

    // The subviews, for screens that read them (absent ones are null).
    const std::shared_ptr<ui::Label>& messageLabel() const { return messageLabel_; }
    const std::shared_ptr<ui::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<ui::ImageView>& imageView() const { return imageView_; }

    // The viewer's tap. True when it dismissed the toast.
    bool tap();

private:
    friend struct ToastAccess;
    std::optional<std::string> message_, title_;
    std::shared_ptr<ui::Image> image_;
    ToastStyle style_;
    ToastPosition position_ = ToastPosition::bottom;
    std::optional<TimeInterval> duration_, expiry_;
    bool activity_ = false;
    bool active_ = false;
    ToastCompletion completion_;
    std::shared_ptr<ui::Label> messageLabel_, titleLabel_;
    std::shared_ptr<ui::ImageView> imageView_;
    std::shared_ptr<ui::ActivityIndicatorView> indicator_;
};

} // namespace platform::toast
