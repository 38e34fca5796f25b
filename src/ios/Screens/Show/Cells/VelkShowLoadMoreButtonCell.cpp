/*
 * Fills a table row whose only control is a button, built centred in code and restyled on each
 * configuration. The theme has to be set first, because the button step reads its background and
 * accent colours from it. Larger text is handled by an extra constraint that the row keeps and
 * switches on again.
 */
#include "src/ios/Screens/Show/Cells/VelkShowLoadMoreButtonCell.hpp"

#include "platform/ui/ConstraintMaker.hpp"
#include "platform/ui/LayoutFactories.hpp"
#include "platform/ui/LayoutGuide.hpp"

namespace tovix {

namespace ui = platform::ui;

namespace {
// The same name registers the layout and is handed to the outlet macro, so both uses have to stay
// in step.
constexpr const char* kLoadMoreButtonCellLayout = "VelkShowLoadMoreButtonCell";
}

const std::string& VelkShowLoadMoreButtonCell::reuseIdentifier() {
    static const std::string id = ui::simpleTypeName<VelkShowLoadMoreButtonCell>() + "_Id";
    return id;
}

VelkShowLoadMoreButtonCell::VelkShowLoadMoreButtonCell(CellStyle style, std::string reuseIdentifier)
    : TableViewCell(style, std::move(reuseIdentifier)) {}

void VelkShowLoadMoreButtonCell::refreshButton(const std::optional<ButtonItem>& display,
                                               const TargetEvent& event) {
    auto& button = VELK_OUTLET(kLoadMoreButtonCellLayout, loadMoreButton);
    setElementKey("load-more");
    button.setElementKey("button");
    setBackgroundColor(theme().backgroundColor());
    configureButton(button, display, event, theme().accentAlternateColor());
}

void VelkShowLoadMoreButtonCell::refreshAccessibilityLargerTextEnabled(
    const UIAccessibilityEnvironment& accessibilityEnvironment) {
    if (!accessibilityEnvironment.isAccessibilityCategorySetAboveSmall())
        return;
    auto& button = VELK_OUTLET(kLoadMoreButtonCellLayout, loadMoreButton);
    // Made once: a constraint added at every configuration would pile up on a reused row.
    if (!largerTextLeading_)
        largerTextLeading_ = button.leadingAnchor().constraintEqualTo(safeAreaLayoutGuide()->leadingAnchor());
    // The layout's centre constraint still holds, so pinning the leading edge also fixes the
    // width. With the safe area starting at 0 in a 390-point content view, the centre at 195 makes
    // the button 390 wide.
    largerTextLeading_->setActive(true);
    button.titleLabel()->setAdjustsFontSizeToFitWidth(true);
}

// The layout file: the button centred, 44 points high.
void registerVelkShowLoadMoreButtonCellLayout() {
    ui::LayoutFactories::registerNib(
        kLoadMoreButtonCellLayout, [](void*) -> std::vector<std::shared_ptr<ui::View>> {
            auto cell = std::make_shared<VelkShowLoadMoreButtonCell>(
                ui::TableViewCell::CellStyle::default_, VelkShowLoadMoreButtonCell::reuseIdentifier());
            cell->setFrame(ui::Rect{0, 0, 390, 60});
            auto button = ui::Button::create();
            cell->contentView()->addSubview(button);
            button->makeConstraints([](ui::ConstraintMaker& m) {
                m.center().equalToSuperview();
                m.height().equalTo(44);
            });
            cell->loadMoreButton = button;
            return {cell};
        });
}

void VelkShowLoadMoreButtonCell::configure(const Value& value, const TargetEvent& moreEvent) {
    setPreferredTheme(value.theme);
    refreshAccessibilityLargerTextEnabled(ViewAccessibilityEnvironment(contentView()));
    // The row background is painted inside refreshButton, so a row of no list skips that along
    // with the button.
    if (value.ofList)
        refreshButton(value.button, moreEvent);
}

} // namespace tovix
