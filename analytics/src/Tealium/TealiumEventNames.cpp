/*
 * Maps core events to the collector's names and back. Each tealiumName overload turns one family's
 * event into a fixed text and answers nullopt for events that have none, so callers must test the
 * result before using it. The texts are string literals, so the returned views stay valid for the
 * whole run.
 */
#include "analytics/src/Tealium/TealiumEventNames.hpp"

namespace analytics {

std::optional<std::string_view> tealiumName(Event::media event) {
    switch (event) {
    case Event::media::played:
        return "play";
    case Event::media::progress:
        return "progress";
    case Event::media::progressPercentage:
        return "progressPercentage";
    case Event::media::add:
        return "add";
    case Event::media::remove:
        return "remove";
    default:
        return std::nullopt;
    }
}

std::optional<std::string_view> tealiumName(Event::Article event) {
    switch (event) {
    case Event::Article::view:
        return "view";
    case Event::Article::read:
        return "read";
    case Event::Article::share:
        return "share";
    default:
        return std::nullopt;
    }
}

std::optional<std::string_view> tealiumName(Event::screen event) {
    if (event == Event::screen::viewed)
        return "screenview";
    return std::nullopt;
}

std::optional<std::string_view> tealiumName(Event::user event) {
    switch (event) {
    case Event::user::linkedDevice:
        return "linkedDevice";
    case Event::user::unlinkedDevice:
        return "unlinkedDevice";
    case Event::user::acceptedReconsent:
        return "acceptedReconsent";
    case Event::user::rejectedReconsent:
        return "rejectedReconsent";
    // Both identifier events share one name, so "interact" alone can't tell an add from a remove.
    case Event::user::addIDFA:
    case Event::user::removeIDFA:
        return "interact";
    default:
        return std::nullopt;
    }
}

std::optional<std::string_view> tealiumName(Event::module event) {
    if (event == Event::module::view)
        return "moduleView";
    return std::nullopt;
}

// Inverts tealiumName by trying the media events one by one, so a name added to that switch is
// found here without further work. Events without a name are skipped.
std::optional<Event::media> fromTealiumName(std::string_view name) {
    for (auto event : allCases<Event::media>())
        if (auto n = tealiumName(event); n && *n == name)
            return event;
    return std::nullopt;
}

// Built once, on first use, and handed out by reference, so callers pay for no copy.
const std::vector<Event::user>& tealiumReportableEvents() {
    static const std::vector<Event::user> events{
        Event::user::acceptedReconsent, Event::user::rejectedReconsent, Event::user::linkedDevice,
        Event::user::unlinkedDevice,    Event::user::addIDFA,           Event::user::removeIDFA};
    return events;
}

} // namespace analytics
