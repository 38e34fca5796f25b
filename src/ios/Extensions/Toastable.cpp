/*
 * Builds the app's toast look and shows messages in it over whatever screen the key window holds.
 * Each message starts from a fresh style and replaces the toasts before it; without a window or
 * root controller it is dropped silently.
 */
#include "src/ios/Extensions/Toastable.hpp"

#include "platform/ui/Color.hpp"
#include "platform/ui/Font.hpp"
#include "platform/ui/ViewController.hpp"
#include "src/ios/Extensions/UIApplicationExtensions.hpp"
#include "src/ios/Extensions/UIColorExtensions.hpp"

namespace tovix {

platform::toast::ToastStyle tovixDefaultStyle() {
    platform::toast::ToastStyle style;
    style.backgroundColor = UIColor::tovixWhite();
    style.messageColor = platform::ui::Color::black();
    style.messageFont = platform::ui::Font::boldSystemFont(16);
    style.horizontalPadding = 100;
    style.cornerRadius = 20;
    style.displayShadow = true;
    return style;
}

void Toastable::showToast(const std::string& message, double duration,
                          platform::toast::ToastPosition position) {
    auto window = keyWindow();
    if (!window)
        return;
    const auto& root = window->rootViewController();
    if (!root)
        return;
    auto style = tovixDefaultStyle();
    // Changes this call's own copy only, so direct users of the style are unaffected.
    style.horizontalPadding = toastHorizontalPadding;
    auto host = root->view();
    // Must come before makeToast, or the new message would be cleared with the old ones.
    platform::toast::hideAllToasts(host, /*includeActivity=*/false, /*clearQueue=*/true);
    platform::toast::makeToast(host, message, duration, position, std::nullopt, nullptr, style);
}

} // namespace tovix
