/*
 * Turns one JSON video record into a `Video`. The checks that can reject the record run first;
 * then one pass walks its members and a second those of its "_links", each looking the name up in
 * a static table and switching on the case found to fill a field. The two passes write to separate
 * fields, so neither relies on the other. The playable item is put together after both, because it
 * takes the id from the first and the own link and the highlight's title from the second.
 */
#include "restkit/src/tovix/Video/Video.hpp"

#include <unordered_map>

#include "restkit/src/tovix/Time/CatalogueDate.hpp"

namespace restkit {

using platform::json::Decoder;

namespace detail {

// Folds only the ASCII letters A to Z of `entity`, so the result does not depend on a locale.
// `expected` is compared as it stands: an upper-case letter in it could never match. "VIDEO" and
// "Video" both match "video".
bool entityMatches(std::string_view entity, std::string_view expected) {
    // Besides rejecting "videos" early, equal sizes keep `expected[i]` in range in the loop, which
    // is bounded by `entity` alone.
    if (entity.size() != expected.size())
        return false;
    for (std::size_t i = 0; i < entity.size(); ++i) {
        char c = entity[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != expected[i])
            return false;
    }
    return true;
}

} // namespace detail

namespace {

// The members of a video record that are read, by name.
enum class VideoMember {
    id,
    thumbnail,
    thumbnails,
    pubDate,
    expireDate,
    channel,
    channelTitle,
    type,
    title,
    kickerTitle,
    shortSynopsis,
    showTitle,
    seriesTitle,
    highlightTitle,
    displayTitle,
    displaySubtitle,
    format,
    duration,
    displayDuration,
    displayDurationAccessible,
    status,
    classification,
    classificationAdvice,
    description,
    captions,
    captionsOnAkamai,
    availability,
    houseNumber,
    playable,
    playableMessage,
    relatedLinks,
    participants,
    analytics,
    nextVideoCuepoint,
    doneCuePoint,
    shareUrl,
    unavailableMessage,
    tags,
    images,
    audioDescriptionsEnabled,
    embedded,
};

// The keys are views of string literals, which last as long as the program, so the table never
// points at freed text. A new member needs an enum case, an entry here and a case in the switch of
// `Video::decode`; without the entry its value is silently skipped.
const std::unordered_map<std::string_view, VideoMember>& videoMembers() {
    using M = VideoMember;
    // Built on the first call, which the language makes safe between threads, and constant
    // afterwards, so decodes on several threads can read it without a lock.
    static const std::unordered_map<std::string_view, VideoMember> members{
        {"id", M::id},
        {"thumbnail", M::thumbnail},
        {"thumbnails", M::thumbnails},
        {"pubDate", M::pubDate},
        {"expireDate", M::expireDate},
        {"channel", M::channel},
        {"channelTitle", M::channelTitle},
        {"type", M::type},
        {"title", M::title},
        {"kickerTitle", M::kickerTitle},
        {"shortSynopsis", M::shortSynopsis},
        {"showTitle", M::showTitle},
        {"seriesTitle", M::seriesTitle},
        {"highlightTitle", M::highlightTitle},
        {"displayTitle", M::displayTitle},
        {"displaySubtitle", M::displaySubtitle},
        {"format", M::format},
        {"duration", M::duration},
        {"displayDuration", M::displayDuration},
        {"displayDurationAccessible", M::displayDurationAccessible},
        {"status", M::status},
        {"classification", M::classification},
        {"classificationAdvice", M::classificationAdvice},
        {"description", M::description},
        {"captions", M::captions},
        {"captionsOnAkamai", M::captionsOnAkamai},
        {"availability", M::availability},
        {"houseNumber", M::houseNumber},
        {"playable", M::playable},
        {"playableMessage", M::playableMessage},
        {"relatedLinks", M::relatedLinks},
        {"participants", M::participants},
        {"analytics", M::analytics},
        {"nextVideoCuepoint", M::nextVideoCuepoint},
        {"doneCuePoint", M::doneCuePoint},
        {"shareUrl", M::shareUrl},
        {"unavailableMessage", M::unavailableMessage},
        {"tags", M::tags},
        {"images", M::images},
        {"audioDescriptionsEnabled", M::audioDescriptionsEnabled},
        {"_embedded", M::embedded},
    };
    return members;
}

// The members of its "_links" that are read, by name.
enum class LinkMember {
    self,
    deeplink,
    show,
    series,
    nextEpisode,
    trailer,
    categories,
    variations,
    highlightVideo
};

// Kept apart from the record's own table, so that a name counts only at its own level: "self"
// beside "title" in the record is skipped, and so is a "title" directly inside "_links".
const std::unordered_map<std::string_view, LinkMember>& linkMembers() {
    using M = LinkMember;
    static const std::unordered_map<std::string_view, LinkMember> members{
        {"self", M::self},
        {"deeplink", M::deeplink},
        {"show", M::show},
        {"series", M::series},
        {"nextEpisode", M::nextEpisode},
        {"trailer", M::trailer},
        {"categories", M::categories},
        {"variations", M::variations},
        {"highlightVideo", M::highlightVideo},
    };
    return members;
}

} // namespace

// Quotes the entity with its letter case kept: for "Show" the text ends in: but found "Show".
std::string Video::DecodingError::localizedDescription() const {
    return "Video expects a \"video\" entity type, but found \"" + entity_ + "\"";
}

// An empty object is a valid group with both texts absent. The title is read first, so when both
// are mistyped the title's failure is the one thrown.
Participants Participants::decode(const Decoder& d) {
    if (!d.isObject())
        d.failTypeMismatch("Dictionary");
    auto title = d.optional<std::string>("title");
    auto list = d.optional<std::string>("list");
    return Participants(std::move(title), std::move(list));
}

Video Video::decode(const Decoder& d) {
    if (!d.isObject())
        d.failTypeMismatch("Dictionary");
    // A missing or mistyped "_entity" lets the record through; only a string that names something
    // else rejects it. "VIDEO" passes, while "show" throws an error that carries "show".
    if (auto entity = d.lenient<std::string_view>("_entity");
        entity && !detail::entityMatches(*entity, "video"))
        throw platform::Error(DecodingError::entityMismatch(std::string(*entity)));
    // The one required member; checked before the rest is read, since nothing else can
    // save the record.
    const Decoder links = d.at("_links");
    if (!links.isObject())
        (void)links.find("self"); // throws the decoder's own error: null is value-not-found

    // The record's members in one pass, each read leniently as a lookup by name would.
    // Read into the record itself: a returned record is not moved again.
    Video out;
    Fields& f = out.f_;
    d.forEachMember([&](const std::string& name, const Decoder& v) {
        const auto slot = videoMembers().find(name);
        // Null is dropped before the switch, so it leaves the field as a missing member does: an
        // absent optional, an empty list or false.
        if (slot == videoMembers().end() || v.isNull())
            return;
        using M = VideoMember;
        switch (slot->second) {
        case M::id:
            // `attempt` gives an empty optional when the value does not read as the type asked
            // for, so a bad member costs its own field and not the record. Fields that are not
            // optional add `value_or` to it.
            f.videoId = v.attempt<std::string>();
            break;
        case M::thumbnail:
            f.thumbnail = v.attempt<std::string>();
            break;
        case M::thumbnails:
            // One member fills seven fields. Anything but an object leaves all seven absent, while
            // a mistyped entry inside the object loses only itself.
            if (v.isObject()) {
                f.portraitThumbnail = v.lenient<std::string>("portrait");
                f.portraitTitledThumbnail = v.lenient<std::string>("portraitTitled");
                f.character1Thumbnail = v.lenient<std::string>("character1");
                f.character2Thumbnail = v.lenient<std::string>("character2");
                f.episodePortraitThumbnail = v.lenient<std::string>("episodePortrait");
                // The two square keys end in "Thumbnail", which the five above do not; the text
                // has to match the JSON name exactly.
                f.squareOneThumbnail = v.lenient<std::string>("squareOneThumbnail");
                f.squareTwoThumbnail = v.lenient<std::string>("squareTwoThumbnail");
            }
            break;
        case M::pubDate:
            // The date stays absent in two cases: the value is no string, or the string does not
            // parse. "2024-03-05 20:30:00" has the expected shape, while "2024-03-05" is too short
            // and gives no date.
            if (auto text = v.attempt<std::string_view>())
                f.pubDate = parseCatalogueDate(*text);
            break;
        case M::expireDate:
            if (auto text = v.attempt<std::string_view>())
                f.expireDate = parseCatalogueDate(*text);
            break;
        case M::channel:
            f.channel = v.attempt<std::string>();
            break;
        case M::channelTitle:
            f.channelTitle = v.attempt<std::string>();
            break;
        case M::type:
            // A text that names no `TovixSubtype` case leaves the subtype absent, unlike a status
            // theme, which falls back to a default.
            if (auto type = v.attempt<std::string_view>())
                f.subtype = platform::fromRawValue<TovixSubtype>(*type);
            break;
        case M::title:
            f.title = v.attempt<std::string>();
            break;
        case M::kickerTitle:
            f.kickerTitle = v.attempt<std::string>();
            break;
        case M::shortSynopsis:
            f.shortSynopsis = v.attempt<std::string>();
            break;
        case M::showTitle:
            f.showTitle = v.attempt<std::string>();
            break;
        case M::seriesTitle:
            f.seriesTitle = v.attempt<std::string>();
            break;
        case M::highlightTitle:
            f.highlightTitle = v.attempt<std::string>();
            break;
        case M::displayTitle:
            f.displayTitle = v.attempt<std::string>();
            break;
        case M::displaySubtitle:
            f.displaySubtitle = v.attempt<std::string>();
            break;
        case M::format:
            f.format = v.attempt<std::string>();
            break;
        case M::duration:
            f.duration = v.attempt<std::uint64_t>();
            break;
        case M::displayDuration:
            f.displayDuration = v.attempt<std::string>();
            break;
        case M::displayDurationAccessible:
            f.displayDurationAccessible = v.attempt<std::string>();
            break;
        case M::status:
            // A status without a title or a theme fails in `Status::decode`, and `attempt` turns
            // that into no status at all. An unknown theme text still gives a status, with the
            // default theme.
            f.status = v.attempt<Status>();
            break;
        case M::classification:
            f.classification = v.attempt<std::string>();
            break;
        case M::classificationAdvice:
            f.classificationAdvice = v.attempt<std::string>();
            break;
        case M::description:
            f.videoDescription = v.attempt<std::string>();
            break;
        case M::captions:
            // False covers missing, null and mistyped alike, so a reader of the field cannot tell
            // these from a real false.
            f.captionsAvailable = v.attempt<bool>().value_or(false);
            break;
        case M::captionsOnAkamai:
            f.captionsOnAkamai = v.attempt<bool>().value_or(false);
            break;
        case M::availability:
            f.availability = v.attempt<std::string>();
            break;
        case M::houseNumber:
            f.houseNumber = v.attempt<std::string>();
            break;
        case M::playable:
            // A video counts as playable only when the record says so with a true boolean.
            f.playable = v.attempt<bool>().value_or(false);
            break;
        case M::playableMessage:
            f.playableMessage = v.attempt<std::string>();
            break;
        case M::relatedLinks:
            // A list that cannot be read ends up the same as an empty one.
            f.relatedLinks = v.attempt<std::vector<Link>>().value_or(std::vector<Link>{});
            break;
        case M::participants:
            f.participants = v.attempt<std::vector<Participants>>().value_or(std::vector<Participants>{});
            break;
        case M::analytics:
            f.analytics = v.attempt<VideoAnalytics>();
            break;
        // This name has a small "p" in "Cuepoint" and the next one a capital in "CuePoint". The
        // lookup respects letter case, so each has to stay as spelt in the table.
        case M::nextVideoCuepoint:
            f.nextVideoCuePoint = v.attempt<std::uint64_t>();
            break;
        case M::doneCuePoint:
            f.doneCuePoint = v.attempt<std::uint64_t>();
            break;
        case M::shareUrl:
            f.shareUrl = v.attempt<std::string>();
            break;
        case M::unavailableMessage:
            f.unavailableMessage = v.attempt<std::string>();
            break;
        case M::tags:
            f.tags = v.attempt<std::vector<std::string>>().value_or(std::vector<std::string>{});
            break;
        case M::images:
            // There is no `value_or` here because the field is itself optional: an unreadable list
            // is absent, while an empty array is present with no images.
            f.images = v.attempt<std::vector<ImageInfo>>();
            break;
        case M::audioDescriptionsEnabled:
            f.audioDescriptionAvailable = v.attempt<bool>().value_or(false);
            break;
        case M::embedded:
            // The playlist lies one level down, and it is the one part of "_embedded" that is
            // read.
            if (v.isObject())
                f.playlist = v.lenient<std::vector<PlaylistItem>>("playlist");
            break;
        }
    });

    // Held outside the record until the second pass ends: "highlightVideo" may come before "self"
    // in the text, so the playable item cannot be built inside its case.
    std::optional<DirectPlayableVideo> highlight;
    links.forEachMember([&](const std::string& name, const Decoder& v) {
        const auto slot = linkMembers().find(name);
        if (slot == linkMembers().end() || v.isNull())
            return;
        using M = LinkMember;
        switch (slot->second) {
        case M::self:
            f.selfHref = v.lenient<std::string>("href");
            break;
        case M::deeplink:
            f.deeplinkHref = v.lenient<std::string>("href");
            break;
        case M::show:
            if (v.isObject()) {
                // The show's id is stored as an unsigned number, the series' id below as text. Id
                // and link are read separately, so a bad id still leaves the link.
                f.showId = v.lenient<std::uint64_t>("id");
                f.showHref = v.lenient<std::string>("href");
            }
            break;
        case M::series:
            if (v.isObject()) {
                f.seriesId = v.lenient<std::string>("id");
                f.seriesHref = v.lenient<std::string>("href");
            }
            break;
        case M::nextEpisode:
            if (v.isObject()) {
                f.nextEpisodeHref = v.lenient<std::string>("href");
                f.nextEpisodeTitle = v.lenient<std::string>("title");
                f.nextEpisodeSeriesTitle = v.lenient<std::string>("seriesTitle");
            }
            break;
        case M::trailer:
            // `Trailer::decode` is strict: one mistyped field loses the whole trailer, where the
            // links above lose only that field. An object with neither "id" nor "href" still gives
            // a trailer, with both absent.
            f.trailerInfo = v.attempt<Trailer>();
            break;
        case M::categories:
            f.categoryLinks = v.attempt<std::vector<Link>>().value_or(std::vector<Link>{});
            break;
        case M::variations:
            f.variationLinks = v.attempt<std::vector<Link>>().value_or(std::vector<Link>{});
            break;
        case M::highlightVideo:
            highlight = v.attempt<DirectPlayableVideo>();
            break;
        }
    });
    // Only the play title comes from the highlight link; id and href are the video's own.
    f.playableVideo.emplace(f.videoId, f.selfHref,
                            highlight ? std::move(highlight->playTitle) : std::nullopt);

    // A decoded record has a playable item in every case, even when its id, link and title are all
    // absent, so its presence does not show that the video can be played. One built from `Fields`
    // has it only if the caller set it.
    return out;
}

} // namespace restkit
