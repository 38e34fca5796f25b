#pragma once
// The recommendations service of one module: it asks the recommendations service what it
// recommends for the current viewer, looks the recommended shows up in the catalogue, and
// hands back the module with a rail of those shows titled by the module's label.
//
// The viewer (sub-profile, else account, else the event tracker's anonymous id) is fixed
// when the service is made. Each load sends both requests anew; a load started while
// another runs gets requests of its own. The completion runs once, on the main queue.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Error.hpp"
#include "platform/core/Result.hpp"
#include "platform/reactive/Publisher.hpp"
#include "restkit/src/Core/Resource.hpp"
#include "restkit/src/recs/RecsContext.hpp"
#include "restkit/src/recs/V3/RecommendationModuleV3.hpp"
#include "restkit/src/recs/V3/RecsModuleURIV3.hpp"
#include "restkit/src/tovix/MixedCollection/MixedCollection.hpp"
#include "restkit/src/tovix/Show/Show.hpp"

namespace tovix {

// No description text of its own.
class RecommendationsError : public platform::ErrorBase {
public:
    enum class Case { noRecommendations };
    static RecommendationsError noRecommendations() { return RecommendationsError(); }
    Case kind() const { return Case::noRecommendations; }
    std::string domain() const override { return "Tovix.RecommendationsError"; }
    std::int64_t code() const override { return 0; }
    // One case, nothing carried: any two are equal.
    bool operator==(const RecommendationsError&) const { return true; }
};

struct RecommendationsLoad {
    std::optional<restkit::RecommendationModuleV3> module;
    restkit::MixedCollection collection;
};

class RecommendationsServiceProtocol {
public:
    using Completion = std::function<void(platform::Result<RecommendationsLoad>)>;
    virtual ~RecommendationsServiceProtocol() = default;
    virtual void loadRecommendations(Completion completionHandler) = 0;
    virtual std::optional<platform::reactive::AnyPublisher<restkit::Show, platform::Error>>
    loadFirstRecommendation() = 0;
};

class RecommendationsService final : public restkit::RecsContext,
                                     public RecommendationsServiceProtocol,
                                     public std::enable_shared_from_this<RecommendationsService> {
public:
    static constexpr std::int64_t defaultLimit = 8;
    // Time-out of the catalogue requests that follow the recommendations.
    static constexpr double showsRequestTimeout = 5.0;

    // Builds the request at once; sends nothing.
    static std::shared_ptr<RecommendationsService>
    create(std::string moduleId, std::int64_t limit = defaultLimit,
           std::optional<std::vector<std::string>> contentIds = std::nullopt);

    const std::string& moduleId() const { return recsURI_.moduleId; }
    std::int64_t limit() const { return recsURI_.recsRequest.limit; }
    const std::optional<std::vector<std::string>>& contentIds() const { return recsURI_.recsRequest.contentIds; }
    const restkit::RecsModuleURIV3& recsURI() const { return recsURI_; }
    bool hasRecsLoader() const { return recsLoader_.has_value(); }

    // The rail: the recommendations error first, then the shows error, else the module and
    // the shows the catalogue returned, in its order. Completion on the main queue.
    void loadRecommendations(Completion completionHandler) override;
    // The show of the module's first recommendation; finishes without a value when that one
    // has no content id. None without a prepared request.
    std::optional<platform::reactive::AnyPublisher<restkit::Show, platform::Error>>
    loadFirstRecommendation() override;

    // A base address that is not a URL is a deployment fault that stops the program.
    restkit::URL baseURL() const override;
    restkit::HTTPHeaders HTTPHeaderFields() const override;
    platform::TimeInterval requestTimeout() const override { return 2.0; }
    // A secret: sent only as the query item "apikey", never logged.
    std::string apiKey() const override;

    // The viewer of a new service: the active sub-profile ("sub_profile_id"), else the
    // signed-in account ("user_id"), else the tracker's anonymous id or "" ("account_id").
    static std::pair<std::string, restkit::RecsUserType> currentViewer();

private:
    RecommendationsService(restkit::RecsModuleURIV3 uri) : recsURI_(std::move(uri)) {}

    std::optional<restkit::Resource<restkit::RecommendationModuleV3>> makeLoader() const;

    restkit::RecsModuleURIV3 recsURI_;
    std::optional<restkit::Resource<restkit::RecommendationModuleV3>> recsLoader_;
};

} // namespace tovix
