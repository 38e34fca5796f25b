/*
 * Builds and fills the table row for one video, which can be collapsed or expanded and has
 * separate blocks for regular and compact width. The layout factory creates both blocks and gives
 * the cell its outlets; configure() stores width class, theme and collapsed state, then runs one
 * refresher per part. Some refreshers also leave spoken texts and accessibility entries in fields:
 * refreshAccessibility() turns the entries into custom actions, so it must follow them, and
 * accessibilityLabel() joins the texts on demand. Cells are reused, so several refreshers hide or
 * clear their part when given no value.
 */
#include "src/ios/Screens/Show/Cells/VelkShowSeriesCell.hpp"
#include "platform/core/Fatal.hpp"

#include "design-components/src/common/Assests/PlumeImageAsset.hpp"
#include "platform/ui/ConstraintMaker.hpp"
#include "platform/ui/LayoutFactories.hpp"
#include "platform/ui/LayoutGuide.hpp"
#include "platform/vendor/imagecache/WebImage.hpp"
#include "src/ios/Extensions/UIFontExtensions.hpp"
#include "src/ios/Protocols/TextSizeScaling.hpp"
#include "src/shared/Core/ElementKeys.hpp"

namespace tovix {

namespace ui = platform::ui;
using Style = plume::PlumeTextStyleName;

namespace {
constexpr const char* kSeriesCellLayout = "VelkShowSeriesCell";
constexpr double largerTextStackSpacing = 20;
constexpr double seriesLargerTextBadgeSize = 50;
constexpr double collapseButtonBase = 44;
constexpr double collapseButtonMax = 88;
constexpr double collapseButtonTrailingInset = 4;

// Joins the parts that are present and leaves out the missing ones together with their separator:
// {"News", nullopt, "PG"} with ". " gives "News. PG". With nothing present the result is an empty
// string.
std::string joined(const std::vector<std::optional<std::string>>& parts, const std::string& separator) {
    std::string text;
    bool first = true;
    for (const auto& part : parts) {
        if (!part)
            continue;
        if (!first)
            text += separator;
        text += *part;
        first = false;
    }
    return text;
}
} // namespace

const std::string& VelkShowSeriesCell::reuseIdentifier() {
    // Built once on first use and kept for the program's life, so the returned reference stays
    // valid for callers.
    static const std::string id = ui::simpleTypeName<VelkShowSeriesCell>() + "_Id";
    return id;
}

VelkShowSeriesCell::VelkShowSeriesCell(CellStyle style, std::string reuseIdentifier)
    : TableViewCell(style, std::move(reuseIdentifier)) {}

void VelkShowSeriesCell::awakeFromNib() {
    TableViewCell::awakeFromNib();
    auto& related = VELK_OUTLET(kSeriesCellLayout, relatedLinksStackView);
    // Clears the placeholder view from the layout. The list is copied first, because removing a
    // view changes the stack's own list during the loop.
    const auto placed = related.subviews();
    for (const auto& view : placed)
        view->removeFromSuperview();
    // Remembers the layout's spacing, 6 points, before refreshForSizeClass() can set it to 0 for
    // regular width; compact width gets it back from here.
    descriptionCompactWidthSpacing =
        VELK_OUTLET(kSeriesCellLayout, descriptionCompactWidthStackView).spacing();
    for (const auto& button : shareButtons) {
        // Opens an 8-point gap between icon and title: the left inset pushes the title right, the
        // matching negative right inset keeps it from being squeezed, and the content inset widens
        // the button by the same 8 so that the title stays inside it.
        button->setTitleEdgeInsets(ui::EdgeInsets{0, 8, 0, -8});
        button->setContentEdgeInsets(ui::EdgeInsets{0, 0, 0, 8});
    }
    VELK_OUTLET(kSeriesCellLayout, keyartImageView).setAccessibilityIgnoresInvertColors(true);
}

void VelkShowSeriesCell::refreshBackgrounds() {
    selectionStyle = ui::TableViewCellSelectionStyle::none;
    setBackgroundColor(theme().backgroundColor());
    VELK_OUTLET(kSeriesCellLayout, expandBackgroundView)
        .setBackgroundColor(theme().cellOpenBackgroundColor());
}

void VelkShowSeriesCell::refreshCollapseExpandButton(const VelkShowCollapseExpandItem& item,
                                                     const TargetEvent& event) {
    auto& button = VELK_OUTLET(kSeriesCellLayout, collapseExpandButton);
    configureButton(button, ButtonItem(std::nullopt, item.iconName, item.accessibilityText), event);
    // Made from the button, so it follows configureButton(), which is given the button's icon and
    // spoken text. refreshAccessibility() later turns the entry into a custom action.
    collapseExpandAccessibilityViewItem = AccessibilityItemEntry{
        collapseExpandButton, AccessibilityItem{VelkAccessibility(collapseExpandButton), event}};
}

void VelkShowSeriesCell::refreshStatusTag(const std::optional<VelkStatusTheme>& item) {
    showcells::showStatusTag(VELK_OUTLET(kSeriesCellLayout, statusTagBackgroundPlateView),
                             VELK_OUTLET(kSeriesCellLayout, statusTagLabel), item);
}

void VelkShowSeriesCell::refreshPlayButton(const std::optional<VelkLink>& playLink,
                                           const TargetEvent& event) {
    auto& button = VELK_OUTLET(kSeriesCellLayout, playButton);
    // Cleared before the early return; otherwise a reused cell without a play link would still
    // offer the previous row's play action to VoiceOver.
    playButtonAccessibilityViewItem.reset();
    if (!playLink) {
        button.setHidden(true);
        return;
    }
    button.setLink(playLink);
    // A blank title, not an empty one: the button keeps its tappable caption area.
    configureButton(button, ButtonItem(std::string(" "), std::nullopt, playLink->accessibilityText), event);
    // Described by the link rather than the button, whose visible title is just a space.
    playButtonAccessibilityViewItem =
        AccessibilityItemEntry{playButton, AccessibilityItem{VelkAccessibility(*playLink), event}};
    button.setHidden(false);
}

void VelkShowSeriesCell::playSelectedEpisode() {
    // Sends the same control event as a finger lifting inside the play button, so playback started
    // from code runs the handlers a tap would run.
    VELK_OUTLET(kSeriesCellLayout, playButton).sendActions(ui::ControlEvents::touchUpInside());
}

void VelkShowSeriesCell::refreshKeyartImage(const std::optional<platform::Url>& url) {
    auto& imageView = VELK_OUTLET(kSeriesCellLayout, keyartImageView);
    if (url) {
        platform::imagecache::setImage(keyartImageView, url);
    } else {
        // The pending load is cancelled before the image is cleared; a late download for the
        // previous row could otherwise fill the empty view.
        platform::imagecache::cancelImageLoad(imageView);
        imageView.setImage(nullptr);
    }
}

void VelkShowSeriesCell::refreshDurationTime(const std::optional<VelkShowVideoDurationItem>& item) {
    auto& container = VELK_OUTLET(kSeriesCellLayout, durationContainerView);
    auto& label = VELK_OUTLET(kSeriesCellLayout, durationTitleLabel);
    auto& icon = VELK_OUTLET(kSeriesCellLayout, durationPlayImageView);
    // The formatter is a member and an earlier run may have left it on spellOut, so the short
    // style has to be set again before the visible text is made.
    timeFormatter.unitsStyle = platform::DurationFormatter::UnitsStyle::short_;
    // Hours and minutes are the units allowed; seconds are left out of both the formatted badge
    // text and its spoken form.
    timeFormatter.allowedUnits = platform::DurationFormatter::hour | platform::DurationFormatter::minute;
    if (!item) {
        container.setHidden(true);
        return;
    }
    // A ready-made display text wins over the formatted length. The formatter can also return
    // nothing, and then the badge is hidden, as for a missing item.
    auto shown = item->displayTime ? item->displayTime : timeFormatter.string(item->duration);
    if (!shown) {
        container.setHidden(true);
        return;
    }
    tovixText(label, {*shown, Style::button, ui::Color::white()});
    // Spoken as words, also when a display text is shown instead of the length.
    timeFormatter.unitsStyle = platform::DurationFormatter::UnitsStyle::spellOut;
    // durationText() reads the length from here, not from the visible text.
    label.setAccessibilityLabel(timeFormatter.string(item->duration));
    icon.setImage(plume::PlumeImageAssetType(item->iconName).imageOrNil());
    icon.setTintColor(theme().accentColor());
    container.setBackgroundColor(ui::Color::black());
    container.setHidden(false);
}

void VelkShowSeriesCell::refreshResumeTime(std::optional<float> percentage,
                                           const std::optional<std::string>& progressAccessible) {
    configureProgressView(VELK_OUTLET(kSeriesCellLayout, resumeProgressView), percentage);
    // Kept for accessibilityLabel(), which reads this field and not the progress bar; a missing
    // value clears the previous row's text.
    resumeProgressText = progressAccessible;
}

void VelkShowSeriesCell::refreshPrimaryTitle(const std::string& title) {
    auto& label = VELK_OUTLET(kSeriesCellLayout, primaryTitleLabel);
    label.setNumberOfLines(0);
    tovixText(label, {title, Style::headlineXSmall, theme().primaryTextColor()});
}

namespace {
// Every badge view sitting directly in a stack view, with that stack.
template <class Configure>
void eachBadge(const std::vector<std::shared_ptr<ui::ImageView>>& views, const Configure& configure) {
    // The stack is looked up at each call, and a view whose parent is not a stack, or that has no
    // parent, is passed over. The badge configurers receive the view and its stack together.
    for (const auto& view : views)
        if (auto stack = std::dynamic_pointer_cast<ui::StackView>(view->superview()))
            configure(view, stack);
}
} // namespace

void VelkShowSeriesCell::refreshClassification(const std::optional<ClassificationDescription>& item) {
    eachBadge(classificationImageViews, [&](const auto& view, const auto& stack) {
        // The last argument matches the badge's place in the row built by badgeRow: audio
        // description 0, closed captions 1, classification 2. Changing the order there means
        // changing it in these three methods too.
        configureClassificationView(view, item, stack, 2);
    });
}

void VelkShowSeriesCell::refreshClosedCaption(const std::optional<BadgeDescription>& item) {
    eachBadge(closedCaptionImageViews,
              [&](const auto& view, const auto& stack) { configureClosedCaptionView(view, item, stack, 1); });
}

void VelkShowSeriesCell::refreshAudioDescription(const std::optional<BadgeDescription>& item,
                                                 const std::string& adAccessibilityText) {
    eachBadge(audioDescriptionImageViews, [&](const auto& view, const auto& stack) {
        configureAudioDescriptionView(view, item, stack, 0);
    });
    audioDescriptionText = adAccessibilityText;
}

void VelkShowSeriesCell::refreshClassificationAdvice(const std::optional<std::string>& text) {
    for (const auto& label : classificationAdviceLabels) {
        label->setNumberOfLines(0);
        tovixText(*label, {text.value_or(std::string()), Style::body, theme().primaryTextColor()});
    }
    // Worded to follow the classification in the row's label: advice "mild violence" is read as
    // "including mild violence".
    classificationAdviceText = text ? "including " + *text : std::string();
}

void VelkShowSeriesCell::refreshBroadcastAvailableText(const std::optional<std::string>& text) {
    for (const auto& label : broadcastAvailableTextLabels) {
        label->setNumberOfLines(0);
        tovixText(*label, {text.value_or(std::string()), Style::bodySmall, theme().primaryTextColor()});
    }
    broadcastAvailableText = text.value_or(std::string());
}

void VelkShowSeriesCell::refreshDescription(const std::optional<std::string>& text) {
    for (const auto& label : descriptionTextLabels) {
        if (!text) {
            // Each label carries its own hidden flag, and descriptionText() tests the flag of the
            // first one, so the flags have to be kept alike here.
            label->setHidden(true);
            continue;
        }
        label->setNumberOfLines(0);
        tovixText(*label, {*text, Style::body, theme().primaryTextColor()});
        label->setHidden(false);
    }
}

void VelkShowSeriesCell::refreshShareButton(const std::optional<VelkLink>& link, const TargetEvent& event) {
    // Filled again inside the loop, so it stays empty when there are no share buttons and
    // shareButtonAccessibilityItem() then has nothing to offer.
    shareEvent.reset();
    for (const auto& button : shareButtons) {
        button->setLink(link);
        button->setPreferredTheme(theme());
        ButtonItem item;
        if (link)
            item = ButtonItem(link->title, link->imageResource, link->accessibilityText);
        configureButton(*button, item, event);
        shareEvent = event;
    }
}

void VelkShowSeriesCell::refreshCast(const std::optional<VelkShowCastItem>& item) {
    auto& container = VELK_OUTLET(kSeriesCellLayout, castContainerStackView);
    if (!item) {
        // A hidden container also silences the cast: castText() checks this flag before it reads
        // the labels, which keep their old texts.
        container.setHidden(true);
        return;
    }
    auto& title = VELK_OUTLET(kSeriesCellLayout, castTitleLabel);
    auto& names = VELK_OUTLET(kSeriesCellLayout, castNamesLabel);
    title.setNumberOfLines(0);
    tovixText(title, {item->title, Style::headlineXSmall, theme().primaryTextColor()});
    names.setNumberOfLines(0);
    tovixText(names, {item->names, Style::body, theme().primaryTextColor()});
    container.setHidden(false);
}

void VelkShowSeriesCell::refreshRelatedLinkButtons(const std::optional<VelkShowLinksItem>& item,
                                                   const TargetEvent& event) {
    auto& container = VELK_OUTLET(kSeriesCellLayout, relatedContainerStackView);
    // Dropped first, so that a row without related links adds none of the previous row's actions.
    relatedAccessibilityViewItems.reset();
    if (!item) {
        container.setHidden(true);
        return;
    }
    tovixText(VELK_OUTLET(kSeriesCellLayout, relatedTitleLabel),
              {item->title, Style::headlineXSmall, theme().primaryTextColor()});
    VELK_OUTLET(kSeriesCellLayout, relatedLinksStackView);
    // The buttons must be in the stack before the next step, which derives the accessibility
    // entries from that same stack.
    configureVelkLinkButton(item->links, relatedLinksStackView, event);
    relatedAccessibilityViewItems = configureVelkLinkButtonAccessibilityItems(*relatedLinksStackView, event);
    container.setHidden(false);
}

void VelkShowSeriesCell::refreshUnavailable(const std::optional<std::string>& text) {
    auto& container = VELK_OUTLET(kSeriesCellLayout, unavailableContainerView);
    if (!text) {
        container.setHidden(true);
        return;
    }
    auto& label = VELK_OUTLET(kSeriesCellLayout, unavailableLabel);
    auto& icon = VELK_OUTLET(kSeriesCellLayout, unavailableImageView);
    tovixText(label, {*text, Style::bodyCard, theme().primaryTextColor()});
    icon.setImage(plume::PlumeImageAsset::Error::_32().imageOrNil());
    icon.setTintColor(ui::Color::white());
    container.setBackgroundColor(ui::Color::black().withAlphaComponent(0.7));
    // Regular width shows the words, compact width the icon alone. isRegularWidth must already
    // hold this row's value, which configure() sees to.
    label.setHidden(!isRegularWidth);
    icon.setHidden(isRegularWidth);
    container.setHidden(false);
}

void VelkShowSeriesCell::refreshForSizeClass() {
    // The regular and compact views are opposites: one set is shown when the other is hidden, so
    // both follow the same flag.
    for (const auto& view : activeViewWhenRegularWidth)
        view->setHidden(!isRegularWidth);
    auto& compact = VELK_OUTLET(kSeriesCellLayout, descriptionCompactWidthStackView);
    compact.setHidden(isRegularWidth);
    compact.setSpacing(isRegularWidth ? 0 : descriptionCompactWidthSpacing);
}

void VelkShowSeriesCell::refreshCollapseExpandConstraints(bool collapsed) {
    // The expanded area's stack is a subview of this background, so hiding the one view removes
    // broadcast text, cast and related links together.
    VELK_OUTLET(kSeriesCellLayout, expandBackgroundView).setHidden(collapsed);
    // The content's bottom edge is defined as the column's bottom plus this constant, so a larger
    // value makes the row taller below the column.
    VELK_OUTLET(kSeriesCellLayout, bottomPaddingConstraint)
        .setConstant(collapsed ? collapsedBottomPadding : 0);
}

// ---- accessibility

void VelkShowSeriesCell::refreshAccessibility(const std::optional<std::string>& allyIdentifier) {
    setAccessibilityIdentifier(allyIdentifier);
    setShouldGroupAccessibilityChildren(true);
    // The heading is no stop of its own for VoiceOver; the links it introduces are offered as
    // custom actions instead.
    VELK_OUTLET(kSeriesCellLayout, relatedTitleLabel).setIsAccessibilityElement(false);
    // Entries are collected in a fixed order: expand or collapse, play, share, then related links.
    // They come from the refreshers, so this runs after them; a row with no play link or related
    // links simply has fewer.
    std::vector<AccessibilityItemEntry> items;
    if (collapseExpandAccessibilityViewItem)
        items.push_back(*collapseExpandAccessibilityViewItem);
    if (playButtonAccessibilityViewItem)
        items.push_back(*playButtonAccessibilityViewItem);
    if (auto share = shareButtonAccessibilityItem())
        items.push_back(*share);
    if (relatedAccessibilityViewItems)
        items.insert(items.end(), relatedAccessibilityViewItems->begin(),
                     relatedAccessibilityViewItems->end());
    // An empty list is assigned when there are no actions, which clears those of a previous row.
    setAccessibilityCustomActions(configureCustomActions(items).value_or(
        std::vector<std::shared_ptr<ui::AccessibilityCustomAction>>{}));
}

std::optional<AccessibilityItemEntry> VelkShowSeriesCell::shareButtonAccessibilityItem() const {
    // Both share buttons exist at once, and the identifiers given in the layout tell which one
    // belongs to the current width. The action is tied to that button and not to its hidden twin.
    const std::string sought = isRegularWidth ? shareButtonRegularWidthId : shareButtonCompactWidthId;
    for (const auto& button : shareButtons) {
        if (button->accessibilityIdentifier() != sought)
            continue;
        if (!shareEvent)
            return std::nullopt;
        std::optional<VelkAccessibility> source;
        if (button->link())
            source = VelkAccessibility(*button->link());
        return AccessibilityItemEntry{button, AccessibilityItem{source, *shareEvent}};
    }
    return std::nullopt;
}

std::optional<std::string> VelkShowSeriesCell::closedCaptionsText() const {
    if (closedCaptionImageViews.empty())
        return std::nullopt;
    // Both width variants of the badge get the same item, so reading the first is enough, even
    // when it is the hidden one.
    return closedCaptionImageViews.front()->accessibilityLabel();
}

std::optional<std::string> VelkShowSeriesCell::classificationText() const {
    if (classificationImageViews.empty())
        return std::nullopt;
    return classificationImageViews.front()->accessibilityLabel();
}

std::optional<std::string> VelkShowSeriesCell::statusText() const {
    // The outlets are checked because the label may be asked for before the layout has filled
    // them. A hidden plate counts as no status, whatever text its label still holds.
    if (!statusTagBackgroundPlateView || statusTagBackgroundPlateView->isHidden() || !statusTagLabel)
        return std::nullopt;
    return statusTagLabel->text();
}

std::optional<std::string> VelkShowSeriesCell::durationText() const {
    if (!durationTitleLabel || !durationContainerView || durationContainerView->isHidden())
        return std::nullopt;
    auto spoken = durationTitleLabel->accessibilityLabel();
    if (!spoken)
        return std::nullopt;
    // A spoken length of "ten minutes" becomes "video duration ten minutes".
    return "video duration " + *spoken;
}

std::optional<std::string> VelkShowSeriesCell::descriptionText() const {
    // isHidden() is the label's own flag, not that of the block around it, so the compact label
    // still supplies the description when regular width hides its block.
    if (descriptionTextLabels.empty() || descriptionTextLabels.front()->isHidden())
        return std::nullopt;
    return descriptionTextLabels.front()->accessibilityLabel();
}

std::optional<std::string> VelkShowSeriesCell::castText() const {
    if (!castContainerStackView || castContainerStackView->isHidden())
        return std::nullopt;
    return joined({castTitleLabel ? castTitleLabel->accessibilityLabel() : std::nullopt,
                   castNamesLabel ? castNamesLabel->accessibilityLabel() : std::nullopt},
                  ". ");
}

std::optional<std::string> VelkShowSeriesCell::accessibilityLabel() const {
    // The label is put together on every request from stored texts and the outlets' current state,
    // so the refreshers need not rebuild it. The order of the list is the reading order, title
    // first.
    std::vector<std::optional<std::string>> parts{
        primaryTitleLabel ? primaryTitleLabel->text() : std::nullopt,
        audioDescriptionText,
        closedCaptionsText(),
        classificationText(),
        classificationAdviceText,
        statusText(),
        durationText(),
        resumeProgressText,
    };
    if (isCollapsed) {
        if (isRegularWidth)
            parts.push_back(descriptionText());
    } else {
        if (!isRegularWidth)
            parts.push_back(descriptionText());
        // Broadcast text and cast sit in the expanded area, so they are read only while it is
        // open.
        parts.push_back(broadcastAvailableText);
        parts.push_back(castText());
    }
    return joined(parts, ". ");
}

void VelkShowSeriesCell::refreshAccessibilityLargerTextEnabled(
    const UIAccessibilityEnvironment& accessibilityEnvironment) {
    if (!accessibilityEnvironment.isAccessibilityCategorySetAboveSmall())
        return;
    auto& stack = VELK_OUTLET(kSeriesCellLayout, aboveTheFoldStack);
    // Key art and details go one above the other, since large text has too little width beside the
    // 160-point art. In a 390-point row that would be 390 - 16 - 60 - 160 - 12 = 142 points.
    stack.setAxis(ui::LayoutAxis::vertical);
    stack.setDistribution(ui::StackViewDistribution::equalSpacing);
    stack.setSpacing(largerTextStackSpacing);

    auto& title = VELK_OUTLET(kSeriesCellLayout, primaryTitleLabel);
    title.setTextAlignment(ui::TextAlignment::left);
    title.setAdjustsFontSizeToFitWidth(true);
    title.setNumberOfLines(0);

    auto& button = VELK_OUTLET(kSeriesCellLayout, collapseExpandButton);
    button.imageView()->setAdjustsImageSizeForAccessibilityContentSizeCategory(true);
    button.imageView()->setContentMode(ui::ContentMode::scaleAspectFit);
    button.setContentMode(ui::ContentMode::top);
    button.setImageEdgeInsets(ui::EdgeInsets{});
    // The tap area starts from 44 points and grows with the text size; 88 is passed as its limit.
    const double size = scale(traitCollection(), collapseButtonBase, collapseButtonMax);
    auto guide = safeAreaLayoutGuide();
    // A replacement: the builder forgets the button's earlier builder constraints first.
    button.remakeConstraints([&](ui::ConstraintMaker& m) {
        // The layout's fixed 44 by 44 size has to go, as it would conflict with a larger minimum
        // here. With lower bounds the button can still grow with its image.
        m.trailing().equalTo(guide->trailingAnchor()).offset(-collapseButtonTrailingInset);
        m.height().greaterThanOrEqualTo(size);
        m.width().greaterThanOrEqualTo(size);
    });

    // These six constraints belong to the regular-width badges, which sized() made 24 points
    // square in the layout. Width and height get the same 50, so the badges stay square.
    for (const auto& constraint :
         {classificationImageViewWidthConstraint, classificationImageViewHeightConstraint,
          audioDescriptionImageViewWidthConstraint, audioDescriptionImageViewHeightConstraint,
          closedCaptionImageViewWidthConstraint, closedCaptionImageViewHeightConstraint})
        showcells::required(constraint, kSeriesCellLayout, "badge size constraint")
            .setConstant(seriesLargerTextBadgeSize);

    for (const auto& share : shareButtons) {
        share->titleLabel()->setAdjustsFontSizeToFitWidth(true);
        share->setAdjustsImageSizeForAccessibilityContentSizeCategory(true);
        share->setContentMode(ui::ContentMode::scaleAspectFit);
    }
}

// ---- the layout file
//
// A column in the content view: the top part (key art with its badge, progress and play button
// beside the status tag, title, regular-width badges, advice, description and share button),
// the compact-width description block (badges, advice, description, share button), then the
// expanded area (broadcast text, cast, related links); the collapse button on the trailing
// edge; the unavailable plate over the key art.
void registerVelkShowSeriesCellLayout() {
    // The lambda captures nothing, so each run builds a fresh cell with its own views and
    // constraints.
    ui::LayoutFactories::registerNib(kSeriesCellLayout, [](void*) -> std::vector<std::shared_ptr<ui::View>> {
        auto cell = std::make_shared<VelkShowSeriesCell>(ui::TableViewCell::CellStyle::default_,
                                                         VelkShowSeriesCell::reuseIdentifier());
        cell->setFrame(ui::Rect{0, 0, 390, 180});
        auto content = cell->contentView();
        auto expandBackground = ui::View::create();
        // Added first, so it lies behind the column and the collapse button that follow.
        content->addSubview(expandBackground);
        expandBackground->makeConstraints([](ui::ConstraintMaker& m) { m.edges().equalToSuperview(); });

        auto vertical = [](double spacing) {
            auto stack = ui::StackView::create();
            stack->setAxis(ui::LayoutAxis::vertical);
            stack->setSpacing(spacing);
            return stack;
        };
        auto label = [] {
            auto l = plume::PlumeTextStyledLabel::create();
            l->setNumberOfLines(0);
            return l;
        };
        auto sized = [](const std::shared_ptr<ui::View>& view, double side) {
            auto w = view->widthAnchor().constraintEqualToConstant(side);
            auto h = view->heightAnchor().constraintEqualToConstant(side);
            w->setActive(true);
            h->setActive(true);
            return std::pair{w, h};
        };

        // Key art with the duration badge, progress and play button.
        auto keyartContainer = ui::View::create();
        auto keyart = ui::ImageView::create();
        keyart->setContentMode(ui::ContentMode::scaleAspectFill);
        auto duration = ui::View::create();
        auto durationIcon = ui::ImageView::create();
        auto durationTitle = plume::PlumeTextStyledLabel::create();
        duration->addSubview(durationIcon);
        duration->addSubview(durationTitle);
        auto progress = ui::ProgressView::create();
        auto play = VelkLinkButton::decode(ui::Coder{});
        auto unavailable = ui::View::create();
        auto unavailableIcon = ui::ImageView::create();
        auto unavailableText = label();
        unavailable->addSubview(unavailableIcon);
        unavailable->addSubview(unavailableText);
        // Later subviews lie on top, so this order is the stacking order: the play button covers
        // the art and takes taps anywhere on it, and the unavailable plate covers the play button.
        for (const std::shared_ptr<ui::View>& view :
             std::vector<std::shared_ptr<ui::View>>{keyart, duration, progress, play, unavailable})
            keyartContainer->addSubview(view);
        keyart->makeConstraints([](ui::ConstraintMaker& m) { m.edges().equalToSuperview(); });
        play->makeConstraints([](ui::ConstraintMaker& m) { m.edges().equalToSuperview(); });
        unavailable->makeConstraints([](ui::ConstraintMaker& m) { m.edges().equalToSuperview(); });
        keyartContainer->makeConstraints([](ui::ConstraintMaker& m) {
            // A 16:9 box. Together with aspect fill, art of another shape is cropped, not
            // stretched.
            m.width().equalTo(160);
            m.height().equalTo(90);
        });

        // Badges: one row per width class, each badge in its own stack.
        auto badgeRow = [&](std::shared_ptr<ui::ImageView>& ad, std::shared_ptr<ui::ImageView>& cc,
                            std::shared_ptr<ui::ImageView>& classification) {
            auto row = ui::StackView::create();
            row->setSpacing(8);
            ad = ui::ImageView::create();
            cc = ui::ImageView::create();
            classification = ui::ImageView::create();
            row->addArrangedSubview(ad);
            row->addArrangedSubview(cc);
            row->addArrangedSubview(classification);
            return row;
        };
        std::shared_ptr<ui::ImageView> adRegular, ccRegular, classificationRegular, adCompact, ccCompact,
            classificationCompact;
        auto badgesRegular = badgeRow(adRegular, ccRegular, classificationRegular);
        auto badgesCompact = badgeRow(adCompact, ccCompact, classificationCompact);
        // Only the regular row's badges get fixed sizes here, and their constraints are kept for
        // the larger-text step.
        auto [classificationW, classificationH] = sized(classificationRegular, 24);
        auto [adW, adH] = sized(adRegular, 24);
        auto [ccW, ccH] = sized(ccRegular, 24);

        auto statusPlate = ui::View::create();
        auto statusLabel = plume::PlumeTextStyledLabel::create();
        statusPlate->addSubview(statusLabel);
        // The plate has no size of its own; it wraps the label with 4 points on each side.
        statusLabel->makeConstraints([](ui::ConstraintMaker& m) { m.edges().equalToSuperview().inset(4); });
        auto title = label();
        auto adviceRegular = label();
        auto adviceCompact = label();
        auto descriptionRegular = label();
        auto descriptionCompact = label();
        auto shareRegular = VelkLinkButton::decode(ui::Coder{});
        // shareButtonAccessibilityItem() finds the button by this identifier, so the two share
        // buttons must keep different ones.
        shareRegular->setAccessibilityIdentifier(std::string(VelkShowSeriesCell::shareButtonRegularWidthId));
        auto shareCompact = VelkLinkButton::decode(ui::Coder{});
        shareCompact->setAccessibilityIdentifier(std::string(VelkShowSeriesCell::shareButtonCompactWidthId));

        // What regular width shows beside the key art; compact width shows its own block below.
        auto regularDetails = vertical(6);
        // Grouped in one stack so that refreshForSizeClass() can show or hide the four with a
        // single flag.
        for (const std::shared_ptr<ui::View>& view : std::vector<std::shared_ptr<ui::View>>{
                 badgesRegular, adviceRegular, descriptionRegular, shareRegular})
            regularDetails->addArrangedSubview(view);
        auto info = vertical(6);
        for (const std::shared_ptr<ui::View>& view :
             std::vector<std::shared_ptr<ui::View>>{statusPlate, title, regularDetails})
            info->addArrangedSubview(view);
        auto aboveTheFold = ui::StackView::create();
        aboveTheFold->setAxis(ui::LayoutAxis::horizontal);
        aboveTheFold->setSpacing(12);
        aboveTheFold->addArrangedSubview(keyartContainer);
        aboveTheFold->addArrangedSubview(info);

        auto compactBlock = vertical(6);
        for (const std::shared_ptr<ui::View>& view : std::vector<std::shared_ptr<ui::View>>{
                 badgesCompact, adviceCompact, descriptionCompact, shareCompact})
            compactBlock->addArrangedSubview(view);

        auto broadcast = label();
        auto castTitle = label();
        auto castNames = label();
        auto cast = vertical(4);
        cast->addArrangedSubview(castTitle);
        cast->addArrangedSubview(castNames);
        auto relatedTitle = label();
        auto relatedLinks = vertical(8);
        // A placeholder the loading step clears: the rows fill the group themselves.
        relatedLinks->addArrangedSubview(ui::View::create());
        auto related = vertical(8);
        related->addArrangedSubview(relatedTitle);
        related->addArrangedSubview(relatedLinks);
        auto expand = vertical(12);
        expand->addArrangedSubview(broadcast);
        expand->addArrangedSubview(cast);
        expand->addArrangedSubview(related);
        expandBackground->addSubview(expand);

        auto column = vertical(12);
        column->addArrangedSubview(aboveTheFold);
        column->addArrangedSubview(compactBlock);
        content->addSubview(column);
        column->makeConstraints([](ui::ConstraintMaker& m) {
            m.top().left().equalToSuperview().offset(16);
            // Keeps the column clear of the collapse button: 44 points wide and 8 from the edge
            // takes 52 of the 60, which leaves a gap of 8.
            m.right().equalToSuperview().offset(-60);
        });
        // Starts at 0 and is handed to the cell, where refreshCollapseExpandConstraints() changes
        // its constant.
        auto bottomPadding = content->bottomAnchor().constraintEqualTo(column->bottomAnchor(), 0);
        bottomPadding->setActive(true);
        expand->makeConstraints([&](ui::ConstraintMaker& m) {
            m.left().right().equalToSuperview().inset(16);
            m.bottom().equalToSuperview().offset(-16);
        });

        auto collapse = ui::Button::create();
        content->addSubview(collapse);
        collapse->makeConstraints([](ui::ConstraintMaker& m) {
            m.top().equalToSuperview().offset(16);
            m.right().equalToSuperview().offset(-8);
            m.size().equalTo(ui::Size{44, 44});
        });

        // From here the cell takes hold of the views it must reach later; awakeFromNib() already
        // uses several of these outlets, so they have to be set in this factory.
        cell->expandBackgroundView = expandBackground;
        cell->collapseExpandButton = collapse;
        cell->keyartImageView = keyart;
        cell->durationContainerView = duration;
        cell->durationPlayImageView = durationIcon;
        cell->durationTitleLabel = durationTitle;
        cell->resumeProgressView = progress;
        cell->playButton = play;
        cell->statusTagLabel = statusLabel;
        cell->statusTagBackgroundPlateView = statusPlate;
        cell->primaryTitleLabel = title;
        cell->broadcastAvailableTextLabels = {broadcast};
        cell->castTitleLabel = castTitle;
        cell->castNamesLabel = castNames;
        cell->relatedTitleLabel = relatedTitle;
        cell->unavailableContainerView = unavailable;
        cell->unavailableLabel = unavailableText;
        cell->unavailableImageView = unavailableIcon;
        cell->expandStackView = expand;
        cell->castContainerStackView = cast;
        cell->relatedContainerStackView = related;
        cell->relatedLinksStackView = relatedLinks;
        cell->aboveTheFoldStack = aboveTheFold;
        // The compact block's label first: it is the one read, in both widths.
        cell->descriptionTextLabels = {descriptionCompact, descriptionRegular};
        cell->shareButtons = {shareRegular, shareCompact};
        // Regular comes first in the badge lists; the spoken classification and caption texts are
        // read from that copy.
        cell->classificationImageViews = {classificationRegular, classificationCompact};
        cell->audioDescriptionImageViews = {adRegular, adCompact};
        cell->closedCaptionImageViews = {ccRegular, ccCompact};
        cell->activeViewWhenRegularWidth = {regularDetails};
        cell->descriptionCompactWidthStackView = compactBlock;
        cell->bottomPaddingConstraint = bottomPadding;
        cell->classificationAdviceLabels = {adviceRegular, adviceCompact};
        cell->classificationImageViewWidthConstraint = classificationW;
        cell->classificationImageViewHeightConstraint = classificationH;
        cell->audioDescriptionImageViewWidthConstraint = adW;
        cell->audioDescriptionImageViewHeightConstraint = adH;
        cell->closedCaptionImageViewWidthConstraint = ccW;
        cell->closedCaptionImageViewHeightConstraint = ccH;
        return {cell};
    });
}

void VelkShowSeriesCell::configure(const Value& value, const Events& events) {
    // With no item the cell is left as it was: neither state nor views are touched.
    if (!value.item)
        return;
    const auto& item = *value.item;
    // State before views: refreshers read the theme and width class, and accessibilityLabel()
    // reads the collapsed flag when asked.
    isRegularWidth = value.isRegularWidth;
    setPreferredTheme(value.theme);
    isCollapsed = item.isCollapsed;
    refreshBackgrounds();
    refreshCollapseExpandButton(item.collapseExpand(), events.collapseExpand);
    refreshStatusTag(item.statusTheme());
    refreshPlayButton(item.playLink(), events.link);
    refreshKeyartImage(item.keyartImageUrl());
    refreshDurationTime(item.duration());
    refreshResumeTime(item.resumeProgress(), item.progressAccessible());
    refreshPrimaryTitle(item.title());
    refreshClassification(item.classification());
    refreshClassificationAdvice(item.classificationAdvice());
    refreshClosedCaption(item.closedCaption());
    refreshAudioDescription(item.audioDescription(), item.audioDescriptionAccessibilityText());
    refreshBroadcastAvailableText(item.broadcastAvailableText());
    refreshDescription(item.descriptionText());
    refreshShareButton(item.shareLink(), events.share);
    refreshCast(item.cast());
    refreshRelatedLinkButtons(item.relatedLinks(), events.link);
    refreshUnavailable(item.unavailableText());
    refreshForSizeClass();
    refreshCollapseExpandConstraints(item.isCollapsed);
    refreshAccessibility(value.accessibilityIdentifier);
    // The row is its video; its controls are their roles in it, whatever they say now.
    setElementKey(keys::ofItem(item.model));
    if (collapseExpandButton)
        collapseExpandButton->setElementKey("more-details");
    if (playButton)
        playButton->setElementKey("watch");
    for (const auto& button : shareButtons)
        button->setElementKey("share");
    if (!aboveTheFoldStack)
        platform::fatal(
            "Unexpectedly found nil while implicitly unwrapping an Optional value (aboveTheFoldStack)");
    // Last, so that its title, button and spacing settings are laid over those made above.
    refreshAccessibilityLargerTextEnabled(ViewAccessibilityEnvironment(aboveTheFoldStack));
}

} // namespace tovix
