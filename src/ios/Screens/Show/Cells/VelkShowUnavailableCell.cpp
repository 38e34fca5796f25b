/*
 * Fills the table row that stands in for a programme that can't be shown. The layout builder
 * registered at the end makes the cell with its plate and label and stores both views in the
 * outlets. Configuring stores the theme first and then runs the refresh, which reads that theme
 * and reaches the views through the outlets, so a cell without its outlets set can't be refreshed.
 */
#include "src/ios/Screens/Show/Cells/VelkShowUnavailableCell.hpp"

#include "platform/ui/ConstraintMaker.hpp"
#include "platform/ui/LayoutFactories.hpp"
#include "src/ios/Extensions/UIFontExtensions.hpp"

namespace tovix {

namespace ui = platform::ui;

namespace {
constexpr const char* kUnavailableCellLayout = "VelkShowUnavailableCell";
}

const std::string& VelkShowUnavailableCell::reuseIdentifier() {
    static const std::string id = ui::simpleTypeName<VelkShowUnavailableCell>() + "_Id";
    return id;
}

VelkShowUnavailableCell::VelkShowUnavailableCell(CellStyle style, std::string reuseIdentifier)
    : TableViewCell(style, std::move(reuseIdentifier)) {}

void VelkShowUnavailableCell::refreshText(const std::optional<std::string>& text) {
    setBackgroundColor(theme().backgroundColor());
    VELK_OUTLET(kUnavailableCellLayout, backgroundPlateView)
        .setBackgroundColor(theme().cellHighlightBackgroundColor());
    // The colours are set before this return, so a reused row and its plate follow a new theme
    // even when no text comes.
    if (!text)
        return;
    tovixText(VELK_OUTLET(kUnavailableCellLayout, primaryTextLabel),
              {*text, plume::PlumeTextStyleName::headlineSmall, theme().primaryTextColor()});
}

// The layout file: a rounded plate 16 points inside the row, the message 16 points inside it.
void registerVelkShowUnavailableCellLayout() {
    ui::LayoutFactories::registerNib(
        kUnavailableCellLayout, [](void*) -> std::vector<std::shared_ptr<ui::View>> {
            auto cell = std::make_shared<VelkShowUnavailableCell>(ui::TableViewCell::CellStyle::default_,
                                                                  VelkShowUnavailableCell::reuseIdentifier());
            cell->setFrame(ui::Rect{0, 0, 390, 88});
            auto plate = ui::View::create();
            auto label = plume::PlumeTextStyledLabel::create();
            label->setNumberOfLines(0);
            // A fresh cell shows this sentence until the first refresh that brings a text.
            label->setText(std::string("This programme is not available"));
            cell->contentView()->addSubview(plate);
            plate->addSubview(label);
            plate->makeConstraints([](ui::ConstraintMaker& m) { m.edges().equalToSuperview().inset(16); });
            // The two insets add up: in the 390-point frame the label gets 390 - 2 × 32 = 326
            // points, and since its lines are unlimited a longer message wraps.
            label->makeConstraints([](ui::ConstraintMaker& m) { m.edges().equalToSuperview().inset(16); });
            plate->layer()->setCornerRadius(4);
            cell->backgroundPlateView = plate;
            cell->primaryTextLabel = label;
            return {cell};
        });
}

void VelkShowUnavailableCell::configure(const Value& value) {
    setElementKey("unavailable");
    setPreferredTheme(value.theme);
    refreshText(value.text);
}

} // namespace tovix
