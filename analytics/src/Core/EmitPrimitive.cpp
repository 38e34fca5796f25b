#include "analytics/src/Core/AnalyticsEmitter.hpp"

#include <utility>

#include "analytics/src/Core/AnalyticsLastContextHolder.hpp"
#include "platform/notifications/NotificationCenter.hpp"

namespace analytics {

using platform::notifications::Notification;
using platform::notifications::NotificationCenter;

void AnalyticsEmitter::emitAnalyticsEvent(const std::string& eventName,
                                          const ContextDictionary& eventContextInfo) {
    Notification notification{eventName, {}, eventContextInfo};
    NotificationCenter::defaultCenter()->post(notification);
    // Observers have run and kept what they needed: the post's copy becomes the record.
    AnalyticsLastContextHolder::sharedInstance()->setLastEmittedContext(std::move(notification.userInfo));
}

} // namespace analytics
