#pragma once
// One row of the series selector's drop-down list: a title and the tick of the selected
// row, from the layout file "VelkPopoverRowTableViewCell"
// (registerVelkPopoverRowTableViewCellLayout()). The list fills both; the cell keeps nothing
// of its own. A cell made in code has neither outlet. Main thread only.
#include <memory>
#include <string>

#include "design-components/src/common/PlumeTextStyledLabel.hpp"
#include "platform/ui/ImageView.hpp"
#include "platform/ui/TableView.hpp"

namespace tovix {

class VelkPopoverRowTableViewCell : public platform::ui::TableViewCell {
public:
    // "VelkPopoverRowTableViewCell_Id", made once.
    static const std::string& reuseIdentifier();
    explicit VelkPopoverRowTableViewCell(CellStyle style = CellStyle::default_, std::string reuseIdentifier = {});
    const char* kindName() const override { return "VelkPopoverRowTableViewCell"; }

    virtual std::shared_ptr<plume::PlumeTextStyledLabel> titleLabel() const { return titleLabel_; }
    virtual void setTitleLabel(std::shared_ptr<plume::PlumeTextStyledLabel> label) { titleLabel_ = std::move(label); }
    virtual std::shared_ptr<platform::ui::ImageView> tickImageView() const { return tickImageView_; }
    virtual void setTickImageView(std::shared_ptr<platform::ui::ImageView> view) { tickImageView_ = std::move(view); }

private:
    std::shared_ptr<plume::PlumeTextStyledLabel> titleLabel_;
    std::shared_ptr<platform::ui::ImageView> tickImageView_;
};

void registerVelkPopoverRowTableViewCellLayout();

} // namespace tovix
