#pragma once
// The buy row of the show page: one text-and-icon button that carries the programme's store
// link to the controller's buy handler. Without a link the button hides and carries none.
// Layout file "VelkShowBuyButtonCell" (registerVelkShowBuyButtonCellLayout()). Main thread only.
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/TableView.hpp"
#include "src/ios/Protocols/VelkUIConfigurable.hpp"
#include "src/ios/Screens/Show/Cells/ShowCellSupport.hpp"
#include "src/shared/Routing/VelkLinkButton.hpp"

namespace tovix {

class VelkShowBuyButtonCell : public platform::ui::TableViewCell,
                              public showcells::OwnThemeable,
                              public VelkUIConfigurable {
public:
    // "VelkShowBuyButtonCell_Id".
    static const std::string& reuseIdentifier();
    explicit VelkShowBuyButtonCell(CellStyle style = CellStyle::default_, std::string reuseIdentifier = {});
    const char* kindName() const override { return "VelkShowBuyButtonCell"; }

    // Outlet.
    std::shared_ptr<VelkLinkButton> buyButton;

    struct Value {
        VelkBrandTheme theme;
        std::optional<VelkLink> link;
    };
    // The button sends `buyEvent`.
    void configure(const Value& value, const TargetEvent& buyEvent);
    void refreshButton(const std::optional<VelkLink>& link, const TargetEvent& event);
};

void registerVelkShowBuyButtonCellLayout();

} // namespace tovix
