/*
 * Builds the rows of the drop-down list and supplies the identifier under which the table reuses
 * them. The registered builder makes a cell, lays out a title and a tick in its content view and
 * hands both to the cell as outlets.
 */
#include "src/ios/Components/PopoverView/VelkPopoverRowTableViewCell.hpp"

#include "platform/ui/ConstraintMaker.hpp"
#include "platform/ui/LayoutFactories.hpp"

namespace tovix {

namespace ui = platform::ui;

const std::string& VelkPopoverRowTableViewCell::reuseIdentifier() {
    static const std::string id = ui::simpleTypeName<VelkPopoverRowTableViewCell>() + "_Id";
    return id;
}

VelkPopoverRowTableViewCell::VelkPopoverRowTableViewCell(CellStyle style, std::string reuseIdentifier)
    : TableViewCell(style, std::move(reuseIdentifier)) {}

// The layout file: the title on the left, the 24-point tick on the right.
void registerVelkPopoverRowTableViewCellLayout() {
    ui::LayoutFactories::registerNib(
        ui::simpleTypeName<VelkPopoverRowTableViewCell>(), [](void*) -> std::vector<std::shared_ptr<ui::View>> {
            // The cell itself is the top-level object, so the owner argument is ignored and the
            // outlets go to the cell through its setters.
            auto cell = std::make_shared<VelkPopoverRowTableViewCell>();
            cell->setFrame(ui::Rect{0, 0, 150, 44});
            auto title = plume::PlumeTextStyledLabel::create();
            auto tick = ui::ImageView::create();
            cell->contentView()->addSubview(title);
            cell->contentView()->addSubview(tick);
            title->makeConstraints([&](ui::ConstraintMaker& m) {
                // In a 150-point row the tick spans 114 to 138 and the title 12 to 106, which
                // leaves the text 94 points.
                m.left().equalToSuperview().offset(12);
                m.centerY().equalToSuperview();
                m.right().equalTo(tick->leftAnchor()).offset(-8);
            });
            tick->makeConstraints([&](ui::ConstraintMaker& m) {
                m.size().equalTo(ui::Size{24, 24});
                m.right().equalToSuperview().offset(-12);
                m.centerY().equalToSuperview();
            });
            cell->setTitleLabel(title);
            cell->setTickImageView(tick);
            return {cell};
        });
}

} // namespace tovix
