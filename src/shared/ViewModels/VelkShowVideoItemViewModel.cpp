/*
 * Turns one catalogue video into the values of a show-page row, combining it with the
 * configuration, the progress provider and the two view flags. Three gates recur:
 * isCollapsedInCompactWidth() withholds the details, unavailableText() withholds sharing, duration
 * and the resume bar, and a missing catalogue field withholds the value built from it. Watched
 * seconds enter through videoProgressSeconds() and go from there to the play link, the bar and the
 * spoken progress, so these three agree as long as the provider's answer does not change between
 * reads.
 */
#include "src/shared/ViewModels/VelkShowVideoItemViewModel.hpp"

#include "design-components/src/common/Assests/PlumeImageAsset.hpp"
#include "platform/core/RawValue.hpp"
#include "platform/ui/MainThread.hpp"
#include "src/ios/Extensions/CollectionItemV3Image.hpp"
#include "src/ios/Extensions/TextExtensions.hpp"
#include "src/ios/Resources/VelkIconAsset.hpp"
#include "src/ios/Resources/VelkImageAsset.hpp"
#include "src/shared/EnumsOptionsSets/VelkClassificationType.hpp"

namespace tovix {

// Both overloads end here and pass nulls on untouched; the constructor replaces them, so a row
// made directly by the constructor gets the same fallback.
std::shared_ptr<VelkShowVideoItemViewModel> VelkShowVideoItemViewModel::create(
    restkit::Video model, std::shared_ptr<const ProgressValuesProvider> progressProvider,
    std::shared_ptr<VelkLocalStorage> localStorage, std::shared_ptr<const VelkConfig> velkConfig,
    std::optional<analytics::LinkReferrer> linkReferrer) {
    return std::make_shared<VelkShowVideoItemViewModel>(std::move(model), std::move(progressProvider),
                                                        std::move(localStorage), std::move(velkConfig),
                                                        std::move(linkReferrer));
}

std::shared_ptr<VelkShowVideoItemViewModel>
VelkShowVideoItemViewModel::create(restkit::Video model,
                                   std::shared_ptr<const ProgressValuesProvider> progressProvider,
                                   std::optional<analytics::LinkReferrer> linkReferrer) {
    return create(std::move(model), std::move(progressProvider), nullptr, nullptr, std::move(linkReferrer));
}

// Inside the initialisers the names in parentheses are the parameters, not the members they hide,
// so each null test looks at the argument before it is moved. The progress provider has no
// fallback and may stay null; videoProgressSeconds() allows for that.
VelkShowVideoItemViewModel::VelkShowVideoItemViewModel(
    restkit::Video model, std::shared_ptr<const ProgressValuesProvider> progressProvider,
    std::shared_ptr<VelkLocalStorage> localStorage, std::shared_ptr<const VelkConfig> velkConfig,
    std::optional<analytics::LinkReferrer> linkReferrer)
    : model(std::move(model)),
      localStorage(localStorage ? std::move(localStorage) : VelkLocalStorage::shared()),
      velkConfig(velkConfig ? std::move(velkConfig) : VelkConfig::shared()),
      progressProvider(std::move(progressProvider)), linkReferrer(std::move(linkReferrer)) {
    platform::ui::requireMainThread("VelkShowVideoItemViewModel", "init");
}

// Goes by the raw flag and not by isCollapsedInCompactWidth(), so a collapsed row in regular width
// still offers "more details" while its details are showing.
VelkShowCollapseExpandItem VelkShowVideoItemViewModel::collapseExpand() const {
    if (isCollapsed)
        return {std::string(platform::rawValue(VelkIconAsset::chevronDown)), "more details"};
    return {std::string(platform::rawValue(VelkIconAsset::chevronUp)), "hide details"};
}

std::string VelkShowVideoItemViewModel::title() const {
    return model.displaySubtitle().value_or("");
}

// The width class picks the configured size, which resizedImagePath works into the path: on a
// phone of scale 3 a thumbnail under "/i/a.jpg" becomes "/768/a.jpg" in compact width and
// "/1536/a.jpg" in regular width. There is no address without a thumbnail or when the resulting
// text does not parse.
std::optional<platform::Url> VelkShowVideoItemViewModel::keyartImageUrl() const {
    auto thumbnail = model.thumbnail();
    if (!thumbnail)
        return std::nullopt;
    int width = isRegularWidth ? velkConfig->cardImageSize.large : velkConfig->cardImageSize.small;
    return platform::Url::parse(resizedImagePath(*thumbnail, width));
}

std::optional<std::string> VelkShowVideoItemViewModel::descriptionText() const {
    if (isCollapsedInCompactWidth())
        return std::nullopt;
    return model.videoDescription();
}

// The match is by exact raw value, so "PG" gives a badge and "pg" none. The badge keeps the code
// as received next to the spoken text, which is why "MA" and "MA15" look different but are read
// out alike.
std::optional<ClassificationDescription> classificationDescription(const std::optional<std::string>& code) {
    if (!code)
        return std::nullopt;
    auto type = platform::fromRawValue<VelkClassificationType>(*code);
    if (!type)
        return std::nullopt;
    return ClassificationDescription{*code, std::string(accessibilityText(*type))};
}

std::optional<ClassificationDescription> VelkShowVideoItemViewModel::classification() const {
    return classificationDescription(model.classification());
}

std::optional<std::string> VelkShowVideoItemViewModel::classificationAdvice() const {
    return model.classificationAdvice();
}

// Not tied to the collapse, unlike the audio-description badge below, so a collapsed compact row
// still shows it.
std::optional<BadgeDescription> VelkShowVideoItemViewModel::closedCaption() const {
    if (!model.captionsAvailable())
        return std::nullopt;
    return BadgeDescription{std::string(platform::rawValue(VelkImageAsset::closedCaptions)),
                            std::string("closed captions available")};
}

// Needs the remote switch, a described video and visible details together. Once these hold, the
// spoken text taken from the method below can only be the "available" one.
std::optional<BadgeDescription> VelkShowVideoItemViewModel::audioDescription() const {
    if (!velkConfig->audioDescriptionEnabled() || !model.audioDescriptionAvailable() ||
        isCollapsedInCompactWidth())
        return std::nullopt;
    return BadgeDescription{std::string(platform::rawValue(VelkIconAsset::adLogo)),
                            audioDescriptionAccessibilityText()};
}

std::string VelkShowVideoItemViewModel::audioDescriptionAccessibilityText() const {
    // An empty text means that the feature is off, which differs from the sentence for a video
    // without description. The collapse plays no part here because playLink() speaks this text for
    // collapsed rows too.
    if (!velkConfig->audioDescriptionEnabled())
        return "";
    // Rows say "description" where the main video block and the summary say "descriptions".
    return model.audioDescriptionAvailable() ? "Audio Description available"
                                             : "no audio description available";
}

std::optional<VelkShowCastItem> VelkShowVideoItemViewModel::cast() const {
    const auto& participants = model.participants();
    if (isCollapsedInCompactWidth() || participants.empty())
        return std::nullopt;
    // The first entry alone counts. If it lacks its title or its names there is no cast block,
    // even when a later entry is complete.
    const auto& first = participants.front();
    if (!first.title || !first.list)
        return std::nullopt;
    return VelkShowCastItem{*first.title, *first.list};
}

std::optional<VelkShowLinksItem> VelkShowVideoItemViewModel::relatedLinks() const {
    const auto& related = model.relatedLinks();
    if (isCollapsedInCompactWidth() || related.empty())
        return std::nullopt;
    VelkShowLinksItem item{"Links", {}};
    // Links without a title have nothing to show on a button and are dropped. If all of them are
    // dropped the item is still returned with an empty list, so a caller must not take a present
    // item as proof of at least one link.
    for (const auto& link : related)
        if (link.title)
            item.links.push_back(VelkLink::withTitle(link.href, link.title));
    return item;
}

// A null provider and a provider that does not know the video both read as nothing watched yet.
std::optional<std::uint64_t> VelkShowVideoItemViewModel::videoProgressSeconds() const {
    if (!progressProvider)
        return std::nullopt;
    return progressProvider->progressTime(model.houseNumber());
}

// Offered whatever the collapse or the availability. The watched seconds change the link: none
// gives the title "WATCH" and the plain path, while 3900 gives "RESUME" and a path with
// resumeTime=3900. The referrer is read at each call, so replacing it affects the next link.
std::optional<VelkLink> VelkShowVideoItemViewModel::playLink() const {
    return toPlayLink(model, std::nullopt, true, videoProgressSeconds(), audioDescriptionAccessibilityText(),
                      linkReferrer);
}

std::optional<VelkLink> VelkShowVideoItemViewModel::shareLink() const {
    if (isCollapsedInCompactWidth() || unavailableText())
        return std::nullopt;
    auto shareUrl = model.shareUrl();
    auto seriesTitle = model.seriesTitle();
    auto videoTitle = model.title();
    auto thumbnail = model.thumbnail();
    // All four are dereferenced below, so one missing piece means no link instead of a message
    // with a gap in it.
    if (!shareUrl || !seriesTitle || !videoTitle || !thumbnail)
        return std::nullopt;
    // For the series "Rivers" and the title "Episode 2" the message reads "Watching Rivers Episode
    // 2 in tovix". The thumbnail goes along as received, without the resizing that
    // keyartImageUrl() applies.
    VelkShowShareInfo info{"Watching " + *seriesTitle + " " + *videoTitle + " in tovix", *thumbnail};
    return VelkLink(*shareUrl, std::string(platform::rawValue(VelkIconAsset::share)), std::string("Share"),
                    std::string("share this video"), platform::AnyValue::box(std::move(info)));
}

std::optional<std::string> VelkShowVideoItemViewModel::unavailableText() const {
    return model.unavailableMessage();
}

// A length of 0 still gives an item here, although resumeProgress() refuses it; only an absent
// length or an unavailable video gives none.
std::optional<VelkShowVideoDurationItem> VelkShowVideoItemViewModel::duration() const {
    auto seconds = model.duration();
    if (unavailableText() || !seconds)
        return std::nullopt;
    return VelkShowVideoDurationItem{static_cast<double>(*seconds), model.displayDuration(),
                                     plume::PlumeImageAsset::PlayFilled::vector().name};
}

std::optional<float> VelkShowVideoItemViewModel::resumeProgress() const {
    auto watched = videoProgressSeconds();
    auto seconds = model.duration();
    if (unavailableText() || !watched || !seconds)
        return std::nullopt;
    // A length of 0 has no ratio; a bar fed infinity or NaN would draw nonsense.
    if (*seconds == 0)
        return std::nullopt;
    // Both sides become floating point before the division, since whole numbers would cut 300 /
    // 1200 down to 0 instead of 0.25. Watching past the end gives more than 1, as in 1800 / 1200 =
    // 1.5, so whoever draws the bar has to expect that.
    return static_cast<float>(*watched) / static_cast<float>(*seconds);
}

// Depends on the watched seconds alone, so it remains for unavailable videos and for those without
// a length, where the bar is gone. 3900 seconds read "progress, 1 hours, 5 minutes".
std::optional<std::string> VelkShowVideoItemViewModel::progressAccessible() const {
    auto watched = videoProgressSeconds();
    if (!watched)
        return std::nullopt;
    return formatVideoProgressAccessible(*watched);
}

std::optional<VelkStatusTheme> VelkShowVideoItemViewModel::statusTheme() const {
    auto status = model.status();
    if (!status)
        return std::nullopt;
    return VelkStatusTheme::from(platform::rawValue(status->theme), status->title);
}

std::optional<std::string> VelkShowVideoItemViewModel::broadcastAvailableText() const {
    if (isCollapsedInCompactWidth())
        return std::nullopt;
    return model.availability();
}

} // namespace tovix
