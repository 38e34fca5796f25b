/*
 * Holds the current subscription and a log of assignments behind one mutex. Setting changes both
 * in one locked step, and readers get copies taken under the same lock.
 */
#include "platform/vendor/subscriber/SubscriberRegistration.hpp"

namespace platform::subscriber {

std::shared_ptr<SubscriptionRegistrationCenter> SubscriptionRegistrationCenter::defaultCenter() {
    static const auto center = create();
    return center;
}

std::shared_ptr<SubscriptionRegistrationCenter> SubscriptionRegistrationCenter::create() {
    return std::make_shared<SubscriptionRegistrationCenter>();
}

void SubscriptionRegistrationCenter::setCurrentSubscription(std::optional<Subscription> subscription) {
    std::lock_guard lock(mutex_);
    // Copied before the move on the next line, which leaves the parameter moved from.
    current_ = subscription;
    changes_.push_back(std::move(subscription));
}

std::optional<Subscription> SubscriptionRegistrationCenter::currentSubscription() const {
    std::lock_guard lock(mutex_);
    return current_;
}

std::vector<std::optional<Subscription>> SubscriptionRegistrationCenter::changes() const {
    std::lock_guard lock(mutex_);
    return changes_;
}

void SubscriptionRegistrationCenter::clearChanges() {
    std::lock_guard lock(mutex_);
    // Empties only the log; the current subscription stays.
    changes_.clear();
}

} // namespace platform::subscriber
