#pragma once
// One viewer profile of an account: a dataset record of the namespace "profile", whose
// typed values are read from its content on every access.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/Date.hpp"
#include "restkit/src/quillo/Dataset/DatasetContainer.hpp"

namespace restkit {

class Subprofile {
public:
    static constexpr const char* kNamespace = "profile";

    // Absent unless the record's namespace is exactly "profile".
    static std::optional<Subprofile> make(DatasetContainer datasetContainer);

    const std::string& uid() const { return datasetContainer_.uid; }
    const std::optional<std::string>& parentUid() const { return datasetContainer_.parentUid; }
    const std::optional<platform::Date>& created() const { return datasetContainer_.created; }
    const std::optional<platform::Date>& updated() const { return datasetContainer_.updated; }
    // A member of another kind reads as absent (false for isChild); nothing is converted.
    std::optional<std::string> displayName() const { return text("displayName"); }
    std::optional<std::string> avatar() const { return text("avatar"); }
    std::optional<std::int64_t> avatarId() const { return integer("avatarId"); }
    std::optional<std::string> avatarAccessibilityText() const { return text("avatarAccessibilityText"); }
    bool isChild() const;
    std::optional<std::int64_t> birthYear() const { return integer("birthYear"); }
    std::optional<std::string> channelFilter() const { return text("channelFilter"); }

    // The whole content with the given edits applied; absent arguments leave their key as it was.
    DatasetMap makeModifiedDataset(const std::optional<std::string>& newDisplayName,
                                   std::optional<std::int64_t> newBirthYear,
                                   const std::optional<std::string>& newChannelFilter,
                                   std::optional<std::int64_t> newAvatarId,
                                   const std::optional<std::string>& newAvatarURL,
                                   const std::optional<std::string>& newAvatarAccessibilityText) const;
    // The content merged with the given members, which win.
    DatasetMap makeModifiedDataset(const DatasetMap& newKeyValues) const;

    // Sub-profiles are the same when their uids are.
    bool operator==(const Subprofile& other) const { return uid() == other.uid(); }

    // The wrapped record, for the library's own use.
    const DatasetContainer& datasetContainer() const { return datasetContainer_; }

private:
    explicit Subprofile(DatasetContainer c) : datasetContainer_(std::move(c)) {}
    std::optional<std::string> text(const std::string& key) const;
    std::optional<std::int64_t> integer(const std::string& key) const;

    DatasetContainer datasetContainer_;
};

} // namespace restkit
