/*
 * Ties three things together for each event family: an enumeration of its events, a table of their
 * wire names and a trait naming the family. AnalyticsEvent then carries one case of any of these
 * enumerations in a variant and derives family and name from the type it holds. Attribute
 * functions are overloaded on the enumeration type, so the compiler picks the mapping. A new
 * family has to be added to the family enumeration, the raw values, the trait list, the variant
 * and the switch in AnalyticsEvent::event().
 */
#pragma once
// The closed vocabulary of analytics events: families, the event names of every
// family, the family key of every context and the per-event attributes reporters
// look up. Raw values are wire values, misspellings included.
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "analytics/src/Core/RawValue.hpp"

namespace analytics {

// Measurement-protocol hit types.
enum class GAHitType { pageview, screenview, event, transaction, item, social, timing };

// A namespace of event vocabulary; never instantiated.
struct Event {
    // The struct serves only as a scope, which lets short names such as app, screen and module be
    // used for enumerations without clashing with others in the namespace.
    Event() = delete;

    static constexpr std::string_view eventFamilyNameKey = "EventFamilyNameKey";

    // Each case here pairs with one event enumeration through the trait list further down. The
    // case names are not always those of the enumerations: article pairs with Event::Article and
    // liveBlog with Event::LiveBlog.
    enum class family {
        app,
        screen,
        user,
        media,
        article,
        liveBlog,
        systemLog,
        search,
        collection,
        module,
        experiment,
        sdkCacheControl,
        pushNotification,
        localNotification,
        subjectPreferences,
    };

    // The enumerations are scoped, so names such as view, ping and read can recur in several of
    // them, and a case of one does not convert to another. The overloads and the variant below
    // depend on that.
    enum class app { launched, linkOut, backgroundFetch, goneBackground, unstructured };
    enum class screen { viewed, itemTapped };
    enum class module { view, interact };
    enum class collection { view };
    enum class experiment { view, entered, conversion };
    enum class search { queried };
    enum class user {
        created,
        switched,
        liked,
        disliked,
        enabled,
        disabled,
        synced,
        reviewed,
        sendFeedback,
        clicked,
        added,
        removed,
        linkedDevice,
        unlinkedDevice,
        acceptedReconsent,
        rejectedReconsent,
        addIDFA,
        removeIDFA,
        modify,
    };
    // The case ping has the wire name "Article.Scroll", so code that searches for the event by its
    // text must not expect the word ping.
    enum class Article { view, read, share, ping, start, end, inlineLinkTapped };
    enum class media {
        playerLoaded,
        read,
        played,
        ping,
        progress,
        paused,
        stopped,
        playbackResumed,
        share,
        seeked,
        muted,
        airplayTurnedOn,
        airplayTurnedOff,
        captionsTurnedOn,
        captionsTurnedOff,
        watch,
        listen,
        complete,
        progressPercentage,
        add,
        remove,
    };
    // The media family's sub-attributes (nested in the media names where the
    // language allows it; here beside them).
    enum class progressAmount {
        // Time marks and percentage marks share this enumeration; value() separates them by
        // answering -1 for the two second-based marks and the minute tick.
        progress_15Sec,
        progress_30Sec,
        progress_25Pc,
        progress_50Pc,
        progress_75Pc,
        progress_95Pc,
        progress_98Pc,
        progress_100Pc,
        progressMinuteTick,
    };
    // This enumeration, the two seek attributes and progressAmount have raw values but no family.
    // They describe a media event and cannot be held by an AnalyticsEvent themselves.
    enum class playbackTypeItem { preroll, classification, feature, trailer };
    enum class seekActionAttribute { begin, end };
    enum class seekDirectionAttribute { forward, backward };

    enum class LiveBlog { view, ping };
    enum class sdkCacheControl { MediaProgressCache };
    enum class systemLog {
        IncorrectItemCount,
        HeadlineTruncation,
        NoLocationAvailable,
        Error,
        Info,
        Warning,
        InAppMessagingAcknowledged,
    };
    enum class pushNotification { received, opened };
    enum class localNotification { received, opened };
    enum class subjectPreferences { interact, nudge };
};

VELK_RAW_VALUES(GAHitType, {GAHitType::pageview, "pageview"}, {GAHitType::screenview, "screenview"},
                {GAHitType::event, "event"}, {GAHitType::transaction, "transaction"},
                {GAHitType::item, "item"}, {GAHitType::social, "social"}, {GAHitType::timing, "timing"});

// Family texts do not follow one capitalization: "App" and "LiveBlog" start with a capital,
// "sdkCacheControl" and "localNotification" do not. Take the text from this table instead of
// building it from the case name.
VELK_RAW_VALUES(Event::family, {Event::family::app, "App"}, {Event::family::screen, "Screen"},
                {Event::family::user, "User"}, {Event::family::media, "Media"},
                {Event::family::article, "Article"}, {Event::family::liveBlog, "LiveBlog"},
                {Event::family::systemLog, "SystemLog"}, {Event::family::search, "Search"},
                {Event::family::collection, "Collection"}, {Event::family::module, "Module"},
                {Event::family::experiment, "Experiment"},
                {Event::family::sdkCacheControl, "sdkCacheControl"},
                {Event::family::pushNotification, "pushNotificaion"},
                {Event::family::localNotification, "localNotification"},
                {Event::family::subjectPreferences, "subjectPreferences"});

// The wire name cannot be derived from the case name: linkOut is "App.Linkout", goneBackground is
// "App.Gonebackground" and unstructured keeps its small letter.
VELK_RAW_VALUES(Event::app, {Event::app::launched, "App.Launched"}, {Event::app::linkOut, "App.Linkout"},
                {Event::app::backgroundFetch, "App.Backgroundfetch"},
                {Event::app::goneBackground, "App.Gonebackground"},
                {Event::app::unstructured, "App.unstructured"});

VELK_RAW_VALUES(Event::screen, {Event::screen::viewed, "Screen.Viewed"},
                {Event::screen::itemTapped, "Screen.ItemTapped"});

VELK_RAW_VALUES(Event::module, {Event::module::view, "Module.View"},
                {Event::module::interact, "Module.Interact"});

VELK_RAW_VALUES(Event::collection, {Event::collection::view, "Collection.View"});

VELK_RAW_VALUES(Event::experiment, {Event::experiment::view, "Experiment.View"},
                {Event::experiment::entered, "Experiment.Entered"},
                {Event::experiment::conversion, "Experiment.Conversion"});

VELK_RAW_VALUES(Event::search, {Event::search::queried, "Search.Queried"});

// The last three names begin with "user." in lower case, unlike the sixteen before them. A
// case-sensitive test for the prefix "User." would miss addIDFA, removeIDFA and modify, so use the
// family from AnalyticsEvent rather than the text.
VELK_RAW_VALUES(Event::user, {Event::user::created, "User.Created"}, {Event::user::switched, "User.Switched"},
                {Event::user::liked, "User.Liked"}, {Event::user::disliked, "User.Disliked"},
                {Event::user::enabled, "User.Enabled"}, {Event::user::disabled, "User.Disabled"},
                {Event::user::synced, "User.Synced"}, {Event::user::reviewed, "User.Reviewed"},
                {Event::user::sendFeedback, "User.SendFeedback"}, {Event::user::clicked, "User.Clicked"},
                {Event::user::added, "User.Added"}, {Event::user::removed, "User.Removed"},
                {Event::user::linkedDevice, "User.LinkedDevice"},
                {Event::user::unlinkedDevice, "User.UnlinkedDevice"},
                {Event::user::acceptedReconsent, "User.AcceptedReconsent"},
                {Event::user::rejectedReconsent, "User.RejectedReconsent"},
                {Event::user::addIDFA, "user.addIDFA"}, {Event::user::removeIDFA, "user.removeIDFA"},
                {Event::user::modify, "user.modify"});

// Two entries differ from their case names in more than the prefix: ping is "Article.Scroll" and
// inlineLinkTapped is "Article.InlineLink".
VELK_RAW_VALUES(Event::Article, {Event::Article::view, "Article.View"},
                {Event::Article::read, "Article.Read"}, {Event::Article::share, "Article.Share"},
                {Event::Article::ping, "Article.Scroll"}, {Event::Article::start, "Article.Start"},
                {Event::Article::end, "Article.End"},
                {Event::Article::inlineLinkTapped, "Article.InlineLink"});

// Every event has its own text here, even where specFilePrefix() merges two of them: played and
// watch are "Media.Played" and "Media.Watch". Airplay and captions events have a third part, as in
// "Media.Airplay.On", so splitting a name at the dot does not always give two pieces.
VELK_RAW_VALUES(Event::media, {Event::media::playerLoaded, "Media.PlayerLoaded"},
                {Event::media::read, "Media.Read"}, {Event::media::played, "Media.Played"},
                {Event::media::ping, "Media.Ping"}, {Event::media::progress, "Media.Progress"},
                {Event::media::paused, "Media.Paused"}, {Event::media::stopped, "Media.Stopped"},
                {Event::media::playbackResumed, "Media.PlaybackResumed"},
                {Event::media::share, "Media.Share"}, {Event::media::seeked, "Media.Seeked"},
                {Event::media::muted, "Media.Muted"}, {Event::media::airplayTurnedOn, "Media.Airplay.On"},
                {Event::media::airplayTurnedOff, "Media.Airplay.Off"},
                {Event::media::captionsTurnedOn, "Media.Captions.On"},
                {Event::media::captionsTurnedOff, "Media.Captions.Off"}, {Event::media::watch, "Media.Watch"},
                {Event::media::listen, "Media.Listen"}, {Event::media::complete, "Media.Complete"},
                {Event::media::progressPercentage, "Media.ProgressPercentage"},
                {Event::media::add, "Media.Add"}, {Event::media::remove, "Media.Remove"});

// The marks do not share one pattern: 25 percent is "Media.Progress_25_pc" but 95 percent is
// "Media.progress_95Pc". Get the number from value() instead of parsing the text. These texts are
// also absent from allEventNames<Event::media>(), which covers the media enumeration alone.
VELK_RAW_VALUES(Event::progressAmount, {Event::progressAmount::progress_15Sec, "Media.Progress_15_sec"},
                {Event::progressAmount::progress_30Sec, "Media.Progress_30_sec"},
                {Event::progressAmount::progress_25Pc, "Media.Progress_25_pc"},
                {Event::progressAmount::progress_50Pc, "Media.Progress_50_pc"},
                {Event::progressAmount::progress_75Pc, "Media.Progress_75_pc"},
                {Event::progressAmount::progress_95Pc, "Media.progress_95Pc"},
                {Event::progressAmount::progress_98Pc, "Media.progress_98Pc"},
                {Event::progressAmount::progress_100Pc, "Media.Progress_100_pc"},
                {Event::progressAmount::progressMinuteTick, "Media.Progress_Minute_Tick"});

// These texts start with "Media." like the media events, yet asking AnalyticsEvent::event() for
// one in the media family finds nothing, because they belong to another enumeration.
VELK_RAW_VALUES(Event::playbackTypeItem, {Event::playbackTypeItem::preroll, "Media.playbackItemType.preroll"},
                {Event::playbackTypeItem::classification, "Media.playbackItemType.classification"},
                {Event::playbackTypeItem::feature, "Media.playbackItemType.feature"},
                {Event::playbackTypeItem::trailer, "Media.playbackItemType.trailer"});

VELK_RAW_VALUES(Event::seekActionAttribute, {Event::seekActionAttribute::begin, "Media.SeekAttribute.Begin"},
                {Event::seekActionAttribute::end, "Media.SeekAttribute.End"});

VELK_RAW_VALUES(Event::seekDirectionAttribute,
                {Event::seekDirectionAttribute::forward, "Media.SeekAttribute.Forward"},
                {Event::seekDirectionAttribute::backward, "Media.SeekAttribute.Backward"});

VELK_RAW_VALUES(Event::LiveBlog, {Event::LiveBlog::view, "LiveBlog.View"},
                {Event::LiveBlog::ping, "LiveBlog.Ping"});

VELK_RAW_VALUES(Event::sdkCacheControl,
                {Event::sdkCacheControl::MediaProgressCache, "SDK.Media.Progress.Cache"});

// These names have no dotted family prefix; Error is "StatusLogError" and
// InAppMessagingAcknowledged does not even begin with "StatusLog". The family of such an event has
// to come from its type, not from its name.
VELK_RAW_VALUES(Event::systemLog, {Event::systemLog::IncorrectItemCount, "StatusLogIncorrectItemCount"},
                {Event::systemLog::HeadlineTruncation, "StatusLogHeadlineTruncation"},
                {Event::systemLog::NoLocationAvailable, "StatusLogNoLocationAvailable"},
                {Event::systemLog::Error, "StatusLogError"}, {Event::systemLog::Info, "StatusLogInfo"},
                {Event::systemLog::Warning, "StatusLogWarning"},
                {Event::systemLog::InAppMessagingAcknowledged, "inAppMessaingAcknowledged"});

VELK_RAW_VALUES(Event::pushNotification, {Event::pushNotification::received, "PushNotification.Received"},
                {Event::pushNotification::opened, "PushNotificaion.Opened"});

VELK_RAW_VALUES(Event::localNotification, {Event::localNotification::received, "LocalNotification.Received"},
                {Event::localNotification::opened, "LocalNotificaion.Opened"});

VELK_RAW_VALUES(Event::subjectPreferences,
                {Event::subjectPreferences::interact, "SubjectPreferences.Interact"},
                {Event::subjectPreferences::nudge, "SubjectPreferences.Nudge"});

// The protocol of the event-name enumerations: each knows its family, and its
// event names are the raw values of all its cases in declaration order.
template <typename E> struct EventFamilyNamespace;

// E is the full name of the enumeration and F the bare name of a family case, which the macro puts
// after Event::family::. For example, the arguments Event::Article and article make
// Event::family::article the family of that enumeration.
#define VELK_EVENT_FAMILY(E, F)                                                                              \
    template <> struct EventFamilyNamespace<E> {                                                             \
        static constexpr Event::family eventFamily = Event::family::F;                                       \
        static std::vector<std::string> allEventNames() { return allRawValues<E>(); }                        \
    };

// One entry for each of the fifteen families. An enumeration without an entry fails the concept
// below, so eventFamily() and allEventNames() reject it at compile time, and
// AnalyticsEvent::family() would not compile if the variant held it.
VELK_EVENT_FAMILY(Event::app, app)
VELK_EVENT_FAMILY(Event::screen, screen)
VELK_EVENT_FAMILY(Event::user, user)
VELK_EVENT_FAMILY(Event::media, media)
VELK_EVENT_FAMILY(Event::Article, article)
VELK_EVENT_FAMILY(Event::LiveBlog, liveBlog)
VELK_EVENT_FAMILY(Event::systemLog, systemLog)
VELK_EVENT_FAMILY(Event::search, search)
VELK_EVENT_FAMILY(Event::collection, collection)
VELK_EVENT_FAMILY(Event::module, module)
VELK_EVENT_FAMILY(Event::experiment, experiment)
VELK_EVENT_FAMILY(Event::sdkCacheControl, sdkCacheControl)
VELK_EVENT_FAMILY(Event::pushNotification, pushNotification)
VELK_EVENT_FAMILY(Event::localNotification, localNotification)
VELK_EVENT_FAMILY(Event::subjectPreferences, subjectPreferences)

#undef VELK_EVENT_FAMILY

template <typename E>
concept EventFamilyNameEnum = requires {
    EventFamilyNamespace<E>::eventFamily;
};

// The family an event-name enumeration belongs to.
template <EventFamilyNameEnum E> constexpr Event::family eventFamily() {
    // The answer depends on the type alone, so it can be used in constant expressions and needs no
    // event at hand.
    return EventFamilyNamespace<E>::eventFamily;
}
template <EventFamilyNameEnum E> std::vector<std::string> allEventNames() {
    // The vector is returned by value, so the caller owns it and may change or extend it without
    // touching the vocabulary.
    return EventFamilyNamespace<E>::allEventNames();
}

// Parameter-mapping stems and hit types of the six measurement-protocol families.
std::string_view specFilePrefix(Event::app e);
// Overloads exist for app, screen, module, search, user and media only. Passing a case of another
// enumeration, such as Event::Article, does not compile, because scoped enumerations do not
// convert to each other.
std::string_view specFilePrefix(Event::screen e);
std::string_view specFilePrefix(Event::module e);
std::string_view specFilePrefix(Event::search e);
std::string_view specFilePrefix(Event::user e);
std::string_view specFilePrefix(Event::media e);
constexpr GAHitType gaHit(Event::app) {
    return GAHitType::event;
}
// The hit type depends on the enumeration, not on the case, which is why the parameter has no
// name. Screen is the one family here that gives screenview, so itemTapped counts as a screenview
// just as viewed does.
constexpr GAHitType gaHit(Event::screen) {
    return GAHitType::screenview;
}
constexpr GAHitType gaHit(Event::module) {
    return GAHitType::event;
}
constexpr GAHitType gaHit(Event::search) {
    return GAHitType::event;
}
constexpr GAHitType gaHit(Event::user) {
    return GAHitType::event;
}
constexpr GAHitType gaHit(Event::media) {
    return GAHitType::event;
}

// Action names are short words apart from the wire names: Event::module::view gives "view" here
// but "Module.View" as its raw value. Only these two enumerations have them.
std::string_view actionName(Event::module e);
std::string_view actionName(Event::subjectPreferences e);

// The percentage of a percentage mark; -1 for the time-based marks.
double value(Event::progressAmount e);

// One event of any family.
class AnalyticsEvent {
public:
    using Storage = std::variant<Event::app, Event::screen, Event::media, Event::Article, Event::user,
                                 Event::systemLog, Event::LiveBlog, Event::module, Event::experiment,
                                 Event::pushNotification, Event::localNotification, Event::subjectPreferences,
                                 Event::collection, Event::search, Event::sdkCacheControl>;

    // The constraint limits E to types the variant accepts, so Event::progressAmount is refused at
    // the call rather than inside the initializer. The constructor is explicit, so a bare
    // enumeration case does not silently turn into an event.
    template <typename E>
    requires std::is_constructible_v<Storage, E>
    explicit AnalyticsEvent(E name) : v_(name) {}

    // Each factory fixes the alternative through its parameter type and cannot fail, unlike the
    // lookup by text further down. Mind the spelling of liveblog, which differs from
    // Event::family::liveBlog.
    static AnalyticsEvent app(Event::app e) { return AnalyticsEvent(e); }
    static AnalyticsEvent screen(Event::screen e) { return AnalyticsEvent(e); }
    static AnalyticsEvent media(Event::media e) { return AnalyticsEvent(e); }
    static AnalyticsEvent article(Event::Article e) { return AnalyticsEvent(e); }
    static AnalyticsEvent user(Event::user e) { return AnalyticsEvent(e); }
    static AnalyticsEvent systemLog(Event::systemLog e) { return AnalyticsEvent(e); }
    static AnalyticsEvent liveblog(Event::LiveBlog e) { return AnalyticsEvent(e); }
    static AnalyticsEvent module(Event::module e) { return AnalyticsEvent(e); }
    static AnalyticsEvent experiment(Event::experiment e) { return AnalyticsEvent(e); }
    static AnalyticsEvent pushNotification(Event::pushNotification e) { return AnalyticsEvent(e); }
    static AnalyticsEvent localNotification(Event::localNotification e) { return AnalyticsEvent(e); }
    static AnalyticsEvent subjectPreferences(Event::subjectPreferences e) { return AnalyticsEvent(e); }
    static AnalyticsEvent collection(Event::collection e) { return AnalyticsEvent(e); }
    static AnalyticsEvent search(Event::search e) { return AnalyticsEvent(e); }
    static AnalyticsEvent sdkCacheControl(Event::sdkCacheControl e) { return AnalyticsEvent(e); }

    // The family's name enumeration decides: a name of another family is not found.
    static std::optional<AnalyticsEvent> event(std::string_view name, Event::family family);

    // E must be one of the types in Storage; asking for another is a compile error, not a false
    // answer.
    template <typename E> bool is() const { return std::holds_alternative<E>(v_); }
    template <typename E> std::optional<E> as() const {
        // get_if gives a null pointer when another enumeration is held, so a mismatch ends in
        // nullopt and not in an exception.
        if (auto p = std::get_if<E>(&v_))
            return *p;
        return std::nullopt;
    }
    // Worked out from the held type at each call and not stored, so family and event cannot
    // disagree.
    Event::family family() const;
    // The event name: the raw value of the carried case.
    std::string_view name() const;
    // The reference lasts only as long as this event; copy the variant to keep it longer.
    const Storage& storage() const { return v_; }

    // Two events are equal when both the enumeration and the case match. Event::screen::viewed and
    // Event::module::view are each the first case, with underlying value 0, and still compare
    // unequal because the variant also compares which alternative is held.
    bool operator==(const AnalyticsEvent&) const = default;

private:
    // There is no default constructor, so an event starts out with a real case and there is no
    // empty state to check for.
    Storage v_;
};

} // namespace analytics
