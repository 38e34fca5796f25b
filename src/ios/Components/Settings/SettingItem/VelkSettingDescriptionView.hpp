#pragma once
// The explanation under a toggle row: its text, then, when it has a link, the link labelled
// by its link text (an empty one stays empty), else by the address. A tap on the link opens
// the address outside the app. Shows the texts as given (no localisation).
// Main thread only, as every view body.
#include <string>

#include "platform/declarative/View.hpp"
#include "platform/ui/Color.hpp"
#include "src/ios/Components/Settings/SettingsBundleHelper/SettingDescription.hpp"

namespace tovix {

struct VelkSettingDescriptionView {
    SettingDescription description;
    platform::ui::Color descriptionColor;
    // The link's element key (given by the row: "learn-more-about-" and the row's key).
    std::string linkKey;

    std::string name() const { return "VelkSettingDescriptionView"; }
    platform::declarative::Node body(platform::declarative::Context& context) const;
};

} // namespace tovix
