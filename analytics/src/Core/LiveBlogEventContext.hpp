#pragma once
// The live-blog family: a view, and a ping with a minute marker. Posted, but no
// reporter listens to it.
#include <optional>
#include <string>
#include <string_view>

#include "analytics/src/Core/AnalyticsEmitter.hpp"

namespace analytics {

struct LiveBlogEventContext : public virtual AnalyticEventContextProtocol {
    static constexpr std::string_view LiveBlogIdKey = "LiveBlogId";
    static constexpr std::string_view LiveBlogMinuteKey = "LiveBlogMinute";

    LiveBlogEventContext(std::string liveBlogId, std::optional<std::string> minute)
        : liveBlogId(std::move(liveBlogId)), minute(std::move(minute)) {}

    Event::family eventFamily() const override { return Event::family::liveBlog; }
    // Texts only; the minute when present, even empty.
    ContextDictionary eventContext() const override;

    std::string liveBlogId;
    std::optional<std::string> minute;
};

class LiveBlogAnalyticsEmitter : public virtual AnalyticsEmitter {
public:
    virtual void emitLiveBlogView(const std::string& liveBlogId) const;
    virtual void emitLiveBlogPing(const std::string& liveBlogId, const std::string& minute) const;
};

} // namespace analytics
