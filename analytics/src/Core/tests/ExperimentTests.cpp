/*
 * Exercises the experiment value type, the register that tracks participation, and the lookup
 * layer that turns remote config strings into experiments. The first tests use a recording
 * register, so entering an experiment can be checked both in the participation list and in the
 * emitted events. The fixture tests put a fake config service under ABTesting, whose lookups enter
 * experiments into the process-wide register; that shared state is why the fixture resets it
 * around each test. Fetches complete in two steps: the test fires the stored callback by hand,
 * then pumps the main queue.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "analytics/src/Core/ABTesting.hpp"
#include "analytics/src/Core/ExperimentsRegistar.hpp"
#include "analytics/src/Core/tests/support/Recorders.hpp"
#include "testing/MainQueuePump.hpp"

using namespace analytics;
using analytics::test_support::RecordingRegistar;
using platform::AnyValue;

TEST(Variant, VocabularyAndPredicates) {
    EXPECT_EQ(allRawValues<Variant>(),
              (std::vector<std::string>{"baseline", "variant_a", "variant_b", "variant_c", "variant_d",
                                        "variant_e", "default"}));
    // Parsing is exact and case-sensitive. "variantA" and "notInExperiment" are enumerator names,
    // not raw values, so they must miss too.
    for (const char* miss : {"Baseline", "VARIANT_A", "variantA", "notInExperiment", ""})
        EXPECT_EQ(fromRawValue<Variant>(miss), std::nullopt) << miss;
    EXPECT_TRUE(isBaseline(Variant::baseline));
    EXPECT_FALSE(isBaseline(Variant::variantA));
    // The raw text of notInExperiment is "default", so a config value of "default" parses as a
    // variant instead of being unknown. The lookup tests below depend on this.
    EXPECT_EQ(id(Variant::notInExperiment), "default");
}

TEST(Experiment, ValueContextsAndEquality) {
    auto reg = std::make_shared<RecordingRegistar>();
    const Experiment a("exp", "variant_a", reg);
    const Experiment same("exp", "variant_a"); // another register: still equal
    // Equality covers the experiment id and variant id but not the register. The hash has to leave
    // the register out as well, or equal experiments could land in different buckets of an
    // unordered container.
    EXPECT_EQ(a, same);
    EXPECT_EQ(std::hash<Experiment>{}(a), std::hash<Experiment>{}(same));
    EXPECT_NE(a, Experiment("exp", "variant_b", reg));
    EXPECT_EQ(a.variant(), Variant::variantA);
    // The variant is kept as text, so an unknown id still builds an experiment; it just has no
    // matching enumerator, and variant() is empty.
    EXPECT_EQ(Experiment("e", "anything", reg).variant(), std::nullopt);
    EXPECT_EQ(Experiment("e", Variant::notInExperiment).variantId(), "default");
    EXPECT_EQ(a.experimentRegister(), reg);

    EXPECT_EQ(a.eventFamily(), Event::family::experiment);
    EXPECT_EQ(a.contextInfo(), (ContextDictionary{{"EventFamilyNameKey", "Experiment"},
                                                  {"ExperimentId", "exp"},
                                                  {"VariantId", "variant_a"}}));
    // The wrapper context built from an experiment must give the same dictionary as the experiment
    // itself, so either can be emitted.
    EXPECT_EQ(ExperimentEventContext(a).eventContext(), a.eventContext());
    const ExperimentConversionEventContext conversion("signup");
    EXPECT_EQ(conversion.eventFamily(), Event::family::experiment);
    EXPECT_EQ(conversion.contextInfo(),
              (ContextDictionary{{"EventFamilyNameKey", "Experiment"}, {"ConversionEventName", "signup"}}));
}

TEST(Experiment, EmitterDefaults) {
    RecordingRegistar reg;
    reg.emitExperimentView("e", "baseline");
    reg.emitExperimentConversion("signup");
    const auto emitted = reg.emitted();
    ASSERT_EQ(emitted.size(), 2u);
    EXPECT_EQ(emitted[0].name, "Experiment.View");
    // The expected context is built from the same two ids passed to emitExperimentView, which ties
    // the emitter's default to ExperimentEventContext.
    EXPECT_EQ(emitted[0].context, ExperimentEventContext("e", "baseline").eventContext());
    EXPECT_EQ(emitted[1].name, "Experiment.Conversion");
    EXPECT_EQ(emitted[1].context["ConversionEventName"], AnyValue("signup"));
}

TEST(ExperimentsRegistar, EnterOncePerIdLeaveByIdAndVariant) {
    auto reg = std::make_shared<RecordingRegistar>();
    Experiment("exp", "variant_a", reg).enterExperiment();
    // Participation is keyed by experiment id alone on entry. The second call names another
    // variant of "exp", so it neither replaces variant_a nor emits a second event.
    Experiment("exp", "variant_b", reg).enterExperiment();
    ASSERT_EQ(reg->emitted().size(), 1u);
    EXPECT_EQ(reg->emitted()[0].name, "Experiment.Entered");
    EXPECT_EQ(reg->emitted()[0].context, (ContextDictionary{{"EventFamilyNameKey", "Experiment"},
                                                            {"ExperimentId", "exp"},
                                                            {"VariantId", "variant_a"}}));
    ASSERT_EQ(reg->participatingExperiments().size(), 1u);
    EXPECT_EQ(reg->participatingExperiments()[0].variantId(), "variant_a");

    // Leaving needs both id and variant to match. variant_b was never recorded, so this call
    // removes nothing; the next one, with variant_a, does.
    Experiment("exp", "variant_b", reg).leaveExperiment();
    EXPECT_EQ(reg->participatingExperiments().size(), 1u);
    Experiment("exp", "variant_a", reg).leaveExperiment();
    EXPECT_TRUE(reg->participatingExperiments().empty());
    EXPECT_EQ(reg->emitted().size(), 1u) << "leaving emits nothing";

    Experiment("x", "baseline", reg).enterExperiment();
    Experiment("y", "baseline", reg).enterExperiment();
    reg->reset();
    EXPECT_TRUE(reg->participatingExperiments().empty());
    // One event from "exp" plus one each for "x" and "y" makes three: reset clears participation
    // without emitting anything or wiping the recorded events.
    EXPECT_EQ(reg->emitted().size(), 3u);
}

TEST(ExperimentsRegistar, ExperimentsContext) {
    auto reg = std::make_shared<RecordingRegistar>();
    // The dictionary already uses the key "experimentsInfo", to show what happens on a clash: with
    // no experiments the emitter's text stays, and once some are entered the list takes its place.
    const ContextDictionary ctx{{"a", 1}, {"experimentsInfo", "from the emitter"}};
    EXPECT_EQ(reg->addExperimentsContext(ctx), ctx) << "no experiments: unchanged, no empty list";
    EXPECT_EQ(reg->addExperimentsContext({}), ContextDictionary{});

    Experiment("one", "variant_a", reg).enterExperiment();
    Experiment("two", "baseline", reg).enterExperiment();
    const auto enriched = reg->addExperimentsContext(ctx);
    EXPECT_EQ(enriched["a"], AnyValue(1));
    const auto* list = enriched["experimentsInfo"].listPtr();
    // Stops the test before the pointer is used below, should the emitter's text still be stored
    // under the key.
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->size(), 2u);
    std::vector<std::string> ids;
    for (const auto& v : *list) {
        const auto* e = v.asPtr<Experiment>();
        ASSERT_NE(e, nullptr);
        ids.push_back(e->experimentId() + "/" + e->variantId());
    }
    // Sorted because the register promises no order for the list; the test checks contents only.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<std::string>{"one/variant_a", "two/baseline"}));
}

TEST(ExperimentsRegistar, AGoneRegisterIsNotKeptAliveByItsExperiments) {
    // The weak pointer watches the register's lifetime, while the optional lets the experiment
    // outlive the scope that owns the register.
    std::weak_ptr<RecordingRegistar> weak;
    std::optional<Experiment> kept;
    {
        auto reg = std::make_shared<RecordingRegistar>();
        weak = reg;
        kept.emplace("exp", "baseline", reg);
        kept->enterExperiment();
    }
    // Entering stores the experiment in the register, so a strong reference back would form a
    // cycle and keep both alive. Expiry here shows that the experiment does not own its register.
    EXPECT_TRUE(weak.expired());
    kept->enterExperiment(); // does nothing, does not crash
    kept->leaveExperiment();
}

namespace {

// In-memory config service: tests fill in the values, and each refresh interval and fetch callback
// it receives is recorded in call order.
class FakeRemoteConfig : public RemoteConfigService {
public:
    std::map<std::string, std::string> values;
    std::vector<double> intervals;
    // Completions are held here and not run, so a test decides when, and whether, a fetch
    // finishes.
    std::vector<FetchCompletion> pending;

    std::optional<std::string> remoteValue(const std::string& key) const override {
        auto it = values.find(key);
        if (it == values.end())
            return std::nullopt;
        return it->second;
    }
    void fetchRemoteValues(FetchCompletion completion) override { pending.push_back(std::move(completion)); }
    void setMinimumRefreshInterval(double seconds) override { intervals.push_back(seconds); }
};

// Builds a fresh ABTesting over the fake config for each test. The base class supplies the main
// queue that fetch completions are scheduled on, so its SetUp runs first and its TearDown last.
class ABTestingTest : public ::testing::MainQueueTest {
protected:
    void SetUp() override {
        MainQueueTest::SetUp();
        config = std::make_shared<FakeRemoteConfig>();
        abTesting = ABTesting::create(config, ABTesting::DefaultThreeSecondRefreshInterval);
        // Lookups enter through the process-wide register: start each test from empty.
        shared().reset();
    }
    void TearDown() override {
        // Clears what this test entered, so later tests in the same process do not inherit it.
        shared().reset();
        MainQueueTest::TearDown();
    }
    static ExperimentsRegistar& shared() {
        // reset() is reached through the concrete type. The reference form of dynamic_cast throws
        // std::bad_cast on a mismatch, so a different shared register fails the test at once.
        return dynamic_cast<ExperimentsRegistar&>(*ExperimentsRegistar::shared());
    }
    // Flattens the shared register to "id/variant" strings, so an assertion compares both parts in
    // one step.
    static std::vector<std::string> participating() {
        std::vector<std::string> out;
        for (const auto& e : ExperimentsRegistar::shared()->participatingExperiments())
            out.push_back(e.experimentId() + "/" + e.variantId());
        return out;
    }

    std::shared_ptr<FakeRemoteConfig> config;
    std::shared_ptr<ABTesting> abTesting;
};

} // namespace

TEST_F(ABTestingTest, ConstructionSetsTheRefreshInterval) {
    // Exactly one entry: creating the object passes the interval on once, and the three-second
    // default arrives as 3.0.
    EXPECT_EQ(config->intervals, std::vector<double>{3.0});
    EXPECT_EQ(abTesting->abTestingConfigStatus().kind(), ABTesting::ConfigStatus::Kind::uninitialized);
}

TEST_F(ABTestingTest, Lookups) {
    // "capital" and "upper" have values that differ from a raw variant only in case, while
    // "missing" has no value. All three must end in the same experimentNotFound error.
    config->values = {
        {"capital", "Baseline"}, {"upper", "VARIANT_A"}, {"off", "default"}, {"on", "variant_a"}};
    for (const char* key : {"capital", "upper", "missing"}) {
        EXPECT_FALSE(abTesting->isFeatureOn(key)) << key;
        auto r = abTesting->getExperiment(key);
        ASSERT_TRUE(r.isFailure()) << key;
        EXPECT_EQ(r.error(), ABTestingError::experimentNotFound);
    }
    // "default" parses but does not count as a valid variant. A feature check on "off" therefore
    // succeeds, while getExperiment on the same key fails.
    EXPECT_FALSE(abTesting->isValidVariant("default"));
    EXPECT_TRUE(abTesting->isFeatureOn("off"));
    EXPECT_EQ(abTesting->getExperiment("off").error(), ABTestingError::experimentNotFound);
    EXPECT_TRUE(abTesting->isFeatureOn("on"));
    EXPECT_TRUE(participating().empty()) << "feature checks enter nothing";

    // Passing false looks the experiment up without entering it, so the shared register stays
    // empty. Leaving the argument out, as further down, enters it.
    auto noEnter = abTesting->getExperiment("on", false);
    ASSERT_TRUE(noEnter.isSuccess());
    EXPECT_EQ(noEnter.value().experimentId(), "on");
    EXPECT_EQ(noEnter.value().variantId(), "variant_a");
    EXPECT_TRUE(participating().empty());

    auto entered = abTesting->getExperiment("on");
    ASSERT_TRUE(entered.isSuccess());
    EXPECT_EQ(participating(), std::vector<std::string>{"on/variant_a"});
}

TEST_F(ABTestingTest, IsVariantOn) {
    config->values = {{"exp", "variant_a"}};
    // The config holds variant_a, so asking for variantB misses. The enter flag has no effect on a
    // miss, and no experiment is returned.
    auto miss = abTesting->isVariantOn("exp", Variant::variantB, true);
    EXPECT_FALSE(miss.isVariantFound);
    EXPECT_FALSE(miss.experiment.has_value());
    EXPECT_TRUE(participating().empty());

    auto quiet = abTesting->isVariantOn("exp", Variant::variantA, false);
    EXPECT_TRUE(quiet.isVariantFound);
    ASSERT_TRUE(quiet.experiment.has_value());
    EXPECT_EQ(quiet.experiment->variantId(), "variant_a");
    EXPECT_TRUE(participating().empty());

    EXPECT_TRUE(abTesting->isVariantOn("exp", Variant::variantA, true).isVariantFound);
    EXPECT_EQ(participating(), std::vector<std::string>{"exp/variant_a"});

    auto none = abTesting->isVariantOn("missing", Variant::variantA, true);
    EXPECT_FALSE(none.isVariantFound);
}

TEST_F(ABTestingTest, FetchStoresStatusAndCompletesOnMain) {
    int completions = 0;
    abTesting->fetchExperiments([&] {
        // The lambda captures the local counter by reference, so the queue has to be drained
        // before the test returns.
        EXPECT_TRUE(platform::dispatch::isMainThread());
        ++completions;
    });
    ASSERT_EQ(config->pending.size(), 1u);
    // Plays the part of the service finishing. The status is stored during this call, before the
    // main queue runs; only the caller's completion waits for the pump.
    config->pending[0](ABTesting::ConfigStatus::failedToFetch(platform::Error::make("remote", 3)),
                       std::nullopt);
    EXPECT_EQ(abTesting->abTestingConfigStatus().kind(), ABTesting::ConfigStatus::Kind::failedToFetch);
    EXPECT_EQ(abTesting->abTestingConfigStatus().error()->code(), 3);
    EXPECT_EQ(completions, 0) << "scheduled, not run inline";
    runUntilIdle();
    EXPECT_EQ(completions, 1);
}

TEST_F(ABTestingTest, ReleasedBeforeTheCallbackNeverCompletes) {
    int completions = 0;
    abTesting->fetchExperiments([&] { ++completions; });
    // Drops the test's reference while the fake still holds the callback. Firing it afterwards
    // must be harmless and must not reach the caller's completion.
    abTesting.reset();
    config->pending[0](ABTesting::ConfigStatus::fetched(), std::nullopt);
    runUntilIdle();
    EXPECT_EQ(completions, 0);
}
