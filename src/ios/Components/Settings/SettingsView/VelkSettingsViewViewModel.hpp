#pragma once
// The settings screen's view model: the groups read from the settings bundle, fixed for its
// life, and the account row's taps as events. buttonTapped() sends one event, synchronously on
// the calling thread, to the subscribers of the subject held at that moment (a pass-through
// subject: a later subscriber gets no earlier tap). Main thread only.
#include <memory>
#include <vector>

#include "platform/core/Result.hpp"
#include "platform/declarative/ObservableObject.hpp"
#include "platform/reactive/Subjects.hpp"
#include "src/ios/Components/Settings/SettingsBundleHelper/SettingsGroup.hpp"

namespace tovix {

class VelkSettingsViewViewModel : public platform::declarative::ObservableObject {
public:
    using TapSubject = platform::reactive::PassthroughSubject<platform::Unit>;

    explicit VelkSettingsViewViewModel(std::vector<SettingsGroup> groups);

    const std::vector<SettingsGroup>& groups() const { return groups_; }
    TapSubject buttonTapPublisher;

    void buttonTapped();

private:
    std::vector<SettingsGroup> groups_;
};

} // namespace tovix
