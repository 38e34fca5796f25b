#pragma once
// The process-wide register of the experiments the viewer takes part in. Entered
// and left on callers' threads and read by the dispatcher for every event: the set
// is guarded, and the entered event is emitted after the lock is released.
#include <memory>
#include <mutex>
#include <unordered_set>

#include "analytics/src/Core/AnalyticsEmitter.hpp"
#include "analytics/src/Core/Experiment.hpp"

namespace analytics {

class ExperimentAnalyticsEmitter : public virtual AnalyticsEmitter {
public:
    void emitExperimentView(const std::string& experimentId, const std::string& variantId) const;
    void emitExperimentEntered(const ExperimentEventContextProtocol& experimentContext) const;
    void emitExperimentConversion(const std::string& conversionName) const;
};

class ExperimentsRegistar : public ExperimentsSource, public ExperimentAnalyticsEmitter {
public:
    ExperimentsRegistar() = default;

    // Exposed only as the two register protocols.
    static std::shared_ptr<ExperimentsSource> shared();

    // In no defined order.
    std::vector<Experiment> participatingExperiments() const override;
    // Nothing happens when an experiment of the same id is registered, whatever its variant.
    void enterExperiment(const Experiment& experiment) override;
    // Removes the experiment of the same id and variant, if any.
    void leaveExperiment(const Experiment& experiment) override;
    void reset();

private:
    mutable std::mutex mutex_;
    std::unordered_set<Experiment> register_;
};

} // namespace analytics
