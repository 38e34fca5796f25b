#pragma once
// The summary row of the show page: title, genre line, watchlist and share buttons, description,
// badge row with advice and audio-description note, availability text, director and cast lines,
// find-us and related link groups, and the show more / show less control that collapses the
// block. On regular width the first column takes a share of the table's width. The cell keeps no
// content of its own: every configuration sets every element again, and the controller receives
// every button's action (VelkShowSummaryCellEvents).
//
// The screen reader reads the block in a fixed order (collapsed: 5 entries, expanded: up to 12
// plus the link buttons); after a toggle the focus moves 0.3 s later. At the accessibility text
// sizes the block is laid out again; its extra constraints are made once per cell and only
// switched on later configurations.
// Layout file "VelkShowSummaryCell" (registerVelkShowSummaryCellLayout()). Main thread only.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "design-components/src/common/PlumeTextStyledLabel.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/ImageView.hpp"
#include "platform/ui/LayoutConstraint.hpp"
#include "platform/ui/StackView.hpp"
#include "platform/ui/TableView.hpp"
#include "src/ios/Extensions/AccessibilitySupport.hpp"
#include "src/ios/Protocols/VelkDeviceAccessible.hpp"
#include "src/ios/Protocols/VelkUIConfigurable.hpp"
#include "src/ios/Screens/Show/Cells/ShowCellSupport.hpp"
#include "src/ios/Screens/Show/ViewModel/VelkShowSummaryDataSource.hpp"
#include "src/shared/Components/GradientView/VelkGradientView.hpp"
#include "src/shared/Routing/VelkLinkButton.hpp"

namespace tovix {

// The controller's entry points that the summary's buttons reach.
class VelkShowSummaryCellEvents {
public:
    virtual ~VelkShowSummaryCellEvents() = default;
    virtual void handleWatchListTapped(const Sender& sender) = 0;
    virtual void handleShareTapped(const Sender& sender) = 0;
    virtual void handleVelkLink(const Sender& sender) = 0;
    virtual void handleShowMoreLessButtonTapped(const Sender& sender) = 0;
};

class VelkShowSummaryCell : public platform::ui::TableViewCell,
                            public showcells::OwnThemeable,
                            public VelkDeviceAccessible,
                            public VelkUIConfigurable {
public:
    static constexpr double focusDelay = 0.3;

    // "VelkShowSummaryCell_Id".
    static const std::string& reuseIdentifier();
    explicit VelkShowSummaryCell(CellStyle style = CellStyle::default_, std::string reuseIdentifier = {});
    const char* kindName() const override { return "VelkShowSummaryCell"; }

    // Outlets.
    std::shared_ptr<platform::ui::StackView> topicsAndButtonsStackView;
    std::shared_ptr<platform::ui::StackView> directorStackView;
    std::shared_ptr<platform::ui::StackView> availableStackView;
    std::shared_ptr<platform::ui::StackView> castStackView;
    std::shared_ptr<platform::ui::StackView> relatedStackView;
    std::shared_ptr<platform::ui::StackView> relatedLinksStackView;
    std::shared_ptr<platform::ui::StackView> findUsStackView;
    std::shared_ptr<platform::ui::StackView> findUsLinkView;
    std::shared_ptr<platform::ui::StackView> secondColumnStack;
    std::shared_ptr<platform::ui::StackView> availableInfoStackView;
    std::shared_ptr<platform::ui::LayoutConstraint> activeWhenExpandedRegularWidth;
    std::shared_ptr<platform::ui::LayoutConstraint> activeWhenExpandedCompactWidth;
    std::shared_ptr<platform::ui::LayoutConstraint> activeWhenCollapsedRegularWidth;
    std::shared_ptr<platform::ui::LayoutConstraint> activeWhenCollapsedCompactWidth;
    std::shared_ptr<platform::ui::LayoutConstraint> activeWhenShowHideButtonContainerHidden;
    std::shared_ptr<platform::ui::LayoutConstraint> topicsAndButtonsSpacerWidthConstraint;
    std::vector<std::shared_ptr<platform::ui::LayoutConstraint>> firstColumnWidthConstraints;
    std::shared_ptr<plume::PlumeTextStyledLabel> showTitleLabel;
    std::shared_ptr<platform::ui::View> contextualPhrasesContainerView;
    std::shared_ptr<plume::PlumeTextStyledLabel> contextualPhrasesLabel;
    std::shared_ptr<VelkLinkButton> watchListButton;
    std::shared_ptr<VelkLinkButton> shareButton;
    std::shared_ptr<plume::PlumeTextStyledLabel> descriptionLabel;
    std::shared_ptr<platform::ui::ImageView> classificationImageView;
    std::shared_ptr<platform::ui::ImageView> closedCaptionImageView;
    std::shared_ptr<plume::PlumeTextStyledLabel> availableLabel;
    std::shared_ptr<platform::ui::ImageView> audioDescriptionImageView;
    std::shared_ptr<platform::ui::LayoutConstraint> classificationAdviceWidthContraints;
    std::shared_ptr<plume::PlumeTextStyledLabel> audioDescriptionInfoLabel;
    std::shared_ptr<platform::ui::LayoutConstraint> audioDescriptionInfoLabelWidthConstraint;
    std::shared_ptr<platform::ui::LayoutConstraint> classificationImageViewWidthConstraint;
    std::shared_ptr<platform::ui::LayoutConstraint> closedCaptionImageViewWidthConstraint;
    std::shared_ptr<plume::PlumeTextStyledLabel> directorTitleLabel;
    std::shared_ptr<plume::PlumeTextStyledLabel> directorNameLabel;
    std::shared_ptr<plume::PlumeTextStyledLabel> castTitleLabel;
    std::shared_ptr<plume::PlumeTextStyledLabel> castNamesLabel;
    std::shared_ptr<plume::PlumeTextStyledLabel> relatedTitleLabel;
    std::shared_ptr<plume::PlumeTextStyledLabel> findUsTitleLabel;
    std::shared_ptr<platform::ui::LayoutConstraint> watchlistContextualPhrasesLayoutConstraint;
    std::shared_ptr<platform::ui::View> showMoreLessContainer;
    std::shared_ptr<plume::PlumeTextStyledLabel> showMoreLessTitleLabel;
    std::shared_ptr<platform::ui::Button> showMoreLessButton;
    std::shared_ptr<platform::ui::ImageView> showMoreLessImageView;
    std::shared_ptr<VelkGradientView> collapsedGradientView;
    std::shared_ptr<platform::ui::View> collapsedGradientExtensionView;
    std::shared_ptr<VelkGradientView> topDarkenGradientView;
    std::shared_ptr<plume::PlumeTextStyledLabel> classificationAdviceLabel;

    // State the controller sets before configuring.
    bool isSummaryCollapsed = false;
    bool isRegularWidth = false;

    const std::optional<double>& firstColumnWidth() const { return firstColumnWidth_; }
    // Every assignment is applied at once: none deactivates the first-column constraints, a
    // value becomes their constant and activates them.
    void setFirstColumnWidth(std::optional<double> width);

    void awakeFromNib() override;

    struct Value {
        VelkBrandTheme theme;
        bool isRegularWidth = false;
        bool isSummaryCollapsed = false;
        // The table's width.
        double width = 0;
        std::shared_ptr<const VelkShowSummaryDataSource> summary;
    };
    void configure(const Value& value, const std::shared_ptr<VelkShowSummaryCellEvents>& events);
    void refreshFirstColumn(double width);
    void configureVelkShowSummaryCell(const std::shared_ptr<VelkShowSummaryCellEvents>& sender,
                                      const VelkShowSummaryDataSource& viewModel);
    void refreshAccessibilityFocus(bool isSummaryCollapsed);

    void refreshShow(const std::optional<std::string>& title,
                     const std::optional<std::string>& accessibilityText);
    void refreshContextualPhrases(const std::string& text,
                                  const std::optional<std::string>& accessibilityText);
    void refreshDescription(const std::optional<std::string>& text);
    void refreshWatchListButton(const std::optional<VelkLink>& link, const TargetEvent& event,
                                bool isWatchlistButtonAvailable);
    void refreshShareButton(const std::optional<VelkLink>& link, const TargetEvent& event);
    void refreshClassificationImage(const std::optional<ClassificationDescription>& item);
    void refreshClassificationAdvice(const std::optional<std::string>& text);
    void refreshClosedCaption(const std::optional<BadgeDescription>& item);
    void refreshAudioDescription(const std::optional<BadgeDescription>& item,
                                 const std::optional<std::string>& infoText);
    void refreshAvaiabilityText(const std::optional<std::string>& availableText);
    void refreshDirector(const std::optional<VelkShowSummaryDirectorItem>& item);
    void refreshCasts(const std::optional<VelkShowSummaryCastsItem>& item);
    void refreshRelatedLinkButtons(const std::optional<VelkShowLinksItem>& item, const TargetEvent& event);
    void refreshFindUs(const std::optional<VelkShowLinksItem>& item, const TargetEvent& event);
    void refreshShowMoreLessButton(const std::optional<VelkShowMoreLessItem>& item, const TargetEvent& event);
    void refreshSummaryCollapseExpandConstraints();
    void refreshGradients(bool isSummaryDarkenBackground);
    void refreshLayout(double width);
    void refreshAccessibility(bool isSummaryCollapsed,
                              const std::optional<std::string>& availableInfoAccessibilityText);
    void refreshAccessibilityLargerTextEnabled(const UIAccessibilityEnvironment& accessibilityEnvironment);

    // The constraints of the larger-text layout, made by its first run (tests read them).
    struct LargerTextConstraints {
        std::vector<std::shared_ptr<platform::ui::LayoutConstraint>> contextualPhrasesZero;
        std::vector<std::shared_ptr<platform::ui::LayoutConstraint>> contextualPhrasesMinimum;
        std::vector<std::shared_ptr<platform::ui::LayoutConstraint>> showTitleMinimum;
        std::shared_ptr<platform::ui::LayoutConstraint> watchListTop;
        std::shared_ptr<platform::ui::LayoutConstraint> showMoreLessTop;
        std::vector<std::shared_ptr<platform::ui::LayoutConstraint>> audioDescriptionMinimum;
        std::vector<std::shared_ptr<platform::ui::LayoutConstraint>> audioDescriptionInfoMinimum;
    };
    const std::optional<LargerTextConstraints>& largerTextConstraints() const { return largerText_; }

private:
    void refreshLinkGroup(platform::ui::StackView& group, plume::PlumeTextStyledLabel& title,
                          const std::shared_ptr<platform::ui::StackView>& holder,
                          const std::optional<VelkShowLinksItem>& item, const TargetEvent& event);

    std::optional<double> firstColumnWidth_;
    std::optional<LargerTextConstraints> largerText_;
};

void registerVelkShowSummaryCellLayout();

} // namespace tovix
