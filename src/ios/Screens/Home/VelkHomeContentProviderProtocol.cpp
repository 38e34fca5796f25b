/*
 * Turns catalogue endpoints and the recommendations service into publishers for the home screen.
 * The two page fetches make a fresh context, build a resource from it and pass the result through
 * one helper, which covers the case where no resource could be made. Recommendations take another
 * path: a callback-based service is wrapped so that its single result becomes a publisher's value
 * or failure.
 */
#include "src/ios/Screens/Home/VelkHomeContentProviderProtocol.hpp"

#include "platform/reactive/Operators.hpp"
#include "platform/reactive/Sources.hpp"
#include "restkit/src/tovix/Endpoints/Endpoint.hpp"
#include "src/shared/Core/RecommendationsService.hpp"
#include "src/shared/Core/TovixAPIContext.hpp"
#include "src/shared/Subprofiles/ChildChannels.hpp"

namespace tovix {

namespace {

using platform::reactive::Fail;
using Page = VelkHomeContentProviderProtocol::PagePublisher;

// An absent resource becomes a publisher that fails with unableToCreateEndpointResource, so
// callers meet this error in the same place as a transport error.
Page pageOf(const std::optional<restkit::Resource<restkit::Category>>& resource) {
    if (!resource)
        return Fail<restkit::Category, platform::Error>(
                   platform::Error(VelkHomeContentProviderProtocolError::unableToCreateEndpointResource()))
            .eraseToAnyPublisher();
    return resource->resourceLoader();
}

} // namespace

std::shared_ptr<const restkit::Context> VelkHomeContentProviderProtocol::context() const {
    return std::make_shared<TovixAPIContext>();
}

Page VelkHomeContentProviderProtocol::fetchHomeContent() const {
    // Kept in a local because the endpoint takes the context by reference.
    auto made = context();
    return pageOf(restkit::Endpoint::Home(restkit::APIVersion::v2, true, false, *made));
}

Page VelkHomeContentProviderProtocol::fetchCategoryContent(const std::string& category) const {
    auto made = context();
    return pageOf(restkit::Endpoint::Category(category, *made));
}

VelkHomeContentProviderProtocol::RecommendationPublisher
VelkHomeContentProviderProtocol::fetchRecommendation(const std::string& moduleId) const {
    using namespace platform::reactive;
    // The lambdas copy the module id, since a subscription may come after the caller's string is
    // gone.
    return Deferred([moduleId] {
               using Rail = Future<VelkHomeRecommendation, platform::Error>;
               return Rail([moduleId](Rail::Promise promise) {
                   auto service = RecommendationsService::create(moduleId);
                   service->loadRecommendations([promise](platform::Result<RecommendationsLoad> result) {
                       if (result)
                           promise(platform::Result<VelkHomeRecommendation, platform::Error>::success(
                               VelkHomeRecommendation{result.value().module, result.value().collection}));
                       else
                           promise(platform::Result<VelkHomeRecommendation, platform::Error>::failure(result.error()));
                   });
               });
           })
        .eraseToAnyPublisher();
}

} // namespace tovix
