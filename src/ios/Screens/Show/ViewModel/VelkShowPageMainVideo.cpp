// The main video block of the show page: the show's highlight video as one block.
#include "platform/core/RawValue.hpp"
#include "src/ios/Extensions/CollectionItemV3Image.hpp"
#include "src/ios/Resources/VelkIconAsset.hpp"
#include "src/ios/Resources/VelkImageAsset.hpp"
#include "src/ios/Screens/Show/ViewModel/VelkShowPageViewModelProvider.hpp"
#include "src/shared/EnumsOptionsSets/VelkClassificationType.hpp"

namespace tovix {

namespace {

// The loaded show's highlight video, read in place.
const restkit::Video* highlightOf(const std::optional<restkit::Show>& show) {
    // The pointer refers into the page's own show and owns nothing. Use it within the calling
    // method and do not store it, because a new show leaves it dangling. Null covers both no show
    // and a show without a highlight, so callers need one test only.
    if (!show || !show->highlightVideo())
        return nullptr;
    return &*show->highlightVideo();
}

} // namespace

std::optional<restkit::Video> VelkShowPageViewModelProvider::highlightVideo() const {
    // Hands out a copy, which the caller may keep after the show changes, unlike the pointer from
    // highlightOf().
    const auto& show = model();
    return show ? show->highlightVideo() : std::nullopt;
}

std::optional<std::string> VelkShowPageViewModelProvider::videoPrimaryTitle() const {
    const auto* video = highlightOf(model());
    // None when there is no highlight, and otherwise whatever the video itself gives, which may be
    // none too.
    return video ? video->highlightTitle() : std::nullopt;
}

std::optional<std::string> VelkShowPageViewModelProvider::videoSecondaryTitle() const {
    const auto* video = highlightOf(model());
    return video ? video->displaySubtitle() : std::nullopt;
}

std::optional<std::string> VelkShowPageViewModelProvider::videoDescriptionText() const {
    const auto* video = highlightOf(model());
    return video ? video->videoDescription() : std::nullopt;
}

std::optional<platform::Url> VelkShowPageViewModelProvider::videoMainKeyartImageUrl() const {
    // The shared pointer is held in a local so the configuration stays alive while its sizes are
    // read.
    auto config = velkConfig();
    // The size class picks the width: large on a regular-width screen, small on a compact one. It
    // is read again at each call, so the address can change after a width switch.
    int width = isRegularWidth() ? config->cardImageSize.large : config->cardImageSize.small;
    const auto* video = highlightOf(model());
    if (!video)
        return std::nullopt;
    auto thumbnail = video->thumbnail();
    if (!thumbnail)
        return std::nullopt;
    // The width goes into the image path before parsing, so the result asks for an image of that
    // width and not for the bare thumbnail.
    return platform::Url::parse(resizedImagePath(*thumbnail, width));
}

std::optional<std::string> VelkShowPageViewModelProvider::videoClassificationAdvice() const {
    const auto* video = highlightOf(model());
    return video ? video->classificationAdvice() : std::nullopt;
}

std::optional<ClassificationDescription> VelkShowPageViewModelProvider::videoClassification() const {
    const auto* video = highlightOf(model());
    // Without a video there is no classification to describe; otherwise the video's own code is
    // translated, not the show's.
    if (!video)
        return std::nullopt;
    return classificationDescription(video->classification());
}

std::optional<BadgeDescription> VelkShowPageViewModelProvider::videoClosedCaption() const {
    const auto* video = highlightOf(model());
    if (video && !video->captionsAvailable())
        return std::nullopt;
    return BadgeDescription{std::string(platform::rawValue(VelkImageAsset::closedCaptions)),
                            std::string("closed captions available")};
}

std::optional<BadgeDescription> VelkShowPageViewModelProvider::videoAudioDescription() const {
    // The configuration flag is tested before the video, so switching it off removes the badge
    // whatever the video offers.
    if (!velkConfig()->audioDescriptionEnabled())
        return std::nullopt;
    const auto* video = highlightOf(model());
    if (video && !video->audioDescriptionAvailable())
        return std::nullopt;
    return BadgeDescription{std::string(platform::rawValue(VelkIconAsset::adLogo)),
                            std::string("Audio Description available")};
}

std::string VelkShowPageViewModelProvider::audioDescriptionAccessibilityText() const {
    // With the feature off the text is empty, so nothing is spoken about audio description, not
    // even that there is none.
    if (!velkConfig()->audioDescriptionEnabled())
        return "";
    const auto* video = highlightOf(model());
    return video && video->audioDescriptionAvailable() ? "Audio Description available"
                                                       : "no audio descriptions available";
}

std::optional<std::string> VelkShowPageViewModelProvider::videoUnavailableText() const {
    const auto* video = highlightOf(model());
    return video ? video->unavailableMessage() : std::nullopt;
}

std::optional<std::string> VelkShowPageViewModelProvider::videoAvailableText() const {
    const auto* video = highlightOf(model());
    // The availability line and the unavailable message exclude each other: a video with a message
    // never gives both.
    if (!video || video->unavailableMessage())
        return std::nullopt;
    return video->availability();
}

std::optional<VelkLink> VelkShowPageViewModelProvider::videoShareButton() const {
    const auto* video = highlightOf(model());
    // A video that cannot be watched is not offered for sharing.
    if (!video || video->unavailableMessage())
        return std::nullopt;
    const auto& shareUrl = video->shareUrl();
    auto seriesTitle = video->seriesTitle();
    auto title = video->title();
    auto thumbnail = video->thumbnail();
    // The link needs all four values; one missing part withholds the button, so no text with a gap
    // or share without a picture is produced.
    if (!shareUrl || !seriesTitle || !title || !thumbnail)
        return std::nullopt;
    // A series title of "Deep Sea" and a title of "Episode 3" give "Watching Deep Sea Episode 3 in
    // tovix".
    VelkShowShareInfo info{"Watching " + *seriesTitle + " " + *title + " in tovix", *thumbnail};
    // The share text and thumbnail travel boxed as the link's user info, so whoever handles the
    // link must unbox exactly a VelkShowShareInfo. The move is fine because info is not used
    // again.
    return VelkLink(*shareUrl, std::string(platform::rawValue(VelkIconAsset::share)), std::string("Share"),
                    std::string("share this video"), platform::AnyValue::box(std::move(info)));
}

std::optional<PlayDescription> VelkShowPageViewModelProvider::videoPlayButton() const {
    const auto* video = highlightOf(model());
    // The house number is the key for the progress look-ups below, so a video without one gets no
    // button, even if it is marked playable.
    if (!video || !video->houseNumber() || !video->playable() || video->unavailableMessage())
        return std::nullopt;
    // Stays none when no progress has been loaded, and the play link then carries no resume point.
    std::optional<std::uint64_t> resumeSeconds;
    if (const auto& progress = videoProgressModel()) {
        // Only a video known to be unfinished resumes; done or unknown starts over.
        if (progress->progressIsDone(video->houseNumber()) == false)
            resumeSeconds = progress->progressTime(video->houseNumber());
    }
    // The page's own referrer goes into the link, so playback started here is attributed to
    // whatever led to this page.
    return PlayDescription{
        toPlayLink(*video, std::nullopt, true, resumeSeconds, std::nullopt, linkReferrer()),
        video->displayDuration(), std::nullopt};
}

std::optional<float> VelkShowPageViewModelProvider::videoProgress() const {
    const auto* video = highlightOf(model());
    // The house number finds the watched time and the duration scales it; without either there is
    // nothing to draw.
    if (!video || !video->houseNumber() || !video->duration())
        return std::nullopt;
    const auto& progress = videoProgressModel();
    if (!progress)
        return std::nullopt;
    auto watched = progress->progressTime(video->houseNumber());
    // No stored time gives none, while a stored time of 0 gives a progress of 0, so the two cases
    // stay distinct for the caller.
    if (!watched)
        return std::nullopt;
    // A length of 0 has no ratio; a bar fed infinity or NaN would draw nonsense.
    if (*video->duration() == 0)
        return std::nullopt;
    // Both sides are converted before dividing so the fraction survives: 300 watched of 1200 gives
    // 0.25. A time beyond the duration passes 1, as 1500 of 1200 gives 1.25, so the reader must
    // allow for that.
    return static_cast<float>(*watched) / static_cast<float>(*video->duration());
}

} // namespace tovix
