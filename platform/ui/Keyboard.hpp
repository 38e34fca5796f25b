#pragma once
// The software keyboard and the hardware keyboard's status. The software keyboard shows
// when a text input becomes first responder and hides when the last one resigns, posting
// will-show / did-show and will-hide / did-hide with the frames, the animation duration
// (0.25 s) and curve (7) in the user info; did-show and did-hide follow after the
// duration on the clock. While a hardware keyboard is connected the software keyboard
// stays hidden and posts nothing. Main thread only.
#include <string_view>

#include "platform/ui/Geometry.hpp"

namespace platform::ui {

class Environment;

class Keyboard {
public:
    static constexpr std::string_view willShowNotification = "KeyboardWillShow";
    static constexpr std::string_view didShowNotification = "KeyboardDidShow";
    static constexpr std::string_view willHideNotification = "KeyboardWillHide";
    static constexpr std::string_view didHideNotification = "KeyboardDidHide";
    // User info: frames as boxed Rect values, the duration a double, the curve an unsigned integer.
    static constexpr std::string_view frameBeginUserInfoKey = "KeyboardFrameBegin";
    static constexpr std::string_view frameEndUserInfoKey = "KeyboardFrameEnd";
    static constexpr std::string_view animationDurationUserInfoKey = "KeyboardAnimationDuration";
    static constexpr std::string_view animationCurveUserInfoKey = "KeyboardAnimationCurve";
    static constexpr double animationDuration = 0.25;
    static constexpr unsigned animationCurve = 7;

    static constexpr std::string_view hardwareKeyboardDidConnectNotification = "HardwareKeyboardDidConnect";
    static constexpr std::string_view hardwareKeyboardDidDisconnectNotification =
        "HardwareKeyboardDidDisconnect";

    explicit Keyboard(Environment& environment) : environment_(environment) {}
    Keyboard(const Keyboard&) = delete;

    bool isVisible() const { return visible_; }
    // Where the keyboard is (or would be) on screen: the bottom of the screen.
    Rect frame() const;

    bool isHardwareKeyboardConnected() const { return hardware_; }
    void setHardwareKeyboardConnected(bool connected);

    // Called by the responder chain.
    void show();
    void hide();

private:
    void post(std::string_view name, Rect begin, Rect end);
    Environment& environment_;
    bool visible_ = false;
    bool hardware_ = false;
};

} // namespace platform::ui
