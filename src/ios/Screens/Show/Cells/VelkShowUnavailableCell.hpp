#pragma once
// The unavailable row of the show page: the programme's unavailable message on a highlighted
// plate. A refresh without a text only colours the row; the label keeps what it showed.
// Layout file "VelkShowUnavailableCell" (registerVelkShowUnavailableCellLayout()). Main thread only.
#include <memory>
#include <optional>
#include <string>

#include "design-components/src/common/PlumeTextStyledLabel.hpp"
#include "platform/ui/TableView.hpp"
#include "src/ios/Screens/Show/Cells/ShowCellSupport.hpp"

namespace tovix {

class VelkShowUnavailableCell : public platform::ui::TableViewCell, public showcells::OwnThemeable {
public:
    // "VelkShowUnavailableCell_Id".
    static const std::string& reuseIdentifier();
    explicit VelkShowUnavailableCell(CellStyle style = CellStyle::default_, std::string reuseIdentifier = {});
    const char* kindName() const override { return "VelkShowUnavailableCell"; }

    // Outlets.
    std::shared_ptr<platform::ui::View> backgroundPlateView;
    std::shared_ptr<plume::PlumeTextStyledLabel> primaryTextLabel;

    struct Value {
        VelkBrandTheme theme;
        std::optional<std::string> text;
    };
    void configure(const Value& value);
    void refreshText(const std::optional<std::string>& text);
};

void registerVelkShowUnavailableCellLayout();

} // namespace tovix
