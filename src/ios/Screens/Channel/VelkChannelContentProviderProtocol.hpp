#pragma once
// Where a channel page's content comes from: the channel's catalogue page, its recommendations
// rail and (through the rails face) the viewer's watchlist. A provider keeps no state and
// switches no queue: the page publisher delivers on the transport's thread, the
// recommendations on the main queue. Nothing is sent before a subscription, and each
// subscription sends anew. Every publisher ends with exactly one value or one failure: a
// request that cannot be built, or a channel without a recommendations module, fails at once
// with unableToCreateEndpointResource, without traffic.
#include <memory>

#include "platform/reactive/Publisher.hpp"
#include "restkit/src/Core/Context.hpp"
#include "restkit/src/tovix/Categories/Category.hpp"
#include "src/ios/Components/AggregationlLayout/VelkAggregationCoordinator.hpp"
#include "src/ios/Screens/Channel/VelkChannelContentProviderProtocolError.hpp"
#include "src/shared/Core/RecommendationsService.hpp"

namespace tovix {

class VelkChannelContentProviderProtocol : public VelkAggregationContentProviderProtocol {
public:
    using PagePublisher = platform::reactive::AnyPublisher<restkit::Category, platform::Error>;
    // The module as loaded (possibly absent) and the rail made of it.
    using RecommendationPublisher = platform::reactive::AnyPublisher<RecommendationsLoad, platform::Error>;

    // A new catalogue context on every read, with its default 30-second time-out.
    virtual std::shared_ptr<const restkit::Context> context() const;
    // "v2/channel/<id>", no query.
    virtual PagePublisher fetchChannelContent(const std::string& channelId) const;
    // The recommendations client of the channel's module (by the channel's raw value; an
    // unknown id has none), asked once per subscription; its result passes unchanged.
    virtual RecommendationPublisher fetchRecommendation(const std::string& channelId) const;
};

// The production provider: every default.
class VelkDefaultChannelContentProvider final : public VelkChannelContentProviderProtocol {};

} // namespace tovix
