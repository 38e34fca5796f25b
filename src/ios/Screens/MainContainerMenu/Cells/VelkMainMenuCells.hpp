#pragma once
// The three rows of the slide-out menu. They hold no model: the menu refreshes them with the
// view model's answers each time it provides one; a refresh without an item clears the picture
// that item would have shown (a reused cell keeps no other row's logo or chevron). Each is built
// by the layout file of its class name (registerVelkMainMenuCellLayouts) and registered under
// the class name + "_Id".
// An outlet the layout file left unconnected stops the program at the first refresh that
// uses it. Main thread only.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "design-components/src/common/PlumeTextStyledLabel.hpp"
#include "platform/ui/ImageView.hpp"
#include "platform/ui/LayoutConstraint.hpp"
#include "platform/ui/StackView.hpp"
#include "platform/ui/TableView.hpp"
#include "src/ios/Protocols/TargetEvent.hpp"
#include "src/ios/Protocols/VelkThemeable.hpp"
#include "src/ios/Protocols/VelkUIConfigurable.hpp"
#include "src/ios/Screens/MainContainerMenu/ViewModel/VelkMainMenuViewModel.hpp"
#include "src/shared/Routing/VelkLink.hpp"

namespace tovix {

class VelkMainMenuHeadingCell : public platform::ui::TableViewCell {
public:
    explicit VelkMainMenuHeadingCell(CellStyle style = CellStyle::default_, std::string reuseIdentifier = {})
        : TableViewCell(style, std::move(reuseIdentifier)) {}
    const char* kindName() const override { return "VelkMainMenuHeadingCell"; }
    static const std::string& reuseIdentifier();

    void refreshTitle(const std::optional<VelkMainMenuHeadingTitle>& item);
    void refreshChevron(const std::optional<VelkMainMenuHeadingChevron>& item);
    // isExpanded absent: toggles from the chevron's current transform.
    void rotateChevron(bool animate = true, std::optional<bool> isExpanded = std::nullopt);
    void refreshAccessibility(const std::optional<VelkMainMenuHeadingAccessibility>& item);

    // Outlets, connected by the layout file.
    std::shared_ptr<plume::PlumeTextStyledLabel> titleLabel;
    std::shared_ptr<platform::ui::ImageView> chevroniew;
    std::shared_ptr<platform::ui::LayoutConstraint> chevronViewWidth;
    std::shared_ptr<platform::ui::View> backgroundColorView;
    std::shared_ptr<platform::ui::View> separatorView;
};

class VelkMainMenuStandardCell : public platform::ui::TableViewCell,
                                 public VelkThemeable,
                                 public VelkUIConfigurable {
public:
    explicit VelkMainMenuStandardCell(CellStyle style = CellStyle::default_, std::string reuseIdentifier = {})
        : TableViewCell(style, std::move(reuseIdentifier)) {}
    const char* kindName() const override { return "VelkMainMenuStandardCell"; }
    static const std::string& reuseIdentifier();

    void refreshTitle(const std::optional<VelkMainMenuRowTitle>& item);
    void refreshIcon(const std::optional<VelkMainMenuRowIcon>& item);
    virtual void refreshAccessibility();

    std::shared_ptr<plume::PlumeTextStyledLabel> titleLabel;
    std::shared_ptr<platform::ui::ImageView> iconView;
    std::shared_ptr<platform::ui::LayoutConstraint> iconViewWidth;
    std::shared_ptr<platform::ui::LayoutConstraint> iconViewHeight;
    std::shared_ptr<platform::ui::LayoutConstraint> iconViewTrailingPadding;
};

class VelkMainMenuSocialCell : public VelkMainMenuStandardCell {
public:
    explicit VelkMainMenuSocialCell(CellStyle style = CellStyle::default_, std::string reuseIdentifier = {})
        : VelkMainMenuStandardCell(style, std::move(reuseIdentifier)) {}
    const char* kindName() const override { return "VelkMainMenuSocialCell"; }
    static const std::string& reuseIdentifier();

    void refreshButtonLinks(const std::optional<std::vector<VelkLink>>& links, const TargetEvent& event);
    // The custom actions of the visible link buttons; no button trait.
    void refreshAccessibility() override;

    const std::optional<std::vector<AccessibilityItemEntry>>& socialAccessibilityViewItems() const {
        return socialAccessibilityViewItems_;
    }

    std::shared_ptr<platform::ui::StackView> socialStackView;

private:
    std::optional<std::vector<AccessibilityItemEntry>> socialAccessibilityViewItems_;
};

// Registers the layout files "VelkMainMenuHeadingCell", "VelkMainMenuStandardCell" and
// "VelkMainMenuSocialCell".
void registerVelkMainMenuCellLayouts();

} // namespace tovix
