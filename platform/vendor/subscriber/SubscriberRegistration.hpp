#pragma once
// Stand-in of the video-subscriber account registration centre: the app tells the platform
// whether the viewer holds a subscription and of which access level. The default centre
// records every change (the recorder), so the shell and the tests can read what was set.
// Any thread; the centre is locked.
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/core/Date.hpp"

namespace platform::subscriber {

enum class AccessLevel { unknown, freeWithAccount, paid };

struct Subscription {
    std::optional<Date> expirationDate; // none: never expires
    AccessLevel accessLevel = AccessLevel::unknown;
    bool operator==(const Subscription&) const = default;
};

class SubscriptionRegistrationCenter {
public:
    // The process-wide centre.
    static std::shared_ptr<SubscriptionRegistrationCenter> defaultCenter();
    static std::shared_ptr<SubscriptionRegistrationCenter> create();

    // None removes the subscription.
    void setCurrentSubscription(std::optional<Subscription> subscription);
    std::optional<Subscription> currentSubscription() const;

    // Every assignment in order, none included (the recorder).
    std::vector<std::optional<Subscription>> changes() const;
    void clearChanges();

private:
    mutable std::mutex mutex_;
    std::optional<Subscription> current_;
    std::vector<std::optional<Subscription>> changes_;
};

} // namespace platform::subscriber
