// Synchronous semantics: sources, subscription life, cancellation and the operators.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/reactive/tests/Recorder.hpp"

namespace reactive_test {
namespace {

using platform::Error;
using platform::GenericError;
using platform::Result;
using platform::Unit;

// These checks run at compile time, so a source, subject or erased publisher that stops meeting
// the concept breaks the build instead of failing a test at run time.
static_assert(PublisherType<Just<int>> && PublisherType<PassthroughSubject<int, Oops>> &&
              PublisherType<Future<int, Oops>> && PublisherType<AnyPublisher<int, Never>>);
// The concept must also turn types away: a plain value and a completion are not publishers, and a
// concept that accepted them would let operators bind to the wrong argument.
static_assert(!PublisherType<int> && !PublisherType<Completion<Oops>>);

// ---- nothing happens before subscription; each subscription does its work anew

TEST(ReactiveSubscription, NothingRunsUntilSubscribedAndEachSubscriptionRunsAgain) {
    // One counter for each place where work could start too early: the factory of the deferred
    // source, the start function of the created one, and the closure of the map stage on top of
    // it.
    int factoryCalls = 0, starts = 0, mapCalls = 0;
    auto deferred = Deferred([&] {
        ++factoryCalls;
        return Just(factoryCalls);
    });
    auto created = Publisher<int, Oops>::create([&](Emitter<int, Oops> e) {
        // The value sent depends on the run, which shows that a second subscription really starts
        // again instead of replaying: run 1 sends 10, which map turns into 11, and run 2 sends 20,
        // which becomes 21.
        ++starts;
        e.send(starts * 10);
        e.finish();
        // An empty function stands for no cancel action. The stream has already finished by this
        // point, so there is nothing left to stop.
        return std::function<void()>();
    });
    auto mapped = created.map([&](int v) {
        ++mapCalls;
        return v + 1;
    });
    // These three checks must stay between building the chains and the first record call, because
    // recording is what subscribes. Moved lower, they could no longer tell lazy work from eager
    // work.
    EXPECT_EQ(factoryCalls, 0);
    EXPECT_EQ(starts, 0);
    EXPECT_EQ(mapCalls, 0);

    EXPECT_EQ(record(deferred)->log(), (Log{"1", "finished"}));
    EXPECT_EQ(record(deferred)->log(), (Log{"2", "finished"}));
    EXPECT_EQ(record(mapped)->log(), (Log{"11", "finished"}));
    EXPECT_EQ(record(mapped)->log(), (Log{"21", "finished"}));
    EXPECT_EQ(factoryCalls, 2);
    EXPECT_EQ(starts, 2);
    EXPECT_EQ(mapCalls, 2);
}

TEST(ReactiveSubscription, SimpleSources) {
    // Each case keeps its publisher inside a function, so it is built, subscribed and read within
    // the loop, and a mismatch is reported under the case's name.
    struct Case {
        const char* name;
        std::function<Log()> run;
        Log expected;
    };
    // The sources differ in how they end. Just sends its value and then finishes, Fail ends with
    // no value, Empty finishes at once, and Empty given false neither sends nor ends, so its log
    // stays empty. A default-made AnyPublisher acts like Empty.
    const std::vector<Case> cases = {
        {"Just", [] { return record(Just(7))->log(); }, {"7", "finished"}},
        {"Fail", [] { return record(Fail<int, Oops>(Oops{3}))->log(); }, {"failure:oops3"}},
        {"Empty", [] { return record(Empty<int>())->log(); }, {"finished"}},
        {"Empty kept open", [] { return record(Empty<int>(false))->log(); }, {}},
        {"default publisher", [] { return record(AnyPublisher<int, Oops>())->log(); }, {"finished"}},
        {"Deferred of Fail",
         [] { return record(Deferred([] { return Fail<int, Oops>(Oops{1}); }))->log(); },
         {"failure:oops1"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.run(), c.expected) << c.name;
}

// ---- cancellation

struct Tracker {};

TEST(ReactiveCancellation, CancelStopsDeliveryAndReleasesTheChain) {
    PassthroughSubject<int> subject;
    auto tracker = std::make_shared<Tracker>();
    std::weak_ptr<Tracker> watch = tracker;
    std::vector<int> got;
    // The tracker is moved, not copied, into the map closure, leaving the test with just the weak
    // pointer. The weak pointer therefore expires exactly when that closure is destroyed; a strong
    // copy kept here would make the later check fail.
    AnyCancellable c =
        subject.map([t = std::move(tracker)](int v) { return v * 2; }).sink([&](int v) { got.push_back(v); });
    subject.send(1);
    EXPECT_EQ(subject.subscriberCount(), 1u);
    c.cancel();
    subject.send(2);
    EXPECT_EQ(got, (std::vector<int>{2}));
    EXPECT_EQ(subject.subscriberCount(), 0u);
    // The handle c is still in scope here, so the release is due to the cancel call itself and not
    // to the handle's destruction.
    EXPECT_TRUE(watch.expired()) << "the map stage and its closure are released on cancel";
    EXPECT_FALSE(c.isActive());
    c.cancel(); // twice is harmless
}

TEST(ReactiveCancellation, LastCopyDestroyedCancelsAndReplacingCancelsTheOld) {
    PassthroughSubject<int> subject;
    std::vector<std::string> got;
    {
        AnyCancellable c = subject.sink([&](int v) { got.push_back("a" + text(v)); });
        // Copies of a handle share one subscription. Emptying c below therefore leaves the stream
        // running, and value 2 still arrives; the subscription ends when the block closes and
        // takes the last copy with it, so value 3 is not recorded.
        AnyCancellable copy = c;
        subject.send(1);
        c = AnyCancellable();
        subject.send(2); // the copy still holds it
    }
    subject.send(3);
    EXPECT_EQ(got, (std::vector<std::string>{"a1", "a2"}));

    AnyCancellable stored = subject.sink([&](int v) { got.push_back("b" + text(v)); });
    // The right-hand side subscribes before the assignment lets go of the old handle, so both
    // subscriptions exist for a moment. Nothing is sent in between, and by the next send the old
    // one is gone.
    stored = subject.sink([&](int v) { got.push_back("c" + text(v)); });
    subject.send(4);
    EXPECT_EQ(subject.subscriberCount(), 1u);
    EXPECT_EQ(got.back(), "c4");
    // Looking at the last entry is not enough: if the old subscription were still alive, the log
    // would hold b4 followed by c4 and would still end in c4.
    EXPECT_EQ(std::count(got.begin(), got.end(), "b4"), 0);
}

TEST(ReactiveCancellation, StoreInContainersKeepsSubscriptionsUntilTheContainerGoes) {
    PassthroughSubject<int> subject;
    int count = 0;
    {
        // Both containers live in this inner block, so leaving it destroys the stored handles
        // together with the local one, and the subject should then have no subscribers left.
        std::vector<AnyCancellable> bag;
        std::set<AnyCancellable> set;
        subject.sink([&](int) { ++count; }).store(bag);
        subject.sink([&](int) { ++count; }).store(set);
        auto extra = subject.sink([&](int) { ++count; });
        // A set tells handles apart by their subscription. The temporary stored above is one entry
        // and this one is the second, so storing it again leaves the size at 2, while three
        // separate subscriptions each count the single send.
        extra.store(set);
        extra.store(set); // the same subscription once
        EXPECT_EQ(set.size(), 2u);
        subject.send(1);
        EXPECT_EQ(count, 3);
    }
    subject.send(2);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(subject.subscriberCount(), 0u);
}

TEST(ReactiveCancellation, CreateRunsItsCancelActionOnlyForAnUnfinishedSubscription) {
    int cancels = 0;
    // The emitter is kept outside the start function so the test can drive the stream by hand.
    // Each new subscription overwrites it: up to the second record call it feeds r, and after that
    // it feeds r2.
    std::optional<Emitter<int, Oops>> held;
    auto p = Publisher<int, Oops>::create([&](Emitter<int, Oops> e) {
        held = e;
        return std::function<void()>([&] { ++cancels; });
    });

    auto r = record(p);
    held->send(1);
    r->cancel();
    // A second cancel must not run the action again, and the later send and finish through the
    // held emitter must not reach the log. The count of 1 and the single logged value below check
    // both.
    r->cancel();
    held->send(2);
    held->finish();
    EXPECT_EQ(r->log(), (Log{"1"}));
    EXPECT_EQ(cancels, 1);
    EXPECT_TRUE(held->isCancelled());

    auto r2 = record(p);
    held->send(3);
    held->finish();
    // The first ending wins. After finish, this failure is dropped, and the cancel that follows
    // finds a stream already over, so the count stays at the 1 left by the first subscription.
    held->fail(Oops{1});
    r2->cancel();
    EXPECT_EQ(r2->log(), (Log{"3", "finished"}));
    EXPECT_EQ(cancels, 1) << "no cancel after a completion";
}

// Cancels its subscription from inside its first value.
struct CancelOnFirstValue final : Subscriber<int, Never> {
    Log log;
    // The subscriber holds its own subscription so that it can cancel from inside a delivery. The
    // value handler uses it without a null check, relying on the rule that the subscription
    // arrives before the first value.
    SubscriptionPtr s;
    void receiveSubscription(SubscriptionPtr sub) override { s = std::move(sub); }
    void receiveValue(const int& v) override {
        log.push_back(text(v));
        s->cancel();
    }
    void receiveCompletion(const Completion<Never>&) override { log.push_back("finished"); }
};

TEST(ReactiveCancellation, CancelFromInsideASynchronousDelivery) {
    // The start function sends synchronously; the cancel comes before it has returned its action.
    int cancels = 0;
    // The whole stream runs inside the start function, so the cancel triggered by value 1 comes
    // before there is an action to call. It has to be remembered: value 2 and the finish are
    // dropped, and the action runs once it is returned.
    auto created = Publisher<int, Never>::create([&](Emitter<int, Never> e) {
        e.send(1);
        e.send(2);
        e.finish();
        return std::function<void()>([&] { ++cancels; });
    });
    auto a = std::make_shared<CancelOnFirstValue>();
    created.subscribe(a);
    EXPECT_EQ(a->log, (Log{"1"}));
    EXPECT_EQ(cancels, 1) << "the action runs as soon as the start function returns it";

    auto b = std::make_shared<CancelOnFirstValue>();
    // Just sends its value and its completion back to back, so the cancel made while 6 (5 + 1) is
    // being handled has to be noticed between the two, through the map stage.
    Just(5).map([](int v) { return v + 1; }).subscribe(b);
    EXPECT_EQ(b->log, (Log{"6"})) << "no completion after the cancel";

    PassthroughSubject<int> subject;
    auto c = std::make_shared<CancelOnFirstValue>();
    subject.subscribe(c);
    subject.send(1);
    subject.send(2);
    EXPECT_EQ(c->log, (Log{"1"}));
    EXPECT_EQ(subject.subscriberCount(), 0u);
    // Each subscriber still holds its subscription. If that subscription held the subscriber in
    // turn, the two would keep each other alive, so the test breaks the link by hand.
    a->s.reset();
    b->s.reset();
    c->s.reset();
}

TEST(ReactiveCancellation, CancelInsideADeliveryReleasesTheChainWhenTheDeliveryEnds) {
    PassthroughSubject<int> subject;
    auto tracker = std::make_shared<Tracker>();
    std::weak_ptr<Tracker> watch = tracker;
    Log log;
    // Declared before it is assigned because the sink closure refers to it by reference. The
    // closure first runs on the send below, when the handle has already been filled in.
    AnyCancellable self;
    self = subject.map([t = std::move(tracker)](int v) { return v; }).sink([&](int v) {
        log.push_back(text(v));
        self.cancel();
        EXPECT_FALSE(watch.expired()) << "still held by the delivery under way";
    });
    // A second subscriber shows that a cancel made in the middle of a delivery affects just the
    // one that asked: this one gets value 1 in the same round and value 2 afterwards.
    auto other = subject.sink([&](int v) { log.push_back("other" + text(v)); });
    subject.send(1);
    // Checked straight after send returns, before anything else touches the subject: the closure
    // that had to survive its own cancel must be gone as soon as the delivery has unwound.
    EXPECT_TRUE(watch.expired());
    subject.send(2);
    EXPECT_EQ(log, (Log{"1", "other1", "other2"}));
}

// A source that counts its subscriptions and the runs of its cancel action, like a data task.
struct CountingSource {
    int starts = 0;
    int cancels = 0;
    Publisher<int, Oops> publisher() {
        // The closures capture this, so the source object must outlive its subscriptions. The loop
        // below declares the source before the handle, which means the handle is destroyed first.
        return Publisher<int, Oops>::create([this](Emitter<int, Oops> e) {
            ++starts;
            // One value and no completion: the value makes flatMap open its inner stream, and the
            // missing end keeps the subscription unfinished, so a later cancel still has an action
            // to run.
            e.send(1);
            return std::function<void()>([this] { ++cancels; });
        });
    }
};

TEST(ReactiveCancellation, CancelReachesTheSourceThroughEveryOperator) {
    using P = Publisher<int, Oops>;
    using Chain = std::function<AnyCancellable(P)>;
    // tryMap and unwrap produce the general error type, so the chains that use them first turn
    // Oops into a GenericError carrying the same code.
    auto toGeneric = [](const Oops& e) { return GenericError("Oops", e.code); };
    auto owner = std::make_shared<int>(0);
    struct Case {
        const char* name;
        Chain chain;
    };
    // Takes both a completion and a value handler, each generic, so one helper can subscribe to
    // chains whose output and failure types differ from case to case.
    auto sinkAll = [](const auto& p) { return p.sink([](const auto&) {}, [](const auto&) {}); };
    // The source is placed at each position from which a cancel must travel. For flatMap and
    // catch_ that means once as the upstream and once as the inner or replacement stream. The
    // partners given to combineLatest and zip never end the combined stream, so the cancel is what
    // stops the source.
    const std::vector<Case> cases = {
        {"map", [&](P p) { return sinkAll(p.map([](int v) { return v; })); }},
        {"tryMap",
         [&](P p) {
             return sinkAll(
                 p.mapError(toGeneric).tryMap([](int v) { return Result<int, Error>::success(v); }));
         }},
        {"compactMap",
         [&](P p) { return sinkAll(p.compactMap([](int v) { return std::optional<int>(v); })); }},
        {"filter", [&](P p) { return sinkAll(p.filter([](int) { return true; })); }},
        {"mapError", [&](P p) { return sinkAll(p.mapError([](const Oops& e) { return e; })); }},
        {"catch_", [&](P p) { return sinkAll(p.catch_([](const Oops&) { return Just(0); })); }},
        {"replaceError", [&](P p) { return sinkAll(p.replaceError(0)); }},
        {"removeDuplicates", [&](P p) { return sinkAll(p.removeDuplicates()); }},
        {"handleEvents", [&](P p) { return sinkAll(p.handleEvents({})); }},
        {"flatMap outer", [&](P p) { return sinkAll(p.flatMap([](int v) { return Just(v); })); }},
        {"flatMap inner",
         [&](P p) { return sinkAll(Just(0).setFailureType<Oops>().flatMap([p](int) { return p; })); }},
        {"catch_ replacement",
         [&](P p) { return sinkAll(Fail<int, Oops>(Oops{1}).catch_([p](const Oops&) { return p; })); }},
        {"combineLatest", [&](P p) { return sinkAll(p.combineLatest(Just(0).setFailureType<Oops>())); }},
        {"zip", [&](P p) { return sinkAll(p.zip(PassthroughSubject<int, Oops>())); }},
        {"withUnretained", [&](P p) { return sinkAll(p.withUnretained(owner)); }},
        {"unwrap",
         [&](P p) {
             return sinkAll(p.mapError(toGeneric).map([](int v) { return std::optional<int>(v); }).unwrap([] {
                 return GenericError("Absent", 0);
             }));
         }},
        {"Deferred", [&](P p) { return sinkAll(Deferred([p] { return p; })); }},
        {"eraseToAnyPublisher", [&](P p) { return sinkAll(p.eraseToAnyPublisher()); }},
    };
    for (const auto& c : cases) {
        CountingSource source;
        // Building the case also subscribes, and the source sends its value during that step. One
        // start and no cancel must hold before the handle is cancelled; otherwise the final count
        // of 1 could come from an operator that dropped the source early.
        AnyCancellable sub = c.chain(source.publisher());
        EXPECT_EQ(source.starts, 1) << c.name;
        EXPECT_EQ(source.cancels, 0) << c.name;
        sub.cancel();
        EXPECT_EQ(source.cancels, 1) << c.name;
    }
}

// ---- operators

template <typename P> Log logOf(const P& p) {
    // The log is read as soon as record returns, so this helper suits streams that deliver
    // everything during subscription. A source that sent later would appear here with a partial or
    // empty log.
    return record(p)->log();
}

TEST(ReactiveOperators, TransformingAndFilteringTable) {
    // Builds a stream that sends the listed values and then ends: with a failure if one is given,
    // otherwise by finishing. For example, numbers({1}, Oops{2}) logs 1 and then failure:oops2.
    // The list and the ending are captured by value because the publisher outlives this call.
    auto numbers = [](std::vector<int> vs, std::optional<Oops> end = std::nullopt) {
        return Publisher<int, Oops>::create([vs, end](Emitter<int, Oops> e) {
            for (int v : vs)
                e.send(v);
            if (end)
                e.fail(*end);
            else
                e.finish();
            return std::function<void()>();
        });
    };
    auto toGeneric = [](const Oops& e) { return GenericError("Oops", e.code); };
    struct Case {
        const char* name;
        std::function<Log()> run;
        Log expected;
    };
    const std::vector<Case> cases = {
        {"map",
         [&] {
             return logOf(numbers({1, 2}).map([](int v) { return "v" + text(v); }));
         },
         {"v1", "v2", "finished"}},
        {"map passes failure",
         [&] { return logOf(numbers({1}, Oops{2}).map([](int v) { return v; })); },
         {"1", "failure:oops2"}},
        {"filter",
         [&] {
             return logOf(numbers({1, 2, 3, 4}).filter([](int v) { return v % 2 == 0; }));
         },
         {"2", "4", "finished"}},
        {"compactMap",
         [&] {
             // An absent result drops the value without ending the stream: 1 becomes "10", 2 is
             // skipped and 3 becomes "30". The optional also carries a change of type, from int to
             // string.
             return logOf(numbers({1, 2, 3}).compactMap(
                 [](int v) { return v == 2 ? std::nullopt : std::optional<std::string>(text(v * 10)); }));
         },
         {"10", "30", "finished"}},
        {"tryMap failure stops the stream",
         [&] {
             // A failed result ends the stream in place of a value. The 2 turns into Parse:9, and
             // the source's 3 and its own finish are ignored after that.
             return logOf(numbers({1, 2, 3}).mapError(toGeneric).tryMap([](int v) -> Result<int, Error> {
                 if (v == 2)
                     return Result<int, Error>::failure(GenericError("Parse", 9));
                 return Result<int, Error>::success(v);
             }));
         },
         {"1", "failure:Parse:9"}},
        {"tryMap widens upstream failure",
         [&] {
             // The closure is not called here. The upstream failure has a narrower type than the
             // one tryMap emits, so it is widened to Error on the way and must keep its domain and
             // code.
             return logOf(Fail<int, GenericError>(GenericError("Net", 4)).tryMap([](int v) {
                 return Result<int, Error>::success(v);
             }));
         },
         {"failure:Net:4"}},
        {"mapError",
         [&] {
             return logOf(numbers({1}, Oops{2}).mapError([](const Oops& e) { return Oops{e.code * 10}; }));
         },
         {"1", "failure:oops20"}},
        {"replaceError",
         [&] { return logOf(numbers({1}, Oops{2}).replaceError(99)); },
         {"1", "99", "finished"}},
        {"replaceError without failure",
         [&] { return logOf(numbers({1}).replaceError(99)); },
         {"1", "finished"}},
        {"catch continues with the replacement",
         [&] {
             // The value sent before the failure stays delivered, and the replacement carries on
             // from there: code 2 becomes Just(200), whose completion ends the whole stream.
             return logOf(numbers({1}, Oops{2}).catch_([](const Oops& e) { return Just(e.code * 100); }));
         },
         {"1", "200", "finished"}},
        {"catch into a failing replacement",
         [&] {
             // The catch covers the first upstream alone. When the replacement itself fails, its
             // failure goes downstream as it is and the handler is not called a second time.
             return logOf(numbers({1}, Oops{2}).catch_([&](const Oops&) { return numbers({5}, Oops{6}); }));
         },
         {"1", "5", "failure:oops6"}},
        {"setFailureType", [&] { return logOf(Just(3).setFailureType<Oops>()); }, {"3", "finished"}},
        {"removeDuplicates",
         [&] {
             // Each value is compared with the one before it and not with all that were seen, so
             // the 1 that comes back after the 2s is delivered again.
             return logOf(numbers({1, 1, 2, 2, 1, 3, 3}).removeDuplicates());
         },
         {"1", "2", "1", "3", "finished"}},
        {"removeDuplicates with predicate",
         [&] {
             // The predicate calls two values equal when they share parity: 3 is dropped after 1,
             // 4 passes, 6 is dropped after 4, and 7 passes.
             return logOf(
                 numbers({1, 3, 4, 6, 7}).removeDuplicates([](int a, int b) { return a % 2 == b % 2; }));
         },
         {"1", "4", "7", "finished"}},
        {"unwrap",
         [&] {
             // The zero becomes an absent value, which unwrap turns into a failure. That ends the
             // stream, so the 3 behind it is not delivered.
             return logOf(numbers({1, 0, 3})
                              .mapError(toGeneric)
                              .map([](int v) { return v ? std::optional<int>(v) : std::nullopt; })
                              .unwrap([] { return GenericError("Absent", 1); }));
         },
         {"1", "failure:Absent:1"}},
        {"eraseToAnyPublisher", [&] { return logOf(Just(1).eraseToAnyPublisher()); }, {"1", "finished"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.run(), c.expected) << c.name;
}

TEST(ReactiveOperators, UnwrapEvaluatesItsErrorOnlyWhenAValueIsAbsent) {
    int made = 0;
    // This chain is subscribed to a subject that never sends, which covers the case where building
    // and subscribing alone might call the error closure. It shares the counter with the second
    // chain.
    auto r = record(PassthroughSubject<std::optional<int>>().eraseToAnyPublisher().unwrap([&] {
        ++made;
        return GenericError("Absent", 1);
    }));
    PassthroughSubject<std::optional<int>> subject;
    auto r2 = record(subject.unwrap([&] {
        ++made;
        return GenericError("Absent", 1);
    }));
    // Plain ints become present optionals, so unwrap passes them on. The error closure must stay
    // uncalled through both values and the normal finish.
    subject.send(1);
    subject.send(2);
    subject.send(Completion<Never>::finished());
    EXPECT_EQ(r2->log(), (Log{"1", "2", "finished"}));
    EXPECT_EQ(made, 0);
    r->cancel();
}

TEST(ReactiveOperators, WithUnretainedDropsValuesOnceTheObjectIsGoneButStillCompletes) {
    struct Owner {
        int id = 4;
    };
    auto owner = std::make_shared<Owner>();
    PassthroughSubject<int> subject;
    std::vector<std::string> got;
    bool finished = false;
    auto c = subject.withUnretained(owner).sink([&](const Completion<Never>&) { finished = true; },
                                                [&](const std::tuple<std::shared_ptr<Owner>, int>& t) {
                                                    got.push_back(text(std::get<0>(t)->id) + "/" +
                                                                  text(std::get<1>(t)));
                                                });
    // Checked after subscribing, when the stream already has what it needs to reach the object. A
    // strong reference anywhere in the chain would make this 2 and keep the owner alive past the
    // reset below.
    EXPECT_EQ(owner.use_count(), 1) << "the stream does not own the object";
    subject.send(1);
    subject.send(2);
    owner.reset();
    // The object is gone, so there is nothing to pair with 3 and the value is dropped. The
    // completion that follows needs no object and still gets through.
    subject.send(3);
    subject.send(Completion<Never>::finished());
    EXPECT_EQ(got, (std::vector<std::string>{"4/1", "4/2"}));
    EXPECT_TRUE(finished);
}

TEST(ReactiveOperators, HandleEventsSeesEachEventAndCancel) {
    PassthroughSubject<int, Oops> subject;
    Log events;
    // The hooks belong to the publisher, not to one subscription, so both recordings below write
    // to the same log and a second "subscribe" appears in it.
    auto p =
        subject.handleEvents({.receiveSubscription = [&] { events.push_back("subscribe"); },
                              .receiveOutput = [&](int v) { events.push_back("out" + text(v)); },
                              .receiveCompletion = [&](const Completion<Oops>&) { events.push_back("end"); },
                              .receiveCancel = [&] { events.push_back("cancel"); }});
    auto r = record(p);
    subject.send(1);
    r->cancel();
    // The cancelled subscription no longer sees values, so there is no "out2" in the log. The
    // second subscription is made after this send and misses it as well.
    subject.send(2);
    auto r2 = record(p);
    subject.send(Completion<Oops>::failure(Oops{1}));
    r2->cancel(); // after the end: no cancel event
    EXPECT_EQ(events, (Log{"subscribe", "out1", "cancel", "subscribe", "end"}));
    EXPECT_EQ(r2->log(), (Log{"failure:oops1"}));
}

TEST(ReactiveOperators, SinkWithCompletionAndAssign) {
    struct Model {
        int plain = 0;
        Published<int> published{0};
    };
    auto model = std::make_shared<Model>();
    PassthroughSubject<int> subject;
    // The target is named by a member pointer and its owner. The same call form serves a plain
    // field and a Published one, which is set through its own assignment: 5 goes into the first
    // and 5 * 2 = 10 into the second.
    auto a = subject.assign(&Model::plain, model);
    auto b = subject.map([](int v) { return v * 2; }).assign(&Model::published, model);
    subject.send(5);
    EXPECT_EQ(model->plain, 5);
    EXPECT_EQ(model->published.get(), 10);

    Log log;
    // The completion handler comes first and the value handler second. Fail sends no value, so the
    // log holds just the failure. The error is read after checking isFailure, since a finished
    // completion has none.
    auto c = Fail<int, Oops>(Oops{2}).sink(
        [&](const Completion<Oops>& e) { log.push_back(e.isFailure() ? text(e.error()) : "finished"); },
        [&](int v) { log.push_back(text(v)); });
    EXPECT_EQ(log, (Log{"oops2"}));
}

// Counts the copies made of it: a whole decoded answer stands behind one of these.
struct Counted {
    // The counter is shared by an object and its copies, so the total can be read from any of
    // them, even after the object has been moved on. An object made from a number starts a counter
    // of its own.
    std::shared_ptr<int> copies = std::make_shared<int>(0);
    int value = 0;
    explicit Counted(int v = 0) : value(v) {}
    Counted(const Counted& other) : copies(other.copies), value(other.value) { ++*copies; }
    // Moves are not counted, which is what lets the test tell them from copies. A moved-from
    // object gives up its counter pointer, so it must not be copied afterwards.
    Counted(Counted&&) = default;
    // Assignment drops the target's old counter and joins the source's before adding one, so the
    // copy is charged to the value that was copied.
    Counted& operator=(const Counted& other) {
        copies = other.copies;
        value = other.value;
        ++*copies;
        return *this;
    }
    Counted& operator=(Counted&&) = default;
};

// What tryMap makes is this subscription's own: through replaceError it reaches a sink that keeps
// it with no copy. A subject's value is everyone's: each keeping sink gets a copy of its own,
// and a sink that only reads is lent it.
TEST(ReactiveOperators, AValueOnlyOneSubscriptionHoldsReachesAKeepingSinkUncopied) {
    PassthroughSubject<int, Error> bytes;
    std::shared_ptr<int> madeCopies;
    std::optional<Counted> kept;
    auto decoded = AnyPublisher<int, Error>(bytes)
                       .tryMap([&](int v) {
                           Counted made(v);
                           // The counter has to be picked up before the next line moves the object
                           // away, because the move leaves this pointer empty. The fallback given
                           // to replaceError has its own counter, so copies of it do not disturb
                           // the result.
                           madeCopies = made.copies;
                           return Result<Counted, Error>::success(std::move(made));
                       })
                       .replaceError(Counted(-1))
                       .sink([&](Counted&& c) { kept = std::move(c); });
    bytes.send(7);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->value, 7);
    EXPECT_EQ(*madeCopies, 0) << "the decoded value was copied on its way";

    PassthroughSubject<Counted> shared;
    std::optional<Counted> first, second;
    int read = 0;
    // Three ways for a sink to take a value: by rvalue reference and by value, both of which end
    // up owning it, and by const reference, which only looks. The first two need a copy each,
    // since the subject cannot give its one value away twice.
    auto a = shared.sink([&](Counted&& c) { first = std::move(c); });
    auto b = shared.sink([&](Counted c) { second = std::move(c); });
    auto c = shared.sink([&](const Counted& c) { read = c.value; });
    Counted sent(3);
    shared.send(sent);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(read, 3);
    EXPECT_EQ(*sent.copies, 2) << "one copy for each sink that keeps it, none for the one that reads";
}

// ---- flatMap

TEST(ReactiveFlatMap, MergesInnersAndFinishesAfterTheLastOne) {
    PassthroughSubject<int, Oops> outer;
    std::vector<PassthroughSubject<std::string, Oops>> inners(3);
    // Returning the inner subject by value still works because copies of a subject share their
    // subscribers: what the test later sends through the vector's element reaches the copy that
    // flatMap subscribed to.
    auto r = record(outer.flatMap([&](int i) { return inners[i]; }));
    outer.send(0);
    outer.send(1);
    inners[0].send("a");
    inners[1].send("b");
    inners[0].send("c");
    // The outer stream ends while both inners are open, and then the first inner ends too. Neither
    // may finish the result yet, so the log checked below has no completion until the second inner
    // ends.
    outer.send(Completion<Oops>::finished());
    inners[0].send(Completion<Oops>::finished());
    EXPECT_EQ(r->log(), (Log{"a", "b", "c"}));
    inners[1].send("d");
    inners[1].send(Completion<Oops>::finished());
    EXPECT_EQ(r->log(), (Log{"a", "b", "c", "d", "finished"}));
}

TEST(ReactiveFlatMap, InnerFailureEndsTheStreamAndCancelsTheRest) {
    PassthroughSubject<int, Oops> outer;
    std::vector<PassthroughSubject<int, Oops>> inners(2);
    auto r = record(outer.flatMap([&](int i) { return inners[i]; }));
    outer.send(0);
    outer.send(1);
    inners[0].send(10);
    // One inner's failure ends the merged stream at once. The two sends after it test the parts
    // that were still open: the other inner must be ignored, and the outer value must not open a
    // new subscription to it.
    inners[1].send(Completion<Oops>::failure(Oops{7}));
    inners[0].send(11);
    outer.send(0);
    EXPECT_EQ(r->log(), (Log{"10", "failure:oops7"}));
    EXPECT_EQ(outer.subscriberCount(), 0u) << "upstream cancelled";
    EXPECT_EQ(inners[0].subscriberCount(), 0u) << "the other inner cancelled";
}

TEST(ReactiveFlatMap, OuterFailureAndSynchronousInnersAndNeverInners) {
    auto r = record(Fail<int, Oops>(Oops{1}).flatMap([](int v) { return Just(v); }));
    EXPECT_EQ(r->log(), (Log{"failure:oops1"}));

    // Inner publishers that cannot fail inside a failing outer.
    PassthroughSubject<int, Oops> outer;
    // Each inner finishes during the outer send, and those completions must not end the result:
    // both 3 and 6 arrive before the outer failure closes it.
    auto r2 = record(outer.flatMap([](int v) { return Just(v * 3); }));
    outer.send(1);
    outer.send(2);
    outer.send(Completion<Oops>::failure(Oops{5}));
    EXPECT_EQ(r2->log(), (Log{"3", "6", "failure:oops5"}));

    // A never-failing outer with failing inners.
    auto r3 = record(Just(4).flatMap([](int v) { return Fail<int, Oops>(Oops{v}); }));
    EXPECT_EQ(r3->log(), (Log{"failure:oops4"}));
}

TEST(ReactiveFlatMap, CancelReachesOuterAndInners) {
    PassthroughSubject<int> outer;
    PassthroughSubject<int> inner;
    auto r = record(outer.flatMap([&](int) { return inner; }));
    outer.send(0);
    EXPECT_EQ(inner.subscriberCount(), 1u);
    r->cancel();
    EXPECT_EQ(outer.subscriberCount(), 0u);
    EXPECT_EQ(inner.subscriberCount(), 0u);
    inner.send(1);
    EXPECT_TRUE(r->log().empty());
}

// ---- combineLatest and zip

TEST(ReactiveCombining, OrderingAndCompletionTable) {
    // One scripted event. The number v is the value for a value step and the error code for a fail
    // step; a finish step does not use it.
    struct Step {
        int side; // 0: a, 1: b, 2: c
        enum { value, finish, fail } what;
        int v = 0;
    };
    struct Case {
        const char* name;
        bool zip;
        int arity;
        std::vector<Step> steps;
        Log expected;
    };
    // combineLatest keeps just the newest value of each side: with 1 and 2 sent before the other
    // side's 10, the first pair is (2,10) and 1 is lost. zip queues instead: the same order gives
    // (1,10) and then (2,11), and a surplus 12 waits for a partner that does not come.
    const std::vector<Case> cases = {
        {"latest waits for both",
         false,
         2,
         {{0, Step::value, 1},
          {0, Step::value, 2},
          {1, Step::value, 10},
          {0, Step::value, 3},
          {1, Step::value, 11}},
         {"(2,10)", "(3,10)", "(3,11)"}},
        {"latest finishes when all finished",
         false,
         2,
         {{0, Step::value, 1},
          {1, Step::value, 2},
          {0, Step::finish},
          {1, Step::value, 3},
          {1, Step::finish}},
         {"(1,2)", "(1,3)", "finished"}},
        {"latest with one side never emitting stays open until all finish",
         false,
         2,
         {{0, Step::value, 1}, {0, Step::finish}},
         {}},
        {"latest failure ends it",
         false,
         2,
         {{0, Step::value, 1}, {1, Step::fail, 4}, {0, Step::value, 2}},
         {"failure:oops4"}},
        {"latest of three",
         false,
         3,
         {{0, Step::value, 1}, {1, Step::value, 2}, {2, Step::value, 3}, {1, Step::value, 5}},
         {"(1,2,3)", "(1,5,3)"}},
        {"zip pairs in order",
         true,
         2,
         {{0, Step::value, 1},
          {0, Step::value, 2},
          {1, Step::value, 10},
          {1, Step::value, 11},
          {1, Step::value, 12}},
         {"(1,10)", "(2,11)"}},
        {"zip finishes when a finished side is used up",
         true,
         2,
         {{0, Step::value, 1},
          {0, Step::value, 2},
          {0, Step::finish},
          {1, Step::value, 10},
          {1, Step::value, 11}},
         {"(1,10)", "(2,11)", "finished"}},
        {"zip finishes at once when the finished side has nothing left",
         true,
         2,
         {{0, Step::value, 1}, {1, Step::value, 10}, {1, Step::finish}, {0, Step::value, 2}},
         {"(1,10)", "finished"}},
        {"zip failure", true, 2, {{0, Step::value, 1}, {0, Step::fail, 2}}, {"failure:oops2"}},
        {"zip of three",
         true,
         3,
         {{0, Step::value, 1},
          {1, Step::value, 2},
          {1, Step::value, 4},
          {2, Step::value, 3},
          {0, Step::value, 5},
          {2, Step::value, 6}},
         {"(1,2,3)", "(5,4,6)"}},
    };
    for (const auto& c : cases) {
        std::vector<PassthroughSubject<int, Oops>> s(3);
        // Pairs and triples are different types, so there is one recorder pointer for each. The
        // arity fills exactly one of them, and the other stays null, which is how the later lines
        // pick the log to read.
        std::shared_ptr<Recorder<std::tuple<int, int>, Oops>> r2;
        std::shared_ptr<Recorder<std::tuple<int, int, int>, Oops>> r3;
        if (c.arity == 2)
            r2 = record(c.zip ? s[0].zip(s[1]) : s[0].combineLatest(s[1]));
        else
            r3 = record(c.zip ? s[0].zip(s[1], s[2]) : s[0].combineLatest(s[1], s[2]));
        for (const auto& st : c.steps) {
            if (st.what == Step::value)
                s[st.side].send(st.v);
            else if (st.what == Step::finish)
                s[st.side].send(Completion<Oops>::finished());
            else
                s[st.side].send(Completion<Oops>::failure(Oops{st.v}));
        }
        EXPECT_EQ(r2 ? r2->log() : r3->log(), c.expected) << c.name;
        // Derived from the expected log: the stream ended if the last entry is "finished" or
        // begins with "failure", since rfind from position 0 matches a prefix only. The empty
        // check must come first because back() on an empty log is undefined.
        bool ended = !c.expected.empty() &&
                     (c.expected.back() == "finished" || c.expected.back().rfind("failure", 0) == 0);
        // Release is checked only for ended streams; one that is still open rightly stays
        // subscribed to its sides and is cancelled by hand below.
        if (ended) {
            for (int i = 0; i < c.arity; ++i)
                EXPECT_EQ(s[i].subscriberCount(), 0u) << c.name << ": side " << i << " released";
        }
        if (r2)
            r2->cancel();
        if (r3)
            r3->cancel();
    }
}

TEST(ReactiveCombining, CancelReachesEveryUpstream) {
    PassthroughSubject<int> a, b;
    auto r = record(a.combineLatest(b));
    EXPECT_EQ(a.subscriberCount(), 1u);
    EXPECT_EQ(b.subscriberCount(), 1u);
    r->cancel();
    EXPECT_EQ(a.subscriberCount(), 0u);
    EXPECT_EQ(b.subscriberCount(), 0u);
}

// ---- Future

TEST(ReactiveFuture, RunsEagerlyOnceAndReplaysToEverySubscriber) {
    int attempts = 0;
    Future<int, Oops>::Promise promise;
    // The closure runs inside the constructor, so the promise has been stored by the time the next
    // line executes, before there is a subscriber.
    Future<int, Oops> future([&](Future<int, Oops>::Promise p) {
        ++attempts;
        promise = std::move(p);
    });
    EXPECT_EQ(attempts, 1) << "runs when made, not on subscription";
    auto early = record(future);
    auto cancelled = record(future);
    // Cancelling one subscriber leaves the shared work alone: the early one still gets the result,
    // and this one's log stays empty.
    cancelled->cancel();
    EXPECT_TRUE(early->log().empty());
    promise(Result<int, Oops>::success(42));
    promise(Result<int, Oops>::success(43)); // only the first result counts
    // Subscribed after the result is in, so it gets the stored 42 and map makes it 43. This is not
    // the 43 passed to the second promise call, which was ignored; the early log, with its 42,
    // tells the two apart.
    auto late = record(future.map([](int v) { return v + 1; }));
    EXPECT_EQ(early->log(), (Log{"42", "finished"}));
    EXPECT_EQ(late->log(), (Log{"43", "finished"}));
    EXPECT_TRUE(cancelled->log().empty());
    EXPECT_EQ(attempts, 1);

    // Here the promise is resolved before the constructor returns. The failure must be kept like a
    // value, so that both later subscribers receive it.
    Future<int, Oops> failing([](auto p) { p(Result<int, Oops>::failure(Oops{8})); });
    EXPECT_EQ(record(failing)->log(), (Log{"failure:oops8"}));
    EXPECT_EQ(record(failing)->log(), (Log{"failure:oops8"}));
}

// ---- subjects

TEST(ReactiveSubjects, PassthroughDeliversToPresentSubscribersAndReplaysItsEnd) {
    PassthroughSubject<int, Oops> subject;
    subject.send(0); // nobody listening: lost, as intended
    auto r = record(subject);
    subject.send(1);
    subject.send(Completion<Oops>::failure(Oops{3}));
    // Both sends after the end are ignored. The second matters for later subscribers: the stored
    // ending must stay the first failure and not be replaced by this finish.
    subject.send(2);
    subject.send(Completion<Oops>::finished());
    auto late = record(subject);
    EXPECT_EQ(r->log(), (Log{"1", "failure:oops3"}));
    EXPECT_EQ(late->log(), (Log{"failure:oops3"}));
    EXPECT_EQ(subject.subscriberCount(), 0u);
}

TEST(ReactiveSubjects, CurrentValueGivesTheValueThenEachSend) {
    CurrentValueSubject<int> subject(1);
    auto r = record(subject);
    subject.send(2);
    subject.send(2);
    EXPECT_EQ(subject.value(), 2);
    std::vector<std::string> seen;
    // Logs the delivered value beside the one the subject reports at that moment. Subscribing
    // delivers the current 2 straight away, and setValue(3) then gives 3/3, so the store comes
    // before the delivery.
    auto c = subject.sink([&](int v) { seen.push_back(text(v) + "/" + text(subject.value())); });
    subject.setValue(3);
    EXPECT_EQ(r->log(), (Log{"1", "2", "2", "3"}));
    EXPECT_EQ(seen, (std::vector<std::string>{"2/2", "3/3"})) << "the value is stored when delivered";
    subject.send(Completion<Never>::finished());
    // Once the subject has ended, a new subscriber gets the completion alone; the stored value is
    // no longer delivered.
    EXPECT_EQ(record(subject)->log(), (Log{"finished"}));
}

TEST(ReactiveSubjects, ReentrantSendsKeepTheOrderForEverySubscriber) {
    CurrentValueSubject<int> subject(0);
    Log a, b;
    auto ca = subject.sink([&](int v) {
        a.push_back(text(v));
        if (v == 1)
            subject.send(2); // re-entrant
    });
    // Subscribed after the one that sends again, so it would see 2 before 1 if the inner send were
    // delivered on the spot. The entry 1/1 also shows that the nested 2 is not stored until the
    // delivery of 1 is complete.
    auto cb = subject.sink([&](int v) { b.push_back(text(v) + "/" + text(subject.value())); });
    subject.send(1);
    EXPECT_EQ(a, (Log{"0", "1", "2"}));
    EXPECT_EQ(b, (Log{"0/0", "1/1", "2/2"}));
    EXPECT_EQ(subject.value(), 2);
}

TEST(ReactiveSubjects, SubscribersAddedOrRemovedDuringDelivery) {
    PassthroughSubject<int> subject;
    Log log;
    // Declared ahead of the first sink because its closure uses both by reference, while the
    // second one is filled in after it.
    AnyCancellable added, second;
    auto first = subject.sink([&](int v) {
        log.push_back("first" + text(v));
        if (v == 1) {
            second.cancel(); // removes a later subscriber before it is reached
            // Joining in the middle of a round does not earn the value being delivered: the new
            // subscriber misses 1 and starts with 2.
            added = subject.sink([&](int w) { log.push_back("added" + text(w)); });
        }
    });
    second = subject.sink([&](int v) { log.push_back("second" + text(v)); });
    AnyCancellable self;
    self = subject.sink([&](int v) {
        log.push_back("self" + text(v));
        self.cancel(); // cancels itself while being delivered to
    });
    subject.send(1);
    subject.send(2);
    // In round 1 the second sink is cancelled before its turn and the last one removes itself
    // after its own. Round 2 therefore reaches the first sink and the one added meanwhile, in that
    // order.
    EXPECT_EQ(log, (Log{"first1", "self1", "first2", "added2"}));
}

// The last handle of a subject dropped by one of its own subscribers: the delivery under way
// still reaches the rest, and everything is released once it ends.
TEST(ReactiveSubjects, DroppedByItsOwnSubscriberDuringADelivery) {
    struct Case {
        const char* name;
        std::function<void(std::function<void()> drop, Log& log, std::shared_ptr<Tracker> t,
                            std::vector<AnyCancellable>& bag)>
            run;
    };
    const Case cases[] = {
        {"passthrough",
         [](auto drop, Log& log, auto t, auto& bag) {
             // The subject sits in an optional behind a shared pointer, so a subscriber can
             // destroy it on cue by resetting the optional while other code still holds the
             // pointer.
             auto holder = std::make_shared<std::optional<PassthroughSubject<int>>>(std::in_place);
             auto& subject = **holder;
             subject.sink([&log, drop, holder](int v) {
                 log.push_back("first" + text(v));
                 holder->reset();
                 drop();
             }).store(bag);
             // The later subscriber owns the tracker. It must still be called in the round that
             // destroys the subject, and its closure must be freed afterwards, which the weak
             // pointer in the loop checks.
             subject.sink([&log, t](int v) { log.push_back("second" + text(v)); }).store(bag);
             // A raw pointer is taken because the test gives up its own reference on the next
             // line. It is good for one send: the subject is destroyed during that call, so the
             // pointer must not be used again.
             auto* s = &subject;
             holder.reset(); // the first sink's closure holds the last reference
             s->send(1);
         }},
        {"published",
         [](auto drop, Log& log, auto t, auto& bag) {
             struct Model {
                 Published<int> rate{0};
             };
             auto model = std::make_shared<std::optional<Model>>(std::in_place);
             auto& rate = (*model)->rate;
             rate.publisher().sink([&log, drop, model](int v) {
                 log.push_back("first" + text(v));
                 // A published property delivers its current 0 on subscribing, so the drop has to
                 // wait for the assigned 1. Without this test the model would be gone before the
                 // second sink is attached.
                 if (v == 1) {
                     model->reset();
                     drop();
                 }
             }).store(bag);
             rate.publisher().sink([&log, t](int v) { log.push_back("second" + text(v)); }).store(bag);
             auto* r = &rate;
             model.reset();
             *r = 1;
         }},
        {"observed property",
         [](auto drop, Log& log, auto t, auto& bag) {
             auto prop = std::make_shared<std::optional<ObservableProperty<int>>>(std::in_place, 0);
             auto& p = **prop;
             p.publisher().sink([&log, drop, prop](int v) {
                 log.push_back("first" + text(v));
                 if (v == 1) {
                     prop->reset();
                     drop();
                 }
             }).store(bag);
             // This subscriber listens to changes alone, so it gets no initial 0. Its one entry in
             // the log comes from the round that destroys the property.
             p.publisherOfChanges().sink([&log, t](int v) { log.push_back("second" + text(v)); }).store(bag);
             auto* q = &p;
             prop.reset();
             *q = 1;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Log log;
        std::vector<AnyCancellable> bag;
        auto tracker = std::make_shared<Tracker>();
        std::weak_ptr<Tracker> watch = tracker;
        bool dropped = false;
        // The tracker is moved in, so once the case returns, no strong reference is left in the
        // test and the subscriber's closure is the last possible owner.
        c.run([&] { dropped = true; }, log, std::move(tracker), bag);
        EXPECT_TRUE(dropped);
        // Only the last entry is compared because the starts differ: the published and observed
        // cases log initial values first, while the passthrough case has none.
        EXPECT_EQ(log.back(), "second1") << "the delivery under way reaches the later subscriber";
        bag.clear(); // cancelling after the subject went is harmless
        EXPECT_TRUE(watch.expired()) << "the subject went, and the subscribers it held with it";
    }
}

// ---- the published property

TEST(ReactivePublished, SendsCurrentValueThenEveryAssignmentBeforeItIsStored) {
    struct Model {
        Published<std::string> title{"a"};
    } model;
    Log log;
    // Logs the delivered value beside what the property still holds. Assigning "b" over "a" gives
    // b<a, so a subscriber that reads the property during a delivery sees the old value, unlike
    // with CurrentValueSubject.
    auto c = model.title.publisher().sink(
        [&](const std::string& v) { log.push_back(v + "<" + model.title.get()); });
    model.title = "b";
    model.title = "b"; // equal values are delivered too
    model.title.set("c");
    EXPECT_EQ(log, (Log{"a<a", "b<a", "b<b", "c<b"}));
    EXPECT_EQ(model.title.get(), "c");
    EXPECT_EQ(std::string(model.title), "c");
}

TEST(ReactivePublished, ReentrantAssignmentAndLateSubscribersSeeTheFinalValue) {
    Published<int> p{0};
    Log log, late;
    // Kept outside the closure that fills it: a handle local to that closure would cancel the late
    // subscription as soon as the closure returned.
    AnyCancellable lateC;
    auto c = p.publisher().sink([&](int v) {
        log.push_back(text(v));
        if (v == 1) {
            p = 5; // re-entrant: delivered after 1 is stored
            lateC = p.publisher().sink([&](int w) { late.push_back(text(w)); });
        }
    });
    // Starts the chain: 1 is delivered, the nested assignment of 5 waits for its turn, and the
    // subscriber added after that assignment must see neither the outdated 1 nor a second 5.
    p = 1;
    EXPECT_EQ(log, (Log{"0", "1", "5"}));
    EXPECT_EQ(p.get(), 5);
    // Subscribed after 5 was assigned (from inside the delivery of 1): it gets 5, once.
    EXPECT_EQ(late, (Log{"5"}));
}

TEST(ReactiveObservableProperty, InitialValueThenEveryChangeAfterItIsStored) {
    ObservableProperty<int> rate{0};
    Log all, changes;
    // Same pairing of delivered and stored value as in the Published test, with the opposite
    // result: 1/1 shows the property already holds the new value when subscribers hear of it.
    auto a = rate.publisher().sink([&](int v) { all.push_back(text(v) + "/" + text(rate.get())); });
    // Attached before the first assignment, yet it does not log the initial 0. Assigning 1 twice
    // still counts as two changes, since equal values are not filtered.
    auto b = rate.publisherOfChanges().sink([&](int v) { changes.push_back(text(v)); });
    rate = 1;
    rate = 1;
    rate = 2;
    EXPECT_EQ(all, (Log{"0/0", "1/1", "1/1", "2/2"}));
    EXPECT_EQ(changes, (Log{"1", "1", "2"}));
}

} // namespace
} // namespace reactive_test
