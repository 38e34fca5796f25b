/*
 * Interface for reporting a click on a search hit, so that callers need not depend on the whole
 * search core.
 */
#pragma once
#include <cstdint>
#include <string>

#include "platform/core/AnyValue.hpp"

namespace coresearch {

class ClickInsightsProvider {
public:
    virtual ~ClickInsightsProvider() = default;
    virtual void sendClikedEvent(const std::string& eventName, const platform::AnyMap& algoliaHit,
                                 std::int64_t atPosition, const std::string& searchQueryId) = 0;
};

} // namespace coresearch
