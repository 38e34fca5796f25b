/*
 * Holds one show as a plain bundle of fields behind read-only accessors. The bundle is filled
 * either by the caller, through the public constructor, or by decode, which starts from an empty
 * record and writes into it. The accessors come in two groups: those outside the shared item
 * interface return references into the record, except for one flag, while the overrides of that
 * interface return values, three of them computed from other fields. The key enums and the tables
 * at the end name the JSON members that decode looks for, so enum, table, field and switch must
 * change together when a member is added.
 */
#pragma once
// One programme: titles, status, theme, banner, thumbnails, series, extras and links.
//
// Built from its fields in declaration order (`Show::Fields`, designated initialisers keep
// the order checked) or read from JSON. The reader is lenient: only a value that is not an
// object and an "_entity" other than "show" fail it; every other defect leaves its own
// fields at their fallbacks, and a list with one bad element is dropped whole.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Date.hpp"
#include "platform/core/ErrorCases.hpp"
#include "platform/core/RawValue.hpp"
#include "platform/json/Decoder.hpp"
#include "restkit/src/tovix/Common/AudioDescriptionInfo.hpp"
#include "restkit/src/tovix/Common/Banner.hpp"
#include "restkit/src/tovix/Common/ContextualPhrases.hpp"
#include "restkit/src/tovix/Common/SharedOptional.hpp"
#include "restkit/src/tovix/Link/Link.hpp"
#include "restkit/src/tovix/Link/TovixSubtype.hpp"
#include "restkit/src/tovix/MixedCollection/CollectionItem.hpp"
#include "restkit/src/tovix/MixedCollection/DirectPlayableVideo.hpp"
#include "restkit/src/tovix/MixedCollection/ImageInfo.hpp"
#include "restkit/src/tovix/Series/Series.hpp"
#include "restkit/src/tovix/Status/Status.hpp"
#include "restkit/src/tovix/Theme/Theme.hpp"
#include "restkit/src/tovix/Trailer/Trailer.hpp"
#include "restkit/src/tovix/Video/Video.hpp"

namespace restkit {

// Nothing changes the fields once a show is built, short of assigning a whole new show over it.
// Copying one copies its texts and lists, but the parts held as SharedOptional stay shared.
class Show : public CollectionItem {
public:
    using Text = std::optional<std::string>;

    // An "_entity" text that, lower-cased, is not "show"; carries the text as received.
    class DecodingError : public platform::CaseError<DecodingError> {
    public:
        static constexpr std::string_view errorDomain = "VelkRestKitTovix.Show.DecodingError";
        // The way in from outside, as the constructor that takes the text is private; decode
        // throws the result wrapped in platform::Error.
        static DecodingError entityMismatch(std::string entity) { return DecodingError(std::move(entity)); }

        // Constant because there is one case; a second would need a stored member to tell them
        // apart.
        std::size_t caseIndex() const { return 0; }
        const std::string& entity() const { return entity_; }
        // Show expects a "show" entity type, but found "<entity>"
        std::string localizedDescription() const override;

    private:
        explicit DecodingError(std::string entity) : entity_(std::move(entity)) {}
        // Owned text: decode reads the entity as a view and copies it here, so the error can
        // outlive the parsed document.
        std::string entity_;
    };

    // The wire keys, by the object they belong to.
    enum class CodingKeys {
        entity,
        showId,
        slug,
        subtype,
        title,
        kickerTitle,
        shortSynopsis,
        displayTitle,
        description,
        status,
        captions,
        banner,
        theme,
        phrases,
        // A single text, whereas thumbnails below is an object from which six texts are read.
        thumbnail,
        thumbnails,
        episodeCount,
        broadcastInfo,
        socialLinks,
        relatedLinks,
        participants,
        shareUrl,
        updated,
        classification,
        tags,
        buy,
        unavailableMessage,
        duration,
        displayDuration,
        displayDurationAccessible,
        channel,
        channelTitle,
        // Opened into six fields, among them the own link on which the derived slug falls back.
        links,
        embedded,
        data,
        images,
        audioDescriptionsEnabled,
        audioDescriptionsInfo,
    };
    // The first four lack the ending that their fields have: portrait fills portraitThumbnail,
    // while squareOneThumbnail fills the field of that very name.
    enum class ThumbnailsKeys {
        portrait,
        portraitTitled,
        character1,
        character2,
        squareOneThumbnail,
        squareTwoThumbnail
    };
    enum class SocialLinksKeys { title, items };
    enum class BuyKeys { appleITMS };
    // The categories are read as a list, the others as single values.
    enum class LinksKeys { selfLink, deeplink, categories, trailer, alertLink, highlightVideo };
    enum class SelfKeys { href };
    enum class DeeplinkKeys { href };
    enum class AlertKeys { alertId };
    // selectedSeries and seriesList are read independently, so the selected one need not be in the
    // list.
    enum class EmbeddedKeys { highlightVideo, selectedSeries, seriesList, videoExtras };
    enum class DataKeys { blockout };
    enum class BlockoutKeys { title, message };

    // The starting values double as the reader's fallbacks: optionals are absent, lists empty and
    // flags false until a readable member replaces them. Designated initialisers must follow this
    // order, so moving a field can break callers that name both it and a neighbour.
    struct Fields {
        std::optional<std::uint64_t> showId;
        Text slug;
        std::optional<TovixSubtype> subtype;
        Text title;
        Text kickerTitle;
        Text shortSynopsis;
        Text displayTitle;
        Text description;
        std::optional<Status> status;
        // Plain flag, so a missing member and an explicit false look the same.
        bool captionsAvailable = false;
        // Large and on few shows: held once, shared by copies (an A–Z index holds every show).
        SharedOptional<Banner> banner;
        // Filled by pageTheme from the whole show object rather than by its own case in the walk.
        std::optional<Theme> theme;
        SharedOptional<ContextualPhrases> phrases;
        Text thumbnail;
        Text portraitThumbnail;
        Text portraitTitledThumbnail;
        Text character1Thumbnail;
        Text character2Thumbnail;
        Text squareOneThumbnail;
        Text squareTwoThumbnail;
        std::optional<std::uint64_t> episodeCount;
        Text broadcastInfo;
        // Comes with socialLinks from one object, yet each falls back alone: a bad link empties
        // the list and keeps the title.
        Text socialLinksTitle;
        std::vector<Link> socialLinks;
        std::vector<Link> relatedLinks;
        std::vector<Participants> participants;
        Text shareUrl;
        std::optional<platform::Date> updated;
        Text classification;
        std::vector<std::string> tags;
        Text buyAppleItmsUrl;
        Text unavailableMessage;
        std::optional<std::uint64_t> duration;
        Text displayDuration;
        Text displayDurationAccessible;
        // Optional around the list, so no readable images and an empty list stay distinct; the
        // other lists here merge the two.
        std::optional<std::vector<ImageInfo>> images;
        bool audioDescriptionAvailable = false;
        std::optional<AudioDescriptionInfo> audioDescriptionsInfo;
        // Also serves as showHref and as the source of the derived slug when there is no slug.
        Text selfHref;
        Text deeplinkHref;
        std::vector<Link> categoryLinks;
        std::optional<Trailer> trailerInfo;
        Text alertId;
        // Read from the embedded object; playableVideo, under the same key name in the links, is a
        // separate value.
        SharedOptional<Video> highlightVideo;
        SharedOptional<Series> selectedSeries;
        // May be empty because one series in it was bad, not only because there are none.
        std::vector<Series> seriesList;
        std::vector<Video> videoExtras;
        // Read from "data", then "blockout", independently of the message.
        Text blockedTitle;
        Text blockedMessage;
        Text channel;
        Text channelTitle;
        std::optional<DirectPlayableVideo> playableVideo;
    };

    // Takes the fields as they are, without the reader's checks: a bundle with every optional
    // absent is accepted.
    explicit Show(Fields fields) : f_(std::move(fields)) {}

    // Fails when the value is not an object (the decoder's error) and on an "_entity" text
    // that is not "show" in some letter case (DecodingError); nothing else fails it.
    static Show decode(const platform::json::Decoder& d);

    // A reference into this show: copy what must outlive it, and do not keep the result of calling
    // this on a temporary.
    const Fields& fields() const { return f_; }

    // Fields the face does not carry.
    const std::optional<Banner>& banner() const { return f_.banner.get(); }
    const std::optional<Theme>& theme() const { return f_.theme; }
    // Unwraps the shared holder, so callers see a plain optional as they do for the theme.
    const std::optional<ContextualPhrases>& phrases() const { return f_.phrases.get(); }
    const Text& socialLinksTitle() const { return f_.socialLinksTitle; }
    const std::vector<Link>& socialLinks() const { return f_.socialLinks; }
    const std::vector<Link>& relatedLinks() const { return f_.relatedLinks; }
    const std::vector<Participants>& participants() const { return f_.participants; }
    const Text& shareUrl() const { return f_.shareUrl; }
    const Text& buyAppleItmsUrl() const { return f_.buyAppleItmsUrl; }
    const Text& unavailableMessage() const { return f_.unavailableMessage; }
    // False also when the member was missing or not a boolean.
    bool audioDescriptionAvailable() const { return f_.audioDescriptionAvailable; }
    const std::optional<AudioDescriptionInfo>& audioDescriptionsInfo() const {
        return f_.audioDescriptionsInfo;
    }
    const Text& alertId() const { return f_.alertId; }
    const std::optional<Video>& highlightVideo() const { return f_.highlightVideo.get(); }
    const std::optional<Series>& selectedSeries() const { return f_.selectedSeries.get(); }
    const std::vector<Series>& seriesList() const { return f_.seriesList; }
    const std::vector<Video>& videoExtras() const { return f_.videoExtras; }
    const Text& blockedTitle() const { return f_.blockedTitle; }
    const Text& blockedMessage() const { return f_.blockedMessage; }

    // The item face: 33 own fields and three computed members; displaySubtitle,
    // seriesTitle, houseNumber, availability and episodePortraitThumbnail stay absent.
    Text selfHref() const override { return f_.selfHref; }
    // The interface fixes the return by value, so each call copies the text; a loop does better
    // with one local or with fields().
    Text deeplinkHref() const override { return f_.deeplinkHref; }
    std::optional<Trailer> trailerInfo() const override { return f_.trailerInfo; }
    Text title() const override { return f_.title; }
    Text displayTitle() const override { return f_.displayTitle; }
    Text thumbnail() const override { return f_.thumbnail; }
    // A programme's own title; never falls back to displayTitle.
    Text showTitle() const override { return f_.title; }
    std::optional<std::uint64_t> showId() const override { return f_.showId; }
    std::optional<DirectPlayableVideo> playableVideo() const override { return f_.playableVideo; }
    // Copies the whole list on each call; reading images through fields() avoids that.
    std::optional<std::vector<ImageInfo>> images() const override { return f_.images; }
    std::optional<TovixSubtype> subtype() const override { return f_.subtype; }
    std::optional<Status> status() const override { return f_.status; }
    bool captionsAvailable() const override { return f_.captionsAvailable; }
    Text classification() const override { return f_.classification; }
    Text kickerTitle() const override { return f_.kickerTitle; }
    Text shortSynopsis() const override { return f_.shortSynopsis; }
    std::optional<std::uint64_t> duration() const override { return f_.duration; }
    Text displayDuration() const override { return f_.displayDuration; }
    Text displayDurationAccessible() const override { return f_.displayDurationAccessible; }
    Text portraitThumbnail() const override { return f_.portraitThumbnail; }
    Text portraitTitledThumbnail() const override { return f_.portraitTitledThumbnail; }
    Text character1Thumbnail() const override { return f_.character1Thumbnail; }
    Text character2Thumbnail() const override { return f_.character2Thumbnail; }
    Text squareOneThumbnail() const override { return f_.squareOneThumbnail; }
    Text squareTwoThumbnail() const override { return f_.squareTwoThumbnail; }
    std::optional<platform::Date> updated() const override { return f_.updated; }
    Text description() const override { return f_.description; }
    std::optional<std::uint64_t> episodeCount() const override { return f_.episodeCount; }
    // The slug as received, with no fallback. For a show that has only its own link this is
    // absent, while derivedShowSlug applies the slug rule to that link.
    Text slug() const override { return f_.slug; }
    Text broadcastInfo() const override { return f_.broadcastInfo; }
    std::vector<Link> categoryLinks() const override { return f_.categoryLinks; }
    std::vector<std::string> tags() const override { return f_.tags; }
    // A programme's link to its programme is its own link.
    Text showHref() const override { return f_.selfHref; }
    Text channel() const override { return f_.channel; }
    Text channelTitle() const override { return f_.channelTitle; }
    // The slug when present (an empty one included), else the slug rule on the own link.
    Text derivedShowSlug() const override { return f_.slug ? f_.slug : showSlug(f_.selfHref); }

private:
    // Private, so outside code has to pass Fields explicitly.
    Show() = default; // the reader's start, filled in place
    Fields f_;
};

// These texts are what decode matches member names against, letter case included. Five differ from
// their enum names: "_entity", "id", "type", "_links" and "_embedded". Each text must be unique
// here, as the reader's name table holds one case per text.
VELK_RAW_VALUES(
    Show::CodingKeys, {Show::CodingKeys::entity, "_entity"}, {Show::CodingKeys::showId, "id"},
    {Show::CodingKeys::slug, "slug"}, {Show::CodingKeys::subtype, "type"}, {Show::CodingKeys::title, "title"},
    {Show::CodingKeys::kickerTitle, "kickerTitle"}, {Show::CodingKeys::shortSynopsis, "shortSynopsis"},
    {Show::CodingKeys::displayTitle, "displayTitle"}, {Show::CodingKeys::description, "description"},
    {Show::CodingKeys::status, "status"}, {Show::CodingKeys::captions, "captions"},
    {Show::CodingKeys::banner, "banner"}, {Show::CodingKeys::theme, "theme"},
    {Show::CodingKeys::phrases, "phrases"}, {Show::CodingKeys::thumbnail, "thumbnail"},
    {Show::CodingKeys::thumbnails, "thumbnails"}, {Show::CodingKeys::episodeCount, "episodeCount"},
    {Show::CodingKeys::broadcastInfo, "broadcastInfo"}, {Show::CodingKeys::socialLinks, "socialLinks"},
    {Show::CodingKeys::relatedLinks, "relatedLinks"}, {Show::CodingKeys::participants, "participants"},
    {Show::CodingKeys::shareUrl, "shareUrl"}, {Show::CodingKeys::updated, "updated"},
    {Show::CodingKeys::classification, "classification"}, {Show::CodingKeys::tags, "tags"},
    {Show::CodingKeys::buy, "buy"}, {Show::CodingKeys::unavailableMessage, "unavailableMessage"},
    {Show::CodingKeys::duration, "duration"}, {Show::CodingKeys::displayDuration, "displayDuration"},
    {Show::CodingKeys::displayDurationAccessible, "displayDurationAccessible"},
    {Show::CodingKeys::channel, "channel"}, {Show::CodingKeys::channelTitle, "channelTitle"},
    {Show::CodingKeys::links, "_links"}, {Show::CodingKeys::embedded, "_embedded"},
    {Show::CodingKeys::data, "data"}, {Show::CodingKeys::images, "images"},
    {Show::CodingKeys::audioDescriptionsEnabled, "audioDescriptionsEnabled"},
    {Show::CodingKeys::audioDescriptionsInfo, "audioDescriptionsInfo"});
VELK_RAW_VALUES(Show::ThumbnailsKeys, {Show::ThumbnailsKeys::portrait, "portrait"},
                {Show::ThumbnailsKeys::portraitTitled, "portraitTitled"},
                {Show::ThumbnailsKeys::character1, "character1"},
                {Show::ThumbnailsKeys::character2, "character2"},
                {Show::ThumbnailsKeys::squareOneThumbnail, "squareOneThumbnail"},
                {Show::ThumbnailsKeys::squareTwoThumbnail, "squareTwoThumbnail"});
VELK_RAW_VALUES(Show::SocialLinksKeys, {Show::SocialLinksKeys::title, "title"},
                {Show::SocialLinksKeys::items, "items"});
VELK_RAW_VALUES(Show::BuyKeys, {Show::BuyKeys::appleITMS, "appleITMS"});
// Keys under "_links". The highlightVideo text appears again under "_embedded" with another type,
// which works because each enum has its own table.
VELK_RAW_VALUES(Show::LinksKeys, {Show::LinksKeys::selfLink, "self"}, {Show::LinksKeys::deeplink, "deeplink"},
                {Show::LinksKeys::categories, "categories"}, {Show::LinksKeys::trailer, "trailer"},
                {Show::LinksKeys::alertLink, "alert"}, {Show::LinksKeys::highlightVideo, "highlightVideo"});
// Separate from DeeplinkKeys although both hold just "href", so either can change without the
// other.
VELK_RAW_VALUES(Show::SelfKeys, {Show::SelfKeys::href, "href"});
VELK_RAW_VALUES(Show::DeeplinkKeys, {Show::DeeplinkKeys::href, "href"});
VELK_RAW_VALUES(Show::AlertKeys, {Show::AlertKeys::alertId, "id"});
VELK_RAW_VALUES(Show::EmbeddedKeys, {Show::EmbeddedKeys::highlightVideo, "highlightVideo"},
                {Show::EmbeddedKeys::selectedSeries, "selectedSeries"},
                {Show::EmbeddedKeys::seriesList, "seriesList"},
                {Show::EmbeddedKeys::videoExtras, "videoExtras"});
// With the table below it spells the paths "data", "blockout", "title" and "data", "blockout",
// "message".
VELK_RAW_VALUES(Show::DataKeys, {Show::DataKeys::blockout, "blockout"});
VELK_RAW_VALUES(Show::BlockoutKeys, {Show::BlockoutKeys::title, "title"},
                {Show::BlockoutKeys::message, "message"});

} // namespace restkit
