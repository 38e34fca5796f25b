// The service message rule: no request without a user manager or while consent is pending,
// the first due message in the order sent, the rule's order (count, interval on the clock,
// the equal interval), the bookkeeping at scheduling, and the alert with its buttons in the
// headless UI tree, against a loopback server playing the catalogue.
#include <gtest/gtest.h>

#include "platform/ui/AlertController.hpp"
#include "platform/ui/ApplicationDelegate.hpp"
#include "platform/ui/Window.hpp"
#include "platform/ui/tests/UiTest.hpp"
#include "restkit/src/Core/NetworkActivityCounter.hpp"
#include "src/shared/Core/tests/CoreTestSupport.hpp"
#include "src/shared/Messages/MessageDisplayable.hpp"
#include "src/shared/Subprofiles/SubprofilesManager.hpp"
#include "src/shared/Subprofiles/tests/SubprofileFixtures.hpp"
#include "testing/LoopbackServer.hpp"

namespace {

using namespace tovix;
using platform::ui::AlertActionStyle;
using platform::ui::AlertController;
using testing::ScriptedResponse;

// Stands in for the user manager that loadMessagesAndDisplay() consults. By default it reports a
// logged-in account with no consent pending, so a load goes out. Tests flip the two fields between
// loads.
struct FakeUserManager : MessageDisplayUserManager {
    bool loggedIn = true;
    bool needsReconsent = false;
    bool isLoggedInLastKnown() const override { return loggedIn; }
    bool lastKnownNeedsReconsent() const override { return needsReconsent; }
};

// The smallest concrete coordinator. It replaces the storage and the user manager with ones the
// test owns and collects the routed paths instead of navigating.
class RailsCoordinator final : public MessageDisplayable {
public:
    RailsCoordinator(std::shared_ptr<platform::ui::ViewController> vc, std::shared_ptr<VelkLocalStorage> storage)
        : vc_(std::move(vc)), storage_(std::move(storage)) {}
    ControllerPtr rootViewController() const override { return vc_; }
    ControllerPtr viewController() const override { return vc_; }
    VelkScreenType screenType() const override { return VelkScreenType::home(); }
    void start() override {}
    std::shared_ptr<VelkLocalStorage> localStorage() const override { return storage_; }
    // With useShared set, the call goes to the base class, so the default lookup of the shared
    // manager is exercised too. Otherwise the test's own manager is returned, which may be null.
    std::shared_ptr<MessageDisplayUserManager> userManager() const override {
        return useShared ? MessageDisplayable::userManager() : manager;
    }
    void handleMessageActionLink(const VelkLink& link) override {
        EXPECT_TRUE(platform::dispatch::isMainThread());
        routed.push_back(link.path);
    }
    // Opens the protected rule to the tests, so that it can be checked without a request or an
    // alert.
    bool eligible(const restkit::Message& m) const { return isMessageEligibleForDisplay(m); }

    std::shared_ptr<MessageDisplayUserManager> manager;
    bool useShared = false;
    std::vector<std::string> routed;

private:
    std::shared_ptr<platform::ui::ViewController> vc_;
    std::shared_ptr<VelkLocalStorage> storage_;
};

struct Delegate final : platform::ui::ApplicationDelegate {
    std::shared_ptr<platform::ui::Window> window() const override { return window_; }
    std::shared_ptr<platform::ui::Window> window_;
};

// The title carries the id, which is how the tests tell which message was shown. A message without
// an id is titled "Title 0", the same as one with id 0.
restkit::Message message(std::optional<std::uint64_t> id, std::optional<std::uint64_t> count = std::nullopt,
                         std::optional<double> interval = std::nullopt, std::vector<restkit::Link> links = {}) {
    return restkit::Message(id, "Title " + std::to_string(id.value_or(0)), count, interval, "Body", std::move(links));
}

// Absent values leave their key out altogether instead of sending null. The title and body come
// last because every optional part ends in a comma. An interval is written with six decimals, 3600
// becoming 3600.000000, and links is pasted in as a ready-made JSON array.
std::string messageJson(std::optional<std::uint64_t> id, std::optional<std::uint64_t> count = std::nullopt,
                        std::optional<double> interval = std::nullopt, const std::string& links = "") {
    std::string body = "{";
    if (id)
        body += R"("id":)" + std::to_string(*id) + ",";
    if (count)
        body += R"("count":)" + std::to_string(*count) + ",";
    if (interval)
        body += R"("interval":)" + std::to_string(*interval) + ",";
    if (!links.empty())
        body += R"("links":)" + links + ",";
    return body + R"("title":"Title )" + std::to_string(id.value_or(0)) + R"(","message":"Body"})";
}

// Joins a real coordinator, a loopback server as the catalogue and a headless window. A typical
// test seeds the store, loads a list of messages and then reads the alert presented on root and
// the bookkeeping in storage.
class MessagesTest : public platform::ui::tests::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        coretest::sharedDataFolder();
        auto settings = coretest::testSettings();
        settings.serviceScheme = "http";
        settings_.emplace(testing::scopedCurrent(settings));
        // The service address is overridden in the shared store, as host and port only; the scheme
        // comes from the settings above. TearDown removes the key again, because the shared store
        // outlives the test.
        VelkLocalStorage::shared()->appGroup()->set(
            std::optional<std::string>("127.0.0.1:" + std::to_string(server.port())), "tovix-api-base-url");
        // The showings are recorded in a store of the test's own, in a temporary folder, so that
        // each test starts with nothing shown and leaves nothing behind in the shared store.
        storage = VelkLocalStorage::create(platform::store::UserDefaults::openFile(folder.path() / "standard.sqlite"),
                                           platform::store::UserDefaults::openFile(folder.path() / "group.sqlite"));
        window = platform::ui::Window::create();
        root = platform::ui::ViewController::create();
        window->setRootViewController(root);
        window->makeKeyAndVisible();
        delegate->window_ = window;
        platform::ui::Application::shared()->setDelegate(delegate);
        coordinator = std::make_shared<RailsCoordinator>(root, storage);
        coordinator->manager = manager;
        runUntilIdle();
    }
    // Undoes the process-wide state: a shared user manager, the address override or the scoped
    // settings left in place would reach into the next test. The coordinator goes first, while
    // what it works with still exists.
    void TearDown() override {
        coordinator.reset();
        MessageDisplayUserManager::setShared(nullptr);
        VelkLocalStorage::shared()->appGroup()->removeObject("tovix-api-base-url");
        settings_.reset();
        UiTest::TearDown();
    }
    // Optional so that the override can begin in SetUp and end in TearDown, before the base
    // fixture is taken down, instead of lasting as long as the fixture object.
    std::optional<testing::ScopedValue<VelkDeploymentSettings>> settings_;

    // Answers the messages request with these messages and lets the load run to its end.
    void load(const std::vector<std::string>& messages) {
        std::string body = "[";
        for (std::size_t i = 0; i < messages.size(); ++i)
            body += (i ? "," : "") + messages[i];
        server.route("GET", "/v2/messages", ScriptedResponse::text(200, body + "]"));
        loadAndSettle();
    }
    // Waits for the request (when one is expected) and for its answer to have been handled
    // on the main queue: the answer's hop is queued before the request leaves the count.
    void loadAndSettle(bool expectRequest = true) {
        // Taken before the load, so that the wait is for this load's request and not satisfied by
        // an earlier one in the same test.
        const auto before = server.requestCount();
        coordinator->loadMessagesAndDisplay();
        if (expectRequest) {
            // A failed assertion here leaves only this helper; the calling test goes on and fails
            // at its own expectations as well.
            ASSERT_TRUE(server.waitForRequests(before + 1));
        }
        runUntilIdle();
        // Once the count is back at zero the answer's hop is in the main queue, so the final
        // runUntilIdle() handles the answer and presents the alert scheduled from it. Without that
        // last run a test could look for the alert too early.
        ASSERT_TRUE(runUntil([] { return restkit::NetworkActivityCounter::currentCount() == 0; }));
        runUntilIdle();
    }
    // Null when nothing is presented on root, and also when what is presented is not an alert.
    std::shared_ptr<AlertController> alert() const {
        return std::dynamic_pointer_cast<AlertController>(root->presentedViewController());
    }
    // The shown alert's title, closed with its first action; none when nothing was shown.
    std::optional<std::string> takeShown() {
        auto shown = alert();
        if (!shown)
            return std::nullopt;
        auto title = shown->title();
        // The first action is tapped whatever it is, so a message whose first link has an href
        // also adds to the coordinator's routed paths.
        shown->tapAction(std::size_t{0});
        runUntilIdle();
        // Closing an alert costs one second on the test clock, while a call that finds no alert
        // costs none. The interval tests count on this.
        advance(1);
        return title.value_or("");
    }
    // Puts the bookkeeping into a chosen state, as if message id had been shown count times, the
    // last time secondsAgo before the test clock's now. Without secondsAgo no date is stored,
    // which differs from 0, a showing at this very instant.
    void store(std::uint64_t id, std::uint64_t count, std::optional<double> secondsAgo) {
        storage->setLastDisplayedMessageId(id);
        storage->setLastDisplayedMessageCount(count);
        storage->setLastDisplayedMessageDate(
            secondsAgo ? std::optional(platform::Date(clock_->now().timeIntervalSince1970() - *secondsAgo))
                       : std::nullopt);
    }

    // Declared before storage and so destroyed after it: the store's files live in this folder.
    coretest::TempFolder folder;
    testing::LoopbackServer server;
    std::shared_ptr<VelkLocalStorage> storage;
    std::shared_ptr<Delegate> delegate = std::make_shared<Delegate>();
    std::shared_ptr<platform::ui::Window> window;
    std::shared_ptr<platform::ui::ViewController> root;
    std::shared_ptr<FakeUserManager> manager = std::make_shared<FakeUserManager>();
    std::shared_ptr<RailsCoordinator> coordinator;
};

// One row of the rule's table: the stored bookkeeping, the message offered and the expected
// decision. The name becomes part of the test's name, so it may hold only letters, digits and
// underscores.
struct RuleCase {
    const char* name;
    std::uint64_t storedId;
    std::uint64_t storedCount;
    std::optional<double> secondsAgo;
    restkit::Message message;
    bool eligible;
};
// GoogleTest finds this by its name and prints the row's name on a failure instead of the raw
// bytes of the struct.
void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.name; }

class MessageRule : public MessagesTest, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(MessageRule, DecidesInItsOrder) {
    const auto& c = GetParam();
    store(c.storedId, c.storedCount, c.secondsAgo);
    EXPECT_EQ(coordinator->eligible(c.message), c.eligible);
}

// Id 0 on a fresh install equals the stored 0 and its count is unused, but no date is stored, so
// it is refused. Message 9 against a stored 8 is due at once, although its count is 0 and its
// interval 1e9. For the same id, 3601 s passes an interval of 3600 and 3600 s does not; without an
// interval 0.001 s is enough and 0 s is not. The largest id would be -1 in a signed comparison and
// lose to the stored 1.
INSTANTIATE_TEST_SUITE_P(
    Rule, MessageRule,
    ::testing::Values(
        RuleCase{"no_id", 0, 0, std::nullopt, message(std::nullopt), false},
        RuleCase{"fresh_install_id_1", 0, 0, std::nullopt, message(1), true},
        RuleCase{"fresh_install_id_0", 0, 0, std::nullopt, message(0), false},
        RuleCase{"newer_regardless_of_count", 8, 5, 1, message(9, 0, 1e9), true},
        RuleCase{"older_never", 8, 0, 1e9, message(7, 10), false},
        RuleCase{"count_used_up", 7, 3, 1e9, message(7, 3, 3600), false},
        RuleCase{"more_than_the_interval", 7, 1, 3601, message(7, 3, 3600), true},
        RuleCase{"exactly_the_interval", 7, 1, 3600, message(7, 3, 3600), false},
        RuleCase{"within_the_interval", 7, 1, 10, message(7, 3, 3600), false},
        RuleCase{"no_interval_any_time_later", 7, 1, 0.001, message(7, 2), true},
        RuleCase{"no_interval_same_instant", 7, 1, 0, message(7, 2), false},
        RuleCase{"count_zero_is_one", 7, 1, 1e9, message(7, 0), false},
        RuleCase{"count_absent_is_one", 7, 1, 1e9, message(7), false},
        RuleCase{"no_date_stored", 7, 1, std::nullopt, message(7, 3), false},
        RuleCase{"largest_ids_compare_unsigned", 1, 0, std::nullopt, message(18446744073709551615ull), true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MessagesTest, NoRequestWithoutAUserManagerOrWhileConsentIsPending) {
    // The route is in place from the start, so a request sent by mistake would be answered and
    // show up in the count and as an alert.
    server.route("GET", "/v2/messages", ScriptedResponse::text(200, "[" + messageJson(1) + "]"));
    coordinator->manager = nullptr;
    loadAndSettle(false);
    coordinator->useShared = true; // the default: the shared user manager, none installed
    loadAndSettle(false);
    coordinator->useShared = false;
    coordinator->manager = manager;
    manager->needsReconsent = true;
    loadAndSettle(false);
    EXPECT_EQ(server.requestCount(), 0u);
    EXPECT_FALSE(alert());
    EXPECT_EQ(storage->lastDisplayedMessageId(), 0u);

    // Being logged out does not stop the load; it only changes the authStatus sent with the
    // request. The second load then takes its answer from the shared manager, whose fake is logged
    // in.
    manager->needsReconsent = false;
    manager->loggedIn = false;
    loadAndSettle();
    coordinator->useShared = true;
    MessageDisplayUserManager::setShared(std::make_shared<FakeUserManager>());
    // Closes the alert left by the logged-out load before the next one runs.
    takeShown();
    loadAndSettle();
    auto requests = server.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_NE(requests[0].query->find("appId=tovix"), std::string::npos) << *requests[0].query;
    EXPECT_NE(requests[0].query->find("authStatus=false"), std::string::npos) << *requests[0].query;
    EXPECT_NE(requests[1].query->find("authStatus=true"), std::string::npos) << *requests[1].query;
}

// Message 2 would be due as well, but 3 comes before it in the list. In the second part the stored
// state is message 8 shown once, 60 s ago: its count of 2 leaves one showing, which the second
// load uses up, so the third load finds nothing.
TEST_F(MessagesTest, TheFirstDueMessageInTheOrderSentIsShown) {
    load({messageJson(std::nullopt), messageJson(0), messageJson(3), messageJson(2)});
    EXPECT_EQ(takeShown(), "Title 3") << "skipped: no id, and id 0 on a fresh install";

    store(8, 1, 60);
    load({messageJson(7, 5), messageJson(8, 2)});
    EXPECT_EQ(takeShown(), "Title 8") << "7 is older than the stored 8; 8 may show again";
    load({messageJson(7, 5), messageJson(8, 2)});
    EXPECT_EQ(takeShown(), std::nullopt) << "8 has used its count, 7 never shows again";
}

// With the first showing at 0 s, the loads run at 0, 1, 3600, 3601, 7203 and 10805 s. Those at 1
// and 3600 are not past the interval. The one at 3601 is, and 7203 lies 3602 s after it, which
// makes three showings. At 10805 the interval has passed again, but the count of 3 is used up.
TEST_F(MessagesTest, CountAndIntervalOnTheClock) {
    const auto seven = messageJson(7, 3, 3600);
    std::vector<std::optional<std::string>> shown;
    load({seven});
    shown.push_back(takeShown());
    load({seven});
    shown.push_back(takeShown());
    advance(3599); // 3600 s since the first showing, counting the second closing above
    load({seven});
    shown.push_back(takeShown());
    advance(1);
    load({seven});
    shown.push_back(takeShown());
    advance(3601);
    load({seven});
    shown.push_back(takeShown());
    advance(3601);
    load({seven});
    shown.push_back(takeShown());
    using S = std::optional<std::string>;
    EXPECT_EQ(shown, (std::vector<S>{"Title 7", std::nullopt, std::nullopt, "Title 7", "Title 7", std::nullopt}));
    EXPECT_EQ(storage->lastDisplayedMessageCount(), 3u);
}

// Calls displayMessage() directly and reads the store before the main queue has run. The 30 s that
// pass before the alert is presented, and its closing, separate the scheduling from the dismissal,
// so a date written at either later moment would be noticed.
TEST_F(MessagesTest, TheShowingIsRecordedWhenScheduledNotWhenDismissed) {
    store(8, 3, 1e6);
    const auto scheduledAt = clock_->now();
    coordinator->displayMessage(message(9, 2));
    EXPECT_FALSE(alert()) << "the alert comes in a later turn";
    EXPECT_EQ(storage->lastDisplayedMessageId(), 9u);
    EXPECT_EQ(storage->lastDisplayedMessageCount(), 1u) << "a new id restarts the count";
    EXPECT_EQ(storage->lastDisplayedMessageDate(), scheduledAt);
    advance(30);
    runUntilIdle();
    ASSERT_TRUE(alert());
    takeShown();
    EXPECT_EQ(storage->lastDisplayedMessageDate(), scheduledAt);

    coordinator->displayMessage(message(9, 2));
    EXPECT_EQ(storage->lastDisplayedMessageCount(), 2u);
    coordinator->displayMessage(message(std::nullopt));
    EXPECT_EQ(storage->lastDisplayedMessageCount(), 2u) << "a message without id is not shown";
}

// Nothing is recorded either: the store still reads as on a fresh install, so the next successful
// load can show its messages.
TEST_F(MessagesTest, AFailedRequestEndsSilently) {
    server.route("GET", "/v2/messages", ScriptedResponse::text(500, R"({"error":"down"})"));
    loadAndSettle();
    EXPECT_EQ(server.requestCount(), 1u);
    EXPECT_FALSE(alert());
    EXPECT_EQ(storage->lastDisplayedMessageId(), 0u);
    EXPECT_FALSE(storage->lastDisplayedMessageDate());
}

TEST_F(MessagesTest, TheAlertHasOneButtonPerLinkAndALinkButtonRoutes) {
    load({messageJson(5, 1, std::nullopt,
                      R"([{"title":"Watch","href":"/show/harbour-lights"},{"title":"Later","href":""},)"
                      R"({"title":"Not now","href":""},{"title":"Channel","href":"/channel/velk1"}])")});
    auto shown = alert();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->title(), "Title 5");
    EXPECT_EQ(shown->message, "Body");
    EXPECT_EQ(shown->preferredStyle(), platform::ui::AlertControllerStyle::alert);
    std::vector<std::pair<std::string, AlertActionStyle>> buttons;
    for (const auto& a : shown->actions())
        buttons.emplace_back(a->title().value_or(""), a->style());
    EXPECT_EQ(buttons, (std::vector<std::pair<std::string, AlertActionStyle>>{
                           {"Watch", AlertActionStyle::default_},
                           {"Later", AlertActionStyle::cancel},
                           {"Not now", AlertActionStyle::default_}, // a second cancel action is refused
                           {"Channel", AlertActionStyle::default_}}));
    // A default-style button without an address must only close the alert, just like the cancel
    // button; the tap finds it by its title.
    EXPECT_TRUE(shown->tapAction("Not now"));
    runUntilIdle();
    EXPECT_TRUE(coordinator->routed.empty()) << "an empty href only closes";
    EXPECT_FALSE(alert());

    // Message 5 has used its single showing, so the bookkeeping is set back to make it newer than
    // the stored id once more.
    store(0, 0, std::nullopt);
    load({messageJson(5, 1, std::nullopt, R"([{"title":"Watch","href":"/show/harbour-lights"}])")});
    ASSERT_TRUE(alert());
    EXPECT_TRUE(alert()->tapAction("Watch"));
    runUntilIdle();
    EXPECT_EQ(coordinator->routed, (std::vector<std::string>{"/show/harbour-lights"}));
}

// A child is not shown a message one of whose links leads outside its channels: the next due
// message is; an adult is shown the first.
TEST_F(MessagesTest, AChildSkipsAMessageLeadingOutsideItsChannels) {
    auto shared = SubprofilesManager::shared();
    // Resolves "/channel/velk1" to the channel velk1 and leaves every other path without a
    // destination. rfind with position 0 matches only at the start, so it serves as a prefix test.
    shared->setLinkResolver([](const std::string& path) -> std::optional<SubprofileLinkDestination> {
        static const std::string channel = "/channel/";
        if (path.rfind(channel, 0) != 0)
            return std::nullopt;
        return SubprofileLinkDestination{.kind = SubprofileLinkDestination::Kind::channel, .id = path.substr(channel.size())};
    });
    // Message 6 comes first and has one link inside the child's channel and one outside, which
    // shows that a single outside link is enough to pass a message over.
    const auto outside = messageJson(6, 1, std::nullopt,
                                     R"([{"title":"Kids","href":"/channel/velk4kids"},{"title":"Grown-ups","href":"/channel/tovix1"}])");
    const auto inside = messageJson(5, 1, std::nullopt, R"([{"title":"Kids","href":"/channel/velk4kids"}])");
    struct Row {
        const char* name;
        std::optional<restkit::Subprofile> active;
        std::string shown;
    };
    const Row rows[] = {{"Kit", subprofiletest::child("k", "velk4kids"), "Title 5"},
                        {"Fran", subprofiletest::profile("f", {.isChild = false}), "Title 6"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Makes the rows independent of their order: after a showing of message 6, message 5 would
        // count as older and never be due.
        store(0, 0, std::nullopt);
        shared->setActiveSubprofile(row.active);
        load({outside, inside});
        EXPECT_EQ(takeShown(), row.shown);
    }
    // The sub-profile manager is shared by the whole process, so the active profile and the
    // resolver are cleared for the tests that follow.
    shared->setActiveSubprofile(std::nullopt);
    shared->setLinkResolver({});
    runUntilIdle();
}

TEST_F(MessagesTest, AMessageWithoutLinksGetsTheOKButton) {
    load({messageJson(4)});
    auto shown = alert();
    ASSERT_TRUE(shown);
    ASSERT_EQ(shown->actions().size(), 1u);
    EXPECT_EQ(shown->actions()[0]->title(), "OK");
    EXPECT_EQ(shown->actions()[0]->style(), AlertActionStyle::cancel);
}

// The request must have reached the server before the coordinator is released; only then is its
// answer on the way with nobody left to show it. Waiting for the activity count to reach zero and
// draining the queue once more proves that the answer was handled and ignored, not merely late.
TEST_F(MessagesTest, AReleasedCoordinatorShowsNothing) {
    auto slow = ScriptedResponse::text(200, "[" + messageJson(1) + "]");
    slow.delay = 30; // held until released
    server.route("GET", "/v2/messages", slow);
    coordinator->loadMessagesAndDisplay();
    ASSERT_TRUE(server.waitForRequests(1));
    coordinator.reset();
    server.releaseDelayed();
    runUntilIdle();
    ASSERT_TRUE(runUntil([] { return restkit::NetworkActivityCounter::currentCount() == 0; }));
    runUntilIdle();
    EXPECT_FALSE(alert());
    EXPECT_EQ(storage->lastDisplayedMessageId(), 0u);
}

} // namespace
