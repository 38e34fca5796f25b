#include "restkit/src/quillo/Dataset/Subprofile.hpp"

namespace restkit {

std::optional<Subprofile> Subprofile::make(DatasetContainer datasetContainer) {
    if (datasetContainer.namespace_ != std::optional<std::string>(kNamespace))
        return std::nullopt;
    return Subprofile(std::move(datasetContainer));
}

std::optional<std::string> Subprofile::text(const std::string& key) const {
    auto it = datasetContainer_.dataset.find(key);
    return it == datasetContainer_.dataset.end() ? std::nullopt : it->second.asText();
}

std::optional<std::int64_t> Subprofile::integer(const std::string& key) const {
    auto it = datasetContainer_.dataset.find(key);
    return it == datasetContainer_.dataset.end() ? std::nullopt : it->second.asInteger();
}

bool Subprofile::isChild() const {
    auto it = datasetContainer_.dataset.find("isChild");
    return it != datasetContainer_.dataset.end() && it->second.asBoolean().value_or(false);
}

DatasetMap Subprofile::makeModifiedDataset(
    const std::optional<std::string>& newDisplayName, std::optional<std::int64_t> newBirthYear,
    const std::optional<std::string>& newChannelFilter, std::optional<std::int64_t> newAvatarId,
    const std::optional<std::string>& newAvatarURL,
    const std::optional<std::string>& newAvatarAccessibilityText) const {
    DatasetMap out = datasetContainer_.dataset;
    if (newDisplayName)
        out.insert_or_assign("displayName", DatasetValue::text(*newDisplayName));
    if (newBirthYear)
        out.insert_or_assign("birthYear", DatasetValue::integer(*newBirthYear));
    if (newChannelFilter)
        out.insert_or_assign("channelFilter", DatasetValue::text(*newChannelFilter));
    if (newAvatarId)
        out.insert_or_assign("avatarId", DatasetValue::integer(*newAvatarId));
    if (newAvatarURL)
        out.insert_or_assign("avatar", DatasetValue::text(*newAvatarURL));
    if (newAvatarAccessibilityText)
        out.insert_or_assign("avatarAccessibilityText", DatasetValue::text(*newAvatarAccessibilityText));
    return out;
}

DatasetMap Subprofile::makeModifiedDataset(const DatasetMap& newKeyValues) const {
    DatasetMap out = datasetContainer_.dataset;
    for (const auto& [key, value] : newKeyValues)
        out.insert_or_assign(key, value);
    return out;
}

} // namespace restkit
