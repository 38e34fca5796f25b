/*
 * Drives a screen made of list tabs, a lettered table, an alert banner and a spinner, painted from
 * two pieces of state: the chosen list type and the current view model. A tab tap runs
 * setShowIndexType, which swaps in an empty model and tells the delegate; the answer comes back
 * through setViewModel or showLoadFinished. installViewModel is where models are swapped, and
 * viewModelAnswered_ tells a real answer from the loading placeholder. An answer may arrive before
 * the view is loaded: it is then only stored, and viewDidLoad paints from it. Outlets may be
 * touched only once loadView has run and requireOutlets has passed.
 */
#include "src/ios/Screens/ShowIndexAZ/VelkShowIndexAZViewController.hpp"

#include <algorithm>

#include "platform/core/Fatal.hpp"
#include "platform/core/Memory.hpp"
#include "platform/core/Text.hpp"
#include "platform/dispatch/Dispatch.hpp"
#include "platform/ui/Animation.hpp"
#include "platform/ui/ConstraintMaker.hpp"
#include "platform/ui/LayoutFactories.hpp"
#include "platform/ui/ListDataSource.hpp"
#include "platform/ui/MainThread.hpp"
#include "src/ios/Extensions/AccessibilitySupport.hpp"
#include "src/ios/Extensions/UIColorExtensions.hpp"
#include "src/ios/Extensions/UIFontExtensions.hpp"
#include "src/ios/Protocols/ScreenTargets.hpp"
#include "src/ios/Screens/ShowIndexAZ/VelkShowIndexAZCell.hpp"
#include "src/shared/Core/ElementKeys.hpp"
#include "src/shared/Extensions/ScreenViewAfterUserStateUpdate.hpp"

namespace tovix {

namespace ui = platform::ui;
using Self = VelkShowIndexAZViewController;

std::shared_ptr<VelkShowIndexAZViewController> VelkShowIndexAZViewController::create(VelkShowIndexAZType showIndexType) {
    return std::make_shared<VelkShowIndexAZViewController>(showIndexType);
}

// Sets the type directly rather than through setShowIndexType, so construction neither calls the
// delegate nor emits a screen view. The first load has to be started by the owner. The strips and
// the banner are created here, not taken from the layout, which is why requireOutlets does not
// list them.
VelkShowIndexAZViewController::VelkShowIndexAZViewController(VelkShowIndexAZType showIndexType)
    : allProgramsHighlightStripView_(ui::View::create()), ccHighlightStripView_(ui::View::create()),
      adHighlightStripView_(ui::View::create()), alertView_(VelkProductAlertView::create()),
      showIndexType_(showIndexType), viewModel_(VelkShowIndexAZViewModel::emptyModel()) {}

VelkShowIndexAZViewController::~VelkShowIndexAZViewController() {
    // The block captures nothing, because this object no longer exists when it runs.
    platform::dispatch::DispatchQueue::main()->async([] { platform::returnFreedMemory(); });
}

// Works only while a shared_ptr owns the controller, as create() arranges. It must not be called
// from the constructor or the destructor, where no owner is available to share.
std::shared_ptr<VelkShowIndexAZViewController> VelkShowIndexAZViewController::self() {
    return std::static_pointer_cast<VelkShowIndexAZViewController>(ui::ViewController::shared_from_this());
}

std::shared_ptr<VelkProductAlertDismissable> VelkShowIndexAZViewController::productAlertDismissableSelf() {
    return self();
}

void VelkShowIndexAZViewController::loadView() { setView(ui::LayoutFactories::loadView(*this)); }

// Checks the outlets up front, because the set-up methods dereference them without a null check. A
// layout that leaves one unset then stops with the outlet's name. A new outlet needs a line here
// too.
void VelkShowIndexAZViewController::requireOutlets() const {
    auto require = [](bool present, const char* outlet) {
        if (!present)
            platform::fatal(std::string("Unexpectedly found nil while implicitly unwrapping an Optional value (") +
                            outlet + ")");
    };
    require(stackView_ != nullptr, "stackView");
    require(titleLabel_ != nullptr, "titleLabel");
    require(tableView_ != nullptr, "tableView");
    require(allProgramsContainer_ != nullptr, "allProgramsContainer");
    require(allProgramsButton_ != nullptr, "allProgramsButton");
    require(audioDescriptionContainer_ != nullptr, "audioDescriptionContainer");
    require(audioDescriptionButton_ != nullptr, "audioDescriptionButton");
    require(ccContainer_ != nullptr, "ccContainer");
    require(ccButton_ != nullptr, "ccButton");
    require(activityIndicatorView_ != nullptr, "activityIndicatorView");
    require(scrollView_ != nullptr, "scrollView");
}

// ---------------------------------------------------------------- set-up

void VelkShowIndexAZViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    // Comes before the configure calls, since each of them uses outlets.
    requireOutlets();
    configureHeaderNavigationItem(navigationItemTargetEvents(self()), true, true, std::nullopt);
    configureProductAlertView();
    configureTableView();
    configureButtonContainers();
    refreshButtonStates();
    tovixText(*titleLabel_, {VelkShowIndexAZViewModel::titleText, plume::PlumeTextStyleName::headlineMedium,
                             theme().primaryTextColor()});
    // Starts the spinner for the usual case of a list still loading; the flag checked next covers
    // an answer that was stored while there was no view to paint.
    showSpinner(true);
    // A list that answered before the view existed stops the spinner at once.
    if (viewModelAnswered_)
        showSpinner(false);
    observeProductAlertDismissNotification();
    refreshTableViewAccessibility();
}

void VelkShowIndexAZViewController::configureProductAlertView() {
    // Index 0 puts the banner above everything else in the stack. The refresh then hides or fills
    // it from the model held now, which may be one installed before the view was loaded.
    stackView_->insertArrangedSubview(alertView_, 0);
    refreshProductAlert();
}

void VelkShowIndexAZViewController::configureTableView() {
    view()->setBackgroundColor(theme().backgroundColor());
    tableView_->setTableFooterView(ui::View::create());
    tableView_->setBackgroundColor(UIColor::tovixGrey());
    // The table gets weak references to its data source and delegate, because the controller owns
    // the table and strong ones would form a cycle that keeps both alive.
    tableView_->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self()));
    tableView_->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self()));
    tableView_->sectionIndexColor = theme().accentColor();
    tableView_->sectionIndexBackgroundColor = UIColor::tovixGrey();
    // Header heights come from their content; 44 is only the estimate used until a header has been
    // measured.
    tableView_->sectionHeaderHeight = ui::TableView::automaticDimension;
    tableView_->estimatedSectionHeaderHeight = 44;
    tableView_->registerNib(ui::simpleTypeName<VelkShowIndexAZCell>(), VelkShowIndexAZCell::reuseIdentifier());
    const std::string headerNib = ui::simpleTypeName<VelkShowIndexAZHeaderCell>();
    // Headers are built by a factory rather than registerNib, so the loaded view can be checked to
    // be a header type. The nib name is captured by value because the factory is kept and called
    // after this method has returned.
    tableView_->registerHeaderFooter(
        [headerNib] {
            auto header = std::dynamic_pointer_cast<ui::TableViewHeaderFooterView>(
                ui::LayoutFactories::firstView(headerNib, nullptr));
            if (!header)
                platform::fatal("Could not load view with type " + headerNib);
            return header;
        },
        VelkShowIndexAZHeaderCell::reuseIdentifier());
    tableView_->registerNib(ui::simpleTypeName<VelkShowIndexAZAudioDescCell>(),
                            VelkShowIndexAZAudioDescCell::reuseIdentifier());
}

// Called once, from viewDidLoad. It sets titles, spoken labels, keys, height and strips; the
// colours and the selected state belong to refreshButtonStates, which must run afterwards.
void VelkShowIndexAZViewController::configureButtonContainers() {
    const bool ad = viewModel_->audioDescriptionFeaturesEnabled();
    const std::string n = ad ? "3" : "2";
    // Closed Captions is the last tab, so its position equals the count: "tab 3 of 3" with audio
    // descriptions on, "tab 2 of 2" without.
    const std::string& k = n;
    // All three buttons share this one target; handleSelectionButtonTap tells them apart by the
    // sender.
    auto tab = TargetEvent::make(self(), "handleSelectionButtonTap:", &Self::handleSelectionButtonTap);
    struct Entry {
        std::shared_ptr<ui::Button> button;
        std::string title;
        std::string label;
    };
    const std::vector<Entry> entries{
        {allProgramsButton_, allProgramsTitle, std::string(allProgramsTitle) + ", tab 1 of " + n},
        {audioDescriptionButton_, audioDescriptionsTitle, std::string(audioDescriptionsTitle) + ", tab 2 of " + n},
        {ccButton_, closedCaptionsTitle, std::string(closedCaptionsTitle) + ", tab " + k + " of " + n},
    };
    // Keyed by their filter, whatever their titles say.
    allProgramsButton_->setElementKey("all-programs");
    audioDescriptionButton_->setElementKey("audio-descriptions");
    ccButton_->setElementKey("closed-captions");
    for (const auto& e : entries)
        configureButton(*e.button, ButtonItem(e.title, std::nullopt, e.label, true), tab, theme().primaryTextColor(),
                        std::nullopt, plume::PlumeTextStyleName::headlineXSmall);

    // A title that does not fit its share of the row breaks at every space.
    const double share = stackView_->bounds().size.width / (ad ? 3.0 : 2.0);
    for (const auto& e : entries) {
        const auto& label = e.button->titleLabel();
        const double width = label ? label->intrinsicContentSize().width : 0;
        // The 20 is spare room around the title. In a row 375 wide with three tabs the share is
        // 125, so a title 105 wide is broken (105 + 20 is not below 125) and one 104 wide stays on
        // one line. With two tabs the share is 187.5.
        if (width + 20 < share || !label || !label->attributedText())
            continue;
        // Each space is replaced by exactly one line feed, so the length does not change and the
        // index stays valid while the text is edited.
        auto text = *label->attributedText();
        const auto& characters = text.string();
        for (std::size_t i = 0; i < characters.size(); ++i)
            if (characters[i] == u' ')
                text.replaceCharacters({i, 1}, u"\n");
        e.button->setAttributedTitle(text, ui::ControlState::normal());
    }

    // Measured after the titles were broken, so that two-line titles count. All three buttons are
    // measured, the audio-description one included when its tab is hidden. A tallest fit of 40
    // gives a height of 68.
    double tallest = 0;
    for (const auto& e : entries) {
        const auto& label = e.button->titleLabel();
        const ui::Size fitting = label ? label->intrinsicContentSize() : ui::Size{};
        tallest = std::max(tallest, e.button->sizeThatFits(fitting).height);
    }
    allProgramsButton_->heightAnchor().constraintEqualToConstant(tallest + 28)->setActive(true);

    allProgramsContainer_->addSubview(allProgramsHighlightStripView_);
    ccContainer_->addSubview(ccHighlightStripView_);
    audioDescriptionContainer_->addSubview(adHighlightStripView_);
    // The strips must already be in their containers here, because the constraints refer to the
    // superview. Each becomes a bar 4 high along the top edge of its tab.
    for (const auto& strip : {allProgramsHighlightStripView_, ccHighlightStripView_, adHighlightStripView_})
        strip->makeConstraints([](ui::ConstraintMaker& m) {
            m.top().equalToSuperview();
            m.leading().equalToSuperview();
            m.trailing().equalToSuperview();
            m.height().equalTo(4);
        });
}

// ---------------------------------------------------------------- list selection

void VelkShowIndexAZViewController::setShowIndexType(VelkShowIndexAZType type) {
    ui::requireMainThread("VelkShowIndexAZViewController", "showIndexType");
    // Stored first, because the repaint, the delegate and the screen view below all read the new
    // type.
    showIndexType_ = type;
    if (isViewLoaded()) {
        // Clearing comes before the repaint, so refreshButtonStates works from the empty model.
        showSpinner(true, true);
        refreshButtonStates();
    } else {
        // Without a view there is nothing to paint, but the old list's model must still go.
        // Marking it unanswered makes viewDidLoad leave the spinner running.
        installViewModel(VelkShowIndexAZViewModel::emptyModel(), false);
    }
    // Called after the spinner has started, so a delegate that installs a model during this very
    // call still ends with the spinner stopped. The other order would start it again over a
    // finished list.
    if (auto d = delegate())
        d->didChangeListSelection();
    // Uses whichever model is current by now, including one the delegate has just installed.
    emitScreenView();
}

void VelkShowIndexAZViewController::refreshButtonStates() {
    struct Tab {
        std::shared_ptr<ui::Button> button;
        std::shared_ptr<ui::View> strip;
        std::shared_ptr<ui::View> container;
    };
    const Tab all{allProgramsButton_, allProgramsHighlightStripView_, allProgramsContainer_};
    const Tab ad{audioDescriptionButton_, adHighlightStripView_, audioDescriptionContainer_};
    const Tab cc{ccButton_, ccHighlightStripView_, ccContainer_};
    // During a selection this asks the empty model that was just installed, so whether the
    // audio-description tab stays visible depends on that model reporting the flag.
    const bool adEnabled = viewModel_->audioDescriptionFeaturesEnabled();
    std::vector<Tab> tabs{all, cc};
    audioDescriptionContainer_->setHidden(!adEnabled);
    if (adEnabled)
        tabs.insert(tabs.begin() + 1, ad);
    // Resets every visible tab first, so the previous selection needs no tracking; only the chosen
    // one is painted again below.
    for (const auto& tab : tabs) {
        tab.container->setBackgroundColor(alpha(UIColor::fromHexString("#2F2F2F"), 0.5));
        tab.button->setBackgroundColor(ui::Color::clear());
        tab.strip->setBackgroundColor(ui::Color::clear());
        tab.button->setAccessibilityTraits(ui::AccessibilityTraits::none());
    }
    std::optional<Tab> selected;
    double offset = 0;
    switch (showIndexType_) {
    case VelkShowIndexAZType::allPrograms:
        selected = tabs[0];
        break;
    case VelkShowIndexAZType::closedCaptions:
        // Audio descriptions, when present, sit at index 1 and push closed captions from 1 to 2.
        selected = tabs[adEnabled ? 2 : 1];
        // Scrolls to the right-hand end: content 480 wide in a view of 375 gives 105.
        offset = scrollView_->contentSize().width - scrollView_->bounds().size.width;
        break;
    case VelkShowIndexAZType::audioDescriptions:
        // Without the features the list has no tab: none is painted and the row stays.
        if (!adEnabled)
            return;
        selected = ad;
        // Centres the middle tab. With a first tab of 150, this one 165 and a view of 375, the
        // offset is 150 - (375 - 165) / 2 = 45, which leaves 105 on either side.
        offset = allProgramsContainer_->frame().size.width -
                 (scrollView_->bounds().size.width - audioDescriptionContainer_->bounds().size.width) / 2;
        break;
    }
    selected->container->setBackgroundColor(UIColor::tovixGrey());
    selected->button->setBackgroundColor(UIColor::tovixGrey());
    selected->strip->setBackgroundColor(theme().accentColor());
    selected->button->setAccessibilityTraits(ui::AccessibilityTraits::selected());
    // When the tabs fit there is nothing to scroll, and the closed-captions offset could turn
    // negative: 320 - 375 = -55.
    if (scrollView_->contentSize().width > scrollView_->bounds().size.width)
        scrollView_->setContentOffset(ui::Point{offset, 0}, true);
}

// ---------------------------------------------------------------- model, spinner, accessibility

void VelkShowIndexAZViewController::setViewModel(std::shared_ptr<VelkShowIndexAZViewModel> viewModel) {
    ui::requireMainThread("VelkShowIndexAZViewController", "viewModel");
    // A null model is taken as an answer with an empty list: it stops the spinner, unlike the
    // placeholder installed by a selection.
    installViewModel(viewModel ? std::move(viewModel) : VelkShowIndexAZViewModel::emptyModel(), true);
}

void VelkShowIndexAZViewController::installViewModel(std::shared_ptr<VelkShowIndexAZViewModel> viewModel,
                                                     bool answered) {
    // Both fields are stored before the view check, so viewDidLoad finds them if the view comes
    // later.
    viewModel_ = std::move(viewModel);
    viewModelAnswered_ = answered;
    if (!isViewLoaded())
        return;
    // The table callbacks read viewModel_ directly, so the table has to be reloaded whenever it is
    // replaced.
    tableView_->reloadData();
    // A list that answered, even an empty one, ends the loading state.
    if (answered)
        showSpinner(false);
    refreshTableViewAccessibility();
    refreshProductAlert();
}

void VelkShowIndexAZViewController::showLoadFinished() {
    // Set before the view check, so a load that ends early is still seen by viewDidLoad, which
    // then stops the spinner.
    viewModelAnswered_ = true;
    if (!isViewLoaded())
        return;
    showSpinner(false);
    refreshTableViewAccessibility();
}

void VelkShowIndexAZViewController::showSpinner(bool show, bool clearViewModel) {
    // Clears before animating, because the reload it causes asks numberOfSections, which can stop
    // the spinner. installViewModel is told "unanswered" here and so does not call back into this
    // method.
    if (clearViewModel)
        installViewModel(VelkShowIndexAZViewModel::emptyModel(), false);
    activityIndicatorView_->setHidesWhenStopped(true);
    if (show)
        activityIndicatorView_->startAnimating();
    else
        activityIndicatorView_->stopAnimating();
}

void VelkShowIndexAZViewController::refreshTableViewAccessibility() {
    // The spinner is hidden from assistive technology, so the table's label is what announces
    // loading. That label needs both no sections and no answer; a list that answered empty is not
    // reported as loading.
    activityIndicatorView_->setAccessibilityElementsHidden(true);
    const bool loading = viewModel_->sections() == 0 && !viewModelAnswered_;
    tableView_->setAccessibilityLabel(std::string(loading ? loadingListLabel : ""));
}

void VelkShowIndexAZViewController::emitScreenView() {
    // The model must know the selected list before the event is built from it, and a freshly
    // installed model has not been told yet.
    viewModel_->setSelectedIndexType(showIndexType_);
    emitScreenViewEventAfterUpdatingUserState(self(), viewModel_);
}

// ---------------------------------------------------------------- banner

void VelkShowIndexAZViewController::refreshProductAlert() {
    // Safe to repeat: it runs on load, after each model change and after each expand or collapse.
    // Without a data source the banner keeps its old content while it is being hidden.
    alertView_->setIsCollapsed(viewModel_->isProductAlertCollapsed());
    auto dataSource = viewModel_->productAlertDataSource();
    if (dataSource)
        alertView_->configureView(
            *dataSource, TargetEvent::make(self(), "handleVelkLink(sender:)", &Self::handleVelkLink),
            TargetEvent::make(self(), "handleProductAlertDismiss(sender:)", &Self::handleProductAlertDismiss),
            TargetEvent::make(self(), "handleExpandCollapseProductAlertButtonTapped(sender:)",
                              &Self::handleExpandCollapseProductAlertButtonTapped));
    const bool hide = dataSource == nullptr;
    // The animation captures the banner, not the controller, so the block stays valid even if the
    // screen goes away first.
    auto banner = alertView_;
    ui::ViewAnimation::animate(bannerAnimationDuration, [banner, hide] { banner->setHidden(hide); });
}

void VelkShowIndexAZViewController::handleExpandCollapseProductAlertButtonTapped(const Sender&) {
    // The collapsed state lives in the model, so the banner is repainted from there rather than
    // changed directly.
    viewModel_->toggleProductAlertCollapsedState();
    refreshProductAlert();
}

void VelkShowIndexAZViewController::handleVelkLink(const Sender& sender) {
    auto link = resolveSenderToLink(sender);
    if (!link)
        return;
    if (auto d = delegate())
        d->didSelectNavigationLink(*link);
}

void VelkShowIndexAZViewController::handleProductAlertDismiss(const Sender&) {
    // Posted, so every other open screen showing the same alert hides it too.
    dismissProductAlert(true);
}

std::optional<std::string> VelkShowIndexAZViewController::currentProductAlertId() const {
    // A banner that was dismissed stays in the model's data source, so visibility is checked
    // first; otherwise a hidden alert could still report its id.
    if (alertView_->isHidden())
        return std::nullopt;
    auto dataSource = viewModel_->productAlertDataSource();
    return dataSource ? dataSource->productAlertId() : std::nullopt;
}

void VelkShowIndexAZViewController::dismissProductAlert(bool shouldPostNotification) {
    auto dataSource = viewModel_->productAlertDataSource();
    auto id = dataSource ? dataSource->productAlertId() : std::nullopt;
    if (!id)
        return;
    // Hidden at once, without the fade of refreshProductAlert, and before the dismissal is
    // recorded and possibly posted. An alert without an id is left showing, as there is nothing to
    // record.
    alertView_->setHidden(true);
    markProductAlertDismissed(*id, shouldPostNotification);
}

// ---------------------------------------------------------------- actions and life cycle

void VelkShowIndexAZViewController::handleSelectionButtonTap(const Sender& sender) {
    // Compares the sender with the outlets by identity, so titles can change freely. Tapping the
    // tab already shown is not filtered out and reloads its list.
    auto button = std::dynamic_pointer_cast<ui::Button>(sender.element());
    if (!button)
        return;
    if (button == allProgramsButton_)
        setShowIndexType(VelkShowIndexAZType::allPrograms);
    else if (button == ccButton_)
        setShowIndexType(VelkShowIndexAZType::closedCaptions);
    else if (button == audioDescriptionButton_)
        setShowIndexType(VelkShowIndexAZType::audioDescriptions);
}

void VelkShowIndexAZViewController::viewWillAppear(bool animated) {
    ui::ViewController::viewWillAppear(animated);
    updateNavigationAppearance(false);
}

void VelkShowIndexAZViewController::viewDidAppear(bool animated) {
    ui::ViewController::viewDidAppear(animated);
    emitScreenView();
}

// ---------------------------------------------------------------- table

bool VelkShowIndexAZViewController::isAudioDescriptionInformationRow(const IndexPath& indexPath) const {
    // Only the first row of the audio-description list is the information row. Row counts and
    // index paths go to the model unshifted, so the model has to count this row itself in section
    // 0.
    return showIndexType_ == VelkShowIndexAZType::audioDescriptions && indexPath.section == 0 && indexPath.item == 0;
}

std::size_t VelkShowIndexAZViewController::numberOfSections(ui::TableView&) {
    const auto count = viewModel_->sections();
    // A side effect of the table's query: as soon as there are sections to show, the spinner
    // stops, whether or not the model is marked as answered.
    if (count > 0)
        showSpinner(false);
    return count;
}

std::size_t VelkShowIndexAZViewController::numberOfRows(ui::TableView&, std::size_t section) {
    return viewModel_->rowCount(section);
}

std::shared_ptr<ui::TableViewCell> VelkShowIndexAZViewController::cellForRow(ui::TableView& table,
                                                                            const IndexPath& indexPath) {
    // Tested before any model lookup, since this row shows fixed information instead of a
    // programme title and link.
    if (isAudioDescriptionInformationRow(indexPath)) {
        const auto& id = VelkShowIndexAZAudioDescCell::reuseIdentifier();
        auto cell = table.dequeueReusableCell(id, indexPath);
        if (auto info = ui::cellAs<VelkShowIndexAZAudioDescCell>(cell, indexPath.section, id)) {
            info->selectionStyle = ui::TableViewCellSelectionStyle::none;
            info->refreshCell();
            info->refreshAccessibilityLargerTextEnabled(ViewAccessibilityEnvironment(audioDescriptionContainer_));
            info->setElementKey("audio-description-information");
        }
        return cell;
    }
    const auto& id = VelkShowIndexAZCell::reuseIdentifier();
    auto cell = table.dequeueReusableCell(id, indexPath);
    if (auto row = ui::cellAs<VelkShowIndexAZCell>(cell, indexPath.section, id)) {
        // Cells are reused, so everything that differs between rows, the key included, is set
        // again on each pass.
        row->selectionStyle = ui::TableViewCellSelectionStyle::none;
        row->refreshTitle(viewModel_->titleName(indexPath));
        // The programme it opens ("/show/harbour-lights").
        const auto link = viewModel_->link(indexPath);
        const std::string path = link ? link->path : std::string();
        // Takes the part after the last slash, here "harbour-lights". With no slash find_last_of
        // returns npos, and npos + 1 wraps to 0, so the whole path is used; an empty path is valid
        // too.
        row->setElementKey(keys::word(path.substr(path.find_last_of('/') + 1)));
    }
    return cell;
}

std::optional<std::vector<std::string>> VelkShowIndexAZViewController::sectionIndexTitles(ui::TableView&) {
    return viewModel_->sectionNames();
}

std::shared_ptr<ui::View> VelkShowIndexAZViewController::viewForHeader(ui::TableView& table, std::size_t section) {
    const auto& id = VelkShowIndexAZHeaderCell::reuseIdentifier();
    auto view = table.dequeueReusableHeaderFooterView(id);
    if (auto header = ui::cellAs<VelkShowIndexAZHeaderCell>(view, section, id))
        header->refreshTitle(viewModel_->sectionName(section));
    return view;
}

void VelkShowIndexAZViewController::didSelectRow(ui::TableView& table, const IndexPath& indexPath) {
    table.deselectRow(indexPath, true);
    // Locks the weak delegate once and holds it for the whole call; without a delegate the row is
    // only deselected.
    auto d = delegate();
    // Returns even when there is no delegate, so the information row never falls through to the
    // link lookup below.
    if (isAudioDescriptionInformationRow(indexPath)) {
        if (d)
            d->didSelectAudioDescriptionFAQ();
        return;
    }
    auto link = viewModel_->link(indexPath);
    if (link && d)
        d->didSelectNavigationLink(*link);
}

} // namespace tovix
