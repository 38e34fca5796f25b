// The user-data service through the app's own user-data client: sub-profiles, history and
// progress, saved shows and live streams; its state survives a restart, and bad requests are
// refused with a message while it keeps serving.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <future>
#include <map>
#include <optional>

#include <gtest/gtest.h>
#include <httplib.h>

#include "platform/core/Clock.hpp"
#include "platform/core/Uuid.hpp"
#include "platform/json/Decoder.hpp"
#include "restkit/src/quillo/Quillo.hpp"
#include "services/src/Services.hpp"
#include "testing/ScopedClock.hpp"

namespace {

// The sample accounts of the identity service: tokens are given for held accounts only.
const std::string kViewer = "a1b2c3d4e5f60718293a4b5c6d7e8f90";
// Serves as the other user wherever a test checks that data is kept apart, and as the account
// without any sub-profile.
const std::string kNewcomer = "f0e1d2c3b4a5968778695a4b3c2d1e0f";

using restkit::HistoryData;
using restkit::Quillo;
using restkit::SavedData;
using restkit::Subprofile;

// Hands the client fixed answers about where the services are and for whom it acts. The uid names
// whose data is meant and the account who is acting, so a parent can work on a sub-profile. The
// base address must parse, since the result is dereferenced unchecked.
class Context : public restkit::QuilloContext {
public:
    Context(std::string base, std::string uid, std::string account)
        : base_(*platform::Url::parse(base)), uid_(std::move(uid)), account_(std::move(account)) {}
    restkit::URL baseURL() const override { return base_; }
    std::optional<std::string> uid() const override { return uid_; }
    restkit::SourceSystem source() const override { return restkit::SourceSystem::tovix; }
    std::optional<std::string> accountId() const override { return account_; }

private:
    platform::Url base_;
    std::string uid_;
    std::string account_;
};

// Runs the services inside the test process and drives them through the app's shared client. Both
// see the same manual clock, so a test can order writes or let a token expire without waiting. The
// client is one shared object, so its tokens outlive a test unless they are cleared.
class UserData : public ::testing::Test {
protected:
    void SetUp() override {
        // Time moves only when a test says so: entries are ordered by when they were written.
        sharedClock_.emplace(::testing::scopedClock(clock_));
        state_ = std::filesystem::temp_directory_path() / ("userdata-" + platform::makeUuidString());
        start();
        // The shared client may still hold a token from an earlier test, which was issued by
        // services that no longer run.
        Quillo::shared()->clearAuth();
    }
    void TearDown() override {
        // The services stop before their folder is removed, and the manual clock is taken away
        // last so that they never run on the real one.
        services_.reset();
        Quillo::shared()->clearAuth();
        std::filesystem::remove_all(state_);
        sharedClock_.reset();
    }
    // Also used by tests to restart: it reuses state_ and makes no new folder, so whatever the
    // last run stored is found again. The assertion ends only this helper, not the test that calls
    // it.
    void start() {
        services::Options options;
        options.stateDir = state_;
        services_ = std::make_unique<services::Services>(options);
        ASSERT_TRUE(services_->start());
    }
    restkit::QuilloContextPtr context(const std::string& uid, const std::string& account = kViewer) {
        // The address is read at each call because a restart may bring another port; a context
        // made before a restart would still point to the old one.
        return std::make_shared<Context>(services_->baseURL() + "/userdata/", uid, account);
    }
    // Turns a callback call into a blocking one: start receives the callback, which hands its
    // result to the waiting future. The callback may be called only once, as a second set_value
    // would throw. T can't be deduced from the arguments and must be named by the caller.
    template <typename T, typename Start> platform::Result<T, restkit::QuilloError> await(Start start) {
        auto promise = std::make_shared<std::promise<platform::Result<T, restkit::QuilloError>>>();
        auto future = promise->get_future();
        start([promise](platform::Result<T, restkit::QuilloError> r) { promise->set_value(std::move(r)); });
        EXPECT_EQ(future.wait_for(std::chrono::seconds(20)), std::future_status::ready);
        return future.get();
    }
    // A failure is recorded and gives an empty list. An account without sub-profiles counts as a
    // failure to the client, so tests that expect that case call await directly.
    std::vector<Subprofile> list(const std::string& account) {
        auto r = await<std::vector<Subprofile>>([&](auto done) {
            Quillo::shared()->getSubprofiles(context(account, account), true, true, done);
        });
        EXPECT_TRUE(r) << r.error().localizedDescription();
        return r ? r.value() : std::vector<Subprofile>{};
    }

    // The one value of a publisher, or its failure.
    template <typename T>
    platform::Result<T, restkit::QuilloError> first(Quillo::QuilloPublisher<T> publisher) {
        using R = platform::Result<T, restkit::QuilloError>;
        auto promise = std::make_shared<std::promise<R>>();
        auto future = promise->get_future();
        // The promise can be set only once, yet a publisher may send several values, or a value
        // and then a failure. The flag lets the first of them win and drops the rest.
        auto once = std::make_shared<std::once_flag>();
        // The subscription is held in a local variable until the result has been taken, so it is
        // not cancelled while the answer is still on its way.
        auto cancellable = publisher.sink(
            [promise, once](const platform::reactive::Completion<restkit::QuilloError>& c) {
                // An ordinary finish sets nothing, since the value has already arrived by then.
                if (c.isFailure())
                    std::call_once(*once, [&] { promise->set_value(R::failure(c.error())); });
            },
            [promise, once](const T& value) {
                std::call_once(*once, [&] { promise->set_value(R::success(value)); });
            });
        EXPECT_EQ(future.wait_for(std::chrono::seconds(20)), std::future_status::ready);
        return future.get();
    }

    // An account acts for itself; any other uid is a sub-profile of the viewer.
    restkit::QuilloContextPtr as(const std::string& uid) {
        return context(uid, uid == kViewer || uid == kNewcomer ? uid : kViewer);
    }

    using Entries = std::vector<HistoryData>;
    using Items = std::vector<SavedData>;
    Entries progress(const std::string& uid, std::int64_t show, const std::string& houseNumber,
                     std::int64_t seconds, bool done) {
        // Moving the clock before each write gives every entry its own time, a minute after the
        // one before. Without it entries would share a time and their order would be undefined for
        // the tests.
        clock_->advance(60);
        auto r = await<Entries>([&](auto cb) {
            Quillo::shared()->updateVideoProgress(as(uid), show, houseNumber, seconds, done, cb);
        });
        EXPECT_TRUE(r) << r.error().localizedDescription();
        return r ? r.value() : Entries{};
    }
    template <typename Call> Entries entries(Call call) {
        auto r = await<Entries>(call);
        EXPECT_TRUE(r) << r.error().localizedDescription();
        return r ? r.value() : Entries{};
    }
    Items watchlist(const std::string& uid) {
        auto r = await<Items>([&](auto cb) { Quillo::shared()->listWatchlistShowIds(as(uid), cb); });
        EXPECT_TRUE(r) << r.error().localizedDescription();
        return r ? r.value() : Items{};
    }
    Items livestreams(const std::string& uid) {
        auto r = first(Quillo::shared()->listLivestreams(as(uid)));
        EXPECT_TRUE(r) << r.error().localizedDescription();
        return r ? r.value() : Items{};
    }
    // Reduces entries to their keys in the order answered, so one comparison checks both the
    // content and the order.
    static std::vector<std::string> keys(const Entries& list) {
        std::vector<std::string> out;
        for (const auto& e : list)
            out.push_back(e.key());
        return out;
    }
    // Saved items also carry a position, which is kept here so that the tests can check that
    // numbering starts at 1 and has no gaps.
    static std::vector<std::pair<std::string, std::int64_t>> keys(const Items& list) {
        std::vector<std::pair<std::string, std::int64_t>> out;
        for (const auto& e : list)
            out.emplace_back(e.key(), e.order());
        return out;
    }

    std::shared_ptr<platform::ManualClock> clock_ = std::make_shared<platform::ManualClock>();
    std::optional<::testing::ScopedClock> sharedClock_;
    std::filesystem::path state_;
    // Declared last and so destroyed first: if a test ends early, the services are still gone
    // before the clock and the path they were started with.
    std::unique_ptr<services::Services> services_;
};

using Keys = std::vector<std::string>;
using Placed = std::vector<std::pair<std::string, std::int64_t>>;

TEST_F(UserData, SubprofilesAreCreatedEditedAndKeptAcrossARestart) {
    restkit::DatasetMap dataset{{"displayName", restkit::DatasetValue::text("Kit")},
                                {"isChild", restkit::DatasetValue::boolean(true)},
                                {"birthYear", restkit::DatasetValue::integer(2018)}};
    auto created = await<Subprofile>(
        [&](auto done) { Quillo::shared()->createSubprofile(context(kViewer), dataset, done); });
    ASSERT_TRUE(created) << created.error().localizedDescription();
    auto child = created.value().uid();
    EXPECT_NE(child, kViewer);
    EXPECT_EQ(created.value().displayName(), "Kit");

    auto all = list(kViewer);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].uid(), child);

    // Only the name is sent, and the context names the child as uid while the viewer's account
    // acts for it.
    restkit::DatasetMap edited{{"displayName", restkit::DatasetValue::text("Kitty")}};
    auto updated = await<Subprofile>(
        [&](auto done) { Quillo::shared()->updateSubprofile(context(child), edited, done); });
    ASSERT_TRUE(updated) << updated.error().localizedDescription();
    EXPECT_EQ(updated.value().displayName(), "Kitty");

    // A restart in three steps: stop the services, start new ones on the same folder, and drop the
    // client's token so that it has to ask the new services for one. What is listed afterwards can
    // only come from the stored state.
    services_.reset();
    start();
    Quillo::shared()->clearAuth();
    auto again = list(kViewer);
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0].displayName(), "Kitty");
}

// The picture of a new sub-profile is the services' own address; the services keep it in their
// placeholder form, as the sample profiles are, so the next launch (on another port) answers it
// with its own address.
TEST_F(UserData, ANewSubprofilesPictureFollowsTheServicesToTheirNextPort) {
    // The address is split into the running base and this path, so the same path can be checked
    // again behind the next base address.
    const std::string path = "/images/avatar-3?width=200&height=200";
    restkit::DatasetMap dataset{{"displayName", restkit::DatasetValue::text("Ash")},
                                {"isChild", restkit::DatasetValue::boolean(false)},
                                {"avatarId", restkit::DatasetValue::integer(3)},
                                {"avatar", restkit::DatasetValue::text(services_->baseURL() + path)}};
    auto created = await<Subprofile>(
        [&](auto done) { Quillo::shared()->createSubprofile(context(kViewer), dataset, done); });
    ASSERT_TRUE(created) << created.error().localizedDescription();
    EXPECT_EQ(created.value().avatar(), services_->baseURL() + path) << "answered with the running address";

    // Must be read before the services are released, as both the holder socket and the final
    // comparison need the old port.
    const int before = services_->port();
    services_.reset();
    // The old port stays taken (a socket that shares it with no one), so the next start is
    // surely on another one.
    const int holder = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(holder, 0);
    // Connections just closed can keep the port in a waiting state for a while, in which a plain
    // bind would fail. This option lets the bind through.
    const int yes = 1; // past the closed connections' wait, still shared with no one
    ::setsockopt(holder, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    // Port and address go into the structure in network byte order, hence the conversions.
    address.sin_port = htons(static_cast<std::uint16_t>(before));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(holder, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    // Started while the holder still has the old port; closing the holder first would allow the
    // same port again and the test would show nothing.
    start();
    ::close(holder);
    Quillo::shared()->clearAuth();
    ASSERT_NE(services_->port(), before);
    auto all = list(kViewer);
    ASSERT_EQ(all.size(), 1u);
    // The base address is read anew here. Had the full address been stored as it was sent, the old
    // port would still be in it and the comparison would fail.
    EXPECT_EQ(all[0].avatar(), services_->baseURL() + path);
}

// An account with no sub-profile yet answers 404, which the client reads as "none yet" (the
// app then makes the first one); the first one made is listed from then on.
TEST_F(UserData, AnAccountWithoutSubprofilesHasNoDatasetUntilTheFirstIsMade) {
    // Goes through await rather than list, because list would record the expected failure as a
    // failed test.
    auto none = await<std::vector<Subprofile>>([&](auto done) {
        Quillo::shared()->getSubprofiles(context(kNewcomer, kNewcomer), true, true, done);
    });
    ASSERT_FALSE(none);
    EXPECT_TRUE(none.error().is(restkit::QuilloError::Kind::datasetDoesNotExist))
        << none.error().localizedDescription();
    auto viewer = await<std::vector<Subprofile>>(
        [&](auto done) { Quillo::shared()->getSubprofiles(context(kViewer, kViewer), true, true, done); });
    ASSERT_FALSE(viewer) << "the sample viewer starts without sub-profiles";
    EXPECT_TRUE(viewer.error().is(restkit::QuilloError::Kind::datasetDoesNotExist));

    restkit::DatasetMap dataset{{"displayName", restkit::DatasetValue::text("Nia Newcomer")},
                                {"isChild", restkit::DatasetValue::boolean(false)}};
    // Here uid and account are both the newcomer: the account itself makes its first sub-profile,
    // so no parent's right is involved.
    auto created = await<Subprofile>(
        [&](auto done) { Quillo::shared()->createSubprofile(context(kNewcomer, kNewcomer), dataset, done); });
    ASSERT_TRUE(created) << created.error().localizedDescription();
    auto all = list(kNewcomer);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].displayName(), "Nia Newcomer");
}

// The sample family account starts with its own sub-profile (the account's uid: the main
// profile) and a child filtered to the children's channel, written once: what the viewer
// changes afterwards stays changed across restarts.
TEST_F(UserData, TheSampleFamilyAccountHoldsItsOwnSubprofileAndAChild) {
    const std::string family = "0a1b2c3d4e5f60718293a4b5c6d7e8f9";
    // This account is filled when the state is new, so it can be listed without creating anything
    // first. The checks rely on the order: the account's own sub-profile, then the child.
    auto all = list(family);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].displayName(), "Fran");
    EXPECT_EQ(all[0].uid(), family) << "the account's own sub-profile";
    EXPECT_FALSE(all[0].isChild());
    EXPECT_EQ(all[1].displayName(), "Kit");
    EXPECT_TRUE(all[1].isChild());
    EXPECT_EQ(all[1].channelFilter(), "velk4kids");
    EXPECT_EQ(all[1].birthYear(), 2017);
    EXPECT_EQ(all[1].avatarId(), 5);
    EXPECT_EQ(all[1].avatar(), services_->baseURL() + "/images/avatar-5?width=200&height=200");
    for (const auto& s : all)
        EXPECT_EQ(s.parentUid(), family);

    auto kid = all[1].uid();
    // The family account must be named as the acting one, because the default is the viewer, whose
    // token has no right to this child.
    ASSERT_TRUE(
        await<Quillo::Unit>([&](auto cb) { Quillo::shared()->deleteSubprofile(context(kid, family), cb); }));
    services_.reset();
    start();
    Quillo::shared()->clearAuth();
    auto after = list(family);
    // The samples are written only into a new state. Were they written at every start, the deleted
    // child would be back and the size would be 2.
    ASSERT_EQ(after.size(), 1u) << "a deleted sample sub-profile does not come back";
    EXPECT_EQ(after[0].displayName(), "Fran");
    EXPECT_EQ(after[0].uid(), family);
    EXPECT_EQ(after[0].avatar(), services_->baseURL() + "/images/avatar-2?width=200&height=200");
}

TEST_F(UserData, RequestsWithoutAFittingTokenAreRefused) {
    // A plain HTTP client is used because the app's client fetches and adds tokens by itself and
    // could not send requests with a missing or wrong one.
    httplib::Client client("127.0.0.1", services_->port());
    EXPECT_EQ(
        client.Get("/userdata/v2/dataset/profile?UID=a1b2c3d4e5f60718293a4b5c6d7e8f90&source=tovix")->status,
        401);
    EXPECT_EQ(client.Get("/userdata/v2/token?source=tovix")->status, 400);
    auto token = client.Get("/userdata/v2/token?UID=f0e1d2c3b4a5968778695a4b3c2d1e0f&source=tovix");
    ASSERT_EQ(token->status, 200);
    auto at = token->body.find("\"access_token\":\"");
    ASSERT_NE(at, std::string::npos);
    // The searched text is 16 characters long, so the token begins 16 after the match. Exactly 36
    // characters are taken, so the test depends on tokens of that length.
    auto access = token->body.substr(at + 16, 36);
    httplib::Headers bearer{{"Authorization", "Bearer " + access}};
    EXPECT_EQ(
        client.Get("/userdata/v2/dataset/profile?UID=f0e1d2c3b4a5968778695a4b3c2d1e0f&source=tovix", bearer)
            ->status,
        404) << "a fitting token reaches the store, where the newcomer has no sub-profile yet";
    // The same token as above, now with the viewer's uid: it is known but belongs to another
    // account, hence 403 and not 401.
    EXPECT_EQ(
        client.Get("/userdata/v2/dataset/profile?UID=a1b2c3d4e5f60718293a4b5c6d7e8f90&source=tovix", bearer)
            ->status,
        403);
    EXPECT_EQ(client
                  .Post("/userdata/v2/dataset/profile?UID=f0e1d2c3b4a5968778695a4b3c2d1e0f&source=tovix",
                        bearer, "not a form", "application/x-www-form-urlencoded")
                  ->status,
              400);
    // The uid alone would be given a token, as the request above shows. A bearer that is sent
    // along must still be valid, so a forged one is refused even here.
    EXPECT_EQ(client
                  .Get("/userdata/v2/token?UID=f0e1d2c3b4a5968778695a4b3c2d1e0f&source=tovix",
                       {{"Authorization", "Bearer forged"}})
                  ->status,
              401);
}

TEST_F(UserData, ProgressIsWrittenReadAndListedByShowRecencyAndDoneFlag) {
    // Each call to progress moves the clock by 60 seconds. Counted from the start, HL101 is
    // written at 60, HL102 at 120, MQ201 at 180 and HL101 again at 240; the lists below follow
    // from these times.
    auto written = progress(kViewer, 1001, "HL101", 120, false);
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0].key(), "HL101");
    EXPECT_EQ(written[0].progress(), 120);
    EXPECT_FALSE(written[0].done());
    EXPECT_EQ(written[0].uid(), kViewer);
    EXPECT_EQ(written[0].source(), restkit::SourceSystem::tovix);
    ASSERT_TRUE(written[0].lastAccessed());
    // Times are kept in whole seconds, so the clock's own time is rounded down before the
    // comparison.
    EXPECT_EQ(written[0].lastAccessed()->timeIntervalSince1970(),
              std::floor(clock_->now().timeIntervalSince1970()));
    progress(kViewer, 1001, "HL102", 1500, true);
    progress(kViewer, 1002, "MQ201", 30, false);
    progress(kViewer, 1001, "HL101", 200, false);  // the same video again: updated, and now the latest
    progress(kNewcomer, 1001, "HL103", 10, false); // another user's

    auto one =
        entries([&](auto cb) { Quillo::shared()->getVideoProgress(context(kViewer), 1001, "HL101", cb); });
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].progress(), 200);
    // A single video that was never watched is a failure to the client, unlike the list of a show
    // without entries at the end of this test, which succeeds and is empty.
    auto never = await<Entries>(
        [&](auto cb) { Quillo::shared()->getVideoProgress(context(kViewer), 1001, "HL109", cb); });
    ASSERT_FALSE(never);
    EXPECT_TRUE(never.error().is(restkit::QuilloError::Kind::general))
        << never.error().localizedDescription();

    // Latest first: HL101 at 240, MQ201 at 180, HL102 at 120. The newcomer's HL103, written last
    // of all at 300, must not appear.
    EXPECT_EQ(keys(entries([&](auto cb) { Quillo::shared()->viewingHistory(60, context(kViewer), cb); })),
              (Keys{"HL101", "MQ201", "HL102"}));
    // The limit is applied after sorting, so of the three entries it is the oldest, HL102, that is
    // cut.
    EXPECT_EQ(keys(entries([&](auto cb) { Quillo::shared()->viewingHistory(2, context(kViewer), cb); })),
              (Keys{"HL101", "MQ201"}));
    // The flag selects by the entry's present state: HL101 and MQ201 are unfinished, and HL102,
    // the only finished one, appears in the next check.
    EXPECT_EQ(
        keys(entries([&](auto cb) { Quillo::shared()->listRecentVideos(10, false, context(kViewer), cb); })),
        (Keys{"HL101", "MQ201"}));
    EXPECT_EQ(
        keys(entries([&](auto cb) { Quillo::shared()->listRecentVideos(10, true, context(kViewer), cb); })),
        (Keys{"HL102"}));
    // Without a flag both finished and unfinished videos of the show are listed, still latest
    // first. MQ201 belongs to show 1002 and is left out.
    EXPECT_EQ(keys(entries([&](auto cb) {
                  Quillo::shared()->listVideosForShow(context(kViewer), 1001, std::nullopt, cb);
              })),
              (Keys{"HL101", "HL102"}));
    EXPECT_EQ(keys(entries(
                  [&](auto cb) { Quillo::shared()->listVideosForShow(context(kViewer), 1001, true, cb); })),
              (Keys{"HL102"}));
    EXPECT_TRUE(entries([&](auto cb) {
                    Quillo::shared()->listVideosForShow(context(kViewer), 1003, std::nullopt, cb);
                }).empty());
}

// The player asks with the house number of its link, which arrives lower-cased: it reads and
// updates the one entry of the video, never a 404 that would start it over, nor a second entry.
TEST_F(UserData, AVideosProgressIsOneEntryWhateverTheCaseOfItsHouseNumber) {
    progress(kViewer, 1001, "HL101", 120, false);
    auto read =
        entries([&](auto cb) { Quillo::shared()->getVideoProgress(context(kViewer), 1001, "hl101", cb); });
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].key(), "HL101");
    EXPECT_EQ(read[0].progress(), 120);
    // Writes with the lower-case form. The entry keeps the key it was first stored under, so the
    // history below still says HL101 and only the progress changes.
    progress(kViewer, 1001, "hl101", 200, false);
    auto history = entries([&](auto cb) { Quillo::shared()->viewingHistory(60, context(kViewer), cb); });
    ASSERT_EQ(keys(history), (Keys{"HL101"}));
    EXPECT_EQ(history[0].progress(), 200);
}

TEST_F(UserData, HistoryIsClearedPerUserAndArticleReadsAreListed) {
    progress(kViewer, 1001, "HL101", 120, false);
    progress(kNewcomer, 1001, "HL101", 60, false);
    // An article read is stored as finished at once, under the feed slug and with its own source,
    // so it stays apart from the video progress written above.
    auto read = entries([&](auto cb) {
        Quillo::shared()->addArticleRead(context(kViewer), "newsroom", 4711, restkit::SourceSystem::news,
                                         restkit::QuilloSlug::feed, cb);
    });
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].key(), "4711");
    EXPECT_EQ(read[0].namespace_(), "newsroom");
    EXPECT_TRUE(read[0].done());
    EXPECT_EQ(read[0].source(), restkit::SourceSystem::news);
    // An absent source or type does not filter; a given one must match. The entry from "newsroom"
    // of type article is thus found by the first three rows and by neither of the last two.
    for (auto [source, type, expected] :
         std::vector<std::tuple<std::optional<std::string>, std::optional<restkit::HistoryType>, Keys>>{
             {std::nullopt, std::nullopt, {"4711"}},
             {"newsroom", std::nullopt, {"4711"}},
             {"newsroom", restkit::HistoryType::article, {"4711"}},
             {std::nullopt, restkit::HistoryType::video, {}},
             {"elsewhere", std::nullopt, {}}}) {
        // The bindings are copied into captures with names of their own, because C++17 does not
        // let a lambda capture a structured binding directly.
        EXPECT_EQ(keys(entries([&, source = source, type = type](auto cb) {
                      Quillo::shared()->listArticleHistory(context(kViewer), source, type,
                                                           restkit::QuilloSlug::feed, 10, cb);
                  })),
                  expected)
            << source.value_or("-");
    }

    // Video progress is kept under the watchlist slug, so clearing that slug empties the viewing
    // history, while the article under the feed slug is untouched.
    auto cleared = await<Quillo::Unit>([&](auto cb) {
        Quillo::shared()->deleteHistory(context(kViewer), restkit::QuilloSlug::watchlist, cb);
    });
    ASSERT_TRUE(cleared) << cleared.error().localizedDescription();
    EXPECT_TRUE(
        entries([&](auto cb) { Quillo::shared()->viewingHistory(60, context(kViewer), cb); }).empty());
    // Another list and another user keep theirs; clearing an empty list succeeds.
    EXPECT_EQ(keys(entries([&](auto cb) {
                  Quillo::shared()->listArticleHistory(context(kViewer), std::nullopt, std::nullopt,
                                                       restkit::QuilloSlug::feed, 10, cb);
              })),
              (Keys{"4711"}));
    EXPECT_EQ(keys(entries(
                  [&](auto cb) { Quillo::shared()->viewingHistory(60, context(kNewcomer, kNewcomer), cb); })),
              (Keys{"HL101"}));
    EXPECT_TRUE(await<Quillo::Unit>([&](auto cb) {
        Quillo::shared()->deleteHistory(context(kViewer), restkit::QuilloSlug::watchlist, cb);
    }));
}

TEST_F(UserData, SavedShowsComeNewestFirstAndLiveStreamsByTheirLatestWatch) {
    for (std::int64_t show : {1001, 1002, 1003}) {
        // Five seconds between the saves give each show its own time, which the newest-first order
        // needs.
        clock_->advance(5);
        auto added =
            await<Items>([&](auto cb) { Quillo::shared()->addWatchlistShow(show, context(kViewer), cb); });
        ASSERT_TRUE(added) << added.error().localizedDescription();
        // The answer to a save begins with the item just saved, so the first one is checked each
        // time.
        EXPECT_EQ(added.value().front().key(), std::to_string(show));
        EXPECT_EQ(added.value().front().namespace_(), "show");
        EXPECT_EQ(added.value().front().slug(), "watchlist");
    }
    // Saved again: keeps its place.
    ASSERT_TRUE(
        await<Items>([&](auto cb) { Quillo::shared()->addWatchlistShow(1001, context(kViewer), cb); }));
    EXPECT_EQ(keys(watchlist(kViewer)), (Placed{{"1003", 1}, {"1002", 2}, {"1001", 3}}));
    ASSERT_TRUE(
        await<Quillo::Unit>([&](auto cb) { Quillo::shared()->deleteShow(1002, context(kViewer), cb); }));
    // The positions close up after the removal: show 1001 moves from 3 to 2 and leaves no gap.
    EXPECT_EQ(keys(watchlist(kViewer)), (Placed{{"1003", 1}, {"1001", 2}}));
    // Removing a show that is not saved is no failure.
    EXPECT_TRUE(
        await<Quillo::Unit>([&](auto cb) { Quillo::shared()->deleteShow(4242, context(kViewer), cb); }));
    EXPECT_TRUE(watchlist(kNewcomer).empty());

    // With five seconds before each watch, LIVE-ORRIN is watched at 5 and 15, LIVE-ZINNET at 10
    // and LIVE/TUMBO at 20. Ordered by the latest watch this gives TUMBO, ORRIN, ZINNET, with the
    // repeated stream listed once. The slash in the last one checks that a key with a path
    // separator comes back whole.
    for (const char* houseNumber : {"LIVE-ORRIN", "LIVE-ZINNET", "LIVE-ORRIN", "LIVE/TUMBO"}) {
        clock_->advance(5);
        auto added = first(Quillo::shared()->addLivestream(houseNumber, context(kViewer)));
        ASSERT_TRUE(added) << added.error().localizedDescription();
    }
    auto streams = livestreams(kViewer);
    EXPECT_EQ(keys(streams), (Placed{{"LIVE/TUMBO", 1}, {"LIVE-ORRIN", 2}, {"LIVE-ZINNET", 3}}));
    ASSERT_EQ(streams.size(), 3u);
    // All four times are asserted here, since the next line dereferences two of them.
    ASSERT_TRUE(streams[0].created() && streams[0].updated() && streams[1].created() && streams[1].updated());
    EXPECT_LT(*streams[1].created(), *streams[1].updated()); // watched twice
    EXPECT_TRUE(livestreams(kNewcomer).empty());
}

TEST_F(UserData, HistoryAndSavedItemsAreKeptAcrossARestart) {
    progress(kViewer, 1001, "HL101", 754, false);
    ASSERT_TRUE(
        await<Items>([&](auto cb) { Quillo::shared()->addWatchlistShow(1001, context(kViewer), cb); }));
    // Live streams are added through a publisher, hence first instead of await.
    ASSERT_TRUE(first(Quillo::shared()->addLivestream("LIVE-ORRIN", context(kViewer))));

    // All three kinds of data were written before the stop and are read only through new services
    // with a new token, so nothing held in memory can answer for them.
    services_.reset();
    start();
    Quillo::shared()->clearAuth();

    auto again =
        entries([&](auto cb) { Quillo::shared()->getVideoProgress(context(kViewer), 1001, "HL101", cb); });
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0].progress(), 754);
    EXPECT_EQ(keys(watchlist(kViewer)), (Placed{{"1001", 1}}));
    EXPECT_EQ(keys(livestreams(kViewer)), (Placed{{"LIVE-ORRIN", 1}}));
}

TEST_F(UserData, DeletingASubprofileClearsItsHistoryAndWatchlist) {
    auto created = await<Subprofile>([&](auto done) {
        Quillo::shared()->createSubprofile(context(kViewer),
                                           {{"displayName", restkit::DatasetValue::text("Kit")}}, done);
    });
    ASSERT_TRUE(created) << created.error().localizedDescription();
    auto child = created.value().uid();
    // Written as the child, with the viewer as the acting account, so that the child has both
    // history and a watchlist entry to lose.
    progress(child, 1001, "HL101", 42, false);
    ASSERT_TRUE(await<Items>([&](auto cb) { Quillo::shared()->addWatchlistShow(1001, context(child), cb); }));
    // The sub-profile's own token, taken while it exists: a deleted one gets none.
    httplib::Client client("127.0.0.1", services_->port());
    const std::string childQuery = "UID=" + child + "&source=tovix";
    auto token = client.Get("/userdata/v2/token?" + childQuery);
    ASSERT_EQ(token->status, 200);
    auto parsed = platform::json::parseAnyValue(token->body);
    ASSERT_TRUE(parsed);
    auto access = (*parsed.value().mapPtr())["auth"].mapPtr()->find("access_token")->asString().value();
    httplib::Headers bearer{{"Authorization", "Bearer " + access}};

    // Deleting the sub-profile must also clear what was stored under its uid, which the rest of
    // this test looks at from three sides: the account, the token service and the child's earlier
    // token.
    auto deleted =
        await<Quillo::Unit>([&](auto cb) { Quillo::shared()->deleteSubprofile(context(child), cb); });
    ASSERT_TRUE(deleted) << deleted.error().localizedDescription();
    auto none = await<std::vector<Subprofile>>(
        [&](auto done) { Quillo::shared()->getSubprofiles(context(kViewer, kViewer), true, true, done); });
    ASSERT_FALSE(none) << "the account has no sub-profile left";
    EXPECT_TRUE(none.error().is(restkit::QuilloError::Kind::datasetDoesNotExist));
    // The account may no longer act for it; the uid's own token reads what is left: nothing.
    auto refused = await<Entries>([&](auto cb) { Quillo::shared()->viewingHistory(60, context(child), cb); });
    EXPECT_FALSE(refused);
    // With the sub-profile gone its uid belongs to no one, so no new token is given; this is why
    // one had to be taken beforehand.
    EXPECT_EQ(client.Get("/userdata/v2/token?" + childQuery)->status, 401);
    for (const char* path : {"/userdata/v2/history/video?", "/userdata/v2/saved/watchlist/show?"}) {
        // The earlier token still opens the child's data, so the answer is 200 with a count of 0.
        // That shows the entries themselves are gone, where a refusal would only show that they
        // can't be reached.
        auto left = client.Get(path + childQuery, bearer);
        ASSERT_EQ(left->status, 200) << path;
        EXPECT_NE(left->body.find("\"count\":0"), std::string::npos) << path << ": " << left->body;
    }
}

// Any user-data call: an expired access token is refused, and the client simply fetches a new one.
TEST_F(UserData, AccessTokensExpire) {
    // Any call would do: it makes the client fetch the token that the next line picks up.
    ASSERT_TRUE(watchlist(kViewer).empty());
    auto auth = Quillo::shared()->auth();
    ASSERT_TRUE(auth);
    httplib::Client client("127.0.0.1", services_->port());
    httplib::Headers bearer{{"Authorization", "Bearer " + auth->accessToken}};
    const std::string path =
        "/userdata/v2/saved/watchlist/show?UID=a1b2c3d4e5f60718293a4b5c6d7e8f90&raw=1&source=tovix";
    // First shown to be accepted, so that the 401 after the clock has moved can only be due to the
    // time.
    EXPECT_EQ(client.Get(path, bearer)->status, 200);
    // One second more than an hour. The services run in this process on the same manual clock, so
    // they see the token as expired at once.
    clock_->advance(3601);
    EXPECT_EQ(client.Get(path, bearer)->status, 401);
    // The shared client still holds the expired token at this point. The call succeeds all the
    // same, and the changed token below shows that it fetched a new one.
    EXPECT_TRUE(watchlist(kViewer).empty());
    EXPECT_NE(Quillo::shared()->auth()->accessToken, auth->accessToken);
}

TEST_F(UserData, BadRequestsAreRefusedWithAMessageAndServingGoesOn) {
    httplib::Client client("127.0.0.1", services_->port());
    auto token = client.Get("/userdata/v2/token?UID=a1b2c3d4e5f60718293a4b5c6d7e8f90&source=tovix");
    ASSERT_EQ(token->status, 200);
    auto parsed = platform::json::parseAnyValue(token->body);
    ASSERT_TRUE(parsed);
    auto access = (*parsed.value().mapPtr())["auth"].mapPtr()->find("access_token")->asString().value();
    httplib::Headers bearer{{"Authorization", "Bearer " + access}};
    const std::string who = "UID=a1b2c3d4e5f60718293a4b5c6d7e8f90&source=tovix";
    struct Case {
        const char* method;
        std::string target;
        int status;
        // An empty body means that the request is sent without body and content type; only the two
        // dataset rows have one.
        std::string body = "";
    };
    // All rows are sent with a valid bearer, so none is refused for want of a token. A known route
    // with a missing or unusable value is 400, an unknown route or method 404. The 20 nines exceed
    // a 64-bit integer, whose largest value has 19 digits. The two form bodies decode to {not
    // json, which does not parse, and [1], which is valid JSON but no object.
    const std::vector<Case> cases = {
        {"GET", "/userdata/v2/history/video?source=tovix", 400},
        {"GET", "/userdata/v2/saved/watchlist/show?UID=a1b2c3d4e5f60718293a4b5c6d7e8f90", 400},
        {"GET", "/userdata/v2/history/show/twelve?" + who, 400},
        {"PATCH", "/userdata/v2/history/show/1001/video/HL101/progress/-5?" + who + "&done=0", 400},
        {"PATCH", "/userdata/v2/history/show/1001/video/HL101/progress/10?" + who, 400},
        {"PATCH", "/userdata/v2/history/show/1001/video/HL101/progress/1.5?" + who + "&done=0", 400},
        {"GET", "/userdata/v2/history/video/recent?" + who + "&done=maybe", 400},
        {"GET", "/userdata/v2/history/video?" + who + "&limit=many", 400},
        {"GET", "/userdata/v2/history/video?" + who + "&slug=elsewhere", 400},
        {"DELETE", "/userdata/v2/history?" + who, 400},
        {"POST", "/userdata/v2/saved?" + who, 400},
        {"POST", "/userdata/v2/saved/watchlist/show/99999999999999999999?" + who, 400},
        {"PATCH", "/userdata/v2/saved/livestreams/video/LIVE-ORRIN?" + who + "&order=0", 400},
        {"POST", "/userdata/v2/dataset/profile?" + who, 400, "dataset=%7Bnot%20json"},
        {"POST", "/userdata/v2/dataset/profile?" + who, 400, "dataset=%5B1%5D"},
        {"GET", "/userdata/v2/history/nowhere?" + who, 404},
        {"GET", "/userdata/v2/history/show/1001/video/HL101/extra?" + who, 404},
        {"GET", "/userdata/v2/history/show/1001/video/A%2FB?" + who, 404},
        {"GET", "/userdata/v2/history/show/1001//video?" + who, 404},
        {"PUT", "/userdata/v2/saved/watchlist/show/1001?" + who, 404},
        {"GET", "/userdata/v2/saved/elsewhere/show?" + who, 404},
        {"GET", "/userdata/v2/nothing?" + who, 404},
        {"GET", "/nowhere", 404},
    };
    for (const auto& c : cases) {
        // The request is put together by hand because the method differs from row to row.
        httplib::Request req;
        req.method = c.method;
        req.path = c.target;
        req.headers = bearer;
        if (!c.body.empty()) {
            req.body = c.body;
            req.set_header("Content-Type", "application/x-www-form-urlencoded");
        }
        // One client sends every row, so each answer also shows that the refusal before it did not
        // stop the services.
        auto res = client.send(req);
        ASSERT_TRUE(res) << c.method << " " << c.target;
        EXPECT_EQ(res->status, c.status) << c.method << " " << c.target << ": " << res->body;
        auto body = platform::json::parseAnyValue(res->body);
        // Every refusal, the unknown paths included, must be a JSON object with a non-empty error
        // text, so a caller can read the reason in one way.
        ASSERT_TRUE(body && body.value().mapPtr()) << c.target << ": " << res->body;
        auto message = (*body.value().mapPtr())["error"].asString();
        EXPECT_TRUE(message && !message->empty()) << c.target << ": " << res->body;
    }
    // Without a token, and for another user.
    EXPECT_EQ(client.Get("/userdata/v2/saved/watchlist/show?" + who)->status, 401);
    EXPECT_EQ(
        client.Get("/userdata/v2/history/video?UID=f0e1d2c3b4a5968778695a4b3c2d1e0f&source=tovix", bearer)
            ->status,
        403);
    // Still serving.
    EXPECT_EQ(client.Get("/userdata/v2/history/video?" + who, bearer)->status, 200);
    // The refused requests included writes to the watchlist; an empty list shows that none of them
    // stored anything.
    EXPECT_TRUE(watchlist(kViewer).empty());
}

} // namespace
