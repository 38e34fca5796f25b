#pragma once
// Where a piece of content was shared to. Not posted by itself: media and article
// contexts carry it whole inside their dictionaries.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "analytics/src/Core/AnalyticEventContext.hpp"
#include "analytics/src/Core/HashCombining.hpp"

namespace analytics {

class ShareEventContext {
public:
    static constexpr std::string_view sharedToKey = "sharedto";

    explicit ShareEventContext(std::string sharedTo) : sharedTo(std::move(sharedTo)) {}

    Event::family eventFamily() const { return Event::family::article; }
    // "EventFamilyNameKey" = "Article" and "sharedto".
    ContextDictionary eventContext() const;

    // The hash of the text; equal exactly when the hash values are.
    std::int64_t hashValue() const { return hashOfText(sharedTo); }
    bool operator==(const ShareEventContext& other) const { return hashValue() == other.hashValue(); }

    std::string sharedTo;
};

} // namespace analytics

template <> struct std::hash<analytics::ShareEventContext> {
    std::size_t operator()(const analytics::ShareEventContext& v) const {
        return static_cast<std::size_t>(v.hashValue());
    }
};
