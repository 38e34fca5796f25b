/*
 * Answers experiment and feature questions from the text values of a remote-configuration service.
 * A fetch asks the service for fresh values and records the status it reports; lookups read the
 * service directly and do not check that status. A raw value counts only if it maps to a Variant.
 * The mutex guards the status alone, because the service pointer is set once in construction.
 */
#include "analytics/src/Core/ABTesting.hpp"

#include "platform/dispatch/Dispatch.hpp"

namespace analytics {

ABTesting::ABTesting(std::shared_ptr<RemoteConfigService> service) : configService_(std::move(service)) {}

std::shared_ptr<ABTesting> ABTesting::create(std::shared_ptr<RemoteConfigService> remoteConfigService,
                                             double minimumRefreshInterval) {
    // The constructor is private, so make_shared cannot reach it. Shared ownership is required
    // because fetchExperiments calls weak_from_this.
    auto testing = std::shared_ptr<ABTesting>(new ABTesting(std::move(remoteConfigService)));
    // Dereferences the service at once, so the caller must pass a non-null one.
    testing->configService_->setMinimumRefreshInterval(minimumRefreshInterval);
    return testing;
}

void ABTesting::fetchExperiments(std::function<void()> completion) {
    // A weak pointer keeps a pending fetch from prolonging this object's life.
    std::weak_ptr<ABTesting> weak = weak_from_this();
    configService_->fetchRemoteValues(
        [weak, completion = std::move(completion)](ConfigStatus status, std::optional<platform::Error>) {
            auto self = weak.lock();
            if (!self)
                return;
            {
                // The lock covers only the status write and is released before the completion is
                // queued, so the completion may read the status.
                std::lock_guard lock(self->mutex_);
                self->status_ = std::move(status);
            }
            if (completion)
                platform::dispatch::DispatchQueue::main()->async(completion);
        });
}

// Unknown text and notInExperiment both fail here, whereas isFeatureOn accepts any text that maps
// to a Variant.
bool ABTesting::isValidVariant(const std::string& variantRawValue) const {
    const auto v = fromRawValue<Variant>(variantRawValue);
    return v && *v != Variant::notInExperiment;
}

platform::Result<Experiment, ABTestingError>
ABTesting::getExperiment(const std::string& experimentName,
                         bool andEnterExperimentOnValidVariantFound) const {
    const auto value = configService_->remoteValue(experimentName);
    if (value && isValidVariant(*value)) {
        Experiment experiment(experimentName, *fromRawValue<Variant>(*value));
        if (andEnterExperimentOnValidVariantFound)
            experiment.enterExperiment();
        return platform::Result<Experiment, ABTestingError>::success(std::move(experiment));
    }
    // A missing value and an invalid variant give the same error.
    return platform::Result<Experiment, ABTestingError>::failure(ABTestingError::experimentNotFound);
}

bool ABTesting::isFeatureOn(const std::string& featureName) const {
    const auto value = configService_->remoteValue(featureName);
    return value && fromRawValue<Variant>(*value).has_value();
}

ABTesting::VariantLookup ABTesting::isVariantOn(const std::string& experimentName, Variant variant,
                                                bool andEnterExperimentOnValidVariantFound) const {
    // Looks up without entering, since the variant found may differ from the one asked for. The
    // experiment is entered only after the ids match.
    auto found = getExperiment(experimentName, false);
    if (found.isSuccess() && found.value().variantId() == id(variant)) {
        if (andEnterExperimentOnValidVariantFound)
            found.value().enterExperiment();
        return {true, found.value()};
    }
    return {false, std::nullopt};
}

ABTesting::ConfigStatus ABTesting::abTestingConfigStatus() const {
    std::lock_guard lock(mutex_);
    return status_;
}

} // namespace analytics
