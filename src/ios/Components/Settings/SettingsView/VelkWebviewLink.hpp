#pragma once
// A full-width rounded button with a title and a description under it; a tap runs the
// creator's action once (the row opens nothing itself). While held down only the title fades
// to 0.8 opacity. Main thread only, as every view body.
#include <functional>
#include <string>

#include "platform/declarative/View.hpp"
#include "src/ios/Components/Settings/SettingItem/VelkSettingColorPallet.hpp"

namespace tovix {

struct VelkWebviewLink {
    std::string title;
    std::string description;
    platform::ui::Color titleColor;
    platform::ui::Color descriptionColor;
    platform::ui::Color backgroundColor;
    std::function<void()> action;
    // The row's element key, from its role on the screen (the account row: "account").
    std::string key;

    VelkWebviewLink(std::string title, std::string description, std::function<void()> action,
                    platform::ui::Color titleColor = color(VelkSettingColorPallet::title),
                    platform::ui::Color subtitleColor = color(VelkSettingColorPallet::description),
                    platform::ui::Color backgroundColor = color(VelkSettingColorPallet::background));

    std::string name() const { return "VelkWebviewLink"; }
    platform::declarative::Node body(platform::declarative::Context& context) const;
};

} // namespace tovix
