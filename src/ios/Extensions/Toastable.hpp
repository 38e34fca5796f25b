#pragma once
// Short messages over the whole screen in the app's toast style. A toast shown through the
// mix-in replaces the one on screen at once instead of waiting behind it. Main thread only.
#include <string>

#include "platform/vendor/toast/Toast.hpp"
#include "platform/vendor/toast/ToastStyle.hpp"

namespace tovix {

// The app's toast look, built anew on every call: white background, black bold 16-point
// message, 100 points of horizontal padding, corner radius 20, with a shadow; every other
// field the toast view's default.
platform::toast::ToastStyle tovixDefaultStyle();

class Toastable {
public:
    static constexpr double defaultDuration = 4.0;
    // The padding of a toast shown through the mix-in (direct toasts keep the style's 100).
    static constexpr double toastHorizontalPadding = 60;

    virtual ~Toastable() = default;

    // On the key window's root view controller's view; nothing without either. Hides every
    // shown toast (activity indicators stay) and clears the queue, then shows the message.
    virtual void showToast(const std::string& message, double duration = defaultDuration,
                           platform::toast::ToastPosition position = platform::toast::ToastPosition::top);
};

} // namespace tovix
