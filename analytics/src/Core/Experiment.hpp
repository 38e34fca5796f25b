/*
 * Models taking part in an experiment as a value that can describe itself as an event context and
 * can enter or leave a register. The two abstract context classes turn a few virtual getters into
 * complete dictionaries, so a concrete class supplies just its texts. The register side is split
 * into changing the membership and reading it for enrichment, and ExperimentsSource joins the two.
 * Experiments are compared and hashed by id and variant, which lets them live in an unordered set.
 */
#pragma once
// A/B experiment membership: the variant vocabulary, the experiment value (itself
// the context of its events), the experiment contexts and the register protocols.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analytics/src/Core/AnalyticEventContext.hpp"
#include "analytics/src/Core/RawValue.hpp"

namespace analytics {

enum class Variant { baseline, variantA, variantB, variantC, variantD, variantE, notInExperiment };

// The texts are what experiments store and send. The last case breaks the pattern: notInExperiment
// is written "default".
VELK_RAW_VALUES(Variant, {Variant::baseline, "baseline"}, {Variant::variantA, "variant_a"},
                {Variant::variantB, "variant_b"}, {Variant::variantC, "variant_c"},
                {Variant::variantD, "variant_d"}, {Variant::variantE, "variant_e"},
                {Variant::notInExperiment, "default"});

inline std::string id(Variant v) {
    return rawString(v);
}
inline bool isBaseline(Variant v) {
    return v == Variant::baseline;
}

enum class ExperimentContextKeys { experimentsInfo };

VELK_RAW_VALUES(ExperimentContextKeys, {ExperimentContextKeys::experimentsInfo, "experimentsInfo"});

// Declared ahead because the interfaces below name the type before its definition; they use it in
// declarations alone, so the incomplete type is enough.
class Experiment;

class ExperimentsRegister {
public:
    virtual ~ExperimentsRegister() = default;
    virtual void enterExperiment(const Experiment& experiment) = 0;
    virtual void leaveExperiment(const Experiment& experiment) = 0;
};

// An implementer has to supply the list alone; the enrichment is built on it.
class ExperimentsContextGenerator {
public:
    virtual ~ExperimentsContextGenerator() = default;
    virtual std::vector<Experiment> participatingExperiments() const = 0;
    // Default: unchanged while none takes part, else "experimentsInfo" holds the list.
    virtual ContextDictionary addExperimentsContext(const ContextDictionary& context) const;
};

// A value that is both: what the dispatcher enriches contexts with.
class ExperimentsSource : public virtual ExperimentsContextGenerator, public virtual ExperimentsRegister {};

// The base is virtual so that a class reaching the context protocol along several paths still has
// one copy of it.
class ExperimentEventContextProtocol : public virtual AnalyticEventContextProtocol {
public:
    virtual std::string experimentId() const = 0;
    virtual std::string variantId() const = 0;
    Event::family eventFamily() const override { return Event::family::experiment; }
    // "EventFamilyNameKey", "ExperimentId" and "VariantId".
    ContextDictionary eventContext() const override;
};

class ExperimentConversionEventContextProtocol : public virtual AnalyticEventContextProtocol {
public:
    virtual std::string conversionName() const = 0;
    Event::family eventFamily() const override {
        return EventFamilyNamespace<Event::experiment>::eventFamily;
    }
    // "EventFamilyNameKey" and "ConversionEventName".
    ContextDictionary eventContext() const override;
};

// The register is held weakly: an experiment kept in its own register's set must
// not keep that register alive. With the register gone, entering and leaving do nothing.
class Experiment : public ExperimentEventContextProtocol {
public:
    Experiment(std::string experimentId, std::string variantId,
               std::shared_ptr<ExperimentsRegister> experimentRegister);
    Experiment(std::string experimentId, std::string variantId);
    // Stores the variant's text, so Variant::variantA and "variant_a" give equal experiments.
    Experiment(std::string experimentId, Variant variant);

    std::string experimentId() const override { return experimentId_; }
    std::string variantId() const override { return variantId_; }
    // Null once the register is gone; callers must test the result.
    std::shared_ptr<ExperimentsRegister> experimentRegister() const { return experimentRegister_.lock(); }
    // Parsed from the text on each call. "variant_b" gives variantB; a text outside the table,
    // such as "variant_z", gives nullopt while variantId() still returns it unchanged.
    std::optional<Variant> variant() const { return fromRawValue<Variant>(variantId_); }

    void enterExperiment() const;
    void leaveExperiment() const;

    // The register takes no part.
    bool operator==(const Experiment& other) const {
        return experimentId_ == other.experimentId_ && variantId_ == other.variantId_;
    }
    // Must stay in step with operator==: a field hashed but not compared would let equal
    // experiments land in different buckets.
    std::size_t hash() const;

private:
    std::string experimentId_;
    std::string variantId_;
    std::weak_ptr<ExperimentsRegister> experimentRegister_;
};

// The ids without a register, for events about an experiment that is not being entered, such as a
// view.
class ExperimentEventContext : public ExperimentEventContextProtocol {
public:
    static constexpr std::string_view ExperimentIdKey = "ExperimentId";
    static constexpr std::string_view VariantIdKey = "VariantId";
    static constexpr std::string_view ConversionEventNameKey = "ConversionEventName";

    ExperimentEventContext(std::string experimentId, std::string variantId)
        : experimentId_(std::move(experimentId)), variantId_(std::move(variantId)) {}
    // Copies both ids, so the context does not depend on the experiment's lifetime.
    explicit ExperimentEventContext(const Experiment& experiment)
        : experimentId_(experiment.experimentId()), variantId_(experiment.variantId()) {}

    std::string experimentId() const override { return experimentId_; }
    std::string variantId() const override { return variantId_; }

private:
    std::string experimentId_;
    std::string variantId_;
};

class ExperimentConversionEventContext : public ExperimentConversionEventContextProtocol {
public:
    explicit ExperimentConversionEventContext(std::string conversionName)
        : conversionName_(std::move(conversionName)) {}
    std::string conversionName() const override { return conversionName_; }

private:
    std::string conversionName_;
};

} // namespace analytics

// Has to be visible before an unordered_set of experiments is instantiated, as the register's set
// is.
template <> struct std::hash<analytics::Experiment> {
    std::size_t operator()(const analytics::Experiment& e) const { return e.hash(); }
};
