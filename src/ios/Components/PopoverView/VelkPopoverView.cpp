/*
 * Shows the chosen link as a button-like title and turns a tap into either an action sheet or a
 * toggle of the in-place list. Creation loads the tree, checks its outlets and wires the button
 * before any data arrives, since the later setters use the outlets directly. The links and the
 * selected index live here, and the in-place list reads them back from this view. A change of
 * style or of the disabled state goes through one routine that repaints the whole control.
 */
#include "src/ios/Components/PopoverView/VelkPopoverView.hpp"

#include "design-components/src/common/Assests/PlumeImageAsset.hpp"
#include "platform/core/Fatal.hpp"
#include "platform/ui/ConstraintMaker.hpp"
#include "platform/ui/MainThread.hpp"
#include "src/ios/Extensions/LayoutFileLoading.hpp"
#include "src/ios/Extensions/SafeAccess.hpp"
#include "src/ios/Extensions/UIFontExtensions.hpp"
#include "src/ios/Extensions/UIImageDrawing.hpp"

namespace tovix {

namespace ui = platform::ui;

VelkPopoverView::VelkPopoverView() : View(ui::Rect{0, 0, 0, 0}) {}

// The style has to be stored before update(), which reads it to decide whether the in-place list
// is refreshed. The set-up needs an object already held by a shared_ptr, so it can't move into the
// constructor.
std::shared_ptr<VelkPopoverView> VelkPopoverView::create(std::vector<VelkLink> datasource,
                                                         std::optional<std::ptrdiff_t> index, VelkPopoverStyle style) {
    auto view = std::make_shared<VelkPopoverView>();
    view->style_ = style; // stored without the look's follow-up
    view->commonInit();
    view->update(std::move(datasource), index);
    return view;
}

std::shared_ptr<VelkPopoverView> VelkPopoverView::decode(const ui::Coder&) {
    auto view = std::make_shared<VelkPopoverView>();
    view->commonInit();
    return view;
}

void VelkPopoverView::commonInit() {
    // A second call would load another tree and add the tap handler again; a content view that is
    // already there marks the set-up as done.
    if (contentView_)
        return;
    chevronImage_ = plume::PlumeImageAsset::Dropdown::_32().image();
    setIsAccessibilityElement(true);
    auto content = loadView(*this);
    // Loading fills the outlets, and the code below uses them without null checks, so a missing
    // one stops here with its name. popoverAnchor is left out of the check because it may be
    // absent.
    for (auto [bound, outlet] : {std::pair{static_cast<bool>(mainButton_), "mainButton"},
                                 std::pair{static_cast<bool>(titleLabel_), "titleLabel"},
                                 std::pair{static_cast<bool>(chevronImageView_), "chevronImageView"},
                                 std::pair{static_cast<bool>(titleLeadingConstraint_), "titleLeadingConstraint"}})
        if (!bound)
            platform::fatal(std::string("The layout file 'VelkPopoverView' left the outlet ") + outlet +
                            " unconnected.");
    addSubview(content);
    content->setFrame(bounds());
    // Stretches with the selector.
    content->makeConstraints([](ui::ConstraintMaker& make) { make.edges().equalToSuperview(); });
    content->setBackgroundColor(ui::Color::clear());
    contentView_ = content;
    chevronImageView_->setImage(chevronImage_);
    mainButton_->setTitle(std::string(), ui::ControlState::normal());
    // This view owns the button and the button keeps the handler, so a strong capture would form a
    // cycle and the view would never be freed.
    std::weak_ptr<VelkPopoverView> weak = std::static_pointer_cast<VelkPopoverView>(shared_from_this());
    mainButton_->addTarget(shared_from_this(), "handleMainButtonTapped", ui::ControlEvents::touchUpInside(),
                           [weak](const std::shared_ptr<void>&, ui::Control&) {
                               if (auto self = weak.lock())
                                   self->handleMainButtonTapped();
                           });
}

// The selector owns the list, while the list holds the selector weakly, so neither keeps the other
// alive in a loop.
std::shared_ptr<VelkPopoverViewCustomList> VelkPopoverView::customlistView() {
    if (!customlistView_)
        customlistView_ = VelkPopoverViewCustomList::create(std::static_pointer_cast<VelkPopoverView>(shared_from_this()));
    return customlistView_;
}

// Style and colour are read from the theme at this moment; a later theme change reaches the title
// at the next write.
void VelkPopoverView::setTitle(std::string title) {
    title_ = std::move(title);
    auto style = theme().titleStyle(VelkTovixHeadingStyle::Heading2);
    tovixText(*titleLabel_, {title_, style, theme().primaryTextColor()});
}

void VelkPopoverView::setDisablePopover(bool value) {
    disablePopover_ = value;
    refreshStyle();
}

void VelkPopoverView::setStyle(VelkPopoverStyle style) {
    style_ = style;
    refreshStyle();
}

// The index is stored unchecked, so it may lie outside the current links: index 3 with three links
// gives no link.
std::optional<VelkLink> VelkPopoverView::selectedLink() const {
    auto index = selectedIndex();
    if (!index)
        return std::nullopt;
    return safe(datasource_, *index);
}

// Links and index must both be in place before the refresh, because the list's rows ask this view
// for them while reloading.
void VelkPopoverView::update(std::vector<VelkLink> source, std::optional<std::ptrdiff_t> selectedIndex) {
    datasource_ = std::move(source);
    setSelectedIndex(selectedIndex);
    if (style() == VelkPopoverStyle::customList)
        customlistView()->refreshList();
}

// When disabled, the control is reduced to its title: clear background and border, no chevron, and
// the text moved from 12 points to the leading edge. An in-place list that is still open is closed
// too.
void VelkPopoverView::refreshStyle() {
    auto background = theme().popOverDropDownButtonBackgroundColor();
    auto border = theme().popOverDropDownButtonBorderColor();
    double leading = titleLeadingInset;
    bool disabled = disablePopover();
    if (disabled) {
        background = ui::Color::clear();
        border = ui::Color::clear();
        leading = 0;
        if (style() == VelkPopoverStyle::customList)
            customlistView()->hidePopover();
    }
    chevronImageView_->setTintColor(theme().popOverDropDownChevronColor());
    chevronImageView_->setHidden(disabled);
    titleLeadingConstraint_->setConstant(leading);
    mainButton_->setBackgroundImage(UIImage::withColor(background), ui::ControlState::normal());
    // The width stays 1 in both states; the disabled look comes from the clear border colour
    // alone.
    mainButton_->layer()->setBorderWidth(1);
    mainButton_->layer()->setBorderColor(border);
}

void VelkPopoverView::handleMainButtonTapped() {
    ui::requireMainThread("VelkPopoverView", "handleMainButtonTapped");
    // A disabled selector (a show with one series) must not open the previous show's list.
    if (disablePopover())
        return;
    if (style() == VelkPopoverStyle::customList)
        customlistView()->toggleVisibility();
    else
        presentDefaultSystemActionSheet();
}

void VelkPopoverView::presentDefaultSystemActionSheet() {
    std::vector<std::shared_ptr<ui::AlertAction>> actions;
    std::weak_ptr<VelkPopoverView> weak = std::static_pointer_cast<VelkPopoverView>(shared_from_this());
    const auto& links = datasource();
    for (std::size_t index = 0; index < links.size(); ++index) {
        // The action keeps its own copy of index and link, so a choice reports the entry the sheet
        // showed even if update() has replaced the links meanwhile.
        VelkLink link = links[index];
        actions.push_back(ui::AlertAction::create(link.title, ui::AlertActionStyle::default_,
                                                  [weak, index, link](ui::AlertAction&) {
                                                      auto self = weak.lock();
                                                      if (!self)
                                                          return;
                                                      if (auto delegate = self->delegate())
                                                          delegate->popoverDidSelect(
                                                              *self, static_cast<std::ptrdiff_t>(index), link);
                                                  }));
    }
    // Tested before Cancel is added, so an empty list of links presents nothing instead of a sheet
    // with Cancel alone.
    if (actions.empty())
        return;
    actions.push_back(ui::AlertAction::create(std::string(cancelTitle), ui::AlertActionStyle::cancel, nullptr));
    (void)displayAlertMessage(std::string(sheetTitle), std::string(), nullptr, popoverAnchor(), nullptr,
                              ui::AlertControllerStyle::actionSheet, std::move(actions));
}

} // namespace tovix
