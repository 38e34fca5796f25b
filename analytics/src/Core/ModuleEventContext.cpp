/*
 * Builds module contexts from short argument lists, turns them into dictionaries and posts them.
 * view() and interact() first work out the texts they need, let a shared helper move the remaining
 * arguments into the full set, and pass that to the constructor, which fills absent derived
 * fields. The dictionary is written against the protocol's getters, so it serves other adopters as
 * well. For an interaction it also reads the element's URI and action. The emitter sends the
 * result under the raw text of the event it is given.
 */
#include "analytics/src/Core/ModuleEventContext.hpp"

#include "analytics/src/Core/Diagnostics.hpp"
#include "analytics/src/Core/MediaEventContext.hpp"
#include "analytics/src/Core/ScreenEventContext.hpp"
#include "analytics/src/Core/UserEventContext.hpp"

namespace analytics {

using platform::AnyValue;

std::string InteractedElement::uri() const {
    if (auto b = std::get_if<Button>(&v_))
        return "app://button/" + b->name;
    if (auto c = std::get_if<Custom>(&v_))
        return "app://" + c->kind + "/" + c->name;
    // Both other alternatives have been ruled out here, so the get cannot throw. A further
    // alternative would need its own branch above, or it would end in std::bad_variant_access.
    const auto& s = std::get<ContentSelection>(v_);
    return s.source.asString() + "://" + s.type + "/" + s.id;
}

PredefinedOrCustomName<ModuleAction> InteractedElement::moduleActionType() const {
    // ModuleAction has no enumerator for a click, which is why the text travels in the custom
    // form.
    if (std::holds_alternative<Button>(v_))
        return PredefinedOrCustomName<ModuleAction>::custom("click");
    if (auto c = std::get_if<Custom>(&v_))
        return PredefinedOrCustomName<ModuleAction>::custom(c->action);
    return PredefinedOrCustomName<ModuleAction>::custom(std::get<ContentSelection>(v_).action);
}

// A button and a custom element give their name; a content selection has none, so its identifier
// stands in.
std::string InteractedElement::elementLabel() const {
    if (auto b = std::get_if<Button>(&v_))
        return b->name;
    if (auto c = std::get_if<Custom>(&v_))
        return c->name;
    return std::get<ContentSelection>(v_).id;
}

// After this body the three optional fields hold a value, which subCategory() and richLabel() rely
// on when they dereference without a check. A category of ModuleCategory::module with no
// sub-category, for instance, gives the sub-category "module". Values the caller supplied are
// kept, even empty ones.
ModuleEventContext::ModuleEventContext(Arguments a) : a_(std::move(a)) {
    if (!a_.subCategory)
        a_.subCategory = a_.category.value();
    if (!a_.richLabel)
        a_.richLabel = a_.label.value();
    if (!a_.richProperty)
        a_.richProperty = a_.property;
}

namespace {

// What a view and an interaction fill alike from their arguments; they differ in the event,
// the element, the rich label, the action and the rich property.
template <typename A>
ModuleEventContext::Arguments commonArguments(A& a, Event::module event, std::string richLabel,
                                              PredefinedOrCustomName<ModuleAction> action,
                                              std::optional<std::string> richProperty) {
    // Both texts are taken before the initialiser below moves the source and the content type out
    // of the arguments.
    const std::string source = a.contentSource.asString();
    const std::string type = a.contentType.value();
    return ModuleEventContext::Arguments{
        .event = event,
        .interactedElement = std::nullopt,
        .category = PredefinedOrCustomName<ModuleCategory>::predefined(ModuleCategory::module),
        .subCategory = type,
        .label = PredefinedOrCustomName<ModuleLabel>::custom(a.contentId),
        .richLabel = std::move(richLabel),
        .action = std::move(action),
        .property = source,
        .richProperty = std::move(richProperty),
        .userConsent = std::move(a.userConsent),
        .uri = source + "://" + type + "/" + a.contentId,
        .canonicalURL = std::nullopt,
        .contentSource = std::move(a.contentSource),
        .contentId = a.contentId,
        .screenType = std::move(a.screenType),
        .contentType = std::move(a.contentType),
        .language = std::move(a.language),
        .campaignName = std::move(a.campaignName),
        .humanReadableTitle = std::move(a.humanReadableTitle),
        .value = a.value,
        .collectionContext = std::move(a.collectionContext),
        .renderContext = std::move(a.renderContext),
        .linkReferrer = std::move(a.linkReferrer),
    };
}

} // namespace

// The rich label is built before the helper moves the source away: source text "src" and id "42"
// give "src: 42". No rich property is passed, so the constructor copies the plain one, here "src".
ModuleEventContext ModuleEventContext::view(ViewArguments a) {
    std::string richLabel = a.contentSource.asString() + ": " + a.contentId;
    return ModuleEventContext(
        commonArguments(a, Event::module::view, std::move(richLabel),
                        PredefinedOrCustomName<ModuleAction>::predefined(ModuleAction::view), std::nullopt));
}

ModuleEventContext ModuleEventContext::interact(InteractArguments a) {
    const std::string elementURI = a.interactedElement.uri();
    auto action = a.interactedElement.moduleActionType();
    std::string richLabel = a.contentSource.asString() + ": " + a.contentId + " - " + elementURI;
    auto args =
        commonArguments(a, Event::module::interact, std::move(richLabel), std::move(action), elementURI);
    // The helper leaves the element alone, so it can still be moved in here, after its URI and
    // action have been read.
    args.interactedElement = std::move(a.interactedElement);
    return ModuleEventContext(std::move(args));
}

ContextDictionary ModuleEventContextProtocol::eventContext() const {
    using K = MediaEventContext::InfoKey;
    using M = ModuleEventContext;
    ContextDictionary out;
    auto text = [&](std::string key, const std::optional<std::string>& v) {
        if (v)
            out.set(key, *v);
    };
    out.set(std::string(Event::eventFamilyNameKey), rawString(eventFamily()));
    out.set(std::string(M::eventKey), rawString(event()));
    out.set(std::string(M::eventCategoryKey), category().value());
    out.set(std::string(M::eventSubCategoryKey), subCategory());
    out.set(std::string(M::eventLabelKey), label().value());
    out.set(std::string(M::eventRichLabelKey), richLabel());
    out.set(std::string(M::eventActionKey), action().value());
    // The property is read only when there is no rich one.
    auto rich = richProperty();
    // A ModuleEventContext has a rich property from its constructor on, so the fallback serves
    // other adopters of the protocol.
    out.set(std::string(M::eventPropertyKey), rich ? *rich : property());
    out.set(rawString(MediaEventContext::EventKey::ScreenType), screenType());
    out.set(rawString(K::URI), uri());
    text(rawString(K::CanonicalUrl), canonicalURL());
    out.set(rawString(K::ContentType), contentType().value());
    out.set(rawString(K::Language), language());
    text(rawString(K::Id), contentId());
    // The campaign name; the content source goes under "screenContentSource".
    text(rawString(K::Source), campaignProxyName());
    out.set(rawString(K::TitleTitle), humanReadableTitle());
    // The status is written whether or not there is a consent, since the optional itself is passed
    // on.
    out.set(rawString(UserConsent::InfoKeys::consented),
            enumValue(UserConsent::consentStatus(userConsent())));
    // The source is boxed as an object here, not turned into text as it is in the URI.
    out.set(std::string(ScreenEventContext::Key::contentSource), AnyValue::box(contentSource()));
    if (auto render = renderContext())
        out.set(rawString(K::RenderContext), AnyValue::box(*render));
    if (auto collection = collectionContext())
        out.set(std::string(CollectionEventContext::contextInfoKey), AnyValue::box(*collection));
    if (auto referrer = linkReferrer())
        out.set(rawString(K::LinkReferrer), AnyValue::box(*referrer));
    if (auto v = value())
        out.set(std::string(M::eventValueKey), *v);

    // The context's own event decides, not the one handed to the emitter. A view context emitted
    // under the interact name therefore carries no interaction entries.
    if (event() == Event::module::interact) {
        if (auto element = interactedElement()) {
            out.set(std::string(UserEventContext::Key::eventValue), element->uri());
            out.set(rawString(MediaEventContext::EventKey::Trigger), "user initiated");
            out.set(std::string(M::InteractedElementActionNameKey), element->moduleActionType().value());
        } else {
            // Nothing here leaves the function: once the report returns, the dictionary is
            // completed without the three entries.
            reportContractBreach("Interacted element is not set for the interact event",
                                 "VelkAnalyticsCore/ModuleEventContextProtocol", 76);
        }
    }
    // Stays last because the dictionary is moved into the consent step.
    return UserConsent::addUserContext(userConsent(), std::move(out));
}

void ModuleEventEmitter::emitModuleEvent(Event::module event,
                                         const ModuleEventContext& eventContextInfo) const {
    // The qualified name switches off virtual dispatch, so a subclass's own eventContext() is
    // bypassed here. The getters called inside it still dispatch virtually.
    emit(rawString(event), eventContextInfo.ModuleEventContextProtocol::eventContext());
}

void ModuleEventEmitter::emitModuleEvent(Event::module event,
                                         const ModuleEventContextProtocol& withContext) const {
    // An ordinary virtual call: an adopter that overrides eventContext() has its own dictionary
    // posted.
    emit(rawString(event), withContext.eventContext());
}

} // namespace analytics
