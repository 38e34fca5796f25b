#pragma once
// One series of a programme: its titles, episodes, extras, highlight video and links.
//
// Built from its fields in declaration order (`Series::Fields`, designated initialisers keep
// the order checked) or read from JSON. Only "id" and "_links" can fail the read; every
// other key falls back on its own, and a list with one bad element is dropped whole.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/RawValue.hpp"
#include "platform/json/Decoder.hpp"
#include "restkit/src/tovix/MixedCollection/CollectionItem.hpp"
#include "restkit/src/tovix/MixedCollection/DirectPlayableVideo.hpp"
#include "restkit/src/tovix/MixedCollection/ImageInfo.hpp"
#include "restkit/src/tovix/Trailer/Trailer.hpp"
#include "restkit/src/tovix/Video/Video.hpp"

namespace restkit {

class Series : public CollectionItem {
public:
    using Text = std::optional<std::string>;

    // The wire keys, by the object they belong to.
    enum class CodingKeys {
        seriesId,
        title,
        kickerTitle,
        shortSynopsis,
        showTitle,
        displayTitle,
        displaySubtitle,
        description,
        thumbnail,
        episodeCount,
        participants,
        shareUrl, // known, never read: a series carries no share address
        classification,
        tags,
        channel,
        channelTitle,
        extrasTitle,
        links,
        embedded,
        images,
    };
    enum class LinksKeys { selfLink, deeplink, show, highlightVideo, trailer };
    enum class SelfKeys { href };
    enum class DeeplinkKeys { href };
    enum class ShowKeys { href, id };
    enum class EmbeddedKeys { videoEpisodes, videoExtras, highlightVideo };

    struct Fields {
        std::string seriesId;
        Text title;
        Text kickerTitle;
        Text shortSynopsis;
        Text showTitle;
        Text displayTitle;
        Text displaySubtitle;
        Text description;
        Text thumbnail;
        std::optional<std::uint64_t> episodeCount;
        std::vector<Participants> participants;
        Text selfHref;
        Text deeplinkHref;
        std::optional<Trailer> trailerInfo;
        Text showHref;
        Text channel;
        Text channelTitle;
        std::optional<Video> highlightVideo;
        std::vector<Video> episodes;
        std::vector<Video> extras;
        Text extrasTitle;
        Text classification;
        std::vector<std::string> tags;
        std::optional<std::uint64_t> showId;
        std::optional<DirectPlayableVideo> playableVideo;
        std::optional<std::vector<ImageInfo>> images;
    };

    explicit Series(Fields fields) : f_(std::move(fields)) {}

    // Fails when the value is not an object, when "id" is not a string and when "_links"
    // is not an object, in that order, with the decoder's own error. "_entity" is not read.
    static Series decode(const platform::json::Decoder& d);

    const Fields& fields() const { return f_; }

    // Fields the face does not carry.
    const std::string& seriesId() const { return f_.seriesId; }
    const std::vector<Participants>& participants() const { return f_.participants; }
    const std::optional<Video>& highlightVideo() const { return f_.highlightVideo; }
    const std::vector<Video>& episodes() const { return f_.episodes; }
    const std::vector<Video>& extras() const { return f_.extras; }
    const Text& extrasTitle() const { return f_.extrasTitle; }

    // The item face: 20 own fields and the programme's slug from the deep link; the rest keep
    // the face's empty answers.
    Text selfHref() const override { return f_.selfHref; }
    Text deeplinkHref() const override { return f_.deeplinkHref; }
    std::optional<Trailer> trailerInfo() const override { return f_.trailerInfo; }
    Text title() const override { return f_.title; }
    Text displayTitle() const override { return f_.displayTitle; }
    Text thumbnail() const override { return f_.thumbnail; }
    Text showTitle() const override { return f_.showTitle; }
    std::optional<std::uint64_t> showId() const override { return f_.showId; }
    std::optional<DirectPlayableVideo> playableVideo() const override { return f_.playableVideo; }
    std::optional<std::vector<ImageInfo>> images() const override { return f_.images; }
    Text classification() const override { return f_.classification; }
    Text kickerTitle() const override { return f_.kickerTitle; }
    Text shortSynopsis() const override { return f_.shortSynopsis; }
    Text displaySubtitle() const override { return f_.displaySubtitle; }
    Text description() const override { return f_.description; }
    std::optional<std::uint64_t> episodeCount() const override { return f_.episodeCount; }
    std::vector<std::string> tags() const override { return f_.tags; }
    Text showHref() const override { return f_.showHref; }
    Text channel() const override { return f_.channel; }
    Text channelTitle() const override { return f_.channelTitle; }
    // The slug rule on the series' deep link, never on its show link.
    Text derivedShowSlug() const override { return showSlug(f_.deeplinkHref); }

private:
    Series() = default; // the reader's start, filled in place
    Fields f_;
};

VELK_RAW_VALUES(
    Series::CodingKeys, {Series::CodingKeys::seriesId, "id"}, {Series::CodingKeys::title, "title"},
    {Series::CodingKeys::kickerTitle, "kickerTitle"}, {Series::CodingKeys::shortSynopsis, "shortSynopsis"},
    {Series::CodingKeys::showTitle, "showTitle"}, {Series::CodingKeys::displayTitle, "displayTitle"},
    {Series::CodingKeys::displaySubtitle, "displaySubtitle"},
    {Series::CodingKeys::description, "description"}, {Series::CodingKeys::thumbnail, "thumbnail"},
    {Series::CodingKeys::episodeCount, "episodeCount"}, {Series::CodingKeys::participants, "participants"},
    {Series::CodingKeys::shareUrl, "shareUrl"}, {Series::CodingKeys::classification, "classification"},
    {Series::CodingKeys::tags, "tags"}, {Series::CodingKeys::channel, "channel"},
    {Series::CodingKeys::channelTitle, "channelTitle"}, {Series::CodingKeys::extrasTitle, "extrasTitle"},
    {Series::CodingKeys::links, "_links"}, {Series::CodingKeys::embedded, "_embedded"},
    {Series::CodingKeys::images, "images"});
VELK_RAW_VALUES(Series::LinksKeys, {Series::LinksKeys::selfLink, "self"},
                {Series::LinksKeys::deeplink, "deeplink"}, {Series::LinksKeys::show, "show"},
                {Series::LinksKeys::highlightVideo, "highlightVideo"},
                {Series::LinksKeys::trailer, "trailer"});
VELK_RAW_VALUES(Series::SelfKeys, {Series::SelfKeys::href, "href"});
VELK_RAW_VALUES(Series::DeeplinkKeys, {Series::DeeplinkKeys::href, "href"});
VELK_RAW_VALUES(Series::ShowKeys, {Series::ShowKeys::href, "href"}, {Series::ShowKeys::id, "id"});
VELK_RAW_VALUES(Series::EmbeddedKeys, {Series::EmbeddedKeys::videoEpisodes, "videoEpisodes"},
                {Series::EmbeddedKeys::videoExtras, "videoExtras"},
                {Series::EmbeddedKeys::highlightVideo, "highlightVideo"});

} // namespace restkit
