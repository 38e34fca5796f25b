/*
 * Turns a viewer's consent into the entries an analytics context carries. The consent is a variant
 * of account details, a refusal or a guest, and both the status and the entries are derived from
 * whichever it holds. analyticsContextInfo builds the entries, calling addSubProfileInfo when
 * details are held, and addUserContext lays them over a caller's context. The static overloads
 * take an optional consent and treat an absent one as a guest.
 */
#include "analytics/src/Core/UserConsent.hpp"

#include "analytics/src/Core/Diagnostics.hpp"
#include "analytics/src/Core/ValueHelpers.hpp"

namespace analytics {

UserDetails::UserDetails(std::string gigyaId, AccountType accountType,
                         std::optional<SubProfileUser> currentOperator,
                         std::vector<SubProfileUser> subProfiles, std::optional<std::string> email)
    : accountId(std::move(gigyaId)), hashedEmail(email ? SHA256hash(*email) : std::nullopt),
      accountType(accountType), subProfiles(std::move(subProfiles)),
      currentOperator(std::move(currentOperator)) {
    // The parameters share the members' names and have been moved from by now, so `this->` is what
    // makes the check read the stored values.
    if (this->currentOperator && this->subProfiles.empty())
        reportContractBreach("Subprofiles list cannot be empty", "VelkAnalyticsCore/UserDetails", 56);
}

ConsentStatus UserConsent::consentStatus() const {
    if (isAllowTracking())
        return ConsentStatus::authenticated;
    if (std::holds_alternative<Disable>(v_))
        return ConsentStatus::authenticatedNoConsent;
    return ConsentStatus::guest;
}

ConsentStatus UserConsent::consentStatus(const std::optional<UserConsent>& consent) {
    return consent ? consent->consentStatus() : ConsentStatus::guest;
}

std::optional<UserDetails> UserConsent::userDetails() const {
    if (const auto* details = asAllowTracking())
        return *details;
    return std::nullopt;
}

void UserConsent::addSubProfileInfo(ContextDictionary& into, const UserDetails& details) {
    using K = SubProfileInfoKeys;
    const auto& op = details.currentOperator;
    // Written even without an operator, as false, so readers can tell that case from a context
    // without account details.
    into.set(rawString(K::hasSubprofile), op.has_value());
    if (!op)
        return;
    into.set(rawString(K::subProfileTotalCount), static_cast<std::int64_t>(details.subProfiles.size()));
    into.set(rawString(K::subProfileType), rawString(op->type()));
    into.set(rawString(K::subProfileId), op->id);
    if (op->displayName)
        into.set(rawString(K::subProfileDisplayName), *op->displayName);
    // An unavailable year is sent as -1, not left out as an absent display name is.
    into.set(rawString(K::subProfileYOB), op->yearOfBirth.year());
}

ContextDictionary UserConsent::analyticsContextInfo() const {
    ContextDictionary own;
    // Stored as the enumeration value itself, so it reads back with contextValue, not
    // contextString.
    own.set(rawString(InfoKeys::consented), enumValue(consentStatus()));
    if (const auto* details = asAllowTracking()) {
        own.set(rawString(InfoKeys::accountId), details->accountId);
        own.set(rawString(InfoKeys::accountType), enumValue(details->accountType));
        addSubProfileInfo(own, *details);
    }
    return own;
}

ContextDictionary UserConsent::addUserContext(ContextDictionary context) const {
    // The consent's entries win; entries it does not hold stay, whatever the status.
    context.merge(analyticsContextInfo());
    return context;
}

ContextDictionary UserConsent::addUserContext(const std::optional<UserConsent>& consent,
                                              ContextDictionary context) {
    if (consent)
        return consent->addUserContext(std::move(context));
    context.set("consented", enumValue(ConsentStatus::guest));
    return context;
}

} // namespace analytics
