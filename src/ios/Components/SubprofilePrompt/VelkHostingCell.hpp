#pragma once
// A table cell that shows any declarative view in a row, over the toolkit's hosting cell: one
// hosting controller made with the cell and kept across reuse, made a child of the view
// controller that shows the table (moved when that parent changes), its view installed in the
// content view once and pinned to its edges. Releasing the cell detaches the controller.
// A configuration without a parent is a programming fault: a development build stops with
// "parent viewController is required"; otherwise the cell is left unchanged.
// Main thread only.
#include <memory>
#include <string>

#include "platform/declarative/HostingCell.hpp"
#include "platform/ui/ViewController.hpp"
#include "src/ios/Screens/Player/Local/MediaSelection/PlumeUtils/DevelopmentCheck.hpp"
#include "src/shared/Components/BrandTheme/VelkBrandTheme.hpp"

namespace tovix {

inline constexpr const char* hostingCellParentRequiredMessage = "parent viewController is required";

template <platform::declarative::DeclarativeView Content>
class VelkHostingCell : public platform::declarative::HostingCell<Content> {
    using Base = platform::declarative::HostingCell<Content>;

public:
    using CellStyle = typename Base::CellStyle;

    explicit VelkHostingCell(CellStyle style = CellStyle::default_, std::string reuseIdentifier = {})
        : Base(style, std::move(reuseIdentifier)) {}
    // Archives hold nothing of this cell: the same empty cell as the plain initialiser.
    explicit VelkHostingCell(const platform::ui::Coder&) : Base() {}

    void configure(Content content, const std::shared_ptr<platform::ui::ViewController>& parent) override {
        if (!parent) {
            developmentCheckFailure(hostingCellParentRequiredMessage);
            return;
        }
        Base::configure(std::move(content), parent);
    }

    // The hosting view takes the theme's background colour.
    virtual void refreshTheme(const VelkBrandTheme& theme) {
        this->hostingController()->view()->setBackgroundColor(theme.backgroundColor());
    }
};

} // namespace tovix
