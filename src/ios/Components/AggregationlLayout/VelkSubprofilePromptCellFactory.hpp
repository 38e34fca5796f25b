#pragma once
// The sub-profile prompt row of rails tables: VelkSubprofilePromptCell showing a new prompt view
// under the screen, in the page's theme. A slot lets a screen (or a test) put another cell in
// its place. Main thread only.
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/TableView.hpp"
#include "platform/ui/ViewController.hpp"
#include "src/shared/Components/BrandTheme/VelkBrandTheme.hpp"

namespace tovix {

struct SubprofilePromptCellSlot {
    platform::ui::TableView::CellFactory make;
    // Shows a new prompt view in the cell under the parent controller, in the theme; true when
    // the cell is a prompt cell.
    std::function<bool(platform::ui::TableViewCell& cell, platform::ui::ViewController& parent, VelkBrandTheme theme)>
        configure;
    // Whether the cell is a prompt cell.
    std::function<bool(const platform::ui::TableViewCell& cell)> isPromptCell;
};

// Replaces the slot; an empty slot brings back the prompt cell.
void setSubprofilePromptCellSlot(SubprofilePromptCellSlot slot);

// "VelkSubprofilePromptCell_Id".
const std::string& subprofilePromptCellReuseIdentifier();
platform::ui::TableView::CellFactory subprofilePromptCellFactory();
bool configureSubprofilePromptCell(platform::ui::TableViewCell& cell, platform::ui::ViewController& parent,
                                   VelkBrandTheme theme);
bool isSubprofilePromptTableCell(const platform::ui::TableViewCell& cell);

} // namespace tovix
