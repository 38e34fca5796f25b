/*
 * Fills the summary block of the show page and builds its layout: title, buttons, description and
 * badges in one column, credits and link groups in another, and a show more or show less control
 * at the foot. configure stores theme, width class and collapse state, which the refresh methods
 * read from the cell, then passes the view model to configureVelkShowSummaryCell, which calls one
 * refresh per element. The end of that run depends on its order: the screen reader's list is built
 * from hidden flags set earlier, and the larger text pass overrides sizes last.
 */
#include "src/ios/Screens/Show/Cells/VelkShowSummaryCell.hpp"

#include "platform/core/RawValue.hpp"
#include "platform/ui/AccessibilityBus.hpp"
#include "platform/ui/ConstraintMaker.hpp"
#include "platform/ui/LayoutFactories.hpp"
#include "src/ios/Extensions/AccessibilityIds.hpp"
#include "src/ios/Extensions/UIColorExtensions.hpp"
#include "src/ios/Extensions/UIFontExtensions.hpp"
#include "src/ios/Extensions/UIImageDrawing.hpp"
#include "src/ios/Protocols/TextSizeScaling.hpp"
#include "src/ios/Resources/VelkIconAsset.hpp"
#include "src/shared/Core/VelkUtil.hpp"

namespace tovix {

namespace ui = platform::ui;
using Style = plume::PlumeTextStyleName;
using Constraints = std::vector<std::shared_ptr<ui::LayoutConstraint>>;

namespace {
constexpr const char* kSummaryCellLayout = "VelkShowSummaryCell";
// Share of the table width given to the first column in regular width: a table 1000 points wide
// gives 600 in landscape and 500 in portrait.
constexpr double regularLandscapeColumnShare = 0.6;
constexpr double regularPortraitColumnShare = 0.5;
constexpr double spacerLandscapeShare = 0.6;
// Gap between the genre line and the watchlist button on a tablet at the accessibility text sizes;
// in other cases genreSpacing applies.
constexpr double tabletLargeTextGenreSpacing = 120;
constexpr double genreSpacing = 8;
// The layout file creates the advice label's width constraint with the same 244 as a literal, so
// change both together.
constexpr double classificationAdviceWidth = 244;
// Both bounds go to scale() in refreshAccessibilityLargerTextEnabled, which uses the result as a
// minimum height and width.
constexpr double minimumSizeBase = 35;
constexpr double minimumSizeMax = 70;

// The entries are used without a null check, so a list may be empty but must not hold null
// pointers.
void setActive(const Constraints& constraints, bool active) {
    for (const auto& c : constraints)
        c->setActive(active);
}
void setConstant(const Constraints& constraints, double constant) {
    for (const auto& c : constraints)
        c->setConstant(constant);
}
// Height and width at least 0 (the constant is set later).
Constraints atLeast(ui::View& view) {
    // The callers set the real minimum with setConstant and then switch the pair on with
    // setActive.
    return {view.heightAnchor().constraintGreaterThanOrEqualToConstant(0),
            view.widthAnchor().constraintGreaterThanOrEqualToConstant(0)};
}
// A missing link becomes a default item, so the button methods can call configureButton in the
// same way with or without a link.
ButtonItem itemOf(const std::optional<VelkLink>& link) {
    if (!link)
        return ButtonItem();
    return ButtonItem(link->title, link->imageResource, link->accessibilityText);
}
} // namespace

const std::string& VelkShowSummaryCell::reuseIdentifier() {
    static const std::string id = ui::simpleTypeName<VelkShowSummaryCell>() + "_Id";
    return id;
}

VelkShowSummaryCell::VelkShowSummaryCell(CellStyle style, std::string reuseIdentifier)
    : TableViewCell(style, std::move(reuseIdentifier)) {}

// A width fixes the first column; no width switches the constraints off and lets the column find
// its size from its content and its neighbour.
void VelkShowSummaryCell::setFirstColumnWidth(std::optional<double> width) {
    firstColumnWidth_ = width;
    for (const auto& constraint : firstColumnWidthConstraints) {
        if (width) {
            // The constant is set before the constraint is switched on. The layout file creates it
            // with 0, and that value must not take effect even briefly.
            constraint->setConstant(*width);
            constraint->setActive(true);
        } else {
            constraint->setActive(false);
        }
    }
}

void VelkShowSummaryCell::awakeFromNib() {
    TableViewCell::awakeFromNib();
    // VELK_OUTLET yields a reference, while the insert calls below take the shared pointers. The
    // outlets are therefore named through the macro first and then passed as members; the refresh
    // methods below follow the same pattern.
    VELK_OUTLET(kSummaryCellLayout, showMoreLessContainer);
    VELK_OUTLET(kSummaryCellLayout, collapsedGradientView);
    VELK_OUTLET(kSummaryCellLayout, collapsedGradientExtensionView);
    // Both gradients are drawn under the show more / show less control.
    contentView()->insertSubviewBelow(collapsedGradientView, showMoreLessContainer);
    // The layout file adds both gradients after the control, which would leave them drawn over it.
    // This second insertion goes directly under the control, so the extension lies above the first
    // gradient.
    contentView()->insertSubviewBelow(collapsedGradientExtensionView, showMoreLessContainer);
    VELK_OUTLET(kSummaryCellLayout, activeWhenShowHideButtonContainerHidden).setConstant(0);
    for (auto* button :
         {&VELK_OUTLET(kSummaryCellLayout, watchListButton), &VELK_OUTLET(kSummaryCellLayout, shareButton)}) {
        // Moves the title 8 points to the right, away from the icon. The left and right insets
        // cancel out, so the title keeps its width, and the 8 points of content inset on the right
        // make room for the shift inside the button.
        button->setTitleEdgeInsets(ui::EdgeInsets{0, 8, 0, -8});
        button->setContentEdgeInsets(ui::EdgeInsets{0, 0, 0, 8});
    }
}

// Besides the width this sets the row's background, so it has to run after the theme is stored. In
// compact width the column gets no fixed width at all.
void VelkShowSummaryCell::refreshFirstColumn(double width) {
    setBackgroundColor(theme().backgroundColor());
    if (!isRegularWidth) {
        setFirstColumnWidth(std::nullopt);
        return;
    }
    setFirstColumnWidth(width * (isLandscape() ? regularLandscapeColumnShare : regularPortraitColumnShare));
}

// Turns the sender's handlers into target events and passes them, with the view model's values, to
// the refresh methods. The theme, isRegularWidth and isSummaryCollapsed must already be set,
// because the methods called here read them from the cell and not from the view model.
void VelkShowSummaryCell::configureVelkShowSummaryCell(
    const std::shared_ptr<VelkShowSummaryCellEvents>& sender, const VelkShowSummaryDataSource& viewModel) {
    using Events = VelkShowSummaryCellEvents;
    const auto watchList =
        TargetEvent::make(sender, "handleWatchListTapped(sender:)", &Events::handleWatchListTapped);
    const auto share = TargetEvent::make(sender, "handleShareTapped(sender:)", &Events::handleShareTapped);
    // One link event serves both the related links and the find-us links.
    const auto link = TargetEvent::make(sender, "handleVelkLink(sender:)", &Events::handleVelkLink);
    const auto showMoreLess = TargetEvent::make(sender, "handleShowMoreLessButtonTapped(sender:)",
                                                &Events::handleShowMoreLessButtonTapped);
    refreshFirstColumn(viewModel.tableViewFrameWidth());
    refreshShow(viewModel.summaryShowTitle(), viewModel.summaryShowAccessibilityTitle());
    refreshContextualPhrases(viewModel.summaryContextualPhrases(),
                             viewModel.summaryContextualPhrasesAccessibilityText());
    refreshDescription(viewModel.summaryDescriptionText());
    refreshWatchListButton(viewModel.summaryWatchlistLink(), watchList, viewModel.isWatchlistButtonHidden());
    refreshShareButton(viewModel.summaryShareLink(), share);
    // The 2, 1 and 0 passed by the three badge methods match the order in which the layout file
    // fills the stack: audio description, closed captions, classification. The advice and the
    // audio description note have their places after them.
    refreshClassificationImage(viewModel.summaryClassification());
    refreshClassificationAdvice(viewModel.movieClassificationAdvice());
    refreshClosedCaption(viewModel.summaryClosedCaption());
    refreshAudioDescription(viewModel.summaryAudioDescription(), viewModel.summaryAudioDescriptionInfo());
    refreshAvaiabilityText(viewModel.summaryAvailableText());
    refreshDirector(viewModel.summaryDirector());
    refreshCasts(viewModel.summaryCasts());
    refreshRelatedLinkButtons(viewModel.summaryRelated(), link);
    refreshFindUs(viewModel.summaryFindUs(), link);
    refreshShowMoreLessButton(viewModel.summaryShowMoreLessButton(), showMoreLess);
    refreshSummaryCollapseExpandConstraints();
    refreshGradients(viewModel.isSummaryDarkenBackgroundVisible());
    refreshLayout(viewModel.tableViewFrameWidth());
    // Has to follow the refreshes above, because it leaves out views by the hidden flags they set.
    // Moved earlier, it would list what the previous configuration showed.
    refreshAccessibility(isSummaryCollapsed, viewModel.availableInfoAccessibilityText());
    VELK_OUTLET(kSummaryCellLayout, secondColumnStack);
    // Runs last because it replaces values set before it, and because it reads whether the genre
    // container is hidden, which refreshContextualPhrases decides.
    refreshAccessibilityLargerTextEnabled(ViewAccessibilityEnvironment(secondColumnStack));
}

void VelkShowSummaryCell::refreshShow(const std::optional<std::string>& title,
                                      const std::optional<std::string>& accessibilityText) {
    auto& label = VELK_OUTLET(kSummaryCellLayout, showTitleLabel);
    // Without a title the label is only hidden; its former words and spoken label remain in it.
    if (title) {
        label.setNumberOfLines(0);
        tovixText(label,
                  {*title, theme().titleStyle(VelkTovixHeadingStyle::Heading1), theme().primaryTextColor()});
        label.setAccessibilityLabel(accessibilityText);
    }
    // The header trait is added to those already there. Repeating this on a reused row changes
    // nothing, and other traits are kept.
    label.setAccessibilityTraits(label.accessibilityTraits() | ui::AccessibilityTraits::header());
    label.setHidden(!title.has_value());
}

// An empty text means there is no genre line. It is the container that gets hidden, not the label,
// and the larger text pass looks at that same container to choose between its two sets of
// constraints.
void VelkShowSummaryCell::refreshContextualPhrases(const std::string& text,
                                                   const std::optional<std::string>& accessibilityText) {
    auto& label = VELK_OUTLET(kSummaryCellLayout, contextualPhrasesLabel);
    auto& container = VELK_OUTLET(kSummaryCellLayout, contextualPhrasesContainerView);
    if (text.empty()) {
        label.setText(std::nullopt);
    } else {
        tovixText(label, {text, Style::bodyCard, theme().secondaryTextColorWithTumboDarkGrey()});
        // Gives 120 points on a tablet at an accessibility text size and 8 otherwise. Both cases
        // set the constant, so a reused row returns to 8 when the text size goes down.
        VELK_OUTLET(kSummaryCellLayout, watchlistContextualPhrasesLayoutConstraint)
            .setConstant(isPad() && isAccessibilityCategory() ? tabletLargeTextGenreSpacing : genreSpacing);
    }
    label.setAccessibilityLabel(accessibilityText);
    container.setHidden(text.empty());
}

void VelkShowSummaryCell::refreshDescription(const std::optional<std::string>& text) {
    auto& label = VELK_OUTLET(kSummaryCellLayout, descriptionLabel);
    // Only a missing text hides the label. An empty one is still shown, unlike in
    // refreshAvaiabilityText, where empty counts as missing.
    if (!text) {
        label.setHidden(true);
        return;
    }
    tovixText(label, {*text, Style::body, theme().primaryTextColorWithTumboDarkGrey()});
    label.setHidden(false);
}

void VelkShowSummaryCell::refreshWatchListButton(const std::optional<VelkLink>& link,
                                                 const TargetEvent& event, bool isWatchlistButtonAvailable) {
    auto& button = VELK_OUTLET(kSummaryCellLayout, watchListButton);
    button.setLink(link);
    button.setAccessibilityIdentifier(std::string(AccessibilityIds::Show::watchlistButton));
    // The link decides what the button says, and the flag alone decides in this method whether it
    // is visible. A missing link passes through as a default item.
    configureButton(button, itemOf(link), event, theme().primaryTextColorWithTumboDarkGrey());
    // The argument carries the view model's hidden flag.
    button.setHidden(isWatchlistButtonAvailable);
}

void VelkShowSummaryCell::refreshShareButton(const std::optional<VelkLink>& link, const TargetEvent& event) {
    auto& button = VELK_OUTLET(kSummaryCellLayout, shareButton);
    button.setLink(link);
    button.setAccessibilityIdentifier(std::string(AccessibilityIds::Show::shareButton));
    configureButton(button, itemOf(link), event, theme().primaryTextColorWithTumboDarkGrey());
}

void VelkShowSummaryCell::refreshClassificationImage(const std::optional<ClassificationDescription>& item) {
    VELK_OUTLET(kSummaryCellLayout, classificationImageView);
    VELK_OUTLET(kSummaryCellLayout, availableInfoStackView);
    // The helper gets the badge row along with the image view, since the badge has its place in
    // that row, after audio description and closed captions.
    configureClassificationView(classificationImageView, item, availableInfoStackView, 2);
}

void VelkShowSummaryCell::refreshClosedCaption(const std::optional<BadgeDescription>& item) {
    VELK_OUTLET(kSummaryCellLayout, closedCaptionImageView);
    VELK_OUTLET(kSummaryCellLayout, availableInfoStackView);
    configureClosedCaptionView(closedCaptionImageView, item, availableInfoStackView, 1);
}

void VelkShowSummaryCell::refreshAudioDescription(const std::optional<BadgeDescription>& item,
                                                  const std::optional<std::string>& infoText) {
    VELK_OUTLET(kSummaryCellLayout, audioDescriptionImageView);
    auto& stack = VELK_OUTLET(kSummaryCellLayout, availableInfoStackView);
    configureAudioDescriptionView(audioDescriptionImageView, item, availableInfoStackView, 0);
    auto& note = VELK_OUTLET(kSummaryCellLayout, audioDescriptionInfoLabel);
    auto& width = VELK_OUTLET(kSummaryCellLayout, audioDescriptionInfoLabelWidthConstraint);
    if (infoText) {
        note.setNumberOfLines(0);
        tovixText(note, {*infoText, Style::bodySmall, theme().secondaryTextColorWithDarkCharcoal()});
        note.setHidden(false);
        stack.addArrangedSubview(audioDescriptionInfoLabel);
        // The layout file holds the note at a width of 0. That constraint has to be off while
        // there is a text, or the words would have no room.
        width.setActive(false);
    } else {
        note.setHidden(true);
        width.setConstant(0);
    }
}

// Switches the label between 0 and 244 points. Both paths set the width and the hidden flag, so
// nothing of the previous show's state is left on a reused row.
void VelkShowSummaryCell::refreshClassificationAdvice(const std::optional<std::string>& text) {
    auto& label = VELK_OUTLET(kSummaryCellLayout, classificationAdviceLabel);
    auto& width = VELK_OUTLET(kSummaryCellLayout, classificationAdviceWidthContraints);
    if (!text) {
        width.setConstant(0);
        label.setHidden(true);
        return;
    }
    label.setHidden(false);
    label.setNumberOfLines(0);
    // This colour is fixed and does not follow the theme, unlike the other texts of the block.
    tovixText(label, {*text, Style::bodyCard, UIColor::fromHexString("#E6E6E6", 1)});
    width.setConstant(classificationAdviceWidth);
    width.setActive(true);
    VELK_OUTLET(kSummaryCellLayout, availableInfoStackView).addArrangedSubview(classificationAdviceLabel);
}

void VelkShowSummaryCell::refreshAvaiabilityText(const std::optional<std::string>& availableText) {
    auto& label = VELK_OUTLET(kSummaryCellLayout, availableLabel);
    auto& stack = VELK_OUTLET(kSummaryCellLayout, availableStackView);
    // A missing text and an empty one are treated alike: both hide the label, which also keeps it
    // out of the screen reader's list and makes refreshAccessibilityFocus pass over it.
    const bool present = availableText && !availableText->empty();
    if (present) {
        label.setNumberOfLines(0);
        tovixText(label, {*availableText, Style::body, theme().secondaryTextColorWithDarkCharcoal()});
        add(availableLabel, stack, 2);
    }
    label.setHidden(!present);
}

// Title and name are two labels for the eye but one element for the screen reader: the group
// carries the spoken text. Without an item the group is hidden and also stops being an element.
void VelkShowSummaryCell::refreshDirector(const std::optional<VelkShowSummaryDirectorItem>& item) {
    auto& group = VELK_OUTLET(kSummaryCellLayout, directorStackView);
    if (!item) {
        group.setHidden(true);
        group.setIsAccessibilityElement(false);
        return;
    }
    tovixText(VELK_OUTLET(kSummaryCellLayout, directorTitleLabel),
              {item->title, Style::headlineXSmall, theme().primaryTextColor()});
    tovixText(VELK_OUTLET(kSummaryCellLayout, directorNameLabel),
              {item->name, Style::body, theme().primaryTextColor()});
    group.setAccessibilityLabel(item->accessibilityText);
    group.setHidden(false);
    group.setIsAccessibilityElement(true);
}

// Works like refreshDirector: the group speaks for its two labels, and a missing item both hides
// it and takes it away from the screen reader.
void VelkShowSummaryCell::refreshCasts(const std::optional<VelkShowSummaryCastsItem>& item) {
    auto& group = VELK_OUTLET(kSummaryCellLayout, castStackView);
    if (!item) {
        group.setHidden(true);
        group.setIsAccessibilityElement(false);
        return;
    }
    tovixText(VELK_OUTLET(kSummaryCellLayout, castTitleLabel),
              {item->title, Style::headlineXSmall, theme().primaryTextColor()});
    tovixText(VELK_OUTLET(kSummaryCellLayout, castNamesLabel),
              {item->names, Style::body, theme().primaryTextColor()});
    group.setAccessibilityLabel(item->accessibilityText);
    group.setHidden(false);
    group.setIsAccessibilityElement(true);
}

// Shared by the related and the find-us groups, which differ just in the views passed in. Without
// an item the group is hidden while its holder keeps the former links, so other code must check
// the group's hidden flag before it reads the holder, as refreshAccessibility does.
void VelkShowSummaryCell::refreshLinkGroup(ui::StackView& group, plume::PlumeTextStyledLabel& title,
                                           const std::shared_ptr<ui::StackView>& holder,
                                           const std::optional<VelkShowLinksItem>& item,
                                           const TargetEvent& event) {
    if (!item) {
        group.setHidden(true);
        return;
    }
    tovixText(title, {item->title, Style::headlineXSmall, theme().primaryTextColor()});
    // The links are placed in the holder, where refreshAccessibility later reads them back as
    // arranged subviews. This is why the links have to be refreshed before the accessibility list
    // is built.
    configureVelkLinkButton(item->links, holder, event);
    group.setHidden(false);
}

void VelkShowSummaryCell::refreshRelatedLinkButtons(const std::optional<VelkShowLinksItem>& item,
                                                    const TargetEvent& event) {
    // refreshLinkGroup takes the holder as a shared pointer and the other views as references,
    // which is why this outlet is named separately first.
    VELK_OUTLET(kSummaryCellLayout, relatedLinksStackView);
    refreshLinkGroup(VELK_OUTLET(kSummaryCellLayout, relatedStackView),
                     VELK_OUTLET(kSummaryCellLayout, relatedTitleLabel), relatedLinksStackView, item, event);
}

void VelkShowSummaryCell::refreshFindUs(const std::optional<VelkShowLinksItem>& item,
                                        const TargetEvent& event) {
    VELK_OUTLET(kSummaryCellLayout, findUsLinkView);
    refreshLinkGroup(VELK_OUTLET(kSummaryCellLayout, findUsStackView),
                     VELK_OUTLET(kSummaryCellLayout, findUsTitleLabel), findUsLinkView, item, event);
}

// The item decides three things together: the control's content, whether it is visible, and
// whether the constraint for the hidden state is active. Without an item the former title and icon
// stay in the hidden control.
void VelkShowSummaryCell::refreshShowMoreLessButton(const std::optional<VelkShowMoreLessItem>& item,
                                                    const TargetEvent& event) {
    auto& button = VELK_OUTLET(kSummaryCellLayout, showMoreLessButton);
    auto& title = VELK_OUTLET(kSummaryCellLayout, showMoreLessTitleLabel);
    auto& image = VELK_OUTLET(kSummaryCellLayout, showMoreLessImageView);
    if (item) {
        // Once per (target, action): a plain button never answers that it can perform the
        // action, so adding whenever it cannot would pile one handler up per configuration.
        registerTargetEvent(button, event, ui::ControlEvents::touchUpInside());
        tovixText(title, {item->title, Style::bodyCardBold, theme().primaryTextColorWithTumboDarkGrey()});
        // An icon name that matches no VelkIconAsset falls back to the upward chevron, so the
        // control is not left without an icon.
        auto icon = platform::fromRawValue<VelkIconAsset>(item->iconName).value_or(VelkIconAsset::chevronUp);
        image.setImage(UIImage::icon(icon));
        image.setTintColor(theme().accentAlternateColor());
        button.setAccessibilityLabel(item->accessibilityText);
    }
    // The hidden flag and the constraint always change together: with an item the control shows
    // and the constraint is off, without one it is the other way round.
    VELK_OUTLET(kSummaryCellLayout, showMoreLessContainer).setHidden(!item.has_value());
    VELK_OUTLET(kSummaryCellLayout, activeWhenShowHideButtonContainerHidden).setActive(!item.has_value());
    // The button carries the spoken label for the whole control. Title and icon are switched off
    // so that the same words are not read twice.
    image.setIsAccessibilityElement(false);
    title.setIsAccessibilityElement(false);
}

// Picks the one constraint that sets the block's foot, from the collapse state and the width
// class. A collapsed block is 255 points high in regular width and 290 in compact; an expanded one
// follows its columns.
void VelkShowSummaryCell::refreshSummaryCollapseExpandConstraints() {
    auto& expandedCompact = VELK_OUTLET(kSummaryCellLayout, activeWhenExpandedCompactWidth);
    auto& expandedRegular = VELK_OUTLET(kSummaryCellLayout, activeWhenExpandedRegularWidth);
    auto& collapsedCompact = VELK_OUTLET(kSummaryCellLayout, activeWhenCollapsedCompactWidth);
    auto& collapsedRegular = VELK_OUTLET(kSummaryCellLayout, activeWhenCollapsedRegularWidth);
    // All four go off before one goes on. With two active at once, such as the heights 255 and
    // 290, the layout could not satisfy both.
    for (auto* constraint : {&expandedCompact, &expandedRegular, &collapsedCompact, &collapsedRegular})
        constraint->setActive(false);
    if (isSummaryCollapsed)
        (isRegularWidth ? collapsedRegular : collapsedCompact).setActive(true);
    else
        (isRegularWidth ? expandedRegular : expandedCompact).setActive(true);
}

// Visibility is controlled through alpha alone, 1 or 0, so the gradients keep their place in the
// layout in both states. The colours are set in both states too and follow a change of theme.
void VelkShowSummaryCell::refreshGradients(bool isSummaryDarkenBackground) {
    auto& top = VELK_OUTLET(kSummaryCellLayout, topDarkenGradientView);
    auto& collapsed = VELK_OUTLET(kSummaryCellLayout, collapsedGradientView);
    auto& extension = VELK_OUTLET(kSummaryCellLayout, collapsedGradientExtensionView);
    const double collapsedAlpha = isSummaryCollapsed ? 1 : 0;
    top.setColors(theme().cellBackgroundDarkenColor());
    top.setDirection(VelkGradientDirection::top());
    const auto colors = theme().cellCollapsedGradientColors();
    collapsed.setColors(colors);
    collapsed.setDirection(VelkGradientDirection::bottom());
    collapsed.setAlpha(collapsedAlpha);
    // The plain area below the gradient takes the gradient's last colour, so one runs into the
    // other without an edge. The check for an empty list is needed because back() must not be
    // called on one; the background is then cleared.
    extension.setBackgroundColor(colors.empty() ? std::nullopt : std::optional<ui::Color>(colors.back()));
    extension.setAlpha(collapsedAlpha);
    top.setAlpha(isSummaryDarkenBackground ? 1 : 0);
}

void VelkShowSummaryCell::refreshLayout(double width) {
    if (!isRegularWidth)
        return;
    // For a table 1000 points wide the spacer gets 600 in landscape and 1000 in portrait. Compact
    // width returns above and leaves the constant alone.
    VELK_OUTLET(kSummaryCellLayout, topicsAndButtonsSpacerWidthConstraint)
        .setConstant(isLandscape() ? width * spacerLandscapeShare : width);
}

// Builds the list the screen reader walks through, in the order in which the elements are added.
// While collapsed it leaves out availability, credits and link groups, so the reader does not stop
// at details the user has not opened. It must be called again whenever a view is shown or hidden,
// because the list is a snapshot.
void VelkShowSummaryCell::refreshAccessibility(bool collapsed, const std::optional<std::string>&) {
    setShouldGroupAccessibilityChildren(false);
    auto& relatedTitle = VELK_OUTLET(kSummaryCellLayout, relatedTitleLabel);
    auto& findUsTitle = VELK_OUTLET(kSummaryCellLayout, findUsTitleLabel);
    relatedTitle.setIsAccessibilityElement(true);
    findUsTitle.setIsAccessibilityElement(true);

    std::vector<std::shared_ptr<ui::AccessibilityElement>> elements;
    // Looks at the view's own hidden flag only; a view inside a hidden parent would still be
    // added. That is why the link groups below are checked through their group view.
    auto addIfShown = [&](const std::shared_ptr<ui::View>& view) {
        if (!view->isHidden())
            elements.push_back(view);
    };
    addIfShown(VELK_OUTLET(kSummaryCellLayout, showTitleLabel).shared_from_this());
    elements.push_back(VELK_OUTLET(kSummaryCellLayout, watchListButton).shared_from_this());
    elements.push_back(VELK_OUTLET(kSummaryCellLayout, shareButton).shared_from_this());
    addIfShown(VELK_OUTLET(kSummaryCellLayout, descriptionLabel).shared_from_this());
    if (!collapsed) {
        addIfShown(VELK_OUTLET(kSummaryCellLayout, availableLabel).shared_from_this());
        addIfShown(VELK_OUTLET(kSummaryCellLayout, directorStackView).shared_from_this());
        addIfShown(VELK_OUTLET(kSummaryCellLayout, castStackView).shared_from_this());
        // The group's flag stands for its content: when it is shown, the title is added first and
        // then the link buttons in the order of the stack.
        if (!VELK_OUTLET(kSummaryCellLayout, findUsStackView).isHidden()) {
            elements.push_back(findUsTitleLabel);
            for (const auto& view : VELK_OUTLET(kSummaryCellLayout, findUsLinkView).arrangedSubviews())
                elements.push_back(view);
        }
        if (!VELK_OUTLET(kSummaryCellLayout, relatedStackView).isHidden()) {
            elements.push_back(relatedTitleLabel);
            for (const auto& view : VELK_OUTLET(kSummaryCellLayout, relatedLinksStackView).arrangedSubviews())
                elements.push_back(view);
        }
    }
    // The control comes last in both states, matching its place at the foot of the block.
    elements.push_back(VELK_OUTLET(kSummaryCellLayout, showMoreLessButton).shared_from_this());
    setAccessibilityElements(std::move(elements));
}

// Moves the screen reader after the block was collapsed or expanded: to the control when
// collapsed, otherwise to the first detail that is now shown. The details are tried in the order
// of refreshAccessibility, so with no availability text but a director, the director's title is
// chosen.
void VelkShowSummaryCell::refreshAccessibilityFocus(bool collapsed) {
    // A weak pointer, so the waiting callback does not keep the cell alive. If the cell is gone
    // when the delay ends, nothing is posted.
    std::weak_ptr<ui::View> weakSelf = shared_from_this();
    delay(focusDelay, [weakSelf, collapsed] {
        auto view = weakSelf.lock();
        if (!view)
            return;
        // The cast needs no check, because the pointer was taken from this very cell.
        auto& self = static_cast<VelkShowSummaryCell&>(*view);
        std::shared_ptr<ui::AccessibilityElement> element;
        if (collapsed) {
            element = self.showMoreLessButton;
        } else if (self.availableLabel && !self.availableLabel->isHidden()) {
            element = self.availableLabel;
        } else if (self.directorStackView && !self.directorStackView->isHidden()) {
            element = self.directorTitleLabel;
        } else if (self.castStackView && !self.castStackView->isHidden()) {
            element = self.castTitleLabel;
        } else if (self.findUsStackView && !self.findUsStackView->isHidden()) {
            element = self.findUsTitleLabel;
        } else if (self.relatedStackView && !self.relatedStackView->isHidden()) {
            element = self.relatedTitleLabel;
        }
        // When no detail is shown the element is null, and the layout change is still announced,
        // just without a target.
        ui::AccessibilityBus::shared().post(ui::AccessibilityNotification::layoutChanged, element);
    });
}

// Rearranges the block for the accessibility text sizes. At ordinary sizes it returns at once and
// touches nothing, so what an earlier pass arranged stays on the cell. Genre line, title, buttons
// and second column are rearranged on phones only; badges, notes and link groups on every device.
void VelkShowSummaryCell::refreshAccessibilityLargerTextEnabled(
    const UIAccessibilityEnvironment& accessibilityEnvironment) {
    if (!accessibilityEnvironment.isAccessibilityCategorySetAboveSmall())
        return;
    // One size serves as the minimum height and width for the genre line, the title, the audio
    // description badge and its note.
    const double s = scale(traitCollection(), minimumSizeBase, minimumSizeMax);
    auto& genre = VELK_OUTLET(kSummaryCellLayout, contextualPhrasesLabel);
    auto& genreContainer = VELK_OUTLET(kSummaryCellLayout, contextualPhrasesContainerView);
    auto& title = VELK_OUTLET(kSummaryCellLayout, showTitleLabel);
    auto& watchList = VELK_OUTLET(kSummaryCellLayout, watchListButton);
    auto& share = VELK_OUTLET(kSummaryCellLayout, shareButton);
    auto& adImage = VELK_OUTLET(kSummaryCellLayout, audioDescriptionImageView);
    auto& adInfo = VELK_OUTLET(kSummaryCellLayout, audioDescriptionInfoLabel);

    // Made once per cell; later configurations only set constants and activations. Made at
    // every configuration, they piled up and the genre line's pairs contradicted each other.
    if (!largerText_) {
        // The members made under isPhone() stay unset on other devices, so any later use of them
        // has to stay under the same check.
        LargerTextConstraints made;
        if (isPhone()) {
            // The genre line has two pairs, one holding it at 0 by 0 and one giving it a minimum
            // size. The code below keeps just one of them active.
            made.contextualPhrasesZero = {genre.heightAnchor().constraintEqualToConstant(0),
                                          genre.widthAnchor().constraintEqualToConstant(0)};
            made.contextualPhrasesMinimum = atLeast(genre);
            made.showTitleMinimum = atLeast(title);
            made.watchListTop = watchList.topAnchor().constraintEqualTo(adInfo.bottomAnchor(), 20);
            made.showMoreLessTop =
                VELK_OUTLET(kSummaryCellLayout, showMoreLessContainer)
                    .topAnchor()
                    .constraintEqualTo(VELK_OUTLET(kSummaryCellLayout, relatedStackView).bottomAnchor(), 40);
        }
        made.audioDescriptionMinimum = atLeast(adImage);
        made.audioDescriptionInfoMinimum = atLeast(adInfo);
        // Stored only once complete; from then on the check above skips this part for the life of
        // the cell.
        largerText_ = std::move(made);
    }
    auto& made = *largerText_;

    if (isPhone()) {
        genre.setAdjustsFontSizeToFitWidth(true);
        genre.setNumberOfLines(0);
        setConstant(made.contextualPhrasesMinimum, s);
        const bool genreHidden = genreContainer.isHidden();
        // The unwanted pair goes off before the other goes on. With s at 35, a height equal to 0
        // and a height of at least 35 could not both hold, so the two pairs must not overlap.
        setActive(genreHidden ? made.contextualPhrasesMinimum : made.contextualPhrasesZero, false);
        setActive(genreHidden ? made.contextualPhrasesZero : made.contextualPhrasesMinimum, true);

        title.setAdjustsFontSizeToFitWidth(true);
        title.setNumberOfLines(0);
        // The constant is renewed at every pass, as the text size may have changed since the
        // constraints were made.
        setConstant(made.showTitleMinimum, s);
        setActive(made.showTitleMinimum, true);

        auto& topics = VELK_OUTLET(kSummaryCellLayout, topicsAndButtonsStackView);
        topics.setDistribution(ui::StackViewDistribution::equalSpacing);
        topics.setSpacing(5);
        auto& second = VELK_OUTLET(kSummaryCellLayout, secondColumnStack);
        second.setAxis(ui::LayoutAxis::vertical);
        second.setDistribution(ui::StackViewDistribution::fillProportionally);
        second.setSpacing(20);

        watchList.setContentHorizontalAlignment(ui::ContentHorizontalAlignment::leading);
        watchList.titleLabel()->setAdjustsFontSizeToFitWidth(true);
        // The title may take a second line before its font is shrunk to fit the width.
        watchList.titleLabel()->setNumberOfLines(2);
        made.watchListTop->setActive(true);
        share.setContentHorizontalAlignment(ui::ContentHorizontalAlignment::leading);
        made.showMoreLessTop->setActive(true);
    }

    // Both badges are 24 points wide in the layout file; here they grow to 40 and 50 to keep up
    // with the larger text around them.
    VELK_OUTLET(kSummaryCellLayout, classificationImageViewWidthConstraint).setConstant(40);
    VELK_OUTLET(kSummaryCellLayout, closedCaptionImageViewWidthConstraint).setConstant(50);
    adImage.setAdjustsImageSizeForAccessibilityContentSizeCategory(true);
    adImage.setContentMode(ui::ContentMode::scaleAspectFit);
    // These two pairs were made for every device, so they are used here outside the phone branch.
    setConstant(made.audioDescriptionMinimum, s);
    setActive(made.audioDescriptionMinimum, true);
    adInfo.setAdjustsFontSizeToFitWidth(true);
    adInfo.setNumberOfLines(0);
    setConstant(made.audioDescriptionInfoMinimum, s);
    setActive(made.audioDescriptionInfoMinimum, true);
    for (auto* button : {&watchList, &share}) {
        button->setAdjustsImageSizeForAccessibilityContentSizeCategory(true);
        button->setContentMode(ui::ContentMode::scaleAspectFit);
    }
    VELK_OUTLET(kSummaryCellLayout, showMoreLessImageView)
        .setAdjustsImageSizeForAccessibilityContentSizeCategory(true);
    VELK_OUTLET(kSummaryCellLayout, availableLabel).setAdjustsFontSizeToFitWidth(true);
    // The gaps grow with the text: from 8 points in the find-us group and 16 between its links to
    // 40 for both.
    for (auto* stack : {&VELK_OUTLET(kSummaryCellLayout, findUsStackView),
                        &VELK_OUTLET(kSummaryCellLayout, findUsLinkView)}) {
        stack->setDistribution(ui::StackViewDistribution::equalSpacing);
        stack->setSpacing(40);
    }
    auto& related = VELK_OUTLET(kSummaryCellLayout, relatedStackView);
    related.setDistribution(ui::StackViewDistribution::equalSpacing);
    // The related group goes from 8 to 60 points, and its links from 16 to 120.
    related.setSpacing(60);
    auto& relatedLinks = VELK_OUTLET(kSummaryCellLayout, relatedLinksStackView);
    relatedLinks.setDistribution(ui::StackViewDistribution::equalSpacing);
    relatedLinks.setSpacing(120);
}

// ---- the layout file
//
// Two columns in the content view: the first (title, genre line with the watchlist and share
// buttons, description, badge row, availability row) and the second (director, cast, find-us and
// related groups). The show more / show less control sits at the foot over the collapsed
// gradient; the top gradient darkens the block's head. The four collapse constraints pin the
// block's bottom for each state.
void registerVelkShowSummaryCellLayout() {
    // The function runs for each cell the layout is asked for, so cells share no views or
    // constraints.
    ui::LayoutFactories::registerNib(kSummaryCellLayout, [](void*) -> std::vector<std::shared_ptr<ui::View>> {
        auto cell = std::make_shared<VelkShowSummaryCell>(ui::TableViewCell::CellStyle::default_,
                                                          VelkShowSummaryCell::reuseIdentifier());
        cell->setFrame(ui::Rect{0, 0, 390, 440});
        auto content = cell->contentView();
        auto stack = [](ui::LayoutAxis axis, double spacing) {
            auto s = ui::StackView::create();
            s->setAxis(axis);
            s->setSpacing(spacing);
            return s;
        };
        auto label = [] { return plume::PlumeTextStyledLabel::create(); };
        using V = std::vector<std::shared_ptr<ui::View>>;
        // The order of the given views is the order on screen, and for the badge row it must agree
        // with the positions passed by the badge methods.
        auto fill = [](const std::shared_ptr<ui::StackView>& s, const V& views) {
            for (const auto& v : views)
                s->addArrangedSubview(v);
        };

        auto topGradient = VelkGradientView::create();
        // Added to the content view before anything else, so it is drawn behind the columns and
        // darkens only the background.
        content->addSubview(topGradient);
        topGradient->makeConstraints([](ui::ConstraintMaker& m) {
            m.top().left().right().equalToSuperview();
            m.height().equalTo(120);
        });

        auto title = label();
        auto genreContainer = ui::View::create();
        auto genre = label();
        genreContainer->addSubview(genre);
        genre->makeConstraints([](ui::ConstraintMaker& m) { m.edges().equalToSuperview(); });
        auto watchList = VelkLinkButton::decode(ui::Coder{});
        auto share = VelkLinkButton::decode(ui::Coder{});
        auto spacer = ui::View::create();
        auto topics = stack(ui::LayoutAxis::horizontal, 8);
        fill(topics, V{genreContainer, watchList, share, spacer});
        // Inside this function the name hides the file's genreSpacing number, whose value of 8 it
        // starts with. refreshContextualPhrases later changes the constant of this constraint.
        auto genreSpacing = watchList->leadingAnchor().constraintEqualTo(genreContainer->trailingAnchor(), 8);
        genreSpacing->setActive(true);
        // The spacer takes no room until refreshLayout gives it a width, which happens in regular
        // width only.
        auto spacerWidth = spacer->widthAnchor().constraintEqualToConstant(0);
        spacerWidth->setActive(true);

        auto description = label();
        auto adImage = ui::ImageView::create();
        auto ccImage = ui::ImageView::create();
        auto classificationImage = ui::ImageView::create();
        auto advice = label();
        auto adInfo = label();
        auto badges = stack(ui::LayoutAxis::horizontal, 8);
        fill(badges, V{adImage, ccImage, classificationImage, advice, adInfo});
        auto classificationWidth = classificationImage->widthAnchor().constraintEqualToConstant(24);
        classificationWidth->setActive(true);
        auto ccWidth = ccImage->widthAnchor().constraintEqualToConstant(24);
        ccWidth->setActive(true);
        auto adviceWidth = advice->widthAnchor().constraintEqualToConstant(244);
        adviceWidth->setActive(true);
        // Starts at 0 because the note has no text yet; refreshAudioDescription releases it when a
        // text arrives.
        auto adInfoWidth = adInfo->widthAnchor().constraintEqualToConstant(0);
        adInfoWidth->setActive(true);
        auto available = label();
        auto availableRow = stack(ui::LayoutAxis::vertical, 8);
        fill(availableRow, V{badges});

        auto first = stack(ui::LayoutAxis::vertical, 12);
        fill(first, V{title, topics, description, availableRow, available});
        // Left inactive on purpose: switched on with this 0 it would squeeze the whole first
        // column. setFirstColumnWidth gives it a real width before activating it.
        auto firstWidth = first->widthAnchor().constraintEqualToConstant(0);

        auto directorTitle = label();
        auto directorName = label();
        auto director = stack(ui::LayoutAxis::horizontal, 4);
        fill(director, V{directorTitle, directorName});
        auto castTitle = label();
        auto castNames = label();
        auto cast = stack(ui::LayoutAxis::horizontal, 4);
        fill(cast, V{castTitle, castNames});
        auto findUsTitle = label();
        auto findUsLinks = stack(ui::LayoutAxis::horizontal, 16);
        auto findUs = stack(ui::LayoutAxis::vertical, 8);
        fill(findUs, V{findUsTitle, findUsLinks});
        auto relatedTitle = label();
        auto relatedLinks = stack(ui::LayoutAxis::horizontal, 16);
        auto related = stack(ui::LayoutAxis::vertical, 8);
        fill(related, V{relatedTitle, relatedLinks});
        auto second = stack(ui::LayoutAxis::vertical, 12);
        fill(second, V{director, cast, findUs, related});

        auto columns = stack(ui::LayoutAxis::horizontal, 24);
        fill(columns, V{first, second});
        content->addSubview(columns);
        // Pinned at the top and the sides only. The bottom is left to the constraints for the
        // expanded state, while in a collapsed block of fixed height the columns may run on behind
        // the gradient.
        columns->makeConstraints([](ui::ConstraintMaker& m) {
            m.top().equalToSuperview().offset(16);
            m.left().right().equalToSuperview().inset(16);
        });

        auto gradient = VelkGradientView::create();
        auto gradientExtension = ui::View::create();
        auto moreLess = ui::View::create();
        auto moreLessTitle = label();
        auto moreLessImage = ui::ImageView::create();
        auto moreLessButton = ui::Button::create();
        moreLess->addSubview(moreLessTitle);
        moreLess->addSubview(moreLessImage);
        moreLess->addSubview(moreLessButton);
        // The button covers the whole control, so a tap on the title or the icon reaches it as
        // well.
        moreLessButton->makeConstraints([](ui::ConstraintMaker& m) { m.edges().equalToSuperview(); });
        content->addSubview(moreLess);
        content->addSubview(gradient);
        content->addSubview(gradientExtension);
        moreLess->makeConstraints([](ui::ConstraintMaker& m) {
            m.left().right().equalToSuperview();
            m.bottom().equalToSuperview();
            m.height().equalTo(44);
        });
        // The fade takes the 80 points above the control and the extension fills the area behind
        // it: 124 points together while the control is 44 high.
        gradient->makeConstraints([&](ui::ConstraintMaker& m) {
            m.left().right().equalToSuperview();
            m.bottom().equalTo(moreLess->topAnchor());
            m.height().equalTo(80);
        });
        gradientExtension->makeConstraints([&](ui::ConstraintMaker& m) {
            m.left().right().bottom().equalToSuperview();
            m.top().equalTo(moreLess->topAnchor());
        });

        // The block's foot for each state, and the foot without the control.
        auto expandedRegular =
            moreLess->topAnchor().constraintGreaterThanOrEqualTo(columns->bottomAnchor(), 24);
        auto expandedCompact =
            moreLess->topAnchor().constraintGreaterThanOrEqualTo(columns->bottomAnchor(), 16);
        // Unlike the two expanded constraints, these set the height of the content view itself,
        // whatever the columns need. All four are created inactive, and
        // refreshSummaryCollapseExpandConstraints switches one on.
        auto collapsedRegular = content->heightAnchor().constraintEqualToConstant(255);
        auto collapsedCompact = content->heightAnchor().constraintEqualToConstant(290);
        auto containerHidden = moreLess->heightAnchor().constraintEqualToConstant(12);

        // From here on the views are handed to the outlets. The refresh methods reach them through
        // these members alone, so a new view needs its own line here.
        cell->topicsAndButtonsStackView = topics;
        cell->directorStackView = director;
        cell->availableStackView = availableRow;
        cell->castStackView = cast;
        cell->relatedStackView = related;
        cell->relatedLinksStackView = relatedLinks;
        cell->findUsStackView = findUs;
        cell->findUsLinkView = findUsLinks;
        cell->secondColumnStack = second;
        cell->availableInfoStackView = badges;
        cell->activeWhenExpandedRegularWidth = expandedRegular;
        cell->activeWhenExpandedCompactWidth = expandedCompact;
        cell->activeWhenCollapsedRegularWidth = collapsedRegular;
        cell->activeWhenCollapsedCompactWidth = collapsedCompact;
        cell->activeWhenShowHideButtonContainerHidden = containerHidden;
        cell->topicsAndButtonsSpacerWidthConstraint = spacerWidth;
        // The outlet is a list; this layout has a single entry, and setFirstColumnWidth treats all
        // entries alike.
        cell->firstColumnWidthConstraints = {firstWidth};
        cell->showTitleLabel = title;
        cell->contextualPhrasesContainerView = genreContainer;
        cell->contextualPhrasesLabel = genre;
        cell->watchListButton = watchList;
        cell->shareButton = share;
        cell->descriptionLabel = description;
        cell->classificationImageView = classificationImage;
        cell->closedCaptionImageView = ccImage;
        cell->availableLabel = available;
        cell->audioDescriptionImageView = adImage;
        cell->classificationAdviceWidthContraints = adviceWidth;
        cell->audioDescriptionInfoLabel = adInfo;
        cell->audioDescriptionInfoLabelWidthConstraint = adInfoWidth;
        cell->classificationImageViewWidthConstraint = classificationWidth;
        cell->closedCaptionImageViewWidthConstraint = ccWidth;
        cell->directorTitleLabel = directorTitle;
        cell->directorNameLabel = directorName;
        cell->castTitleLabel = castTitle;
        cell->castNamesLabel = castNames;
        cell->relatedTitleLabel = relatedTitle;
        cell->findUsTitleLabel = findUsTitle;
        cell->watchlistContextualPhrasesLayoutConstraint = genreSpacing;
        cell->showMoreLessContainer = moreLess;
        cell->showMoreLessTitleLabel = moreLessTitle;
        cell->showMoreLessButton = moreLessButton;
        cell->showMoreLessImageView = moreLessImage;
        cell->collapsedGradientView = gradient;
        cell->collapsedGradientExtensionView = gradientExtension;
        cell->topDarkenGradientView = topGradient;
        cell->classificationAdviceLabel = advice;
        return {cell};
    });
}

// The entry point for a row. The three stored values come first, because everything called after
// them depends on them.
void VelkShowSummaryCell::configure(const Value& value,
                                    const std::shared_ptr<VelkShowSummaryCellEvents>& events) {
    setPreferredTheme(value.theme);
    isRegularWidth = value.isRegularWidth;
    isSummaryCollapsed = value.isSummaryCollapsed;
    // Runs even without a summary, so background and column width are right in that case too. With
    // a summary it runs a second time, and the view model's own table width then decides.
    refreshFirstColumn(value.width);
    // Without a summary the texts, links and hidden flags stay as the row last had them.
    if (value.summary)
        configureVelkShowSummaryCell(events, *value.summary);
    // The show's summary on its page, and its controls by their roles; the watchlist button
    // is named by its identifier.
    setElementKey("summary");
    if (showMoreLessButton)
        showMoreLessButton->setElementKey("more-details");
    if (shareButton)
        shareButton->setElementKey("share");
}

} // namespace tovix
