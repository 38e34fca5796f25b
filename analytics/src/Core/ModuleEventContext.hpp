/*
 * Defines the module vocabulary and carries it from a caller's arguments to a posted dictionary.
 * Labels, categories and actions are held either as an enum value or as free text, and both come
 * out as plain text. ModuleEventContext stores one set of arguments, filled in by its constructor,
 * and answers the protocol's getters with copies from it. The protocol builds the dictionary from
 * those getters alone, so another adopter needs only to answer them. The emitter then joins that
 * dictionary to an event name.
 */
#pragma once
// The module family: a module on a screen (a rail, a button, a prompt) was viewed or
// interacted with. Its vocabulary, the interacted element, the context value, the
// context protocol with the module dictionary, and the emitter.
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "analytics/src/Core/AnalyticsEmitter.hpp"
#include "analytics/src/Core/CollectionEventContext.hpp"
#include "analytics/src/Core/ContentSource.hpp"
#include "analytics/src/Core/ContentType.hpp"
#include "analytics/src/Core/LinkReferrer.hpp"
#include "analytics/src/Core/UserConsent.hpp"

namespace analytics {

// The posted text comes from the raw value table below, not from the enumerator's name, so
// renaming one here does not by itself change what is posted.
enum class ModuleLabel {
    app_installs,
    view_content,
    audio_stream_start,
    audio_start,
    video_stream_start,
    video_start,
    add_to_watch_list,
    download,
    add_to_my_programs,
    add_to_playlist,
    add_to_streaming_service,
    screen,
    system_permission_screen,
};
enum class ModuleCategory { module, reconsent, pushNotification };
// Covers what a module does by being shown. Actions on an element, such as "click", are carried as
// custom text instead.
enum class ModuleAction { display, view };

// These strings end up in posted dictionaries through value(); changing one changes the data that
// receivers see.
VELK_RAW_VALUES(
    ModuleLabel, {ModuleLabel::app_installs, "app_installs"}, {ModuleLabel::view_content, "view_content"},
    {ModuleLabel::audio_stream_start, "audio_stream_start"}, {ModuleLabel::audio_start, "audio_start"},
    {ModuleLabel::video_stream_start, "video_stream_start"}, {ModuleLabel::video_start, "video_start"},
    {ModuleLabel::add_to_watch_list, "add_to_watch_list"}, {ModuleLabel::download, "download"},
    {ModuleLabel::add_to_my_programs, "add_to_my_programs"},
    {ModuleLabel::add_to_playlist, "add_to_playlist"},
    {ModuleLabel::add_to_streaming_service, "add_to_streaming_service"}, {ModuleLabel::screen, "screen"},
    {ModuleLabel::system_permission_screen, "system_permission_screen"});
VELK_RAW_VALUES(ModuleCategory, {ModuleCategory::module, "module"}, {ModuleCategory::reconsent, "reconsent"},
                {ModuleCategory::pushNotification, "pushNotification"});
VELK_RAW_VALUES(ModuleAction, {ModuleAction::display, "display"}, {ModuleAction::view, "view"});

// The predefined-value protocol: a type opts in, and its value is its raw value unless
// the type's PredefinedValueOf specialisation says otherwise.
template <typename T> inline constexpr bool adoptsPredefinedValue = false;
// Opting in is what lets a type be used in PredefinedOrCustomName; without such a line, naming
// that template with the type does not compile.
template <> inline constexpr bool adoptsPredefinedValue<ModuleLabel> = true;
template <> inline constexpr bool adoptsPredefinedValue<ModuleCategory> = true;
template <> inline constexpr bool adoptsPredefinedValue<ModuleAction> = true;

// The constraint removes value() for a type that is not a raw value enum. Such a type has to
// specialise this struct as well as opt in before it meets the concept below.
template <typename T> struct PredefinedValueOf {
    static std::string value(T v) requires RawValueEnum<T> { return rawString(v); }
};

// The opt-in is checked first, then that the value can be had as a string. A raw value enum that
// has not opted in is refused, even though its text could be produced.
template <typename T>
concept PredefinedValue = adoptsPredefinedValue<T> && requires(T v) {
    { PredefinedValueOf<T>::value(v) } -> std::convertible_to<std::string>;
};

// Goes through the struct, so a specialisation of PredefinedValueOf changes the text for its users
// too.
template <PredefinedValue T> std::string value(T v) {
    return PredefinedValueOf<T>::value(v);
}

// A predefined value or free text wherever a label, category or action is expected.
template <PredefinedValue T> class PredefinedOrCustomName {
public:
    static PredefinedOrCustomName predefined(T v) { return PredefinedOrCustomName(v); }
    // The text is not compared with the enum's raw values: custom("view") stays custom and is not
    // turned into ModuleAction::view.
    static PredefinedOrCustomName custom(std::string text) { return PredefinedOrCustomName(std::move(text)); }

    bool isPredefined() const { return std::holds_alternative<T>(v_); }
    // Gives a copy, or nullopt for the custom form, even when the custom text matches a predefined
    // value's text.
    std::optional<T> asPredefined() const {
        if (auto p = std::get_if<T>(&v_))
            return *p;
        return std::nullopt;
    }
    std::optional<std::string> asCustom() const {
        if (auto p = std::get_if<std::string>(&v_))
            return *p;
        return std::nullopt;
    }
    // Flattens both forms: predefined(ModuleAction::view) gives "view" and custom("click") gives
    // "click". Once flattened, custom("view") can no longer be told from the predefined one.
    std::string value() const {
        // The namespace has to be spelled out, because inside the class the plain name finds this
        // member, which takes no argument.
        if (auto p = std::get_if<T>(&v_))
            return analytics::value(*p);
        return std::get<std::string>(v_);
    }

private:
    // Private, so objects come from the two factories and the form is chosen by name at the call
    // site. There is no default constructor, hence no empty state.
    explicit PredefinedOrCustomName(std::variant<T, std::string> v) : v_(std::move(v)) {}
    std::variant<T, std::string> v_;
};

// The element of an interaction.
class InteractedElement {
public:
    // Takes no action name, since a button's action is fixed as "click" by moduleActionType().
    static InteractedElement button(std::string name) { return InteractedElement(Button{std::move(name)}); }
    // The element's kind (for instance a button), its name and the action's name.
    static InteractedElement custom(std::string kind, std::string name, std::string action) {
        return InteractedElement(Custom{std::move(kind), std::move(name), std::move(action)});
    }
    // The selected content's source, type and identifier, and the action's name.
    static InteractedElement contentSelection(ContentSourceType source, std::string type, std::string id,
                                              std::string action) {
        return InteractedElement(
            ContentSelection{std::move(source), std::move(type), std::move(id), std::move(action)});
    }

    bool isButton() const { return std::holds_alternative<Button>(v_); }
    bool isCustom() const { return std::holds_alternative<Custom>(v_); }
    bool isContentSelection() const { return std::holds_alternative<ContentSelection>(v_); }

    // "app://button/<name>", "app://<kind>/<name>", "<source>://<type>/<id>".
    std::string uri() const;
    // Always the custom form: "click" for a button, the carried action otherwise.
    PredefinedOrCustomName<ModuleAction> moduleActionType() const;
    // The name of a button or custom element, or the identifier of selected content. The module
    // dictionary does not read it; it uses the URI and the action.
    std::string elementLabel() const;

private:
    struct Button {
        std::string name;
    };
    struct Custom {
        std::string kind, name, action;
    };
    // Unlike the other two alternatives, this one carries its own source, which replaces the "app"
    // scheme in the URI. That source is independent of the module context's source.
    struct ContentSelection {
        ContentSourceType source;
        std::string type, id, action;
    };
    explicit InteractedElement(std::variant<Button, Custom, ContentSelection> v) : v_(std::move(v)) {}
    // Holds exactly one kind of element. uri(), moduleActionType() and elementLabel() test two
    // kinds and take the third for granted, so adding a kind means extending the three of them.
    std::variant<Button, Custom, ContentSelection> v_;
};

// The read-only view of a module context; its default event context is the module
// dictionary.
class ModuleEventContextProtocol : public virtual AnalyticEventContextProtocol {
public:
    // Also steers the dictionary: only Event::module::interact brings in the interaction entries.
    virtual Event::module event() const = 0;
    virtual PredefinedOrCustomName<ModuleCategory> category() const = 0;
    virtual ContentType contentType() const = 0;
    virtual std::string subCategory() const = 0;
    virtual PredefinedOrCustomName<ModuleLabel> label() const = 0;
    virtual std::string richLabel() const = 0;
    virtual PredefinedOrCustomName<ModuleAction> action() const = 0;
    // Read for the dictionary only when richProperty() is absent; both share one key, so they are
    // not posted side by side.
    virtual std::string property() const = 0;
    virtual std::optional<std::string> richProperty() const = 0;
    virtual std::optional<UserConsent> userConsent() const = 0;
    virtual std::string uri() const = 0;
    virtual std::optional<std::string> canonicalURL() const = 0;
    // Posted as a boxed object under the screen family's content source key.
    virtual ContentSourceType contentSource() const = 0;
    virtual std::string screenType() const = 0;
    virtual std::string language() const = 0;
    // Asked for only when event() is interact. An element returned with another event is ignored
    // by the dictionary.
    virtual std::optional<InteractedElement> interactedElement() const = 0;
    virtual std::optional<std::string> contentId() const = 0;
    // Fills the entry under the media Source key; nullopt leaves that entry out.
    virtual std::optional<std::string> campaignProxyName() const = 0;
    virtual std::string humanReadableTitle() const = 0;
    // Optional, so 0 is a real value and is posted, while nullopt leaves the entry out.
    virtual std::optional<double> value() const = 0;
    virtual std::optional<LinkReferrer> linkReferrer() const = 0;
    virtual std::optional<RenderContext> renderContext() const = 0;
    virtual std::optional<CollectionEventContext> collectionContext() const = 0;

    // The dictionary takes its family from this getter, so an override shows up in the posted
    // entry.
    Event::family eventFamily() const override { return Event::family::module; }
    // The module entries, the interaction's three entries, then the consent. An
    // interaction without an element is a caller's error: reported in development
    // builds, posted without the interaction entries.
    ContextDictionary eventContext() const override;
};

// An adopter of the protocol that holds its answers by value. It offers no setters, so a context
// keeps its content unless it is assigned to, and the getters return copies that callers may
// change freely.
class ModuleEventContext : public ModuleEventContextProtocol {
public:
    // Keys of the module's own entries. The remaining entries borrow keys from the media, screen,
    // user and collection families, so a change to those reaches this dictionary too.
    static constexpr std::string_view eventKey = "ModuleEventKey";
    static constexpr std::string_view eventLabelKey = "ModuleLabelKey";
    static constexpr std::string_view eventRichLabelKey = "ModuleRichLabelKey";
    static constexpr std::string_view eventPropertyKey = "ModulePropertyKey";
    static constexpr std::string_view eventCategoryKey = "ModuleCategoryKey";
    static constexpr std::string_view eventSubCategoryKey = "ModuleSubCategoryKey";
    static constexpr std::string_view eventActionKey = "ModuleActionKey";
    static constexpr std::string_view eventValueKey = "ModuleValueKey";
    // Defined for the family; no dictionary carries it.
    static constexpr std::string_view InteractedElementKey = "ModuleInteractedElementKey";
    static constexpr std::string_view InteractedElementActionNameKey = "ModuleElementActionNameKey";

    // The full initialiser's arguments, in order, for designated initialisation; the
    // ones without a default must be given.
    struct Arguments {
        Event::module event = Event::module::view;
        std::optional<InteractedElement> interactedElement = std::nullopt;
        // Category, label and action have no default constructor, so leaving one out does not
        // compile. An omitted property, URI or screen type does compile and ends up as an empty
        // string.
        PredefinedOrCustomName<ModuleCategory> category;
        // Optional on the way in only: the constructor puts the category's text here when it is
        // absent. The rich label and the rich property are treated likewise, from the label and
        // the property.
        std::optional<std::string> subCategory = std::nullopt;
        PredefinedOrCustomName<ModuleLabel> label;
        std::optional<std::string> richLabel = std::nullopt;
        PredefinedOrCustomName<ModuleAction> action;
        std::string property;
        std::optional<std::string> richProperty = std::nullopt;
        std::optional<UserConsent> userConsent = std::nullopt;
        std::string uri;
        std::optional<std::string> canonicalURL = std::nullopt;
        ContentSourceType contentSource = ContentSourceType::predefined(ContentSource::app);
        std::optional<std::string> contentId = std::nullopt;
        std::string screenType;
        ContentType contentType = ContentType::predefined(PredefinedContentType::screen);
        std::string language = "EN";
        std::optional<std::string> campaignName = std::nullopt;
        // Written to the dictionary as it stands, so a context built without a title posts "--".
        std::string humanReadableTitle = "--";
        std::optional<double> value = std::nullopt;
        std::optional<CollectionEventContext> collectionContext = std::nullopt;
        std::optional<RenderContext> renderContext = std::nullopt;
        std::optional<LinkReferrer> linkReferrer = std::nullopt;
    };
    // Carries no label, action or URI, since view() derives them. Designated initialisers must
    // follow the declaration order, and the title comes before the consent here but after the
    // campaign name in InteractArguments.
    struct ViewArguments {
        ContentType contentType;
        std::string contentId;
        std::string humanReadableTitle;
        std::optional<UserConsent> userConsent = std::nullopt;
        ContentSourceType contentSource;
        std::string screenType;
        // A plain string, so the finished context has a campaign name even when this is empty, and
        // the entry is then posted with an empty text.
        std::string campaignName;
        std::string language;
        std::optional<double> value = std::nullopt;
        std::optional<CollectionEventContext> collectionContext = std::nullopt;
        std::optional<RenderContext> renderContext = std::nullopt;
        std::optional<LinkReferrer> linkReferrer = std::nullopt;
    };
    // Here the source and the language have defaults, which ViewArguments does not give them. The
    // element is not optional, so a context made by interact() has one.
    struct InteractArguments {
        InteractedElement interactedElement;
        ContentType contentType;
        std::string contentId;
        std::optional<UserConsent> userConsent = std::nullopt;
        ContentSourceType contentSource = ContentSourceType::predefined(ContentSource::app);
        std::string screenType;
        std::string campaignName;
        std::string humanReadableTitle;
        std::string language = "EN";
        std::optional<double> value = std::nullopt;
        std::optional<CollectionEventContext> collectionContext = std::nullopt;
        std::optional<RenderContext> renderContext = std::nullopt;
        std::optional<LinkReferrer> linkReferrer = std::nullopt;
    };

    // Derives the sub-category, rich label and rich property where they are absent.
    explicit ModuleEventContext(Arguments a);
    // URI "<source>://<type>/<id>", the module category, the id as custom label.
    static ModuleEventContext view(ViewArguments a);
    // Shares the view's URI, category and label, but takes the action from the element, uses the
    // element's URI as rich property and appends that URI to the rich label.
    static ModuleEventContext interact(InteractArguments a);

    Event::module event() const override { return a_.event; }
    PredefinedOrCustomName<ModuleCategory> category() const override { return a_.category; }
    ContentType contentType() const override { return a_.contentType; }
    // Dereferenced without a check: the constructor has filled it by then. The same holds for
    // richLabel(). A new constructor would have to keep that promise.
    std::string subCategory() const override { return *a_.subCategory; }
    PredefinedOrCustomName<ModuleLabel> label() const override { return a_.label; }
    std::string richLabel() const override { return *a_.richLabel; }
    PredefinedOrCustomName<ModuleAction> action() const override { return a_.action; }
    std::string property() const override { return a_.property; }
    // Holds a value for this class, since the constructor falls back to the property; it is
    // optional because the protocol's signature is.
    std::optional<std::string> richProperty() const override { return a_.richProperty; }
    std::optional<UserConsent> userConsent() const override { return a_.userConsent; }
    std::string uri() const override { return a_.uri; }
    std::optional<std::string> canonicalURL() const override { return a_.canonicalURL; }
    ContentSourceType contentSource() const override { return a_.contentSource; }
    std::string screenType() const override { return a_.screenType; }
    std::string language() const override { return a_.language; }
    // A context made by view() answers nullopt. One built from Arguments may have the interact
    // event and no element, which the dictionary reports.
    std::optional<InteractedElement> interactedElement() const override { return a_.interactedElement; }
    std::optional<std::string> contentId() const override { return a_.contentId; }
    // Answers from the campaignName field, although the getter has another name.
    std::optional<std::string> campaignProxyName() const override { return a_.campaignName; }
    std::string humanReadableTitle() const override { return a_.humanReadableTitle; }
    std::optional<double> value() const override { return a_.value; }
    std::optional<LinkReferrer> linkReferrer() const override { return a_.linkReferrer; }
    std::optional<RenderContext> renderContext() const override { return a_.renderContext; }
    std::optional<CollectionEventContext> collectionContext() const override { return a_.collectionContext; }

private:
    // Written by the constructor and only read by the getters.
    Arguments a_;
};

// Overload choice follows the static type: a ModuleEventContext takes the first, the same object
// seen through a protocol reference takes the second. The first posts the protocol's standard
// dictionary, the second whatever the object's own eventContext() returns. A subclass that
// overrides just one hides the other from calls made through the subclass, unless it adds a using
// declaration.
class ModuleEventEmitter : public virtual AnalyticsEmitter {
public:
    // The posted name follows `event`; the dictionary follows the context's own event.
    virtual void emitModuleEvent(Event::module event, const ModuleEventContext& eventContextInfo) const;
    // The event is not checked against the context's own, so callers have to pass a matching pair
    // for name and entries to agree.
    virtual void emitModuleEvent(Event::module event, const ModuleEventContextProtocol& withContext) const;
};

} // namespace analytics
