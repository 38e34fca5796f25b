#include "src/ios/Components/AggregationlLayout/VelkSubprofilePromptCellFactory.hpp"

namespace tovix {

namespace {

// Stands for the prompt cell until its component installs the real one.
class PlainSubprofilePromptCell : public platform::ui::TableViewCell {
public:
    const char* kindName() const override { return "VelkSubprofilePromptCell"; }
};

SubprofilePromptCellSlot& slot() {
    static SubprofilePromptCellSlot installed;
    return installed;
}

} // namespace

void setSubprofilePromptCellSlot(SubprofilePromptCellSlot s) { slot() = std::move(s); }

const std::string& subprofilePromptCellReuseIdentifier() {
    static const std::string identifier = "VelkSubprofilePromptCell_Id";
    return identifier;
}

platform::ui::TableView::CellFactory subprofilePromptCellFactory() {
    return [] {
        if (slot().make)
            return slot().make();
        return std::static_pointer_cast<platform::ui::TableViewCell>(std::make_shared<PlainSubprofilePromptCell>());
    };
}

bool configureSubprofilePromptCell(platform::ui::TableViewCell& cell, platform::ui::ViewController& parent,
                                   VelkBrandTheme theme) {
    if (slot().configure)
        return slot().configure(cell, parent, theme);
    return dynamic_cast<PlainSubprofilePromptCell*>(&cell) != nullptr;
}

bool isSubprofilePromptTableCell(const platform::ui::TableViewCell& cell) {
    if (slot().isPromptCell)
        return slot().isPromptCell(cell);
    return dynamic_cast<const PlainSubprofilePromptCell*>(&cell) != nullptr;
}

} // namespace tovix
