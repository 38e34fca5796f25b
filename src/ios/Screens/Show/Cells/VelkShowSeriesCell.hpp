#pragma once
// One episode or extra row of the show page: key art with duration badge, resume progress and
// play button; status tag, title, badges, advice, description and share button; and, while
// expanded, the broadcast text, cast and related links. The controller sets the width class,
// theme and collapse state and calls one refresh per element; the cell remembers only what its
// spoken label and custom actions need.
//
// The screen reader reads the row as one element: a label composed on every read from what
// the views show (joined with ". "; assigning a label changes nothing) and one custom action
// per control: collapse/expand, play, the share button of the current width, related links.
// At the accessibility text sizes the top part is rearranged; that stays on a reused row.
// Layout file "VelkShowSeriesCell" (registerVelkShowSeriesCellLayout()). Main thread only.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "design-components/src/common/PlumeTextStyledLabel.hpp"
#include "platform/core/DurationFormatter.hpp"
#include "platform/core/Url.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/ImageView.hpp"
#include "platform/ui/LayoutConstraint.hpp"
#include "platform/ui/ProgressView.hpp"
#include "platform/ui/StackView.hpp"
#include "platform/ui/TableView.hpp"
#include "src/ios/Extensions/AccessibilitySupport.hpp"
#include "src/ios/Protocols/VelkUIConfigurable.hpp"
#include "src/ios/Screens/Show/Cells/ShowCellSupport.hpp"
#include "src/shared/Routing/VelkLinkButton.hpp"
#include "src/shared/ViewModels/VelkShowVideoItemViewModel.hpp"

namespace tovix {

class VelkShowSeriesCell : public platform::ui::TableViewCell,
                           public showcells::OwnThemeable,
                           public VelkUIConfigurable {
public:
    static constexpr double collapsedBottomPadding = 19;
    static constexpr const char* shareButtonRegularWidthId = "ShareButtonActiveWhenRegularWidth";
    static constexpr const char* shareButtonCompactWidthId = "ShareButtonActiveWhenCompactWidth";

    // "VelkShowSeriesCell_Id".
    static const std::string& reuseIdentifier();
    explicit VelkShowSeriesCell(CellStyle style = CellStyle::default_, std::string reuseIdentifier = {});
    const char* kindName() const override { return "VelkShowSeriesCell"; }

    // Outlets.
    std::shared_ptr<platform::ui::View> expandBackgroundView;
    std::shared_ptr<platform::ui::Button> collapseExpandButton;
    std::shared_ptr<platform::ui::ImageView> keyartImageView;
    std::shared_ptr<platform::ui::View> durationContainerView;
    std::shared_ptr<platform::ui::ImageView> durationPlayImageView;
    std::shared_ptr<plume::PlumeTextStyledLabel> durationTitleLabel;
    std::shared_ptr<platform::ui::ProgressView> resumeProgressView;
    std::shared_ptr<VelkLinkButton> playButton;
    std::shared_ptr<plume::PlumeTextStyledLabel> statusTagLabel;
    std::shared_ptr<platform::ui::View> statusTagBackgroundPlateView;
    std::shared_ptr<plume::PlumeTextStyledLabel> primaryTitleLabel;
    std::vector<std::shared_ptr<plume::PlumeTextStyledLabel>> broadcastAvailableTextLabels;
    std::shared_ptr<plume::PlumeTextStyledLabel> castTitleLabel;
    std::shared_ptr<plume::PlumeTextStyledLabel> castNamesLabel;
    std::shared_ptr<plume::PlumeTextStyledLabel> relatedTitleLabel;
    std::shared_ptr<platform::ui::View> unavailableContainerView;
    std::shared_ptr<plume::PlumeTextStyledLabel> unavailableLabel;
    std::shared_ptr<platform::ui::ImageView> unavailableImageView;
    std::shared_ptr<platform::ui::StackView> expandStackView;
    std::shared_ptr<platform::ui::StackView> castContainerStackView;
    std::shared_ptr<platform::ui::StackView> relatedContainerStackView;
    std::shared_ptr<platform::ui::StackView> relatedLinksStackView;
    std::shared_ptr<platform::ui::StackView> aboveTheFoldStack;
    std::vector<std::shared_ptr<plume::PlumeTextStyledLabel>> descriptionTextLabels;
    std::vector<std::shared_ptr<VelkLinkButton>> shareButtons;
    std::vector<std::shared_ptr<platform::ui::ImageView>> classificationImageViews;
    std::vector<std::shared_ptr<platform::ui::ImageView>> audioDescriptionImageViews;
    std::vector<std::shared_ptr<platform::ui::ImageView>> closedCaptionImageViews;
    std::vector<std::shared_ptr<platform::ui::View>> activeViewWhenRegularWidth;
    std::shared_ptr<platform::ui::StackView> descriptionCompactWidthStackView;
    std::shared_ptr<platform::ui::LayoutConstraint> bottomPaddingConstraint;
    std::vector<std::shared_ptr<plume::PlumeTextStyledLabel>> classificationAdviceLabels;
    std::shared_ptr<platform::ui::LayoutConstraint> classificationImageViewWidthConstraint;
    std::shared_ptr<platform::ui::LayoutConstraint> classificationImageViewHeightConstraint;
    std::shared_ptr<platform::ui::LayoutConstraint> audioDescriptionImageViewWidthConstraint;
    std::shared_ptr<platform::ui::LayoutConstraint> audioDescriptionImageViewHeightConstraint;
    std::shared_ptr<platform::ui::LayoutConstraint> closedCaptionImageViewWidthConstraint;
    std::shared_ptr<platform::ui::LayoutConstraint> closedCaptionImageViewHeightConstraint;

    // State.
    platform::DurationFormatter timeFormatter;
    std::optional<std::vector<AccessibilityItemEntry>> relatedAccessibilityViewItems;
    std::optional<AccessibilityItemEntry> collapseExpandAccessibilityViewItem;
    std::optional<AccessibilityItemEntry> playButtonAccessibilityViewItem;
    std::optional<TargetEvent> shareEvent;
    double descriptionCompactWidthSpacing = 0;
    std::string audioDescriptionText;
    std::string classificationAdviceText;
    std::string broadcastAvailableText;
    bool isCollapsed = false;
    bool isRegularWidth = false;
    std::optional<std::string> resumeProgressText;

    void awakeFromNib() override;

    // One episode or extra: its row view model, read as the row is configured.
    struct Value {
        VelkBrandTheme theme;
        bool isRegularWidth = false;
        std::shared_ptr<VelkShowVideoItemViewModel> item;
        std::string accessibilityIdentifier;
    };
    struct Events {
        TargetEvent collapseExpand;
        TargetEvent link;
        TargetEvent share;
    };
    // A value without an item leaves the row as it was.
    void configure(const Value& value, const Events& events);
    void refreshBackgrounds();
    void refreshCollapseExpandButton(const VelkShowCollapseExpandItem& item, const TargetEvent& event);
    void refreshStatusTag(const std::optional<VelkStatusTheme>& item);
    void refreshPlayButton(const std::optional<VelkLink>& playLink, const TargetEvent& event);
    void refreshKeyartImage(const std::optional<platform::Url>& url);
    void refreshDurationTime(const std::optional<VelkShowVideoDurationItem>& item);
    void refreshResumeTime(std::optional<float> percentage,
                           const std::optional<std::string>& progressAccessible);
    void refreshPrimaryTitle(const std::string& title);
    void refreshClassification(const std::optional<ClassificationDescription>& item);
    void refreshClassificationAdvice(const std::optional<std::string>& text);
    void refreshClosedCaption(const std::optional<BadgeDescription>& item);
    void refreshAudioDescription(const std::optional<BadgeDescription>& item,
                                 const std::string& adAccessibilityText);
    void refreshBroadcastAvailableText(const std::optional<std::string>& text);
    void refreshDescription(const std::optional<std::string>& text);
    void refreshShareButton(const std::optional<VelkLink>& link, const TargetEvent& event);
    void refreshCast(const std::optional<VelkShowCastItem>& item);
    void refreshRelatedLinkButtons(const std::optional<VelkShowLinksItem>& item, const TargetEvent& event);
    void refreshUnavailable(const std::optional<std::string>& text);
    void refreshForSizeClass();
    void refreshCollapseExpandConstraints(bool isCollapsed);
    // Selecting the row plays, as a tap on its play button does.
    void playSelectedEpisode();

    void refreshAccessibility(const std::optional<std::string>& allyIdentifier);
    void refreshAccessibilityLargerTextEnabled(const UIAccessibilityEnvironment& accessibilityEnvironment);
    // Composed on every read; the stored label plays no part.
    std::optional<std::string> accessibilityLabel() const override;

private:
    std::optional<AccessibilityItemEntry> shareButtonAccessibilityItem() const;
    std::optional<std::string> closedCaptionsText() const;
    std::optional<std::string> classificationText() const;
    std::optional<std::string> statusText() const;
    std::optional<std::string> durationText() const;
    std::optional<std::string> descriptionText() const;
    std::optional<std::string> castText() const;
};

void registerVelkShowSeriesCellLayout();

} // namespace tovix
