/*
 * Loads the service messages for the current sign-in state and shows at most one of them as an
 * alert. The loaded list is walked in order: each message is checked against the stored display
 * record, then its links are put to the child gate, and the first to pass both is displayed.
 * Displaying updates the ID, count and date in local storage, which the next eligibility check
 * reads. Callbacks hold the coordinator weakly, so weak_from_this must refer to a live shared
 * owner when they are made.
 */
#include "src/shared/Messages/MessageDisplayable.hpp"
#include "platform/dispatch/Reply.hpp"
#include "src/shared/Subprofiles/ChildChannels.hpp"

#include <mutex>

#include "platform/core/Clock.hpp"
#include "platform/dispatch/Dispatch.hpp"
#include "restkit/src/tovix/Endpoints/Endpoint.hpp"
#include "src/shared/Core/TovixAPIContext.hpp"

namespace tovix {
namespace {

// The mutex and the manager are function-local statics, created on first use, so they work even
// when called during static initialization.
std::mutex& sharedMutex() {
    static std::mutex mutex;
    return mutex;
}

std::shared_ptr<MessageDisplayUserManager>& sharedManager() {
    static std::shared_ptr<MessageDisplayUserManager> manager;
    return manager;
}

} // namespace

// Returns a copy of the pointer made under the lock, so the caller's manager stays alive even if
// another is installed meanwhile.
std::shared_ptr<MessageDisplayUserManager> MessageDisplayUserManager::shared() {
    std::lock_guard lock(sharedMutex());
    return sharedManager();
}

void MessageDisplayUserManager::setShared(std::shared_ptr<MessageDisplayUserManager> manager) {
    std::lock_guard lock(sharedMutex());
    // The previous manager may be destroyed here with the lock held, so its destructor must not
    // call shared() or setShared().
    sharedManager() = std::move(manager);
}

std::shared_ptr<MessageDisplayUserManager> MessageDisplayable::userManager() const {
    return MessageDisplayUserManager::shared();
}

std::shared_ptr<VelkLocalStorage> MessageDisplayable::localStorage() const {
    return VelkLocalStorage::shared();
}

void MessageDisplayable::loadMessagesAndDisplay() {
    auto manager = userManager();
    // Without a manager the sign-in state is unknown, and while consent has to be renewed no
    // messages are requested.
    if (!manager || manager->lastKnownNeedsReconsent())
        return;
    const bool loggedIn = manager->isLoggedInLastKnown();
    auto resource = restkit::Endpoint::Messages(restkit::MessagesAppId::tovix, loggedIn, TovixAPIContext());
    if (!resource)
        return;
    // The weak reference keeps a slow request from prolonging the coordinator's life. It is typed
    // as the base class, hence the cast back before choosing.
    auto show = platform::dispatch::each(weak_from_this(), [](VelkCoordinator& c, const std::vector<restkit::Message>& messages) {
        if (auto* self = dynamic_cast<MessageDisplayable*>(&c))
            self->chooseAndDisplay(messages);
    });
    resource->load([show](platform::Result<std::vector<restkit::Message>, restkit::LoaderError> result) {
        // A failed request ends silently: nothing shown, logged or stored.
        if (result.isFailure())
            return;
        show(result.value());
    });
}

// Starts at from, so that the search can resume after a message whose links were refused. If
// message 1 of four is refused, the next call begins at 2 and does not look at 0 and 1 again.
void MessageDisplayable::chooseAndDisplay(const std::vector<restkit::Message>& messages, std::size_t from) {
    for (std::size_t i = from; i < messages.size(); ++i) {
        if (!isMessageEligibleForDisplay(messages[i]))
            continue;
        std::vector<std::string> hrefs;
        // Links without an address are plain closing buttons and have nothing for the gate to
        // check.
        for (const auto& link : messages[i].links)
            if (!link.href.empty())
                hrefs.push_back(link.href);
        std::weak_ptr<VelkCoordinator> weak = weak_from_this();
        // The answer may come after this method has returned, so the lambda owns a copy of the
        // list and locks the coordinator again.
        childGate()->whenAllLeadInside(hrefs, [weak, messages, i](bool inside) {
            auto self = std::dynamic_pointer_cast<MessageDisplayable>(weak.lock());
            if (!self)
                return;
            if (inside)
                self->displayMessage(messages[i]);
            else
                self->chooseAndDisplay(messages, i + 1);
        });
        // One message at a time is put to the gate; its answer decides whether the search goes on,
        // so the loop must stop here.
        return;
    }
}

// IDs are taken as growing with newer messages. With 5 stored, 7 is eligible at once and 4 is not;
// 5 itself may be repeated within its count and interval.
bool MessageDisplayable::isMessageEligibleForDisplay(const restkit::Message& message) const {
    if (!message.messageId)
        return false;
    const auto storage = localStorage();
    const std::uint64_t id = *message.messageId;
    const std::uint64_t storedId = storage->lastDisplayedMessageId();
    if (storedId < id)
        return true;
    if (storedId > id)
        return false;
    // A missing or zero count means one display. With a count of 3, a message already shown twice
    // may appear again, but not after the third time.
    const std::uint64_t allowed = message.count.value_or(1) == 0 ? 1 : message.count.value_or(1);
    if (storage->lastDisplayedMessageCount() >= allowed)
        return false;
    const double interval = message.interval.value_or(0);
    const auto date = storage->lastDisplayedMessageDate();
    if (!date)
        return false;
    // Strictly greater: with an interval of 3600, a message shown exactly 3600 seconds ago has to
    // wait a little longer.
    return platform::Clock::shared()->now().timeIntervalSince(*date) > interval;
}

// Makes one button per link, in the links' order. The first link without an address becomes the
// cancel button and later ones get the default style, as an alert takes a single cancel action.
std::vector<std::shared_ptr<platform::ui::AlertAction>>
MessageDisplayable::messageActions(const restkit::Message& message) {
    using platform::ui::AlertAction;
    using platform::ui::AlertActionStyle;
    std::vector<std::shared_ptr<AlertAction>> actions;
    std::weak_ptr<VelkCoordinator> weak = weak_from_this();
    bool hasCancel = false;
    for (const auto& link : message.links) {
        if (!link.href.empty()) {
            actions.push_back(AlertAction::create(link.title, AlertActionStyle::default_,
                                                  [weak, href = link.href](AlertAction&) {
                                                      if (auto self = std::dynamic_pointer_cast<MessageDisplayable>(
                                                              weak.lock()))
                                                          self->handleMessageActionLink(VelkLink(href));
                                                  }));
        } else if (!hasCancel) {
            hasCancel = true;
            actions.push_back(AlertAction::create(link.title, AlertActionStyle::cancel, {}));
        } else {
            actions.push_back(AlertAction::create(link.title, AlertActionStyle::default_, {}));
        }
    }
    return actions;
}

// Requests the alert and then records the display, without waiting for the user to close it. A
// message without an ID could not be recorded, so it is not shown.
void MessageDisplayable::displayMessage(const restkit::Message& message) {
    if (!message.messageId)
        return;
    auto actions = messageActions(message);
    platform::dispatch::each(
        weak_from_this(), [title = message.title, text = message.message, actions = std::move(actions)](VelkCoordinator& c) {
            auto* self = dynamic_cast<MessageDisplayable*>(&c);
            if (!self)
                return;
            // No links: the alert operation's own "OK" lets every message be dismissed.
            std::optional<std::vector<std::shared_ptr<platform::ui::AlertAction>>> given;
            if (!actions.empty())
                given = actions;
            self->displayAlertMessage(title, text, self->viewController(), nullptr, nullptr,
                                      platform::ui::AlertControllerStyle::alert, given, {});
        })();

    const auto storage = localStorage();
    const std::uint64_t id = *message.messageId;
    // The comparison must come before the new ID is stored, or the old message's count would carry
    // over. With ID 5 and count 3 stored, showing 7 resets the count to 0 and leaves ID 7 with
    // count 1; showing 7 again makes it 2.
    if (storage->lastDisplayedMessageId() != id)
        storage->setLastDisplayedMessageCount(0);
    storage->setLastDisplayedMessageId(id);
    storage->setLastDisplayedMessageCount(storage->lastDisplayedMessageCount() + 1);
    // The interval before a repeat is measured from this moment.
    storage->setLastDisplayedMessageDate(platform::Clock::shared()->now());
}

} // namespace tovix
