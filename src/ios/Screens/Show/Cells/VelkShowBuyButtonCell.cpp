/*
 * Fills the show page's buy row and registers the layout that builds it. configure() stores the
 * theme and passes link and event to refreshButton(), which sets the whole button anew, so a
 * reused row keeps nothing of the programme before. The layout has to be registered before a table
 * can load the cell from it, and the outlet must be connected before configure().
 */
#include "src/ios/Screens/Show/Cells/VelkShowBuyButtonCell.hpp"

#include "platform/ui/ConstraintMaker.hpp"
#include "platform/ui/LayoutFactories.hpp"

namespace tovix {

namespace ui = platform::ui;

namespace {
constexpr const char* kBuyButtonCellLayout = "VelkShowBuyButtonCell";
}

const std::string& VelkShowBuyButtonCell::reuseIdentifier() {
    static const std::string id = ui::simpleTypeName<VelkShowBuyButtonCell>() + "_Id";
    return id;
}

VelkShowBuyButtonCell::VelkShowBuyButtonCell(CellStyle style, std::string reuseIdentifier)
    : TableViewCell(style, std::move(reuseIdentifier)) {}

void VelkShowBuyButtonCell::refreshButton(const std::optional<VelkLink>& link, const TargetEvent& event) {
    auto& button = VELK_OUTLET(kBuyButtonCellLayout, buyButton);
    setElementKey("buy");
    button.setElementKey("button");
    setBackgroundColor(theme().backgroundColor());
    // Set even when empty, which clears the link a reused row still carries.
    button.setLink(link);
    ButtonItem item;
    if (link)
        item = ButtonItem(link->title, link->imageResource, link->accessibilityText);
    configureButton(button, item, event);
}

// The layout file: the button centred, 44 points high.
void registerVelkShowBuyButtonCellLayout() {
    ui::LayoutFactories::registerNib(
        kBuyButtonCellLayout, [](void*) -> std::vector<std::shared_ptr<ui::View>> {
            auto cell = std::make_shared<VelkShowBuyButtonCell>(ui::TableViewCell::CellStyle::default_,
                                                                VelkShowBuyButtonCell::reuseIdentifier());
            // A centred 44-point button leaves 16 points above and below in a height of 76.
            cell->setFrame(ui::Rect{0, 0, 390, 76});
            auto button = VelkLinkButton::decode(ui::Coder{});
            cell->contentView()->addSubview(button);
            button->makeConstraints([](ui::ConstraintMaker& m) {
                m.center().equalToSuperview();
                m.height().equalTo(44);
            });
            cell->buyButton = button;
            return {cell};
        });
}

void VelkShowBuyButtonCell::configure(const Value& value, const TargetEvent& buyEvent) {
    // Comes first, because refreshButton() reads theme() for the background.
    setPreferredTheme(value.theme);
    refreshButton(value.link, buyEvent);
}

} // namespace tovix
