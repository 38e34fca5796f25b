/*
 * Shows the parent's links in a table placed straight into the window, and reports the chosen row
 * through the parent. Opening first measures the table, then looks for a frame that fits, adds the
 * views, scrolls to the selected row and fades in. Links and selection are not stored here: each
 * table callback fetches them from the weakly held parent, so a reload is needed to show a change.
 * Being in a view tree is what counts as visible, and closing ends that state once its fade has
 * completed.
 */
#include <iostream>

#include "design-components/src/common/Assests/PlumeImageAsset.hpp"
#include "platform/ui/AccessibilityBus.hpp"
#include "platform/ui/Animation.hpp"
#include "platform/ui/LayoutFactories.hpp"
#include "platform/ui/ListDataSource.hpp"
#include "platform/ui/MainThread.hpp"
#include "platform/ui/Window.hpp"
#include "src/ios/Components/PopoverView/VelkPopoverRowTableViewCell.hpp"
#include "src/ios/Components/PopoverView/VelkPopoverView.hpp"
#include "src/ios/Extensions/UIFontExtensions.hpp"
#include "src/shared/Core/VelkUtil.hpp"

namespace tovix {

namespace ui = platform::ui;

namespace {

// Wholly inside, edges included.
bool inside(const ui::Rect& outer, const ui::Rect& inner) {
    // Touching an edge still counts as inside: a frame ending at exactly y 667 fits a window 667
    // high.
    return inner.minX() >= outer.minX() && inner.maxX() <= outer.maxX() && inner.minY() >= outer.minY() &&
           inner.maxY() <= outer.maxY();
}

} // namespace

VelkPopoverViewCustomList::VelkPopoverViewCustomList(std::weak_ptr<VelkPopoverView> parent)
    : parentPopoverView_(std::move(parent)), tickImage_(plume::PlumeImageAsset::Tick::_24().imageOrNil()),
      tappedOutSideButton_(ui::Button::create(ui::ButtonType::custom)),
      tableView_(ui::TableView::create(ui::Rect{}, ui::TableViewStyle::plain)) {}

// Set-up is a separate step because weak_from_this() and shared_from_this() work only once a
// shared_ptr owns the list, which is not yet so in the constructor.
std::shared_ptr<VelkPopoverViewCustomList> VelkPopoverViewCustomList::create(const std::shared_ptr<VelkPopoverView>& parent) {
    auto list = std::make_shared<VelkPopoverViewCustomList>(parent);
    list->commonInit();
    return list;
}

// Returns a copy, and an empty one when the parent is gone, so the table then simply has no rows.
std::vector<VelkLink> VelkPopoverViewCustomList::datasource() const {
    auto parent = parentPopoverView_.lock();
    return parent ? parent->datasource() : std::vector<VelkLink>{};
}

void VelkPopoverViewCustomList::commonInit() {
    std::weak_ptr<VelkPopoverViewCustomList> weak = weak_from_this();
    tappedOutSideButton_->addTarget(shared_from_this(), "handleOutsideButtonTapped", ui::ControlEvents::touchUpInside(),
                                    [weak](const std::shared_ptr<void>&, ui::Control&) {
                                        if (auto self = weak.lock())
                                            self->handleOutsideButtonTapped();
                                    });
    auto parent = parentPopoverView_.lock();
    tappedOutSideButton_->setAccessibilityHint("double tap to leave " + (parent ? parent->title() : std::string()) +
                                               " dropdown list.");
    // Estimate and real height are equal, so the content height used for placement is right before
    // any row has been laid out: three rows give 132.
    tableView_->estimatedRowHeight = popoverRowHeight;
    tableView_->rowHeight = popoverRowHeight;
    tableView_->setDataSource(weak_from_this());
    tableView_->setDelegate(weak_from_this());
    tableView_->setTableFooterView(ui::View::create());
    tableView_->setShowsVerticalScrollIndicator(false);
    tableView_->setShowsHorizontalScrollIndicator(false);
    // cellForRow() dequeues under this same identifier, and the row's layout file must be
    // registered under the same type name.
    tableView_->registerNib(ui::simpleTypeName<VelkPopoverRowTableViewCell>(),
                            VelkPopoverRowTableViewCell::reuseIdentifier());
}

void VelkPopoverViewCustomList::refreshList() {
    tableView_->setBackgroundColor(theme().backgroundColor());
    tableView_->separatorColor = ui::Color::clear();
    tableView_->separatorInset = ui::EdgeInsets{0, 0, 0, 0};
    tableView_->reloadData();
}

void VelkPopoverViewCustomList::toggleVisibility() {
    if (isPopoverVisible()) {
        hidePopover();
        return;
    }
    if (auto parent = parentPopoverView_.lock())
        showPopover(parent->button(), true);
}

// Does nothing for a parent that is gone or disabled. Placement comes first, because without a
// fitting frame neither view is added and there is nothing to fade in.
void VelkPopoverViewCustomList::showPopover(const std::shared_ptr<ui::View>& alignedToView, bool animated) {
    auto parent = parentPopoverView_.lock();
    if (!parent || parent->disablePopover() || !alignedToView)
        return;
    if (!alignedPopover(alignedToView)) {
        std::cerr << noFrameMessage << std::endl;
        return;
    }
    refreshSelected();
    ui::AccessibilityBus::shared().post(ui::AccessibilityNotification::layoutChanged, tableView_);
    std::weak_ptr<VelkPopoverViewCustomList> weak = weak_from_this();
    ui::ViewAnimation::animate(animated ? animationDuration : 0, [weak] {
        // A finished close leaves the alpha at 0, so each opening has to bring it back to 1.
        if (auto self = weak.lock())
            self->tableView_->setAlpha(1);
    });
}

bool VelkPopoverViewCustomList::alignedPopover(const std::shared_ptr<ui::View>& sourceView) {
    auto superview = sourceView->superview();
    auto window = sourceView->window();
    if (!superview || !window)
        return false;
    // The content height: every row at its fixed height.
    tableView_->setFrame(ui::Rect{0, 0, popoverWidth, tableView_->contentSize().height});
    // The layout pass settles the content size at the popover's width. The full height must then
    // be set on the table, because frameInWindow() takes its width and height from the table's
    // frame.
    tableView_->layoutIfNeeded();
    const double contentHeight = tableView_->contentSize().height;
    tableView_->setFrame(ui::Rect{0, 0, popoverWidth, contentHeight});
    auto frame = frameInWindow(window->bounds(), sourceView->frame(), superview, 1.0);
    if (!frame)
        return false;
    tableView_->setFrame(*frame);
    tappedOutSideButton_->setFrame(window->bounds());
    // Scrolling is needed only when the chosen frame had to be shorter than the rows.
    tableView_->setScrollEnabled(contentHeight > frame->height());
    // The table is added after the full-window button and so lies above it; the other way round,
    // the button would take the taps meant for rows.
    window->addSubview(tappedOutSideButton_);
    window->addSubview(tableView_);
    return true;
}

// All four places are tried at one height before the height shrinks, so a full list above wins
// over a shortened one below. Example: window 375 by 667, source at (16, 300) sized 343 by 44, ten
// rows making 440. Below would end at 784 and above would start at -140. Scales 0.9 and 0.8 fail
// as well; at about 0.7 the height is 308, and below-left fits from 344 to 652.
std::optional<ui::Rect> VelkPopoverViewCustomList::frameInWindow(ui::Rect windowBounds, ui::Rect srcViewFrame,
                                                                 const std::shared_ptr<ui::View>& srcSuperView,
                                                                 double heightScale) const {
    // Each step lowers the scale by 0.1 in double precision, as long as it stays above 0.
    for (double scale = heightScale; scale > 0; scale -= 0.1) {
        // The source frame is in its superview's coordinates and the bounds are the window's, so
        // it is converted first; without a superview it is taken as window coordinates already.
        ui::Rect source = srcSuperView ? srcSuperView->convert(srcViewFrame, nullptr) : srcViewFrame;
        const double width = tableView_->frame().width();
        const double height = tableView_->frame().height() * scale;
        const ui::Point candidates[] = {
            {source.minX(), source.minY() + source.height()},
            {source.maxX() - width, source.minY() + source.height()},
            {source.minX(), source.minY() - height},
            {source.maxX() - width, source.minY() - height},
        };
        for (const auto& origin : candidates) {
            ui::Rect candidate{origin.x, origin.y, width, height};
            if (inside(windowBounds, candidate))
                return candidate;
        }
    }
    return std::nullopt;
}

// Reloads so that the tick follows the parent's index, then centres that row. An absent, negative
// or too large index leaves the scroll position alone.
void VelkPopoverViewCustomList::refreshSelected() {
    auto parent = parentPopoverView_.lock();
    auto index = parent ? parent->selectedIndex() : std::nullopt;
    tableView_->reloadData();
    if (!index || *index < 0 || static_cast<std::size_t>(*index) >= datasource().size())
        return;
    std::weak_ptr<VelkPopoverViewCustomList> weak = weak_from_this();
    const auto row = static_cast<std::size_t>(*index);
    delay(0.1, [weak, row] {
        auto self = weak.lock();
        // The links may have changed during the 0.1 s wait, so the row is checked again against
        // the table's present count.
        if (!self || row >= self->tableView_->numberOfRows(0))
            return;
        self->tableView_->scrollToRow(ui::IndexPath::forRow(row, 0), ui::TableViewScrollPosition::middle, false);
    });
}

// Both views stay in the window until the fade completes, so isPopoverVisible() remains true for
// that time. A call while nothing is shown has no effect.
void VelkPopoverViewCustomList::hidePopover() {
    if (!tableView_->superview())
        return;
    ui::AccessibilityBus::shared().post(ui::AccessibilityNotification::layoutChanged);
    std::weak_ptr<VelkPopoverViewCustomList> weak = weak_from_this();
    ui::ViewAnimation::animate(
        animationDuration,
        [weak] {
            if (auto self = weak.lock())
                self->tableView_->setAlpha(0);
        },
        [weak](bool) {
            if (auto self = weak.lock()) {
                self->tappedOutSideButton_->removeFromSuperview();
                self->tableView_->removeFromSuperview();
            }
        });
}

void VelkPopoverViewCustomList::handleOutsideButtonTapped() {
    hidePopover();
}

std::size_t VelkPopoverViewCustomList::numberOfRows(ui::TableView&, std::size_t) {
    return datasource().size();
}

std::shared_ptr<ui::TableViewCell> VelkPopoverViewCustomList::cellForRow(ui::TableView& table,
                                                                         const ui::IndexPath& indexPath) {
    const auto& id = VelkPopoverRowTableViewCell::reuseIdentifier();
    auto dequeued = table.dequeueReusableCell(id, indexPath);
    auto cell = ui::cellAs<VelkPopoverRowTableViewCell>(dequeued, indexPath.section, id);
    // A cell of another class is handed back as dequeued, since the table must get a cell in any
    // case.
    if (!cell)
        return dequeued;
    auto parent = parentPopoverView_.lock();
    auto selected = parent ? parent->selectedIndex() : std::nullopt;
    // The negative test comes before the cast, which would turn -1 into a huge row number.
    const bool isSelected = selected && *selected >= 0 && static_cast<std::size_t>(*selected) == indexPath.row();
    auto links = datasource();
    std::string title;
    // A row beyond the present links, or a link without a title, gets an empty title.
    if (indexPath.row() < links.size() && links[indexPath.row()].title)
        title = *links[indexPath.row()].title;
    if (auto label = cell->titleLabel())
        tovixText(*label, {title, plume::PlumeTextStyleName::button,
                           isSelected ? ui::Color::white() : theme().accentColor()});
    if (auto tick = cell->tickImageView()) {
        // Cells are reused, so an unselected row must clear the image or it could keep the tick of
        // an earlier row.
        tick->setImage(isSelected ? tickImage_ : nullptr);
        tick->setTintColor(ui::Color::white());
    }
    cell->contentView()->setBackgroundColor(theme().popoverViewBackgroundColor());
    cell->setBackgroundColor(ui::Color::clear());
    cell->selectionStyle = ui::TableViewCellSelectionStyle::none;
    // Read back from the label, so this has to follow the writing of the title above.
    cell->setAccessibilityLabel(cell->titleLabel() ? cell->titleLabel()->text() : std::optional<std::string>());
    return cell;
}

// An absent selection differs from every row, so a first choice is reported; tapping the row
// already selected just closes the list. The index moves before the delegate is called, so the
// delegate already sees the new selection on the popover.
void VelkPopoverViewCustomList::didSelectRow(ui::TableView& table, const ui::IndexPath& indexPath) {
    auto parent = parentPopoverView_.lock();
    const auto row = static_cast<std::ptrdiff_t>(indexPath.row());
    if (parent && parent->selectedIndex() != row) {
        parent->setSelectedIndex(row);
        // This is a copy of the link, so it stays valid if the delegate replaces the parent's
        // links during the call.
        if (auto link = parent->selectedLink()) {
            if (auto delegate = parent->delegate())
                delegate->popoverDidSelect(*parent, row, *link);
            table.reloadData();
        }
    }
    std::weak_ptr<VelkPopoverViewCustomList> weak = weak_from_this();
    // The short wait lets the moved tick be seen before the fade starts.
    delay(0.1, [weak] {
        if (auto self = weak.lock())
            self->hidePopover();
    });
}

} // namespace tovix
