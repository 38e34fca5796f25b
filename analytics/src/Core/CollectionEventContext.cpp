/*
 * Computes the hash values that decide equality for the collection types, and builds and emits the
 * event for a collection being shown. Hashing works from the inside out: a context's hash takes in
 * those of its items and launch context, so changing a nested hash also changes which contexts
 * compare equal.
 */
#include "analytics/src/Core/CollectionEventContext.hpp"

#include "analytics/src/Core/HashCombining.hpp"

namespace analytics {

std::int64_t CollectionItem::hashValue() const {
    std::vector<std::int64_t> parts{hashOfText(contentId), hashOfText(rawValue(contentSource)),
                                    hashOfText(rawValue(mediaType))};
    // An absent recipe id adds no part, so the list has three parts without it and four with it.
    if (recipeId)
        parts.push_back(hashOfText(*recipeId));
    return combineHashes(parts);
}

std::int64_t CollectionLaunchContext::hashValue() const {
    return combineHashes({hashOfText(launchedBy), hashOfInteger(listPosition)});
}

// With two items, a variant id and no launch context, 6 + 2 + 1 = 9 parts are combined.
std::int64_t CollectionEventContext::hashValue() const {
    std::vector<std::int64_t> parts{hashOfText(rawValue(contentSource)),
                                    hashOfText(collectionId),
                                    hashOfText(moduleId),
                                    hashOfText(moduleLabel),
                                    hashOfText(moduleContext),
                                    hashOfInteger(listPosition)};
    for (const auto& item : items)
        parts.push_back(item.hashValue());
    if (variantId)
        parts.push_back(hashOfText(*variantId));
    if (launchContext)
        parts.push_back(launchContext->hashValue());
    return combineHashes(parts);
}

ContextDictionary CollectionEventContext::eventContext() const {
    ContextDictionary out;
    out.set(std::string(Event::eventFamilyNameKey), rawString(eventFamily()));
    out.set(std::string(contextInfoKey), platform::AnyValue::box(*this));
    return userConsent.addUserContext(std::move(out));
}

void CollectionAnalyticsEmitter::emitCollectionShown(const CollectionEventContext& context) const {
    emit(rawString(Event::collection::view), context.eventContext());
}

} // namespace analytics
