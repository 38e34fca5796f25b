/*
 * Picks one experiment group from the landing screen and enters it through the given provider.
 * Both activation by screen and activation by explicit id end in enterExperiment, which first
 * leaves the segmented-home groups, so a viewer moving between sub-profiles does not stay in an
 * earlier group. The experiments are constants of one shared instance; the screen and the
 * configuration decide which of them is used.
 */
#include "src/ios/Application/Core/ExperimentAnalytics.hpp"

#include <utility>

#include "src/shared/Core/VelkConfig.hpp"

namespace tovix {

const char* rawValue(ExperimentID id) {
    switch (id) {
    case ExperimentID::watchlistExperimentOne:
        return "watchlist_experiment_one";
    case ExperimentID::kidsSubProfileExperiment:
        return "kids_subprofile_awareness";
    }
    // Reached only by a value outside the enumeration, since the switch covers both ids.
    return "";
}

// Compares against rawValue, so the strings are written once; a new id has to be added to this
// list as well as to the switch, or its text will not be found.
std::optional<ExperimentID> experimentIDFromRawValue(const std::string& raw) {
    for (auto id : {ExperimentID::watchlistExperimentOne, ExperimentID::kidsSubProfileExperiment})
        if (raw == rawValue(id))
            return id;
    return std::nullopt;
}

const ExperimentAnalytics& ExperimentAnalytics::shared() {
    static const ExperimentAnalytics instance;
    return instance;
}

// Starts from the control group and replaces it only for a home screen, so a home whose category
// matches no table row stays in control as well.
void ExperimentAnalytics::activateExperiment(const std::optional<VelkScreenType>& screenType,
                                             const VelkConfigProvider& configProvider,
                                             const ExperimentAnalyticsProviderProtocol& experimentProvider) const {
    if (!screenType)
        return;
    const analytics::Experiment* chosen = &controlGroup;
    if (screenType->is(VelkScreenType::Case::home)) {
        const auto* home = screenType->asHome();
        // A home without a category is the plain one and gets the awareness experiment, which has
        // a different experiment id from the segment groups.
        if (!home || !home->categoryId) {
            chosen = &kidsAwarenessExperiment;
        } else {
            const auto categories = configProvider.childSegmentedHomeCategories();
            const std::pair<const char*, const analytics::Experiment*> table[] = {
                {"trendingWimbit", &wimbitsGroup},
                {"trendingPreSchool", &preschoolGroup},
                {"trendingLowerPrimary", &lowerPrimaryGroup},
                {"trendingUpperPrimary", &upperPrimaryGroup},
            };
            // Looks up the configured category id under each key and compares it with the
            // screen's. If "trendingPreSchool" maps to "42" and the home's category is "42", the
            // preschool group is chosen. Should two keys hold the same id, the earlier row wins; a
            // key missing from the configuration is passed over.
            for (const auto& [key, group] : table) {
                auto it = categories.find(key);
                if (it != categories.end() && it->second == *home->categoryId) {
                    chosen = group;
                    break;
                }
            }
        }
    }
    enterExperiment(*chosen, experimentProvider);
}

void ExperimentAnalytics::activateExperiment(const std::optional<VelkScreenType>& screenType) const {
    auto config = VelkConfig::shared();
    activateExperiment(screenType, *config);
}

void ExperimentAnalytics::createAndActivateExperiment(ExperimentID id, const std::string& variantId,
                                                      const ExperimentAnalyticsProviderProtocol& experimentProvider) const {
    // Built on the spot rather than taken from the members, so any variant text is possible; for
    // kidsSubProfileExperiment the id equals that of kidsAwarenessExperiment.
    enterExperiment(analytics::Experiment(rawValue(id), variantId), experimentProvider);
}

void ExperimentAnalytics::enterExperiment(const analytics::Experiment& experiment,
                                          const ExperimentAnalyticsProviderProtocol& experienceProvider) const {
    // These five share one experiment id, so the old group is left before the new one is entered;
    // the reverse order would leave the group just entered. The awareness experiment is not among
    // them. Leaving goes straight to the experiments, so a substitute provider sees only the
    // entry.
    for (const auto* group : {&controlGroup, &wimbitsGroup, &preschoolGroup, &lowerPrimaryGroup, &upperPrimaryGroup})
        group->leaveExperiment();
    experienceProvider.enterExperiment(experiment);
}

} // namespace tovix
