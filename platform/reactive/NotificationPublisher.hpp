#pragma once
// A publisher of the notifications of one name (and optional sender) posted to a centre.
// Each subscription registers its own observer, without a queue: notifications arrive on the
// posting thread, while post() runs. Cancelling removes the observer.
#include <functional>
#include <memory>
#include <utility>

#include "platform/notifications/NotificationCenter.hpp"
#include "platform/reactive/Publisher.hpp"

namespace platform::reactive {

inline Publisher<notifications::Notification, Never>
notificationPublisher(std::shared_ptr<notifications::NotificationCenter> center,
                      notifications::NotificationName name, notifications::ObjectFilter object = {}) {
    using notifications::Notification;
    return Publisher<Notification, Never>::create(
        [center = std::move(center), name = std::move(name),
         object = std::move(object)](Emitter<Notification, Never> e) {
            auto token = std::make_shared<notifications::NotificationToken>(
                center->addObserver(name, object, nullptr, [e](const Notification& n) { e.send(n); }));
            return std::function<void()>([token] { token->remove(); });
        });
}

// On the default centre.
inline Publisher<notifications::Notification, Never>
notificationPublisher(notifications::NotificationName name, notifications::ObjectFilter object = {}) {
    return notificationPublisher(notifications::NotificationCenter::defaultCenter(), std::move(name),
                                 std::move(object));
}

} // namespace platform::reactive
