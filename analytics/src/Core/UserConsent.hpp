#pragma once
// The viewer's tracking consent as analytics contexts carry it.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "analytics/src/Core/AnalyticEventContext.hpp"
#include "analytics/src/Core/RawValue.hpp"

namespace analytics {

enum class ConsentStatus { authenticated, authenticatedNoConsent, guest };

VELK_RAW_VALUES(ConsentStatus, {ConsentStatus::authenticated, "authenticated"},
                {ConsentStatus::authenticatedNoConsent, "authenticated-no-consent"},
                {ConsentStatus::guest, "guest"});

// One profile of the account as analytics sees it.
struct SubProfileUser {
    // `available` with a year, or `unavailable`, stored as the year -1.
    class YearOfBirth {
    public:
        static YearOfBirth available(std::int64_t year) { return YearOfBirth(year); }
        static YearOfBirth unavailable() { return YearOfBirth(-1); }
        bool isAvailable() const { return year_ != -1; }
        std::int64_t year() const { return year_; }
        bool operator==(const YearOfBirth&) const = default;

    private:
        explicit YearOfBirth(std::int64_t y) : year_(y) {}
        std::int64_t year_;
    };

    enum class ProfileType { mainProfile, adult, child };

    // A given display name always travels; an absent one leaves its entry out.
    SubProfileUser(std::string id, bool isMainUser, bool isChild, YearOfBirth yearOfBirth,
                   std::optional<std::string> displayName)
        : id(std::move(id)), isMainUser(isMainUser), isChild(isChild), yearOfBirth(yearOfBirth),
          displayName(std::move(displayName)) {}

    // The main profile first, whatever isChild says; then a child's; else an adult's.
    ProfileType type() const {
        if (isMainUser)
            return ProfileType::mainProfile;
        return isChild ? ProfileType::child : ProfileType::adult;
    }

    std::string id;
    bool isMainUser;
    bool isChild;
    YearOfBirth yearOfBirth;
    std::optional<std::string> displayName;

    // The name shown and the main-user flag take no part.
    bool operator==(const SubProfileUser& other) const {
        return id == other.id && isChild == other.isChild && yearOfBirth == other.yearOfBirth;
    }
};

VELK_RAW_VALUES(SubProfileUser::ProfileType, {SubProfileUser::ProfileType::mainProfile, "main profile"},
                {SubProfileUser::ProfileType::adult, "adult"}, {SubProfileUser::ProfileType::child, "kid"});

struct UserDetails {
    enum class AccountType { standard, kid };

    // The e-mail is kept only as its SHA-256 digest in lower-case hexadecimal. A current
    // operator with an empty profile list is a caller's error (reported in development
    // builds; the details are built all the same).
    UserDetails(std::string gigyaId, AccountType accountType, std::optional<SubProfileUser> currentOperator,
                std::vector<SubProfileUser> subProfiles, std::optional<std::string> email);

    std::string accountId;
    std::optional<std::string> hashedEmail;
    AccountType accountType;
    std::vector<SubProfileUser> subProfiles;
    std::optional<SubProfileUser> currentOperator;

    bool operator==(const UserDetails&) const = default;
};

VELK_RAW_VALUES(UserDetails::AccountType, {UserDetails::AccountType::standard, "Velk_Standard"},
                {UserDetails::AccountType::kid, "Velk_Kid"});

class UserConsent {
public:
    enum class InfoKeys { accountId, hashedEmail, consented, accountType };
    enum class SubProfileInfoKeys {
        hasSubprofile,
        subProfileId,
        subProfileDisplayName,
        subProfileType,
        subProfileYOB,
        subProfileTotalCount
    };

    static UserConsent allowTracking(UserDetails details) { return UserConsent(std::move(details)); }
    static UserConsent disableTracking() { return UserConsent(Disable{}); }
    static UserConsent guest() { return UserConsent(Guest{}); }

    bool isAllowTracking() const { return std::holds_alternative<UserDetails>(v_); }
    const UserDetails* asAllowTracking() const { return std::get_if<UserDetails>(&v_); }
    ConsentStatus consentStatus() const;
    // No consent known counts as a guest.
    static ConsentStatus consentStatus(const std::optional<UserConsent>& consent);
    // The details of `allowTracking`; none otherwise.
    std::optional<UserDetails> userDetails() const;

    // "consented", and for `allowTracking` the account and profile entries.
    ContextDictionary analyticsContextInfo() const;
    // The profile entries of the details' current operator ("hasSubprofile" alone without one).
    static void addSubProfileInfo(ContextDictionary& into, const UserDetails& fromUserdetails);

    // The consent's own entries joined with the context; the consent's entry wins.
    ContextDictionary addUserContext(ContextDictionary context) const;
    // Without a consent: the context with "consented" set to `guest`.
    static ContextDictionary addUserContext(const std::optional<UserConsent>& consent,
                                            ContextDictionary context);

    bool operator==(const UserConsent&) const = default;

private:
    struct Disable {
        bool operator==(const Disable&) const = default;
    };
    struct Guest {
        bool operator==(const Guest&) const = default;
    };
    template <typename T> explicit UserConsent(T v) : v_(std::move(v)) {}
    std::variant<UserDetails, Disable, Guest> v_;
};

VELK_RAW_VALUES(UserConsent::InfoKeys, {UserConsent::InfoKeys::accountId, "accountId"},
                {UserConsent::InfoKeys::hashedEmail, "hashedEmail"},
                {UserConsent::InfoKeys::consented, "consented"},
                {UserConsent::InfoKeys::accountType, "accountType"});

VELK_RAW_VALUES(UserConsent::SubProfileInfoKeys,
                {UserConsent::SubProfileInfoKeys::hasSubprofile, "hasSubprofile"},
                {UserConsent::SubProfileInfoKeys::subProfileId, "subProfileId"},
                {UserConsent::SubProfileInfoKeys::subProfileDisplayName, "subProfileDisplayName"},
                {UserConsent::SubProfileInfoKeys::subProfileType, "subProfileType"},
                {UserConsent::SubProfileInfoKeys::subProfileYOB, "subProfileYOB"},
                {UserConsent::SubProfileInfoKeys::subProfileTotalCount, "subProfileTotalCount"});

} // namespace analytics
