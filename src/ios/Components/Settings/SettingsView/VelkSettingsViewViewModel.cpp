/*
 * Takes over the groups handed in and turns each account-row tap into one published event.
 */
#include "src/ios/Components/Settings/SettingsView/VelkSettingsViewViewModel.hpp"

namespace tovix {

VelkSettingsViewViewModel::VelkSettingsViewViewModel(std::vector<SettingsGroup> groups) : groups_(std::move(groups)) {}

void VelkSettingsViewViewModel::buttonTapped() {
    buttonTapPublisher.send(platform::Unit{});
}

} // namespace tovix
