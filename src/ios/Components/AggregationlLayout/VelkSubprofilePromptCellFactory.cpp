/*
 * Supplies the prompt row's cell, its configuration and its type test, each going to an installed
 * slot function first and to VelkSubprofilePromptCell otherwise. The three functions of the slot
 * are tested one by one, so a slot that fills only some of them mixes its own cell with the
 * default handling of the rest.
 */
#include "src/ios/Components/AggregationlLayout/VelkSubprofilePromptCellFactory.hpp"

#include "src/ios/Components/SubprofilePrompt/VelkSubprofilePromptCell.hpp"
#include "src/ios/Components/SubprofilePrompt/VelkSubprofilePromptView.hpp"

namespace tovix {

namespace {

SubprofilePromptCellSlot& slot() {
    static SubprofilePromptCellSlot installed;
    return installed;
}

} // namespace

void setSubprofilePromptCellSlot(SubprofilePromptCellSlot s) { slot() = std::move(s); }

const std::string& subprofilePromptCellReuseIdentifier() { return VelkSubprofilePromptCell::reuseIdentifier(); }

platform::ui::TableView::CellFactory subprofilePromptCellFactory() {
    // The slot is read when the factory runs, not when it is handed out, so a factory registered
    // earlier follows a slot installed later.
    return [] {
        if (slot().make)
            return slot().make();
        return std::static_pointer_cast<platform::ui::TableViewCell>(std::make_shared<VelkSubprofilePromptCell>());
    };
}

bool configureSubprofilePromptCell(platform::ui::TableViewCell& cell, platform::ui::ViewController& parent,
                                   VelkBrandTheme theme) {
    if (slot().configure)
        return slot().configure(cell, parent, theme);
    // A cell of another type is left untouched and reported with false, which lets the caller pass
    // whatever cell it has.
    auto prompt = dynamic_cast<VelkSubprofilePromptCell*>(&cell);
    if (!prompt)
        return false;
    prompt->configure(VelkSubprofilePromptView(), parent.shared_from_this());
    prompt->refreshTheme(theme);
    return true;
}

bool isSubprofilePromptTableCell(const platform::ui::TableViewCell& cell) {
    if (slot().isPromptCell)
        return slot().isPromptCell(cell);
    return dynamic_cast<const VelkSubprofilePromptCell*>(&cell) != nullptr;
}

} // namespace tovix
