#pragma once
// The main video row of the show page: key art, titles, description, badges, advice,
// availability, the hero play control with resume progress, a share button and an overlay when
// the video is unavailable. The screen reader reads the block as one button (secondary title,
// badges, advice, description, availability, play value, joined with ", ") with a play and a
// share action. The row is never shown selected.
// Layout file "VelkShowMainVideoCell" (registerVelkShowMainVideoCellLayout(); the hero play
// view's own layout file must be registered too). Main thread only.
#include <memory>
#include <optional>
#include <string>

#include "design-components/src/common/PlumeTextStyledLabel.hpp"
#include "platform/core/Url.hpp"
#include "platform/ui/ImageView.hpp"
#include "platform/ui/LayoutConstraint.hpp"
#include "platform/ui/ProgressView.hpp"
#include "platform/ui/StackView.hpp"
#include "platform/ui/TableView.hpp"
#include "src/ios/Components/PlumeVideoHeroPlayView/PlumeVideoHeroPlayView.hpp"
#include "src/ios/Extensions/AccessibilitySupport.hpp"
#include "src/ios/Protocols/VelkUIConfigurable.hpp"
#include "src/ios/Screens/Show/Cells/ShowCellSupport.hpp"
#include "src/shared/Routing/VelkLinkButton.hpp"

namespace tovix {

class VelkShowMainVideoCell : public platform::ui::TableViewCell,
                              public showcells::OwnThemeable,
                              public VelkUIConfigurable {
public:
    // "VelkShowMainVideoCell_Id".
    static const std::string& reuseIdentifier();
    explicit VelkShowMainVideoCell(CellStyle style = CellStyle::default_, std::string reuseIdentifier = {});
    const char* kindName() const override { return "VelkShowMainVideoCell"; }

    // Outlets (every one required except classificationCCStackView).
    std::shared_ptr<platform::ui::View> backgroundPlateView;
    std::shared_ptr<platform::ui::ImageView> keyartImageView;
    std::shared_ptr<plume::PlumeTextStyledLabel> videoPrimaryTitleLabel;
    std::shared_ptr<plume::PlumeTextStyledLabel> videoSecondaryTitleLabel;
    std::shared_ptr<plume::PlumeTextStyledLabel> videoDescriptionTextLabel;
    std::shared_ptr<platform::ui::StackView> classificationCCStackView;
    std::shared_ptr<platform::ui::ImageView> audioDescriptionImageView;
    std::shared_ptr<platform::ui::ImageView> closedCaptionImageView;
    std::shared_ptr<platform::ui::ImageView> classificationImageView;
    std::shared_ptr<plume::PlumeTextStyledLabel> classificationAdvice;
    std::shared_ptr<plume::PlumeTextStyledLabel> broadcastAvailableTextLabel;
    std::shared_ptr<PlumeVideoHeroPlayView> heroPlayButton;
    std::shared_ptr<platform::ui::ProgressView> progressView;
    std::shared_ptr<VelkLinkButton> shareButton;
    std::shared_ptr<platform::ui::View> unavailableContainer;
    std::shared_ptr<platform::ui::ImageView> unavailableImageView;
    std::shared_ptr<plume::PlumeTextStyledLabel> unavailableLabel;
    std::shared_ptr<platform::ui::LayoutConstraint> classificationImageViewWidthConstraint;
    std::shared_ptr<platform::ui::LayoutConstraint> classificationImageViewHeightConstraint;
    std::shared_ptr<platform::ui::LayoutConstraint> audioDescriptionImageViewWidthConstraint;
    std::shared_ptr<platform::ui::LayoutConstraint> audioDescriptionImageViewHeightConstraint;
    std::shared_ptr<platform::ui::LayoutConstraint> closedCaptionImageViewWidthConstraint;
    std::shared_ptr<platform::ui::LayoutConstraint> closedCaptionImageViewHeightConstraint;
    std::shared_ptr<platform::ui::LayoutConstraint> shareButtonWidthConstraint;

    // Stored state.
    std::optional<AccessibilityItemEntry> playButtonAccessibilityViewItem;
    std::optional<AccessibilityItemEntry> shareButtonAccessibilityViewItem;
    bool isRegularWidth = false;
    std::string audioDescriptionText;

    void awakeFromNib() override;
    // Selection never shows: the row reads as not selected whatever the table sets.
    void setSelected(bool selected, bool animated) override;

    // What the row shows of the page's main video.
    struct Value {
        VelkBrandTheme theme;
        bool isRegularWidth = false;
        std::optional<std::string> primaryTitle;
        std::optional<std::string> secondaryTitle;
        std::optional<std::string> description;
        std::optional<ClassificationDescription> classification;
        std::optional<std::string> classificationAdvice;
        std::optional<BadgeDescription> closedCaption;
        std::optional<BadgeDescription> audioDescription;
        std::string audioDescriptionAccessibilityText;
        std::optional<VelkLink> share;
        std::optional<platform::Url> keyartImageUrl;
        std::optional<std::string> availableText;
        std::optional<PlayDescription> play;
        std::optional<float> progress;
        std::optional<std::string> unavailableText;
    };
    struct Events {
        TargetEvent share;
        TargetEvent link;
    };
    void configure(const Value& value, const Events& events);
    void refreshBackgroundViews();
    void refreshPrimaryTitle(const std::optional<std::string>& title);
    void refreshSecondaryTitle(const std::optional<std::string>& title);
    void refreshDescription(const std::optional<std::string>& text);
    void refreshClassificationImage(const std::optional<ClassificationDescription>& item);
    void refreshClassificationAdvice(const std::optional<std::string>& text);
    void refreshClosedCaptionImage(const std::optional<BadgeDescription>& item);
    void refreshAudioDescriptionImage(const std::optional<BadgeDescription>& item,
                                      const std::string& adAccessibilityText);
    void refreshShare(const std::optional<VelkLink>& link, const TargetEvent& event);
    void refreshKeyartImage(const std::optional<platform::Url>& url);
    void refreshAvailableText(const std::optional<std::string>& text);
    void refreshVideoPlay(const std::optional<PlayDescription>& item, const TargetEvent& event);
    void refreshProgress(std::optional<float> progressPercent);
    void refreshUnavailable(const std::optional<std::string>& text);
    void refreshAccessibility();
    void refreshAccessibilityLargerTextEnabled(const UIAccessibilityEnvironment& accessibilityEnvironment);
    // Fires the play control's actions, as a tap on it does.
    void performVideoPlaying();
};

void registerVelkShowMainVideoCellLayout();

} // namespace tovix
