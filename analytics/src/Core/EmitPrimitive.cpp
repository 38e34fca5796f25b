#include "analytics/src/Core/AnalyticsEmitter.hpp"
#include "analytics/src/Core/AnalyticsLastContextHolder.hpp"
#include "platform/notifications/NotificationCenter.hpp"

namespace analytics {

using platform::notifications::Notification;
using platform::notifications::NotificationCenter;

void AnalyticsEmitter::emitAnalyticsEvent(const std::string& eventName,
                                          const ContextDictionary& eventContextInfo) {
    NotificationCenter::defaultCenter()->post(Notification{eventName, {}, eventContextInfo});
    AnalyticsLastContextHolder::sharedInstance()->updateLastEmittedContext(eventContextInfo);
}

} // namespace analytics
