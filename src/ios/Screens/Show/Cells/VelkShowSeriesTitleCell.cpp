/*
 * Fills the title row of a series list and builds the layout it is made from: a series picker with
 * a line of text under it. configure stores the theme and the width class first, because the
 * refresh methods read both from the cell. refreshPopover and refreshText then decide which of the
 * two views is visible. refreshAccessibility has to run after them, since it offers the screen
 * reader just the views that are not hidden at that moment.
 */
#include "src/ios/Screens/Show/Cells/VelkShowSeriesTitleCell.hpp"

#include "platform/ui/ConstraintMaker.hpp"
#include "platform/ui/LayoutFactories.hpp"
#include "src/ios/Extensions/UIFontExtensions.hpp"

namespace tovix {

namespace ui = platform::ui;

namespace {
// The registration below and the outlet lookups use this same name, so the two cannot drift apart.
constexpr const char* kSeriesTitleCellLayout = "VelkShowSeriesTitleCell";
}

const std::string& VelkShowSeriesTitleCell::reuseIdentifier() {
    // Built at the first call and kept, so the returned reference stays valid for callers that
    // hold on to it.
    static const std::string id = ui::simpleTypeName<VelkShowSeriesTitleCell>() + "_Id";
    return id;
}

VelkShowSeriesTitleCell::VelkShowSeriesTitleCell(CellStyle style, std::string reuseIdentifier)
    : TableViewCell(style, std::move(reuseIdentifier)) {}

// Hides the picker first and shows it again as the last step, so a missing item leaves it hidden.
// Its former title and links then stay in place unseen.
void VelkShowSeriesTitleCell::refreshPopover(
    const std::optional<VelkShowPopoverItem>& item,
    const std::weak_ptr<VelkPopoverViewDelegate>& popoverViewDelegate) {
    auto& picker = VELK_OUTLET(kSeriesTitleCellLayout, popoverView);
    setBackgroundColor(theme().backgroundColor());
    picker.setHidden(true);
    if (!item)
        return;
    picker.setPreferredTheme(theme());
    picker.setTitle(item->title);
    picker.setDelegate(popoverViewDelegate);
    picker.setIsRegularWidth(isRegularWidth);
    picker.setBackgroundColor(ui::Color::clear());
    // A choice needs at least two series. With one link, 1 > 1 is false and the picker shows its
    // title as a plain header; with two it becomes a button. A missing list counts as no choice
    // too.
    const bool enabled = item->links && item->links->size() > 1;
    if (enabled)
        picker.update(*item->links, item->selectedIndex);
    picker.setDisablePopover(!enabled);
    picker.setAccessibilityLabel(item->title + " " + (enabled ? " selected" : ""));
    // The hint is cleared explicitly, because a reused row would otherwise go on speaking the hint
    // of an earlier, enabled picker.
    if (enabled)
        picker.setAccessibilityHint(item->accessibilityHint);
    else
        picker.setAccessibilityHint(std::nullopt);
    // Both branches set the traits: a reused row whose picker was disabled would otherwise
    // still announce a header over an enabled picker.
    picker.setAccessibilityTraits(enabled ? ui::AccessibilityTraits::button()
                                          : ui::AccessibilityTraits::header());
    picker.setHidden(false);
}

void VelkShowSeriesTitleCell::refreshText(const std::optional<std::string>& text) {
    auto& label = VELK_OUTLET(kSeriesTitleCellLayout, seriesTitleTextLabel);
    if (!text) {
        label.setHidden(true);
        return;
    }
    // Zero means no line limit, so a long text wraps and the row grows with it.
    label.setNumberOfLines(0);
    tovixText(label, {*text, plume::PlumeTextStyleName::body, theme().primaryTextColor()});
    label.setHidden(false);
}

void VelkShowSeriesTitleCell::refreshAccessibility(const std::optional<std::string>& allyIdentifier) {
    auto& picker = VELK_OUTLET(kSeriesTitleCellLayout, popoverView);
    auto& label = VELK_OUTLET(kSeriesTitleCellLayout, seriesTitleTextLabel);
    setShouldGroupAccessibilityChildren(false);
    // The order of this list is the reading order: the picker, then the text.
    std::vector<std::shared_ptr<ui::AccessibilityElement>> elements;
    if (!picker.isHidden())
        elements.push_back(popoverView);
    if (!label.isHidden())
        elements.push_back(seriesTitleTextLabel);
    setAccessibilityElements(std::move(elements));
    picker.setAccessibilityIdentifier(allyIdentifier);
    // The series picker by its list (`seriesHeader_episodes`, `seriesHeader_extras`) and its
    // button by its role, under the keys scripts type: its title is the series chosen.
    setElementKey(allyIdentifier.value_or(""));
    if (auto button = popoverView ? popoverView->button() : nullptr)
        button->setElementKey("button1");
}

// The layout file: the picker on top (full width in compact, 320 points in regular), the text
// under it.
void registerVelkShowSeriesTitleCellLayout() {
    ui::LayoutFactories::registerNib(
        kSeriesTitleCellLayout, [](void*) -> std::vector<std::shared_ptr<ui::View>> {
            auto cell = std::make_shared<VelkShowSeriesTitleCell>(ui::TableViewCell::CellStyle::default_,
                                                                  VelkShowSeriesTitleCell::reuseIdentifier());
            cell->setFrame(ui::Rect{0, 0, 390, 100});
            auto picker = VelkPopoverView::decode(ui::Coder{});
            auto label = plume::PlumeTextStyledLabel::create();
            cell->contentView()->addSubview(picker);
            cell->contentView()->addSubview(label);
            picker->makeConstraints([](ui::ConstraintMaker& m) {
                m.top().equalToSuperview().offset(16);
                m.left().equalToSuperview().offset(16);
                m.height().equalTo(44);
            });
            label->makeConstraints([&](ui::ConstraintMaker& m) {
                // The chain from top to bottom gives the row its height: 16 + 44 + 8 + the label +
                // 8, so 76 points plus the height of the text.
                m.top().equalTo(picker->bottomAnchor()).offset(8);
                m.left().right().equalToSuperview().inset(16);
                m.bottom().equalToSuperview().offset(-8);
            });
            auto regular = picker->widthAnchor().constraintEqualToConstant(320);
            // Full width less 32 leaves 16 points on both sides: 358 in the 390 point frame set
            // above.
            auto compact =
                picker->widthAnchor().constraintEqualTo(cell->contentView()->widthAnchor(), 1, -32);
            compact->setActive(true);
            cell->popoverView = picker;
            cell->seriesTitleTextLabel = label;
            cell->activeWidthWhenRegularConstraint = regular;
            cell->activeWidthWhenCompactConstraint = compact;
            return {cell};
        });
}

void VelkShowSeriesTitleCell::configure(const Value& value,
                                        const std::weak_ptr<VelkPopoverViewDelegate>& popoverDelegate) {
    setPreferredTheme(value.theme);
    isRegularWidth = value.isRegularWidth;
    refreshPopover(value.popover, popoverDelegate);
    refreshText(value.text);
    refreshAccessibility(value.accessibilityIdentifier);
}

} // namespace tovix
