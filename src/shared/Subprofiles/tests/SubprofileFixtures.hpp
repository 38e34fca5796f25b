/*
 * Builds sub-profiles in memory, so a suite needs no service to get one. Fields chooses which
 * dataset entries exist, profile packs them into a container and makes the sub-profile from it,
 * and child is a shortcut for a child's record. FixedAccount is independent of these and answers a
 * manager's questions about the account from plain members that a test may change.
 */
#pragma once
// Sub-profile records and a fixed account provider for the suites.
#include <optional>
#include <string>

#include "platform/core/Date.hpp"
#include "restkit/src/quillo/Dataset/Subprofile.hpp"
#include "src/shared/Subprofiles/GigyaUserContextProvider.hpp"

namespace subprofiletest {

// Designated initializers must name the members in this order.
struct Fields {
    std::optional<std::string> displayName = std::nullopt;
    std::optional<bool> isChild = std::nullopt;
    std::optional<std::int64_t> birthYear = std::nullopt;
    std::optional<std::string> channelFilter = std::nullopt;
    std::optional<std::int64_t> avatarId = std::nullopt;
    std::optional<std::string> avatar = std::nullopt;
    std::optional<std::string> avatarAccessibilityText = std::nullopt;
    std::optional<double> created = std::nullopt;
};

// A field left empty adds no key at all, so readers meet a missing value and not a null or a
// default.
inline restkit::Subprofile profile(const std::string& uid, const Fields& f = {}) {
    restkit::DatasetContainer c;
    c.uid = uid;
    c.namespace_ = "profile";
    if (f.displayName)
        c.dataset.emplace("displayName", restkit::DatasetValue::text(*f.displayName));
    if (f.isChild)
        c.dataset.emplace("isChild", restkit::DatasetValue::boolean(*f.isChild));
    if (f.birthYear)
        c.dataset.emplace("birthYear", restkit::DatasetValue::integer(*f.birthYear));
    if (f.channelFilter)
        c.dataset.emplace("channelFilter", restkit::DatasetValue::text(*f.channelFilter));
    if (f.avatarId)
        c.dataset.emplace("avatarId", restkit::DatasetValue::integer(*f.avatarId));
    if (f.avatar)
        c.dataset.emplace("avatar", restkit::DatasetValue::text(*f.avatar));
    if (f.avatarAccessibilityText)
        c.dataset.emplace("avatarAccessibilityText", restkit::DatasetValue::text(*f.avatarAccessibilityText));
    // The creation stamp belongs to the container and is not a dataset entry.
    if (f.created)
        c.created = platform::Date(*f.created);
    return *restkit::Subprofile::make(std::move(c));
}

// Passing nullopt gives a child without a channelFilter key, which differs from an empty filter.
inline restkit::Subprofile child(const std::string& uid, std::optional<std::string> filter) {
    return profile(
        uid, {.displayName = "Kid", .isChild = true, .birthYear = 2018, .channelFilter = std::move(filter)});
}

// The getters read the members on each call, so a change made during a test shows at the next
// question.
struct FixedAccount : tovix::GigyaUserContextProvider {
    bool loggedIn = true;
    bool consent = true;
    std::optional<std::string> name = "Account Holder";
    std::optional<std::string> id = "acct";
    std::optional<std::string> type = "Velk_Standard";
    std::optional<std::string> mail = "Holder@Example.test";
    bool isLoggedIn() const override { return loggedIn; }
    bool isConsentGranted() const override { return consent; }
    std::optional<std::string> displayName() const override { return name; }
    std::optional<std::string> uid() const override { return id; }
    std::optional<std::string> accountType() const override { return type; }
    std::optional<std::string> email() const override { return mail; }
};

} // namespace subprofiletest
