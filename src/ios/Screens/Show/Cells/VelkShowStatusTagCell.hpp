#pragma once
// The status row of the show page: a coloured tag ("live", "breaking" ...) drawn from a
// VelkStatusTheme, hidden without one. Decorative: the screen reader skips the row. The tag may
// draw outside the row. Layout file "VelkShowStatusTagCell" (registerVelkShowStatusTagCellLayout()).
// Main thread only.
#include <memory>
#include <optional>
#include <string>

#include "design-components/src/common/PlumeTextStyledLabel.hpp"
#include "platform/ui/TableView.hpp"
#include "src/shared/EnumsOptionsSets/VelkStatusTheme.hpp"

namespace tovix {

class VelkShowStatusTagCell : public platform::ui::TableViewCell {
public:
    // "VelkShowStatusTagCell_Id".
    static const std::string& reuseIdentifier();
    explicit VelkShowStatusTagCell(CellStyle style = CellStyle::default_, std::string reuseIdentifier = {});
    const char* kindName() const override { return "VelkShowStatusTagCell"; }

    // Outlets.
    std::shared_ptr<plume::PlumeTextStyledLabel> tagTitleLabel;
    std::shared_ptr<platform::ui::View> tagBackgroundPlateView;

    // Without a theme the plate hides; the label keeps its words.
    void configure(const std::optional<VelkStatusTheme>& status);
    void refreshStatus(const std::optional<VelkStatusTheme>& item);
    void refreshAccessibility();
    void layoutSubviews() override;
};

void registerVelkShowStatusTagCellLayout();

} // namespace tovix
