/*
 * Builds the two publishers a channel page subscribes to: its catalogue page and its
 * recommendations. Each method first tries to get what it needs, a request or a service, and
 * returns a publisher that fails with the same error when there is none, so callers handle one
 * kind of result.
 */
#include "src/ios/Screens/Channel/VelkChannelContentProviderProtocol.hpp"

#include "platform/core/RawValue.hpp"
#include "platform/reactive/Operators.hpp"
#include "platform/reactive/Sources.hpp"
#include "restkit/src/tovix/Endpoints/Endpoint.hpp"
#include "src/shared/Core/ChannelIDs.hpp"
#include "src/shared/Core/TovixAPIContext.hpp"
#include "src/shared/Subprofiles/ChildChannels.hpp"

namespace tovix {

namespace {

platform::Error unableToCreateEndpointResource() {
    return platform::Error(VelkChannelContentProviderProtocolError::unableToCreateEndpointResource());
}

} // namespace

std::shared_ptr<const restkit::Context> VelkChannelContentProviderProtocol::context() const {
    return std::make_shared<TovixAPIContext>();
}

VelkChannelContentProviderProtocol::PagePublisher
VelkChannelContentProviderProtocol::fetchChannelContent(const std::string& channelId) const {
    using platform::reactive::Fail;
    auto made = context();
    auto resource = restkit::Endpoint::Channel(restkit::APIVersion::v2, channelId, *made, false);
    if (!resource)
        return Fail<restkit::Category, platform::Error>(unableToCreateEndpointResource()).eraseToAnyPublisher();
    return resource->resourceLoader();
}

VelkChannelContentProviderProtocol::RecommendationPublisher
VelkChannelContentProviderProtocol::fetchRecommendation(const std::string& channelId) const {
    using namespace platform::reactive;
    // An id that matches no channel becomes unknown instead of an error here; the missing service
    // below then turns it into the failure.
    const auto channel = platform::fromRawValue<ChannelIDs>(channelId).value_or(ChannelIDs::unknown);
    std::shared_ptr<RecommendationsServiceProtocol> service = velkConfig()->recommendationService(channel);
    if (!service)
        return Fail<RecommendationsLoad, platform::Error>(unableToCreateEndpointResource()).eraseToAnyPublisher();
    // Deferred makes a new Future for each subscriber, so the service is asked on subscription and
    // not when this method is called. The lambdas hold the service by shared pointer, which keeps
    // it alive until then.
    return Deferred([service] {
               using Rail = Future<RecommendationsLoad, platform::Error>;
               return Rail([service](Rail::Promise promise) {
                   service->loadRecommendations(
                       [promise](platform::Result<RecommendationsLoad> result) { promise(result); });
               });
           })
        .eraseToAnyPublisher();
}

} // namespace tovix
