/*
 * Turns a sub-profile id into a publisher of its audience segments in two chained steps: a token
 * from the account component, then a request that carries that token and the API key. The id and
 * the profiles object are settled when the load is called, while the key is read only once the
 * token has arrived. Failures of either step, and of the checks before them, reach the caller
 * through the publisher's error channel.
 */
#include "src/ios/Application/Core/DRAVOSegmentationService.hpp"

#include "platform/reactive/Sources.hpp"
#include "restkit/src/Core/Resource.hpp"
#include "restkit/src/dravo/DRAVOSegmentsURI.hpp"
#include "src/ios/Application/Core/VelkUserManager.hpp"
#include "src/shared/Core/VelkDeploymentSettings.hpp"
#include "src/shared/Subprofiles/SubprofilesManager.hpp"

namespace tovix {
namespace {

using restkit::DRAVOSegmentsModel;
using Error = DRAVOSegmentationServiceError;

// The request context of one segments request.
class DRAVOContext final : public restkit::DRAVOSegmentsContext {
public:
    DRAVOContext(std::string apiKey, std::string jwt) : gigyaAPIKey_(std::move(apiKey)), gigyaJWTToken_(std::move(jwt)) {}
    // The one origin of every environment, from the deployment settings.
    restkit::URL baseURL() const override {
        // A setting that does not parse falls back to a host under the reserved "invalid" domain,
        // which never resolves: the request then fails as a network error instead of an empty
        // optional being dereferenced here.
        auto url = platform::Url::parse(VelkDeploymentSettings::current().segmentationBaseUrl);
        return url ? *url : *platform::Url::parse("https://invalid.invalid");
    }
    std::string gigyaAPIKey() const override { return gigyaAPIKey_; }
    std::string gigyaJWTToken() const override { return gigyaJWTToken_; }

private:
    std::string gigyaAPIKey_;
    std::string gigyaJWTToken_;
};

// Wraps the error in a publisher, so early exits have the same type as a real load and callers
// handle failure in one place.
DRAVOSegmentationService::Publisher fail(Error error) {
    return platform::reactive::Fail<DRAVOSegmentsModel, platform::Error>(platform::Error(error));
}

} // namespace

DRAVOSegmentationService::DRAVOSegmentationService()
    : DRAVOSegmentationService(VelkUserManager::shared(), SubprofilesManager::shared()) {}

DRAVOSegmentationService::DRAVOSegmentationService(std::shared_ptr<VelkUserManager> userManager,
                                                   std::shared_ptr<SubprofilesManager> subprofileManager)
    : userManager_(std::move(userManager)), subprofileManager_(std::move(subprofileManager)) {}

DRAVOSegmentationService::Publisher
DRAVOSegmentationService::loadDRAVOSegment(const std::optional<std::string>& subprofileId) const {
    // The user manager may be none, so it is tested before its profiles are asked for.
    if (!userManager_ || !userManager_->profiles())
        return fail(Error::failToLoadGigyaToken());
    auto profiles = userManager_->profiles();
    // With "a" given and "b" active the request is for "a"; with nothing given it is for "b". An
    // empty string counts as given and is not replaced.
    std::optional<std::string> id = subprofileId;
    if (!id && subprofileManager_ && subprofileManager_->activeSubprofile())
        id = subprofileManager_->activeSubprofile()->uid();
    // A missing id ends with the same error case as a missing token, so a caller cannot tell the
    // two apart.
    if (!id)
        return fail(Error::failToLoadGigyaToken());
    auto uri = std::make_shared<const restkit::DRAVOSegmentsURI>(*id);
    // The error type is widened first, so that the token step and the publishers made inside
    // flatMap share platform::Error. The lambda captures the profiles and the id's URI but not
    // this object, which is why the service may be gone before the token comes.
    return profiles->getUserJWT()
        .mapError([](const profiles::ProfilesError& e) { return platform::Error(e); })
        .flatMap([profiles, uri](const std::string& jwt) -> Publisher {
            if (jwt.empty())
                return fail(Error::failToLoadGigyaToken());
            // Read after the token's arrival; without a context the request is still built, with
            // an empty key.
            auto context = profiles->context();
            const DRAVOContext dravo(context ? context->apiKey() : std::string(), jwt);
            auto resource = restkit::Resource<DRAVOSegmentsModel>::create(*uri, dravo);
            if (!resource)
                return fail(Error::failToLoadDravoService());
            return resource->resourceLoader();
        })
        .eraseToAnyPublisher();
}

} // namespace tovix
