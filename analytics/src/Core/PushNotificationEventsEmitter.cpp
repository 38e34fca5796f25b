/*
 * Turns five push notification moments into analytics events. The prompt being shown is built and
 * sent as a screen view, while the other four differ just in the arguments they give to
 * interact(), which builds a module interaction and sends it. Nothing is kept between calls: a
 * fresh helper is created for each report, and the fixed texts come from
 * PushNotificationEventContextConstants.
 */
#include "analytics/src/Core/PushNotificationEventsEmitter.hpp"

namespace analytics {

using C = PushNotificationEventContextConstants;

namespace {
// The arguments taken by value are moved into the context, so they must not be read after it is
// built. label and parameters belong to the unstructured event alone and have no effect on the
// interaction.
void interact(const InteractedElement& element, ContentType contentType, std::string contentId,
              const UserConsent& consent, ContentSourceType contentSource, std::string_view screenType,
              const std::string& campaignName, std::string title, bool sendUnstructured,
              std::string_view label, const PushNotificationEventsEmitter::Parameters& parameters) {
    const InternalAnalyicsEmitterHelper helper;
    const auto context = ModuleEventContext::interact({
        .interactedElement = element,
        .contentType = std::move(contentType),
        .contentId = std::move(contentId),
        .userConsent = consent,
        .contentSource = std::move(contentSource),
        .screenType = std::string(screenType),
        .campaignName = campaignName,
        .humanReadableTitle = std::move(title),
    });
    // The cast makes overload resolution work on the protocol type instead of the concrete context
    // type.
    helper.emitModuleEvent(Event::module::interact, static_cast<const ModuleEventContextProtocol&>(context));
    if (sendUnstructured)
        helper.emitUnstructuredEvent(label, parameters);
}

ContentType moduleType() {
    return ContentType::predefined(PredefinedContentType::module);
}
ContentSourceType appSource() {
    return ContentSourceType::predefined(ContentSource::app);
}
} // namespace

void PushNotificationEventsEmitter::emitSystemNotificationPermissionShown(
    const std::string&, const UserConsent&, const std::optional<LinkReferrer>& linkreferer,
    bool sendUnstructured, const Parameters& parameters) const {
    const InternalAnalyicsEmitterHelper helper;
    const std::string id(C::contentId::permissionPromptId);
    const std::string type(C::ScreenType::permissionPromptScreenId);
    const PushPromptScreenViewContext context(id, id, type, "app://" + type + "/" + id, linkreferer);
    // The second argument is an absent trace id; passing it selects the overload that takes one.
    helper.emitScreenViewEvent(context, std::nullopt);
    if (sendUnstructured)
        helper.emitUnstructuredEvent(C::UnstructedEventNames::permissionPromptShown, parameters);
}

void PushNotificationEventsEmitter::emitSystemNotificationPermissionAllowed(
    const std::string& campaignName, const UserConsent& consent, bool sendUnstructured,
    const Parameters& parameters) const {
    // The button's name is sent twice, as the pressed element and as the readable title, since the
    // prompt has no title of its own to pass.
    interact(InteractedElement::button(std::string(C::ButtonNames::allowButton)), moduleType(),
             std::string(C::contentId::permissionPromptId), consent, appSource(),
             C::ScreenType::permissionPromptScreenId, campaignName, std::string(C::ButtonNames::allowButton),
             sendUnstructured, C::UnstructedEventNames::allowButtonPressed, parameters);
}

// Mirrors the allowed case; the button name and the unstructured event name are what tell the two
// apart.
void PushNotificationEventsEmitter::emitSystemNotificationPermissionDenied(
    const std::string& campaignName, const UserConsent& consent, bool sendUnstructured,
    const Parameters& parameters) const {
    interact(InteractedElement::button(std::string(C::ButtonNames::denyButton)), moduleType(),
             std::string(C::contentId::permissionPromptId), consent, appSource(),
             C::ScreenType::permissionPromptScreenId, campaignName, std::string(C::ButtonNames::denyButton),
             sendUnstructured, C::UnstructedEventNames::denyButtonPressed, parameters);
}

void PushNotificationEventsEmitter::emitNotificationTapped(
    const std::string& notificationId, const std::string& notificationTitle, const ContentType& contentType,
    const ContentSourceType& contentSource, const std::string& campaignName, const UserConsent& consent,
    bool sendUnstructured, const Parameters& parameters) const {
    // Unlike the prompt's buttons, a notification brings its own content type, source, id and
    // title from the caller.
    interact(InteractedElement::button(std::string(C::ButtonNames::notificationbanner)), contentType,
             notificationId, consent, contentSource, C::ScreenType::notificationbanner, campaignName,
             notificationTitle, sendUnstructured, C::UnstructedEventNames::notificationTapped, parameters);
}

void PushNotificationEventsEmitter::emitNotificationReceived(
    const std::string& notificationId, const std::string& notificationTitle, const ContentType& contentType,
    const ContentSourceType& contentSource, const std::string& campaignName, const UserConsent& consent,
    bool sendUnstructured, const Parameters& parameters) const {
    // Nothing is pressed when a notification arrives, so a custom element stands in place of a
    // button. The screen type is the same as for a tap, so the element and the unstructured name
    // separate the two.
    interact(InteractedElement::custom("os_service", "notification_received", "received"), contentType,
             notificationId, consent, contentSource, C::ScreenType::notificationbanner, campaignName,
             notificationTitle, sendUnstructured, C::UnstructedEventNames::notificationReceived, parameters);
}

} // namespace analytics
