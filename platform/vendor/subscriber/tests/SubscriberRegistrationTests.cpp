/*
 * Checks that assignments replace the current value and are logged in order, and that the default
 * centre is shared. The tests that read the log create their own centre, so they start with an
 * empty one.
 */
#include <gtest/gtest.h>

#include "platform/vendor/subscriber/SubscriberRegistration.hpp"

namespace platform::subscriber {
namespace {

TEST(SubscriptionRegistrationCenterTest, StartsWithoutSubscription) {
    auto center = SubscriptionRegistrationCenter::create();
    EXPECT_FALSE(center->currentSubscription());
    EXPECT_TRUE(center->changes().empty());
}

TEST(SubscriptionRegistrationCenterTest, RecordsEveryChangeInOrderAndNoneRemoves) {
    auto center = SubscriptionRegistrationCenter::create();
    const Subscription free{std::nullopt, AccessLevel::freeWithAccount};
    center->setCurrentSubscription(free);
    EXPECT_EQ(center->currentSubscription(), free);
    center->setCurrentSubscription(std::nullopt);
    EXPECT_FALSE(center->currentSubscription());
    // Removing the subscription is logged too, so two assignments give two entries, the second of
    // them none.
    EXPECT_EQ(center->changes(), (std::vector<std::optional<Subscription>>{free, std::nullopt}));
    center->clearChanges();
    EXPECT_TRUE(center->changes().empty());
    EXPECT_FALSE(center->currentSubscription());
}

TEST(SubscriptionRegistrationCenterTest, DefaultCenterIsOneObject) {
    // Comparing shared pointers compares addresses, so equal values in two centres would fail.
    EXPECT_EQ(SubscriptionRegistrationCenter::defaultCenter(), SubscriptionRegistrationCenter::defaultCenter());
}

} // namespace
} // namespace platform::subscriber
