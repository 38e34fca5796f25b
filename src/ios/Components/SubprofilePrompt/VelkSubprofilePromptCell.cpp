/*
 * Forwards both ways of constructing the invitation's row to the hosting cell, and hands out one
 * shared reuse identifier, built on first use and returned by reference.
 */
#include "src/ios/Components/SubprofilePrompt/VelkSubprofilePromptCell.hpp"

namespace tovix {

VelkSubprofilePromptCell::VelkSubprofilePromptCell(CellStyle style, std::string reuseIdentifier)
    : VelkHostingCell(style, std::move(reuseIdentifier)) {}

VelkSubprofilePromptCell::VelkSubprofilePromptCell(const platform::ui::Coder& coder)
    : VelkHostingCell(coder) {}

const std::string& VelkSubprofilePromptCell::reuseIdentifier() {
    static const std::string identifier = std::string("VelkSubprofilePromptCell") + "_Id";
    return identifier;
}

} // namespace tovix
