#pragma once
// Everything the summary block of the show page shows, worked out from the page's view model
// and the configuration at each read: the phrases line, the description, the badges and their
// spoken summary, the availability line, the people, the related and social links, the
// watchlist and share buttons, the show-more control and the darkened background. A value made
// each time the summary cell is configured; it keeps nothing of its own, so a collapse, width
// or watchlist change on the page's view model shows at the next read.
//
// While the summary is collapsed in compact width the classification, captions, availability,
// people, related and find-us members are absent; the others never look at the collapse.
// Main thread only (a debug build stops one made elsewhere).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/ios/Screens/Show/ViewModel/VelkShowPageViewModelProvider.hpp"
#include "src/ios/Screens/Show/ViewModel/VelkShowSummaryDataSource.hpp"
#include "src/shared/Core/VelkConfig.hpp"
#include "src/shared/Core/VelkConfigProvider.hpp"

namespace tovix {

class VelkShowSummaryViewModel final : public VelkShowSummaryDataSource {
public:
    // A null configuration means VelkConfig::shared().
    VelkShowSummaryViewModel(std::shared_ptr<const VelkShowPageViewModelProvider> withViewModel,
                             double tableViewFrameWidth,
                             std::shared_ptr<const VelkConfigProvider> velkConfig = nullptr);

    const std::shared_ptr<const VelkShowPageViewModelProvider>& model() const { return model_; }
    double tableViewFrameWidth() const override { return tableViewFrameWidth_; }
    const std::shared_ptr<const VelkConfigProvider>& velkConfig() const { return velkConfig_; }

    bool isSummaryCollapsedInCompactWidth() const;

    std::optional<std::string> summaryShowTitle() const override;
    std::string summaryContextualPhrases() const override;
    std::optional<std::string> summaryContextualPhrasesAccessibilityText() const override;
    std::optional<std::string> availableInfoAccessibilityText() const override;
    std::optional<std::string> summaryShowAccessibilityTitle() const override;
    std::optional<std::string> summaryDescriptionText() const override;
    std::optional<ClassificationDescription> summaryClassification() const override;
    std::optional<std::string> movieClassificationAdvice() const override;
    std::optional<BadgeDescription> summaryClosedCaption() const override;
    std::optional<BadgeDescription> summaryAudioDescription() const override;
    std::optional<std::string> summaryAudioDescriptionInfo() const override;
    std::optional<std::string> summaryAvailableText() const override;
    std::optional<VelkShowSummaryDirectorItem> summaryDirector() const override;
    std::optional<VelkShowSummaryCastsItem> summaryCasts() const override;
    std::optional<VelkShowLinksItem> summaryRelated() const override;
    std::optional<VelkShowLinksItem> summaryFindUs() const override;
    // User info: the VelkWatchlistAction the tap asks for.
    std::optional<VelkLink> summaryWatchlistLink() const override;
    bool isWatchlistButtonHidden() const override;
    // User info: a VelkShowShareInfo.
    std::optional<VelkLink> summaryShareLink() const override;
    std::optional<VelkShowMoreLessItem> summaryShowMoreLessButton() const override;
    bool isSummaryDarkenBackgroundVisible() const override;

private:
    // The first three phrases of the show's lists, in their fixed order.
    std::vector<std::string> contextualPhrases() const;

    std::shared_ptr<const VelkShowPageViewModelProvider> model_;
    double tableViewFrameWidth_ = 0;
    std::shared_ptr<const VelkConfigProvider> velkConfig_;
};

} // namespace tovix
