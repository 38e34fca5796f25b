/*
 * Checks how dismissing a product alert travels from one screen to others through a notification
 * center and ends up in local storage. A test makes screens with the fixture's helper, which
 * registers each as an observer, then dismisses or marks an alert on one or posts by hand. It
 * compares the calls a screen received, the posts seen by the fixture's own observer and the id
 * list in the standard defaults. Results are read straight after the call, so delivery has to
 * finish before the call returns.
 */
#include "src/shared/Components/ProductAlert/VelkProductAlertDismissable.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "platform/store/UserDefaults.hpp"
#include "src/shared/Core/VelkLocalStorage.hpp"
#include "testing/MainQueuePump.hpp"

namespace tovix::tests {
namespace {

namespace notes = platform::notifications;
using Dismissable = VelkProductAlertDismissable;

// A screen as the adopting screens behave: with an alert id it removes the alert, then marks
// it dismissed with the same flag. A sticky screen keeps showing its alert (to count calls).
class Screen : public Dismissable, public std::enable_shared_from_this<Screen> {
public:
    Screen(std::optional<std::string> alert, std::shared_ptr<VelkLocalStorage> storage,
           std::shared_ptr<notes::NotificationCenter> center, bool sticky = false)
        : alert(std::move(alert)), storage(std::move(storage)), center(std::move(center)), sticky(sticky) {}

    void dismissProductAlert(bool shouldPostNotification) override {
        // Recorded before the id is tested, so a call that finds no alert still shows up in calls.
        calls.push_back(shouldPostNotification);
        auto id = alert;
        if (!id)
            return;
        // The alert goes before the post is made; were it still set, the screen's own observer
        // would find a matching id and dismiss a second time. The id was copied above because
        // reset destroys it.
        if (!sticky)
            alert.reset();
        markProductAlertDismissed(*id, shouldPostNotification);
    }
    std::optional<std::string> currentProductAlertId() const override { return alert; }
    // shared_from_this needs a shared_ptr owner and throws std::bad_weak_ptr without one, so a
    // Screen must be made with make_shared and can register only after its constructor has
    // finished.
    std::shared_ptr<Dismissable> productAlertDismissableSelf() override { return shared_from_this(); }
    std::shared_ptr<VelkLocalStorage> productAlertLocalStorage() const override { return storage; }
    std::shared_ptr<notes::NotificationCenter> productAlertNotificationCenter() const override { return center; }

    std::optional<std::string> alert;
    std::shared_ptr<VelkLocalStorage> storage;
    std::shared_ptr<notes::NotificationCenter> center;
    bool sticky;
    std::vector<bool> calls;
};

class ProductAlertDismissal : public ::testing::MainQueueTest {
protected:
    void SetUp() override {
        MainQueueTest::SetUp();
        // The process id and test name keep parallel runs apart, and remove_all clears what an
        // earlier run with the same name left, so each test starts with empty stores.
        folder = std::filesystem::temp_directory_path() /
                 ("velk-dismissal-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        standard = platform::store::UserDefaults::openFile(folder / "standard.plist");
        storage = VelkLocalStorage::create(standard, platform::store::UserDefaults::openFile(folder / "group.plist"),
                                           "group.test");
        postToken = center->addObserver(std::string(Dismissable::didDismissProductAlertNotification), {}, nullptr,
                                        [this](const notes::Notification& n) { posts.push_back(n); });
    }
    void TearDown() override {
        std::filesystem::remove_all(folder);
        MainQueueTest::TearDown();
    }
    std::shared_ptr<Screen> screen(std::optional<std::string> alert, bool sticky = false) {
        auto s = std::make_shared<Screen>(std::move(alert), storage, center, sticky);
        s->observeProductAlertDismissNotification();
        return s;
    }
    // Reads the array from the defaults directly, so a duplicate id would be seen; a key not yet
    // written counts as an empty list.
    std::vector<std::string> stored() const {
        return standard->stringArray("dismissedProductAlertIds").value_or(std::vector<std::string>{});
    }

    std::filesystem::path folder;
    std::shared_ptr<platform::store::UserDefaults> standard;
    std::shared_ptr<VelkLocalStorage> storage;
    std::shared_ptr<notes::NotificationCenter> center = notes::NotificationCenter::create();
    notes::NotificationToken postToken;
    std::vector<notes::Notification> posts;
};

TEST_F(ProductAlertDismissal, OneDismissalHidesEveryCopyOfThatAlertOnlyAndStoresItOnce) {
    auto first = screen("alert-1");
    auto second = screen("alert-1");
    auto other = screen("alert-2");

    first->dismissProductAlert(true);

    EXPECT_FALSE(first->alert);
    EXPECT_FALSE(second->alert);
    EXPECT_EQ(other->alert, "alert-2");
    EXPECT_EQ(stored(), std::vector<std::string>{"alert-1"});
    // The poster's own copy is gone already: its observer calls nothing; the second screen
    // dismisses without posting; the screen of another alert is not asked.
    EXPECT_EQ(first->calls, std::vector<bool>{true});
    EXPECT_EQ(second->calls, std::vector<bool>{false});
    EXPECT_TRUE(other->calls.empty());
    ASSERT_EQ(posts.size(), 1u); // never re-posted
    EXPECT_EQ(posts[0].objectAs<Dismissable>(), first);
    EXPECT_EQ(posts[0].userInfo[Dismissable::productAlertIdKey].asString(), "alert-1");
}

TEST_F(ProductAlertDismissal, WithoutPostingTheIdIsStoredAndNoOtherScreenChanges) {
    auto first = screen("alert-1");
    auto second = screen("alert-1");
    first->dismissProductAlert(false);
    EXPECT_EQ(stored(), std::vector<std::string>{"alert-1"});
    EXPECT_TRUE(posts.empty());
    EXPECT_EQ(second->alert, "alert-1");
    EXPECT_TRUE(second->calls.empty());
    EXPECT_TRUE(storage->hasDismissedAlertId("alert-1"));
}

TEST_F(ProductAlertDismissal, AReleasedScreenIsNotCalledAndItsRegistrationGoesWithIt) {
    auto first = screen("alert-1");
    auto second = screen("alert-1");
    const auto before = center->observerCount();
    // The test holds the only strong reference, so the count falls by one only if the registration
    // does not keep the screen alive. A difference is compared because the fixture's own observer
    // is registered too.
    second.reset();
    EXPECT_EQ(center->observerCount(), before - 1);
    first->dismissProductAlert(true);
    EXPECT_EQ(stored(), std::vector<std::string>{"alert-1"});
    EXPECT_EQ(posts.size(), 1u);
}

// screen() registers once and the explicit call adds a second. The screen must be sticky: a plain
// one would drop its alert on the first delivery and the second would find nothing. alert-1 is
// marked three times in all, once by the poster and twice here, yet stored and posted once.
TEST_F(ProductAlertDismissal, TwoRegistrationsRunTheDismissalTwiceForOnePost) {
    auto sticky = screen("alert-1", /*sticky=*/true);
    sticky->observeProductAlertDismissNotification();
    EXPECT_EQ(sticky->productAlertObservationCount(), 2u);
    auto poster = screen("alert-1");
    poster->dismissProductAlert(true);
    EXPECT_EQ(sticky->calls, (std::vector<bool>{false, false}));
    EXPECT_EQ(posts.size(), 1u);
    EXPECT_EQ(stored(), std::vector<std::string>{"alert-1"});
}

TEST_F(ProductAlertDismissal, AnySenderCountsButAPostWithoutAnIdChangesNothing) {
    auto shown = screen("alert-1");
    // This post has no user info at all; the next one has the key but holds the integer 7 instead
    // of a string, and both must be ignored.
    center->post(Dismissable::didDismissProductAlertNotification, platform::AnyValue("someone else"));
    platform::AnyMap wrongKind;
    wrongKind.set(Dismissable::productAlertIdKey, platform::AnyValue(std::int64_t{7}));
    center->post(Dismissable::didDismissProductAlertNotification, platform::AnyValue(), wrongKind);
    EXPECT_EQ(shown->alert, "alert-1");
    EXPECT_TRUE(shown->calls.empty());
    EXPECT_TRUE(stored().empty());

    platform::AnyMap withId;
    withId.set(Dismissable::productAlertIdKey, platform::AnyValue(std::string("alert-1")));
    // Nothing stored the id before this post, so its presence afterwards comes from the screen's
    // own dismissal.
    center->post(Dismissable::didDismissProductAlertNotification, platform::AnyValue("someone else"), withId);
    EXPECT_FALSE(shown->alert);
    EXPECT_EQ(stored(), std::vector<std::string>{"alert-1"});
}

TEST_F(ProductAlertDismissal, MarkingStoresEachIdOnceAcrossCalls) {
    auto shown = screen(std::nullopt);
    shown->markProductAlertDismissed("a", false);
    shown->markProductAlertDismissed("b", false);
    // The repeat adds nothing to the list, which keeps the order a, b, but with true it still
    // posts.
    shown->markProductAlertDismissed("a", true);
    EXPECT_EQ(stored(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(posts.size(), 1u);
    EXPECT_TRUE(shown->calls.empty()); // it shows no alert
}

} // namespace
} // namespace tovix::tests
