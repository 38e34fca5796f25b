#pragma once
// Binds one settings row to one key of a defaults store. It reads the key at creation (as a
// flag and as text, "" for no text), and after every defaults change notification
// ("NSUserDefaultsDidChangeNotification", any store, any key, posted on any thread) it reads
// both again in a later main-queue turn, text first, then flag, assigning each even when
// unchanged. Its observation holds it weakly: a notification that arrives after it is gone
// does nothing. saveBoolValue() stores the flag under the key; nothing else writes.
// Main thread only.
#include <memory>
#include <optional>
#include <string>

#include "platform/declarative/ObservableObject.hpp"
#include "platform/reactive/Cancellable.hpp"
#include "src/ios/Components/Settings/SettingsBundleHelper/SettingItem.hpp"
#include "src/shared/AlgoliaSearch/VelkUserDefaultsProtocol.hpp"

namespace tovix {

class VelkSettingItemViewModel : public platform::declarative::ObservableObject,
                                 public std::enable_shared_from_this<VelkSettingItemViewModel> {
public:
    // The standard defaults when none is given.
    static std::shared_ptr<VelkSettingItemViewModel>
    create(SettingItem item, std::shared_ptr<VelkUserDefaultsProtocol> userDefaults = VelkStandardUserDefaults::standard());

    platform::declarative::Published<bool> boolValue;
    platform::declarative::Published<std::string> stringValue;
    const SettingItem item;

    void saveBoolValue();
    const std::string& title() const { return item.title; }
    const std::optional<SettingDescription>& description() const { return item.description; }

    VelkSettingItemViewModel(SettingItem item, std::shared_ptr<VelkUserDefaultsProtocol> userDefaults);

private:
    void setupObservers();
    std::shared_ptr<VelkUserDefaultsProtocol> userDefaults_;
    std::vector<platform::reactive::AnyCancellable> cancellables_;
};

} // namespace tovix
