/*
 * Turns the property list of the settings bundle into titled groups for the screen and into
 * registered defaults. Both readers start from specifiers(), which asks settingsBundle() for the
 * folder, reads the file again and gives none at the first step that fails. The folder is the one
 * piece of shared state: an override wins, otherwise the result of a single lookup is used.
 * settingDescriptionByKey() stands apart, reads no file and maps a storage key to localized texts.
 */
#include "src/ios/Components/Settings/SettingsBundleHelper/SettingsBundleHelper.hpp"

#include <mutex>

#include "platform/bundle/Bundle.hpp"
#include "platform/store/PropertyList.hpp"
#include "src/shared/Core/VelkConfig.hpp"
#include "src/shared/Core/VelkLocalStorage.hpp"
#include "src/shared/LocalizableStrings/LocalizedStrings.hpp"

namespace tovix {

namespace {

struct BundlePath {
    // Guards found alone; the override is read and written outside it.
    std::once_flag once;
    std::optional<std::string> found;
    // The outer optional tells whether an override is set, the inner one is what settingsBundle()
    // then returns.
    std::optional<std::optional<std::string>> override_;
};

BundlePath& bundlePath() {
    static BundlePath p;
    return p;
}

// The specifier list of the root list, or none when the bundle, the file or the list is
// missing or of another kind.
std::optional<platform::AnyList> specifiers() {
    auto bundle = SettingsBundleHelper::settingsBundle();
    if (!bundle)
        return std::nullopt;
    // Plain concatenation, as the path is given.
    auto root = platform::store::PropertyList::readFile(*bundle + SettingsBundleHelper::settingsRootFile);
    if (!root.isSuccess())
        return std::nullopt;
    auto dictionary = root.value().asMap();
    if (!dictionary)
        return std::nullopt;
    const auto* list = dictionary->find(SettingsBundleHelper::preferencesKey);
    if (!list || !list->isList())
        return std::nullopt;
    // An empty list is still a list: callers get it as a value and not as none, so
    // readSettingsBundle() gives no groups and registerDefaults() registers an empty map.
    return list->asList();
}

} // namespace

std::optional<std::string> SettingsBundleHelper::settingsBundle() {
    auto& p = bundlePath();
    // Tested before the lookup, so a call made under an override does not use up the once flag,
    // and the package's own folder can still be found after the override is cleared.
    if (p.override_)
        return *p.override_;
    // A lookup that finds nothing counts as done too: found then stays none for the rest of the
    // process.
    std::call_once(p.once, [&p] {
        if (auto bundle = platform::bundle::Bundle::main()->subBundle("Settings"))
            p.found = bundle->bundlePath().string();
    });
    return p.found;
}

void SettingsBundleHelper::setSettingsBundleOverride(std::optional<std::filesystem::path> folder) {
    auto& p = bundlePath();
    if (folder)
        p.override_ = std::optional<std::string>(folder->string());
    else
        p.override_.reset();
}

std::optional<std::filesystem::path> SettingsBundleHelper::settingsBundleOverride() {
    const auto& p = bundlePath();
    if (p.override_ && *p.override_)
        return std::filesystem::path(**p.override_);
    return std::nullopt;
}

std::vector<SettingsGroup> SettingsBundleHelper::readSettingsBundle() {
    auto list = specifiers();
    if (!list)
        return {};
    std::vector<SettingsGroup> result;
    // Doubles as the state of the walk: none means that no group is open yet. For the specifiers
    // group "A", toggle, group "B" the result is A with one row, then B with no rows.
    std::optional<std::string> currentTitle;
    std::vector<SettingItem> currentItems;
    for (const auto& element : *list) {
        auto specifier = element.asMap();
        if (!specifier)
            continue;
        const auto* typeValue = specifier->find("Type");
        auto typeText = typeValue ? typeValue->asString() : std::nullopt;
        auto type = typeText ? platform::fromRawValue<SettingsType>(*typeText) : std::nullopt;
        if (!type)
            continue;
        if (*type == SettingsType::PSGroupSpecifier) {
            const auto* titleValue = specifier->find("Title");
            auto title = titleValue ? titleValue->asString() : std::nullopt;
            if (!title)
                continue;
            // A new title closes the group before it. The exchange hands over the collected rows
            // and leaves an empty vector for the group that opens now.
            if (currentTitle)
                result.emplace_back(*currentTitle, std::exchange(currentItems, {}));
            currentTitle = *title;
            continue;
        }
        if (!currentTitle)
            continue;
        if (auto item = SettingItem::from(*specifier))
            currentItems.push_back(std::move(*item));
    }
    // No specifier follows the last group to close it, so it is added here.
    if (currentTitle)
        result.emplace_back(*currentTitle, std::move(currentItems));
    return result;
}

void SettingsBundleHelper::registerDefaults() {
    if (auto standard = platform::store::UserDefaults::standard())
        registerDefaults(*standard);
}

void SettingsBundleHelper::registerDefaults(platform::store::UserDefaults& defaults) {
    auto list = specifiers();
    if (!list)
        return;
    // The list must be clean: one element of another kind cancels the whole registration.
    for (const auto& element : *list)
        if (!element.isMap())
            return;
    platform::AnyMap registration;
    for (const auto& element : *list) {
        // Dereferenced below without a test, which relies on the loop above having found a
        // dictionary in every element.
        auto specifier = element.asMap();
        const auto* keyValue = specifier->find("Key");
        auto key = keyValue ? keyValue->asString() : std::nullopt;
        if (!key)
            continue;
        // Specifiers are applied in file order. With "k" declared first with 1 and then without a
        // default, the set is followed by the erase and "k" is not registered.
        if (const auto* value = specifier->find("DefaultValue"))
            registration.set(*key, *value);
        else
            registration.erase(*key);
    }
    defaults.registerDefaults(registration);
}

std::optional<SettingDescription> SettingsBundleHelper::settingDescriptionByKey(const std::string& key) {
    using Keys = VelkLocalStorage::StorageKeys;
    // The key is matched against the raw values of the storage keys; a text that is none of them
    // has no description.
    auto storageKey = platform::fromRawValue<Keys>(key);
    if (!storageKey)
        return std::nullopt;
    switch (*storageKey) {
    case Keys::closedCaptionsKey:
        return SettingDescription{localizedString("settings.closedCaption.description", std::nullopt), std::nullopt,
                                  std::nullopt};
    case Keys::audioDescriptionKey:
        return SettingDescription{localizedString("settings.audioDescription.description", std::nullopt),
                                  VelkConfig::shared()->audioDescriptionSupportURL,
                                  localizedString("settings.audioDescription.descriptionLinkTitle", std::nullopt)};
    default:
        return std::nullopt;
    }
}

} // namespace tovix
