// The user-data facade: its main paths against the local services, and its failure matrix,
// start times and request details against a loopback server playing the user-data service
// and the catalogue.
#include <algorithm>
#include <chrono>
#include <functional>
#include <condition_variable>
#include <gtest/gtest.h>

#include <future>
#include <mutex>
#include <thread>

#include "platform/core/Text.hpp"
#include "platform/reactive/Sources.hpp"
#include "restkit/src/quillo/Common/Auth.hpp"
#include "restkit/src/quillo/Quillo.hpp"
#include "services/src/Services.hpp"
#include "src/shared/Core/Profiles.hpp"
#include "src/shared/Core/VelkConfig.hpp"
#include "src/shared/Core/tests/CoreTestSupport.hpp"
#include "src/shared/Crypto/TovixAuth.hpp"
#include "src/shared/Protocols/VelkQuilloInteractable.hpp"
#include "src/shared/Routing/VelkLink.hpp"
#include "src/shared/Routing/VelkScreenType.hpp"
#include "src/shared/Routing/VelkScreenTypeResolver.hpp"
#include "src/shared/Subprofiles/SubprofilesManager.hpp"
#include "src/shared/Subprofiles/tests/SubprofileFixtures.hpp"
#include "testing/LoopbackServer.hpp"
#include <httplib.h>

namespace {

using namespace tovix;
using E = VelkQuilloInteractError;
using testing::ScriptedResponse;

// The sample viewer of the local identity service.
const std::string kViewer = "a1b2c3d4e5f60718293a4b5c6d7e8f90";

// A user with a fixed id, which is all these tests need a logged-in user to supply.
struct User final : VelkQuilloUser {
    explicit User(std::string id) : id(std::move(id)) {}
    std::string userId() const override { return id; }
    std::string id;
};

// The smallest conformer of the facade: it supplies the user and inherits the operations. user_ is
// public so that a test can log out by setting it to null, as the logged-out test does.
class Manager final : public VelkQuilloInteractable {
public:
    std::shared_ptr<const VelkQuilloUser> user() const override { return user_; }
    std::shared_ptr<const VelkQuilloUser> user_;
};

// What one call delivered, in a form a table can hold.
struct Outcome {
    // Set when the call failed, and value then stays empty. On success it is the other way round,
    // with value holding the text made by describe.
    std::optional<E> error;
    std::string value;
    // The thread the completion ran on. Tests compare it with their own thread to tell an
    // immediate answer from one that came through the network.
    std::thread::id thread;
};
// Writes a progress model as one line, such as "values:ZW1=30,ZW2=5d, items:ZW2,ZW1,", where the d
// marks a finished video. A model without an item list ends in "items:none", which differs from an
// empty list, written "items:".
std::string describe(const VelkProgressValuesModel& m) {
    std::string out = "values:";
    for (const auto& [key, v] : m.progressValues())
        out += key + "=" + std::to_string(v.progress) + (v.isDone ? "d" : "") + ",";
    out += " items:";
    if (!m.aggregationItems())
        return out + "none";
    for (const auto& item : *m.aggregationItems())
        out += item->houseNumber().value_or("?") + ",";
    return out;
}
// An item is written by its house number if it has one, otherwise by its show id, so videos and
// shows share one form. An item with neither is written as 0.
std::string describe(const std::vector<restkit::MixedItem>& items) {
    std::string out = "items:";
    for (const auto& item : items)
        out += (item->houseNumber() ? *item->houseNumber() : std::to_string(item->showId().value_or(0))) + ",";
    return out;
}
// The ids keep the order in which they were delivered, so a comparison of the text checks the
// order as well.
std::string describe(const std::vector<std::string>& ids) {
    std::string out = "ids:";
    for (const auto& id : ids)
        out += id + ",";
    return out;
}
// Pending picks among these overloads by the exact result type of the operation. A plain int would
// be ambiguous between bool and std::uint64_t, so a new result type needs its own overload.
std::string describe(bool b) { return b ? "true" : "false"; }
std::string describe(std::uint64_t n) { return std::to_string(n); }

// The operations that answer through a completion, listed so that tests can loop over them or name
// them in a table. The live stream calls return publishers instead and are tested separately.
// Failure traces print these as numbers, counted from startTime as 0.
enum class Op {
    startTime,
    recent,
    showProgress,
    clear,
    clearSubprofile,
    update,
    viewingHistory,
    watchlistIds,
    watchlistEntries,
    addShow,
    removeShow
};

// One call's outcome. The state is shared with the completion, which may still be leaving
// its lock on the answering thread when the test has moved on.
class Pending {
public:
    // Makes the callback for an operation with result type T. It captures the shared state and not
    // this, so it stays valid when the Pending is destroyed before the callback has returned.
    template <typename T> VelkQuilloInteractable::Completion<T> completion() {
        return [state = state_](platform::Result<T, E> r) {
            Outcome o;
            o.thread = std::this_thread::get_id();
            if (r)
                o.value = describe(r.value());
            else
                o.error = r.error();
            // The outcome is built before the lock is taken, so the lock covers just the count and
            // the promise.
            std::lock_guard lock(state->mutex);
            ++state->calls;
            // A promise can be fulfilled once, and a second set_value would throw on the answering
            // thread. A repeated call is therefore counted but not stored, and the test sees it
            // through calls().
            if (state->calls == 1)
                state->promise.set_value(o);
        };
    }
    // Asks whether an answer has arrived without blocking or using up the future, so wait() can
    // still be called afterwards.
    bool done() const {
        std::lock_guard lock(state_->mutex);
        return state_->calls > 0;
    }
    // May be called once for each Pending, because a second get_future on the same promise throws.
    // Use done() or calls() for further looks at the state.
    Outcome wait() {
        auto future = state_->promise.get_future();
        EXPECT_EQ(future.wait_for(std::chrono::seconds(20)), std::future_status::ready);
        return future.valid() ? future.get() : Outcome{E::unknown(), "timed out", {}};
    }
    // Tests expect exactly 1 here after wait(), which shows that the completion was not called
    // twice up to that moment.
    int calls() const {
        std::lock_guard lock(state_->mutex);
        return state_->calls;
    }

private:
    // Owned jointly by the Pending and its callbacks. The mutex guards the count and makes
    // counting and fulfilling the promise one step, so whoever sees a count above 0 knows the
    // promise is already set.
    struct State {
        std::mutex mutex;
        std::promise<Outcome> promise;
        int calls = 0;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

// Starts one operation with fixed arguments and returns without waiting. The paths expected in the
// tables follow from these values: house number ZW1, show 1001 and progress 30 give
// "/v2/history/show/1001/video/ZW1/progress/30" for an update. Changing an argument here means
// changing the routes and the expected requests too.
void start(Manager& m, Op op, Pending& p) {
    switch (op) {
    case Op::startTime:
        return m.getVideoStartTime("ZW1", 1001, p.completion<std::uint64_t>());
    case Op::recent:
        return m.listRecentVideoEntries(10, std::nullopt, p.completion<VelkProgressValuesModel>());
    case Op::showProgress:
        return m.listShowVideoProgressTimes(1001, p.completion<VelkProgressValuesModel>());
    case Op::clear:
        return m.clearAllVideoProgress(std::nullopt, p.completion<bool>());
    // The one case that passes a sub-profile to the clear call. The logged-out test uses it to
    // show that the login check comes first for this argument as well.
    case Op::clearSubprofile: {
        restkit::DatasetContainer c;
        c.uid = "kid-1";
        c.namespace_ = "profile";
        return m.clearAllVideoProgress(*restkit::Subprofile::make(std::move(c)), p.completion<bool>());
    }
    case Op::update:
        return m.updateVideoProgress("ZW1", 1001, 30, false, p.completion<bool>());
    case Op::viewingHistory:
        return m.listViewingHistory(60, std::nullopt, p.completion<VelkQuilloInteractable::Items>());
    case Op::watchlistIds:
        return m.listWatchlistShowIds(p.completion<std::vector<std::string>>());
    case Op::watchlistEntries:
        return m.listWatchlistEntries(p.completion<VelkQuilloInteractable::Items>());
    case Op::addShow:
        return m.addWatchlistShow(1001, p.completion<bool>());
    case Op::removeShow:
        return m.removeWatchlistShow(1001, p.completion<bool>());
    }
}

// The content type is set on every scripted body made here, and the status is given just for
// failures.
ScriptedResponse json(const std::string& body, int status = 200) {
    return ScriptedResponse::text(status, body, {{"Content-Type", "application/json"}});
}

// Builds one progress record of the user-data service. entry("ZW1", 30) gives key "ZW1", progress
// 30 and done false, under uid "acct". The key is pasted in without escaping, so it must not
// contain quotes or backslashes.
std::string entry(const std::string& key, std::int64_t progress, bool done = false) {
    return R"({"uid":"acct","oid":"o-)" + key + R"(","slug":"watchlist","namespace":"video","key":")" + key +
           R"(","progress":)" + std::to_string(progress) + R"(,"done":)" + (done ? "true" : "false") + "}";
}
// Builds one watchlist record. The key is a string even for a show, which lets a test save a key
// such as "12a" that is no number.
std::string saved(const std::string& key, int order) {
    return R"({"oid":"s-)" + key + R"(","slug":"watchlist","namespace":"show","key":")" + key + R"(","order":)" +
           std::to_string(order) + "}";
}
// Wraps records as the user-data service sends them, with meta.count taken from the number of
// records. An empty list gives {"meta":{"count":0},"data":[]}, which is a valid answer with no
// entries and not a failure.
std::string envelope(const std::vector<std::string>& data) {
    std::string body = R"({"meta":{"count":)" + std::to_string(data.size()) + R"(},"data":[)";
    for (std::size_t i = 0; i < data.size(); ++i)
        body += (i ? "," : "") + data[i];
    return body + "]}";
}
// A catalogue video. Its type decides whether the progress lists keep it: the tests expect
// "livestream" to be dropped there and kept in the viewing history.
std::string video(const std::string& hn, const std::string& type) {
    return R"({"_links":{"self":{"href":"/v2/video/)" + hn + R"("}},"houseNumber":")" + hn + R"(","type":")" + type +
           R"(","title":")" + hn + R"("})";
}
// A catalogue show. With unavailable set it carries an unavailableMessage, and the watchlist
// entries are expected to leave such a show out.
std::string show(int id, bool unavailable = false) {
    return R"({"_links":{"self":{"href":"/v2/show/)" + std::to_string(id) + R"("}},"id":)" + std::to_string(id) +
           (unavailable ? R"(,"unavailableMessage":"Gone")" : "") + "}";
}

// Common ground for the tests below: a logged-in manager and a scripted server. The environment
// id, the base URL and Quillo's token live in shared objects that outlast a test, so they are set
// or cleared before a test and undone after it.
class QuilloInteractableTest : public coretest::CoreTest {
protected:
    // The base class is set up first, and the token is cleared so that a test starts without one
    // left by its predecessor.
    void SetUp() override {
        CoreTest::SetUp();
        VelkLocalStorage::shared()->appGroup()->set(std::optional<std::string>("test"), "tovix-environment-id");
        restkit::Quillo::shared()->clearAuth();
        manager = std::make_shared<Manager>();
        // The same id as in the scripted records and in the lookup set by useLoopback, so the
        // facade's user and the stored data agree.
        manager->user_ = std::make_shared<User>("acct");
    }
    // Answers still held back are released first, so no request is left waiting on the server
    // during the clean-up. The base class comes last, in the reverse order of SetUp.
    void TearDown() override {
        server.releaseDelayed();
        restkit::Quillo::shared()->clearAuth();
        auto suite = VelkLocalStorage::shared()->appGroup();
        suite->removeObject("tovix-environment-id");
        suite->removeObject("tovix-api-base-url");
        CoreTest::TearDown();
    }
    // Sends both services to one host. The user-data service is reached through the deployment
    // settings and may sit under a path, while the catalogue takes its host from the app group and
    // gets no path. With "/userdata" as the second argument, user-data requests go below that path
    // and catalogue requests start at the root.
    void pointAt(const std::string& host, const std::string& userDataPath = "") {
        auto settings = coretest::testSettings();
        settings.serviceScheme = "http";
        settings.quilloTestHost = host + userDataPath;
        VelkDeploymentSettings::setCurrent(settings);
        VelkLocalStorage::shared()->appGroup()->set(std::optional<std::string>(host), "tovix-api-base-url");
    }
    // The loopback server as both services, with a fresh token so no token request is sent.
    void useLoopback() {
        pointAt("127.0.0.1:" + std::to_string(server.port()));
        Profiles::setUserIdLookup([] { return std::optional<std::string>("acct"); });
        // The expiry is 3600 seconds after the test clock's present time, not the computer's. A
        // test that advanced the clock past that hour would no longer have a fresh token.
        restkit::Quillo::shared()->setAuth(
            restkit::Auth("access", platform::Date(clock_->now().timeIntervalSince1970() + 3600), "refresh", "Bearer"));
    }
    // Scripts good answers for the list operations. The records are chosen to show the filters:
    // ZW1 is unfinished, LIVE1 is a live stream at progress 0 and ZW2 is finished, while "12a" is
    // not numeric and show 123 is unavailable. The catalogue answers in another order than it was
    // asked, ZW2, LIVE1, ZW1, so the expected "items:ZW2,ZW1," proves that the items follow the
    // catalogue's order.
    void scriptHappyLoopback() {
        const auto history = json(envelope({entry("ZW1", 30), entry("LIVE1", 0), entry("ZW2", 5, true)}));
        server.route("GET", "/v2/history/video/recent", history);
        server.route("GET", "/v2/history/show/1001", history);
        server.route("GET", "/v2/history/video", history);
        server.route("GET", "/v2/saved/watchlist/show",
                     json(envelope({saved("123", 1), saved("12a", 2), saved("456", 3)})));
        // The route's path lists the house numbers in the order of the user-data records. A facade
        // that sorted or filtered them before asking would miss this route.
        server.route("GET", "/v2/videos/ZW1,LIVE1,ZW2",
                     json(R"({"items":[)" + video("ZW2", "episode") + "," + video("LIVE1", "livestream") + "," +
                          video("ZW1", "episode") + "]}"));
        // "12a" is absent from the path because only numeric ids are asked for. Of the two shows
        // returned, 123 is unavailable, which leaves "items:456,".
        server.route("GET", "/v3/shows/123,456", json("[" + show(456) + "," + show(123, true) + "]"));
    }
    // Method and path of what the server has received, in order of arrival. The query is left out,
    // so comparisons made with this say nothing about limits or filters; those have a test of
    // their own.
    std::vector<std::string> requests() const {
        std::vector<std::string> out;
        for (const auto& r : server.requests())
            out.push_back(r.method + " " + r.path);
        return out;
    }

    testing::LoopbackServer server;
    std::shared_ptr<Manager> manager;
};

// The login check has to come before any work: the completion or the failure of the publisher must
// arrive before the call returns, on the same thread.
TEST_F(QuilloInteractableTest, LoggedOutCallsFailAtOnceOnTheCallingThreadWithoutARequest) {
    useLoopback();
    scriptHappyLoopback();
    manager->user_ = nullptr;
    // The list is written out by hand, so an operation added to Op has to be added here as well to
    // be covered.
    for (Op op : {Op::startTime, Op::recent, Op::showProgress, Op::clear, Op::clearSubprofile, Op::update,
                  Op::viewingHistory, Op::watchlistIds, Op::watchlistEntries, Op::addShow, Op::removeShow}) {
        SCOPED_TRACE(static_cast<int>(op));
        Pending pending;
        start(*manager, op, pending);
        // Checked before wait(), which would otherwise hide an answer that came later from another
        // thread.
        ASSERT_TRUE(pending.done()) << "before the call returned";
        auto o = pending.wait();
        EXPECT_EQ(o.error, E::userNotLoggedIn());
        EXPECT_EQ(o.thread, std::this_thread::get_id());
    }
    // The two live stream calls report through a publisher, so the same rule is checked on its
    // completion: it fails during sink, without delivering a value first.
    for (auto publisher : {manager->addLivestream("LIVE1"), manager->listLivestreams()}) {
        std::optional<E> failure;
        int values = 0;
        auto c = publisher.sink(
            [&](const platform::reactive::Completion<E>& completion) {
                if (!completion.isFinished())
                    failure = completion.error();
            },
            [&](const auto&) { ++values; });
        EXPECT_EQ(failure, E::userNotLoggedIn());
        EXPECT_EQ(values, 0);
    }
    // The good routes were scripted, so a request would have been received and listed here.
    EXPECT_TRUE(requests().empty());
}

// What goes wrong in a cell. userDataFails answers 500 to the first request. gone holds back a
// good answer until the manager has been destroyed, and goneAfterFailure does the same with a 500.
// catalogueFails lets the user-data call succeed and answers 503 to the second request. succeeds
// leaves the good answers as they are.
enum class Column { userDataFails, gone, goneAfterFailure, catalogueFails, succeeds };

// One cell of the matrix: an operation, what goes wrong, and the expected result. An empty error
// means that success is expected.
struct MatrixCase {
    const char* name;
    Op op;
    Column column;
    std::optional<E> error; // with a text of general / tovixError compared by kind unless `exact`
    // Compared when no error is expected. In the failing cells it stays empty and is not looked
    // at.
    std::string value;
    // The complete list in order, so a cell also fails on a request too many, for example a
    // catalogue request after a failed user-data call.
    std::vector<std::string> requests;
    // Set where the error has a fixed form of the facade's own, such as unknown(). Otherwise the
    // text comes from the cause, and it is enough that it is not empty.
    bool exact = false;
};
void PrintTo(const MatrixCase& c, std::ostream* os) { *os << c.name; }

class FailureMatrix : public QuilloInteractableTest, public ::testing::WithParamInterface<MatrixCase> {};

// Runs one cell: script the good answers, lay the column's failures over them, start the
// operation, and compare result, thread and requests.
TEST_P(FailureMatrix, DeliversItsCellOnceWithTheRequestsItMade) {
    const auto& c = GetParam();
    // The good routes go in first, because the column's routes below have to replace them for the
    // same method and path.
    useLoopback();
    scriptHappyLoopback();
    // The user-data paths the operations in the table can reach, given the arguments used by
    // start(). An operation with a new path needs it added here, or the failure columns will not
    // touch it.
    const std::vector<std::string> userDataPaths{"/v2/history/video/recent", "/v2/history/show/1001",
                                                 "/v2/history/video", "/v2/saved/watchlist/show",
                                                 "/v2/history/show/1001/video/ZW1", "/v2/history",
                                                 "/v2/history/show/1001/video/ZW1/progress/30",
                                                 "/v2/saved/watchlist/show/1001"};
    if (c.column == Column::userDataFails || c.column == Column::goneAfterFailure)
        for (const auto& path : userDataPaths)
            for (const char* method : {"GET", "POST", "PATCH", "DELETE"})
                server.route(method, path, json(R"({"error":"down"})", 500));
    // The user-data routes are left alone, so the operation gets as far as its second request and
    // fails there.
    if (c.column == Column::catalogueFails) {
        server.route("GET", "/v2/videos/ZW1,LIVE1,ZW2", json(R"({"error":"down"})", 503));
        server.route("GET", "/v3/shows/123,456", json(R"({"error":"down"})", 503));
    }
    // For goneAfterFailure this replaces the immediate 500 routes set above with delayed ones. An
    // immediate answer could arrive before the manager is destroyed.
    if (c.column == Column::gone || c.column == Column::goneAfterFailure)
        for (const auto& path : userDataPaths) {
            auto slow = c.column == Column::gone ? json(envelope({entry("ZW1", 30), entry("LIVE1", 0),
                                                                  entry("ZW2", 5, true)}))
                                                 : json(R"({"error":"down"})", 500);
            // The watchlist path needs saved records, while the other paths get progress records.
            if (path == "/v2/saved/watchlist/show")
                slow = c.column == Column::gone ? json(envelope({saved("123", 1), saved("12a", 2), saved("456", 3)}))
                                                : json(R"({"error":"down"})", 500);
            // The delay keeps the answer back while the manager is being destroyed; releaseDelayed
            // then sends it without waiting the delay out.
            slow.delay = 10;
            for (const char* method : {"GET", "POST", "PATCH", "DELETE"})
                server.route(method, path, slow);
        }

    Pending pending;
    start(*manager, c.op, pending);
    // The order matters. The request has to reach the server first, then the last owner of the
    // manager goes, and only then is the answer let through. Resetting earlier could end the call
    // before it sent anything.
    if (c.column == Column::gone || c.column == Column::goneAfterFailure) {
        ASSERT_TRUE(server.waitForRequests(1));
        // If the facade captured a strong reference, the manager would survive this line and the
        // cells expecting unknown() would see a normal result.
        manager.reset(); // the request must not keep the conformer alive
        server.releaseDelayed();
    }
    auto o = pending.wait();
    EXPECT_EQ(pending.calls(), 1);
    EXPECT_NE(o.thread, std::this_thread::get_id()) << "answers arrive off the calling thread";
    if (c.error) {
        ASSERT_TRUE(o.error) << o.value;
        // general("") and tovixError("") in the table stand for the kind alone, since the text
        // depends on the cause.
        EXPECT_EQ(o.error->kind(), c.error->kind()) << o.error->localizedDescription();
        if (c.exact)
            EXPECT_EQ(*o.error, *c.error);
        else
            EXPECT_FALSE(o.error->text().empty()) << "carries the cause's description";
    } else {
        // googletest evaluates the streamed message just when the check fails, so the error is not
        // dereferenced while it is empty.
        EXPECT_FALSE(o.error) << o.error->localizedDescription();
        EXPECT_EQ(o.value, c.value);
    }
    // Compared at the end, when the operation has answered and has no further request to make.
    EXPECT_EQ(requests(), c.requests);
}

// Method and path in the form that requests() returns. The ids in kVideos and kShows stand in the
// order of the scripted user-data records, with "12a" missing from kShows.
const char* kRecent = "GET /v2/history/video/recent";
const char* kShow = "GET /v2/history/show/1001";
const char* kHistory = "GET /v2/history/video";
const char* kSaved = "GET /v2/saved/watchlist/show";
const char* kVideos = "GET /v2/videos/ZW1,LIVE1,ZW2";
const char* kShows = "GET /v3/shows/123,456";

// Three patterns are easy to miss. A failed user-data call gives general, but tovixError for the
// watchlist entries, which also use it for a failed catalogue call. When the manager is gone,
// operations with a second step stop before the catalogue request, each with its own result:
// unknown, a fixed general text, or an empty list. The watchlist ids need no second step, so a
// good answer is still delivered then, and just a failed one becomes unknown.
INSTANTIATE_TEST_SUITE_P(
    Cells, FailureMatrix,
    ::testing::Values(
        // Each list operation when everything answers.
        MatrixCase{"recent_succeeds", Op::recent, Column::succeeds, {}, "values:ZW1=30,ZW2=5d, items:ZW2,ZW1,",
                   {kRecent, kVideos}},
        MatrixCase{"show_progress_succeeds", Op::showProgress, Column::succeeds, {},
                   "values:ZW1=30,ZW2=5d, items:ZW2,ZW1,", {kShow, kVideos}},
        MatrixCase{"history_keeps_live_streams", Op::viewingHistory, Column::succeeds, {}, "items:ZW2,LIVE1,ZW1,",
                   {kHistory, kVideos}},
        MatrixCase{"watchlist_ids_succeed", Op::watchlistIds, Column::succeeds, {}, "ids:123,12a,456,", {kSaved}},
        MatrixCase{"watchlist_entries_numeric_and_available", Op::watchlistEntries, Column::succeeds, {},
                   "items:456,", {kSaved, kShows}},
        // The user-data call fails.
        MatrixCase{"recent_user_data_fails", Op::recent, Column::userDataFails, E::general(""), "", {kRecent}},
        MatrixCase{"show_progress_user_data_fails", Op::showProgress, Column::userDataFails, E::general(""), "",
                   {kShow}},
        MatrixCase{"history_user_data_fails", Op::viewingHistory, Column::userDataFails, E::general(""), "",
                   {kHistory}},
        MatrixCase{"watchlist_ids_user_data_fails", Op::watchlistIds, Column::userDataFails, E::general(""), "",
                   {kSaved}},
        MatrixCase{"watchlist_entries_user_data_fails", Op::watchlistEntries, Column::userDataFails,
                   E::tovixError(""), "", {kSaved}},
        MatrixCase{"start_time_server_error", Op::startTime, Column::userDataFails, E::general(""), "",
                   {"GET /v2/history/show/1001/video/ZW1"}},
        MatrixCase{"clear_user_data_fails", Op::clear, Column::userDataFails, E::general(""), "",
                   {"DELETE /v2/history"}},
        MatrixCase{"update_user_data_fails", Op::update, Column::userDataFails, E::general(""), "",
                   {"PATCH /v2/history/show/1001/video/ZW1/progress/30"}},
        MatrixCase{"add_show_user_data_fails", Op::addShow, Column::userDataFails, E::general(""), "",
                   {"POST /v2/saved/watchlist/show/1001"}},
        MatrixCase{"remove_show_user_data_fails", Op::removeShow, Column::userDataFails, E::general(""), "",
                   {"DELETE /v2/saved/watchlist/show/1001"}},
        // The conformer is gone when the user-data answer arrives.
        MatrixCase{"recent_gone", Op::recent, Column::gone, E::unknown(), "", {kRecent}, true},
        MatrixCase{"show_progress_gone", Op::showProgress, Column::gone,
                   E::general("Unable to parse recent videos endpoint results."), "", {kShow}, true},
        MatrixCase{"history_gone", Op::viewingHistory, Column::gone, E::unknown(), "", {kHistory}, true},
        MatrixCase{"watchlist_ids_gone_answer_kept", Op::watchlistIds, Column::gone, {}, "ids:123,12a,456,",
                   {kSaved}},
        MatrixCase{"watchlist_ids_gone_after_failure", Op::watchlistIds, Column::goneAfterFailure, E::unknown(), "",
                   {kSaved}, true},
        MatrixCase{"watchlist_entries_gone", Op::watchlistEntries, Column::gone, {}, "items:", {kSaved}},
        // The catalogue fails.
        MatrixCase{"recent_catalogue_fails", Op::recent, Column::catalogueFails, E::tovixError(""), "",
                   {kRecent, kVideos}},
        MatrixCase{"show_progress_catalogue_fails", Op::showProgress, Column::catalogueFails, E::tovixError(""), "",
                   {kShow, kVideos}},
        MatrixCase{"history_catalogue_fails", Op::viewingHistory, Column::catalogueFails, E::tovixError(""), "",
                   {kHistory, kVideos}},
        MatrixCase{"watchlist_entries_catalogue_fails", Op::watchlistEntries, Column::catalogueFails,
                   E::tovixError(""), "", {kSaved, kShows}}),
    [](const auto& info) { return std::string(info.param.name); });

// One answer of the user-data service and the start time that has to come out of it.
struct StartTimeCase {
    const char* name;
    ScriptedResponse answer;
    std::optional<std::uint64_t> seconds; // none: fails with general
};
void PrintTo(const StartTimeCase& c, std::ostream* os) { *os << c.name; }

class StartTime : public QuilloInteractableTest, public ::testing::WithParamInterface<StartTimeCase> {};

// A start time of 0 is a statement that the video starts from the beginning, so a failure has to
// arrive as an error and must not be turned into 0.
TEST_P(StartTime, IsTheFirstMatchingEntryUnlessDoneAndUnknownIsNeverZero) {
    useLoopback();
    server.route("GET", "/v2/history/show/1001/video/ZW1", GetParam().answer);
    Pending pending;
    manager->getVideoStartTime("ZW1", 1001, pending.completion<std::uint64_t>());
    auto o = pending.wait();
    if (GetParam().seconds) {
        EXPECT_FALSE(o.error);
        // Pending stores results as text, so the expected number is converted before comparing.
        EXPECT_EQ(o.value, std::to_string(*GetParam().seconds));
    } else {
        ASSERT_TRUE(o.error);
        EXPECT_EQ(o.error->kind(), E::Kind::general);
    }
}

// Keys match regardless of case and the first match decides: with ZW9 at 10, zw1 at 20 and ZW1 at
// 30 the answer is 20. A finished video, a negative progress, a missing entry and a 404 give 0. A
// 500 and a body that is a bare array instead of an envelope are failures.
INSTANTIATE_TEST_SUITE_P(
    Answers, StartTime,
    ::testing::Values(
        StartTimeCase{"same_key", json(envelope({entry("ZW1", 40)})), 40},
        StartTimeCase{"key_in_other_case", json(envelope({entry("zw1", 40)})), 40},
        StartTimeCase{"first_match_wins", json(envelope({entry("ZW9", 10), entry("zw1", 20), entry("ZW1", 30)})),
                      20},
        StartTimeCase{"done", json(envelope({entry("ZW1", 40, true)})), 0},
        StartTimeCase{"no_matching_entry", json(envelope({entry("ZW9", 40)})), 0},
        StartTimeCase{"no_entries", json(envelope({})), 0},
        StartTimeCase{"negative_progress", json(envelope({entry("ZW1", -5)})), 0},
        StartTimeCase{"never_watched_404", json(R"({"error":"not found"})", 404), 0},
        StartTimeCase{"server_error_500", json(R"({"error":"down"})", 500), std::nullopt},
        StartTimeCase{"unreadable_answer", json("[]"), std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// Looks at the query strings, which the other tests leave out of their comparisons.
TEST_F(QuilloInteractableTest, RequestsCarryTheLimitsAndFiltersAsGiven) {
    useLoopback();
    scriptHappyLoopback();
    Pending recent, recentDone, show, history, history100, sub;
    manager->listRecentVideoEntries(20, std::nullopt, recent.completion<VelkProgressValuesModel>());
    // Each call is awaited before the next one starts, which fixes the order of the requests that
    // the indices below rely on.
    recent.wait();
    manager->listRecentVideoEntries(20, true, recentDone.completion<VelkProgressValuesModel>());
    recentDone.wait();
    manager->listShowVideoProgressTimes(1001, show.completion<VelkProgressValuesModel>());
    show.wait();
    manager->listViewingHistory(60, std::nullopt, history.completion<VelkQuilloInteractable::Items>());
    history.wait();
    manager->listViewingHistory(100, std::string("kid-1"), history100.completion<VelkQuilloInteractable::Items>());
    history100.wait();
    std::vector<std::string> queries;
    // Keeps the paths that begin with "/v2/history" and so skips the catalogue requests made in
    // between. Five calls leave five queries.
    for (const auto& r : server.requests())
        if (r.path.rfind("/v2/history", 0) == 0)
            queries.push_back(r.query.value_or(""));
    // An assertion that ends the test, because the lines below index into the vector.
    ASSERT_EQ(queries.size(), 5u);
    EXPECT_NE(queries[0].find("done=0"), std::string::npos) << "a missing filter is sent as false: " << queries[0];
    EXPECT_NE(queries[0].find("limit=20"), std::string::npos) << queries[0];
    EXPECT_NE(queries[1].find("done=1"), std::string::npos) << queries[1];
    EXPECT_EQ(queries[2].find("done="), std::string::npos) << "no filter for a show: " << queries[2];
    EXPECT_NE(queries[3].find("limit=60"), std::string::npos) << queries[3];
    // Without a sub-profile the request goes out under the user's own id, "acct"; the last call
    // shows that a given one takes its place.
    EXPECT_NE(queries[3].find("UID=acct"), std::string::npos) << queries[3];
    EXPECT_NE(queries[4].find("limit=100"), std::string::npos) << queries[4];
    EXPECT_NE(queries[4].find("UID=kid-1"), std::string::npos) << "the given sub-profile: " << queries[4];
}

// 9223372036854775808 is 2^63, one more than the largest signed 64-bit value. Converted without a
// check it would turn negative, so the call has to fail, and it does so before returning.
TEST_F(QuilloInteractableTest, AProgressBeyondTheSignedRangeFailsWithoutARequest) {
    useLoopback();
    Pending pending;
    manager->updateVideoProgress("ZW1", 1001, 9223372036854775808ull, false, pending.completion<bool>());
    ASSERT_TRUE(pending.done());
    auto o = pending.wait();
    ASSERT_TRUE(o.error);
    EXPECT_EQ(o.error->kind(), E::Kind::general);
    EXPECT_TRUE(requests().empty());
}

// Writes of one video go out one after another, so the service keeps the last position: while
// the first answer is held, a second and a third wait, the third replacing the second, whose
// completion gets the third's answer. Another video's write does not wait.
struct WriteOrderCase {
    const char* name;
    // The status that answers the write of position 70. Two completions depend on it, since the
    // second write is replaced by the third and shares its answer.
    int lastStatus;
};
void PrintTo(const WriteOrderCase& c, std::ostream* os) { *os << c.name; }

class ProgressWriteOrder : public QuilloInteractableTest, public ::testing::WithParamInterface<WriteOrderCase> {};

TEST_P(ProgressWriteOrder, ALaterPositionIsNeverOvertakenByAnEarlierOne) {
    const auto& c = GetParam();
    useLoopback();
    const std::string zw1 = "/v2/history/show/1001/video/ZW1/progress/";
    const std::string zw2 = "/v2/history/show/1001/video/ZW2/progress/5";
    // The write of 60 is held by the server, which keeps the line for ZW1 busy until
    // releaseDelayed.
    auto held = json(envelope({entry("ZW1", 60)}));
    held.delay = 60;
    server.route("PATCH", zw1 + "60", held);
    // Position 65 has a route although it must not be sent. If it were sent it would be answered
    // like the others, and the comparison of requests would show it.
    server.route("PATCH", zw1 + "65", json(envelope({entry("ZW1", 65)})));
    server.route("PATCH", zw1 + "70",
                 c.lastStatus == 200 ? json(envelope({entry("ZW1", 70, true)})) : json(R"({"error":"down"})", c.lastStatus));
    server.route("PATCH", zw2, json(envelope({entry("ZW2", 5)})));

    Pending first, second, third, other;
    manager->updateVideoProgress("ZW1", 1001, 60, false, first.completion<bool>());
    // Makes certain that the write of 60 is under way. Without this wait the next two calls might
    // not find the line busy.
    ASSERT_TRUE(server.waitForRequests(1));
    manager->updateVideoProgress("ZW1", 1001, 65, false, second.completion<bool>());
    manager->updateVideoProgress("ZW1", 1001, 70, true, third.completion<bool>());
    manager->updateVideoProgress("ZW2", 1001, 5, false, other.completion<bool>());
    // This answer arrives while ZW1 is still held, which proves that waiting is limited to writes
    // of the same video.
    EXPECT_EQ(other.wait().value, "true") << "another video's write does not wait";
    EXPECT_FALSE(second.done() || third.done()) << "answered before they were sent";
    EXPECT_EQ(requests(), (std::vector<std::string>{"PATCH " + zw1 + "60", "PATCH " + zw2}));

    server.releaseDelayed();
    EXPECT_EQ(first.wait().value, "true");
    // Both completions get the result of the write of 70, whether that is a success or a failure.
    // A caller whose position was replaced therefore still hears back, exactly once.
    for (Pending* p : {&second, &third}) {
        auto o = p->wait();
        if (c.lastStatus == 200) {
            EXPECT_EQ(o.value, "true");
        } else {
            ASSERT_TRUE(o.error);
            EXPECT_EQ(o.error->kind(), E::Kind::general);
        }
        EXPECT_EQ(p->calls(), 1);
    }
    // Position 70 follows directly on 60, and 65 appears nowhere in the list.
    EXPECT_EQ(requests(), (std::vector<std::string>{"PATCH " + zw1 + "60", "PATCH " + zw2, "PATCH " + zw1 + "70"}))
        << "the replaced write is never sent";

    // The line is free again: the next write goes out at once.
    Pending next;
    // This runs in both cases, so it also shows that a failed write frees the line and does not
    // block the video for good.
    server.route("PATCH", zw1 + "75", json(envelope({entry("ZW1", 75)})));
    manager->updateVideoProgress("ZW1", 1001, 75, false, next.completion<bool>());
    EXPECT_EQ(next.wait().value, "true");
}

INSTANTIATE_TEST_SUITE_P(Cases, ProgressWriteOrder,
                         ::testing::Values(WriteOrderCase{"TheLastSucceeds", 200},
                                           WriteOrderCase{"TheLastFails", 500}),
                         [](const auto& info) { return std::string(info.param.name); });

// A read of a show's progress made while one of its videos is being written goes out once the
// write is answered, so it reads that position (a page under the closing player or cast
// controls reads the position just written). Another show's read does not wait.
TEST_F(QuilloInteractableTest, AShowsProgressIsReadOnceItsWritesAreAnswered) {
    useLoopback();
    const std::string write = "/v2/history/show/1001/video/ZW1/progress/75";
    // Holding the write's answer keeps show 1001 busy while the three reads below are started.
    auto held = json(envelope({entry("ZW1", 75)}));
    held.delay = 60;
    server.route("PATCH", write, held);
    server.route("GET", "/v2/history/show/1001/video/ZW1", json(envelope({entry("ZW1", 75)})));
    // An empty history is enough here, since the test is about when the request goes out. It also
    // avoids a catalogue request, which would add to the count of four below.
    server.route("GET", "/v2/history/show/1001", json(envelope({})));
    server.route("GET", "/v2/history/show/2002/video/ZW9", json(envelope({entry("ZW9", 9)})));

    Pending written, startTime, showProgress, other;
    manager->updateVideoProgress("ZW1", 1001, 75, false, written.completion<bool>());
    // The write must have reached the server before the reads start, or they could go out first.
    ASSERT_TRUE(server.waitForRequests(1));
    manager->getVideoStartTime("ZW1", 1001, startTime.completion<std::uint64_t>());
    manager->listShowVideoProgressTimes(1001, showProgress.completion<VelkProgressValuesModel>());
    manager->getVideoStartTime("ZW9", 2002, other.completion<std::uint64_t>());
    // The read for show 2002 is answered while the write is held, so the waiting applies to one
    // show and not to all reads.
    EXPECT_EQ(other.wait().value, "9") << "another show's read does not wait";
    EXPECT_FALSE(startTime.done() || showProgress.done()) << "read before the write was answered";
    // The two reads of show 1001 are missing from this list, which shows that they have not been
    // sent, and not just that their answers are late.
    EXPECT_EQ(requests(), (std::vector<std::string>{"PATCH " + write, "GET /v2/history/show/2002/video/ZW9"}));

    server.releaseDelayed();
    EXPECT_EQ(written.wait().value, "true");
    EXPECT_EQ(startTime.wait().value, "75");
    EXPECT_EQ(showProgress.wait().value, "values: items:none");
    auto sent = requests();
    ASSERT_EQ(sent.size(), 4u);
    // The two waiting reads are let go together and may arrive in either order, so that part of
    // the list is sorted. The show's path is a prefix of the video's path and therefore sorts
    // first.
    std::sort(sent.begin() + 2, sent.end());
    EXPECT_EQ(sent[2], "GET /v2/history/show/1001");
    EXPECT_EQ(sent[3], "GET /v2/history/show/1001/video/ZW1");

    // Nothing under way: a read goes out at once.
    Pending again;
    manager->getVideoStartTime("ZW1", 1001, again.completion<std::uint64_t>());
    EXPECT_EQ(again.wait().value, "75");
}

// Without ids there is nothing to look up, so the operations finish after the user-data answer.
// The progress model then has no item list, "items:none", while the history and the watchlist
// deliver an empty one, "items:".
TEST_F(QuilloInteractableTest, EmptyListsMakeNoCatalogueRequest) {
    useLoopback();
    for (const char* path : {"/v2/history/video/recent", "/v2/history/video", "/v2/saved/watchlist/show"})
        server.route("GET", path, json(envelope({})));
    Pending recent, history, watchlist;
    manager->listRecentVideoEntries(10, std::nullopt, recent.completion<VelkProgressValuesModel>());
    EXPECT_EQ(recent.wait().value, "values: items:none");
    manager->listViewingHistory(10, std::nullopt, history.completion<VelkQuilloInteractable::Items>());
    EXPECT_EQ(history.wait().value, "items:");
    manager->listWatchlistEntries(watchlist.completion<VelkQuilloInteractable::Items>());
    EXPECT_EQ(watchlist.wait().value, "items:");
    EXPECT_EQ(requests(), (std::vector<std::string>{kRecent, kHistory, kSaved}));
}

TEST_F(QuilloInteractableTest, ACatalogueRequestThatCannotBeBuiltStillCompletesWithTovixError) {
    useLoopback();
    scriptHappyLoopback();
    // No catalogue host: the user-data service still answers, the catalogue request is never built.
    VelkLocalStorage::shared()->appGroup()->set(std::optional<std::string>(""), "tovix-api-base-url");
    // These are the four operations with a catalogue step after the user-data answer. The
    // completion must be called even though the second request never starts, or the caller would
    // wait for ever.
    for (Op op : {Op::recent, Op::showProgress, Op::viewingHistory, Op::watchlistEntries}) {
        SCOPED_TRACE(static_cast<int>(op));
        Pending pending;
        start(*manager, op, pending);
        auto o = pending.wait();
        // Compared with its text, which is a constant of the facade and not the description of
        // some network failure.
        EXPECT_EQ(o.error, E::tovixError(VelkQuilloInteractable::kCatalogueRequestNotBuilt));
        EXPECT_EQ(pending.calls(), 1);
    }
    EXPECT_EQ(requests(), (std::vector<std::string>{kRecent, kShow, kHistory, kSaved}));
}

// ---- the local services

class LocalServicesFacade : public QuilloInteractableTest {
protected:
    // Keeps the base fixture but replaces its user and hosts, so the same facade runs against the
    // real local services. Unlike useLoopback it sets no token, so Quillo starts without one.
    void SetUp() override {
        QuilloInteractableTest::SetUp();
        services::Options options;
        options.stateDir = folder_.path() / "services";
        // The mutex is needed because the log is filled by the services while the test reads it.
        // It is released before notify_all, so that a woken waiter does not run straight into a
        // held lock.
        options.log = [this](const std::string& line) {
            {
                std::lock_guard lock(logMutex);
                log.push_back(line);
            }
            logged.notify_all();
        };
        local = std::make_unique<services::Services>(options);
        ASSERT_TRUE(local->start());
        // Both services share one port here: user data sits below "/userdata" and the catalogue at
        // the root.
        pointAt("127.0.0.1:" + std::to_string(local->port()), "/userdata");
        Profiles::setUserIdLookup([] { return std::optional<std::string>(kViewer); });
        manager->user_ = std::make_shared<User>(kViewer);
    }
    // The services must go first. Their log callback uses the mutex and the list declared after
    // local, and members are destroyed in reverse order, so without this reset those would be gone
    // while the services could still be logging.
    void TearDown() override {
        local.reset();
        QuilloInteractableTest::TearDown();
    }
    // Runs one operation that is expected to succeed and returns its outcome. T has to be the
    // operation's result type, since it selects the completion. An error marks the test as failed,
    // but the outcome is still returned and the test goes on.
    template <typename T, typename Call> Outcome call(Call c) {
        Pending pending;
        c(pending.template completion<T>());
        auto o = pending.wait();
        EXPECT_FALSE(o.error) << o.error->localizedDescription();
        return o;
    }
    // Returns the lines so far and empties the log, so that a later look counts just what came
    // afterwards.
    std::vector<std::string> takeLog() {
        std::lock_guard lock(logMutex);
        auto out = log;
        log.clear();
        return out;
    }

    // The service writes a line once it has answered, so the last line of a call can trail its
    // completion: wait (bounded) until the lines that matter are in.
    std::vector<std::string> takeLogOnce(const std::function<bool(const std::vector<std::string>&)>& complete) {
        std::unique_lock lock(logMutex);
        // The predicate runs with the lock held and may read the log directly. If the time runs
        // out, the lines that did arrive are returned, and the caller's own check reports what is
        // missing.
        logged.wait_for(lock, std::chrono::seconds(10), [&] { return complete(log); });
        auto out = log;
        log.clear();
        return out;
    }

    std::unique_ptr<services::Services> local;
    std::condition_variable logged;
    std::mutex logMutex;
    std::vector<std::string> log;
};

// Follows written positions through the reads that depend on them: the start time, the recent
// list, the history and the list of one show, and then the clearing of them all.
TEST_F(LocalServicesFacade, ProgressWrittenIsContinuedWatchingAndItsResumePoint) {
    auto& m = *manager;
    // The three writes cover a normal position, a position of 0 and a live stream, which has no
    // show and is written under show 0.
    for (auto [hn, show, seconds] : {std::tuple{"ZW1001A001S00", 1001, 95ull}, std::tuple{"ZW1001A002S00", 1001, 0ull},
                                     std::tuple{"LIVETOVIX1", 0, 10ull}}) {
        // The extra parentheses are required: the commas in the capture list would otherwise split
        // the macro's argument.
        EXPECT_EQ((call<bool>([&, hn = hn, show = show, seconds = seconds](auto done) {
                       m.updateVideoProgress(hn, show, seconds, false, done);
                   }).value),
                  "true");
        clock_->advance(1); // the service orders its history by the time of writing
    }
    EXPECT_EQ(call<std::uint64_t>([&](auto done) { m.getVideoStartTime("ZW1001A001S00", 1001, done); }).value, "95");
    EXPECT_EQ(call<std::uint64_t>([&](auto done) { m.getVideoStartTime("ZW1002A001S00", 1002, done); }).value, "0")
        << "never watched";
    // Drops the lines of the writes and start-time reads, so that the count below begins with the
    // three lists.
    takeLog();

    auto recent = call<VelkProgressValuesModel>([&](auto done) { m.listRecentVideoEntries(10, std::nullopt, done); });
    // The two halves are filtered differently. The values leave out the video at progress 0 but
    // keep the live stream, while the items drop the live stream and keep the video at 0.
    EXPECT_EQ(recent.value, "values:LIVETOVIX1=10,ZW1001A001S00=95, items:ZW1001A002S00,ZW1001A001S00,")
        << "latest first, the live stream dropped, the item with progress 0 kept";
    auto history = call<VelkQuilloInteractable::Items>([&](auto done) { m.listViewingHistory(10, std::nullopt, done); });
    EXPECT_EQ(history.value, "items:LIVETOVIX1,ZW1001A002S00,ZW1001A001S00,") << "live streams stay";
    auto show = call<VelkProgressValuesModel>([&](auto done) { m.listShowVideoProgressTimes(1001, done); });
    EXPECT_EQ(show.value, "values:ZW1001A001S00=95, items:ZW1001A002S00,ZW1001A001S00,");
    // The start-time read is asked from an answer on the main queue, so its line may come late.
    const auto counted = [](std::vector<std::string> lines) {
        // Removes the one line that may be written after takeLog() and would make the count seven
        // on some runs.
        std::erase_if(lines, [](const std::string& line) { return line.find("/video/ZW1002A001S00") != std::string::npos; });
        return lines;
    };
    // Three lists with two requests each make six lines. The wait ends at the sixth, or after its
    // time limit with fewer, and the check below then fails and prints them.
    auto requests = counted(takeLogOnce([&](const auto& lines) { return counted(lines).size() >= 6; }));
    EXPECT_EQ(requests.size(), 6u) << "one user-data and one catalogue request per list: "
                                   << ::testing::PrintToString(requests);

    // Clearing is confirmed by reading again: both the values and the item list are gone.
    EXPECT_EQ(call<bool>([&](auto done) { m.clearAllVideoProgress(std::nullopt, done); }).value, "true");
    recent = call<VelkProgressValuesModel>([&](auto done) { m.listRecentVideoEntries(10, false, done); });
    EXPECT_EQ(recent.value, "values: items:none");
}

TEST_F(LocalServicesFacade, TheWatchlistListsItsShowsNewestFirst) {
    auto& m = *manager;
    // The shows are added as 1001, 1003, 1002, an order that is neither ascending nor descending,
    // so a list sorted by id could not pass. The clock is not advanced in between, so the expected
    // order does not rest on the test clock.
    for (std::int64_t id : {1001, 1003, 1002})
        EXPECT_EQ(call<bool>([&](auto done) { m.addWatchlistShow(id, done); }).value, "true");
    // A show is removed from the middle, which has to leave the order of the others as it was.
    EXPECT_EQ(call<bool>([&](auto done) { m.removeWatchlistShow(1003, done); }).value, "true");
    EXPECT_EQ(call<std::vector<std::string>>([&](auto done) { m.listWatchlistShowIds(done); }).value,
              "ids:1002,1001,");
    EXPECT_EQ(call<VelkQuilloInteractable::Items>([&](auto done) { m.listWatchlistEntries(done); }).value,
              "items:1002,1001,");
}

// The viewer's own lists pass the child's gate: with a child active, continue watching (its
// progress map too, which the rail's "View all" counts), the history and the watchlist keep only
// the children's channel's entries (Harbour Lights, of Tovix One, goes; Small Wonders stays); an
// adult gets them all.
TEST_F(LocalServicesFacade, AChildsOwnListsHoldOnlyItsChannelsEntries) {
    // Both rows below read the same stored data for the same viewer. What differs is the active
    // sub-profile, so any difference in the lists comes from filtering on reading.
    auto& m = *manager;
    for (auto [hn, show] : {std::tuple{"ZW1001A001S00", 1001}, std::tuple{"ZW1006A001S00", 1006}}) {
        EXPECT_EQ((call<bool>([&, hn = hn, show = show](auto done) { m.updateVideoProgress(hn, show, 60, false, done); }).value),
                  "true");
        EXPECT_EQ((call<bool>([&, show = show](auto done) { m.addWatchlistShow(show, done); }).value), "true");
        // Puts the second video's write later than the first, so that 1006 comes before 1001 in
        // the lists expected for the adult.
        clock_->advance(1);
    }
    // An active sub-profile and the exact text expected from each of the three lists.
    struct Row {
        const char* name;
        std::optional<restkit::Subprofile> active;
        std::string recent, history, watchlist;
    };
    // For the child the values shrink together with the items. If they were left whole, a count
    // made from them would include entries that the child is not shown.
    const Row rows[] = {
        {"Kit", subprofiletest::child("k", "velk4kids"), "values:ZW1006A001S00=60, items:ZW1006A001S00,",
         "items:ZW1006A001S00,", "items:1006,"},
        {"Fran", subprofiletest::profile("f", {.isChild = false}),
         "values:ZW1001A001S00=60,ZW1006A001S00=60, items:ZW1006A001S00,ZW1001A001S00,",
         "items:ZW1006A001S00,ZW1001A001S00,", "items:1006,1001,"},
    };
    auto shared = SubprofilesManager::shared();
    // The active sub-profile belongs to a shared object, so it is remembered here and put back at
    // the end for the tests that follow.
    const auto before = shared->activeSubprofile();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        shared->setActiveSubprofile(row.active);
        EXPECT_EQ(call<VelkProgressValuesModel>([&](auto done) { m.listRecentVideoEntries(10, std::nullopt, done); }).value,
                  row.recent);
        EXPECT_EQ(call<VelkQuilloInteractable::Items>([&](auto done) { m.listViewingHistory(10, std::nullopt, done); }).value,
                  row.history);
        EXPECT_EQ(call<VelkQuilloInteractable::Items>([&](auto done) { m.listWatchlistEntries(done); }).value, row.watchlist);
    }
    shared->setActiveSubprofile(before);
    // Lets work queued by the changes of sub-profile finish before the fixture is taken down.
    runUntilIdle();
}

// Records one live stream and reads the list back, both through publishers. The mutex guards the
// variables below, which the sinks may write from another thread than the test's.
TEST_F(LocalServicesFacade, LiveStreamsAreRecordedAndListed) {
    std::mutex mutex;
    std::vector<std::string> keys;
    std::optional<E> failure;
    bool finished = false;
    // Subscribes with the same handlers for both calls. The returned subscription is kept in a
    // named variable, so it lasts through the wait for its completion.
    auto sink = [&](VelkQuilloInteractable::SavedPublisher p) {
        return p.sink(
            [&](const platform::reactive::Completion<E>& c) {
                std::lock_guard lock(mutex);
                if (!c.isFinished())
                    failure = c.error();
                finished = true;
            },
            [&](const std::vector<restkit::SavedData>& list) {
                std::lock_guard lock(mutex);
                // Each delivered list replaces the one before, so at the end keys holds the last
                // list, the one from listLivestreams.
                keys.clear();
                for (const auto& s : list)
                    keys.push_back(s.key());
            });
    };
    // Waits for one completion and then resets the flag. It has to be called after each
    // subscription, or the first completion would be taken for the second.
    auto waitFinished = [&] {
        EXPECT_TRUE(runUntil([&] {
            std::lock_guard lock(mutex);
            return finished;
        }));
        std::lock_guard lock(mutex);
        finished = false;
    };
    auto added = sink(manager->addLivestream("LIVETOVIX2"));
    waitFinished();
    auto listed = sink(manager->listLivestreams());
    waitFinished();
    std::lock_guard lock(mutex);
    EXPECT_FALSE(failure);
    EXPECT_EQ(keys, (std::vector<std::string>{"LIVETOVIX2"}));
}

TEST_F(LocalServicesFacade, AFailedLiveStreamCallFailsTheStreamWithGeneral) {
    // A house number the client refuses before any request.
    std::optional<E> failure;
    // The failure is delivered during sink, which is why the next line can check it without
    // waiting.
    auto c = manager->addLivestream("..").sink(
        [&](const platform::reactive::Completion<E>& completion) {
            if (!completion.isFinished())
                failure = completion.error();
        },
        [](const auto&) { ADD_FAILURE() << "no value"; });
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->kind(), E::Kind::general);
    // The text of the general error is the message of the underlying cause, passed on unchanged.
    EXPECT_EQ(failure->text(), "The house number is not usable in a request path.");
}

// ---- house numbers keep their case from the link to the token and the resume point

// Routing without the remote fallback: the links below all name a row of the table.
class PlainResolver final : public tovix::VelkScreenTypeResolver {
public:
    tovix::StringMap fallbackDeepLinkPath() const override { return {}; }
};

// A link of any letter case gives the house number as the link writes it; the token signed for
// it opens the catalogue's streams and the resume point is asked under it.
TEST_F(LocalServicesFacade, AHouseNumberKeepsItsCaseFromTheLinkToTheTokenAndTheResumePoint) {
    // Written in capitals, so any step that lowered the case of the link would change it and fail
    // the comparisons below.
    const std::string hn = "ZW1001B001S00";
    // The web host is read from the configuration, so the web address row follows it when it
    // changes.
    const auto web = "https://" + tovix::VelkConfig::shared()->tovixWebHost;
    // A link in one of its written forms, and whether it is resolved as coming from outside the
    // app.
    struct Row {
        std::string name;
        std::string link;
        bool external;
    };
    // The scheme and the words around the house number vary in case, while the house number is the
    // same in each row. That separates matching a link without regard to case from preserving what
    // it names.
    const std::vector<Row> rows = {
        {"app link", "tovix://video/" + hn + "?play=1", false},
        {"action word in capitals", "TOVIX://Video/" + hn, false},
        {"show link, played from outside", "tovix://show/harbour-lights/Video/" + hn, true},
        {"product web address", web + "/Show/harbour-lights/video/" + hn, true},
        {"bare path", "/video/" + hn, false},
    };
    // Written once before the loop, since each row just reads this position back.
    EXPECT_EQ((call<bool>([&](auto done) { manager->updateVideoProgress(hn, 1001, 95, false, done); }).value),
              "true");
    httplib::Client streams("127.0.0.1", local->port());
    PlainResolver resolver;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name + ": " + row.link);
        auto screen = resolver.resolveLinkToScreenType(tovix::VelkLink(row.link), false, row.external);
        // Ends the test if the link did not lead to the player, because the next line uses the
        // player's data.
        ASSERT_TRUE(screen && screen->is(tovix::VelkScreenType::Case::player));
        const auto houseNumber = screen->asPlayer()->houseNumber;
        EXPECT_EQ(houseNumber, hn);

        // Both callbacks fulfil the promise, so get() returns on failure too. The error text then
        // lands in the token and is printed by the check on it.
        std::promise<std::string> token;
        // The signing key is the default of services::Options. The fixture does not change that
        // option, so the local services check tokens with the same key.
        TovixAuth::singleton()->authTokenForHouseNumber(
            houseNumber, services::Options{}.signingKey, local->baseURL(), 0,
            [&](std::string t) { token.set_value(std::move(t)); },
            [&](platform::Error e) { token.set_value("failed: " + e.localizedDescription()); });
        auto signedToken = token.get_future().get();
        // The token names the path it is good for, and that path has to carry the house number in
        // the link's own case.
        EXPECT_NE(signedToken.find("~acl=/hls/" + hn + "/*"), std::string::npos) << signedToken;
        // The token contains characters such as "=", "/" and "*", so it is percent-encoded to
        // arrive as one query value. The stream is fetched with a plain HTTP client, and status
        // 200 shows that the token fits the path.
        auto master =
            streams.Get("/hls/" + hn + "/master.m3u8?hdnea=" +
                        platform::percentEncode(signedToken, platform::UrlCharacterSet::unreserved));
        ASSERT_TRUE(master);
        EXPECT_EQ(master->status, 200);

        // Empties the log, so a line found below belongs to this row's read and not to an earlier
        // one.
        takeLog();
        EXPECT_EQ(call<std::uint64_t>([&](auto done) {
                      manager->getVideoStartTime(houseNumber, 1001, done);
                  }).value,
                  "95");
        // Matches a start-time read for any house number on purpose. One sent in the wrong case is
        // then found as well, and the last check reports it with its line.
        const auto lookUp = [](const std::string& line) {
            return line.find("history/show/1001/video/") != std::string::npos;
        };
        auto lines =
            takeLogOnce([&](const auto& seen) { return std::any_of(seen.begin(), seen.end(), lookUp); });
        auto line = std::find_if(lines.begin(), lines.end(), lookUp);
        // Ends the test when no such line came in, since the iterator is dereferenced next.
        ASSERT_NE(line, lines.end()) << ::testing::PrintToString(lines);
        EXPECT_NE(line->find("history/show/1001/video/" + hn), std::string::npos) << *line;
    }
}

} // namespace
