/*
 * Builds a video row in code and fills it from one value, part by part, each refresh method
 * handling a single piece. The theme is set before anything else because the colours and the main
 * title style are read from it. The share and play steps also store entries that the accessibility
 * step later turns into custom actions, and that step reads the finished labels back from the
 * views, so it has to follow the others. Larger-text adjustments come last and change constraints
 * that the layout created and the cell kept.
 */
#include "src/ios/Screens/Show/Cells/VelkShowMainVideoCell.hpp"

#include "design-components/src/common/Assests/PlumeImageAsset.hpp"
#include "platform/ui/ConstraintMaker.hpp"
#include "platform/ui/LayoutFactories.hpp"
#include "platform/vendor/imagecache/WebImage.hpp"
#include "src/ios/Extensions/AccessibilityIds.hpp"
#include "src/ios/Extensions/UIColorExtensions.hpp"
#include "src/ios/Extensions/UIFontExtensions.hpp"

namespace tovix {

namespace ui = platform::ui;

namespace {
constexpr const char* kMainVideoCellLayout = "VelkShowMainVideoCell";
// Side in points of the square classification image at the accessibility text sizes; the layout
// starts it at 24.
constexpr double largerTextClassificationSize = 40;
constexpr double largerTextBadgeSize = 50;
constexpr int largerTextSecondaryTitleLines = 5;

// Absent text clears and hides the label, while an empty string counts as text and leaves the
// label visible. With unlimitedLines false the line count is not touched, so the five lines that
// the larger-text step gives the secondary title survive later refreshes.
void showText(plume::PlumeTextStyledLabel& label, const std::optional<std::string>& text,
              plume::PlumeTextStyleName style, const ui::Color& color, bool unlimitedLines) {
    if (!text) {
        label.setText(std::string());
        label.setHidden(true);
        return;
    }
    // Zero means no line limit, so long text wraps instead of being cut off.
    if (unlimitedLines)
        label.setNumberOfLines(0);
    tovixText(label, {*text, style, color});
    label.setHidden(false);
}
} // namespace

const std::string& VelkShowMainVideoCell::reuseIdentifier() {
    // Built once on first use and derived from the type name, so renaming the class changes the
    // identifier. The layout below creates its cells with this same value.
    static const std::string id = ui::simpleTypeName<VelkShowMainVideoCell>() + "_Id";
    return id;
}

VelkShowMainVideoCell::VelkShowMainVideoCell(CellStyle style, std::string reuseIdentifier)
    : TableViewCell(style, std::move(reuseIdentifier)) {}

void VelkShowMainVideoCell::awakeFromNib() {
    TableViewCell::awakeFromNib();
    auto& share = VELK_OUTLET(kMainVideoCellLayout, shareButton);
    // The title moves 8 points away from the image. The right inset of -8 cancels the left one, so
    // the title is shifted without being squeezed.
    share.setTitleEdgeInsets(ui::EdgeInsets{0, 8, 0, -8});
    // Title insets do not count towards a button's intrinsic width, but content insets do. These 8
    // points make room for the shifted title: content 60 points wide reports 68, which
    // refreshShare then uses as the button's width.
    share.setContentEdgeInsets(ui::EdgeInsets{0, 0, 0, 8});
}

void VelkShowMainVideoCell::setSelected(bool, bool animated) {
    TableViewCell::setSelected(false, animated);
}

void VelkShowMainVideoCell::refreshBackgroundViews() {
    setBackgroundColor(theme().backgroundColor());
    // The plate is the inset panel behind all the content, so it takes the highlight colour while
    // the row around it keeps the page background.
    VELK_OUTLET(kMainVideoCellLayout, backgroundPlateView)
        .setBackgroundColor(theme().cellHighlightBackgroundColor());
}

void VelkShowMainVideoCell::refreshPrimaryTitle(const std::optional<std::string>& title) {
    // The heading style comes from the theme, so it can differ between brands; the secondary title
    // and the description use fixed styles.
    showText(VELK_OUTLET(kMainVideoCellLayout, videoPrimaryTitleLabel), title,
             theme().titleStyle(VelkTovixHeadingStyle::Heading2), theme().primaryTextColor(), false);
}

void VelkShowMainVideoCell::refreshSecondaryTitle(const std::optional<std::string>& title) {
    showText(VELK_OUTLET(kMainVideoCellLayout, videoSecondaryTitleLabel), title,
             plume::PlumeTextStyleName::headlineXSmall, theme().primaryTextColor(), false);
}

void VelkShowMainVideoCell::refreshDescription(const std::optional<std::string>& text) {
    showText(VELK_OUTLET(kMainVideoCellLayout, videoDescriptionTextLabel), text,
             plume::PlumeTextStyleName::body, theme().primaryTextColor(), true);
}

void VelkShowMainVideoCell::refreshClassificationImage(const std::optional<ClassificationDescription>& item) {
    // The result is dropped because the helper below takes the shared pointer, not a reference.
    // The stack view is passed without the macro, being the one outlet that may be missing.
    VELK_OUTLET(kMainVideoCellLayout, classificationImageView);
    // The 2 matches the image's place in the badge row as the layout fills it: audio description
    // 0, closed caption 1, classification 2. Reordering the badges there means changing these
    // numbers too.
    configureClassificationView(classificationImageView, item, classificationCCStackView, 2);
}

void VelkShowMainVideoCell::refreshClassificationAdvice(const std::optional<std::string>& text) {
    auto& label = VELK_OUTLET(kMainVideoCellLayout, classificationAdvice);
    showText(label, text, plume::PlumeTextStyleName::body, theme().primaryTextColor(), true);
    // refreshAccessibility reads this label, not the visible text, so advice shown as "some
    // violence" is spoken as "including some violence".
    if (text)
        label.setAccessibilityLabel("including " + *text);
}

void VelkShowMainVideoCell::refreshClosedCaptionImage(const std::optional<BadgeDescription>& item) {
    VELK_OUTLET(kMainVideoCellLayout, closedCaptionImageView);
    configureClosedCaptionView(closedCaptionImageView, item, classificationCCStackView, 1);
}

void VelkShowMainVideoCell::refreshAudioDescriptionImage(const std::optional<BadgeDescription>& item,
                                                         const std::string& adAccessibilityText) {
    VELK_OUTLET(kMainVideoCellLayout, audioDescriptionImageView);
    configureAudioDescriptionView(audioDescriptionImageView, item, classificationCCStackView, 0);
    // Kept for refreshAccessibility, which reads this string instead of the image's own label. As
    // a plain string it is present even when empty, so it takes a place in the spoken text with or
    // without a badge.
    audioDescriptionText = adAccessibilityText;
}

void VelkShowMainVideoCell::refreshShare(const std::optional<VelkLink>& link, const TargetEvent& event) {
    auto& share = VELK_OUTLET(kMainVideoCellLayout, shareButton);
    auto& width = VELK_OUTLET(kMainVideoCellLayout, shareButtonWidthConstraint);
    share.setLink(link);
    // Without a link the button is configured from a blank item, so it does not go on showing the
    // previous video's title and image.
    ButtonItem item;
    if (link)
        item = ButtonItem(link->title, link->imageResource, link->accessibilityText);
    configureButton(share, item, event);
    // The width can be measured only after configureButton has set the new title and image. The
    // parent is laid out at once, not in the next layout pass, so that the intrinsic size is
    // current when it is copied into the constraint. A hidden button, or one outside a view tree,
    // keeps its former width.
    if (auto parent = share.superview(); parent && !share.isHidden()) {
        parent->setNeedsLayout();
        parent->layoutIfNeeded();
        width.setConstant(share.intrinsicContentSize().width);
    }
    if (link)
        shareButtonAccessibilityViewItem =
            AccessibilityItemEntry{shareButton, AccessibilityItem{VelkAccessibility(*link), event}};
}

void VelkShowMainVideoCell::refreshKeyartImage(const std::optional<platform::Url>& url) {
    auto& imageView = VELK_OUTLET(kMainVideoCellLayout, keyartImageView);
    if (url) {
        platform::imagecache::setImage(keyartImageView, url);
    } else {
        // The running load is cancelled before the image is cleared. In the other order, or
        // without the cancel, a slow download for the video shown earlier in this reused row could
        // still put its picture back.
        platform::imagecache::cancelImageLoad(imageView);
        imageView.setImage(nullptr);
    }
    // Keeps the picture in its true colours when the user turns on Smart Invert.
    imageView.setAccessibilityIgnoresInvertColors(true);
}

void VelkShowMainVideoCell::refreshAvailableText(const std::optional<std::string>& text) {
    auto& label = VELK_OUTLET(kMainVideoCellLayout, broadcastAvailableTextLabel);
    if (!text) {
        label.setHidden(true);
        return;
    }
    // No line limit, as for the description, so a long availability notice wraps.
    label.setNumberOfLines(0);
    tovixText(label, {*text, plume::PlumeTextStyleName::bodySmall, theme().primaryTextColor()});
    label.setHidden(false);
}

void VelkShowMainVideoCell::refreshVideoPlay(const std::optional<PlayDescription>& item,
                                             const TargetEvent& event) {
    auto& play = VELK_OUTLET(kMainVideoCellLayout, heroPlayButton);
    configurePlumePlayButton(play, item, event);
    // Both the item and its link are optional, and the entry is built from the link, so both are
    // tested before the dereference.
    if (item && item->link)
        playButtonAccessibilityViewItem =
            AccessibilityItemEntry{heroPlayButton, AccessibilityItem{VelkAccessibility(*item->link), event}};
}

void VelkShowMainVideoCell::refreshProgress(std::optional<float> progressPercent) {
    configureProgressView(VELK_OUTLET(kMainVideoCellLayout, progressView), progressPercent);
}

void VelkShowMainVideoCell::refreshUnavailable(const std::optional<std::string>& text) {
    auto& container = VELK_OUTLET(kMainVideoCellLayout, unavailableContainer);
    auto& label = VELK_OUTLET(kMainVideoCellLayout, unavailableLabel);
    auto& icon = VELK_OUTLET(kMainVideoCellLayout, unavailableImageView);
    // Cleared before the test, so a video that is available leaves no old message in the hidden
    // overlay.
    label.setText(std::nullopt);
    if (text) {
        tovixText(label, {*text, plume::PlumeTextStyleName::bodyCard, ui::Color::white()});
        icon.setImage(plume::PlumeImageAsset::Error::_32().imageOrNil());
        icon.setTintColor(UIColor::tovixLightGrey());
    }
    // Visibility depends on the text being present, not on its content: an empty string still
    // brings up the overlay with its icon.
    container.setHidden(!text.has_value());
    // At 0.7 opacity the key art and titles stay faintly visible beneath the overlay.
    container.setBackgroundColor(ui::Color::black().withAlphaComponent(0.7));
}

// Has to run after the other refresh methods, because it collects what they left in the labels,
// the badge images, audioDescriptionText and the two stored action entries. Called earlier, it
// would describe the video the row showed before.
void VelkShowMainVideoCell::refreshAccessibility() {
    auto& play = VELK_OUTLET(kMainVideoCellLayout, heroPlayButton);
    auto& share = VELK_OUTLET(kMainVideoCellLayout, shareButton);
    play.setAccessibilityIdentifier(std::string(AccessibilityIds::Show::highlightVideoPlayButton));
    // The page's main video and its play control by their roles, under the keys scripts type
    // (`highlightVideoPlayButton.button1`): its title says WATCH, then RESUME.
    setElementKey(std::string(AccessibilityIds::Show::highlightVideoPlayButton));
    // The inner button may not exist yet, so its key is set only when it does.
    if (play.button())
        play.button()->setElementKey("button1");
    play.setIsAccessibilityElement(true);
    share.setIsAccessibilityElement(true);

    // Absent parts drop out; empty texts keep their place. The primary title is not read.
    std::vector<std::optional<std::string>> parts{
        VELK_OUTLET(kMainVideoCellLayout, videoSecondaryTitleLabel).text(),
        audioDescriptionText,
        VELK_OUTLET(kMainVideoCellLayout, closedCaptionImageView).accessibilityLabel(),
        VELK_OUTLET(kMainVideoCellLayout, classificationImageView).accessibilityLabel(),
        VELK_OUTLET(kMainVideoCellLayout, classificationAdvice).accessibilityLabel(),
        VELK_OUTLET(kMainVideoCellLayout, videoDescriptionTextLabel).text(),
        VELK_OUTLET(kMainVideoCellLayout, broadcastAvailableTextLabel).accessibilityLabel(),
        play.accessibilityValue(),
    };
    std::string label;
    // A flag is used instead of testing whether the label is empty, because a first part that is
    // itself empty must still be followed by a separator.
    bool first = true;
    // For example, the parts "Episode 1", an empty audio description text, no caption label and
    // "PG" give "Episode 1, , PG": the empty text keeps its separator and the absent one adds
    // nothing.
    for (const auto& part : parts) {
        if (!part)
            continue;
        if (!first)
            label += ", ";
        label += *part;
        first = false;
    }
    setAccessibilityLabel(label);
    setAccessibilityTraits(ui::AccessibilityTraits::button());

    // Play goes in before share, and the actions are handed over in that order.
    std::vector<AccessibilityItemEntry> items;
    if (playButtonAccessibilityViewItem)
        items.push_back(*playButtonAccessibilityViewItem);
    if (shareButtonAccessibilityViewItem)
        items.push_back(*shareButtonAccessibilityViewItem);
    // When the helper returns nothing, an empty list is set, which removes the actions left from
    // an earlier configuration.
    setAccessibilityCustomActions(configureCustomActions(items).value_or(
        std::vector<std::shared_ptr<ui::AccessibilityCustomAction>>{}));
}

void VelkShowMainVideoCell::refreshAccessibilityLargerTextEnabled(
    const UIAccessibilityEnvironment& accessibilityEnvironment) {
    // Smaller text sizes leave at once and reset nothing, so a row that has been enlarged keeps
    // its enlarged sizes when it is reused.
    if (!accessibilityEnvironment.isAccessibilityCategorySetAboveSmall())
        return;
    auto& secondary = VELK_OUTLET(kMainVideoCellLayout, videoSecondaryTitleLabel);
    secondary.setAdjustsFontSizeToFitWidth(true);
    secondary.setNumberOfLines(largerTextSecondaryTitleLines);
    // Width and height change together so the badge stays square, going from 24 to 40 points; the
    // other two badges go from 24 to 50. Changing the constant of the active constraint avoids a
    // second one that would conflict with it, and repeating the call has no further effect.
    VELK_OUTLET(kMainVideoCellLayout, classificationImageViewWidthConstraint)
        .setConstant(largerTextClassificationSize);
    VELK_OUTLET(kMainVideoCellLayout, classificationImageViewHeightConstraint)
        .setConstant(largerTextClassificationSize);
    VELK_OUTLET(kMainVideoCellLayout, audioDescriptionImageViewWidthConstraint)
        .setConstant(largerTextBadgeSize);
    VELK_OUTLET(kMainVideoCellLayout, audioDescriptionImageViewHeightConstraint)
        .setConstant(largerTextBadgeSize);
    VELK_OUTLET(kMainVideoCellLayout, closedCaptionImageViewWidthConstraint).setConstant(largerTextBadgeSize);
    VELK_OUTLET(kMainVideoCellLayout, closedCaptionImageViewHeightConstraint)
        .setConstant(largerTextBadgeSize);
    auto& share = VELK_OUTLET(kMainVideoCellLayout, shareButton);
    share.setAdjustsImageSizeForAccessibilityContentSizeCategory(true);
    share.setContentMode(ui::ContentMode::scaleAspectFit);
    share.titleLabel()->setAdjustsFontSizeToFitWidth(true);
}

// Sending touchUpInside runs whatever actions are registered on the inner button, so playback
// started from code takes the same path as a tap. The play view must already have its inner
// button, which is used here without a null test.
void VelkShowMainVideoCell::performVideoPlaying() {
    VELK_OUTLET(kMainVideoCellLayout, heroPlayButton)
        .button()
        ->sendActions(ui::ControlEvents::touchUpInside());
}

// The layout file: the key art on top; under it the titles, the badge row, the advice, the
// description and the availability text; the play control and the share button at the foot;
// the unavailable overlay over the whole plate.
void registerVelkShowMainVideoCellLayout() {
    // The factory builds a new view tree on each call and captures nothing, so cells share no
    // views or constraints.
    ui::LayoutFactories::registerNib(
        kMainVideoCellLayout, [](void*) -> std::vector<std::shared_ptr<ui::View>> {
            auto cell = std::make_shared<VelkShowMainVideoCell>(ui::TableViewCell::CellStyle::default_,
                                                                VelkShowMainVideoCell::reuseIdentifier());
            cell->setFrame(ui::Rect{0, 0, 390, 560});
            auto content = cell->contentView();
            auto plate = ui::View::create();
            content->addSubview(plate);
            // The plate sits 16 points inside the content view and the column a further 12 inside
            // the plate. In a content view 390 points wide, the plate is 358 wide and the column
            // 334.
            plate->makeConstraints([](ui::ConstraintMaker& m) { m.edges().equalToSuperview().inset(16); });

            auto keyart = ui::ImageView::create();
            keyart->setContentMode(ui::ContentMode::scaleAspectFill);
            auto primary = plume::PlumeTextStyledLabel::create();
            auto secondary = plume::PlumeTextStyledLabel::create();
            auto badges = ui::StackView::create();
            badges->setAxis(ui::LayoutAxis::horizontal);
            badges->setSpacing(8);
            auto audioDescription = ui::ImageView::create();
            auto closedCaption = ui::ImageView::create();
            auto classification = ui::ImageView::create();
            // The order sets the positions 0, 1 and 2 that the badge refresh methods pass to their
            // helpers.
            for (const auto& badge : {audioDescription, closedCaption, classification})
                badges->addArrangedSubview(badge);
            auto advice = plume::PlumeTextStyledLabel::create();
            auto description = plume::PlumeTextStyledLabel::create();
            auto available = plume::PlumeTextStyledLabel::create();
            auto play = PlumeVideoHeroPlayView::decode(ui::Coder{});
            auto progress = ui::ProgressView::create();
            auto share = VelkLinkButton::decode(ui::Coder{});

            auto column = ui::StackView::create();
            column->setAxis(ui::LayoutAxis::vertical);
            column->setSpacing(8);
            // This order is the order from top to bottom. A stack view gives no space to a hidden
            // arranged view, so a title or notice that is hidden closes its gap and the parts
            // below move up.
            for (const std::shared_ptr<ui::View>& view :
                 std::vector<std::shared_ptr<ui::View>>{keyart, primary, secondary, badges, advice,
                                                        description, available, play, progress, share})
                column->addArrangedSubview(view);
            plate->addSubview(column);
            column->makeConstraints([](ui::ConstraintMaker& m) { m.edges().equalToSuperview().inset(12); });

            auto overlay = ui::View::create();
            auto overlayIcon = ui::ImageView::create();
            auto overlayLabel = plume::PlumeTextStyledLabel::create();
            overlayLabel->setNumberOfLines(0);
            overlay->addSubview(overlayIcon);
            overlay->addSubview(overlayLabel);
            // Added after the column so that it is drawn over all the content. It is pinned to the
            // plate's edges without an inset, so it also covers the column's 12-point margin.
            plate->addSubview(overlay);
            overlay->makeConstraints([](ui::ConstraintMaker& m) { m.edges().equalToSuperview(); });
            overlayIcon->makeConstraints([](ui::ConstraintMaker& m) {
                m.center().equalToSuperview();
                m.size().equalTo(ui::Size{32, 32});
            });
            // The label is placed relative to the icon, so both must already be in the overlay: a
            // constraint needs its two views in one tree. In a plate 528 points high the centre is
            // 264, the 32-point icon ends at 280 and the label starts at 288.
            overlayLabel->makeConstraints([&](ui::ConstraintMaker& m) {
                m.top().equalTo(overlayIcon->bottomAnchor()).offset(8);
                m.left().right().equalToSuperview().inset(16);
            });

            // Fixes a view to a square and returns both constraints, so the cell can keep them and
            // change their constants later without searching the view tree.
            auto sized = [](const std::shared_ptr<ui::View>& view, double side) {
                auto w = view->widthAnchor().constraintEqualToConstant(side);
                auto h = view->heightAnchor().constraintEqualToConstant(side);
                w->setActive(true);
                h->setActive(true);
                return std::pair{w, h};
            };
            auto [classificationW, classificationH] = sized(classification, 24);
            auto [audioDescriptionW, audioDescriptionH] = sized(audioDescription, 24);
            auto [closedCaptionW, closedCaptionH] = sized(closedCaption, 24);
            // A starting width only; refreshShare replaces the 100 with the measured width of a
            // visible button.
            auto shareWidth = share->widthAnchor().constraintEqualToConstant(100);
            shareWidth->setActive(true);

            // The refresh methods reach the views only through these members, so a new outlet has
            // to be assigned here before the cell is returned. The cell shares ownership with the
            // view tree, and holding the constraints is what lets later calls resize the badges
            // and the share button.
            cell->backgroundPlateView = plate;
            cell->keyartImageView = keyart;
            cell->videoPrimaryTitleLabel = primary;
            cell->videoSecondaryTitleLabel = secondary;
            cell->videoDescriptionTextLabel = description;
            cell->classificationCCStackView = badges;
            cell->audioDescriptionImageView = audioDescription;
            cell->closedCaptionImageView = closedCaption;
            cell->classificationImageView = classification;
            cell->classificationAdvice = advice;
            cell->broadcastAvailableTextLabel = available;
            cell->heroPlayButton = play;
            cell->progressView = progress;
            cell->shareButton = share;
            cell->unavailableContainer = overlay;
            cell->unavailableImageView = overlayIcon;
            cell->unavailableLabel = overlayLabel;
            cell->classificationImageViewWidthConstraint = classificationW;
            cell->classificationImageViewHeightConstraint = classificationH;
            cell->audioDescriptionImageViewWidthConstraint = audioDescriptionW;
            cell->audioDescriptionImageViewHeightConstraint = audioDescriptionH;
            cell->closedCaptionImageViewWidthConstraint = closedCaptionW;
            cell->closedCaptionImageViewHeightConstraint = closedCaptionH;
            cell->shareButtonWidthConstraint = shareWidth;
            return {cell};
        });
}

void VelkShowMainVideoCell::configure(const Value& value, const Events& events) {
    // Comes first because the refresh methods below read their colours, and the main title its
    // style, from theme(). Set later, it would leave the row in the colours of its previous use.
    setPreferredTheme(value.theme);
    isRegularWidth = value.isRegularWidth;
    refreshBackgroundViews();
    refreshPrimaryTitle(value.primaryTitle);
    refreshSecondaryTitle(value.secondaryTitle);
    refreshDescription(value.description);
    refreshClassificationImage(value.classification);
    refreshClassificationAdvice(value.classificationAdvice);
    refreshClosedCaptionImage(value.closedCaption);
    refreshAudioDescriptionImage(value.audioDescription, value.audioDescriptionAccessibilityText);
    refreshShare(value.share, events.share);
    refreshKeyartImage(value.keyartImageUrl);
    refreshAvailableText(value.availableText);
    refreshVideoPlay(value.play, events.link);
    refreshProgress(value.progress);
    refreshUnavailable(value.unavailableText);
    // Placed after all the content steps because it reads their results: the label texts, the
    // badge labels, the play value and the share and play entries.
    refreshAccessibility();
    refreshAccessibilityLargerTextEnabled(ViewAccessibilityEnvironment(contentView()));
}

} // namespace tovix
