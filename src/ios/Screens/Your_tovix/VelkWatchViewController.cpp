/*
 * Runs a page with two tabs over one table, where the rows, empty panel and analytics are all read
 * from the view model currently held. A tab selection records the tab, swaps in that tab's
 * placeholder, repaints the buttons and then tells the delegate, which later hands back a loaded
 * view model through setViewModel. That call passes on the layout inputs, reloads the table,
 * rechecks the empty panel and sends a screen view if one is armed. Row and prompt taps travel the
 * other way, to the delegate or the user manager. The outlets are null until the view has loaded,
 * so the state-changing methods must not run before then.
 */
#include "src/ios/Screens/Your_tovix/VelkWatchViewController.hpp"

#include <string>

#include "design-components/src/ios/Screen.hpp"
#include "platform/core/Fatal.hpp"
#include "platform/ui/Application.hpp"
#include "platform/ui/ConstraintMaker.hpp"
#include "platform/ui/LayoutFactories.hpp"
#include "src/ios/Application/Core/VelkUserManager.hpp"
#include "src/ios/Components/AggregationlLayout/VelkAggregationSections.hpp"
#include "src/ios/Components/BasicTableCell/VelkBasicTableCell.hpp"
#include "src/ios/Extensions/UIColorExtensions.hpp"
#include "src/ios/Extensions/UIFontExtensions.hpp"
#include "src/ios/Protocols/ScreenTargets.hpp"
#include "src/ios/Screens/Your_tovix/ViewModels/VelkViewingHistoryViewModel.hpp"
#include "src/ios/Screens/Your_tovix/ViewModels/VelkWatchlistViewModel.hpp"
#include "src/shared/Components/BrandTheme/VelkBrandTheme.hpp"
#include "src/shared/Components/CardView/VelkCardCollectionCell.hpp"
#include "src/shared/Components/CardView/VelkCardTableCell.hpp"
#include "src/shared/Components/CardView/VelkCardView_ios.hpp"
#include "src/shared/Extensions/ScreenViewAfterUserStateUpdate.hpp"

namespace tovix {

namespace ui = platform::ui;
using UE = UnstructuredEventContextConstants;

std::shared_ptr<VelkWatchViewController> VelkWatchViewController::create() {
    return std::make_shared<VelkWatchViewController>();
}

// viewModel_ starts as the watchlist placeholder, matching the default type_, because the table
// set-up and row callbacks dereference it without a null check. Set-up that needs self() waits for
// viewDidLoad, since no shared_ptr owns the object yet during construction.
VelkWatchViewController::VelkWatchViewController()
    : watchlistHighlightStripView_(ui::View::create()), continueWatchingHighlightStripView_(ui::View::create()),
      signupPromptView_(VelkSignUpPromptView::create()),
      watchListExperimentOne_(VelkConfig::shared()->watchListExperimentOne()),
      viewModel_(VelkWatchlistViewModel::empty()) {}

// Valid only while a shared_ptr owns the controller, so it cannot be called from the constructor
// or on an instance made on the stack.
std::shared_ptr<VelkWatchViewController> VelkWatchViewController::self() {
    return std::static_pointer_cast<VelkWatchViewController>(shared_from_this());
}

// A provider set by the coordinator wins over the shared manager. The result may be null, so
// callers check it.
std::shared_ptr<VelkAggregationUserManaging> VelkWatchViewController::userManager() const {
    return userManager_ ? userManager_() : VelkAggregationUserManaging::shared();
}

void VelkWatchViewController::loadView() { setView(ui::LayoutFactories::loadView(*this)); }

// Names the missing connection itself, where a set-up step would otherwise fail on a null pointer.
// The highlight strips and the prompt view are not checked because the constructor creates them. A
// new outlet needs a line here as well as its field.
void VelkWatchViewController::requireOutlets() const {
    auto require = [](bool present, const char* outlet) {
        if (!present)
            platform::fatal(std::string("The layout file '") + layoutFileName + "' left the outlet " + outlet +
                            " unconnected.");
    };
    require(titleLabel_ != nullptr, "titleLabel");
    require(tableView_ != nullptr, "tableView");
    require(watchlistContainer_ != nullptr, "watchlistContainer");
    require(watchlistButton_ != nullptr, "watchlistButton");
    require(watchlistBadge_ != nullptr, "watchlistBadge");
    require(watchlistBadgeLabel_ != nullptr, "watchlistBadgeLabel");
    require(continueWatchingContainer_ != nullptr, "continueWatchingContainer");
    require(viewingHistoryButton_ != nullptr, "viewingHistoryButton");
    require(activityIndicatorView_ != nullptr, "activityIndicatorView");
    require(signUpPromptContainer_ != nullptr, "signUpPromptContainer");
    require(emptyWatchlistView_ != nullptr, "emptyWatchlistView");
    require(emptyWatchlistTitleLabel_ != nullptr, "emptyWatchlistTitleLabel");
    require(emptyWatchlistMessageLabel_ != nullptr, "emptyWatchlistMessageLabel");
}

// ---------------------------------------------------------------- set-up

void VelkWatchViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    // Must come before the configure steps, which dereference the outlets unchecked.
    requireOutlets();
    configureHeaderNavigationItem(navigationItemTargetEvents(self()), true, true, std::nullopt);
    configureTableView();
    configureButtonContainers();
    configureSignupPromptView();
    configureWatchlistBadge();
    configureEmptyWatchlistView();
    setCollectionViewDataSourceDelegate(self());
    auto style = theme().titleStyle(VelkTovixHeadingStyle::Heading2, std::nullopt);
    tovixText(*titleLabel_, {pageTitle, style, theme().primaryTextColor()});
    // The page opens with the spinner running over the placeholder. It keeps running until
    // showSpinner(false) is called from outside, as nothing in this class stops it.
    showSpinner(true, false);
}

// The builder is set before the data source is attached, so the table has sections to ask for from
// the start. Cell types are registered only here, from the view model held at load time;
// setViewModel registers none, which matters when a view model brings in a new cell type.
void VelkWatchViewController::configureTableView() {
    view()->setBackgroundColor(theme().backgroundColor());
    tableView_->setTableFooterView(ui::View::create());
    tableView_->setBackgroundColor(UIColor::tovixGrey());
    rows_->setBuilder([this] { return buildSections(); });
    rows_->attach(*tableView_);
    refreshContentInset();
    // Passed weakly because the controller owns the table; a strong reference back would keep both
    // alive for good.
    tableView_->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self()));
    for (auto& cell : viewModel_->registeredCells())
        tableView_->registerCell(cell.cellType, cell.id);
}

void VelkWatchViewController::configureButtonContainers() {
    watchlistButton_->setElementKey("watchlist");
    viewingHistoryButton_->setElementKey("viewing-history");
    // Both buttons share this one action, and handleSelectionButtonTap tells them apart by
    // comparing the sender with the two outlets.
    auto tab = TargetEvent::make(self(), "handleSelectionButtonTap:", &VelkWatchViewController::handleSelectionButtonTap);
    configureButton(*watchlistButton_,
                    ButtonItem(watchListExperimentOne_.title(), std::nullopt,
                               watchListExperimentOne_.titleA11yText() + " tab", true),
                    tab, theme().primaryTextColor(), std::nullopt, plume::PlumeTextStyleName::headlineXSmall);
    configureButton(*viewingHistoryButton_, ButtonItem(viewingHistoryTitle, std::nullopt, "viewing history tab", true),
                    tab, theme().primaryTextColor(), std::nullopt, plume::PlumeTextStyleName::headlineXSmall);
    watchlistContainer_->addSubview(watchlistHighlightStripView_);
    continueWatchingContainer_->addSubview(continueWatchingHighlightStripView_);
    // The constraints refer to the superview, so the strips have to be added to their containers
    // first. Each becomes a 4-point bar along the top edge; its colour comes later, from
    // refreshButtonStates.
    for (auto& strip : {watchlistHighlightStripView_, continueWatchingHighlightStripView_})
        strip->makeConstraints([](ui::ConstraintMaker& m) {
            m.top().equalToSuperview();
            m.leading().equalToSuperview();
            m.trailing().equalToSuperview();
            m.height().equalTo(4);
        });
}

void VelkWatchViewController::configureSignupPromptView() {
    signUpPromptContainer_->addSubview(signupPromptView_);
    signupPromptView_->makeConstraints([](ui::ConstraintMaker& m) { m.edges().equalToSuperview(); });
    // Wires the prompt's texts and buttons as for a signed-out viewer, which also unhides the
    // container. The next line hides it again, so the prompt does not appear before the login
    // state is known. Swapping the two lines would leave it visible.
    refreshSignupPromptView(false, false);
    signUpPromptContainer_->setHidden(true);
}

void VelkWatchViewController::configureWatchlistBadge() {
    // Half the width rounds a square badge into a circle: 20 points wide gives a radius of 10. The
    // width is read once, here, so a badge resized later keeps the old radius.
    watchlistBadge_->layer()->setCornerRadius(static_cast<double>(plume::width(*watchlistBadge_) / 2));
    watchlistBadge_->setHidden(true);
}

void VelkWatchViewController::configureEmptyWatchlistView() {
    tovixText(*emptyWatchlistTitleLabel_,
              {emptyWatchlistTitle, plume::PlumeTextStyleName::headlineSmall, UIColor::tovixWhite()});
    // The spoken labels are worded apart from the visible texts ("watch list" as two words, no
    // quotation marks), so a change to one text needs a matching change to the other.
    emptyWatchlistTitleLabel_->setAccessibilityLabel(std::string("Your watch list is empty"));
    tovixText(*emptyWatchlistMessageLabel_,
              {emptyWatchlistMessage, plume::PlumeTextStyleName::bodyCard, UIColor::tovixWhite()});
    emptyWatchlistMessageLabel_->setAccessibilityLabel(std::string(
        "You can add shows to your watch list by tapping the add to watch list icon on any program page"));
    emptyWatchlistView_->setHidden(true);
}

// ---------------------------------------------------------------- tabs and state

void VelkWatchViewController::setType(VelkWatchListType type) {
    // Set first because every step below reads it: the choice of placeholder, the content inset,
    // the selected button and the empty panel.
    type_ = type;
    // Clearing here removes the old tab's rows at once, so they are not shown under the new tab
    // while its load runs.
    showSpinner(true, true);
    refreshButtonStates();
    refreshEmptyWatchlistView();
    // Armed after the placeholder went in through setViewModel; armed earlier, the event would be
    // spent on the placeholder instead of the loaded content.
    shouldEmitScreenView_ = true;
    // Told last, when the page is fully in its new state, so a delegate that answers at once with
    // a view model is handled like one that answers later.
    if (auto d = delegate())
        d->didChangeListSelection();
}

void VelkWatchViewController::refreshButtonStates() {
    struct Tab {
        std::shared_ptr<ui::Button> button;
        std::shared_ptr<ui::View> strip;
        std::shared_ptr<ui::View> background;
    };
    // On the history tab the shaded background is the button's own.
    const Tab watchlist{watchlistButton_, watchlistHighlightStripView_, watchlistContainer_};
    const Tab history{viewingHistoryButton_, continueWatchingHighlightStripView_, viewingHistoryButton_};
    // Both tabs are reset before the selected one is painted, so the result does not depend on
    // which tab was shown before, and the first call needs no special case.
    for (auto& tab : {watchlist, history}) {
        tab.background->setBackgroundColor(ui::Color::clear());
        tab.strip->setBackgroundColor(ui::Color::clear());
        tab.button->setAccessibilityTraits(ui::AccessibilityTraits::none());
    }
    const Tab& selected = type_ == VelkWatchListType::viewingHistory ? history : watchlist;
    selected.background->setBackgroundColor(UIColor::tovixGrey());
    selected.strip->setBackgroundColor(theme().accentColor());
    selected.button->setAccessibilityTraits(ui::AccessibilityTraits::selected());
}

// Null is replaced by the watchlist placeholder, whichever tab is shown, because the rest of the
// class dereferences viewModel_ unchecked. The table is reloaded in the same call as the swap,
// since its sections were counted from the old view model.
void VelkWatchViewController::setViewModel(std::shared_ptr<VelkWatchViewModelProvider> viewModel) {
    viewModel_ = viewModel ? std::move(viewModel) : VelkWatchlistViewModel::empty();
    passLayoutInputs();
    refreshContentInset();
    reloadTable();
    refreshEmptyWatchlistView();
    // Armed by a tab change, so the first view model after it sends one event and disarms. A later
    // refresh of the same tab replaces the rows without sending another.
    if (shouldEmitScreenView_)
        emitScreenView();
}

void VelkWatchViewController::emitScreenView() {
    // The analytics data is taken from the view model held at this moment, so the new one must
    // already be in place.
    emitScreenViewEventAfterUpdatingUserState(self(), viewModel_->analyticsGTM());
    shouldEmitScreenView_ = false;
}

void VelkWatchViewController::showSpinner(bool show, bool clearViewModel) {
    // The parameter hides the method of the same name, hence the explicit `this->`.
    if (clearViewModel)
        this->clearViewModel();
    // Makes the stopped spinner disappear, so stopAnimating needs no separate hide.
    activityIndicatorView_->setHidesWhenStopped(true);
    if (show)
        activityIndicatorView_->startAnimating();
    else
        activityIndicatorView_->stopAnimating();
}

// The placeholder's class matters beyond its rows: didSelectRow tells history from watchlist by
// the view model's type.
void VelkWatchViewController::clearViewModel() {
    if (type_ == VelkWatchListType::viewingHistory)
        setViewModel(VelkViewingHistoryViewModel::empty());
    else
        setViewModel(VelkWatchlistViewModel::empty());
}

void VelkWatchViewController::refreshEmptyWatchlistView() {
    auto manager = userManager();
    // Without a manager the panel keeps its present state; it is not hidden here.
    if (!manager)
        return;
    manager->isUserLoggedIn(emptyPanelReply_.latest(weakSelf(), [](VelkWatchViewController& self, bool loggedIn) {
        // The tab and view model are read when the answer arrives, not when the question was
        // asked, so a change in between is taken into account. The panel needs all three
        // conditions: a signed-in viewer on the history tab, for example, does not see it.
        const bool show = loggedIn && self.type_ == VelkWatchListType::watchlist && self.viewModel_->displayEmptyMessage();
        self.emptyWatchlistView_->setHidden(!show);
    }));
}

void VelkWatchViewController::refreshSignupPromptView(bool isLoggedIn, bool clearViewModel) {
    signUpPromptContainer_->setHidden(isLoggedIn);
    // For a signed-in viewer only the container is hidden; the view model stays, even if clearing
    // was asked for.
    if (isLoggedIn)
        return;
    using Self = VelkWatchViewController;
    // The controller passes itself as the source of the prompt's texts, and the title depends on
    // the tab, so the prompt has to be configured again after a tab change.
    signupPromptView_->configureView(*this, TargetEvent::make(self(), "handleSignUpButtonTap:", &Self::handleSignUpButtonTap),
                                     TargetEvent::make(self(), "handleLogInButtonTap:", &Self::handleLogInButtonTap),
                                     TargetEvent::make(self(), "handleLearnMoreTap:", &Self::handleLearnMoreTap),
                                     std::nullopt);
    if (clearViewModel)
        this->clearViewModel();
}

void VelkWatchViewController::refreshWatchlistBadge(std::optional<std::int64_t> watchlistCount) {
    // The label keeps its old text here, which does not show because the badge around it is
    // hidden.
    if (!watchlistCount || *watchlistCount <= 0) {
        watchlistBadge_->setHidden(true);
        return;
    }
    // 99 is still shown as "99"; 100 is the first count to read "99+".
    auto text = *watchlistCount <= 99 ? std::to_string(*watchlistCount) : std::string("99+");
    tovixText(*watchlistBadgeLabel_, {text, plume::PlumeTextStyleName::statusLabelSmall, UIColor::tovixWhite()});
    watchlistBadge_->setHidden(false);
}

std::optional<std::string> VelkWatchViewController::signUpPromptTitle() const {
    return std::string(type_ == VelkWatchListType::viewingHistory ? "Access your Viewing History"
                                                                  : "Access your Watchlist");
}

std::optional<std::string> VelkWatchViewController::signUpPromptMessage() const {
    return std::string("Create a free Velk account to get access to personalised features and more.");
}

double VelkWatchViewController::signUpPromptButtonWidth() const {
    return traitCollection().isRegularWidth() ? 300 : 208;
}

// ---------------------------------------------------------------- actions

void VelkWatchViewController::handleSelectionButtonTap(const Sender& sender) {
    auto button = std::dynamic_pointer_cast<ui::Button>(sender.element());
    if (!button)
        return;
    // A tap on the tab already shown goes through the full selection too, and so clears the rows
    // and notifies the delegate again.
    if (button == watchlistButton_)
        setType(VelkWatchListType::watchlist);
    else if (button == viewingHistoryButton_)
        setType(VelkWatchListType::viewingHistory);
}

void VelkWatchViewController::handleSignUpButtonTap(const Sender&) {
    if (auto manager = VelkUserManager::shared())
        manager->presentUserSignUp(self());
}

void VelkWatchViewController::handleLogInButtonTap(const Sender&) {
    if (auto manager = VelkUserManager::shared())
        manager->presentUserLogIn(self());
}

void VelkWatchViewController::handleLearnMoreTap(const Sender&) {
    auto link = learnMoreLink();
    if (!link)
        return;
    if (auto d = delegate())
        d->didSelectNavigationLink(*link);
}

void VelkWatchViewController::emitUnstructuredEvent(UE::EventName event, const VelkConfigProvider* velkConfig) const {
    // Only the watchlist tap is reported; other event names are dropped silently. A new event
    // needs its own dimensions, as those below describe the watchlist experiment.
    if (event != UE::EventName::watchlistTap)
        return;
    using Key = UE::ParametersKeys;
    std::map<std::string, std::string> dimensions{
        {std::string(platform::rawValue(Key::originScreen)),
         std::string(platform::rawValue(UE::ParametersValues::yourTovix))},
        {std::string(platform::rawValue(Key::experimentID)), "watchlist_experiment_one"},
    };
    // The local shared_ptr keeps the shared config alive while the call below uses a reference
    // into it. A config passed in by the caller takes precedence.
    auto config = VelkConfig::shared();
    emitUnstructuredEventIfEnabled(velkConfig ? *velkConfig : static_cast<const VelkConfigProvider&>(*config),
                                   platform::rawValue(event), dimensions, false);
}

// ---------------------------------------------------------------- life cycle

void VelkWatchViewController::viewDidAppear(bool animated) {
    ViewController::viewDidAppear(animated);
    shouldEmitScreenView_ = true;
    // Sent for whatever view model is held, possibly still a placeholder. It also disarms the
    // flag, so a tab chosen before the page appeared is covered by this event and its view model
    // sends no second one.
    emitScreenView();
}

void VelkWatchViewController::viewWillTransition(ui::Size size, const std::shared_ptr<ui::TransitionCoordinator>& coordinator) {
    ViewController::viewWillTransition(size, coordinator);
    std::weak_ptr<VelkWatchViewController> weak = self();
    // Reloading alongside the animation lets the rows be measured for the new size while it takes
    // effect. The offset is corrected only in the completion block, when the content height
    // reflects that reload.
    coordinator->animateAlongsideTransition(
        [weak](const ui::TransitionContext&) {
            if (auto strong = weak.lock())
                strong->reloadTable();
        },
        [weak](const ui::TransitionContext&) {
            auto strong = weak.lock();
            if (!strong)
                return;
            auto& table = *strong->tableView_;
            // With y = 700, h = 400 and c = 1000, the visible part would end at 1100, beyond the
            // content, so the offset becomes 1000 - 400 = 600. Content shorter than the table,
            // such as c = 300, is left alone, because c - h would be a negative offset.
            const double y = table.contentOffset().y, h = table.frame().size.height, c = table.contentSize().height;
            // Scrolled past the end after the size change: bring the end back to the bottom edge.
            if (c > h && c < y + h)
                table.setContentOffset(ui::Point{0, c - h}, true);
        });
}

// ---------------------------------------------------------------- table

void VelkWatchViewController::refreshContentInset() {
    tableView_->setContentInset(type_ == VelkWatchListType::watchlist ? watchlistInset_ : recentlyViewInset_);
}

std::vector<ui::ListSection> VelkWatchViewController::buildSections() {
    return aggregationSections(*viewModel_,
                               [this](std::size_t s, std::size_t rows) { return section(s, rows); });
}

// The data source lives and dies with this controller, so `this` outlives the values.
ui::ListSection VelkWatchViewController::section(std::size_t s, std::size_t rows) {
    using ui::ListSection;
    // The identifier alone picks the cell type, so a view model with a new kind of section needs a
    // branch here; without one its rows are built as cards.
    const auto id = viewModel_->cellIdentifier(s);
    if (id == VelkBasicTableCell::reuseIdentifier())
        return ListSection::computed<VelkBasicTableCell>(id, rows, [this, s](std::size_t) {
            // The row index is ignored, so every row of such a section shows the same text. The
            // closure holds the section number and not the view model, so the number must fit the
            // view model held when the row is drawn.
            return VelkBasicTableCell::Value{
                viewModel_->attribString(s, ui::Application::shared()->preferredContentSizeCategory()),
                viewModel_->attribStringMargin(s), viewModel_->basicCellKey(s)};
        });
    if (id == VelkAggregationTableCell::reuseIdentifier())
        return ListSection::computed<VelkAggregationTableCell>(id, rows, [this, s](std::size_t row) {
            const auto path = IndexPath::forRow(row, s);
            // heightForRow asks the view model for the same height, which keeps the rail and the
            // row around it in agreement. Change both together.
            return VelkAggregationTableCell::Value{
                .dimensions = viewModel_->aggregationCellDimensons(path, traitCollection()),
                .height =
                    static_cast<double>(viewModel_->aggregationCollectionHeight(path, traitCollection()))};
        });
    // The tab's other sections are card lists.
    return ListSection::computed<VelkCardTableCell>(id, rows, [this, s](std::size_t row) {
        const auto path = IndexPath::forRow(row, s);
        return VelkCardTableCell::Value{
            .source = viewModel_->cardViewDataSource(path),
            .accessibility = ui::RowAccessibility{viewModel_->allyIdentifier(path, false), std::nullopt}};
    });
}

// Only rail rows get a computed height; title and card rows size themselves. The title check comes
// first and would win if a section matched both.
std::optional<double> VelkWatchViewController::heightForRow(ui::TableView&, const IndexPath& indexPath) {
    auto s = indexPath.section;
    if (viewModel_->isBasicTitleCell(s))
        return ui::TableView::automaticDimension;
    if (viewModel_->isAggregationCell(s))
        return static_cast<double>(viewModel_->aggregationCollectionHeight(indexPath, traitCollection()));
    return ui::TableView::automaticDimension;
}

// Passed on for every row, whatever its type, and paired with didEndDisplaying below; overriding
// one without the other would leave the rail handling with half of the sequence.
void VelkWatchViewController::willDisplay(ui::TableView& table, ui::TableViewCell& cell, const IndexPath& indexPath) {
    aggregationTableView(table, cell, indexPath);
}

void VelkWatchViewController::didEndDisplaying(ui::TableView& table, ui::TableViewCell& cell, const IndexPath& indexPath) {
    aggregationTableViewDidEndDisplaying(table, cell, indexPath);
}

void VelkWatchViewController::didSelectRow(ui::TableView& table, const IndexPath& indexPath) {
    table.deselectRow(indexPath, true);
    auto d = delegate();
    // Decided by the view model's type and not by type_, so a tap is handled according to the rows
    // actually on screen.
    if (auto history = std::dynamic_pointer_cast<VelkViewingHistoryViewModel>(viewModel_)) {
        // The clear row is tested before any link lookup, as it asks for an action and does not
        // navigate.
        if (history->isClearHistory(indexPath.section)) {
            if (d)
                d->didSelectClearContinueWatchingHistory();
        } else if (auto link = viewModel_->cardLink(indexPath)) {
            if (d)
                d->didSelectNavigationLink(*link);
        }
        // Leaves before the event below, so history taps are not counted as watchlist taps.
        return;
    }
    // A watchlist row without a link neither navigates nor sends an event. With a link, the event
    // is sent even if the delegate is gone.
    auto link = viewModel_->cardLink(indexPath);
    if (!link)
        return;
    if (d)
        d->didSelectNavigationLink(*link);
    emitUnstructuredEvent(UE::EventName::watchlistTap);
}

// ---------------------------------------------------------------- rails

void VelkWatchViewController::didSelectRailLink(const VelkLink& link) {
    // Unlike a tap on a table row, a rail tap sends no watchlist event from here.
    if (auto d = delegate())
        d->didSelectNavigationLink(link);
}

// ---------------------------------------------------------------- layout inputs

void VelkWatchViewController::viewWillLayoutSubviews() {
    ViewController::viewWillLayoutSubviews();
    passLayoutInputs();
}

void VelkWatchViewController::traitCollectionDidChange(const std::optional<platform::ui::TraitCollection>& previous) {
    ViewController::traitCollectionDidChange(previous);
    passLayoutInputs();
}

void VelkWatchViewController::passLayoutInputs() {
    // Runs at every layout pass, so the view model is touched only when the inputs really differ.
    if (auto inputs = currentAggregationLayoutInputs(); inputs != viewModel_->layoutInputs())
        viewModel_->setLayoutInputs(inputs);
}

void VelkWatchViewController::reloadTable() {
    // The inputs go first because reloadData makes the table ask for sections and heights that
    // depend on them.
    passLayoutInputs();
    tableView_->reloadData();
}

} // namespace tovix
