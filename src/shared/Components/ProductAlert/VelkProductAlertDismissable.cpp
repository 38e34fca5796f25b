/*
 * Records a dismissed alert's id and tells the other screens through a notification centre. The id
 * goes to storage before the post, so an observer, which runs inside that post, comes after the
 * write. Adopters can replace the storage and the centre through the two virtual getters, which
 * are asked again on each use.
 */
#include "src/shared/Components/ProductAlert/VelkProductAlertDismissable.hpp"

#include "platform/ui/MainThread.hpp"
#include "src/shared/Core/VelkLocalStorage.hpp"

namespace tovix {

namespace notes = platform::notifications;

std::shared_ptr<VelkLocalStorage> VelkProductAlertDismissable::productAlertLocalStorage() const {
    return VelkLocalStorage::shared();
}

std::shared_ptr<notes::NotificationCenter> VelkProductAlertDismissable::productAlertNotificationCenter() const {
    return notes::NotificationCenter::defaultCenter();
}

void VelkProductAlertDismissable::markProductAlertDismissed(const std::string& id, bool shouldPostNotification) {
    platform::ui::requireMainThread("VelkProductAlertDismissable", "markProductAlertDismissed");
    // With no storage the id is not kept, but the broadcast below can still go out.
    if (auto storage = productAlertLocalStorage())
        storage->addDismissedAlertId(id);
    if (!shouldPostNotification)
        return;
    platform::AnyMap userInfo;
    userInfo.set(productAlertIdKey, platform::AnyValue(id));
    productAlertNotificationCenter()->post(didDismissProductAlertNotification, productAlertDismissableSelf(),
                                           std::move(userInfo));
}

void VelkProductAlertDismissable::observeProductAlertDismissNotification() {
    platform::ui::requireMainThread("VelkProductAlertDismissable", "observeProductAlertDismissNotification");
    // A strong pointer here would let the observer keep alive the very adopter whose token is
    // meant to end it.
    std::weak_ptr<VelkProductAlertDismissable> weak = productAlertDismissableSelf();
    tokens_.push_back(productAlertNotificationCenter()->addObserver(
        std::string(didDismissProductAlertNotification), notes::ObjectFilter(), nullptr,
        [weak](const notes::Notification& notification) {
            auto adopter = weak.lock();
            if (!adopter)
                return;
            const auto* value = notification.userInfo.find(productAlertIdKey);
            // A missing key or a value that gives no string leaves id empty, and the notification
            // is ignored.
            auto id = value ? value->asString() : std::nullopt;
            if (!id)
                return;
            // Only the screens that show the dismissed alert hide it.
            if (adopter->currentProductAlertId() != id)
                return;
            // Passing true would make the adopter post again from inside this post.
            adopter->dismissProductAlert(false);
        }));
}

} // namespace tovix
