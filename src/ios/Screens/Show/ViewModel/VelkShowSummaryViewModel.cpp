/*
 * Works out the text, badges, links and buttons of the show page's summary from the page's view
 * model, for display and for speech. It keeps the page, a table width and a configuration but no
 * results, so each read follows the page's current show, size class and collapsed state. Many
 * display values share one test that hides them while the summary is collapsed on a compact-width
 * screen. The spoken texts skip that test: they are assembled from smaller parts and joined into
 * one title for the whole summary. A missing show gives none in most places and an empty string in
 * a few, so the two are not interchangeable.
 */
#include "src/ios/Screens/Show/ViewModel/VelkShowSummaryViewModel.hpp"

#include "design-components/src/common/Assests/PlumeImageAsset.hpp"
#include "platform/core/RawValue.hpp"
#include "platform/ui/MainThread.hpp"
#include "src/ios/Resources/VelkIconAsset.hpp"
#include "src/ios/Screens/ContinueWatching/VelkWatchlistAction.hpp"
#include "src/shared/Components/SocialMedia/VelkSocialMediaType.hpp"
#include "src/shared/EnumsOptionsSets/VelkClassificationType.hpp"

namespace tovix {

namespace {

// The separator goes only between parts, so one part comes back unchanged and no parts give an
// empty string. Empty parts are not skipped; callers filter them first where that matters.
std::string join(const std::vector<std::string>& parts, const std::string& separator) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i)
            out += separator;
        out += parts[i];
    }
    return out;
}

// Gives none both for a missing code and for one the enum does not know. Callers then leave the
// classification out altogether and never show or speak a raw unknown code.
std::optional<std::string> spokenClassification(const std::optional<std::string>& code) {
    if (!code)
        return std::nullopt;
    auto type = platform::fromRawValue<VelkClassificationType>(*code);
    if (!type)
        return std::nullopt;
    return std::string(accessibilityText(*type));
}

} // namespace

// The page view model must not be null, because the methods use it without a check. A null
// configuration falls back to the shared one.
VelkShowSummaryViewModel::VelkShowSummaryViewModel(
    std::shared_ptr<const VelkShowPageViewModelProvider> withViewModel, double tableViewFrameWidth,
    std::shared_ptr<const VelkConfigProvider> velkConfig)
    : model_(std::move(withViewModel)), tableViewFrameWidth_(tableViewFrameWidth),
      velkConfig_(velkConfig ? std::move(velkConfig) : VelkConfig::shared()) {
    platform::ui::requireMainThread("VelkShowSummaryViewModel", "init");
}

bool VelkShowSummaryViewModel::isSummaryCollapsedInCompactWidth() const {
    // Both conditions must hold: a collapsed summary on a regular-width screen still shows its
    // details.
    return model_->isSummaryCollapsed() && !model_->isRegularWidth();
}

std::optional<std::string> VelkShowSummaryViewModel::summaryShowTitle() const {
    return model_->summaryShowTitle();
}

// Gathers the phrases by list priority and keeps the first three, for the visible line and the
// spoken one alike, so both name the same phrases.
std::vector<std::string> VelkShowSummaryViewModel::contextualPhrases() const {
    const auto& show = model_->model();
    if (!show || !show->phrases())
        return {};
    const auto& p = *show->phrases();
    std::vector<std::string> phrases;
    // The order of this list decides which phrases survive the cut. A channel of "A", genres "B"
    // and "C" and a theme "D" give A, B and C. Pointers are used so the lists are not copied, and
    // a list the show lacks is skipped.
    for (const auto* list :
         {&p.channel, &p.genre, &p.subGenre, &p.theme, &p.mood, &p.audience, &p.need, &p.other})
        if (*list)
            phrases.insert(phrases.end(), (*list)->begin(), (*list)->end());
    // Cut only when longer, because resize on a shorter vector would pad it with empty phrases.
    if (phrases.size() > 3)
        phrases.resize(3);
    return phrases;
}

std::string VelkShowSummaryViewModel::summaryContextualPhrases() const {
    // Four blanks stand between the phrases on screen; the spoken text uses commas instead.
    // Without phrases this is an empty string.
    return join(contextualPhrases(), "    ");
}

std::optional<std::string> VelkShowSummaryViewModel::summaryContextualPhrasesAccessibilityText() const {
    std::optional<std::string> statusTitle;
    if (auto theme = model_->statusTheme())
        statusTitle = theme->title();
    auto phrases = contextualPhrases();
    // With no phrases the status title stands alone, without the "Genre: " lead, and is none when
    // there is no status either.
    if (phrases.empty())
        return statusTitle;
    std::vector<std::string> parts{"Genre: " + join(phrases, ", ")};
    if (statusTitle)
        parts.push_back(*statusTitle);
    // Phrases "Drama" and "Crime" with a status of "New" read "Genre: Drama, Crime, New".
    return join(parts, ", ");
}

std::optional<std::string> VelkShowSummaryViewModel::availableInfoAccessibilityText() const {
    const auto& show = model_->model();
    // Empty and not none; summaryShowAccessibilityTitle() drops such a part, so it adds no
    // separator there.
    if (!show)
        return std::string();
    std::vector<std::string> parts;
    // With the flag off audio description is not mentioned at all; with it on, its absence is
    // spoken as well. Captions below are mentioned only when present.
    if (velkConfig_->audioDescriptionEnabled()) {
        if (show->audioDescriptionAvailable())
            parts.push_back(show->audioDescriptionsInfo() == restkit::AudioDescriptionInfo::partial
                                ? "audio description available on some episodes"
                                : "audio description available");
        else
            parts.push_back("no audio descriptions available");
    }
    if (show->captionsAvailable())
        parts.push_back("closed captions available");
    // Takes the code straight from the show and not from summaryClassification(), which is none in
    // the collapsed compact layout; the spoken text keeps the classification there.
    if (auto spoken = spokenClassification(show->classification()))
        parts.push_back(*spoken);
    if (auto advice = movieClassificationAdvice())
        parts.push_back("including " + *advice);
    // A bare comma: the spoken parts run together without a blank.
    return join(parts, ",");
}

std::optional<std::string> VelkShowSummaryViewModel::summaryShowAccessibilityTitle() const {
    std::vector<std::string> parts;
    // Spoken order: title, then availability, then genre and status. If all parts are missing the
    // result is an empty string, not none.
    for (const auto& part : {model_->summaryShowTitle(), availableInfoAccessibilityText(),
                             summaryContextualPhrasesAccessibilityText()})
        if (part && !part->empty()) // an empty part would leave a dangling ", "
            parts.push_back(*part);
    return join(parts, ", ");
}

std::optional<std::string> VelkShowSummaryViewModel::summaryDescriptionText() const {
    const auto& show = model_->model();
    return show ? show->description() : std::nullopt;
}

std::optional<ClassificationDescription> VelkShowSummaryViewModel::summaryClassification() const {
    const auto& show = model_->model();
    if (isSummaryCollapsedInCompactWidth() || !show)
        return std::nullopt;
    auto code = show->classification();
    auto spoken = spokenClassification(code);
    // A spoken text exists only when there was a code, so this one test also makes reading the
    // code below valid.
    if (!spoken)
        return std::nullopt;
    return ClassificationDescription{*code, *spoken};
}

std::optional<std::string> VelkShowSummaryViewModel::movieClassificationAdvice() const {
    const auto& show = model_->model();
    // Only a show without series counts as a movie.
    if (!show || !show->seriesList().empty() || !show->highlightVideo())
        return std::nullopt;
    // The advice belongs to the highlight video, so a movie without one has no advice to show or
    // speak.
    return show->highlightVideo()->classificationAdvice();
}

std::optional<BadgeDescription> VelkShowSummaryViewModel::summaryClosedCaption() const {
    const auto& show = model_->model();
    // Hidden in the collapsed compact layout, while the spoken availability text still mentions
    // the captions.
    if (isSummaryCollapsedInCompactWidth() || !show || !show->captionsAvailable())
        return std::nullopt;
    return BadgeDescription{plume::PlumeImageAsset::ClosedCaptions::_24().name,
                            std::string("closed captions available")};
}

std::optional<BadgeDescription> VelkShowSummaryViewModel::summaryAudioDescription() const {
    const auto& show = model_->model();
    // Not tied to the collapsed state, so this badge stays when the classification and caption
    // badges are hidden.
    if (!velkConfig_->audioDescriptionEnabled() || !show || !show->audioDescriptionAvailable())
        return std::nullopt;
    return BadgeDescription{std::string(platform::rawValue(VelkIconAsset::adLogo)),
                            std::string("Audio Description available")};
}

std::optional<std::string> VelkShowSummaryViewModel::summaryAudioDescriptionInfo() const {
    const auto& show = model_->model();
    if (!velkConfig_->audioDescriptionEnabled() || !show ||
        show->audioDescriptionsInfo() != restkit::AudioDescriptionInfo::partial)
        return std::nullopt;
    return std::string("Audio Descriptions available on some episodes");
}

std::optional<std::string> VelkShowSummaryViewModel::summaryAvailableText() const {
    // A collapsed compact summary gives none, while a missing show or a missing text gives an
    // empty string, so a caller can tell hidden from blank.
    if (isSummaryCollapsedInCompactWidth())
        return std::nullopt;
    const auto& show = model_->model();
    if (!show)
        return std::string();
    // A feature takes its availability from the highlight video, and any other subtype uses the
    // show's broadcast info.
    if (show->subtype() == restkit::TovixSubtype::feature) {
        // Held by value, so the video lives on while its availability is read.
        auto video = model_->highlightVideo();
        return video ? video->availability().value_or("") : std::string();
    }
    return show->broadcastInfo().value_or("");
}

std::optional<VelkShowSummaryDirectorItem> VelkShowSummaryViewModel::summaryDirector() const {
    const auto& show = model_->model();
    if (isSummaryCollapsedInCompactWidth() || !show || show->participants().empty())
        return std::nullopt;
    // The first participant entry is taken as the director line by position alone; its heading is
    // whatever title the entry carries, and its role is not checked.
    const auto& entry = show->participants()[0];
    if (!entry.title || !entry.list)
        return std::nullopt;
    return VelkShowSummaryDirectorItem{*entry.title, *entry.list, *entry.title + ". " + *entry.list};
}

std::optional<VelkShowSummaryCastsItem> VelkShowSummaryViewModel::summaryCasts() const {
    const auto& show = model_->model();
    // The cast line is the second entry, so at least two are needed. The first is never used in
    // its place when it stands alone.
    if (isSummaryCollapsedInCompactWidth() || !show || show->participants().size() < 2)
        return std::nullopt;
    const auto& entry = show->participants()[1];
    if (!entry.title || !entry.list)
        return std::nullopt;
    // The full stop separates heading and names when spoken: a title of "Cast" and a list of "A,
    // B" give "Cast. A, B".
    return VelkShowSummaryCastsItem{*entry.title, *entry.list, *entry.title + ". " + *entry.list};
}

std::optional<VelkShowLinksItem> VelkShowSummaryViewModel::summaryRelated() const {
    const auto& show = model_->model();
    if (isSummaryCollapsedInCompactWidth() || !show || show->relatedLinks().empty())
        return std::nullopt;
    VelkShowLinksItem item{"Related", {}};
    for (const auto& link : show->relatedLinks())
        if (link.title)
            item.links.push_back(VelkLink::withTitle(link.href, link.title));
    return item;
}

std::optional<VelkShowLinksItem> VelkShowSummaryViewModel::summaryFindUs() const {
    const auto& show = model_->model();
    // The heading comes from the show and has no fallback, so without it the links are not shown
    // either.
    if (isSummaryCollapsedInCompactWidth() || !show || !show->socialLinksTitle() ||
        show->socialLinks().empty())
        return std::nullopt;
    VelkShowLinksItem item{*show->socialLinksTitle(), {}};
    for (const auto& link : show->socialLinks()) {
        if (!link.id)
            continue;
        auto type = VelkSocialMediaType::fromRawValue(*link.id);
        // An id that maps to no known type has no icon to draw, so its link is dropped and the
        // rest stay.
        if (!type)
            continue;
        // The link is drawn as an icon without a title, so the spoken text built from its id is
        // what names it.
        item.links.emplace_back(link.href, type->iconName(), std::nullopt, "find us on " + *link.id);
    }
    return item;
}

std::optional<VelkLink> VelkShowSummaryViewModel::summaryWatchlistLink() const {
    const auto& show = model_->model();
    if (!show || !show->showId())
        return std::nullopt;
    auto experiment = velkConfig_->watchListExperimentOne();
    // Read once, so that the icon, the texts and the action below describe the same state.
    bool onList = model_->isOnWatchlist();
    // The link's target is the show id as text, not a web address, and its user info is the boxed
    // action. That action is what a tap should do, the reverse of the present state: a show on the
    // list carries remove, and one off it carries add.
    return VelkLink(
        std::to_string(*show->showId()),
        std::string(onList ? experiment.actionCompletedIconAsset() : experiment.actionIconAsset()),
        onList ? experiment.actionCompletedText() : experiment.actionText(),
        onList ? experiment.actionCompletedA11yText() : experiment.actionA11yText(),
        platform::AnyValue::box(onList ? VelkWatchlistAction::remove : VelkWatchlistAction::add));
}

bool VelkShowSummaryViewModel::isWatchlistButtonHidden() const {
    auto text = model_->unavailableShowText();
    // An empty text counts as no text, so the button stays visible then.
    return text && !text->empty();
}

std::optional<VelkLink> VelkShowSummaryViewModel::summaryShareLink() const {
    const auto& show = model_->model();
    if (!show || model_->unavailableShowText())
        return std::nullopt;
    const auto& shareUrl = show->shareUrl();
    // The display title is preferred and the plain title stands in for it; with neither, no link
    // is made.
    auto title = show->displayTitle() ? show->displayTitle() : show->title();
    auto thumbnail = show->thumbnail();
    if (!shareUrl || !title || !thumbnail)
        return std::nullopt;
    // The title "Deep Sea" gives "Watching Deep Sea in tovix". The text is boxed with the
    // thumbnail in the same type the main video's share link uses, so one handler can read both.
    VelkShowShareInfo info{"Watching " + *title + " in tovix", *thumbnail};
    return VelkLink(*shareUrl, std::string(platform::rawValue(VelkIconAsset::share)), std::string("Share"),
                    std::string("share this show"), platform::AnyValue::box(std::move(info)));
}

std::optional<VelkShowMoreLessItem> VelkShowSummaryViewModel::summaryShowMoreLessButton() const {
    // A summary that cannot collapse has no control, whatever its collapsed state says.
    if (!model_->isSummarySectionCollapsible())
        return std::nullopt;
    // The label names what a tap will do, not the present state: collapsed offers "Show more" with
    // a down chevron, expanded offers "Show less" with an up chevron.
    if (model_->isSummaryCollapsed())
        return VelkShowMoreLessItem{"Show more", std::string(platform::rawValue(VelkIconAsset::chevronDown)),
                                    "more details"};
    return VelkShowMoreLessItem{"Show less", std::string(platform::rawValue(VelkIconAsset::chevronUp)),
                                "hide details"};
}

bool VelkShowSummaryViewModel::isSummaryDarkenBackgroundVisible() const {
    // Needs both at once; landscape on a compact-width screen gives false.
    return model_->isLandscape() && model_->isRegularWidth();
}

} // namespace tovix
