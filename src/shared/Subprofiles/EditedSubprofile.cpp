/*
 * Holds the edits of one sub-profile as optional pending values laid over a stored record that it
 * never changes itself. The channel switches know nothing of that storage: they read through
 * channelFilter() and write through setChannelFilter(), so a switch starts from the filter in
 * force and leaves its result pending. When the flow ends, pendingDataset() hands the pending
 * values to the stored record, which builds the dataset from them. In a create flow there is no
 * stored record, and the reads that depend on it answer none.
 */
#include "src/shared/Subprofiles/EditedSubprofile.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/RawValue.hpp"
#include "src/ios/Extensions/CollectionItemV3Image.hpp"
#include "src/shared/Core/ChannelIDs.hpp"
#include "src/shared/Subprofiles/SubprofileValidator.hpp"
#include "src/shared/Subprofiles/SubprofilesManager.hpp"

namespace tovix {

// ---- channel switches

// Split and trimmed as the filter is read everywhere else, so a switch finds its entry
// whatever white space surrounds it.
std::vector<std::string> EditSubprofileViewModel::filteredChannelIds() const {
    const auto filter = channelFilter();
    if (!filter || filter->empty())
        return {};
    return subprofiles::splitChannelFilter(*filter);
}

// The whole filter is rewritten, not patched, so the entries of other channels survive but lose
// their surrounding white space. With "x , y", switching x on gives "y,x" and switching it off
// gives "y".
void EditSubprofileViewModel::updateChannelFilter(const std::string& channelId, bool isOn) {
    auto ids = filteredChannelIds();
    ids.erase(std::remove(ids.begin(), ids.end(), channelId), ids.end());
    if (isOn)
        ids.push_back(channelId);
    std::string joined;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (i)
            joined.push_back(',');
        joined.append(ids[i]);
    }
    // Written even when empty: an empty pending filter is still present and hides the stored one,
    // whereas none would bring the stored channels back.
    setChannelFilter(joined);
}

bool EditSubprofileViewModel::tumboFilterIsOn() const {
    const auto filter = channelFilter();
    // A missing filter reads as off, and the test must come first because the filter is
    // dereferenced after it.
    return filter &&
           subprofiles::channelFilterContains(*filter, std::string(platform::rawValue(ChannelIDs::tumbo)));
}

bool EditSubprofileViewModel::zinnetFilterIsOn() const {
    const auto filter = channelFilter();
    return filter &&
           subprofiles::channelFilterContains(*filter, std::string(platform::rawValue(ChannelIDs::zinnet)));
}

void EditSubprofileViewModel::setTumboFilter(bool isOn) {
    updateChannelFilter(std::string(platform::rawValue(ChannelIDs::tumbo)), isOn);
}

void EditSubprofileViewModel::setZinnetFilter(bool isOn) {
    updateChannelFilter(std::string(platform::rawValue(ChannelIDs::zinnet)), isOn);
}

// ---- edited sub-profile

std::shared_ptr<EditedSubprofile>
EditedSubprofile::create(std::optional<restkit::Subprofile> subprofile,
                         std::shared_ptr<SubprofilesManager> subprofilesManager,
                         std::shared_ptr<const SubprofileValidatorProtocol> validator) {
    // Both defaults are filled in before construction, because isMainProfile() and validator()
    // dereference these members without a check.
    if (!subprofilesManager)
        subprofilesManager = SubprofilesManager::shared();
    if (!validator)
        validator = std::make_shared<const SubprofileValidator>();
    // The constructor is private, so std::make_shared could not reach it.
    return std::shared_ptr<EditedSubprofile>(
        new EditedSubprofile(std::move(subprofile), std::move(subprofilesManager), std::move(validator)));
}

bool EditedSubprofile::hasPendingChanges() const {
    // Tests presence, not content: an empty name or a year of 0 counts as a change.
    return pendingName || pendingBirthYear || pendingChannelFilter || pendingAvatarURL || pendingAvatarId ||
           pendingAvatarAccessibilityText;
}

std::optional<restkit::DatasetMap> EditedSubprofile::pendingDataset() const {
    if (!subprofile_)
        return std::nullopt;
    // Name, filter, address and accessibility text are all optional strings, so the compiler would
    // not notice two of them swapped; keep the order.
    return subprofile_->makeModifiedDataset(pendingName, pendingBirthYear, pendingChannelFilter,
                                            pendingAvatarId, pendingAvatarURL,
                                            pendingAvatarAccessibilityText);
}

std::optional<std::string> EditedSubprofile::subprofileName() const {
    // An empty pending name wins too, so a text field the user has cleared does not refill with
    // the stored name.
    if (pendingName)
        return pendingName;
    return subprofile_ ? subprofile_->displayName() : std::nullopt;
}

std::optional<std::string> EditedSubprofile::yob() const {
    auto year = pendingBirthYear ? pendingBirthYear : (subprofile_ ? subprofile_->birthYear() : std::nullopt);
    if (!year)
        return std::nullopt;
    return std::to_string(*year);
}

void EditedSubprofile::setYob(const std::optional<std::string>& value) {
    // Only the number format is checked here. "20" becomes a pending year of 20 while the user is
    // still typing, and "20x" makes yob() fall back to the stored year.
    pendingBirthYear = value ? subprofiles::parseInteger(*value) : std::nullopt;
}

std::optional<std::string> EditedSubprofile::channelFilter() const {
    if (pendingChannelFilter)
        return pendingChannelFilter;
    return subprofile_ ? subprofile_->channelFilter() : std::nullopt;
}

std::optional<std::int64_t> EditedSubprofile::avatarId() const {
    // Id, address and accessibility text fall back separately, so a caller choosing a new avatar
    // has to set all three or the reads mix it with the stored one.
    if (pendingAvatarId)
        return pendingAvatarId;
    return subprofile_ ? subprofile_->avatarId() : std::nullopt;
}

std::optional<std::string> EditedSubprofile::avatarURL() const {
    if (pendingAvatarURL)
        return pendingAvatarURL;
    return subprofile_ ? subprofile_->avatar() : std::nullopt;
}

std::optional<std::string> EditedSubprofile::avatarAccessibilityText() const {
    if (pendingAvatarAccessibilityText)
        return pendingAvatarAccessibilityText;
    return subprofile_ ? subprofile_->avatarAccessibilityText() : std::nullopt;
}

std::optional<bool> EditedSubprofile::isChild() const {
    if (!subprofile_)
        return std::nullopt;
    return subprofile_->isChild();
}

std::optional<bool> EditedSubprofile::isMainProfile() const {
    if (!subprofile_)
        return std::nullopt;
    return subprofilesManager_->isMainSubprofile(*subprofile_);
}

// Counts calendar years only: with 2016 pending, the answer is 8 throughout 2024, and a later year
// than the present gives a negative age.
std::optional<std::int64_t> EditedSubprofile::asAge() const {
    const auto text = yob();
    if (!text)
        return std::nullopt;
    const auto year = subprofiles::parseInteger(*text);
    if (!year)
        return std::nullopt;
    return subprofiles::currentYear() - *year;
}

// Ignores pendingName, unlike subprofileName(), so it keeps answering the stored name during a
// rename.
std::optional<std::string> EditedSubprofile::name() const {
    return subprofile_ ? subprofile_->displayName() : std::nullopt;
}

void EditedSubprofile::configureAvatarImage(AvatarImageButton& button, int imageWidth) const {
    const auto url = avatarURL();
    const std::string text = url ? resizedImagePath(*url, imageWidth, true) : std::string();
    // Called without an address too, so that the button is told to show none. Empty text is turned
    // into none before any parsing.
    button.setImage(text.empty() ? std::nullopt : platform::Url::parse(text));
    // A text of "Fox" is set as "Fox image"; without a text the button's label is not touched.
    if (const auto label = avatarAccessibilityText())
        button.setAccessibilityLabel(std::string(*label).append(" image"));
}

// The manager and the validator take no part in the comparison.
bool EditedSubprofile::operator==(const EditedSubprofile& other) const {
    return subprofile_ == other.subprofile_ && pendingName == other.pendingName &&
           pendingBirthYear == other.pendingBirthYear && pendingChannelFilter == other.pendingChannelFilter &&
           pendingAvatarURL == other.pendingAvatarURL && pendingAvatarId == other.pendingAvatarId &&
           pendingAvatarAccessibilityText == other.pendingAvatarAccessibilityText;
}

} // namespace tovix
