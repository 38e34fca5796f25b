/*
 * A menu table lies beneath a front layer that holds the navigation controller, a dimming view and
 * the close button, and the menu opens by sliding that layer to the right. The constant of the
 * layer's leading constraint is the position: showMenu, hideMenu and the drag write it, and
 * viewDidLayoutSubviews turns it into frames. The table asks the view model for each section, row
 * and style. A tapped entry either expands its section in place or hands its link to the delegate,
 * and links from the social row's buttons reach the same delegate through handleVelkLink.
 */
#include "src/ios/Screens/MainContainerMenu/VelkMainMenuViewController.hpp"

#include <algorithm>
#include <iostream>

#include "design-components/src/common/Assests/PlumeImageAsset.hpp"
#include "platform/core/Fatal.hpp"
#include "platform/ui/Animation.hpp"
#include "platform/ui/LayoutFactories.hpp"
#include "platform/ui/ListDataSource.hpp"
#include "platform/ui/MainThread.hpp"
#include "src/ios/Extensions/AccessibilityIds.hpp"
#include "src/ios/Extensions/DurationFormatting.hpp"
#include "src/ios/Extensions/UIApplicationExtensions.hpp"
#include "src/ios/Extensions/UIColorExtensions.hpp"
#include "src/ios/Extensions/ViewConveniences.hpp"
#include "src/ios/Screens/MainContainerMenu/Cells/VelkMainMenuCells.hpp"
#include "src/shared/Core/VelkUtil.hpp"
#include "src/shared/Core/ElementKeys.hpp"

namespace tovix {

namespace ui = platform::ui;

// The view model starts as an empty one, not null, so the table callbacks can use it without a
// check even before a menu has arrived.
VelkMainMenuViewController::VelkMainMenuViewController()
    : navController_(VelkNavigationController::create()), frontView_(ui::View::create()),
      frontDimmedView_(ui::View::create()), closeButton_(ui::Button::create()),
      viewModel_(VelkMainMenuViewModel::create({})), backgroundColor_(UIColor::tovixDarkGrey()) {}

std::shared_ptr<VelkMainMenuViewController> VelkMainMenuViewController::self() {
    return std::static_pointer_cast<VelkMainMenuViewController>(shared_from_this());
}

// tableView is filled in by the layout, so this stops the app when called before the view is
// loaded. Public entry points such as showMenu and setViewModel call loadViewIfNeeded() first for
// that reason.
ui::TableView& VelkMainMenuViewController::table() const {
    if (!tableView)
        platform::fatal("Unexpectedly found nil while implicitly unwrapping an Optional value (tableView)");
    return *tableView;
}

// The menu's width is the table's right edge in the root view's coordinates, which is also how far
// the front layer slides. With the registered layout that is 0 + 300 = 300. A table nested in
// another view has its frame converted first, as its own x would then count from that view.
double VelkMainMenuViewController::menuWidth() const {
    auto& t = table();
    auto frame = t.frame();
    if (auto root = viewIfLoaded(); root && t.superview() && t.superview() != root)
        frame = t.superview()->convert(frame, root);
    return frame.origin.x + frame.size.width;
}

void VelkMainMenuViewController::setViewModel(std::shared_ptr<VelkMainMenuViewModel> viewModel) {
    ui::requireMainThread("VelkMainMenuViewController", "viewModel");
    // A null model is replaced by an empty one, which keeps viewModel_ non-null for the table
    // callbacks.
    viewModel_ = viewModel ? std::move(viewModel) : VelkMainMenuViewModel::create({});
    // Must come before the table is touched: loading runs configureTableView, which sets the data
    // source and hides the table until the setHidden(false) below.
    loadViewIfNeeded();
    table().reloadData();
    table().setHidden(false);
}

ui::InterfaceOrientationMask VelkMainMenuViewController::supportedInterfaceOrientations() const {
    auto& screen = const_cast<VelkMainMenuViewController&>(*this);
    return isRegularWidth(screen) ? ui::InterfaceOrientationMask::all()
                                  : ui::InterfaceOrientationMask::portrait();
}

// ---- view set-up

void VelkMainMenuViewController::loadView() {
    setView(ui::LayoutFactories::loadView(*this));
}

// The order matters. The front view creates the leading constraint that hideMenu needs at the end
// of configureFrontDimmedView. Subviews stack in the order added, so the dimming view covers the
// navigation controller's view and the close button stays above the dimming view, where it can be
// tapped.
void VelkMainMenuViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    view()->setBackgroundColor(backgroundColor_);
    configureTableView();
    configureFrontView();
    configureNavController();
    configureFrontDimmedView();
    configureCloseButton();
}

void VelkMainMenuViewController::configureTableView() {
    auto& t = table();
    auto me = self();
    // The menu's entries are its own: "menu.home" is not home's "home" heading.
    t.setElementKey("menu");
    t.setDataSource(std::shared_ptr<ui::TableViewDataSource>(me));
    t.setDelegate(std::shared_ptr<ui::TableViewDelegate>(me));
    t.setTableFooterView(ui::View::create());
    t.setBackgroundColor(backgroundColor_);
    t.separatorColor = backgroundColor_;
    t.estimatedRowHeight = 60;
    // Stays hidden until setViewModel brings a menu, so no empty table shows beneath the front
    // layer.
    t.setHidden(true);
    activateConstraintForTableView(0);
    auto header = ui::View::create({0, 0, t.frame().size.width, 20});
    header->setBackgroundColor(backgroundColor_);
    t.setTableHeaderView(header);
    // cellForRow dequeues by the reuse identifier of the row's style, so each of the three styles
    // needs its cell registered here; a new style needs a line as well.
    t.registerNib("VelkMainMenuHeadingCell", VelkMainMenuHeadingCell::reuseIdentifier());
    t.registerNib("VelkMainMenuStandardCell", VelkMainMenuStandardCell::reuseIdentifier());
    t.registerNib("VelkMainMenuSocialCell", VelkMainMenuSocialCell::reuseIdentifier());
}

void VelkMainMenuViewController::configureFrontView() {
    auto root = view();
    root->addSubview(frontView_);
    frontView_->setTranslatesAutoresizingMaskIntoConstraints(false);
    // Kept as a member because its constant is what moves the layer. The width is tied to the
    // root's, so opening the menu pushes the layer past the right edge without narrowing the
    // screen inside it.
    frontViewLeadingConstraint_ = frontView_->leadingAnchor().constraintEqualTo(root->leadingAnchor());
    ui::LayoutConstraint::activate({frontView_->topAnchor().constraintEqualTo(root->topAnchor()),
                                    frontView_->bottomAnchor().constraintEqualTo(root->bottomAnchor()),
                                    frontView_->widthAnchor().constraintEqualTo(root->widthAnchor()),
                                    frontViewLeadingConstraint_});
    frontView_->setFrame({0, 0, root->frame().size.width, root->frame().size.height});
    // The recognizers belong to a view this controller owns, so their closures hold it weakly to
    // avoid a cycle of ownership.
    std::weak_ptr<VelkMainMenuViewController> weak = self();
    auto pan = ui::PanGestureRecognizer::create([weak](ui::GestureRecognizer& r) {
        if (auto me = weak.lock())
            me->handleFrontViewPan(r);
    });
    frontView_->addGestureRecognizer(pan);
    auto swipe = ui::SwipeGestureRecognizer::create([weak](ui::GestureRecognizer&) {
        if (auto me = weak.lock())
            me->handleFrontDimmedSwipe();
    });
    swipe->direction = static_cast<unsigned>(ui::SwipeDirection::left);
    frontView_->addGestureRecognizer(swipe);
}

void VelkMainMenuViewController::configureNavController() {
    // The containment order is the usual one: add the child, add its view, then tell the child
    // that it has moved.
    addChild(navController_);
    frontView_->addSubview(navController_->view());
    snapToSuperView(*navController_->view());
    navController_->didMove(self());
}

void VelkMainMenuViewController::configureFrontDimmedView() {
    frontView_->addSubview(frontDimmedView_);
    frontDimmedView_->setAccessibilityIdentifier("Dimmer View");
    frontDimmedView_->setBackgroundColor(ui::Color::black());
    snapToSuperView(*frontDimmedView_);
    std::weak_ptr<VelkMainMenuViewController> weak = self();
    frontDimmedView_->addGestureRecognizer(ui::TapGestureRecognizer::create([weak](ui::GestureRecognizer&) {
        if (auto me = weak.lock())
            me->handleFrontDimmedTap();
    }));
    // Puts the controller in its closed state without animation: offset 0, dimming view
    // transparent and deaf to touches, table hidden from accessibility, close button hidden. The
    // button is added to the front view only afterwards and keeps that hidden flag.
    hideMenu(false);
}

void VelkMainMenuViewController::configureCloseButton() {
    frontView_->addSubview(closeButton_);
    closeButton_->setImage(plume::PlumeImageAsset::Close::_24().image(), ui::ControlState::normal());
    closeButton_->setTintColor(UIColor::fromHexString("#2EBDBA"));
    closeButton_->setBackgroundColor(backgroundColor_);
    closeButton_->setAccessibilityLabel("Close menu");
    closeButton_->setElementKey("close-menu");
    closeButton_->setAccessibilityHint("Double tap to close menu options");
    closeButton_->setTranslatesAutoresizingMaskIntoConstraints(false);
    // The same geometry is worked out by hand in viewDidLayoutSubviews, so a changed size or
    // margin has to be changed in both places.
    ui::LayoutConstraint::activate(
        {closeButton_->widthAnchor().constraintEqualToConstant(106),
         closeButton_->heightAnchor().constraintEqualToConstant(106),
         closeButton_->topAnchor().constraintEqualTo(frontView_->safeAreaLayoutGuide()->topAnchor(), -10),
         closeButton_->leadingAnchor().constraintEqualTo(table().trailingAnchor(), 4)});
    closeButton_->addTarget(self(), "handleFrontDimmedTap", &VelkMainMenuViewController::handleFrontDimmedTap,
                            ui::ControlEvents::touchUpInside());
}

void VelkMainMenuViewController::viewDidLayoutSubviews() {
    ViewController::viewDidLayoutSubviews();
    auto root = view();
    const auto size = root->bounds().size;
    // No solver: the front layer follows its leading constraint, the close button the table.
    frontView_->setFrame({menuOffset(), 0, size.width, size.height});
    if (tableView) {
        // The table follows the root's height but keeps its own x and width, on which menuWidth()
        // depends. It is touched only when the height differs.
        auto frame = tableView->frame();
        if (frame.size.height != size.height)
            tableView->setFrame({frame.origin.x, frame.origin.y, frame.size.width, size.height});
    }
    // The button sits in the front layer, so the layer's offset is taken off to keep it 4 points
    // right of the table. With a menu width of 300 its x is 300 + 4 - 300 = 4 when open and 304
    // when closed. A top inset of 47 puts it at y = 37.
    const double top = frontView_->safeAreaInsets().top - 10;
    closeButton_->setFrame({menuWidth() + 4 - menuOffset(), top, 106, 106});
}

void VelkMainMenuViewController::viewWillAppear(bool animated) {
    ViewController::viewWillAppear(animated);
    // The cast manager may be absent, in which case the menu simply works without it.
    if (auto manager = VelkCastManaging::shared())
        manager->setMenuTableView(std::shared_ptr<VelkEmbbededChromeCastMiniplayer>(self()));
}

// ---- opening and closing

void VelkMainMenuViewController::performMenuPositionChange(double targetOffset, double frontDimmedViewAlpha,
                                                           bool animated) {
    if (!frontViewLeadingConstraint_)
        return;
    frontViewLeadingConstraint_->setConstant(targetOffset);
    std::weak_ptr<VelkMainMenuViewController> weak = self();
    ui::ViewAnimation::animate(
        animated ? menuAnimationDuration : 0, 0, ui::AnimationOptions{},
        [weak, frontDimmedViewAlpha] {
            if (auto me = weak.lock()) {
                // Layout is forced inside the animation block so that viewDidLayoutSubviews sets
                // the new frames there and the move is animated; left to a later pass, the layer
                // would jump.
                me->view()->setNeedsLayout();
                me->view()->layoutIfNeeded();
                me->frontDimmedView_->setAlpha(frontDimmedViewAlpha);
            }
        },
        [weak, frontDimmedViewAlpha](bool) {
            if (auto me = weak.lock())
                me->frontDimmedView_->setUserInteractionEnabled(frontDimmedViewAlpha != 0);
        });
}

void VelkMainMenuViewController::showMenu(bool animated) {
    ui::requireMainThread("VelkMainMenuViewController", "showMenu");
    loadViewIfNeeded();
    // Accessibility sees one side at a time: an open menu hides the navigation controller's
    // elements, and hideMenu swaps the two back.
    table().setAccessibilityElementsHidden(false);
    navController_->view()->setAccessibilityElementsHidden(true);
    // The width is measured at each opening, so a table frame changed by layout is respected.
    performMenuPositionChange(menuWidth(), maxFrontDimmedAlpha, animated);
    closeButton_->setHidden(false);
}

void VelkMainMenuViewController::hideMenu(bool animated) {
    ui::requireMainThread("VelkMainMenuViewController", "hideMenu");
    loadViewIfNeeded();
    table().setAccessibilityElementsHidden(true);
    navController_->view()->setAccessibilityElementsHidden(false);
    performMenuPositionChange(0, 0, animated);
    closeButton_->setHidden(true);
}

void VelkMainMenuViewController::handleFrontDimmedTap() {
    hideMenu(true);
}

void VelkMainMenuViewController::handleFrontDimmedSwipe() {
    hideMenu(true);
}

void VelkMainMenuViewController::handleFrontViewPan(ui::GestureRecognizer& sender) {
    auto pan = dynamic_cast<ui::PanGestureRecognizer*>(&sender);
    if (!pan || !frontViewLeadingConstraint_)
        return;
    // A closed menu cannot be dragged open; a drag that began while open is followed to its
    // end, also after the finger has pushed the layer all the way to 0.
    if (menuOffset() <= 0 && !dragging_)
        return;
    // Measured afresh for this event, then used for the drag limit, the dimming and the decision
    // where the layer settles.
    const double width = menuWidth();
    const auto state = pan->state();
    using State = ui::GestureRecognizerState;
    // A cancelled drag settles as an ended one, from where the finger last was.
    const bool settles = state == State::ended || state == State::cancelled;
    dragging_ = !settles && state != State::failed;
    if (dragging_) {
        // The finger is read in the superview's coordinates. The layer itself moves with the drag,
        // so a position taken inside it would shift with each step.
        auto recognizerView = pan->view();
        auto container = recognizerView ? recognizerView->superview() : nullptr;
        const double x = pan->location(container).x;
        // The layer's edge is placed under the finger, between closed and fully open: with a width
        // of 300, a finger at 340 gives 300 and one at -5 gives 0. The inner max keeps the upper
        // bound from falling below the lower, which std::clamp does not allow.
        frontViewLeadingConstraint_->setConstant(std::clamp(x, 0.0, std::max(width, 0.0)));
    }
    // The dimming follows the share of the menu uncovered, up to its maximum. A width of 0 is
    // skipped here and below, as it would divide by zero.
    if (width > 0)
        frontDimmedView_->setAlpha(std::min(frontView_->frame().origin.x / width, maxFrontDimmedAlpha));
    if (settles) {
        // More than half open settles open, anything else closed. With a width of 300, letting go
        // at 151 opens the menu, while exactly 150 closes it.
        if (width > 0 && menuOffset() / width > 0.5)
            showMenu(true);
        else
            hideMenu(true);
    }
}

// ---- table

std::size_t VelkMainMenuViewController::numberOfSections(ui::TableView&) {
    return viewModel_->sectionCount();
}

std::size_t VelkMainMenuViewController::numberOfRows(ui::TableView&, std::size_t section) {
    return viewModel_->rowCount(section);
}

// The view model's style picks both the reuse identifier and the branch, so the two must agree on
// the cell class. Identifier and key are set in the branch and applied once at the end; recycled
// cells thus get the values of their new row, not those of the old one.
std::shared_ptr<ui::TableViewCell> VelkMainMenuViewController::cellForRow(ui::TableView& t,
                                                                          const ui::IndexPath& indexPath) {
    const auto style = viewModel_->rowCellStyle(indexPath);
    const auto& id = reuseIdentifer(style);
    auto cell = t.dequeueReusableCell(id, indexPath);
    std::optional<std::string> identifier;
    // The entry it opens, by its name (the menu's own entries are fixed; a channel's heading
    // is the channel).
    std::string key;
    // The row's style names its cell; a cell of another kind stops loudly.
    switch (style) {
    case VelkMainMenuCellStyle::heading:
        if (auto heading = ui::cellAs<VelkMainMenuHeadingCell>(cell, indexPath.section, id)) {
            heading->selectionStyle = ui::TableViewCellSelectionStyle::none;
            heading->refreshTitle(viewModel_->headingTitle(indexPath.section));
            heading->refreshChevron(viewModel_->headingChevron(indexPath.section));
            heading->refreshAccessibility(viewModel_->headingAccessibility(indexPath.section));
            // A section without a title leaves the key empty.
            if (auto title = viewModel_->headingTitle(indexPath.section))
                key = keys::word(title->title);
            identifier = std::string(AccessibilityIds::MainMenu::headingCellPrefix) + toString(indexPath);
        }
        break;
    case VelkMainMenuCellStyle::social:
        if (auto social = ui::cellAs<VelkMainMenuSocialCell>(cell, indexPath.section, id)) {
            social->selectionStyle = ui::TableViewCellSelectionStyle::none;
            social->refreshTitle(viewModel_->socialTitle(indexPath));
            // The target travels as a void pointer, so the callback must cast it back to exactly
            // the class that self() returned; a cast to one of its bases could yield a wrong
            // address.
            auto event = TargetEvent::make(
                std::static_pointer_cast<void>(self()),
                "handleVelkLinkWithSender:", [](const std::shared_ptr<void>& target, const Sender& sender) {
                    static_cast<VelkMainMenuViewController*>(target.get())->handleVelkLink(sender);
                });
            social->refreshButtonLinks(viewModel_->socialLinks(indexPath), event);
            social->refreshAccessibility();
            key = "social";
            identifier = std::string(AccessibilityIds::MainMenu::socialCell);
        }
        break;
    case VelkMainMenuCellStyle::standard:
        if (auto standard = ui::cellAs<VelkMainMenuStandardCell>(cell, indexPath.section, id)) {
            standard->selectionStyle = ui::TableViewCellSelectionStyle::none;
            standard->refreshTitle(viewModel_->standardTitle(indexPath));
            standard->refreshIcon(viewModel_->standardIcon(indexPath, isRegularWidth(*this)));
            standard->refreshAccessibility();
            key = viewModel_->standardKey(indexPath);
            identifier = std::string(AccessibilityIds::MainMenu::standardCellPrefix) + toString(indexPath);
        }
        break;
    }
    if (cell) {
        cell->setAccessibilityIdentifier(identifier);
        cell->setElementKey(key);
    }
    return cell;
}

// The social row carries its own link buttons and is no entry itself, so it does not light up, and
// didSelectRow ignores it too.
bool VelkMainMenuViewController::shouldHighlightRow(ui::TableView&, const ui::IndexPath& indexPath) {
    return viewModel_->rowCellStyle(indexPath) != VelkMainMenuCellStyle::social;
}

void VelkMainMenuViewController::didSelectRow(ui::TableView& t, const ui::IndexPath& indexPath) {
    t.deselectRow(indexPath, true);
    switch (viewModel_->rowCellStyle(indexPath)) {
    case VelkMainMenuCellStyle::heading: {
        // Fetched before the toggle on purpose: without a cell the method returns while the view
        // model is still unchanged, so the model and the table's rows stay in step.
        auto heading = std::dynamic_pointer_cast<VelkMainMenuHeadingCell>(t.cellForRow(indexPath));
        if (!heading)
            return;
        // For an expandable heading the call has already flipped the state in the view model; the
        // table then catches up, and the heading's link is not followed. A heading that cannot
        // expand acts as a plain entry.
        if (viewModel_->toggleHeaderMenuIfExpandable(indexPath.section)) {
            refreshMenuSection(heading, indexPath.section);
            return;
        }
        if (auto link = viewModel_->retrieveLink(indexPath))
            if (auto d = delegate())
                d->didSelectMenuItem(*link);
        return;
    }
    case VelkMainMenuCellStyle::standard:
        if (auto link = viewModel_->retrieveLink(indexPath))
            if (auto d = delegate())
                d->didSelectMenuItem(*link);
        return;
    case VelkMainMenuCellStyle::social:
        return;
    }
}

// Expects the view model to be toggled already: the expanded flag read here is the new state, so
// true means the rows are to be inserted and false that they are to be removed. The paths must
// match the change in rowCount, or the table's batch update no longer adds up.
void VelkMainMenuViewController::refreshMenuSection(
    const std::shared_ptr<VelkMainMenuHeadingCell>& headingCell, std::size_t section) {
    auto indexPaths = viewModel_->menuIndexPaths(section);
    if (!indexPaths)
        return;
    headingCell->rotateChevron(true);
    headingCell->refreshAccessibility(viewModel_->headingAccessibility(section));
    const bool expanded = viewModel_->isSectionHeadingExpanded(section);
    auto& t = table();
    t.performBatchUpdates([&] {
        if (expanded)
            t.insertRows(*indexPaths, ui::TableViewRowAnimation::fade);
        else
            t.deleteRows(*indexPaths, ui::TableViewRowAnimation::fade);
    });
    // Only an expansion with at least one new row can need scrolling.
    if (!expanded || indexPaths->empty())
        return;
    // The table shows the new rows at once, as the device does, before they are read.
    t.layoutIfNeeded();
    // Taken after the insertion, so it tells which of the new rows fit on the screen. If the last
    // new row is row 6 and the visible ones end at row 4, the table scrolls until row 6 stands at
    // the bottom; if row 6 is visible, it does not move.
    auto visible = t.indexPathsForVisibleRows();
    if (visible.empty())
        return;
    const auto last = indexPaths->back();
    std::weak_ptr<VelkMainMenuViewController> weak = self();
    delay(expandScrollDelay, [weak, visible, last] {
        // The controller may be gone by the time the delay is over, so it is held weakly and
        // looked up again.
        auto me = weak.lock();
        if (!me || !me->tableView)
            return;
        if (std::find(visible.begin(), visible.end(), last) == visible.end())
            me->tableView->scrollToRow(last, ui::TableViewScrollPosition::bottom, true);
    });
}

// ---- actions

bool VelkMainMenuViewController::handleVelkLink(const Sender& sender) {
    auto link = resolveSenderToLink(sender);
    if (!link)
        return false;
    std::cerr << link->title.value_or("") << " path: " << link->path << std::endl;
    if (auto d = delegate())
        d->didSelectMenuItem(*link);
    return true;
}

// Sets the table's bottom content inset and leaves the other three sides as they were; no layout
// constraint is involved.
void VelkMainMenuViewController::activateConstraintForTableView(double withBottomInset) {
    auto inset = table().contentInset();
    inset.bottom = withBottomInset;
    table().setContentInset(inset);
}

// ---- layout file

void registerVelkMainMenuViewControllerLayout() {
    ui::LayoutFactories::registerNib("VelkMainMenuViewController", [](void* owner) {
        auto controller = static_cast<VelkMainMenuViewController*>(owner);
        auto root = ui::View::create({0, 0, 390, 844});
        auto table = ui::TableView::create({0, 0, 300, 844});
        root->addSubview(table);
        if (controller)
            controller->tableView = table;
        return std::vector<std::shared_ptr<ui::View>>{root};
    });
}

} // namespace tovix
