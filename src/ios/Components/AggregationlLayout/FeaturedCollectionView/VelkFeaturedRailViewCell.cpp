/*
 * Assembles the view tree of a carousel card, keeps its spacing and shades in step with its
 * content, and passes button taps on. create() makes the cell and then runs build(), which adds
 * the views, keeps the two centre constraints that the parallax moves, and ends by applying the
 * stored arrangement and wiring the buttons. Later setLayout calls switch the arrangement without
 * rebuilding the tree. The hidden flags of the labels are the shared state: updateContentSpacing
 * and makeGradientViewConstraints read them, so both have to run after those flags change.
 */
#include "src/ios/Components/AggregationlLayout/FeaturedCollectionView/VelkFeaturedRailViewCell.hpp"

#include "platform/core/Fatal.hpp"
#include "platform/ui/ConstraintMaker.hpp"
#include "src/ios/Components/AggregationlLayout/FeaturedCollectionView/VelkFeaturedRailView.hpp"
#include "src/ios/Extensions/AccessibilitySupport.hpp"
#include "src/ios/Extensions/UIColorExtensions.hpp"
#include "src/ios/Extensions/UIImageDrawing.hpp"
#include "src/ios/Resources/VelkIconAsset.hpp"

namespace tovix {

using platform::ui::ConstraintMaker;
using platform::ui::ControlState;

namespace {
constexpr double contentHorozontalPadding = 32;
constexpr double shadeAboveAnchor = 200;

// One builder statement can stand for several layout constraints; the first is enough here because
// a single centre line is asked for. An empty list gives null, which the parallax methods check
// before they write a constant.
std::shared_ptr<platform::ui::LayoutConstraint> first(const std::shared_ptr<platform::ui::BuilderConstraint>& handle) {
    const auto& list = handle->layoutConstraints();
    return list.empty() ? nullptr : list.front();
}

void fixedHeight(const std::shared_ptr<platform::ui::View>& spacer, double height) {
    spacer->makeConstraints([&](ConstraintMaker& m) { m.height().equalTo(height); });
}
} // namespace

const std::string& VelkFeaturedRailViewCell::reuseIdentifier() {
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const std::string id = std::string("VelkFeaturedRailViewCell") + "_Id";
    return id;
}

std::shared_ptr<VelkFeaturedRailViewCell> VelkFeaturedRailViewCell::create(platform::ui::Rect frame) {
    // Two steps are needed: build() calls shared_from_this, which works only once a shared_ptr
    // owns the cell, so the constructor cannot do this work itself.
    auto cell = std::make_shared<VelkFeaturedRailViewCell>(frame);
    cell->build();
    return cell;
}

std::shared_ptr<VelkFeaturedRailViewCell> VelkFeaturedRailViewCell::decode(const platform::ui::Coder&) {
    platform::fatal("init(coder:) has not been implemented");
}

VelkFeaturedRailViewCell::VelkFeaturedRailViewCell(platform::ui::Rect frame) { setFrame(frame); }

void VelkFeaturedRailViewCell::build() {
    auto content = contentView();
    auto self = std::static_pointer_cast<VelkFeaturedRailViewCell>(shared_from_this());
    // 1.
    content->setClipsToBounds(true);
    content->setBackgroundColor(UIColor::tovixDarkCharcoal());
    setBackgroundColor(UIColor::tovixDarkCharcoal());
    // 2. The image container overflows the card; its centre constant is the image parallax.
    content->addSubview(imageContainer);
    // Filled inside the two constraint blocks below and read right after them, so the blocks have
    // to run before makeConstraints returns.
    std::shared_ptr<platform::ui::BuilderConstraint> imageCenter, contentCenter;
    imageContainer->makeConstraints([&](ConstraintMaker& m) {
        m.top().equalTo(content);
        m.bottom().equalTo(content);
        // The container is centred, so half of the extra width lies beyond each side of the card.
        // That is the room the image has to drift before an edge of it would come into view.
        m.width().equalTo(content).offset(VelkFeaturedRailView::itemOverflowWidth);
        imageCenter = m.centerX().equalTo(content).constraint();
    });
    imageCenterX_ = first(imageCenter);
    // 3.
    imageContainer->addSubview(imageView);
    imageView->setContentMode(platform::ui::ContentMode::scaleAspectFill);
    imageView->setClipsToBounds(true);
    imageView->setAccessibilityIgnoresInvertColors(true);
    // 4. The content area's centre constant is the content parallax; its top is free.
    content->addSubview(contentContainerView);
    contentContainerView->makeConstraints([&](ConstraintMaker& m) {
        m.bottom().equalTo(content).offset(-64);
        // Centred with 64 points taken off, which leaves 32 on each side: a card 390 points wide
        // gets a content area of 326. With no top constraint, the area's height comes from the
        // text and the buttons, and it grows upwards from its fixed bottom.
        m.width().equalTo(content).offset(-2 * contentHorozontalPadding);
        contentCenter = m.centerX().equalTo(content).constraint();
    });
    contentCenterX_ = first(contentCenter);
    // 5.
    contentContainerView->addSubview(playButton);
    playButton->setBackgroundColor(platform::ui::Color::white());
    playButton->setTintColor(platform::ui::Color::black());
    playButton->setImage(UIImage::icon(VelkIconAsset::playFilled), ControlState::normal());
    playButton->layer()->setCornerRadius(4);
    playButton->setIsAccessibilityElement(true);
    playButton->setElementKey("watch");
    // Set once, since neither arrangement touches the play button's insets; those of the
    // information button change with the arrangement.
    applyButtonInsets(*playButton);
    // 6.
    contentContainerView->addSubview(inforButtonContainer);
    // The button sits in a container of its own so that an arrangement can either centre it in the
    // free space beside the play button or let it give the container its size.
    inforButtonContainer->addSubview(infoButton);
    infoButton->setTintColor(platform::ui::Color::white());
    infoButton->setImage(UIImage::icon(VelkIconAsset::info), ControlState::normal());
    infoButton->layer()->setCornerRadius(4);
    infoButton->setIsAccessibilityElement(true);
    infoButton->setElementKey("more-info");
    // 7.
    contentContainerView->addSubview(addToWatchlistButtonContainer);
    addToWatchlistButtonContainer->addSubview(addToWatchlistButton);
    addToWatchlistButton->setTintColor(platform::ui::Color::white());
    addToWatchlistButton->layer()->setCornerRadius(4);
    addToWatchlistButton->setIsAccessibilityElement(true);
    addToWatchlistButton->setElementKey("add-to-watch-list");
    // 8.
    contentContainerView->addSubview(contentStackView_);
    contentStackView_->setAxis(platform::ui::LayoutAxis::vertical);
    contentStackView_->setAlignment(platform::ui::StackViewAlignment::fill);
    // As an accessibility element itself, the stack is read as one item and the labels inside it
    // are not reached one by one.
    contentStackView_->setIsAccessibilityElement(true);
    // 9. The badge is as wide as its text, at the left of its row.
    statusView->addSubview(statusLabel);
    statusLabel->makeConstraints([&](ConstraintMaker& m) { m.edges().equalTo(statusView).inset(4); });
    statucContainer->addSubview(statusView);
    statusView->makeConstraints([&](ConstraintMaker& m) {
        m.left().equalTo(statucContainer);
        m.top().equalTo(statucContainer);
        m.bottom().equalTo(statucContainer);
    });
    contentStackView_->addArrangedSubview(statucContainer);
    // 10.
    contentStackView_->addArrangedSubview(statusSpacer);
    // The gaps are rows of their own, not stack spacing, because a stack view closes up over a
    // hidden row: hiding the spacer takes its 6 points away as well.
    fixedHeight(statusSpacer, 6);
    contentStackView_->addArrangedSubview(kickerTitleLabel);
    kickerTitleLabel->setPlumeTextStyleName(plume::PlumeTextStyleName::bodyCard);
    kickerTitleLabel->setTextColor(platform::ui::Color::white().withAlphaComponent(0.9));
    contentStackView_->addArrangedSubview(kickerTitleSpacer);
    fixedHeight(kickerTitleSpacer, 6);
    contentStackView_->addArrangedSubview(primaryLabel);
    primaryLabel->setNumberOfLines(3);
    primaryLabel->setPlumeTextStyleName(plume::PlumeTextStyleName::headlineXLarge);
    primaryLabel->setTextColor(platform::ui::Color::white());
    contentStackView_->addArrangedSubview(primaryTitleSpacer);
    fixedHeight(primaryTitleSpacer, 10);
    contentStackView_->addArrangedSubview(secondaryLabel);
    secondaryLabel->setNumberOfLines(2);
    secondaryLabel->setPlumeTextStyleName(plume::PlumeTextStyleName::bodyCardBold);
    secondaryLabel->setTextColor(platform::ui::Color::white());
    contentStackView_->addArrangedSubview(secondaryLabelSpacer);
    fixedHeight(secondaryLabelSpacer, 8);
    contentStackView_->addArrangedSubview(tertiaryLabel);
    tertiaryLabel->setNumberOfLines(2);
    tertiaryLabel->setPlumeTextStyleName(plume::PlumeTextStyleName::bodyCard);
    tertiaryLabel->setTextColor(platform::ui::Color::white());
    // 11. Above the image, below the content.
    content->insertSubviewBelow(bottomGradientView_, contentContainerView);
    // The shade has no constraints yet. makeGradientViewConstraints adds them, as its top depends
    // on whether the kicker is hidden.
    auto charcoal = UIColor::tovixDarkCharcoal();
    // The stops share one colour and differ in alpha alone, so the fade does not pass through
    // another tint.
    bottomGradientView_->setColors({charcoal.withAlphaComponent(0), charcoal.withAlphaComponent(0.9),
                                    charcoal.withAlphaComponent(1)});
    // 12. Clear right of the centre towards the top, darker towards the edges.
    imageContainer->addSubview(radialGradientView_);
    // Tied to the image view and not to the card, so this shade follows the image's size in either
    // arrangement and drifts along with it.
    radialGradientView_->makeConstraints([&](ConstraintMaker& m) { m.edges().equalTo(imageView); });
    radialGradientView_->setColors(VelkGradientView::tovixDarkCharcoalGradientColors());
    radialGradientView_->setDirection(VelkGradientDirection::radial({0.68, 0.3}, {0, 1}));
    // 13.
    setLayout(layout_);
    // 14.
    for (const auto& button : {playButton, infoButton, addToWatchlistButton})
        button->addTarget(self, "didTapButtonWithButton:", &VelkFeaturedRailViewCell::didTapButton,
                          platform::ui::ControlEvents::touchUpInside());
    // 15. Decided once: the third line keeps its size.
    if (isAccessibilityCategorySetAboveSmall(*contentStackView_)) {
        kickerTitleLabel->setAdjustsFontSizeToFitWidth(true);
        primaryLabel->setAdjustsFontSizeToFitWidth(true);
        secondaryLabel->setAdjustsFontSizeToFitWidth(true);
    }
}

// The value is stored before the arrangement is applied because applyLargeLayout reads its ratio
// from layout_. Setting the same layout again is harmless, as the constraints are remade and not
// added to.
void VelkFeaturedRailViewCell::setLayout(const VelkFeaturedRailViewLayout& layout) {
    layout_ = layout;
    if (layout_.isSmall())
        applySmallLayout();
    else
        applyLargeLayout();
}

void VelkFeaturedRailViewCell::setContentAlpha(double alpha) {
    // The comparison is exact and is made with the last value set here, which starts at 1. A first
    // call with 1 therefore writes nothing, and an alpha written straight to the view would go
    // unnoticed.
    double old = contentAlpha_;
    contentAlpha_ = alpha;
    if (alpha != old)
        contentContainerView->setAlpha(alpha);
}

// Has to run after the labels and the badge are shown or hidden. The gap under the primary label
// stays if either of the two lower lines is visible, the one between those lines only if both are.
// With the secondary line hidden and the tertiary shown, the 10 point gap stays and the 8 point
// gap goes, so the tertiary line sits 10 points below the primary.
void VelkFeaturedRailViewCell::updateContentSpacing() {
    statusSpacer->setHidden(statusView->isHidden());
    kickerTitleSpacer->setHidden(kickerTitleLabel->isHidden());
    primaryTitleSpacer->setHidden(secondaryLabel->isHidden() && tertiaryLabel->isHidden());
    secondaryLabelSpacer->setHidden(secondaryLabel->isHidden() || tertiaryLabel->isHidden());
}

// Run this again whenever the kicker is shown or hidden, since the anchor is chosen at the time of
// the call. Remaking drops the constraints tied to the former anchor.
void VelkFeaturedRailViewCell::makeGradientViewConstraints() {
    std::shared_ptr<platform::ui::View> anchor =
        kickerTitleLabel->isHidden() ? contentContainerView : std::static_pointer_cast<platform::ui::View>(kickerTitleLabel);
    auto content = contentView();
    bottomGradientView_->remakeConstraints([&](ConstraintMaker& m) {
        m.left().equalTo(content);
        m.bottom().equalTo(content);
        m.right().equalTo(content);
        // A negative offset moves the top up: an anchor at 300 puts it at 100. An anchor at 150
        // would put it at -50, and the part above the card is then cut off by the content view's
        // clipping.
        m.top().equalTo(anchor->topAnchor()).offset(-shadeAboveAnchor);
    });
}

void VelkFeaturedRailViewCell::applyButtonInsets(platform::ui::Button& button) {
    // The image and title insets push the icon and the text apart. They do not count in the
    // button's own size, so the wide content insets provide the room for that shift.
    button.setImageEdgeInsets({0, -8, 0, 0});
    button.setTitleEdgeInsets({0, 0, 0, -8});
    button.setContentEdgeInsets({12, 36, 12, 36});
}

void VelkFeaturedRailViewCell::removeButtonInsets(platform::ui::Button& button) {
    button.setImageEdgeInsets({});
    button.setTitleEdgeInsets({});
    button.setContentEdgeInsets({});
}

// One handler serves the three buttons and tells them apart by identity. A button without a link
// does nothing, and this is checked before the watchlist button is switched off.
void VelkFeaturedRailViewCell::didTapButton(platform::ui::Control& sender) {
    auto* button = dynamic_cast<VelkLinkButton*>(&sender);
    if (!button || !button->link())
        return;
    // A copy, so the delegate can give the button another link during the call without changing
    // the one it was handed.
    auto link = *button->link();
    auto d = delegate();
    if (button == playButton.get()) {
        if (d)
            d->didTapPlayButton(link);
    } else if (button == infoButton.get()) {
        if (d)
            d->didTapInfoButton(link);
    } else if (button == addToWatchlistButton.get()) {
        // Only the carousel's completion or a new configuration turns it back on.
        addToWatchlistButton->setUserInteractionEnabled(false);
        if (d)
            d->didTapAddToWatchlistButton(std::static_pointer_cast<VelkFeaturedRailViewCell>(shared_from_this()));
    }
}

} // namespace tovix
