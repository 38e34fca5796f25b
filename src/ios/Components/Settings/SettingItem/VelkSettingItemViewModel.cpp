/*
 * Mirrors one stored setting into two published values and writes the flag back on request. The
 * constructor reads both values from its arguments before moving these into item and
 * userDefaults_, so it depends on the order in which the members are declared. The store must not
 * be null, as it is read straight away.
 */
#include "src/ios/Components/Settings/SettingItem/VelkSettingItemViewModel.hpp"

#include "platform/dispatch/Dispatch.hpp"
#include "platform/reactive/NotificationPublisher.hpp"
#include "platform/store/UserDefaults.hpp"
#include "platform/ui/MainThread.hpp"

namespace tovix {

std::shared_ptr<VelkSettingItemViewModel>
VelkSettingItemViewModel::create(SettingItem item, std::shared_ptr<VelkUserDefaultsProtocol> userDefaults) {
    platform::ui::requireMainThread("VelkSettingItemViewModel", "init");
    auto model = std::make_shared<VelkSettingItemViewModel>(std::move(item), std::move(userDefaults));
    // Must follow make_shared: setupObservers() calls shared_from_this(), which throws while no
    // shared_ptr owns the object.
    model->setupObservers();
    return model;
}

// The first values are stored, not assigned: creation announces no change.
VelkSettingItemViewModel::VelkSettingItemViewModel(SettingItem settingItem,
                                                   std::shared_ptr<VelkUserDefaultsProtocol> userDefaults)
    : boolValue(*this, userDefaults->bool_(settingItem.key)),
      stringValue(*this, userDefaults->string(settingItem.key).value_or("")), item(std::move(settingItem)),
      userDefaults_(std::move(userDefaults)) {}

void VelkSettingItemViewModel::setupObservers() {
    platform::reactive::notificationPublisher(platform::store::UserDefaults::didChangeNotification)
        .receive(platform::dispatch::DispatchQueue::main())
        .withUnretained(shared_from_this())
        .sink([](const auto& pair) {
            const auto& self = std::get<0>(pair);
            // The notification is not checked for which key changed, so the handler simply reads
            // this item's key again.
            self->stringValue = self->userDefaults_->string(self->item.key).value_or("");
            self->boolValue = self->userDefaults_->bool_(self->item.key);
        })
        .store(cancellables_);
}

void VelkSettingItemViewModel::saveBoolValue() {
    platform::ui::requireMainThread("VelkSettingItemViewModel", "saveBoolValue");
    // Saves whatever boolValue holds now, so the caller has to change the flag first.
    userDefaults_->set(platform::AnyValue(boolValue.get()), item.key);
}

} // namespace tovix
