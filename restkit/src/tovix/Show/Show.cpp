/*
 * Reads one show from JSON in a single walk over its members instead of one look-up per field.
 * Decode first turns away values of the wrong kind or entity, then reads the theme from the whole
 * object, and then hands each member to a switch chosen by a name table built once. Inside the
 * switch nothing is required: a member that cannot be read leaves its field absent, empty or
 * false. Nested objects are opened in their own cases and spread over several flat fields. Nested
 * series and videos go through their own readers, whose failures stay inside the field concerned.
 */
#include "restkit/src/tovix/Show/Show.hpp"

#include "restkit/src/tovix/Time/CatalogueDate.hpp"

#include <unordered_map>

namespace restkit {

using platform::json::Decoder;

namespace {

template <typename K> constexpr std::string_view showKey(K k) {
    return platform::rawValue(k);
}

// The record's members by name.
const std::unordered_map<std::string_view, Show::CodingKeys>& showMembers() {
    // Built on the first call and shared by later ones; the language runs this initialisation once
    // even when threads race to it. The keys are views, so they rely on the raw value texts
    // outliving the map.
    static const auto members = [] {
        std::unordered_map<std::string_view, Show::CodingKeys> m;
        // Emplace keeps the first entry for a name, so two cases with the same text would leave
        // the second one unreachable.
        for (const auto k : platform::allCases<Show::CodingKeys>())
            m.emplace(platform::rawValue(k), k);
        return m;
    }();
    return members;
}

} // namespace

// For the entity "Video" the text ends in: found "Video", since the error keeps the received
// letter case.
std::string Show::DecodingError::localizedDescription() const {
    return "Show expects a \"show\" entity type, but found \"" + entity_ + "\"";
}

Show Show::decode(const Decoder& d) {
    using K = CodingKeys;
    // The entity test below only acts on a text it could read, so it cannot be relied on to stop a
    // value of another kind.
    if (!d.isObject())
        d.failTypeMismatch("Dictionary");

    // Before anything else, so a video entry of a mixed list is turned away cheaply.
    if (auto entity = d.lenient<std::string_view>(showKey(K::entity));
        entity && !detail::entityMatches(*entity, "show"))
        throw platform::Error(DecodingError::entityMismatch(std::string(*entity)));

    // Read into the record itself: a returned record is not moved again.
    Show out;
    Fields& f = out.f_;
    // Takes the whole object, not the theme member, so it stays outside the walk and the switch
    // skips that key.
    f.theme = pageTheme(d);
    // The record's members in one pass, each read leniently as a lookup by name would.
    d.forEachMember([&](const std::string& name, const Decoder& v) {
        // Names not in the table are skipped, and a null counts as missing: the field keeps its
        // starting value.
        const auto slot = showMembers().find(name);
        if (slot == showMembers().end() || v.isNull())
            return;
        switch (slot->second) {
        // Both were dealt with before the walk.
        case K::entity:
        case K::theme:
            break;
        // Two steps: the member must be text, and that text is then looked up among the raw values
        // of the enum.
        case K::subtype:
            if (auto text = v.attempt<std::string_view>())
                f.subtype = platform::fromRawValue<TovixSubtype>(*text);
            break;
        case K::updated:
            if (auto text = v.attempt<std::string_view>())
                f.updated = parseCatalogueDate(*text);
            break;
        case K::showId:
            f.showId = v.attempt<std::uint64_t>();
            break;
        case K::slug:
            f.slug = v.attempt<std::string>();
            break;
        case K::title:
            f.title = v.attempt<std::string>();
            break;
        case K::kickerTitle:
            f.kickerTitle = v.attempt<std::string>();
            break;
        case K::shortSynopsis:
            f.shortSynopsis = v.attempt<std::string>();
            break;
        case K::displayTitle:
            f.displayTitle = v.attempt<std::string>();
            break;
        case K::description:
            f.description = v.attempt<std::string>();
            break;
        case K::status:
            f.status = v.attempt<Status>();
            break;
        // Anything but a readable boolean counts as no captions.
        case K::captions:
            f.captionsAvailable = v.attempt<bool>().value_or(false);
            break;
        case K::banner:
            f.banner = v.attempt<Banner>();
            break;
        case K::phrases:
            f.phrases = v.attempt<ContextualPhrases>();
            break;
        case K::thumbnail:
            f.thumbnail = v.attempt<std::string>();
            break;
        case K::episodeCount:
            f.episodeCount = v.attempt<std::uint64_t>();
            break;
        case K::broadcastInfo:
            f.broadcastInfo = v.attempt<std::string>();
            break;
        // The vector is read as a whole, so with three links of which the second is bad the result
        // is empty, not two links.
        case K::relatedLinks:
            f.relatedLinks = v.attempt<std::vector<Link>>().value_or(std::vector<Link>{});
            break;
        case K::participants:
            f.participants = v.attempt<std::vector<Participants>>().value_or(std::vector<Participants>{});
            break;
        case K::shareUrl:
            f.shareUrl = v.attempt<std::string>();
            break;
        case K::classification:
            f.classification = v.attempt<std::string>();
            break;
        case K::tags:
            f.tags = v.attempt<std::vector<std::string>>().value_or(std::vector<std::string>{});
            break;
        case K::unavailableMessage:
            f.unavailableMessage = v.attempt<std::string>();
            break;
        case K::duration:
            f.duration = v.attempt<std::uint64_t>();
            break;
        case K::displayDuration:
            f.displayDuration = v.attempt<std::string>();
            break;
        case K::displayDurationAccessible:
            f.displayDurationAccessible = v.attempt<std::string>();
            break;
        case K::channel:
            f.channel = v.attempt<std::string>();
            break;
        case K::channelTitle:
            f.channelTitle = v.attempt<std::string>();
            break;
        // No value_or here: a list that failed stays absent, which callers can tell from an empty
        // one.
        case K::images:
            f.images = v.attempt<std::vector<ImageInfo>>();
            break;
        case K::socialLinks:
            if (v.isObject()) {
                f.socialLinksTitle = v.lenient<std::string>(showKey(SocialLinksKeys::title));
                f.socialLinks = v.listOrEmpty<Link>(showKey(SocialLinksKeys::items));
            }
            break;
        case K::thumbnails:
            if (v.isObject()) {
                using T = ThumbnailsKeys;
                f.portraitThumbnail = v.lenient<std::string>(showKey(T::portrait));
                f.portraitTitledThumbnail = v.lenient<std::string>(showKey(T::portraitTitled));
                f.character1Thumbnail = v.lenient<std::string>(showKey(T::character1));
                f.character2Thumbnail = v.lenient<std::string>(showKey(T::character2));
                f.squareOneThumbnail = v.lenient<std::string>(showKey(T::squareOneThumbnail));
                f.squareTwoThumbnail = v.lenient<std::string>(showKey(T::squareTwoThumbnail));
            }
            break;
        case K::buy:
            if (v.isObject())
                f.buyAppleItmsUrl = v.lenient<std::string>(showKey(BuyKeys::appleITMS));
            break;
        // Optional for a show, while a series without its links fails to read.
        case K::links:
            if (v.isObject()) {
                using L = LinksKeys;
                f.selfHref = v.lenientPath<std::string>({showKey(L::selfLink), showKey(SelfKeys::href)});
                f.deeplinkHref =
                    v.lenientPath<std::string>({showKey(L::deeplink), showKey(DeeplinkKeys::href)});
                f.categoryLinks = v.listOrEmpty<Link>(showKey(L::categories));
                f.trailerInfo = v.lenient<Trailer>(showKey(L::trailer));
                // Two levels down: the text comes from "_links", then "alert", then "id".
                f.alertId = v.lenientPath<std::string>({showKey(L::alertLink), showKey(AlertKeys::alertId)});
                f.playableVideo = v.lenient<DirectPlayableVideo>(showKey(L::highlightVideo));
            }
            break;
        // One series without its id or links makes the whole series list empty, but the selected
        // series is read by itself and may survive.
        case K::embedded:
            if (v.isObject()) {
                using E = EmbeddedKeys;
                f.highlightVideo = v.lenient<Video>(showKey(E::highlightVideo));
                f.selectedSeries = v.lenient<Series>(showKey(E::selectedSeries));
                f.seriesList = v.listOrEmpty<Series>(showKey(E::seriesList));
                f.videoExtras = v.listOrEmpty<Video>(showKey(E::videoExtras));
            }
            break;
        // With {"blockout": {"title": "Away"}} as the value, the blocked title is "Away" and the
        // message is absent.
        case K::data:
            if (v.isObject()) {
                f.blockedTitle =
                    v.lenientPath<std::string>({showKey(DataKeys::blockout), showKey(BlockoutKeys::title)});
                f.blockedMessage =
                    v.lenientPath<std::string>({showKey(DataKeys::blockout), showKey(BlockoutKeys::message)});
            }
            break;
        case K::audioDescriptionsEnabled:
            f.audioDescriptionAvailable = v.attempt<bool>().value_or(false);
            break;
        case K::audioDescriptionsInfo:
            if (auto text = v.attempt<std::string_view>())
                f.audioDescriptionsInfo = platform::fromRawValue<AudioDescriptionInfo>(*text);
            break;
        }
    });
    return out;
}

} // namespace restkit
