/*
 * Builds the contexts of experiment events, passes an experiment's entering and leaving on to its
 * register, and keeps the shared set of participating experiments. Entering runs from the
 * experiment through its weak register reference into the mutex-guarded set, and then out again as
 * an event. Enriching a context takes the opposite way: it copies the set under the same mutex and
 * boxes the copies into the context.
 */
#include "analytics/src/Core/Experiment.hpp"

#include "analytics/src/Core/ExperimentsRegistar.hpp"
#include "analytics/src/Core/HashCombining.hpp"

namespace analytics {

ContextDictionary ExperimentsContextGenerator::addExperimentsContext(const ContextDictionary& context) const {
    const auto experiments = participatingExperiments();
    // With no experiments the key stays absent; readers do not get an empty list.
    if (experiments.empty())
        return context;
    platform::AnyList list;
    list.reserve(experiments.size());
    for (const auto& e : experiments)
        list.push_back(platform::AnyValue::box(e));
    ContextDictionary out = context;
    out.set(rawString(ExperimentContextKeys::experimentsInfo), std::move(list));
    return out;
}

// Reads the ids through the virtual getters, so an Experiment and a plain ExperimentEventContext
// with the same ids yield the same three entries.
ContextDictionary ExperimentEventContextProtocol::eventContext() const {
    return ContextDictionary{{std::string(Event::eventFamilyNameKey), rawValue(Event::family::experiment)},
                             {std::string(ExperimentEventContext::ExperimentIdKey), experimentId()},
                             {std::string(ExperimentEventContext::VariantIdKey), variantId()}};
}

ContextDictionary ExperimentConversionEventContextProtocol::eventContext() const {
    return ContextDictionary{{std::string(Event::eventFamilyNameKey), rawValue(Event::family::experiment)},
                             {std::string(ExperimentEventContext::ConversionEventNameKey), conversionName()}};
}

// A null register falls back to the shared one. A register passed in is not kept alive: its owner
// must hold it for as long as entering and leaving should work.
Experiment::Experiment(std::string experimentId, std::string variantId,
                       std::shared_ptr<ExperimentsRegister> experimentRegister)
    : experimentId_(std::move(experimentId)), variantId_(std::move(variantId)),
      experimentRegister_(experimentRegister ? std::move(experimentRegister)
                                             : ExperimentsRegistar::shared()) {}

Experiment::Experiment(std::string experimentId, std::string variantId)
    : Experiment(std::move(experimentId), std::move(variantId), ExperimentsRegistar::shared()) {}

Experiment::Experiment(std::string experimentId, Variant variant)
    : Experiment(std::move(experimentId), id(variant), ExperimentsRegistar::shared()) {}

void Experiment::enterExperiment() const {
    if (auto r = experimentRegister_.lock())
        r->enterExperiment(*this);
}

void Experiment::leaveExperiment() const {
    if (auto r = experimentRegister_.lock())
        r->leaveExperiment(*this);
}

// Covers the two fields operator== compares, so equal experiments hash alike.
std::size_t Experiment::hash() const {
    return static_cast<std::size_t>(combineHashes({hashOfText(experimentId_), hashOfText(variantId_)}));
}

void ExperimentAnalyticsEmitter::emitExperimentView(const std::string& experimentId,
                                                    const std::string& variantId) const {
    emit(rawString(Event::experiment::view), ExperimentEventContext(experimentId, variantId).eventContext());
}

void ExperimentAnalyticsEmitter::emitExperimentEntered(
    const ExperimentEventContextProtocol& experimentContext) const {
    emit(rawString(Event::experiment::entered), experimentContext.eventContext());
}

void ExperimentAnalyticsEmitter::emitExperimentConversion(const std::string& conversionName) const {
    emit(rawString(Event::experiment::conversion),
         ExperimentConversionEventContext(conversionName).contextInfo());
}

std::shared_ptr<ExperimentsSource> ExperimentsRegistar::shared() {
    static const std::shared_ptr<ExperimentsSource> instance = std::make_shared<ExperimentsRegistar>();
    return instance;
}

std::vector<Experiment> ExperimentsRegistar::participatingExperiments() const {
    std::lock_guard lock(mutex_);
    return {register_.begin(), register_.end()};
}

// The scan compares ids because the set's own equality includes the variant: with "e1"/"variant_a"
// registered, a lookup for "e1"/"variant_b" would miss it and a second variant would get in.
void ExperimentsRegistar::enterExperiment(const Experiment& experiment) {
    {
        // The test for the id and the insertion are one step.
        std::lock_guard lock(mutex_);
        for (const auto& e : register_)
            if (e.experimentId() == experiment.experimentId())
                return;
        register_.insert(experiment);
    }
    // Posted with the mutex free: the post waits for its delivery, and the delivery reads this
    // register, so holding the lock here would block both.
    emitExperimentEntered(experiment);
}

// Leaving "e1"/"variant_b" while "e1"/"variant_a" is registered removes nothing. No event is
// emitted.
void ExperimentsRegistar::leaveExperiment(const Experiment& experiment) {
    std::lock_guard lock(mutex_);
    register_.erase(experiment);
}

void ExperimentsRegistar::reset() {
    std::lock_guard lock(mutex_);
    register_.clear();
}

} // namespace analytics
