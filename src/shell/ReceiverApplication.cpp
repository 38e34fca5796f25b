/*
 * Fills in a cast queue item from the services' record of the video, giving it a title, duration,
 * start time and track list. The installed reader passes the item to readReceiverItem, which
 * parses the content ID, fetches the record over HTTP and only then edits the item in place. A
 * content ID of another form, or a failed fetch, leaves the item as it came.
 */
#include "src/shell/ReceiverApplication.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "platform/cast/SimulatedReceiver.hpp"
#include "platform/core/Url.hpp"

namespace shell {

namespace cast = platform::cast;

namespace {

constexpr const char* kReferencePrefix = "tovix://video/";

// The text goes unescaped into the request path, so allowing only 1 to 64 letters, digits, "_" and
// "-" keeps a "/", "?" or "%" from changing what is asked for.
bool isHouseNumber(const std::string& text) {
    if (text.empty() || text.size() > 64)
        return false;
    // Unsigned, because std::isalnum is undefined for the negative values a plain char can hold.
    for (unsigned char c : text)
        if (!std::isalnum(c) && c != '_' && c != '-')
            return false;
    return true;
}

std::optional<nlohmann::json> fetchVideo(const std::string& baseURL, const std::string& houseNumber) {
    auto base = platform::Url::parse(baseURL);
    if (!base || !base->host())
        return std::nullopt;
    httplib::Client client(*base->host(), base->port().value_or(80));
    client.set_connection_timeout(5);
    client.set_read_timeout(10);
    auto answer = client.Get("/v2/video/" + houseNumber);
    if (!answer || answer->status != 200)
        return std::nullopt;
    // With exceptions off, a malformed body gives a discarded value, tested below.
    auto json = nlohmann::json::parse(answer->body, nullptr, false);
    if (json.is_discarded() || !json.is_object())
        return std::nullopt;
    return json;
}

cast::MediaTrack track(std::int64_t id, cast::MediaTrackType type, std::string name, bool described = false) {
    cast::MediaTrack t;
    t.identifier = id;
    t.type = type;
    t.name = std::move(name);
    t.languageCode = "en";
    if (described)
        t.customData = platform::AnyValue(
            platform::AnyMap{{"roles", platform::AnyValue(platform::AnyList{platform::AnyValue(std::string("alternate"))})}});
    return t;
}

} // namespace

std::optional<ProgrammeReference> readProgrammeReference(const std::string& contentID) {
    if (contentID.rfind(kReferencePrefix, 0) != 0)
        return std::nullopt;
    const std::string rest = contentID.substr(std::string(kReferencePrefix).size());
    const auto query = rest.find('?');
    ProgrammeReference reference;
    reference.houseNumber = rest.substr(0, query);
    if (!isHouseNumber(reference.houseNumber))
        return std::nullopt;
    if (query == std::string::npos)
        return reference;
    std::size_t at = query + 1;
    // The last pair ends at rest.size(), which puts `at` one past it and stops the loop.
    while (at <= rest.size()) {
        const auto end = std::min(rest.find('&', at), rest.size());
        const std::string pair = rest.substr(at, end - at);
        if (pair.rfind("resumeTime=", 0) == 0) {
            const std::string value = pair.substr(11);
            char* stop = nullptr;
            const double seconds = std::strtod(value.c_str(), &stop);
            // The whole value must be a finite number from 0 up: "90s" or "-5" is ignored and the
            // reference still stands. Of repeated valid values the last wins.
            if (!value.empty() && stop && *stop == '\0' && std::isfinite(seconds) && seconds >= 0)
                reference.resumeTime = seconds;
        }
        at = end + 1;
    }
    return reference;
}

void readReceiverItem(cast::MediaQueueItem& item, const std::string& servicesBaseURL) {
    auto& info = item.mediaInformation;
    const auto reference = readProgrammeReference(info.contentID);
    if (!reference)
        return;
    const auto video = fetchVideo(servicesBaseURL, reference->houseNumber);
    if (!video)
        return;
    if (!info.metadata)
        info.metadata = cast::MediaMetadata(cast::MediaMetadataType::movie);
    if (auto title = video->find("title"); title != video->end() && title->is_string())
        info.metadata->setString("title", title->get<std::string>());
    info.metadata->setString("type", video->value("type", "") == "livestream" ? "livestream" : "program");
    // A live stream keeps the duration and start time it came with.
    if (auto duration = video->find("duration");
        info.streamType != cast::MediaStreamType::live && duration != video->end() && duration->is_number() &&
        duration->get<double>() > 0)
        info.streamDuration = duration->get<double>();
    if (reference->resumeTime && info.streamType != cast::MediaStreamType::live)
        item.startTime = *reference->resumeTime;
    std::vector<cast::MediaTrack> tracks;
    if (video->value("captions", false))
        tracks.push_back(track(1, cast::MediaTrackType::text, "English"));
    tracks.push_back(track(2, cast::MediaTrackType::audio, "English"));
    if (video->value("audioDescriptionsEnabled", false))
        tracks.push_back(track(3, cast::MediaTrackType::audio, "English (audio description)", true));
    // Replaces whatever tracks the sender listed. The identifiers are fixed, so audio stays 2 even
    // when there are no captions to take 1.
    info.mediaTracks = std::move(tracks);
}

void installReceiverApplication(cast::SimulatedReceiver& receiver, std::string servicesBaseURL) {
    // The reader outlives this call, so it owns its copy of the address.
    receiver.setItemReader([baseURL = std::move(servicesBaseURL)](cast::MediaQueueItem& item) {
        readReceiverItem(item, baseURL);
    });
}

} // namespace shell
