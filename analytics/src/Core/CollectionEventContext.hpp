#pragma once
// The collection family: a rail of content shown on a screen. The whole context value
// travels under one key, in its own dictionary and in module dictionaries.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analytics/src/Core/AnalyticsEmitter.hpp"
#include "analytics/src/Core/ContentSource.hpp"
#include "analytics/src/Core/MediaType.hpp"
#include "analytics/src/Core/UserConsent.hpp"

namespace analytics {

struct CollectionItem {
    // Note the order: the media type before the source.
    CollectionItem(std::string contentId, std::optional<std::string> recipeId, MediaType mediaType,
                   ContentSource contentSource)
        : contentId(std::move(contentId)), recipeId(std::move(recipeId)), contentSource(contentSource),
          mediaType(mediaType) {}

    std::string contentId;
    std::optional<std::string> recipeId;
    ContentSource contentSource;
    MediaType mediaType;

    // Equal exactly when the hash values are.
    std::int64_t hashValue() const;
    bool operator==(const CollectionItem& other) const { return hashValue() == other.hashValue(); }
};

struct CollectionLaunchContext {
    CollectionLaunchContext(std::string launchedBy, std::int64_t listPosition)
        : launchedBy(std::move(launchedBy)), listPosition(listPosition) {}

    std::string launchedBy;
    std::int64_t listPosition;

    std::int64_t hashValue() const;
    bool operator==(const CollectionLaunchContext& other) const { return hashValue() == other.hashValue(); }
};

struct CollectionEventContext : public virtual AnalyticEventContextProtocol {
    static constexpr std::string_view contextInfoKey = "CollectionEventContext.Key.Info";

    // Note the order; the variant id is required here although the field is optional.
    CollectionEventContext(ContentSource contentSource, std::string collectionId, std::string variantId,
                           std::string moduleId, std::string moduleLabel, std::string moduleContext,
                           std::int64_t listPosition, std::vector<CollectionItem> items,
                           std::optional<CollectionLaunchContext> launchContext,
                           std::optional<std::string> contentType,
                           UserConsent userConsent = UserConsent::guest())
        : contentType(std::move(contentType)), contentSource(contentSource),
          collectionId(std::move(collectionId)), variantId(std::move(variantId)),
          moduleId(std::move(moduleId)), moduleLabel(std::move(moduleLabel)),
          moduleContext(std::move(moduleContext)), launchContext(std::move(launchContext)),
          listPosition(listPosition), items(std::move(items)), userConsent(std::move(userConsent)) {}

    Event::family eventFamily() const override { return Event::family::collection; }
    // The family key, the context itself under contextInfoKey, and the consent.
    ContextDictionary eventContext() const override;

    // The content type and the consent take no part.
    std::int64_t hashValue() const;
    bool operator==(const CollectionEventContext& other) const { return hashValue() == other.hashValue(); }

    std::optional<std::string> contentType;
    ContentSource contentSource;
    std::string collectionId;
    std::optional<std::string> variantId;
    std::string moduleId;
    std::string moduleLabel;
    std::string moduleContext;
    std::optional<CollectionLaunchContext> launchContext;
    std::int64_t listPosition;
    std::vector<CollectionItem> items;
    UserConsent userConsent;
};

class CollectionAnalyticsEmitter : public virtual AnalyticsEmitter {
public:
    virtual void emitCollectionShown(const CollectionEventContext& context) const;
};

} // namespace analytics

template <> struct std::hash<analytics::CollectionEventContext> {
    std::size_t operator()(const analytics::CollectionEventContext& v) const {
        return static_cast<std::size_t>(v.hashValue());
    }
};
template <> struct std::hash<analytics::CollectionItem> {
    std::size_t operator()(const analytics::CollectionItem& v) const {
        return static_cast<std::size_t>(v.hashValue());
    }
};
template <> struct std::hash<analytics::CollectionLaunchContext> {
    std::size_t operator()(const analytics::CollectionLaunchContext& v) const {
        return static_cast<std::size_t>(v.hashValue());
    }
};
