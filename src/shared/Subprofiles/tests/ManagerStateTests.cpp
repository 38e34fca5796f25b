// The active sub-profile and what follows from it: announcements, parental channel ids,
// landing screen, consent, and the eligibility answers that need no catalogue request.
#include <gtest/gtest.h>

#include "platform/notifications/NotificationCenter.hpp"
#include "src/shared/AlgoliaSearch/ParentFilter.hpp"
#include "src/shared/AlgoliaSearch/VelkAlgoliaSearchFacet.hpp"
#include "src/shared/Core/ShownChannels.hpp"
#include "src/shared/Core/TovixAPIContext.hpp"
#include "src/shared/Subprofiles/ChildChannels.hpp"
#include "src/shared/Core/tests/FixedConfigProvider.hpp"
#include "src/shared/Subprofiles/SubprofilesManager.hpp"
#include "src/shared/Subprofiles/tests/SubprofileFixtures.hpp"
#include "testing/MainQueuePump.hpp"

namespace {

using namespace tovix;
using subprofiletest::child;
using subprofiletest::profile;

// What an observer saw at delivery. onMain describes the thread the observer ran on, not the one
// that made the assignment.
struct Heard {
    std::string name;
    std::optional<std::string> uid;
    bool onMain;
};

class ManagerStateTest : public testing::MainQueueTest {
protected:
    // Observers are registered before the test body runs, so even the first assignment is
    // recorded. There is no server in this fixture: its tests read the manager's state and the
    // announcements it posts.
    void SetUp() override {
        MainQueueTest::SetUp();
        for (const char* name : {SubprofileNotifications::ActiveSubprofileChanged,
                                 SubprofileNotifications::ReassignedActiveSubprofile,
                                 SubprofileNotifications::EditedActiveSubprofile})
            tokens.push_back(platform::notifications::NotificationCenter::defaultCenter()->addObserver(
                name, [this](const platform::notifications::Notification& n) {
                    auto s = n.object.asPtr<restkit::Subprofile>();
                    heard.push_back({n.name, s ? std::optional(s->uid()) : std::nullopt,
                                     platform::dispatch::isMainThread()});
                }));
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (auto& h : heard)
            out.push_back(h.name);
        return out;
    }

    std::shared_ptr<subprofiletest::FixedAccount> account = std::make_shared<subprofiletest::FixedAccount>();
    std::shared_ptr<coretest::FixedConfigProvider> config = std::make_shared<coretest::FixedConfigProvider>();
    // The manager shares the account and config objects with the fixture. Tests change their
    // fields between calls and expect the next answer to follow, so these values must not be fixed
    // at creation.
    std::shared_ptr<SubprofilesManager> manager = SubprofilesManager::create(account, config);
    std::vector<platform::notifications::NotificationToken> tokens;
    std::vector<Heard> heard;
};

TEST_F(ManagerStateTest, AnnouncementsRunLaterOnTheMainQueue) {
    // Setting nobody when nobody is active still counts as an assignment and is announced as a
    // reassignment. The list is empty right afterwards because the announcement waits for the main
    // queue to run.
    manager->setActiveSubprofile(std::nullopt);
    EXPECT_TRUE(heard.empty());
    runUntilIdle();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].name, "ReassignedActiveSubprofile");
    EXPECT_FALSE(heard[0].uid);

    heard.clear();
    // Three assignments with the same uid: from nobody to k is a change, the same k again a
    // reassignment, and k with another channel filter a change again. Comparing uids alone would
    // miss the last one. The queue is drained after each, so every announcement is delivered
    // before the next assignment.
    manager->setActiveSubprofile(child("k", "velk4kids"));
    runUntilIdle();
    manager->setActiveSubprofile(child("k", "velk4kids"));
    runUntilIdle();
    manager->setActiveSubprofile(child("k", "velk3"));
    runUntilIdle();
    EXPECT_EQ(names(), (std::vector<std::string>{"ActiveSubprofileChanged", "ReassignedActiveSubprofile",
                                                 "ActiveSubprofileChanged"}));
    for (auto& h : heard) {
        EXPECT_EQ(h.uid, "k"); // the latest value when each block runs
        EXPECT_TRUE(h.onMain);
    }
}

// Keeps one entry per call, with an empty one for a call without a sub-profile, so tests can check
// both the number of calls and what each of them carried.
struct UpdaterSpy : SubprofileUserUpdating {
    std::vector<std::optional<std::string>> uids;
    void updateUser(const std::optional<restkit::Subprofile>& s) override {
        uids.push_back(s ? std::optional(s->uid()) : std::nullopt);
    }
};

// Pending announcements are not merged, so two assignments give two of them. Both are changes:
// first from nobody to k, then from velk4kids to velk3.
TEST_F(ManagerStateTest, TwoAssignmentsBeforeTheFirstAnnouncementBothCarryTheLatest) {
    manager->setActiveSubprofile(child("k", "velk4kids"));
    manager->setActiveSubprofile(child("k", "velk3"));
    runUntilIdle();
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].name, "ActiveSubprofileChanged");
    EXPECT_EQ(heard[1].name, "ActiveSubprofileChanged");
    EXPECT_EQ(heard[0].uid, "k");
    EXPECT_EQ(heard[1].uid, "k");
}

TEST_F(ManagerStateTest, SegmentedValueSetsAndClearsTheActiveSubprofile) {
    auto spy = std::make_shared<UpdaterSpy>();
    manager->setUserUpdater(spy);
    // The active sub-profile and its channels can be read at once, while the updater is called
    // later from the main queue.
    manager->setActiveSubprofileWithSegment(SubprofileUserWithSegment(std::nullopt, child("k", "velk3")));
    EXPECT_EQ(manager->activeSubprofile()->uid(), "k");
    EXPECT_EQ(manager->parentalFilterChannelIds(), (std::vector<std::string>{"velk3"}));
    manager->setActiveSubprofileWithSegment(std::nullopt);
    EXPECT_FALSE(manager->activeSubprofile());
    EXPECT_FALSE(manager->parentalFilterChannelIds());
    runUntilIdle();
    // Two assignments lead to two updater calls, and both happen after the active sub-profile was
    // cleared. Each reads the value current at that moment, so the first call carries nobody
    // instead of k.
    EXPECT_EQ(spy->uids, (std::vector<std::optional<std::string>>{std::nullopt, std::nullopt}));
}

TEST_F(ManagerStateTest, ParentalChannelIdsAndFilterType) {
    struct Case {
        restkit::Subprofile subprofile;
        std::optional<std::vector<std::string>> ids;
        VelkParentalFilterType type;
        SubprofileLandingScreen landing;
    };
    using T = VelkParentalFilterType;
    // The fallback for a child, in its fixed order. Landing does not simply take the first entry:
    // this list starts with velk3, yet the expected screen is velk4kids.
    const std::vector<std::string> children{"velk3", "velk4kids"};
    // The first row shows that an adult's stored filter is ignored. The others show that entries
    // are trimmed, keep their order and count only as whole ids of children's channels: velk1 is
    // not one of those and velk4kidsplus merely begins like one, so that child gets the fallback.
    const std::vector<Case> cases{
        {profile("a", {.isChild = false, .channelFilter = "velk4kids"}), std::nullopt, T::allChannels,
         SubprofileLandingScreen::home()},
        {child("k", "velk4kids"), std::vector<std::string>{"velk4kids"}, T::tumboOnly,
         SubprofileLandingScreen::channel("velk4kids")},
        {child("k", " velk3 "), std::vector<std::string>{"velk3"}, T::zinnetOnly,
         SubprofileLandingScreen::channel("velk3")},
        {child("k", "velk4kids,velk3"), std::vector<std::string>{"velk4kids", "velk3"}, T::zinnetAndTumboOnly,
         SubprofileLandingScreen::channel("velk4kids")},
        // A child is never unfiltered: no usable filter gives the children's channels.
        {child("k", std::nullopt), children, T::zinnetAndTumboOnly,
         SubprofileLandingScreen::channel("velk4kids")},
        {child("k", ""), children, T::zinnetAndTumboOnly, SubprofileLandingScreen::channel("velk4kids")},
        {child("k", "velk1,velk4kidsplus"), children, T::zinnetAndTumboOnly,
         SubprofileLandingScreen::channel("velk4kids")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.subprofile.channelFilter().value_or("<none>"));
        manager->setActiveSubprofile(c.subprofile);
        EXPECT_EQ(manager->parentalFilterChannelIds(), c.ids);
        EXPECT_EQ(manager->parentalFilterType(), c.type);
        EXPECT_EQ(manager->landingScreenForActiveSubprofile(), c.landing);
    }
    manager->setActiveSubprofile(std::nullopt);
    // Nobody active gives no landing screen at all, unlike an adult, who gets the home screen.
    // Callers have to handle both.
    EXPECT_FALSE(manager->landingScreenForActiveSubprofile());
    EXPECT_FALSE(manager->parentalFilterChannelId());
}

// The shared manager is the one channel source from the moment it is made, so a child's
// requests, search and gate are narrowed without any start-up step installing it, and all three
// read the same channels.
TEST_F(ManagerStateTest, SharedManagerIsTheOneChannelSourceOnceMade) {
    // This manager is shared by the whole process and outlives the test, so whatever is set on it
    // has to be undone at the end.
    auto shared = SubprofilesManager::shared();
    const ParentFilter filter;
    struct Case {
        const char* name;
        std::optional<restkit::Subprofile> active;
        // Empty for nobody and false for an adult. The checks below compare with true, so both
        // fall on the side that has no channels.
        std::optional<bool> isChild;
        std::optional<std::string> query;
    };
    const std::vector<Case> cases{
        {"nobody", std::nullopt, std::nullopt, std::nullopt},
        {"adult", profile("a", {.isChild = false}), false, std::nullopt},
        {"child", child("k", "velk4kids"), true,
         VelkAlgoliaSearchFacet("tags", {"velk4kids"}).asFilterQuery()},
        {"child, two channels", child("k", "velk3, velk4kids"), true,
         VelkAlgoliaSearchFacet("tags", {"velk3", "velk4kids"}).asFilterQuery()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        shared->setActiveSubprofile(c.active);
        // Read anew for each row, after the assignment. The API context is also built anew, but
        // the search filter was made before the first row, so it has to look up the channels on
        // each query.
        const auto channels = ShownChannelsSource::current();
        EXPECT_EQ(channels.has_value(), c.isChild == true);
        if (c.isChild == true) {
            EXPECT_EQ(channels, shared->parentalFilterChannelIds());
        }
        EXPECT_EQ(ChildGate::shared()->channels(), channels);
        EXPECT_EQ(TovixAPIContext().channelFilter, shared->parentalFilterChannelId());
        EXPECT_EQ(filter.parentalFilterQuery(), c.query);
    }
    // Clears the shared state for later tests, then runs the announcements still waiting in the
    // queue so that they are not delivered during another test.
    shared->setActiveSubprofile(std::nullopt);
    runUntilIdle();
}

TEST_F(ManagerStateTest, SegmentedHomeMatchesCaseNamesOnly) {
    restkit::DRAVOSegmentsModel segments;
    segments.activeAudiences = {restkit::DRAVOActiveAudiences::trendingPreSchool};
    config->segmentedHome = true;
    // Two categories could apply, but only the one keyed by the audience's case name does, which
    // gives preschool. The module is looked up under the same key and gives mod-1.
    config->segmentedHomeCategories = {{"velk_main_265", "raw"}, {"trendingPreSchool", "preschool"}};
    config->segmentedHomeModules = {{"trendingPreSchool", "mod-1"}};
    manager->setActiveSubprofileWithSegment(SubprofileUserWithSegment(segments, child("k", "velk4kids")));
    EXPECT_EQ(manager->landingScreenForActiveSubprofile(),
              SubprofileLandingScreen::home("preschool", "mod-1"));
    // Built from the matched category: preschool becomes preschool_home.
    EXPECT_EQ(manager->homeScreenUEtModuleIDForActiveSubprofile(), "preschool_home");

    // Each of the next two steps takes away one condition, first the matching key and then the
    // switch. Either way the child lands on its channel as if there were no segments. The active
    // sub-profile is not set again, so the screen is worked out on each call.
    config->segmentedHomeCategories = {{"velk_main_265", "raw"}};
    EXPECT_EQ(manager->landingScreenForActiveSubprofile(), SubprofileLandingScreen::channel("velk4kids"));
    config->segmentedHome = false;
    config->segmentedHomeCategories = {{"trendingPreSchool", "preschool"}};
    EXPECT_EQ(manager->landingScreenForActiveSubprofile(), SubprofileLandingScreen::channel("velk4kids"));

    config->segmentedHome = true;
    // The switch is on and the category matches again, so only the sub-profile differs here.
    // Segments steer children alone, and an adult gets the plain home screen.
    manager->setActiveSubprofileWithSegment(SubprofileUserWithSegment(segments, profile("adult")));
    EXPECT_EQ(manager->landingScreenForActiveSubprofile(), SubprofileLandingScreen::home());
    EXPECT_EQ(manager->homeScreenUEtModuleIDForActiveSubprofile(), "adult_subprofile");
}

TEST_F(ManagerStateTest, ConsentDecision) {
    // The checks run in a fixed order: no account or no consent disables tracking, then a user who
    // is not logged in or has no id counts as a guest, and only after that are user details given.
    // Each step below satisfies one more condition.
    EXPECT_EQ(SubprofilesManager::create(nullptr, config)->userConsent(),
              analytics::UserConsent::disableTracking());
    EXPECT_EQ(SubprofilesManager::create(nullptr, config)->analyticsAccountTYpe(),
              analytics::UserDetails::AccountType::standard);
    account->consent = false;
    EXPECT_EQ(manager->userConsent(), analytics::UserConsent::disableTracking());
    account->consent = true;
    account->loggedIn = false;
    EXPECT_EQ(manager->userConsent(), analytics::UserConsent::guest());
    account->loggedIn = true;
    account->id.reset();
    EXPECT_EQ(manager->userConsent(), analytics::UserConsent::guest());
    account->id = "acct";
    auto details = manager->userConsent().userDetails();
    ASSERT_TRUE(details);
    EXPECT_EQ(details->accountId, "acct");
    // Nobody is active here, so the details describe the account alone, without a current
    // operator.
    EXPECT_TRUE(details->subProfiles.empty());
    EXPECT_FALSE(details->currentOperator);
    EXPECT_TRUE(details->hashedEmail);
}

TEST_F(ManagerStateTest, AccountTypes) {
    // The comparison is exact and case-sensitive: Velk_Kid is a kid account, velk_kid is not.
    // Empty and absent types count as standard.
    const std::vector<std::pair<std::optional<std::string>, analytics::UserDetails::AccountType>> cases{
        {"Velk_Kid", analytics::UserDetails::AccountType::kid},
        {"velk_kid", analytics::UserDetails::AccountType::standard},
        {"", analytics::UserDetails::AccountType::standard},
        {std::nullopt, analytics::UserDetails::AccountType::standard},
    };
    for (const auto& [text, type] : cases) {
        account->type = text;
        EXPECT_EQ(manager->analyticsAccountTYpe(), type);
    }
}

TEST_F(ManagerStateTest, CurrentOperatorFollowsTheActiveSubprofile) {
    manager->setActiveSubprofile(profile("other", {.displayName = std::nullopt}));
    auto details = *manager->userConsent().userDetails();
    ASSERT_TRUE(details.currentOperator);
    EXPECT_EQ(details.currentOperator->id, "other");
    // A missing display name becomes an empty string, while a missing year of birth stays marked
    // as unavailable.
    EXPECT_EQ(details.currentOperator->displayName, "");
    EXPECT_FALSE(details.currentOperator->yearOfBirth.isAvailable());
    EXPECT_FALSE(details.currentOperator->isMainUser);

    // The manager's own values win over the caller's under the same key, so "mine" is replaced,
    // while unrelated keys such as x pass through unchanged.
    const auto context = manager->addUserAnalyticContext(
        {{"consented", platform::AnyValue("mine")}, {"x", platform::AnyValue(1)}});
    EXPECT_EQ(context["consented"], manager->userConsent().analyticsContextInfo()["consented"]);
    EXPECT_FALSE(context["consented"].asString() == std::optional<std::string>("mine"));
    EXPECT_EQ(context["x"].asInt(), 1);
}

// ---- eligibility answers without a catalogue request

class EligibilityTest : public ManagerStateTest {
protected:
    // Each known path has a fixed destination, including channels a child may not see. A refusal
    // for channel/velk4 or channel/velk1 thus comes from the eligibility rule and not from a link
    // that failed to resolve.
    void SetUp() override {
        ManagerStateTest::SetUp();
        manager->setLinkResolver([this](const std::string& path) -> std::optional<SubprofileLinkDestination> {
            ++resolved;
            if (path == "channel/velk4kids")
                return SubprofileLinkDestination{.kind = SubprofileLinkDestination::Kind::channel,
                                                 .id = "velk4kids"};
            if (path == "channel/velk4")
                return SubprofileLinkDestination{.kind = SubprofileLinkDestination::Kind::channel,
                                                 .id = "velk4"};
            if (path == "channel/velk1")
                return SubprofileLinkDestination{.kind = SubprofileLinkDestination::Kind::channel,
                                                 .id = "velk1"};
            if (path == "search")
                return SubprofileLinkDestination{.kind = SubprofileLinkDestination::Kind::search};
            if (path == "settings")
                return SubprofileLinkDestination{.kind = SubprofileLinkDestination::Kind::other};
            return std::nullopt;
        });
    }
    // The queue is never pumped here, so the single call has to come before eligibleToPlay
    // returns. A path that needed the catalogue would fail this check.
    std::optional<bool> ask(const std::string& path) {
        std::optional<bool> answer;
        int calls = 0;
        manager->eligibleToPlay(path, [&](bool a) {
            answer = a;
            ++calls;
        });
        EXPECT_EQ(calls, 1);
        return answer;
    }
    // Counts resolver calls, so a test can tell an answer given without looking at the link from
    // one that depended on it.
    int resolved = 0;
};

TEST_F(EligibilityTest, Table) {
    struct Case {
        std::optional<restkit::Subprofile> active;
        std::string path;
        bool eligible;
    };
    // Adults may play anything, even a path that does not resolve. With nobody active, search is
    // open but a children's channel is not. A child without a filter is refused velk4kids as well:
    // eligibility goes by the stored filter and does not use the fallback that
    // parentalFilterChannelIds gives.
    const std::vector<Case> cases{
        {profile("adult"), "nowhere", true},
        {std::nullopt, "search", true},
        {std::nullopt, "channel/velk4kids", false},
        {child("k", std::nullopt), "channel/velk4kids", false},
        {child("k", std::nullopt), "search", true},
        {child("k", "velk4kids"), "channel/velk4kids", true},
        {child("k", "velk3, velk4kids"), "channel/velk4kids", true},
        // Exact entries only: a part of an id is not the channel.
        {child("k", "velk4kids"), "channel/velk4", false},
        {child("k", "velk3"), "channel/velk4kids", false},
        // Not a children's channel, though listed.
        {child("k", "velk1,velk3"), "channel/velk1", false},
        {child("k", "velk4kids"), "settings", false},
        {child("k", "velk4kids"), "nowhere", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        manager->setActiveSubprofile(c.active);
        EXPECT_EQ(ask(c.path), c.eligible);
    }
}

// The adult check comes before the link is resolved. channel/velk1 would be refused to a child, so
// the positive answer and the count of 0 together show that the path was never examined.
TEST_F(EligibilityTest, AdultsNeedNoResolving) {
    manager->setActiveSubprofile(profile("adult"));
    EXPECT_EQ(ask("channel/velk1"), true);
    EXPECT_EQ(resolved, 0);
}

} // namespace
