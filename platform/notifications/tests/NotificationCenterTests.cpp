/*
 * Exercises the notification centre through its public interface, and covers order and threads of
 * delivery, filtering by name and sender, and the lifetimes of tokens, targets and senders. The
 * tests in the fixture get a fresh centre each, so registrations do not carry over between them;
 * the shared default centre has its own test. Observers record what they hear in local variables,
 * and the test then compares those records. Where another thread needs the main queue, the test
 * pumps it with runUntil() instead of joining straight away, since a blocked main thread could not
 * run the observer.
 */
#include "platform/notifications/NotificationCenter.hpp"

#include <atomic>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/dispatch/RunLoop.hpp"
#include "testing/MainQueuePump.hpp"

using namespace platform::notifications;
using platform::AnyMap;
using platform::AnyValue;
using platform::dispatch::DispatchQueue;
using platform::dispatch::DispatchSemaphore;
using platform::dispatch::isMainThread;

namespace {

// Serves as a sender; filters tell two of them apart by ownership, not by id.
struct Sender {
    int id = 0;
};

class Listener {
public:
    // Matches the member-function form of addObserver() and records the order in which names
    // arrive.
    void heard(const Notification& n) { names.push_back(n.name); }
    std::vector<std::string> names;
};

class NotificationCenterTest : public testing::MainQueueTest {
protected:
    std::shared_ptr<NotificationCenter> center = NotificationCenter::create();
};

} // namespace

TEST_F(NotificationCenterTest, ObserversWithoutQueueRunInlineOnThePostingThreadInOrder) {
    std::vector<std::pair<int, std::thread::id>> calls;
    // The token needs a named variable: a discarded one would remove the observer at the end of
    // the statement.
    auto first = center->addObserver(
        "Ping", [&](const Notification&) { calls.emplace_back(1, std::this_thread::get_id()); });
    auto second = center->addObserver(
        "Ping", [&](const Notification&) { calls.emplace_back(2, std::this_thread::get_id()); });

    center->post("Ping");
    ASSERT_EQ(calls.size(), 2u);
    // The thread id is compared too, which shows that the block ran on the caller and was not
    // handed over.
    EXPECT_EQ(calls[0], std::make_pair(1, std::this_thread::get_id()));
    EXPECT_EQ(calls[1], std::make_pair(2, std::this_thread::get_id()));

    calls.clear();
    std::thread::id poster;
    // Joining before the checks makes it fine to read poster and calls here without a lock.
    std::thread([&] {
        poster = std::this_thread::get_id();
        center->post("Ping");
    }).join();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].second, poster);
    EXPECT_EQ(calls[1].second, poster);
}

TEST_F(NotificationCenterTest, QueueObserversRunOnTheirQueueBeforePostReturns) {
    auto queue = DispatchQueue::create("listener");
    std::atomic<bool> ranOnQueue{false};
    // The notification is passed through to the queue, so the check covers both the place of the
    // call and its user info.
    auto onQueue = center->addObserver("Event", {}, queue, [&](const Notification& n) {
        ranOnQueue = queue->isCurrent() && n.userInfo["k"] == AnyValue(1);
    });
    center->post("Event", {}, AnyMap{{"k", 1}});
    EXPECT_TRUE(ranOnQueue.load());

    // A main-queue observer, posted from another thread: the poster waits for the turn.
    bool ranOnMain = false;
    // The observer can run only when the main queue gets a turn, which runUntil() provides below.
    auto onMain = center->addObserver("Main", {}, DispatchQueue::main(),
                                      [&](const Notification&) { ranOnMain = isMainThread(); });
    std::atomic<bool> posted{false};
    std::atomic<bool> observerDoneBeforeReturn{false};
    std::thread poster([&] {
        center->post("Main");
        // Copied on the poster right after post() returns. Had post() returned early, ranOnMain
        // could still be false here.
        observerDoneBeforeReturn = ranOnMain;
        posted = true;
    });
    // Pump before joining: the poster is blocked until the main queue runs its observer, so
    // joining first would deadlock.
    ASSERT_TRUE(runUntil([&] { return posted.load(); }));
    poster.join();
    EXPECT_TRUE(observerDoneBeforeReturn.load());
}

TEST_F(NotificationCenterTest, PostingFromTheObserversOwnQueueRunsItInline) {
    auto queue = DispatchQueue::create("own");
    int heard = 0;
    // Both observers listen to the same name, so each post adds 2 to heard, one call inline and
    // one through sync().
    auto onQueue = center->addObserver("X", {}, queue, [&](const Notification&) { ++heard; });
    auto onMain = center->addObserver("X", {}, DispatchQueue::main(), [&](const Notification&) { ++heard; });
    // From the queue: the queue observer inline; the main one needs a main turn.
    std::atomic<bool> done{false};
    // Posting asynchronously leaves the main thread free to pump, which the main-queue observer
    // needs while this queue waits for it.
    queue->async([&] {
        center->post("X");
        done = true;
    });
    ASSERT_TRUE(runUntil([&] { return done.load(); }));
    EXPECT_EQ(heard, 2);
    // From main: the main observer inline, the queue one on its queue.
    center->post("X");
    EXPECT_EQ(heard, 4);
}

// Runs one observer against one post for each row, so a failure points to a single combination of
// name and filter.
TEST_F(NotificationCenterTest, ObserversFilterByNameAndObject) {
    auto a = std::make_shared<Sender>(Sender{1});
    auto b = std::make_shared<Sender>(Sender{2});
    struct Case {
        const char* name;
        std::optional<NotificationName> observedName;
        ObjectFilter filter;
        NotificationName postedName;
        AnyValue postedObject;
        bool heard;
    };
    // A shared_ptr in the filter column converts to an identity filter, {} to one that accepts any
    // sender. For "other object" the boxed b has another owner than a, so matches() returns false
    // although the names agree.
    const Case cases[] = {
        {"name, any object", "N", {}, "N", AnyValue::box(a), true},
        {"name, no object", "N", {}, "N", {}, true},
        {"other name", "N", {}, "M", {}, false},
        {"every name", std::nullopt, {}, "M", {}, true},
        {"same object", "N", a, "N", AnyValue::box(a), true},
        {"other object", "N", a, "N", AnyValue::box(b), false},
        {"object filter, none posted", "N", a, "N", {}, false},
        {"value filter", "N", ObjectFilter::value("profile"), "N", "profile", true},
        {"value filter, other value", "N", ObjectFilter::value("profile"), "N", "other", false},
        {"null pointer filter hears all", "N", std::shared_ptr<Sender>(), "N", AnyValue::box(b), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bool heard = false;
        // The token lives for one pass of the loop, so an observer from an earlier row cannot hear
        // a later post.
        auto token = center->addObserver(c.observedName, c.filter, nullptr,
                                         [&](const Notification&) { heard = true; });
        center->post(c.postedName, c.postedObject);
        EXPECT_EQ(heard, c.heard);
    }
}

// Observers of one name and of every name interleave in registration order, and a removed
// one is gone whichever list it was found through.
TEST_F(NotificationCenterTest, NamedAndUnnamedObserversRunInRegistrationOrder) {
    std::vector<std::string> calls;
    // Builds a block that logs its tag and the posted name, such as "a1:A". The tag is copied
    // because the block outlives the call to record().
    auto record = [&](std::string tag) {
        return [&calls, tag](const Notification& n) { calls.push_back(tag + ":" + n.name); };
    };
    // Registered alternately so that ids run 1 to 5: the unnamed list holds 1 and 4, "A" holds 2
    // and 5, and "B" holds 3. Posting "A" must merge them as 1, 2, 4, 5.
    auto any1 = center->addObserver(std::nullopt, record("any1"));
    auto a1 = center->addObserver("A", record("a1"));
    auto b1 = center->addObserver("B", record("b1"));
    auto any2 = center->addObserver(std::nullopt, record("any2"));
    auto a2 = center->addObserver("A", record("a2"));

    const struct {
        const char* name;
        std::vector<std::string> expected;
    } cases[] = {
        {"A", {"any1:A", "a1:A", "any2:A", "a2:A"}},
        {"B", {"any1:B", "b1:B", "any2:B"}},
        {"C", {"any1:C", "any2:C"}},
    };
    for (const auto& c : cases) {
        calls.clear();
        center->post(c.name);
        EXPECT_EQ(calls, c.expected) << c.name;
    }

    // Takes one from the unnamed list, one of two from "A" and the last one from "B", which also
    // drops that name's list.
    any1.remove();
    a1.remove();
    b1.remove();
    calls.clear();
    center->post("A");
    center->post("B");
    EXPECT_EQ(calls, (std::vector<std::string>{"any2:A", "a2:A", "any2:B"}));
    // The list for "B" has to be created again, and b2 has a higher id than any2, so it runs after
    // it.
    auto b2 = center->addObserver("B", record("b2"));
    calls.clear();
    center->post("B");
    EXPECT_EQ(calls, (std::vector<std::string>{"any2:B", "b2:B"}));
    // Left are any2, a2 and b2.
    EXPECT_EQ(center->observerCount(), 3u);
}

TEST_F(NotificationCenterTest, SenderReadsBackAndIsNotKeptAliveByAFilter) {
    auto sender = std::make_shared<Sender>(Sender{7});
    std::weak_ptr<Sender> watch = sender;
    std::shared_ptr<Sender> received;
    // objectAs<Sender>() succeeds because post() boxed the same pointer type. The copy it returns
    // is a strong reference.
    auto token = center->addObserver("S", sender, nullptr,
                                     [&](const Notification& n) { received = n.objectAs<Sender>(); });
    center->post("S", sender);
    ASSERT_TRUE(received);
    EXPECT_EQ(received->id, 7);
    // Both strong references must go before the check; after that only the filter's weak one is
    // left.
    received.reset();
    sender.reset();
    EXPECT_TRUE(watch.expired());

    // A new sender, even at the same address, is not the filtered one.
    bool heard = false;
    // The filter's sender is a temporary that dies with this statement. The filter is still not
    // empty, so it goes on rejecting other senders instead of accepting any.
    auto other = center->addObserver("T", std::make_shared<Sender>(), nullptr,
                                     [&](const Notification&) { heard = true; });
    center->post("T", std::make_shared<Sender>());
    EXPECT_FALSE(heard);
}

TEST_F(NotificationCenterTest, TokensRemoveTheirObserver) {
    int heard = 0;
    {
        // Leaving the inner scope destroys the token, which removes the observer before the second
        // post.
        auto token = center->addObserver("R", [&](const Notification&) { ++heard; });
        center->post("R");
    }
    center->post("R"); // destroyed token
    EXPECT_EQ(heard, 1);

    auto token = center->addObserver("R", [&](const Notification&) { ++heard; });
    NotificationToken moved = std::move(token);
    // Moving sets the source id to 0, so destroying the old token leaves the observer registered.
    EXPECT_FALSE(token.isActive());
    center->post("R");
    EXPECT_EQ(heard, 2);
    center->removeObserver(moved);
    center->post("R");
    EXPECT_EQ(heard, 2);
    EXPECT_EQ(center->observerCount(), 0u);

    // Tokens outliving their centre are harmless.
    auto orphan = NotificationCenter::create()->addObserver("R", [](const Notification&) {});
    // The centre was a temporary and took its registry with it, so the token's weak reference no
    // longer locks and remove() only clears the token.
    orphan.remove();
}

// Checks that a post works from the entries it matched at the start, yet does not call one that
// was removed before its turn.
TEST_F(NotificationCenterTest, ChangesDuringAPost) {
    std::vector<std::string> calls;
    // Declared ahead of the observers because their blocks capture these tokens by reference and
    // assign or remove them later.
    NotificationToken second;
    NotificationToken added;
    NotificationToken self;
    auto first = center->addObserver("P", [&](const Notification&) {
        calls.push_back("first");
        // The post has already matched second, so its block is stopped by the removed flag when
        // its turn comes.
        second.remove();
        // Registered after the match was made, so it is first heard on the next post.
        added = center->addObserver("P", [&](const Notification&) { calls.push_back("added"); });
    });
    second = center->addObserver("P", [&](const Notification&) { calls.push_back("second"); });
    self = center->addObserver("P", [&](const Notification&) {
        calls.push_back("self");
        self.remove(); // from its own block: no wait on itself
    });
    center->post("P");
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "self"}));
    calls.clear();
    // Keeps the next post from registering yet another observer; only "added" is then left, as
    // self and second are already gone.
    first.remove();
    center->post("P");
    EXPECT_EQ(calls, (std::vector<std::string>{"added"}));
}

TEST_F(NotificationCenterTest, RemovalWaitsForACallInProgressElsewhere) {
    auto entered = DispatchSemaphore::create(0);
    auto release = DispatchSemaphore::create(0);
    std::atomic<bool> removed{false};
    std::atomic<bool> removedWhileRunning{false};
    // The block stays in progress until release is signalled, then notes whether removal had
    // already returned.
    auto token = center->addObserver("Slow", [&](const Notification&) {
        entered->signal();
        release->wait();
        removedWhileRunning = removed.load();
    });
    std::thread poster([&] { center->post("Slow"); });
    // Ensures the block has started before the remover does; a removal that came first would leave
    // nothing to wait for.
    entered->wait();
    std::thread remover([&] {
        token.remove();
        removed = true;
    });
    release->signal();
    poster.join();
    remover.join();
    EXPECT_TRUE(removed.load());
    // Holds however the threads interleave: removed is set only after token.remove() returns, and
    // that needs the block to have finished.
    EXPECT_FALSE(removedWhileRunning.load());
}

TEST_F(NotificationCenterTest, TargetActionObserversAreHeldWeakly) {
    auto listener = std::make_shared<Listener>();
    center->addObserver(listener, &Listener::heard, "A");
    // The template argument is spelled out because T cannot be deduced from a lambda where a
    // std::function is expected.
    center->addObserver<Listener>(
        listener, [](Listener& l, const Notification& n) { l.names.push_back("closure " + n.name); }, "B");
    center->post("A");
    center->post("B");
    EXPECT_EQ(listener->names, (std::vector<std::string>{"A", "closure B"}));

    // Removes the "A" registration only. The next two posts therefore add one name, taking the
    // count from 2 to 3.
    center->removeObserver(listener, NotificationName("A"));
    center->post("A");
    center->post("B");
    EXPECT_EQ(listener->names.size(), 3u);

    std::weak_ptr<Listener> watch = listener;
    listener.reset();
    EXPECT_TRUE(watch.expired()); // the centre did not keep it
    center->post("B");            // skipped, and dropped
    EXPECT_EQ(center->observerCount(), 0u);

    auto again = std::make_shared<Listener>();
    center->addObserver(again, &Listener::heard, "A");
    // With no name given, the target's registrations go whatever they listen to.
    center->removeObserver(again);
    center->post("A");
    EXPECT_TRUE(again->names.empty());
}

TEST_F(NotificationCenterTest, ConcurrentPostsAndRegistrations) {
    std::atomic<int> heard{0};
    // Registered before the threads start and kept to the end, so it must hear every "C" post.
    auto steady = center->addObserver("C", [&](const Notification&) { ++heard; });
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 200; ++i)
                center->post("C");
        });
        // These threads add and remove short-lived observers while others post the same name, so a
        // removal may have to wait for a call in progress. Their own posts use "D", which has no
        // observer.
        threads.emplace_back([&] {
            for (int i = 0; i < 200; ++i) {
                auto token = center->addObserver("C", [](const Notification&) {});
                center->post("D");
            }
        });
    }
    for (auto& t : threads)
        t.join();
    // Four posting threads with 200 posts each give 800; a lost or doubled delivery would change
    // the sum.
    EXPECT_EQ(heard.load(), 800);
    // The short-lived tokens are all destroyed by now, which leaves steady.
    EXPECT_EQ(center->observerCount(), 1u);
}

TEST_F(NotificationCenterTest, DefaultCenterIsShared) {
    EXPECT_EQ(NotificationCenter::defaultCenter(), NotificationCenter::defaultCenter());
    bool heard = false;
    // The default centre outlives the test, so the token matters here: it removes the block before
    // its captured reference to heard could be used again.
    auto token = NotificationCenter::defaultCenter()->addObserver("RemoteConfigFetched",
                                                                  [&](const Notification&) { heard = true; });
    NotificationCenter::defaultCenter()->post("RemoteConfigFetched");
    EXPECT_TRUE(heard);
}
