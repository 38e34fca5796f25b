/*
 * Declares a shared object that reads experiments and feature switches through an abstract
 * configuration service, together with the status of its fetches. Instances come from the factory,
 * which also passes the refresh interval on to the service. Lookups return their result by value
 * and can enter the experiment as a side effect, so a caller who only wants to look must pass
 * false.
 */
#pragma once
// Experiment and feature lookups over a remote-configuration service.
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "analytics/src/Core/Experiment.hpp"
#include "platform/core/Error.hpp"
#include "platform/core/Result.hpp"

namespace analytics {

enum class ABTestingError { experimentNotFound, variantNotFound };

// A fetch state with an optional error. The constructor is private, so values come from the named
// factories, and only failedToFetch can attach an error.
class ABTestingConfigStatus {
public:
    enum class Kind { failedToFetch, uninitialized, fetching, fetched, unexpectedFetchStatusReturned };

    // The error may itself be absent, so test kind() rather than error() to detect a failure.
    static ABTestingConfigStatus failedToFetch(std::optional<platform::Error> error) {
        return ABTestingConfigStatus(Kind::failedToFetch, std::move(error));
    }
    static ABTestingConfigStatus uninitialized() { return ABTestingConfigStatus(Kind::uninitialized); }
    static ABTestingConfigStatus fetching() { return ABTestingConfigStatus(Kind::fetching); }
    static ABTestingConfigStatus fetched() { return ABTestingConfigStatus(Kind::fetched); }
    static ABTestingConfigStatus unexpectedFetchStatusReturned() {
        return ABTestingConfigStatus(Kind::unexpectedFetchStatusReturned);
    }

    Kind kind() const { return kind_; }
    // The error carried by `failedToFetch`.
    const std::optional<platform::Error>& error() const { return error_; }

private:
    explicit ABTestingConfigStatus(Kind kind, std::optional<platform::Error> error = std::nullopt)
        : kind_(kind), error_(std::move(error)) {}
    Kind kind_;
    std::optional<platform::Error> error_;
};

// What the lookups need of a remote-configuration service.
class RemoteConfigService {
public:
    using FetchCompletion = std::function<void(ABTestingConfigStatus, std::optional<platform::Error>)>;
    virtual ~RemoteConfigService() = default;
    // Absent means there is no value for the key; the lookups then report not found or off.
    virtual std::optional<std::string> remoteValue(const std::string& key) const = 0;
    // The completion takes a status and a separate error; ABTesting stores the status and ignores
    // the second argument.
    virtual void fetchRemoteValues(FetchCompletion completion) = 0;
    virtual void setMinimumRefreshInterval(double seconds) = 0;
};

// Must be owned by a shared_ptr, which the private constructor and create() ensure.
class ABTesting : public std::enable_shared_from_this<ABTesting> {
public:
    using ConfigStatus = ABTestingConfigStatus;
    static constexpr double DefaultThreeSecondRefreshInterval = 3.0;

    static std::shared_ptr<ABTesting> create(std::shared_ptr<RemoteConfigService> remoteConfigService,
                                             double minimumRefreshInterval);

    const std::shared_ptr<RemoteConfigService>& configService() const { return configService_; }

    // The completion runs on the main queue, unless this object is gone by the time
    // the service answers.
    void fetchExperiments(std::function<void()> completion);
    bool isValidVariant(const std::string& variantRawValue) const;
    // Enters the experiment by default when the variant is valid.
    platform::Result<Experiment, ABTestingError>
    getExperiment(const std::string& experimentName, bool andEnterExperimentOnValidVariantFound = true) const;
    bool isFeatureOn(const std::string& featureName) const;

    // The experiment is present exactly when isVariantFound is true.
    struct VariantLookup {
        bool isVariantFound;
        std::optional<Experiment> experiment;
    };
    // Here the entering flag has no default, unlike in getExperiment, so each caller has to
    // choose.
    VariantLookup isVariantOn(const std::string& experimentName, Variant variant,
                              bool andEnterExperimentOnValidVariantFound) const;

    // The status of the last fetch callback (for diagnostics).
    ConfigStatus abTestingConfigStatus() const;

private:
    explicit ABTesting(std::shared_ptr<RemoteConfigService> service);

    std::shared_ptr<RemoteConfigService> configService_;
    // Mutable so that the const status getter can lock it.
    mutable std::mutex mutex_;
    // Stays uninitialized until the first fetch callback arrives; starting a fetch does not change
    // it.
    ConfigStatus status_ = ConfigStatus::uninitialized();
};

} // namespace analytics
