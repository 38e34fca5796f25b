#pragma once
// The dismissal road shared by every screen that shows a product alert: the screen whose
// alert the viewer dismissed stores the id and broadcasts it; every other live adopter that
// shows the same alert hides its copy without broadcasting again.
//
// The broadcast "DidDismissProductAlert" carries the dismissed id in its user info under
// "productAlertId" (the sender is the adopter). An adopter reacts only when the alert it
// shows now has that id, so a dismissal never hides nor stores another screen's alert.
// The observer has no object filter and no queue: it runs inside the post, on the posting
// thread (the main thread). It holds its adopter weakly; the adopter keeps the registration
// tokens, and a dropped token removes its observer. Each observe call adds one registration.
// Main thread only.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/notifications/NotificationCenter.hpp"

namespace tovix {

class VelkLocalStorage;

class VelkProductAlertDismissable {
public:
    static constexpr const char* didDismissProductAlertNotification = "DidDismissProductAlert";
    static constexpr const char* productAlertIdKey = "productAlertId";

    virtual ~VelkProductAlertDismissable() = default;

    // The screen's own: with an alert id, remove the alert, reload, then
    // markProductAlertDismissed(id, shouldPostNotification); without one, nothing.
    virtual void dismissProductAlert(bool shouldPostNotification) = 0;
    // The id of the alert the screen shows now; absent when it shows none.
    virtual std::optional<std::string> currentProductAlertId() const = 0;
    // The adopter itself, shared: the broadcast's sender and what the observer holds weakly.
    virtual std::shared_ptr<VelkProductAlertDismissable> productAlertDismissableSelf() = 0;

    // Stores the id (always); posts the broadcast only when asked.
    virtual void markProductAlertDismissed(const std::string& id, bool shouldPostNotification);
    // Adds one registration for the broadcast; call it once the adopter is shared.
    virtual void observeProductAlertDismissNotification();

    // Where dismissals are stored: VelkLocalStorage::shared() unless replaced.
    virtual std::shared_ptr<VelkLocalStorage> productAlertLocalStorage() const;
    // The centre of the broadcast: the default centre unless replaced.
    virtual std::shared_ptr<platform::notifications::NotificationCenter> productAlertNotificationCenter() const;

    std::size_t productAlertObservationCount() const { return tokens_.size(); }

private:
    std::vector<platform::notifications::NotificationToken> tokens_;
};

} // namespace tovix
