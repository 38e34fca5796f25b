#include "analytics/src/Core/UserConsent.hpp"

#include "analytics/src/Core/ValueHelpers.hpp"

namespace analytics {

UserDetails::UserDetails(std::string gigyaId, AccountType accountType,
                         std::optional<SubProfileUser> currentOperator,
                         std::vector<SubProfileUser> subProfiles, std::optional<std::string> email)
    : accountId(std::move(gigyaId)), hashedEmail(email ? SHA256hash(*email) : std::nullopt),
      accountType(accountType), subProfiles(std::move(subProfiles)),
      currentOperator(std::move(currentOperator)) {}

ConsentStatus UserConsent::consentStatus() const {
    if (isAllowTracking())
        return ConsentStatus::authenticated;
    if (std::holds_alternative<Disable>(v_))
        return ConsentStatus::authenticatedNoConsent;
    return ConsentStatus::guest;
}

ContextDictionary UserConsent::addUserContext(ContextDictionary context) const {
    ContextDictionary own;
    own.set("consented", enumValue(consentStatus()));
    if (const auto* details = asAllowTracking()) {
        own.set("accountId", details->accountId);
        own.set("accountType", enumValue(details->accountType));
        const auto& op = details->currentOperator;
        own.set("hasSubprofile", op.has_value());
        if (op) {
            own.set("subProfileTotalCount", static_cast<std::int64_t>(details->subProfiles.size()));
            own.set("subProfileType", op->isMainUser ? "main profile" : (op->isChild ? "kid" : "adult"));
            own.set("subProfileId", op->id);
            if (op->displayName)
                own.set("subProfileDisplayName", *op->displayName);
            own.set("subProfileYOB", op->yearOfBirth.year());
        }
    }
    context.merge(own);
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
