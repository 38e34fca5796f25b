/*
 * Draws a tappable box with a description under it. body() wraps the title in a button and leaves
 * the look of the box to MyButtonStyle, which gets the title and background colours; the
 * description stays outside the button and so is not part of the tap area. The action is handed to
 * the button unchanged.
 */
#include "src/ios/Components/Settings/SettingsView/VelkWebviewLink.hpp"

#include <limits>

#include "src/ios/Components/Settings/SettingItem/VelkToggle.hpp"
#include "src/ios/Screens/Player/Local/MediaSelection/PlumeUtils/PlumeText.hpp"

namespace tovix {

using namespace platform::declarative;

namespace {

// Turns the button's label into the rounded box and reacts to the pressed state.
class MyButtonStyle final : public ButtonStyle {
public:
    MyButtonStyle(platform::ui::Color titleColor, platform::ui::Color backgroundColor)
        : titleColor_(titleColor), backgroundColor_(backgroundColor) {}
    std::string name() const override { return "MyButtonStyle"; }
    Node makeBody(Node label, bool isPressed) const override {
        // The fade is applied to the label's foreground before the box is put behind it, so a
        // press leaves the box's own colour as it was. The unlimited maximum width stretches the
        // label, and with it the box, across the row while the text stays at the leading edge.
        label.padding(16, Edge::vertical)
            .padding(19, Edge::leading)
            .foregroundColor(isPressed ? titleColor_.withAlphaComponent(0.8) : titleColor_,
                             token(VelkSettingColorPallet::title))
            .frameLimits(std::nullopt, std::numeric_limits<double>::infinity(), std::nullopt, std::nullopt,
                         "leading");
        auto fill = Rectangle();
        fill.fill(backgroundColor_).record("clipShape", {{"shape", platform::AnyValue("RoundedRectangle")},
                                                         {"cornerRadius", platform::AnyValue(10.0)},
                                                         {"antialiased", platform::AnyValue(true)}});
        fill.colorToken = token(VelkSettingColorPallet::background);
        label.background(std::move(fill));
        return label;
    }

private:
    platform::ui::Color titleColor_;
    platform::ui::Color backgroundColor_;
};

} // namespace

VelkWebviewLink::VelkWebviewLink(std::string title, std::string description, std::function<void()> action,
                                 platform::ui::Color titleColor, platform::ui::Color subtitleColor,
                                 platform::ui::Color backgroundColor)
    : title(std::move(title)), description(std::move(description)), titleColor(titleColor),
      descriptionColor(subtitleColor), backgroundColor(backgroundColor), action(std::move(action)) {}

Node VelkWebviewLink::body(Context&) const {
    auto button = Button(embed(PlumeText(title, plume::PlumeTextStyleName::bodyLarge)), action);
    // The key goes on the button itself, the element that takes the tap. The creator sets it after
    // construction, as the constructor has no parameter for it.
    button.buttonStyled(std::make_shared<MyButtonStyle>(titleColor, backgroundColor)).keyed(key);
    auto text = embed(PlumeText(description, plume::PlumeTextStyleName::body));
    text.padding(19, Edge::leading)
        .foregroundColor(descriptionColor, token(VelkSettingColorPallet::description))
        .multilineTextAlignment("leading");
    auto column = VStack({HStack({std::move(button)}), std::move(text)}, "leading");
    // The order matters: the black fill comes after both paddings, so it also covers the 21 pt at
    // the sides and the 4 pt on top.
    column.padding(21, Edge::horizontal).padding(4, Edge::top).background(ColorFill(platform::ui::Color::black(), "black"));
    return HStack({std::move(column)});
}

} // namespace tovix
