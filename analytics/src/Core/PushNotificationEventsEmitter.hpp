/*
 * Declares an interface whose five reporting methods come with default bodies, together with the
 * fixed texts and the helper types those bodies use. For the prompt, a PushPromptScreenViewContext
 * carries the values and InternalAnalyicsEmitterHelper sends them; the other reports use the same
 * helper with a module interaction. None of the five defaults calls another, so an adopter can
 * override one without changing the rest.
 */
#pragma once
// Ready-made reporting of push notifications: the permission prompt shown, allowed or
// denied, a notification tapped or received. Each emits a structured event (a screen
// view or a module interaction), then, when asked, an unstructured app event.
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "analytics/src/Core/ModuleEventContext.hpp"
#include "analytics/src/Core/ScreenEventContext.hpp"
#include "analytics/src/Core/UnstructuredEvent.hpp"

namespace analytics {

// The texts are grouped by the role they play in an event. The nesting also lets the name
// notificationbanner exist twice, as a screen type and as a button name; both hold "noti_banner"
// today, but changing one leaves the other as it is. As views of literals they stay valid for the
// whole run, and they are copied into a std::string where one is required.
struct PushNotificationEventContextConstants {
    PushNotificationEventContextConstants() = delete;
    struct contentId {
        static constexpr std::string_view permissionPromptId = "noti_permission_prompt";
    };
    struct ScreenType {
        static constexpr std::string_view permissionPromptScreenId = "noti_permission";
        static constexpr std::string_view notificationbanner = "noti_banner";
    };
    // Passed as the name of the unstructured event, one for each of the five reports, so these are
    // used only when the caller asks for that second event.
    struct UnstructedEventNames {
        static constexpr std::string_view permissionPromptShown = "noti_permission_shown";
        static constexpr std::string_view allowButtonPressed = "noti_permission_allow_tapped";
        static constexpr std::string_view denyButtonPressed = "noti_permission_deny_tapped";
        static constexpr std::string_view notificationTapped = "noti_tapped";
        static constexpr std::string_view notificationReceived = "noti_received";
    };
    // The allow and deny names also end up as the interaction's readable title; the banner name is
    // used for the element alone.
    struct ButtonNames {
        static constexpr std::string_view allowButton = "noti_prompt_allow";
        static constexpr std::string_view denyButton = "noti_prompt_deny";
        static constexpr std::string_view notificationbanner = "noti_banner";
    };
};

// The permission prompt's screen view.
class PushPromptScreenViewContext : public ScreenEventContextProtocol {
public:
    // Four neighbouring parameters are plain strings, so the compiler accepts them in a wrong
    // order; keep to id, title, type, uri. They are taken by value and moved into the members.
    PushPromptScreenViewContext(std::string screenID, std::string title, std::string type, std::string uri,
                                std::optional<LinkReferrer> linkReferrer)
        : screenID_(std::move(screenID)), title_(std::move(title)), type_(std::move(type)),
          uri_(std::move(uri)), linkReferrer_(std::move(linkReferrer)) {}

    // This and the next accessors return copies. The base class reads them when it builds the
    // event's dictionary: the id becomes the screen name entry, and title and type get entries of
    // their own.
    std::string screenID() const override { return screenID_; }
    std::string title() const override { return title_; }
    std::string type() const override { return type_; }
    std::string uri() const override { return uri_; }
    // When this is empty, the dictionary gets no referrer entry at all.
    std::optional<LinkReferrer> linkReferrer() const override { return linkReferrer_; }

private:
    std::string screenID_, title_, type_, uri_;
    std::optional<LinkReferrer> linkReferrer_;
};

// The library's own emitter: every default, so events reach the emit primitive.
struct InternalAnalyicsEmitterHelper : UnstructuredEventEmitter,
                                       ModuleEventEmitter,
                                       ScreenAnalyticsEmitter {};

// Adopted by views and view controllers. The defaults send through the helper, so an
// adopter's own emit is bypassed.
class PushNotificationEventsEmitter {
public:
    using Parameters = std::optional<std::map<std::string, std::string>>;

    // Lets an adopter be destroyed through a pointer to this base.
    virtual ~PushNotificationEventsEmitter() = default;

    // Campaign name and consent take no part.
    virtual void emitSystemNotificationPermissionShown(const std::string& withCampaignName,
                                                       const UserConsent& userConsent,
                                                       const std::optional<LinkReferrer>& linkreferer,
                                                       bool andAlsoSendFirebaseUnstructuredEvent,
                                                       const Parameters& unstructuredEventParameters) const;
    // Here campaign name and consent do go into the event, unlike in the shown report. The
    // parameters are read only if the flag before them is true.
    virtual void emitSystemNotificationPermissionAllowed(const std::string& withCampaignName,
                                                         const UserConsent& userConsent,
                                                         bool andAlsoSendFirebaseUnstructuredEvent,
                                                         const Parameters& unstructuredEventParameters) const;
    virtual void emitSystemNotificationPermissionDenied(const std::string& withCampaignName,
                                                        const UserConsent& userConsent,
                                                        bool andAlsoSendFirebaseUnstructuredEvent,
                                                        const Parameters& unstructuredEventParameters) const;
    // The notification's id becomes the content id of the interaction and its title the readable
    // title.
    virtual void emitNotificationTapped(const std::string& notificationId,
                                        const std::string& notificationTitle, const ContentType& contentType,
                                        const ContentSourceType& contentSource,
                                        const std::string& withCampaignName, const UserConsent& userConsent,
                                        bool andAlsoSendFirebaseUnstructuredEvent,
                                        const Parameters& unstructuredEventParameters) const;
    // Reports arrival, not a user action. It takes the same arguments as the tap, so calling the
    // wrong one of the two compiles without complaint.
    virtual void emitNotificationReceived(const std::string& notificationId,
                                          const std::string& notificationTitle,
                                          const ContentType& contentType,
                                          const ContentSourceType& contentSource,
                                          const std::string& withCampaignName, const UserConsent& userConsent,
                                          bool andAlsoSendFirebaseUnstructuredEvent,
                                          const Parameters& unstructuredEventParameters) const;
};

} // namespace analytics
