/*
 * Draws the status tag row and builds its layout: a label inside a coloured plate, both filled by
 * the shared helper showcells::showStatusTag. configure draws the tag, then takes the row away
 * from the screen reader and gives it the key "status". Clipping is switched off at every layout
 * pass, because the plate starts above the row's own top edge.
 */
#include "src/ios/Screens/Show/Cells/VelkShowStatusTagCell.hpp"

#include "platform/ui/ConstraintMaker.hpp"
#include "platform/ui/LayoutFactories.hpp"
#include "src/ios/Extensions/UIFontExtensions.hpp"
#include "src/ios/Screens/Show/Cells/ShowCellSupport.hpp"

namespace tovix {

namespace ui = platform::ui;

namespace {
constexpr const char* kStatusTagCellLayout = "VelkShowStatusTagCell";
}

const std::string& VelkShowStatusTagCell::reuseIdentifier() {
    static const std::string id = ui::simpleTypeName<VelkShowStatusTagCell>() + "_Id";
    return id;
}

VelkShowStatusTagCell::VelkShowStatusTagCell(CellStyle style, std::string reuseIdentifier)
    : TableViewCell(style, std::move(reuseIdentifier)) {}

void VelkShowStatusTagCell::refreshStatus(const std::optional<VelkStatusTheme>& item) {
    showcells::showStatusTag(VELK_OUTLET(kStatusTagCellLayout, tagBackgroundPlateView),
                             VELK_OUTLET(kStatusTagCellLayout, tagTitleLabel), item);
}

void VelkShowStatusTagCell::refreshAccessibility() {
    // The plate, the label and the cell are each switched off as elements, and the cell also hides
    // whatever lies inside it.
    VELK_OUTLET(kStatusTagCellLayout, tagBackgroundPlateView).setIsAccessibilityElement(false);
    VELK_OUTLET(kStatusTagCellLayout, tagTitleLabel).setIsAccessibilityElement(false);
    setIsAccessibilityElement(false);
    setAccessibilityElementsHidden(true);
}

void VelkShowStatusTagCell::layoutSubviews() {
    // The tag hangs over the rows around it.
    setClipsToBounds(false);
    TableViewCell::layoutSubviews();
}

// The layout file: a plate on the leading edge holding the words with 4 points around them.
void registerVelkShowStatusTagCellLayout() {
    ui::LayoutFactories::registerNib(
        kStatusTagCellLayout, [](void*) -> std::vector<std::shared_ptr<ui::View>> {
            auto cell = std::make_shared<VelkShowStatusTagCell>(ui::TableViewCell::CellStyle::default_,
                                                                VelkShowStatusTagCell::reuseIdentifier());
            // The row is laid out 1 point high. Nothing ties the plate to the bottom edge, so the
            // tag's size does not push the row taller.
            cell->setFrame(ui::Rect{0, 0, 390, 1});
            auto plate = ui::View::create();
            auto label = plume::PlumeTextStyledLabel::create();
            cell->contentView()->addSubview(plate);
            plate->addSubview(label);
            plate->makeConstraints([](ui::ConstraintMaker& m) {
                m.left().equalToSuperview().offset(16);
                // The plate begins 12 points above the row, over the row before it.
                m.top().equalToSuperview().offset(-12);
            });
            // The label gives the plate its size: words of 60 by 16 points make a plate of 68 by
            // 24.
            label->makeConstraints([](ui::ConstraintMaker& m) { m.edges().equalToSuperview().inset(4); });
            plate->layer()->setCornerRadius(2);
            cell->tagTitleLabel = label;
            cell->tagBackgroundPlateView = plate;
            return {cell};
        });
}

void VelkShowStatusTagCell::configure(const std::optional<VelkStatusTheme>& status) {
    refreshStatus(status);
    refreshAccessibility();
    setElementKey("status");
}

} // namespace tovix
