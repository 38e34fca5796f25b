#pragma once
// The title row of an episodes or extras list: the series picker (enabled with two or more
// series) and a line of information about the series. The picker reports a choice to its
// delegate itself; the cell only sets it up. Layout file "VelkShowSeriesTitleCell"
// (registerVelkShowSeriesTitleCellLayout(); the picker's own layout file must be registered
// too). Main thread only.
#include <memory>
#include <optional>
#include <string>

#include "design-components/src/common/PlumeTextStyledLabel.hpp"
#include "platform/ui/LayoutConstraint.hpp"
#include "platform/ui/TableView.hpp"
#include "src/ios/Components/PopoverView/VelkPopoverView.hpp"
#include "src/ios/Screens/Show/Cells/ShowCellSupport.hpp"
#include "src/ios/Screens/Show/ViewModel/VelkShowPopoverItem.hpp"

namespace tovix {

class VelkShowSeriesTitleCell : public platform::ui::TableViewCell, public showcells::OwnThemeable {
public:
    // "VelkShowSeriesTitleCell_Id".
    static const std::string& reuseIdentifier();
    explicit VelkShowSeriesTitleCell(CellStyle style = CellStyle::default_, std::string reuseIdentifier = {});
    const char* kindName() const override { return "VelkShowSeriesTitleCell"; }

    // Outlets.
    std::shared_ptr<VelkPopoverView> popoverView;
    std::shared_ptr<plume::PlumeTextStyledLabel> seriesTitleTextLabel;
    std::shared_ptr<platform::ui::LayoutConstraint> activeWidthWhenRegularConstraint;
    std::shared_ptr<platform::ui::LayoutConstraint> activeWidthWhenCompactConstraint;

    bool isRegularWidth = false;

    struct Value {
        VelkBrandTheme theme;
        bool isRegularWidth = false;
        std::optional<VelkShowPopoverItem> popover;
        std::optional<std::string> text;
        std::string accessibilityIdentifier;
    };
    // The popover reports its choice to `popoverDelegate`.
    void configure(const Value& value, const std::weak_ptr<VelkPopoverViewDelegate>& popoverDelegate);
    void refreshPopover(const std::optional<VelkShowPopoverItem>& item,
                        const std::weak_ptr<VelkPopoverViewDelegate>& popoverViewDelegate);
    // An empty text is a text; none hides the label and keeps its words.
    void refreshText(const std::optional<std::string>& text);
    void refreshAccessibility(const std::optional<std::string>& allyIdentifier);
};

void registerVelkShowSeriesTitleCellLayout();

} // namespace tovix
