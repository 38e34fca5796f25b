#pragma once
// One settings group: its heading (trimmed of spaces and tabs, upper-cased, a header for
// accessibility, hidden from it only when the stored title is empty) and its rows. A card
// group (needDivider) lies on one rounded box with a divider between rows, 20 pt in from the
// leading edge; a plain group spaces its rows 40 apart. Main thread only, as every view body.
#include <memory>
#include <string>

#include "platform/declarative/View.hpp"
#include "src/ios/Components/Settings/SettingsBundleHelper/SettingsGroup.hpp"
#include "src/shared/AlgoliaSearch/VelkUserDefaultsProtocol.hpp"

namespace tovix {

struct VelkSettingsGroup {
    SettingsGroup group;
    bool needDivider;
    std::shared_ptr<VelkUserDefaultsProtocol> userDefaults;

    // A card unless the first row carries a description (an empty group is a card).
    static bool needsDivider(const SettingsGroup& group);
    // The heading's text: spaces and tabs (no line breaks) trimmed at both ends, upper-cased.
    static std::string heading(const std::string& title);

    std::string name() const { return "VelkSettingsGroup"; }
    platform::declarative::Node body(platform::declarative::Context& context) const;

private:
    platform::declarative::Node stackView() const;
};

} // namespace tovix
