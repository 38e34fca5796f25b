// Which experiment a landing screen enters, and what the analytics core then counts.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "analytics/src/Core/ExperimentsRegistar.hpp"
#include "platform/notifications/NotificationCenter.hpp"
#include "src/ios/Application/Core/ExperimentAnalytics.hpp"
#include "src/shared/Core/tests/FixedConfigProvider.hpp"

namespace {

using tovix::ExperimentAnalytics;
using tovix::ExperimentID;
using tovix::VelkScreenType;

// Stands in for the analytics core and writes each entry as "experiment/variant", in the order of
// the calls.
struct Recorder final : tovix::ExperimentAnalyticsProviderProtocol {
    void enterExperiment(const analytics::Experiment& e) const override {
        entered.push_back(e.experimentId() + "/" + e.variantId());
    }
    // Mutable because enterExperiment is const in the interface but has to record here.
    mutable std::vector<std::string> entered;
};

// A row gives the landing screen and the category table, and the exact list of entries expected;
// an empty list means that no experiment may be entered.
struct ChoiceCase {
    const char* name;
    std::optional<VelkScreenType> screen;
    tovix::StringMap categories;
    std::vector<std::string> entered;
};
void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.name; }
class ExperimentChoiceTest : public ::testing::TestWithParam<ChoiceCase> {};

// Maps each segment key to a category id. "c-x" is left out, so a row can land on a home whose
// category belongs to no segment.
const tovix::StringMap kSegments{{"trendingWimbit", "c-w"},
                                 {"trendingPreSchool", "c-p"},
                                 {"trendingLowerPrimary", "c-l"},
                                 {"trendingUpperPrimary", "c-u"}};

// The recorder is passed as the provider, so the choice is tested apart from the registar. The
// register tests below leave that argument out and go through the analytics core.
TEST_P(ExperimentChoiceTest, EntersTheGroupOfTheLandingScreen) {
    const auto& c = GetParam();
    coretest::FixedConfigProvider config;
    config.segmentedHomeCategories = c.categories;
    Recorder recorder;
    ExperimentAnalytics::shared().activateExperiment(c.screen, config, recorder);
    EXPECT_EQ(recorder.entered, c.entered);
}

// The category of the home screen is looked up among the table's values: "c-l" is stored under
// trendingLowerPrimary, so the variant is "lowerprimary". A category that is not found, or an
// empty table, gives "control" of the same experiment, while a home without any category enters
// the awareness experiment instead. When two keys share the category "same", the pre-school key
// wins over the upper-primary one.
INSTANTIATE_TEST_SUITE_P(
    Experiments, ExperimentChoiceTest,
    ::testing::Values(
        ChoiceCase{"NoLandingEntersNothing", std::nullopt, kSegments, {}},
        ChoiceCase{"ChannelPageIsTheControlGroup", VelkScreenType::channel("ch"), kSegments,
                   {"kids_seg_home_experiment/control"}},
        ChoiceCase{"PlainHomeIsTheAwarenessExperiment", VelkScreenType::home(), kSegments,
                   {"kids_subprofile_awareness/control"}},
        ChoiceCase{"WimbitsHome", VelkScreenType::home("c-w"), kSegments, {"kids_seg_home_experiment/wimbits"}},
        ChoiceCase{"PreSchoolHome", VelkScreenType::home("c-p"), kSegments, {"kids_seg_home_experiment/preschool"}},
        ChoiceCase{"LowerPrimaryHome", VelkScreenType::home("c-l"), kSegments,
                   {"kids_seg_home_experiment/lowerprimary"}},
        ChoiceCase{"UpperPrimaryHome", VelkScreenType::home("c-u"), kSegments,
                   {"kids_seg_home_experiment/upperprimary"}},
        ChoiceCase{"UnknownCategoryIsControl", VelkScreenType::home("c-x"), kSegments,
                   {"kids_seg_home_experiment/control"}},
        ChoiceCase{"EmptyTableIsControl", VelkScreenType::home("c-w"), {}, {"kids_seg_home_experiment/control"}},
        ChoiceCase{"EarlierKeyWinsASharedCategory", VelkScreenType::home("same"),
                   {{"trendingPreSchool", "same"}, {"trendingUpperPrimary", "same"}},
                   {"kids_seg_home_experiment/preschool"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Through the analytics core: what takes part and which "Experiment.Entered" events go out.
class ExperimentRegisterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The registar is shared by the whole process, so experiments entered by an earlier test
        // would otherwise still take part and change the counts.
        registar()->reset();
        // Counts the notifications and not the calls, which lets a test tell an entry that is
        // reported again from one that is ignored.
        token = platform::notifications::NotificationCenter::defaultCenter()->addObserver(
            "Experiment.Entered", [this](const platform::notifications::Notification&) { ++entered; });
    }
    void TearDown() override { registar()->reset(); }
    // The shared instance is cast down to the concrete type to reach reset() and
    // participatingExperiments(); the cast gives null if another type is in its place.
    static std::shared_ptr<analytics::ExperimentsRegistar> registar() {
        return std::dynamic_pointer_cast<analytics::ExperimentsRegistar>(analytics::ExperimentsRegistar::shared());
    }
    std::vector<std::string> participating() const {
        std::vector<std::string> out;
        for (const auto& e : registar()->participatingExperiments())
            out.push_back(e.experimentId() + "/" + e.variantId());
        // Sorted so that the comparisons do not depend on the order in which the registar lists
        // its experiments.
        std::sort(out.begin(), out.end());
        return out;
    }
    int entered = 0;
    platform::notifications::NotificationToken token;
};

// Entering the pre-school group is the first event and the watchlist experiment the second. Only
// the watchlist remains afterwards, so entering it has ended the segment group.
TEST_F(ExperimentRegisterTest, LandingThenWatchlistLeavesNoSegmentGroup) {
    coretest::FixedConfigProvider config;
    config.segmentedHomeCategories = kSegments;
    ExperimentAnalytics::shared().activateExperiment(VelkScreenType::home("c-p"), config);
    ExperimentAnalytics::shared().createAndActivateExperiment(ExperimentID::watchlistExperimentOne, "control");
    EXPECT_EQ(entered, 2);
    EXPECT_EQ(participating(), (std::vector<std::string>{"watchlist_experiment_one/control"}));
    // The same group again is reported again; the watchlist experiment keeps its first variant.
    ExperimentAnalytics::shared().activateExperiment(VelkScreenType::home("c-p"), config);
    ExperimentAnalytics::shared().createAndActivateExperiment(ExperimentID::watchlistExperimentOne, "variant_a");
    // The count rises from 2 to 3 for two calls: the home group had been left and is reported
    // again, while "variant_a" is ignored because the watchlist experiment already runs with
    // "control".
    EXPECT_EQ(entered, 3);
    EXPECT_EQ(participating(), (std::vector<std::string>{"watchlist_experiment_one/control"}));
}

// Three calls give two events: the first plain home enters the awareness experiment, the second
// adds nothing, and the channel page enters the segment experiment's control group. Awareness
// still takes part after that, so the two run side by side.
TEST_F(ExperimentRegisterTest, AwarenessIsEnteredOnceAndNeverLeft) {
    coretest::FixedConfigProvider config;
    ExperimentAnalytics::shared().activateExperiment(VelkScreenType::home(), config);
    ExperimentAnalytics::shared().activateExperiment(VelkScreenType::home(), config);
    ExperimentAnalytics::shared().activateExperiment(VelkScreenType::channel("ch"), config);
    EXPECT_EQ(entered, 2);
    EXPECT_EQ(participating(), (std::vector<std::string>{"kids_seg_home_experiment/control",
                                                         "kids_subprofile_awareness/control"}));
}

struct IdCase {
    const char* name;
    const char* raw;
    // None when the text matches no ExperimentID.
    std::optional<ExperimentID> id;
};
void PrintTo(const IdCase& c, std::ostream* os) { *os << c.name; }
class ExperimentIdTest : public ::testing::TestWithParam<IdCase> {};

// The match is case-sensitive. "kids_seg_home_experiment" gives none although the landing screens
// enter an experiment of that name: it is not among the ids this function knows.
TEST_P(ExperimentIdTest, MatchesExactly) { EXPECT_EQ(tovix::experimentIDFromRawValue(GetParam().raw), GetParam().id); }

INSTANTIATE_TEST_SUITE_P(Ids, ExperimentIdTest,
                         ::testing::Values(IdCase{"Awareness", "kids_subprofile_awareness", ExperimentID::kidsSubProfileExperiment},
                                           IdCase{"Watchlist", "watchlist_experiment_one", ExperimentID::watchlistExperimentOne},
                                           IdCase{"OtherCase", "Watchlist_Experiment_One", std::nullopt},
                                           IdCase{"Unknown", "kids_seg_home_experiment", std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
