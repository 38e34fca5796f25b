#pragma once
// The series selector: the chosen entry of a short list of links shown as a title with a
// chevron. In the default style a tap presents the action sheet "Select a series"; in the
// customList style it toggles the in-place list (VelkPopoverViewCustomList). A choice goes to
// the delegate; the selector loads and routes nothing, and a sheet choice leaves
// selectedIndex and title alone (the host shows the new state). While disablePopover is set,
// taps are ignored. The tree comes from the layout file "VelkPopoverView" loaded with the
// selector as owner (registerVelkPopoverViewLayout()). Main thread only.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "design-components/src/common/PlumeTextStyledLabel.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/ImageView.hpp"
#include "platform/ui/LayoutConstraint.hpp"
#include "platform/ui/TableView.hpp"
#include "platform/ui/View.hpp"
#include "src/ios/Extensions/VelkAlertDisplayable.hpp"
#include "src/ios/Protocols/VelkThemeable.hpp"
#include "src/shared/Routing/VelkLink.hpp"

namespace tovix {

enum class VelkPopoverStyle { default_, customList };

class VelkPopoverView;
class VelkPopoverViewCustomList;

class VelkPopoverViewDelegate {
public:
    virtual ~VelkPopoverViewDelegate() = default;
    virtual void popoverDidSelect(VelkPopoverView& popover, std::ptrdiff_t atIndex, const VelkLink& link) = 0;
};

class VelkPopoverView : public platform::ui::View, public VelkThemeable, public VelkAlertDisplayable {
public:
    static constexpr const char* sheetTitle = "Select a series";
    static constexpr const char* cancelTitle = "Cancel";
    static constexpr double titleLeadingInset = 12;

    // init(datasource:index:style:): the set-up, then update(withSource:selectedIndex:).
    static std::shared_ptr<VelkPopoverView> create(std::vector<VelkLink> datasource, std::optional<std::ptrdiff_t> index,
                                                   VelkPopoverStyle style = VelkPopoverStyle::default_);
    // Inside another view's layout file.
    static std::shared_ptr<VelkPopoverView> decode(const platform::ui::Coder& coder);
    VelkPopoverView(); // through create() or decode()
    const char* kindName() const override { return "VelkPopoverView"; }

    // Outlets.
    virtual std::shared_ptr<platform::ui::Button> mainButton() const { return mainButton_; }
    virtual void setMainButton(std::shared_ptr<platform::ui::Button> v) { mainButton_ = std::move(v); }
    virtual std::shared_ptr<plume::PlumeTextStyledLabel> titleLabel() const { return titleLabel_; }
    virtual void setTitleLabel(std::shared_ptr<plume::PlumeTextStyledLabel> v) { titleLabel_ = std::move(v); }
    virtual std::shared_ptr<platform::ui::ImageView> chevronImageView() const { return chevronImageView_; }
    virtual void setChevronImageView(std::shared_ptr<platform::ui::ImageView> v) { chevronImageView_ = std::move(v); }
    virtual std::shared_ptr<platform::ui::LayoutConstraint> titleLeadingConstraint() const {
        return titleLeadingConstraint_;
    }
    virtual void setTitleLeadingConstraint(std::shared_ptr<platform::ui::LayoutConstraint> v) {
        titleLeadingConstraint_ = std::move(v);
    }
    // Where an action sheet shown as a popover points; may be absent.
    virtual std::shared_ptr<platform::ui::View> popoverAnchor() const { return popoverAnchor_; }
    virtual void setPopoverAnchor(std::shared_ptr<platform::ui::View> v) { popoverAnchor_ = std::move(v); }

    // The in-place list, made on first use.
    virtual std::shared_ptr<VelkPopoverViewCustomList> customlistView();
    bool hasCustomListView() const { return customlistView_ != nullptr; }

    virtual std::shared_ptr<VelkPopoverViewDelegate> delegate() const { return delegate_.lock(); }
    virtual void setDelegate(std::weak_ptr<VelkPopoverViewDelegate> delegate) { delegate_ = std::move(delegate); }
    // Set by the host; the selector reads it nowhere.
    virtual bool isRegularWidth() const { return isRegularWidth_; }
    virtual void setIsRegularWidth(bool value) { isRegularWidth_ = value; }
    virtual std::optional<std::ptrdiff_t> selectedIndex() const { return selectedIndex_; }
    virtual void setSelectedIndex(std::optional<std::ptrdiff_t> index) { selectedIndex_ = index; }
    virtual const std::string& title() const { return title_; }
    // Renders the text in the Heading2 style of the window's width class.
    virtual void setTitle(std::string title);

    virtual std::shared_ptr<platform::ui::Button> button() const { return mainButton_; }
    virtual const std::vector<VelkLink>& datasource() const { return datasource_; }
    virtual bool disablePopover() const { return disablePopover_; }
    // Each write re-applies the look, also of the same value.
    virtual void setDisablePopover(bool value);
    virtual VelkPopoverStyle style() const { return style_; }
    virtual void setStyle(VelkPopoverStyle style);
    // The entry at selectedIndex; absent without one or out of range.
    virtual std::optional<VelkLink> selectedLink() const;

    // Replaces the list and the index (the title stays); in customList the list refreshes.
    void update(std::vector<VelkLink> source, std::optional<std::ptrdiff_t> selectedIndex);

    // The main button's tap.
    void handleMainButtonTapped();

private:
    friend struct VelkPopoverViewLayout;
    void commonInit();
    void refreshStyle();
    void presentDefaultSystemActionSheet();

    std::shared_ptr<platform::ui::Button> mainButton_;
    std::shared_ptr<plume::PlumeTextStyledLabel> titleLabel_;
    std::shared_ptr<platform::ui::ImageView> chevronImageView_;
    std::shared_ptr<platform::ui::LayoutConstraint> titleLeadingConstraint_;
    std::shared_ptr<platform::ui::View> popoverAnchor_;
    std::shared_ptr<platform::ui::View> contentView_;
    std::shared_ptr<platform::ui::Image> chevronImage_;
    std::vector<VelkLink> datasource_;
    std::shared_ptr<VelkPopoverViewCustomList> customlistView_;
    std::weak_ptr<VelkPopoverViewDelegate> delegate_;
    bool isRegularWidth_ = false;
    std::optional<std::ptrdiff_t> selectedIndex_;
    std::string title_;
    bool disablePopover_ = false;
    VelkPopoverStyle style_ = VelkPopoverStyle::default_;
};

// The drop-down list of the customList style: a 150-point-wide table of the parent's links
// (rows 44 points, the tick on the parent's selected row) floating in the window below or
// above the parent's button, with a transparent full-window button behind it that closes
// it. It holds its parent weakly. A choice of a new row moves the parent's selectedIndex and
// tells the delegate; every choice closes the list 0.1 s later; closing fades it out over
// 0.3 s and then removes both views. Main thread only.
class VelkPopoverViewCustomList : public platform::ui::TableViewDataSource,
                                  public platform::ui::TableViewDelegate,
                                  public VelkThemeable,
                                  public std::enable_shared_from_this<VelkPopoverViewCustomList> {
public:
    static constexpr double animationDuration = 0.3;
    static constexpr double popoverRowHeight = 44;
    static constexpr double popoverWidth = 150;
    static constexpr const char* noFrameMessage = "Unable to create popover with a suitable frame position!";

    static std::shared_ptr<VelkPopoverViewCustomList> create(const std::shared_ptr<VelkPopoverView>& parent);
    explicit VelkPopoverViewCustomList(std::weak_ptr<VelkPopoverView> parent); // through create()

    void refreshList();
    void toggleVisibility();
    void hidePopover();
    bool isPopoverVisible() const { return tableView_->superview() != nullptr; }

    // The first frame of the four places (below-left, below-right, above-left, above-right)
    // that lies inside the window, at heightScale of the table's height, lowered by 0.1 while
    // above 0; none when no scale fits.
    std::optional<platform::ui::Rect> frameInWindow(platform::ui::Rect windowBounds, platform::ui::Rect srcViewFrame,
                                                    const std::shared_ptr<platform::ui::View>& srcSuperView,
                                                    double heightScale) const;

    const std::shared_ptr<platform::ui::TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<platform::ui::Button>& tappedOutSideButton() const { return tappedOutSideButton_; }

    // The table's.
    std::size_t numberOfRows(platform::ui::TableView&, std::size_t section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& table,
                                                            const platform::ui::IndexPath& indexPath) override;
    void didSelectRow(platform::ui::TableView& table, const platform::ui::IndexPath& indexPath) override;

private:
    void commonInit();
    void showPopover(const std::shared_ptr<platform::ui::View>& alignedToView, bool animated = true);
    bool alignedPopover(const std::shared_ptr<platform::ui::View>& sourceView);
    void refreshSelected();
    void handleOutsideButtonTapped();
    std::vector<VelkLink> datasource() const;

    std::weak_ptr<VelkPopoverView> parentPopoverView_;
    std::shared_ptr<platform::ui::Image> tickImage_;
    std::shared_ptr<platform::ui::Button> tappedOutSideButton_;
    std::shared_ptr<platform::ui::TableView> tableView_;
};

// Registers the layout file "VelkPopoverView"; the app at start-up, tests in set-up.
void registerVelkPopoverViewLayout();

} // namespace tovix
