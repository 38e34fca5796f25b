#pragma once
// The base of the show page's view model: the state its core keeps (each a requirement the
// page's view model answers from its stored fields) and the display values worked out from
// that state for the main video block, the series title rows and episode rows, and the page's
// analytics. Nothing here is stored or cached: every member reads the requirements at the
// moment it is called, so a new show, a width switch, newly loaded progress or a flipped
// remote flag shows at the next read. The summary view model reads the page through this face.
// Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analytics/src/Core/CollectionEventContext.hpp"
#include "analytics/src/Core/LinkReferrer.hpp"
#include "analytics/src/Core/MediaType.hpp"
#include "platform/core/Url.hpp"
#include "restkit/src/tovix/Series/Series.hpp"
#include "restkit/src/tovix/Show/Show.hpp"
#include "restkit/src/tovix/Video/Video.hpp"
#include "src/ios/Protocols/VelkUIConfigurable.hpp"
#include "src/ios/Screens/Show/VelkShowSectionType.hpp"
#include "src/ios/Screens/Show/ViewModel/VelkShowPopoverItem.hpp"
#include "src/shared/Core/VelkConfig.hpp"
#include "src/shared/Core/VelkProgressValuesModel.hpp"
#include "src/shared/EnumsOptionsSets/VelkShowSeriesType.hpp"
#include "src/shared/EnumsOptionsSets/VelkStatusTheme.hpp"
#include "src/shared/Protocols/AnalyticsGTM.hpp"
#include "src/shared/Routing/VelkLink.hpp"
#include "src/shared/ViewModels/VelkShowShareInfo.hpp"
#include "src/shared/ViewModels/VelkShowVideoItemViewModel.hpp"

namespace tovix {

class VelkRelatedViewModel;

class VelkShowPageViewModelProvider : public AnalyticsGTM {
public:
    using RowViewModels = std::vector<std::shared_ptr<VelkShowVideoItemViewModel>>;

    ~VelkShowPageViewModelProvider() override = default;

    // ===== the page's state (answered by the page's view model) =====
    // The loaded show; none before one is loaded.
    virtual const std::optional<restkit::Show>& model() const = 0;
    std::shared_ptr<const VelkConfig> velkConfig() const override = 0;
    std::optional<analytics::LinkReferrer> linkReferrer() const override = 0;
    // The screen's horizontal size class, as the screen last wrote it.
    virtual bool isRegularWidth() const = 0;
    // The key window's orientation, as the screen last passed it.
    virtual bool isLandscape() const = 0;
    virtual bool isOnWatchlist() const = 0;
    virtual bool isSummaryCollapsed() const = 0;
    virtual bool isSummarySectionCollapsible() const = 0;
    // The show's title when present and not empty.
    virtual std::optional<std::string> summaryShowTitle() const = 0;
    virtual std::optional<std::string> unavailableShowText() const = 0;
    virtual std::optional<VelkStatusTheme> statusTheme() const = 0;
    // The series whose episodes and extras the page lists.
    virtual const std::optional<restkit::Series>& displayedSeries() const = 0;
    virtual const std::map<VelkShowSeriesType, RowViewModels>& seriesViewModels() const = 0;
    // None without feature extras or for an index outside them.
    virtual std::shared_ptr<VelkShowVideoItemViewModel> featureExtraViewModel(int index) const = 0;
    virtual const std::shared_ptr<VelkRelatedViewModel>& relatedViewModel() const = 0;
    // The viewer's resume points for the show's videos; none until loaded.
    virtual const std::shared_ptr<const VelkProgressValuesModel>& videoProgressModel() const = 0;

    // ===== the main video block =====
    // The show's own highlight video as delivered; no other video stands in for it.
    std::optional<restkit::Video> highlightVideo() const;
    std::optional<std::string> videoPrimaryTitle() const;
    std::optional<std::string> videoSecondaryTitle() const;
    std::optional<std::string> videoDescriptionText() const;
    std::optional<platform::Url> videoMainKeyartImageUrl() const;
    std::optional<std::string> videoClassificationAdvice() const;
    std::optional<ClassificationDescription> videoClassification() const;
    std::optional<BadgeDescription> videoClosedCaption() const;
    std::optional<BadgeDescription> videoAudioDescription() const;
    std::string audioDescriptionAccessibilityText() const;
    // The availability line; none while the video has an unavailable message.
    std::optional<std::string> videoAvailableText() const;
    std::optional<std::string> videoUnavailableText() const;
    // User info: a VelkShowShareInfo.
    std::optional<VelkLink> videoShareButton() const;
    std::optional<PlayDescription> videoPlayButton() const;
    // Progress over duration, not clamped; none for a duration of 0.
    std::optional<float> videoProgress() const;

    // ===== the series title rows and the episode and extra rows =====
    // Never an info text beside a series title.
    std::optional<std::string> seriesInfoText(std::optional<VelkShowSeriesType> seriesType) const;
    std::optional<VelkShowPopoverItem>
    videoItemsPopoverLinks(const VelkShowSectionType& sectionType,
                           std::optional<VelkShowSeriesType> seriesType) const;
    // The row object the page holds (not a copy); none outside the list.
    std::shared_ptr<VelkShowVideoItemViewModel>
    videoItemViewModel(const VelkShowSectionType& sectionType, std::optional<VelkShowSeriesType> seriesType,
                       std::int64_t atIndex) const;

    // ===== the page's analytics =====
    std::optional<std::string> id() const override;
    std::optional<std::string> contentType() const override;
    std::optional<std::string> gTitle() const override;
    std::optional<std::string> canonicalUrl() const override;
    std::optional<std::string> uri() const override;
    std::optional<std::string> programId() const override;
    std::optional<std::string> programName() const override;
    std::optional<std::string> href() const override;
    std::optional<analytics::MediaType> renderContextType() const override;
    std::optional<std::string> renderContextId() const override;
    std::optional<std::string> audioDescriptionAvailable() const override;
    std::optional<bool> audioDescriptionEnabled() const override;
    std::optional<std::string> screenType() const override;
    // The impression context of the More Like This rail.
    analytics::CollectionEventContext collectionEventContext() const;

private:
    // The show's self link without a leading "/".
    std::optional<std::string> pagePath() const;
};

} // namespace tovix
