#pragma once
// A hero card of the featured carousel: key art, status badge, kicker, three text lines and the
// play, more-information and add-to-watchlist buttons over dark shades, in a small or a large
// arrangement. The view model writes its content each time it is shown (nothing is reset on
// reuse); the carousel fades it through contentAlpha and moves it with updateParallaxOffset,
// which only changes the constants of two constraints made when the cell is built. Taps go to
// the delegate (held weakly); the watchlist button stops taking touches at a tap and only the
// carousel or the view model turns it back on. Main thread only.
#include <memory>
#include <optional>
#include <string>

#include "design-components/src/common/PlumeTextStyledLabel.hpp"
#include "platform/ui/CollectionView.hpp"
#include "platform/ui/ImageView.hpp"
#include "platform/ui/LayoutConstraint.hpp"
#include "platform/ui/StackView.hpp"
#include "platform/ui/ViewController.hpp"
#include "src/ios/Components/AggregationlLayout/FeaturedCollectionView/VelkFeaturedRailViewLayout.hpp"
#include "src/ios/Protocols/VelkDeviceAccessible.hpp"
#include "src/shared/Components/GradientView/VelkGradientView.hpp"
#include "src/shared/Routing/VelkLinkButton.hpp"

namespace tovix {

class VelkFeaturedRailViewCell;

class VelkFeaturedRailViewCellDelegate {
public:
    virtual ~VelkFeaturedRailViewCellDelegate() = default;
    virtual void didTapPlayButton(const VelkLink& link) = 0;
    virtual void didTapInfoButton(const VelkLink& link) = 0;
    virtual void didTapAddToWatchlistButton(const std::shared_ptr<VelkFeaturedRailViewCell>& cell) = 0;
};

class VelkFeaturedRailViewCell final : public platform::ui::CollectionViewCell, public VelkDeviceAccessible {
public:
    static const std::string& reuseIdentifier();
    // init(frame:): builds the card in the small arrangement.
    static std::shared_ptr<VelkFeaturedRailViewCell> create(platform::ui::Rect frame = {});
    // init(coder:) is not supported: stops the program.
    [[noreturn]] static std::shared_ptr<VelkFeaturedRailViewCell> decode(const platform::ui::Coder& coder);
    explicit VelkFeaturedRailViewCell(platform::ui::Rect frame); // through create()
    const char* kindName() const override { return "VelkFeaturedRailViewCell"; }

    // The card's views (built with the cell, living as long as it).
    const std::shared_ptr<platform::ui::ImageView> imageView = platform::ui::ImageView::create();
    const std::shared_ptr<platform::ui::View> imageContainer = platform::ui::View::create();
    const std::shared_ptr<plume::PlumeTextStyledLabel> kickerTitleLabel = plume::PlumeTextStyledLabel::create();
    const std::shared_ptr<plume::PlumeTextStyledLabel> primaryLabel = plume::PlumeTextStyledLabel::create();
    const std::shared_ptr<plume::PlumeTextStyledLabel> secondaryLabel = plume::PlumeTextStyledLabel::create();
    const std::shared_ptr<plume::PlumeTextStyledLabel> tertiaryLabel = plume::PlumeTextStyledLabel::create();
    const std::shared_ptr<plume::PlumeTextStyledLabel> statusLabel = plume::PlumeTextStyledLabel::create();
    const std::shared_ptr<platform::ui::View> statusView = platform::ui::View::create();
    const std::shared_ptr<platform::ui::View> statucContainer = platform::ui::View::create();
    const std::shared_ptr<VelkLinkButton> infoButton = VelkLinkButton::create();
    const std::shared_ptr<platform::ui::View> inforButtonContainer = platform::ui::View::create();
    const std::shared_ptr<VelkLinkButton> playButton = VelkLinkButton::create();
    const std::shared_ptr<VelkLinkButton> addToWatchlistButton = VelkLinkButton::create();
    const std::shared_ptr<platform::ui::View> addToWatchlistButtonContainer = platform::ui::View::create();
    const std::shared_ptr<platform::ui::View> statusSpacer = platform::ui::View::create();
    const std::shared_ptr<platform::ui::View> kickerTitleSpacer = platform::ui::View::create();
    const std::shared_ptr<platform::ui::View> primaryTitleSpacer = platform::ui::View::create();
    const std::shared_ptr<platform::ui::View> secondaryLabelSpacer = platform::ui::View::create();
    const std::shared_ptr<platform::ui::View> contentContainerView = platform::ui::View::create();

    // Every write applies its arrangement: small the small one, medium and large the large one.
    const VelkFeaturedRailViewLayout& layout() const { return layout_; }
    void setLayout(const VelkFeaturedRailViewLayout& layout);
    std::shared_ptr<VelkFeaturedRailViewCellDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<VelkFeaturedRailViewCellDelegate> delegate) { delegate_ = std::move(delegate); }
    // What the carousel's accessibility element reads as the current card's value.
    std::optional<std::string> contentA11YLabel;
    double contentAlpha() const { return contentAlpha_; }
    // Fades the content area (not the image nor the shades); an unchanged value touches nothing.
    void setContentAlpha(double alpha);

    // Each spacer follows the rows around it.
    void updateContentSpacing();
    // The bottom shade starts 200 points above the kicker (or the content area without one).
    void makeGradientViewConstraints();
    // The image drifts by a tenth of the horizontal offset; the content area slides up to 25
    // points (eased out) between 30 % and 60 % of the container's width.
    void updateParallaxOffset(platform::ui::Point offsetPoint, double containerWidth);

    // The shades and the text column, for the arrangement checks.
    const std::shared_ptr<VelkGradientView>& bottomGradientView() const { return bottomGradientView_; }
    const std::shared_ptr<VelkGradientView>& radialGradientView() const { return radialGradientView_; }
    const std::shared_ptr<platform::ui::StackView>& contentStackView() const { return contentStackView_; }
    // The two constraints whose constants the parallax drives.
    const std::shared_ptr<platform::ui::LayoutConstraint>& imageContainerCenterX() const { return imageCenterX_; }
    const std::shared_ptr<platform::ui::LayoutConstraint>& contentContainerCenterX() const { return contentCenterX_; }

private:
    void build();
    void applySmallLayout();
    void applyLargeLayout();
    void applyImageViewParallax(platform::ui::Point offset);
    void applyContentsParallax(double offsetRatio);
    static void applyButtonInsets(platform::ui::Button& button);
    static void removeButtonInsets(platform::ui::Button& button);
    void didTapButton(platform::ui::Control& button);

    VelkFeaturedRailViewLayout layout_ = VelkFeaturedRailViewLayout::small(0);
    std::weak_ptr<VelkFeaturedRailViewCellDelegate> delegate_;
    double contentAlpha_ = 1.0;
    const std::shared_ptr<VelkGradientView> bottomGradientView_ = VelkGradientView::create();
    const std::shared_ptr<VelkGradientView> radialGradientView_ = VelkGradientView::create();
    const std::shared_ptr<platform::ui::StackView> contentStackView_ = platform::ui::StackView::create();
    std::shared_ptr<platform::ui::LayoutConstraint> imageCenterX_, contentCenterX_;
};

} // namespace tovix
