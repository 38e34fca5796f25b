#pragma once
// The pending edits of one sub-profile, shared by all screens of one create or edit flow.
// Reads answer the pending value when there is one, else the stored one; the pending
// values become the dataset that the manager's update sends.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Url.hpp"
#include "restkit/src/quillo/Dataset/DatasetValue.hpp"
#include "restkit/src/quillo/Dataset/Subprofile.hpp"
#include "src/shared/Subprofiles/SubprofileValidator.hpp"

namespace tovix {

class SubprofilesManager;

// What the avatar is shown on: a button whose normal-state image an image loader sets
// from an address (or from none), and whose accessibility label may be set.
class AvatarImageButton {
public:
    virtual ~AvatarImageButton() = default;
    virtual void setImage(const std::optional<platform::Url>& address) = 0;
    virtual void setAccessibilityLabel(const std::string& label) = 0;
};

// What the screens see of an edited sub-profile; the channel switches are provided here.
class EditSubprofileViewModel {
public:
    virtual ~EditSubprofileViewModel() = default;
    virtual const SubprofileValidatorProtocol& validator() const = 0;
    virtual std::optional<std::string> subprofileName() const = 0;
    virtual void setSubprofileName(std::optional<std::string> value) = 0;
    virtual std::optional<std::string> yob() const = 0;
    virtual void setYob(const std::optional<std::string>& value) = 0;
    virtual std::optional<std::string> channelFilter() const = 0;
    virtual void setChannelFilter(std::optional<std::string> value) = 0;
    virtual std::optional<std::int64_t> avatarId() const = 0;
    virtual void setAvatarId(std::optional<std::int64_t> value) = 0;
    virtual std::optional<std::string> avatarURL() const = 0;
    virtual void setAvatarURL(std::optional<std::string> value) = 0;
    virtual std::optional<std::string> avatarAccessibilityText() const = 0;
    virtual void setAvatarAccessibilityText(std::optional<std::string> value) = 0;
    virtual std::optional<bool> isChild() const = 0;
    virtual std::optional<bool> isMainProfile() const = 0;
    virtual std::optional<std::int64_t> asAge() const = 0;
    virtual std::optional<std::string> name() const = 0;
    virtual void configureAvatarImage(AvatarImageButton& button, int imageWidth) const = 0;

    // On when the filter's entries (split at ",", trimmed) hold the channel's id exactly.
    bool tumboFilterIsOn() const;
    bool zinnetFilterIsOn() const;
    // Removes every entry equal to the id, then appends it when on; an emptied filter is
    // written as the empty text.
    void setTumboFilter(bool isOn);
    void setZinnetFilter(bool isOn);

private:
    std::vector<std::string> filteredChannelIds() const;
    void updateChannelFilter(const std::string& channelId, bool isOn);
};

class EditedSubprofile final : public EditSubprofileViewModel {
public:
    // A null manager means SubprofilesManager::shared(); a null validator a new SubprofileValidator.
    static std::shared_ptr<EditedSubprofile>
    create(std::optional<restkit::Subprofile> subprofile,
           std::shared_ptr<SubprofilesManager> subprofilesManager = nullptr,
           std::shared_ptr<const SubprofileValidatorProtocol> validator = nullptr);

    const std::optional<restkit::Subprofile>& subprofile() const { return subprofile_; }
    const std::shared_ptr<SubprofilesManager>& subprofilesManager() const { return subprofilesManager_; }

    std::optional<std::string> pendingName;
    std::optional<std::int64_t> pendingBirthYear;
    std::optional<std::string> pendingChannelFilter;
    std::optional<std::string> pendingAvatarURL;
    std::optional<std::int64_t> pendingAvatarId;
    std::optional<std::string> pendingAvatarAccessibilityText;

    // True when any pending value is present, even one equal to the stored value.
    bool hasPendingChanges() const;
    // The stored dataset with the present pending values written in; none when creating.
    std::optional<restkit::DatasetMap> pendingDataset() const;

    const SubprofileValidatorProtocol& validator() const override { return *validator_; }
    std::optional<std::string> subprofileName() const override;
    void setSubprofileName(std::optional<std::string> value) override { pendingName = std::move(value); }
    std::optional<std::string> yob() const override;
    // Not a number (or none) clears the pending year.
    void setYob(const std::optional<std::string>& value) override;
    std::optional<std::string> channelFilter() const override;
    void setChannelFilter(std::optional<std::string> value) override {
        pendingChannelFilter = std::move(value);
    }
    std::optional<std::int64_t> avatarId() const override;
    void setAvatarId(std::optional<std::int64_t> value) override { pendingAvatarId = value; }
    std::optional<std::string> avatarURL() const override;
    void setAvatarURL(std::optional<std::string> value) override { pendingAvatarURL = std::move(value); }
    std::optional<std::string> avatarAccessibilityText() const override;
    void setAvatarAccessibilityText(std::optional<std::string> value) override {
        pendingAvatarAccessibilityText = std::move(value);
    }
    std::optional<bool> isChild() const override;
    std::optional<bool> isMainProfile() const override;
    // This year minus the year of birth; no bounds.
    std::optional<std::int64_t> asAge() const override;
    std::optional<std::string> name() const override;
    void configureAvatarImage(AvatarImageButton& button, int imageWidth) const override;

    // Same stored sub-profile (by uid, or both none) and equal pending values.
    bool operator==(const EditedSubprofile& other) const;

private:
    EditedSubprofile(std::optional<restkit::Subprofile> subprofile,
                     std::shared_ptr<SubprofilesManager> manager,
                     std::shared_ptr<const SubprofileValidatorProtocol> validator)
        : subprofile_(std::move(subprofile)), subprofilesManager_(std::move(manager)),
          validator_(std::move(validator)) {}

    const std::optional<restkit::Subprofile> subprofile_;
    const std::shared_ptr<SubprofilesManager> subprofilesManager_;
    const std::shared_ptr<const SubprofileValidatorProtocol> validator_;
};

} // namespace tovix
