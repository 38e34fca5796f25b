/*
 * Looks up the per-event attributes and converts between event names and typed events. The prefix,
 * action and value functions are plain mappings from a case to a constant, with an empty string or
 * -1 where a case has none. Parsing goes from a family to its enumeration and then searches that
 * enumeration's raw values, while family() and name() go back from the held alternative.
 */
#include "analytics/src/Core/Event.hpp"

namespace analytics {

// Only launched has a stem; linkOut, backgroundFetch, goneBackground and unstructured give an
// empty one, so callers must expect that.
std::string_view specFilePrefix(Event::app e) {
    return e == Event::app::launched ? "AppLaunch" : "";
}

std::string_view specFilePrefix(Event::screen e) {
    return e == Event::screen::viewed ? "ScreenView" : "ScreenItemTapped";
}

std::string_view specFilePrefix(Event::module e) {
    return e == Event::module::view ? "ModuleView" : "ModuleInteract";
}

std::string_view specFilePrefix(Event::search) {
    return "Search";
}

std::string_view specFilePrefix(Event::user e) {
    switch (e) {
    case Event::user::linkedDevice:
        return "Link";
    case Event::user::unlinkedDevice:
        return "Unlink";
    case Event::user::acceptedReconsent:
        return "AcceptReconsent";
    case Event::user::rejectedReconsent:
        return "RejectReconsent";
    // The remaining user events, such as created or liked, have no stem and end here, as would a
    // newly added case.
    default:
        return "";
    }
}

std::string_view specFilePrefix(Event::media e) {
    using M = Event::media;
    switch (e) {
    case M::playerLoaded:
        return "Loaded";
    case M::read:
        return "Read";
    // Two events may share a stem: played and watch both give "Play", as stopped and complete both
    // give "Complete". The event therefore cannot be recovered from the stem.
    case M::played:
    case M::watch:
        return "Play";
    case M::ping:
        return "Ping";
    case M::progress:
        return "Progress";
    case M::paused:
        return "Pause";
    case M::stopped:
    case M::complete:
        return "Complete";
    case M::playbackResumed:
        return "PlaybackResumed";
    case M::share:
        return "Share";
    case M::seeked:
        return "Seek";
    case M::muted:
        return "Muted";
    case M::airplayTurnedOn:
        return "AirplayTurnedOn";
    case M::airplayTurnedOff:
        return "AirplayTurnedOff";
    case M::captionsTurnedOn:
        return "CaptionTurnedOn";
    case M::captionsTurnedOff:
        return "CaptionTurnedOff";
    case M::listen:
        return "Listen";
    case M::progressPercentage:
        return "ProgressPercentage";
    case M::add:
        return "Add";
    case M::remove:
        return "Remove";
    }
    // The switch lists every media case and has no default, so compilers that check enumerations
    // can point out a new case. This line serves values outside the enumerators.
    return "";
}

std::string_view actionName(Event::module e) {
    return e == Event::module::view ? "view" : "interact";
}

std::string_view actionName(Event::subjectPreferences e) {
    return e == Event::subjectPreferences::interact ? "interact" : "nudge";
}

double value(Event::progressAmount e) {
    using P = Event::progressAmount;
    switch (e) {
    case P::progress_25Pc:
        return 25;
    case P::progress_50Pc:
        return 50;
    case P::progress_75Pc:
        return 75;
    case P::progress_95Pc:
        return 95;
    case P::progress_98Pc:
        return 98;
    case P::progress_100Pc:
        return 100;
    // Time-based marks have no fixed percentage, so -1 stands apart from the real results, which
    // run from 25 to 100.
    case P::progress_15Sec:
    case P::progress_30Sec:
    case P::progressMinuteTick:
        return -1;
    }
    return -1;
}

namespace {
template <typename E> std::optional<AnalyticsEvent> parse(std::string_view name) {
    if (auto e = fromRawValue<E>(name))
        return AnalyticsEvent(*e);
    return std::nullopt;
}
} // namespace

// The family picks the enumeration to search, so "Screen.Viewed" with Event::family::module gives
// nullopt, while with Event::family::screen it gives the viewed case.
std::optional<AnalyticsEvent> AnalyticsEvent::event(std::string_view name, Event::family family) {
    using F = Event::family;
    switch (family) {
    case F::app:
        return parse<Event::app>(name);
    case F::screen:
        return parse<Event::screen>(name);
    case F::user:
        return parse<Event::user>(name);
    case F::media:
        return parse<Event::media>(name);
    case F::article:
        return parse<Event::Article>(name);
    case F::liveBlog:
        return parse<Event::LiveBlog>(name);
    case F::systemLog:
        return parse<Event::systemLog>(name);
    case F::search:
        return parse<Event::search>(name);
    case F::collection:
        return parse<Event::collection>(name);
    case F::module:
        return parse<Event::module>(name);
    case F::experiment:
        return parse<Event::experiment>(name);
    case F::sdkCacheControl:
        return parse<Event::sdkCacheControl>(name);
    case F::pushNotification:
        return parse<Event::pushNotification>(name);
    case F::localNotification:
        return parse<Event::localNotification>(name);
    case F::subjectPreferences:
        return parse<Event::subjectPreferences>(name);
    }
    return std::nullopt;
}

Event::family AnalyticsEvent::family() const {
    // Taking e by value makes decltype(e) the bare enumeration type. With a const reference it
    // would name a reference type, for which EventFamilyNamespace has no specialization.
    return std::visit([](auto e) { return EventFamilyNamespace<decltype(e)>::eventFamily; }, v_);
}

std::string_view AnalyticsEvent::name() const {
    return std::visit([](auto e) { return rawValue(e); }, v_);
}

} // namespace analytics
