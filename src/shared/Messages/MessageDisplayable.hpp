#pragma once
// The mix-in of the rails screens' coordinators that fetches the catalogue's service
// messages, shows the first one that is due on this device as an alert whose buttons come
// from its links, and remembers what it showed (three settings-store keys shared by every
// adopter) so that a message is not shown more often, or sooner, than it allows.
//
// loadMessagesAndDisplay() may be called from any thread. It sends nothing while the user
// manager is missing or the account still has to renew its consent. The answer hops to the
// main queue (the coordinator held weakly: a released coordinator shows nothing); there the
// message is chosen, its alert is scheduled on a later main-queue turn, and the showing is
// recorded at once: a showing counts from its scheduling, not from its dismissal.
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Date.hpp"
#include "platform/ui/AlertController.hpp"
#include "restkit/src/tovix/Message/Message.hpp"
#include "src/shared/Core/VelkLocalStorage.hpp"
#include "src/shared/Routing/VelkCoordinator.hpp"
#include "src/shared/Routing/VelkLink.hpp"

namespace tovix {

// What the message rule reads of the user manager; the user manager adopts it and installs
// itself as the shared one.
class MessageDisplayUserManager {
public:
    virtual ~MessageDisplayUserManager() = default;
    // The last known login state, without a service call.
    virtual bool isLoggedInLastKnown() const = 0;
    // The last known answer to whether the account must renew its consent.
    virtual bool lastKnownNeedsReconsent() const = 0;

    // The process-wide user manager; null while none exists.
    static std::shared_ptr<MessageDisplayUserManager> shared();
    static void setShared(std::shared_ptr<MessageDisplayUserManager> manager);
};

class MessageDisplayable : public VelkScreenCoordinator {
public:
    // Default: the shared user manager (may be null).
    virtual std::shared_ptr<MessageDisplayUserManager> userManager() const;
    // Default: the shared settings store.
    virtual std::shared_ptr<VelkLocalStorage> localStorage() const;
    // Routes a button's link; called on the main thread.
    virtual void handleMessageActionLink(const VelkLink& link) = 0;

    // Fetches the messages and shows at most one of them.
    void loadMessagesAndDisplay();
    // Builds the alert, schedules it on the main queue and records the showing. Main thread.
    void displayMessage(const restkit::Message& message);

    // The alert's actions, one per link in order: a link with an href routes it; the first
    // link without one is the cancel action, and further ones (the platform takes a single
    // cancel action) are default-style actions that only close.
    std::vector<std::shared_ptr<platform::ui::AlertAction>> messageActions(const restkit::Message& message);

protected:
    // The display rule, in its order: an id is needed; a newer id than the stored one is due,
    // an older one never; the same id is due while its count (absent or 0 counting as 1) is
    // not used up, a showing date is stored and strictly more than its interval has passed.
    bool isMessageEligibleForDisplay(const restkit::Message& message) const;

private:
    // The first due message from `from` on whose links all lead inside the active sub-profile's
    // channels (a child is not shown one that leads outside them).
    void chooseAndDisplay(const std::vector<restkit::Message>& messages, std::size_t from = 0);
};

} // namespace tovix
