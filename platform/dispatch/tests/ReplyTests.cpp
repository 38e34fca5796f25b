/*
 * Tests the wrappers that carry an answer back to an owner on the main thread: `latest`, `each`,
 * `observer` and the parts and sinks of a `join`. A test builds a wrapper from a weak pointer to
 * the owner and a handler, calls it on main or from a worker, then pumps the main queue and checks
 * what the owner recorded. Expectations placed between the call and the pump show what ran inline,
 * so moving a `runUntilIdle()` changes what a test proves.
 */
#include "platform/dispatch/Reply.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/reactive/Reactive.hpp"
#include "testing/MainQueuePump.hpp"

using namespace platform::dispatch;

namespace {

// Owner that the handlers write to. It has no lock, so worker-thread tests depend on the wrappers
// running handlers on main.
struct Screen {
    std::vector<std::string> written;
    int joined = 0;
    bool wroteOnMain = true;
    void write(std::string s) {
        // Sticky: one write off main leaves this false for good, so a single check at the end
        // covers earlier writes too.
        wroteOnMain = wroteOnMain && isMainThread();
        written.push_back(std::move(s));
    }
};

using Strings = std::vector<std::string>;

class ReplyTest : public testing::MainQueueTest {
protected:
    // The fixture holds the strong reference and wrappers get weak ones. After `screen_.reset()`,
    // an unexpired weak pointer therefore means a wrapper kept the owner alive.
    std::shared_ptr<Screen> screen_ = std::make_shared<Screen>();
    Reply reply_;
};

struct LatestCase {
    const char* name;
    // Makes completions and calls them; returns what the screen wrote.
    std::function<void(Reply&, std::shared_ptr<Screen>&)> run;
    // Compared in order once the queue is drained; an empty list means the handler must not have
    // written.
    Strings expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in failures instead
// of the raw bytes of the struct.
void PrintTo(const LatestCase& c, std::ostream* os) {
    *os << c.name;
}

class ReplyLatestTest : public ReplyTest, public ::testing::WithParamInterface<LatestCase> {};

auto writer() {
    return [](Screen& s, const std::string& v) { s.write(v); };
}

const LatestCase kLatestCases[] = {
    {"AnAnswerRunsOnMainInALaterTurn",
     [](Reply& r, std::shared_ptr<Screen>& s) { r.latest(std::weak_ptr(s), writer())(std::string("a")); },
     {"a"}},
    {"AnAnswerOvertakenByANewerRequestWritesNothing",
     [](Reply& r, std::shared_ptr<Screen>& s) {
         // Both completions exist before either is called, and the newer answers first. The stale
         // one arrives last, where it would append "old" if it were not dropped.
         auto first = r.latest(std::weak_ptr(s), writer());
         auto second = r.latest(std::weak_ptr(s), writer());
         second(std::string("new"));
         first(std::string("old"));
     },
     {"new"}},
    {"InvalidateDropsWhatWasAsked",
     [](Reply& r, std::shared_ptr<Screen>& s) {
         auto completion = r.latest(std::weak_ptr(s), writer());
         // Makes the outstanding completion stale without issuing a newer request.
         r.invalidate();
         completion(std::string("stale"));
     },
     {}},
    {"ACompletionCalledTwiceRunsTwice",
     [](Reply& r, std::shared_ptr<Screen>& s) {
         // Being called does not use a completion up; only a newer request or `invalidate()` makes
         // it stale here. A join's part differs: its second call writes nothing.
         auto completion = r.latest(std::weak_ptr(s), writer());
         completion(std::string("1"));
         completion(std::string("2"));
     },
     {"1", "2"}},
    {"AnAnswerFromAnotherThreadHopsToMain",
     [](Reply& r, std::shared_ptr<Screen>& s) {
         auto completion = r.latest(std::weak_ptr(s), writer());
         // Joining ensures the call has returned before the test checks that nothing was written
         // yet.
         std::thread([completion] { completion(std::string("worker")); }).join();
     },
     {"worker"}},
};

} // namespace

TEST_P(ReplyLatestTest, Writes) {
    GetParam().run(reply_, screen_);
    // Checked before pumping, so even a completion called on main must wait for a later turn.
    EXPECT_TRUE(screen_->written.empty()) << "ran inline";
    runUntilIdle();
    EXPECT_EQ(screen_->written, GetParam().expected);
    EXPECT_TRUE(screen_->wroteOnMain);
}

// The case name becomes part of the test name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, ReplyLatestTest, ::testing::ValuesIn(kLatestCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReplyTest, AnAnswerAfterTheOwnerIsGoneRunsNothingAndKeptNoOwnerAlive) {
    std::weak_ptr<Screen> weak = screen_;
    // The count lives outside the owner, since the owner no longer exists when it is read.
    auto ran = std::make_shared<int>(0);
    auto completion = reply_.latest(weak, [ran](Screen&, const std::string&) { ++*ran; });
    screen_.reset();
    EXPECT_TRUE(weak.expired());
    completion(std::string("late"));
    runUntilIdle();
    EXPECT_EQ(*ran, 0);
}

TEST_F(ReplyTest, EachDeliversEveryAnswerInOrderOnMainWhileTheOwnerLives) {
    // Making the second wrapper does not supersede the first, unlike `latest`. Both answers
    // arrive, in the order they were given and not the order they were asked for.
    auto first = each(std::weak_ptr(screen_), writer());
    auto second = each(std::weak_ptr(screen_), writer());
    std::thread([&] {
        second(std::string("second asked, first answered"));
        first(std::string("first asked, second answered"));
    }).join();
    EXPECT_TRUE(screen_->written.empty()) << "nothing runs before main's turn";
    runUntilIdle();
    EXPECT_EQ(screen_->written, (Strings{"second asked, first answered", "first asked, second answered"}));
    EXPECT_TRUE(screen_->wroteOnMain);
    std::weak_ptr<Screen> gone = screen_;
    auto ran = std::make_shared<int>(0);
    auto late = each(gone, [ran](Screen&, const std::string&) { ++*ran; });
    // Called while the owner is alive, which is then released before main's turn. The owner must
    // therefore be checked when the queued handler runs, not only when the answer comes in.
    late(std::string("late"));
    screen_.reset();
    EXPECT_TRUE(gone.expired()) << "the pending answer keeps no owner alive";
    runUntilIdle();
    EXPECT_EQ(*ran, 0) << "an answer after the owner is gone runs nothing";
}

TEST_F(ReplyTest, EachWithAFallbackAnswersTheOwnerWhileItLivesElseTheFallback) {
    auto gone = std::make_shared<Strings>();
    // Takes no owner and records the thread it ran on, so one string shows both that the fallback
    // was chosen and where it ran.
    auto fallback = [gone] { gone->push_back(isMainThread() ? "gone, on main" : "gone, elsewhere"); };
    auto whileAlive = each(std::weak_ptr(screen_), writer(), fallback);
    auto afterRelease = each(std::weak_ptr(screen_), writer(), fallback);
    std::thread([&] { whileAlive(std::string("answered")); }).join();
    EXPECT_TRUE(screen_->written.empty()) << "nothing runs before main's turn";
    runUntilIdle();
    EXPECT_EQ(screen_->written, Strings{"answered"});
    EXPECT_TRUE(gone->empty());

    std::weak_ptr<Screen> weak = screen_;
    // The owner still exists at this call, yet the fallback is expected: the choice between
    // handler and fallback is made on main's turn.
    afterRelease(std::string("late"));
    screen_.reset();
    EXPECT_TRUE(weak.expired()) << "the pending answer keeps no owner alive";
    EXPECT_TRUE(gone->empty()) << "the fallback waits for main's turn too";
    runUntilIdle();
    EXPECT_EQ(*gone, Strings{"gone, on main"});
}

TEST_F(ReplyTest, AnObserverRunsAtOnceOnMainAndHopsThereFromElsewhere) {
    // Unlike the other wrappers, an observer called on main runs its handler before returning;
    // only calls from other threads are queued.
    auto observe = observer(std::weak_ptr(screen_), writer());
    observe(std::string("on main"));
    EXPECT_EQ(screen_->written, Strings{"on main"}) << "reported on main: handled as reported";
    std::thread([&] {
        observe(std::string("worker 1"));
        observe(std::string("worker 2"));
    }).join();
    EXPECT_EQ(screen_->written, Strings{"on main"}) << "from elsewhere: not before main's turn";
    runUntilIdle();
    EXPECT_EQ(screen_->written, (Strings{"on main", "worker 1", "worker 2"}));
    EXPECT_TRUE(screen_->wroteOnMain);

    std::weak_ptr<Screen> weak = screen_;
    auto ran = std::make_shared<int>(0);
    auto late = observer(weak, [ran](Screen&, const std::string&) { ++*ran; });
    std::thread([&] { late(std::string("queued")); }).join();
    screen_.reset();
    EXPECT_TRUE(weak.expired()) << "a queued change keeps no owner alive";
    // Covers the inline path after release, while "queued" above covers the hop. Both share one
    // counter, which must stay at 0.
    late(std::string("on main"));
    runUntilIdle();
    EXPECT_EQ(*ran, 0) << "a change after the owner is gone runs nothing";
}

TEST_F(ReplyTest, AJoinNotifiesOnceEveryPartLeftWhateverHappened) {
    auto join = reply_.join();
    auto value = join.part(std::weak_ptr(screen_), writer());
    auto failure = join.part(std::weak_ptr(screen_), [](Screen& s, int code) { s.write("failed " + std::to_string(code)); });
    // Held through a pointer so the test can destroy the part without ever calling it.
    auto neverCalled = std::make_unique<std::function<void(std::string)>>(join.part(std::weak_ptr(screen_), writer()));
    join.notify(std::weak_ptr(screen_), [](Screen& s) { ++s.joined; });

    // Three parts are outstanding. This call leaves two, `failure(7)` leaves one, and destroying
    // `neverCalled` leaves none, so `joined` reads 0, 0, then 1.
    value(std::string("v"));
    runUntilIdle();
    EXPECT_EQ(screen_->joined, 0);
    failure(7);
    runUntilIdle();
    EXPECT_EQ(screen_->joined, 0) << "a part still outstanding";
    neverCalled.reset(); // no request was built: the part leaves at once
    runUntilIdle();
    EXPECT_EQ(screen_->joined, 1);
    EXPECT_EQ(screen_->written, (Strings{"v", "failed 7"}));
}

TEST_F(ReplyTest, APartLeavesOnceThoughCalledTwice) {
    auto join = reply_.join();
    auto first = join.part(std::weak_ptr(screen_), writer());
    auto second = join.part(std::weak_ptr(screen_), writer());
    join.notify(std::weak_ptr(screen_), [](Screen& s) { ++s.joined; });
    first(std::string("a"));
    // Neither writes nor counts as a departure. If it counted, the group would reach zero while
    // `second` was still outstanding.
    first(std::string("again"));
    runUntilIdle();
    EXPECT_EQ(screen_->joined, 0) << "the second call left for the other part";
    second(std::string("b"));
    runUntilIdle();
    EXPECT_EQ(screen_->joined, 1);
    EXPECT_EQ(screen_->written, (Strings{"a", "b"}));
}

TEST_F(ReplyTest, AJoinWithNoPartsNotifiesAfterTheTurn) {
    // The join is a temporary that dies at the end of this statement, yet its notification must
    // still arrive.
    reply_.join().notify(std::weak_ptr(screen_), [](Screen& s) { ++s.joined; });
    EXPECT_EQ(screen_->joined, 0);
    runUntilIdle();
    EXPECT_EQ(screen_->joined, 1);
}

TEST_F(ReplyTest, ASupersededJoinLeavesButWritesAndNotifiesNothing) {
    auto old = reply_.join();
    auto oldPart = old.part(std::weak_ptr(screen_), writer());
    old.notify(std::weak_ptr(screen_), [](Screen& s) { s.write("old joined"); });
    // Starting a new join on the same `Reply` makes the old one stale, so neither its part nor its
    // notification may write.
    auto current = reply_.join();
    auto part = current.part(std::weak_ptr(screen_), writer());
    current.notify(std::weak_ptr(screen_), [](Screen& s) { s.write("joined"); });
    EXPECT_FALSE(old.isCurrent());
    oldPart(std::string("old"));
    part(std::string("new"));
    runUntilIdle();
    // The notification writes to the same list as the part, so this also checks that it runs after
    // the part's handler.
    EXPECT_EQ(screen_->written, (Strings{"new", "joined"}));
}

TEST_F(ReplyTest, AReleasedOwnerIsNeitherWrittenNorNotifiedAndTheGroupStillEnds) {
    auto join = reply_.join();
    auto part = join.part(std::weak_ptr(screen_), writer());
    bool ran = false;
    join.notify(std::weak_ptr(screen_), [&ran](Screen&) { ran = true; });
    auto keep = screen_;
    screen_.reset();
    std::weak_ptr<Screen> weak = keep;
    // Drops the last strong reference the test holds, `screen_` having been reset above.
    keep.reset();
    EXPECT_TRUE(weak.expired()) << "a part kept its owner alive";
    part(std::string("late"));
    runUntilIdle();
    EXPECT_FALSE(ran);
}

TEST_F(ReplyTest, PartsCalledFromWorkerThreadsJoinOnMain) {
    auto join = reply_.join();
    std::vector<std::function<void(std::string)>> parts;
    for (int i = 0; i < 8; ++i)
        parts.push_back(join.part(std::weak_ptr(screen_), writer()));
    join.notify(std::weak_ptr(screen_), [](Screen& s) {
        // The notification does not go through `write`, so it has to check its thread itself.
        s.wroteOnMain = s.wroteOnMain && isMainThread();
        ++s.joined;
    });
    std::vector<std::thread> workers;
    for (auto& p : parts)
        workers.emplace_back([p] { p(std::string("w")); });
    for (auto& w : workers)
        w.join();
    parts.clear();
    ASSERT_TRUE(runUntil([this] { return screen_->joined == 1; }));
    // Only the count is checked. Eight writes at the moment `joined` becomes 1 means the
    // notification did not overtake a handler.
    EXPECT_EQ(screen_->written.size(), 8u);
    EXPECT_TRUE(screen_->wroteOnMain);
}

namespace {

struct SinkCase {
    const char* name;
    std::function<void(platform::reactive::PassthroughSubject<std::string, int>&)> send;
    Strings expected;
};

void PrintTo(const SinkCase& c, std::ostream* os) {
    *os << c.name;
}

class ReplySinkTest : public ReplyTest, public ::testing::WithParamInterface<SinkCase> {};

const SinkCase kSinkCases[] = {
    {"AValueLeaves", [](auto& s) { s.send("v"); }, {"v"}},
    {"OnlyTheFirstValueIsWritten", [](auto& s) { s.send("v"); s.send("w"); }, {"v"}},
    {"AFailureLeaves", [](auto& s) { s.send(platform::reactive::Completion<int>::failure(4)); }, {"failed 4"}},
    {"AFinishWithoutAValueLeavesWritingNothing",
     [](auto& s) { s.send(platform::reactive::Completion<int>::finished()); }, {}},
};

} // namespace

TEST_P(ReplySinkTest, LeavesOnTheFirstOfValueFailureOrFinish) {
    platform::reactive::PassthroughSubject<std::string, int> subject;
    auto join = reply_.join();
    // The subscription must stay in a named variable, because destroying it cancels the sink and
    // makes its part leave early.
    auto subscription = join.sink(platform::reactive::AnyPublisher<std::string, int>(subject), std::weak_ptr(screen_), writer(),
                                  [](Screen& s, int code) { s.write("failed " + std::to_string(code)); });
    join.notify(std::weak_ptr(screen_), [](Screen& s) { ++s.joined; });
    GetParam().send(subject);
    runUntilIdle();
    EXPECT_EQ(screen_->written, GetParam().expected);
    // The same for each case, even the finish that writes nothing: the part leaves exactly once
    // however the publisher ends.
    EXPECT_EQ(screen_->joined, 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, ReplySinkTest, ::testing::ValuesIn(kSinkCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReplyTest, ACancelledSubscriptionLeavesTheGroup) {
    platform::reactive::PassthroughSubject<std::string, int> subject;
    auto join = reply_.join();
    {
        // The inner scope destroys the subscription before anything is sent. The subject outlives
        // it, so the cancellation alone must make the part leave.
        auto subscription = join.sink(platform::reactive::AnyPublisher<std::string, int>(subject), std::weak_ptr(screen_), writer(),
                                      [](Screen&, int) {});
    }
    join.notify(std::weak_ptr(screen_), [](Screen& s) { ++s.joined; });
    runUntilIdle();
    EXPECT_EQ(screen_->joined, 1);
}

namespace {

// Counts the copies made of it (a whole decoded answer stands behind one of these).
struct Answer {
    // Shared by an answer and its copies, so a copy made anywhere along the way shows up in the
    // final one. A move passes the pointer on and leaves the source null.
    std::shared_ptr<int> copies = std::make_shared<int>(0);
    Answer() = default;
    Answer(const Answer& other) : copies(other.copies) { ++*copies; }
    Answer(Answer&&) = default;
    Answer& operator=(const Answer& other) {
        copies = other.copies;
        ++*copies;
        return *this;
    }
    Answer& operator=(Answer&&) = default;
};

struct Keeper {
    // Empty until a handler stores an answer, which tells "not delivered" apart from "delivered".
    std::optional<Answer> kept;
};

} // namespace

// An answer handed over as an rvalue reaches a handler that keeps it with no copy on the way, by
// `latest` and by a join's part; one given as an lvalue is copied once, into the hop.
TEST_F(ReplyTest, AnAnswerHandedOverTravelsByMoveToTheHandlerThatKeepsIt) {
    auto keeper = std::make_shared<Keeper>();
    // Takes an rvalue reference, so a wrapper must pass the answer on as an rvalue for this to
    // compile.
    auto keep = [](Keeper& k, Answer&& a) { k.kept = std::move(a); };
    Answer moved;
    reply_.latest(std::weak_ptr(keeper), keep)(std::move(moved));
    runUntilIdle();
    ASSERT_TRUE(keeper->kept);
    // Read through the kept answer, because `moved.copies` is null after the move.
    EXPECT_EQ(*keeper->kept->copies, 0) << "latest copied the answer";

    // Emptied so that the next assertion proves a new delivery and not the previous one.
    keeper->kept.reset();
    Answer lent;
    reply_.latest(std::weak_ptr(keeper), keep)(lent);
    runUntilIdle();
    ASSERT_TRUE(keeper->kept);
    // `lent` was not moved from, so its counter is still readable: one copy on entry, then moves
    // up to the keeper, gives 1.
    EXPECT_EQ(*lent.copies, 1) << "an lvalue is copied once, into the hop";

    keeper->kept.reset();
    Answer part;
    reply_.join().part(std::weak_ptr(keeper), keep)(std::move(part));
    runUntilIdle();
    ASSERT_TRUE(keeper->kept);
    EXPECT_EQ(*keeper->kept->copies, 0) << "a part copied the answer";
}
