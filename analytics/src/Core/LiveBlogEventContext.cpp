/*
 * Turns a live-blog id and an optional minute into a text context and emits it as a view or a
 * ping.
 */
#include "analytics/src/Core/LiveBlogEventContext.hpp"

namespace analytics {

ContextDictionary LiveBlogEventContext::eventContext() const {
    ContextDictionary out;
    out.set(std::string(Event::eventFamilyNameKey), rawString(eventFamily()));
    out.set(std::string(LiveBlogIdKey), liveBlogId);
    // Tests presence, not content. A view passes nullopt and gets no minute entry; a ping passes a
    // text, so its entry is written even for "".
    if (minute)
        out.set(std::string(LiveBlogMinuteKey), *minute);
    return out;
}

void LiveBlogAnalyticsEmitter::emitLiveBlogView(const std::string& liveBlogId) const {
    emit(rawString(Event::LiveBlog::view), LiveBlogEventContext(liveBlogId, std::nullopt).eventContext());
}

void LiveBlogAnalyticsEmitter::emitLiveBlogPing(const std::string& liveBlogId,
                                                const std::string& minute) const {
    emit(rawString(Event::LiveBlog::ping), LiveBlogEventContext(liveBlogId, minute).eventContext());
}

} // namespace analytics
