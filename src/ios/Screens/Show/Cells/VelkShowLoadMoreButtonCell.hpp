#pragma once
// The load-more row at the foot of the episodes or extras list: one button whose tap reveals the
// next rows (the controller's handler). A row configured without a series type gets no button
// configuration and keeps its previous button. At the accessibility text sizes the button starts
// at the safe area's leading edge and its title shrinks to fit; that stays.
// Layout file "VelkShowLoadMoreButtonCell" (registerVelkShowLoadMoreButtonCellLayout()).
// Main thread only.
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Button.hpp"
#include "platform/ui/LayoutConstraint.hpp"
#include "platform/ui/TableView.hpp"
#include "src/ios/Extensions/AccessibilitySupport.hpp"
#include "src/ios/Protocols/VelkUIConfigurable.hpp"
#include "src/ios/Screens/Show/Cells/ShowCellSupport.hpp"

namespace tovix {

class VelkShowLoadMoreButtonCell : public platform::ui::TableViewCell,
                                   public showcells::OwnThemeable,
                                   public VelkUIConfigurable {
public:
    // "VelkShowLoadMoreButtonCell_Id".
    static const std::string& reuseIdentifier();
    explicit VelkShowLoadMoreButtonCell(CellStyle style = CellStyle::default_,
                                        std::string reuseIdentifier = {});
    const char* kindName() const override { return "VelkShowLoadMoreButtonCell"; }

    // Outlet.
    std::shared_ptr<platform::ui::Button> loadMoreButton;

    struct Value {
        VelkBrandTheme theme;
        // False for a row of no list: the button keeps what it had.
        bool ofList = false;
        std::optional<ButtonItem> button;
    };
    // The button sends `moreEvent`.
    void configure(const Value& value, const TargetEvent& moreEvent);
    void refreshButton(const std::optional<ButtonItem>& display, const TargetEvent& event);
    void refreshAccessibilityLargerTextEnabled(const UIAccessibilityEnvironment& accessibilityEnvironment);

    // The larger-text leading constraint, made by the first call at an accessibility size.
    const std::shared_ptr<platform::ui::LayoutConstraint>& largerTextLeadingConstraint() const {
        return largerTextLeading_;
    }

private:
    std::shared_ptr<platform::ui::LayoutConstraint> largerTextLeading_;
};

void registerVelkShowLoadMoreButtonCellLayout();

} // namespace tovix
