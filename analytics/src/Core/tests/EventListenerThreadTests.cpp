/*
 * Checks the path of an event from emit to the reporters. Emitting records the context and posts a
 * notification; the listener observes a fixed set of names, adds the running experiments, records
 * the enriched context and calls its reporters in order on its own queue, while the poster waits.
 * That wait lets the tests read the recorders straight after emitting. The holder of the last
 * contexts and the shared experiments register are process-wide, so tests set or reset them before
 * relying on their contents.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <thread>

#include "analytics/src/Core/AnalyticsLastContextHolder.hpp"
#include "analytics/src/Core/EventListener.hpp"
#include "analytics/src/Core/ExperimentsRegistar.hpp"
#include "analytics/src/Core/tests/support/Recorders.hpp"

using namespace analytics;
using analytics::test_support::RecordingRegistar;
using analytics::test_support::RecordingReporter;
using platform::AnyValue;
using platform::notifications::Notification;
using platform::notifications::NotificationCenter;

namespace {

// Posts through the static entry point, so threads and reporter hooks can emit without owning an
// emitter.
void emit(const std::string& name, const ContextDictionary& ctx) {
    AnalyticsEmitter::emitAnalyticsEvent(name, ctx);
}

// The instance outlives each test, and its values may stem from an earlier one until the current
// test has emitted.
std::shared_ptr<AnalyticsLastContextHolder> holder() {
    return AnalyticsLastContextHolder::sharedInstance();
}

// Gives each test a new listener with three reporters and a register of its own, so that
// experiments entered in one test do not show up in the next.
class EventListenerTest : public ::testing::Test {
protected:
    void SetUp() override {
        a = std::make_shared<RecordingReporter>();
        b = std::make_shared<RecordingReporter>();
        c = std::make_shared<RecordingReporter>();
        experiments = std::make_shared<RecordingRegistar>();
        listener = EventListener::create({a, b, c}, experiments);
    }

    // Three reporters are the smallest set with a first, a middle and a last, which the order and
    // overlap tests make use of.
    std::shared_ptr<RecordingReporter> a, b, c;
    // Tests pass this same register to their Experiment objects; without it the listener would not
    // see them.
    std::shared_ptr<RecordingRegistar> experiments;
    std::shared_ptr<EventListener> listener;
};

const ContextDictionary kScreen{{"EventFamilyNameKey", "Screen"}, {"name", "home"}};

} // namespace

// The count and four sampled positions pin the list, so adding, removing or moving an observed
// name may require changes here.
TEST_F(EventListenerTest, ObservesSeventyNamesAndDeliversEachOnceInOrder) {
    EXPECT_EQ(listener->notificationListenerCount(), 70u);
    const auto names = EventListener::observedEventNames();
    ASSERT_EQ(names.size(), 70u);
    EXPECT_EQ(names.front(), "App.Launched");
    EXPECT_EQ(names[5], "Article.View");
    EXPECT_EQ(names[12], "Media.PlayerLoaded");
    EXPECT_EQ(names.back(), "SubjectPreferences.Nudge");

    for (const auto& name : names)
        emit(name, {{"n", name}});
    // Comparing whole vectors proves three things at once: nothing is missing, nothing arrives
    // twice, and the order of posting is kept.
    for (const auto& r : {a, b, c})
        EXPECT_EQ(r->events(), names);
}

TEST_F(EventListenerTest, UnobservedFamiliesReachNoReporter) {
    // One observed event comes first, so that there is a known listened context for the later
    // comparison.
    emit("Screen.Viewed", kScreen);
    const auto before = holder()->lastListenedContext();
    // Names must match exactly, so "screen.viewed" is not taken for "Screen.Viewed".
    for (const char* name :
         {"LiveBlog.View", "LiveBlog.Ping", "SDK.Media.Progress.Cache", "PushNotification.Received",
          "PushNotificaion.Opened", "LocalNotification.Received", "LocalNotificaion.Opened", "screen.viewed",
          "No.Such.Event"})
        emit(name, {{"x", 1}});
    EXPECT_EQ(a->events(), std::vector<std::string>{"Screen.Viewed"});
    // The listened record is written only when the listener handles an event, so after the
    // unobserved names the two records differ.
    EXPECT_EQ(holder()->lastListenedContext(), before);
    // The emitted record still follows every emit.
    EXPECT_EQ(holder()->lastEmittedContext(), (ContextDictionary{{"x", 1}}));
}

TEST_F(EventListenerTest, WithoutExperimentsReportersSeeTheEmittedContext) {
    emit("Screen.Viewed", kScreen);
    for (const auto& r : {a, b, c}) {
        ASSERT_EQ(r->calls().size(), 1u);
        EXPECT_EQ(r->calls()[0].context, kScreen);
        // With no experiment running the key is absent, not present with an empty list.
        EXPECT_FALSE(r->calls()[0].context.contains("experimentsInfo"));
    }
    EXPECT_EQ(holder()->lastListenedContext(), kScreen);
    EXPECT_EQ(holder()->lastEmittedContext(), kScreen);
    EXPECT_TRUE(holder()->matchListenContextToEmittedContext());
}

TEST_F(EventListenerTest, ExperimentsAreAddedAndReplaceTheEmittersEntry) {
    Experiment("one", "variant_a", experiments).enterExperiment();
    Experiment("two", "baseline", experiments).enterExperiment();
    ContextDictionary ctx = kScreen;
    // A value under the listener's own key is planted to show that the listener overwrites it
    // instead of keeping or merging it.
    ctx.set("experimentsInfo", "forged");
    emit("Screen.Viewed", ctx);
    // Index 0 is the screen event, because entering an experiment with the recording register
    // posts no event of its own. The real register does, as a later test shows.
    const auto seen = a->calls().at(0).context;
    const auto* list = seen["experimentsInfo"].listPtr();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->size(), 2u);
    // The list holds Experiment objects, not their names or dictionaries, so a reporter can ask
    // them for further details.
    for (const auto& v : *list)
        EXPECT_NE(v.asPtr<Experiment>(), nullptr);
    EXPECT_EQ(seen["name"], AnyValue("home"));
    EXPECT_EQ(holder()->lastListenedContext(), seen);
    EXPECT_EQ(holder()->lastEmittedContext(), ctx) << "recorded without the dispatcher's entries";
    // The two contexts no longer match, since only the listened one contains the list of
    // experiments.
    EXPECT_FALSE(holder()->matchListenContextToEmittedContext());
}

TEST_F(EventListenerTest, ReporterOrderAndLateReporters) {
    std::vector<std::string> order;
    // The hooks run on the listener's queue thread, not on the thread of the test, hence the lock
    // around the shared vector.
    std::mutex m;
    auto note = [&](const char* who) {
        // The name is captured by value because the parameter of note is gone once it returns; the
        // vector and the mutex live as long as the test.
        return [&, who](const std::string&, const ContextDictionary&) {
            std::lock_guard lock(m);
            order.push_back(who);
        };
    };
    a->onReport = note("A");
    b->onReport = note("B");
    c->onReport = note("C");
    emit("User.Clicked", {});
    auto d = std::make_shared<RecordingReporter>();
    d->onReport = note("D");
    // A reporter added later goes to the end and receives nothing from before, so the result is A
    // B C for the first event and A B C D for the second.
    listener->addReporter(d);
    emit("User.Clicked", {});
    EXPECT_EQ(order, (std::vector<std::string>{"A", "B", "C", "A", "B", "C", "D"}));
    EXPECT_EQ(listener->reporters().size(), 4u);
    EXPECT_EQ(d->calls().size(), 1u);
}

TEST_F(EventListenerTest, EmptyContextIsDelivered) {
    emit("App.Gonebackground", {});
    ASSERT_EQ(a->calls().size(), 1u);
    EXPECT_TRUE(a->calls()[0].context.empty());
}

// Enriching and recording do not depend on having someone to report to.
TEST(EventListener, EmptyReporterListStillRecordsTheEnrichedContext) {
    auto experiments = std::make_shared<RecordingRegistar>();
    Experiment("solo", "variant_c", experiments).enterExperiment();
    auto listener = EventListener::create({}, experiments);
    emit("Search.Queried", {{"q", "news"}});
    const auto listened = holder()->lastListenedContext();
    ASSERT_TRUE(listened);
    EXPECT_EQ((*listened)["q"], AnyValue("news"));
    ASSERT_NE((*listened)["experimentsInfo"].listPtr(), nullptr);
    EXPECT_EQ((*listened)["experimentsInfo"].listPtr()->size(), 1u);
}

TEST(EventListener, WithoutASourceTheSharedRegisterIsUsed) {
    auto reporter = std::make_shared<RecordingReporter>();
    auto listener = EventListener::create({reporter}, nullptr);
    EXPECT_EQ(listener->experimentation(), ExperimentsRegistar::shared());
    // The reset is called on the concrete class, which the cast reaches. The reference form throws
    // if the shared object is of another type, so a mismatch cannot go unnoticed.
    auto& shared = dynamic_cast<ExperimentsRegistar&>(*ExperimentsRegistar::shared());
    // Clears whatever earlier tests may have left behind; the second reset below does the same for
    // those that follow.
    shared.reset();
    emit("Module.View", {});
    Experiment("shared-exp", Variant::variantD).enterExperiment(); // emits "Experiment.Entered" for real
    emit("Module.View", {});
    shared.reset();

    const auto calls = reporter->calls();
    // The middle call comes from entering the experiment itself. The first was made before it and
    // has no list, the third carries it.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_FALSE(calls[0].context.contains("experimentsInfo"));
    EXPECT_EQ(calls[1].event, "Experiment.Entered");
    EXPECT_EQ(calls[1].context["ExperimentId"], AnyValue("shared-exp"));
    ASSERT_NE(calls[2].context["experimentsInfo"].listPtr(), nullptr);
    EXPECT_EQ(calls[2].context["experimentsInfo"].listPtr()->at(0).asPtr<Experiment>()->variantId(),
              "variant_d");
}

TEST(EventListener, ReporterDefaultsAndFactory) {
    RecordingReporter r;
    EXPECT_EQ(r.eventFamily("App"), Event::family::app);
    EXPECT_EQ(r.eventFamily("app"), std::nullopt);
    // The spelling belongs to the raw text and has to be matched letter for letter.
    EXPECT_EQ(r.eventFamily("pushNotificaion"), Event::family::pushNotification);
    EXPECT_TRUE(ReporterFactory::reporters().empty());
    EXPECT_EQ(fromRawValue<GADirectSupportedApps>("tovix"), GADirectSupportedApps::tovix);
    EXPECT_EQ(fromRawValue<GADirectSupportedApps>("Tovix"), std::nullopt);
}

TEST(EmitPrimitive, PostsTheNameWithNoObjectAndTheContext) {
    std::vector<Notification> heard;
    // Listens at the notification center directly, without an EventListener, to see the bare
    // notification. The handler writes to heard by reference, so heard is declared before the
    // token.
    auto token = NotificationCenter::defaultCenter()->addObserver(
        std::string("Screen.Viewed"), [&](const Notification& n) { heard.push_back(n); });
    emit("Screen.Viewed", kScreen);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].name, "Screen.Viewed");
    EXPECT_TRUE(heard[0].object.isNull());
    EXPECT_EQ(heard[0].userInfo, kScreen);
    EXPECT_EQ(holder()->lastEmittedContext(), kScreen);
}

TEST_F(EventListenerTest, DeliveryRunsOnTheAnalyticsQueueAndThePostWaitsForIt) {
    // Written on the queue's thread and read by the test, therefore atomic.
    std::atomic<bool> onQueue{false};
    a->onReport = [&](const std::string&, const ContextDictionary&) {
        onQueue = listener->operationQue()->isCurrent();
    };
    emit("Media.Played", {});
    // No flush needed: the post returned after delivery.
    ASSERT_EQ(a->calls().size(), 1u);
    EXPECT_TRUE(onQueue.load());
    EXPECT_NE(a->calls()[0].thread, std::this_thread::get_id());
    EXPECT_EQ(listener->operationQue()->label(), "Analytics.EventListener.Queue");
}

TEST_F(EventListenerTest, AnEventEmittedFromInsideAReporterIsDeliveredInline) {
    // Without inline delivery this would wait on the queue that is running it, for ever.
    a->onReport = [](const std::string& event, const ContextDictionary&) {
        // The hook also runs for the nested event. The check on the name ends the recursion there,
        // as "Media.Ping" emits nothing further.
        if (event == "Media.Played")
            emit("Media.Ping", {{"nested", true}});
    };
    emit("Media.Played", {});
    // The nested event reached every reporter before the outer one went on to B and C.
    EXPECT_EQ(a->events(), (std::vector<std::string>{"Media.Ping", "Media.Played"}));
    EXPECT_EQ(b->events(), (std::vector<std::string>{"Media.Ping", "Media.Played"}));
    EXPECT_EQ(c->events(), (std::vector<std::string>{"Media.Ping", "Media.Played"}));
}

TEST(EventListener, AReporterMayEnterAnExperimentWhileBeingCalled) {
    // The register emits after releasing its lock; the nested "Experiment.Entered"
    // reads the register again to enrich its own context.
    auto registar = std::make_shared<ExperimentsRegistar>();
    // Unlike the fixture, this uses the real register, whose own event is needed for the nested
    // call.
    auto reporter = std::make_shared<RecordingReporter>();
    reporter->onReport = [&](const std::string& event, const ContextDictionary&) {
        if (event == "User.Clicked")
            Experiment("clicked", "variant_e", registar).enterExperiment();
    };
    auto listener = EventListener::create({reporter}, registar);
    emit("User.Clicked", {});
    const auto calls = reporter->calls();
    // The nested event is recorded first and already lists the experiment. The outer context was
    // complete before the hook ran, so it is unchanged.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].event, "Experiment.Entered");
    EXPECT_NE(calls[0].context["experimentsInfo"].listPtr(), nullptr);
    EXPECT_EQ(calls[1].event, "User.Clicked");
    EXPECT_FALSE(calls[1].context.contains("experimentsInfo")) << "enriched before the reporter entered";
}

// Six threads post 300 events each while another keeps changing the experiments. Order is promised
// per poster only; events of different posters may mix freely.
TEST_F(EventListenerTest, ManyPostersOnSeveralThreadsKeepTheirOrderAndNeverOverlap) {
    constexpr int posters = 6;
    constexpr int perPoster = 300;
    std::atomic<int> active{0};
    std::atomic<bool> overlapped{false};
    // The first reporter raises the counter and the last one lowers it, so it stays at one for the
    // whole pass over a, b and c. A second pass starting in between would find it above zero.
    a->onReport = [&](const std::string&, const ContextDictionary&) {
        if (active.fetch_add(1) != 0)
            overlapped = true;
    };
    c->onReport = [&](const std::string&, const ContextDictionary&) { active.fetch_sub(1); };
    // Experiments change while events flow: the register is read under its lock.
    std::thread churn([&] {
        for (int i = 0; i < perPoster; ++i) {
            // The remainder limits this to five ids, churn0 to churn4, so the same ids are entered
            // and left repeatedly.
            Experiment e("churn" + std::to_string(i % 5), "baseline", experiments);
            e.enterExperiment();
            e.leaveExperiment();
        }
    });
    std::vector<std::thread> threads;
    // The poster number is captured by value, since the loop variable moves on while the threads
    // run.
    for (int p = 0; p < posters; ++p)
        threads.emplace_back([p] {
            for (int i = 0; i < perPoster; ++i)
                emit("Media.Progress", {{"poster", p}, {"seq", i}});
        });
    for (auto& t : threads)
        t.join();
    churn.join();
    listener->flush();

    EXPECT_FALSE(overlapped.load());
    for (const auto& r : {a, b, c}) {
        const auto calls = r->calls();
        ASSERT_EQ(calls.size(), static_cast<std::size_t>(posters * perPoster));
        // Holds the next expected sequence number per poster. A missing entry starts at 0, so a
        // poster's events must arrive as 0, 1, 2 up to 299 without a gap or repeat.
        std::map<std::int64_t, std::int64_t> next;
        for (const auto& call : calls) {
            const auto poster = *call.context["poster"].asInt();
            EXPECT_EQ(*call.context["seq"].asInt(), next[poster]++) << "poster " << poster;
        }
    }
}

TEST(EventListener, ADestroyedDispatcherDeliversNothing) {
    auto reporter = std::make_shared<RecordingReporter>();
    auto listener = EventListener::create({reporter}, std::make_shared<RecordingRegistar>());
    // Drops the test's only reference. The observers must not keep the listener alive, or the
    // reporter would still be called.
    listener.reset();
    emit("Screen.Viewed", kScreen);
    EXPECT_TRUE(reporter->calls().empty());
}

TEST(EventListener, FlushIsABarrierAndAHarmlessNoOpOnItsOwnQueue) {
    auto reporter = std::make_shared<RecordingReporter>();
    auto listener = EventListener::create({reporter}, std::make_shared<RecordingRegistar>());
    // Calls flush from the queue it would wait for, so it has to return at once there instead of
    // blocking.
    reporter->onReport = [&](const std::string&, const ContextDictionary&) { listener->flush(); };
    std::thread poster([] { emit("Collection.View", {}); });
    // Joining first ensures the event has been posted before the outer flush and the count.
    poster.join();
    listener->flush();
    EXPECT_EQ(reporter->calls().size(), 1u);
}
