/*
 * Fills the menu's heading, standard and social rows from optional items and builds their view
 * trees in code. The registration function at the end ties a factory to each layout name; a
 * factory creates the cell, connects its outlets and activates the size constraints that the
 * refresh methods later adjust. Each refresh fetches its outlets through one checking helper, then
 * either applies the item or hides or collapses the part it belongs to. On a social row the links
 * must be refreshed before the accessibility, because the second step turns what the first one
 * stored into custom actions.
 */
#include "src/ios/Screens/MainContainerMenu/Cells/VelkMainMenuCells.hpp"

#include <cmath>
#include <limits>
#include <numbers>

#include "platform/core/Fatal.hpp"
#include "platform/ui/Animation.hpp"
#include "platform/ui/LayoutFactories.hpp"
#include "src/ios/Extensions/CollectionItemV3Image.hpp"
#include "src/ios/Extensions/UIColorExtensions.hpp"
#include "src/ios/Extensions/UIFontExtensions.hpp"
#include "src/ios/Extensions/UIImageLoading.hpp"

namespace tovix {

namespace ui = platform::ui;

namespace {

// Turns an outlet pointer into a reference, stopping with the layout and outlet names if it is
// null. The reference does not own the view, so the cell's pointer must stay set while it is used.
template <class T> T& outlet(const std::shared_ptr<T>& value, const char* file, const char* name) {
    if (!value)
        platform::fatal(std::string("The layout file '") + file + "' left the outlet " + name +
                        " unconnected.");
    return *value;
}

// Half a turn, pi radians, which makes the chevron point the opposite way for an expanded heading.
// It differs from the identity transform, and rotateChevron relies on that to tell the two states
// apart.
const ui::AffineTransform& expandedTransform() {
    static const ui::AffineTransform rotated = ui::AffineTransform::rotation(std::numbers::pi);
    return rotated;
}

} // namespace

// ---- heading

const std::string& VelkMainMenuHeadingCell::reuseIdentifier() {
    static const std::string identifier = ui::simpleTypeName<VelkMainMenuHeadingCell>() + "_Id";
    return identifier;
}

void VelkMainMenuHeadingCell::refreshTitle(const std::optional<VelkMainMenuHeadingTitle>& item) {
    auto& label = outlet(titleLabel, "VelkMainMenuHeadingCell", "titleLabel");
    if (item) {
        // Zero lines means no limit, so a long title wraps instead of being cut off.
        label.setNumberOfLines(0);
        tovixText(label, {item->title, plume::PlumeTextStyleName::headlineMedium, ui::Color::white()});
        setShouldGroupAccessibilityChildren(true);
    }
    // Without an item the label keeps its old text and is merely hidden; the colours below are set
    // either way.
    label.setHidden(!item);
    outlet(separatorView, "VelkMainMenuHeadingCell", "separatorView")
        .setBackgroundColor(UIColor::tovixDarkGrey());
    outlet(backgroundColorView, "VelkMainMenuHeadingCell", "backgroundColorView")
        .setBackgroundColor(UIColor::tovixDarkCharcoal());
}

void VelkMainMenuHeadingCell::refreshChevron(const std::optional<VelkMainMenuHeadingChevron>& item) {
    auto& chevron = outlet(chevroniew, "VelkMainMenuHeadingCell", "chevroniew");
    auto& width = outlet(chevronViewWidth, "VelkMainMenuHeadingCell", "chevronViewWidth");
    if (item) {
        // shared_from_this needs the cell to be owned by a shared_ptr, as the factories below
        // arrange with make_shared. The callback holds this pointer, so the cell outlives a load
        // that finishes late.
        auto self = std::static_pointer_cast<VelkMainMenuHeadingCell>(shared_from_this());
        UIImage::loadImagePath(item->imageName, [self](const LoadImageResult& result) {
            if (auto image = result.valuePtr())
                self->chevroniew->setImage(*image);
            else
                self->chevroniew->setImage(nullptr);
        });
        chevron.setTintColor(UIColor::tovixTovixPrimary());
        if (auto parent = chevron.superview())
            parent->bringSubviewToFront(chevroniew);
        // Passes the state explicitly and without animation, so a reused cell takes the new
        // heading's direction whatever way its chevron pointed before.
        rotateChevron(false, item->isExpanded);
        // Makes the chevron as wide as it is high, undoing the zero width a heading without a
        // chevron leaves behind. With the 24 point high frame from the layout, the width becomes
        // 24.
        width.setConstant(chevron.frame().size.height);
    } else {
        // A reused cell shows no chevron of the heading it drew before.
        chevron.setImage(nullptr);
        width.setConstant(0);
    }
}

void VelkMainMenuHeadingCell::rotateChevron(bool animate, std::optional<bool> isExpanded) {
    auto chevron = chevroniew;
    outlet(chevron, "VelkMainMenuHeadingCell", "chevroniew");
    ui::ViewAnimation::animate(animate ? 0.2 : 0, [chevron, isExpanded] {
        // With no state given, an unrotated chevron counts as collapsed and gets expanded, and a
        // rotated one goes back. Two toggles from identity therefore give half a turn, then
        // identity again.
        const bool expand = isExpanded.value_or(chevron->transform().isIdentity());
        chevron->setTransform(expand ? expandedTransform() : ui::AffineTransform::identity());
    });
}

void VelkMainMenuHeadingCell::refreshAccessibility(
    const std::optional<VelkMainMenuHeadingAccessibility>& item) {
    // Without an item the traits and the hint stay as the previous refresh left them.
    if (!item)
        return;
    if (item->hasChildren) {
        setAccessibilityTraits(ui::AccessibilityTraits::none());
        setAccessibilityHint(item->hint);
    } else {
        setAccessibilityTraits(ui::AccessibilityTraits::button());
        // Clears the hint, so a cell that last drew a heading with children does not go on
        // announcing it.
        setAccessibilityHint(std::nullopt);
    }
}

// ---- standard

const std::string& VelkMainMenuStandardCell::reuseIdentifier() {
    static const std::string identifier = ui::simpleTypeName<VelkMainMenuStandardCell>() + "_Id";
    return identifier;
}

void VelkMainMenuStandardCell::refreshTitle(const std::optional<VelkMainMenuRowTitle>& item) {
    // kindName() is virtual, so a social row that inherits this method reports its own layout name
    // when an outlet is missing.
    auto& label = outlet(titleLabel, kindName(), "titleLabel");
    if (item) {
        label.setNumberOfLines(0);
        tovixText(label, {item->title, item->styleName, UIColor::tovixWhite70()});
    }
    label.setHidden(!item);
    // Must follow the text update, since the fallback reads the label's current text. An empty
    // accessibility text counts as absent.
    if (item && !item->accessibilityText.empty())
        label.setAccessibilityLabel(item->accessibilityText);
    else
        label.setAccessibilityLabel(label.text());
    contentView()->setBackgroundColor(UIColor::tovixDarkGrey());
}

void VelkMainMenuStandardCell::refreshIcon(const std::optional<VelkMainMenuRowIcon>& item) {
    auto& icon = outlet(iconView, kindName(), "iconView");
    VelkMainMenuIconSize size;
    double gap = 0;
    if (item) {
        size = item->size;
        gap = 12;
        // The resized image path takes whole points, so a width of 24.9 asks for 24, while the
        // constraint below keeps 24.9. The range is checked before the cast because converting NaN
        // or an out-of-range double to int is undefined behaviour.
        const double width = std::trunc(static_cast<double>(item->size.w));
        if (!std::isfinite(width) || width < std::numeric_limits<int>::min() ||
            width > std::numeric_limits<int>::max())
            platform::fatal("The menu icon width is not a whole number of points.");
        loadImagePath(iconView, resizedImagePath(item->imagePath, static_cast<int>(width)),
                      ui::Color::white(), false);
    } else {
        // A reused cell shows no logo of the row it drew before, nor one still on its way.
        cancelImageLoad(icon);
        icon.setImage(nullptr);
    }
    // Set with or without an item: a row without an icon falls back to the default size and a gap
    // of 0, one with an icon gets its own size and 12 points before the title.
    outlet(iconViewWidth, kindName(), "iconViewWidth").setConstant(size.w);
    outlet(iconViewHeight, kindName(), "iconViewHeight").setConstant(size.h);
    outlet(iconViewTrailingPadding, kindName(), "iconViewTrailingPadding").setConstant(gap);
    // The picture is skipped by assistive technology, leaving the title to speak for the row, and
    // it keeps its real colours when the display is inverted.
    icon.setIsAccessibilityElement(false);
    icon.setAccessibilityIgnoresInvertColors(true);
}

void VelkMainMenuStandardCell::refreshAccessibility() {
    setAccessibilityTraits(ui::AccessibilityTraits::button());
}

// ---- social

const std::string& VelkMainMenuSocialCell::reuseIdentifier() {
    static const std::string identifier = ui::simpleTypeName<VelkMainMenuSocialCell>() + "_Id";
    return identifier;
}

void VelkMainMenuSocialCell::refreshButtonLinks(const std::optional<std::vector<VelkLink>>& links,
                                                const TargetEvent& event) {
    auto& stack = outlet(socialStackView, "VelkMainMenuSocialCell", "socialStackView");
    // Dropped first, so absent links leave no entries of an earlier row for refreshAccessibility
    // to turn into actions.
    socialAccessibilityViewItems_.reset();
    if (links) {
        stack.setSpacing(16);
        configureVelkLinkButton(*links, socialStackView, event);
        // Reads the buttons out of the stack, so it has to come after the call that puts them
        // there.
        socialAccessibilityViewItems_ = configureVelkLinkButtonAccessibilityItems(stack, event);
    }
    // Only absent links hide the stack; an empty list leaves it visible.
    stack.setHidden(!links);
}

void VelkMainMenuSocialCell::refreshAccessibility() {
    std::vector<std::shared_ptr<ui::AccessibilityCustomAction>> actions;
    if (socialAccessibilityViewItems_)
        if (auto made = configureCustomActions(*socialAccessibilityViewItems_))
            actions = std::move(*made);
    // Also runs with an empty list, which replaces the actions of the row drawn before.
    setAccessibilityCustomActions(std::move(actions));
}

// ---- layout files

namespace {

std::shared_ptr<plume::PlumeTextStyledLabel> addTitle(ui::View& parent) {
    auto label = plume::PlumeTextStyledLabel::create({0, 0, 280, 24});
    parent.addSubview(label);
    return label;
}

// Shared by the standard and social layouts, whose cells have the same icon and title outlets.
// Size and gap start at 0 until refreshIcon sets them.
template <class Cell> void buildStandardParts(Cell& cell) {
    auto content = cell.contentView();
    auto icon = ui::ImageView::create();
    content->addSubview(icon);
    cell.titleLabel = addTitle(*content);
    cell.iconView = icon;
    icon->setTranslatesAutoresizingMaskIntoConstraints(false);
    cell.iconViewWidth = icon->widthAnchor().constraintEqualToConstant(0);
    cell.iconViewHeight = icon->heightAnchor().constraintEqualToConstant(0);
    // Ties the title's leading edge to the icon's trailing edge, so the constant is the gap
    // between them. Both views are already in the content view when the constraint is activated.
    cell.iconViewTrailingPadding = cell.titleLabel->leadingAnchor().constraintEqualTo(icon->trailingAnchor());
    ui::LayoutConstraint::activate({cell.iconViewWidth, cell.iconViewHeight, cell.iconViewTrailingPadding});
}

} // namespace

void registerVelkMainMenuCellLayouts() {
    ui::LayoutFactories::registerNib("VelkMainMenuHeadingCell", [](void*) {
        auto cell = std::make_shared<VelkMainMenuHeadingCell>();
        cell->setFrame({0, 0, 320, 60});
        auto content = cell->contentView();
        // The background covers the top 59 points and the separator the last one, together the 60
        // of the row. The background is added first so that the title and chevron draw above it.
        auto background = ui::View::create({0, 0, 320, 59});
        auto separator = ui::View::create({0, 59, 320, 1});
        auto chevron = ui::ImageView::create();
        chevron->setFrame({280, 18, 24, 24});
        content->addSubview(background);
        content->addSubview(separator);
        cell->titleLabel = addTitle(*content);
        content->addSubview(chevron);
        cell->backgroundColorView = background;
        cell->separatorView = separator;
        cell->chevroniew = chevron;
        chevron->setTranslatesAutoresizingMaskIntoConstraints(false);
        cell->chevronViewWidth = chevron->widthAnchor().constraintEqualToConstant(24);
        ui::LayoutConstraint::activate({cell->chevronViewWidth});
        return std::vector<std::shared_ptr<ui::View>>{cell};
    });
    ui::LayoutFactories::registerNib("VelkMainMenuStandardCell", [](void*) {
        auto cell = std::make_shared<VelkMainMenuStandardCell>();
        cell->setFrame({0, 0, 320, 60});
        buildStandardParts(*cell);
        return std::vector<std::shared_ptr<ui::View>>{cell};
    });
    ui::LayoutFactories::registerNib("VelkMainMenuSocialCell", [](void*) {
        auto cell = std::make_shared<VelkMainMenuSocialCell>();
        cell->setFrame({0, 0, 320, 90});
        buildStandardParts(*cell);
        auto stack = ui::StackView::create();
        stack->setAxis(ui::LayoutAxis::horizontal);
        // The links sit below the 24 point title, from 44 to 76 in a row 90 high, with 16 points
        // free on either side of the 320 width.
        stack->setFrame({16, 44, 288, 32});
        cell->contentView()->addSubview(stack);
        cell->socialStackView = stack;
        return std::vector<std::shared_ptr<ui::View>>{cell};
    });
}

} // namespace tovix
