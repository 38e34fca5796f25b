#pragma once
// Where the home screen's network content comes from: the home page, a category page shown in
// its place, one recommendations rail, and (through the rails face) the viewer's watchlist. A
// provider keeps no state and switches no queue: the page publishers deliver on the transport's
// thread, the recommendations on the main queue. Nothing is sent before a subscription; a
// request that cannot be built fails at once, without traffic. No retries, no stand-in page.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/ErrorCases.hpp"
#include "platform/reactive/Publisher.hpp"
#include "restkit/src/Core/Context.hpp"
#include "restkit/src/recs/V3/RecommendationModuleV3.hpp"
#include "restkit/src/tovix/Categories/Category.hpp"
#include "restkit/src/tovix/MixedCollection/MixedCollection.hpp"
#include "src/ios/Components/AggregationlLayout/VelkAggregationCoordinator.hpp"

namespace tovix {

// No text of its own: the platform's generic description stands.
class VelkHomeContentProviderProtocolError final : public platform::CaseError<VelkHomeContentProviderProtocolError> {
public:
    enum class Case { unableToCreateEndpointResource };
    static constexpr std::string_view errorDomain = "tovix.VelkHomeContentProviderProtocolError";

    static VelkHomeContentProviderProtocolError unableToCreateEndpointResource() {
        return VelkHomeContentProviderProtocolError();
    }
    Case value() const { return Case::unableToCreateEndpointResource; }
    std::size_t caseIndex() const { return 0; }
    std::size_t hash() const { return caseIndex(); }
    bool operator==(const VelkHomeContentProviderProtocolError&) const { return true; }
};

// The module as loaded (possibly absent) and the rail made of it.
struct VelkHomeRecommendation {
    std::optional<restkit::RecommendationModuleV3> module;
    restkit::MixedCollection collection;
};

class VelkHomeContentProviderProtocol : public VelkAggregationContentProviderProtocol {
public:
    using PagePublisher = platform::reactive::AnyPublisher<restkit::Category, platform::Error>;
    using RecommendationPublisher = platform::reactive::AnyPublisher<VelkHomeRecommendation, platform::Error>;

    // A new catalogue context with its default 30-second time-out.
    virtual std::shared_ptr<const restkit::Context> context() const;
    // "v2/home" with "livestreams=all" and no metadata.
    virtual PagePublisher fetchHomeContent() const;
    // "v2/category/<id>", no query.
    virtual PagePublisher fetchCategoryContent(const std::string& category) const;
    // Deferred: each subscription makes its own recommendations client (limit 8, no content
    // ids) and sends its own request; the client's result passes unchanged.
    virtual RecommendationPublisher fetchRecommendation(const std::string& moduleId) const;
};

// The production provider: every default.
class VelkDefaultHomeContentProvider final : public VelkHomeContentProviderProtocol {};

} // namespace tovix
