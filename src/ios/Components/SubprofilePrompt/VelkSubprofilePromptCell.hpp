#pragma once
// The rails table's row of the child sub-profile invitation: a hosting cell of
// VelkSubprofilePromptView. Main thread only.
#include <memory>
#include <string>

#include "src/ios/Components/SubprofilePrompt/VelkHostingCell.hpp"
#include "src/ios/Components/SubprofilePrompt/VelkSubprofilePromptView.hpp"
#include "src/ios/Protocols/VelkDeviceAccessible.hpp"
#include "src/ios/Protocols/VelkThemeable.hpp"

namespace tovix {

class VelkSubprofilePromptCell : public VelkHostingCell<VelkSubprofilePromptView>,
                                 public VelkThemeable,
                                 public VelkDeviceAccessible {
public:
    explicit VelkSubprofilePromptCell(CellStyle style = CellStyle::default_,
                                      std::string reuseIdentifier = {});
    explicit VelkSubprofilePromptCell(const platform::ui::Coder& coder);
    const char* kindName() const override { return "VelkSubprofilePromptCell"; }

    // "VelkSubprofilePromptCell_Id", made once.
    static const std::string& reuseIdentifier();

    using VelkHostingCell<VelkSubprofilePromptView>::refreshTheme;
};

} // namespace tovix
