#pragma once
// A table cell with one multi-line attributed title inside adjustable margins (16 above,
// the app margin on each side and 4 below unless given). Reuse does nothing. Main thread only.
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/AttributedString.hpp"
#include "platform/ui/ConstraintMaker.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/TableView.hpp"
#include "platform/ui/ViewController.hpp"
#include "src/ios/Protocols/VelkDeviceAccessible.hpp"
#include "src/shared/Core/VelkConfig.hpp"

namespace tovix {

struct BasicCellMargins {
    float top, left, bottom, right;
};

class VelkBasicTableCell : public platform::ui::TableViewCell, public VelkDeviceAccessible {
public:
    explicit VelkBasicTableCell(CellStyle style = CellStyle::default_, std::string reuseIdentifier = {});
    static std::shared_ptr<VelkBasicTableCell> decode(const platform::ui::Coder& coder);
    const char* kindName() const override { return "VelkBasicTableCell"; }

    // "VelkBasicTableCell_Id", made once.
    static const std::string& reuseIdentifier();

    std::shared_ptr<VelkConfig> velkConfig = VelkConfig::shared();

    void refreshAttribString(const std::optional<platform::ui::AttributedString>& attributedString,
                             const std::optional<BasicCellMargins>& preferredMargins = std::nullopt);
    void refreshAccessibility(const std::optional<platform::ui::AccessibilityTraits>& traits);

    // As a list's row: a title the viewer taps (a button, never highlighted).
    struct Value {
        std::optional<platform::ui::AttributedString> text;
        std::optional<BasicCellMargins> margins;
        // The row's element key: its role on its screen.
        std::string key = {};
    };
    void configure(const Value& value);

    // The title, for reading the tree.
    const std::shared_ptr<platform::ui::Label>& titleLabel() const { return titleLabel_; }

private:
    void configureCommonInit();
    BasicCellMargins defaultMargin() const;

    std::shared_ptr<platform::ui::Label> titleLabel_ = platform::ui::Label::create(platform::ui::Rect{});
    std::shared_ptr<platform::ui::BuilderConstraint> topConstraint_, leadingConstraint_, bottomConstraint_,
        trailingConstraint_;
};

} // namespace tovix
