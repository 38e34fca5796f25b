/*
 * Builds a settings item from one specifier map, or nothing when a required entry cannot be used.
 */
#include "src/ios/Components/Settings/SettingsBundleHelper/SettingItem.hpp"

#include "src/ios/Components/Settings/SettingsBundleHelper/SettingsBundleHelper.hpp"

namespace tovix {

namespace {
// An absent key and a value that asString() gives no text for both end as nullopt, so callers need
// a single check.
std::optional<std::string> textOf(const platform::AnyMap& specifier, const std::string& key) {
    const auto* value = specifier.find(key);
    return value ? value->asString() : std::nullopt;
}
} // namespace

// Each construction draws a new random id, so two items made from the same specifier have
// different ids.
SettingItem::SettingItem(SettingsType type, std::string title, std::string key,
                         std::optional<SettingDescription> description)
    : id(platform::Uuid::random()), type(type), title(std::move(title)), key(std::move(key)),
      description(std::move(description)) {}

std::optional<SettingItem> SettingItem::from(const platform::AnyMap& specifier) {
    auto typeText = textOf(specifier, "Type");
    // An unknown type text is treated like a missing one: no item is made.
    auto type = typeText ? platform::fromRawValue<SettingsType>(*typeText) : std::nullopt;
    if (!type)
        return std::nullopt;
    auto title = textOf(specifier, "Title");
    if (!title)
        return std::nullopt;
    auto key = textOf(specifier, "Key");
    if (!key)
        return std::nullopt;
    // The description is looked up by key, not read from the specifier.
    return SettingItem(*type, *title, *key, SettingsBundleHelper::settingDescriptionByKey(*key));
}

} // namespace tovix
