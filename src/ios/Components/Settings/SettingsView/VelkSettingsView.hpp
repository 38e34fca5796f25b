#pragma once
// The settings screen's content: in a vertical scroll view on black, between two flexible
// spacers, the account row ("settings.account.title" and ".description"; a tap is one
// buttonTapped() of the view model), then one group per settings group, in order. The view
// model is read, not observed: its groups are fixed. Every row reads and writes the given
// defaults store. Main thread only, as every view body.
#include <memory>
#include <string>

#include "platform/declarative/View.hpp"
#include "src/ios/Components/Settings/SettingsView/VelkSettingsViewViewModel.hpp"
#include "src/shared/AlgoliaSearch/VelkUserDefaultsProtocol.hpp"

namespace tovix {

struct VelkSettingsView {
    std::shared_ptr<VelkSettingsViewViewModel> viewModel;
    std::shared_ptr<VelkUserDefaultsProtocol> userDefaults;

    explicit VelkSettingsView(std::shared_ptr<VelkSettingsViewViewModel> viewModel,
                              std::shared_ptr<VelkUserDefaultsProtocol> userDefaults = VelkStandardUserDefaults::standard())
        : viewModel(std::move(viewModel)), userDefaults(std::move(userDefaults)) {}

    std::string name() const { return "VelkSettingsView"; }
    platform::declarative::Node body(platform::declarative::Context& context) const;
};

} // namespace tovix
