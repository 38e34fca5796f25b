#pragma once
// The app's A/B experiments: which group a viewer is in, decided from the screen the active
// sub-profile lands on, entered through the analytics core's register (which counts it as
// participating and emits "Experiment.Entered" once per experiment id).
#include <optional>
#include <string>

#include "analytics/src/Core/Experiment.hpp"
#include "src/shared/Core/VelkConfigProvider.hpp"
#include "src/shared/Routing/VelkScreenType.hpp"

namespace tovix {

enum class ExperimentID { watchlistExperimentOne, kidsSubProfileExperiment };

const char* rawValue(ExperimentID id);
// Exact match only.
std::optional<ExperimentID> experimentIDFromRawValue(const std::string& raw);

// The one place an experiment is handed to the analytics core.
class ExperimentAnalyticsProviderProtocol {
public:
    virtual ~ExperimentAnalyticsProviderProtocol() = default;
    // Default: the experiment's own entry.
    virtual void enterExperiment(const analytics::Experiment& experiment) const { experiment.enterExperiment(); }
};

class DefaultExperimentAnalyticsProvider final : public ExperimentAnalyticsProviderProtocol {};

class ExperimentAnalytics {
public:
    static constexpr const char* experimentID = "kids_seg_home_experiment";
    static constexpr const char* kidsAwarenessExperimentID = "kids_subprofile_awareness";

    static const ExperimentAnalytics& shared();

    const analytics::Experiment kidsAwarenessExperiment{kidsAwarenessExperimentID, "control"};
    const analytics::Experiment controlGroup{experimentID, "control"};
    const analytics::Experiment wimbitsGroup{experimentID, "wimbits"};
    const analytics::Experiment preschoolGroup{experimentID, "preschool"};
    const analytics::Experiment lowerPrimaryGroup{experimentID, "lowerprimary"};
    const analytics::Experiment upperPrimaryGroup{experimentID, "upperprimary"};

    // Nothing for no screen; the segment group for a segment-driven home, the awareness
    // experiment for the plain home, the control group for any other screen.
    void activateExperiment(const std::optional<VelkScreenType>& screenType, const VelkConfigProvider& configProvider,
                            const ExperimentAnalyticsProviderProtocol& experimentProvider =
                                DefaultExperimentAnalyticsProvider()) const;
    void activateExperiment(const std::optional<VelkScreenType>& screenType) const;
    void createAndActivateExperiment(ExperimentID id, const std::string& variantId,
                                     const ExperimentAnalyticsProviderProtocol& experimentProvider =
                                         DefaultExperimentAnalyticsProvider()) const;
    // Leaves the five segmented-home groups, then enters the experiment.
    void enterExperiment(const analytics::Experiment& experiment,
                         const ExperimentAnalyticsProviderProtocol& experienceProvider) const;

private:
    ExperimentAnalytics() = default;
};

} // namespace tovix
