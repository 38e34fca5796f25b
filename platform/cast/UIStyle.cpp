/*
 * Holds one style object for the whole process, built on first use with plain white images for the
 * mini controller.
 */
#include "platform/cast/UIStyle.hpp"

#include "platform/cast/MainThread.hpp"

namespace platform::cast {

namespace {
UIStyle*& slot() {
    static UIStyle* style = nullptr;
    return style;
}
} // namespace

UIStyle::UIStyle() {
    auto& mini = castViews.mediaControl.miniController;
    mini.playImage = ui::Image::solid(ui::Color::white(), {24, 24});
    mini.pauseImage = ui::Image::solid(ui::Color::white(), {24, 24});
    mini.stopImage = ui::Image::solid(ui::Color::white(), {24, 24});
}

UIStyle& UIStyle::sharedInstance() {
    detail::requireMainThread("UIStyle.sharedInstance");
    if (!slot())
        slot() = new UIStyle(); // lives as long as the process
    return *slot();
}

void UIStyle::reset() {
    detail::requireMainThread("UIStyle.reset");
    // Assigns into the existing object, so references taken earlier stay valid and see the
    // defaults; the apply count returns to 0.
    sharedInstance() = UIStyle();
}

} // namespace platform::cast
