/*
 * Runs the search screen: it turns the view model's state into exactly one shown content view and
 * passes user actions to the delegate. Published sections reach refreshUI, which settles the
 * state, switches the views and may scroll the grids to the top. Each placement exists twice, as
 * constraints and as frames computed in viewDidLayoutSubviews; the tab strip's vertical constraint
 * is shared, since scrolling writes its constant and layout reads it. Keyboard height, column
 * class and the item to refocus are kept here between events. Callbacks that outlive a call hold
 * the controller weakly.
 */
#include "src/ios/Screens/Search/VelkAlgoliaSearchViewController.hpp"
#include "platform/dispatch/Reply.hpp"

#include <cmath>
#include <limits>

#include "design-components/src/common/Assests/PlumeImageAsset.hpp"
#include "design-components/src/common/PlumePalette.hpp"
#include "design-components/src/ios/PlumeBreakPoint.hpp"
#include "design-components/src/VelkFontLoader/VelkFontLoader.hpp"
#include "platform/core/Text.hpp"
#include "platform/dispatch/Dispatch.hpp"
#include "platform/ui/AccessibilityBus.hpp"
#include "platform/ui/Animation.hpp"
#include "platform/ui/Application.hpp"
#include "platform/ui/ConstraintMaker.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/Keyboard.hpp"
#include "platform/ui/ListDataSource.hpp"
#include "platform/ui/NavigationController.hpp"
#include "platform/ui/ViewRecords.hpp"
#include "src/ios/Extensions/AccessibilityIds.hpp"
#include "src/ios/Extensions/UIColorExtensions.hpp"
#include "src/ios/Protocols/VelkPaddedButtonUnderline.hpp"
#include "src/ios/Resources/VelkIconAsset.hpp"
#include "src/ios/Screens/Search/VelkAlgoliaSearchCategoryCell.hpp"
#include "src/shared/Components/CardView/VelkCardCollectionCell.hpp"
#include "src/shared/Core/ElementKeys.hpp"
#include "src/shared/Extensions/ScreenViewAfterUserStateUpdate.hpp"

namespace tovix {

namespace ui = platform::ui;
using Category = ui::ContentSizeCategory;

namespace {

// These sizes feed both the constraints and the hand-computed frames. The tab height also stands
// in for the segmented control's own height while that is still zero.
constexpr double kBarHeight = 56;
constexpr double kButtonSize = 44;
constexpr double kTabHeight = 48;

ui::Color palette(plume::PlumePaletteCase value) { return plume::PlumePalette(value).color(); }

// Together with the next helper this sorts text sizes into three groups: these two, the three
// larger accessibility sizes, and the rest. Column count, text height and category row height all
// build on the same split.
bool isAccessibilityMediumOrLarge(Category c) {
    return c == Category::accessibilityMedium || c == Category::accessibilityLarge;
}
bool isAccessibilityExtraLargeOrAbove(Category c) {
    return c == Category::accessibilityExtraLarge || c == Category::accessibilityExtraExtraLarge ||
           c == Category::accessibilityExtraExtraExtraLarge;
}

// The screen's description for its screen view.
class SearchScreenAnalytics : public AnalyticsGTM {
public:
    explicit SearchScreenAnalytics(std::shared_ptr<const VelkAlgoliaSearchViewModel> model) : model_(std::move(model)) {}
    std::optional<std::string> gTitle() const override { return VelkAlgoliaSearchViewModel::screenType(); }
    std::optional<std::string> screenType() const override { return VelkAlgoliaSearchViewModel::screenType(); }
    std::optional<std::string> contentType() const override { return VelkAlgoliaSearchViewModel::contentType(); }
    std::optional<std::string> href() const override { return VelkAlgoliaSearchViewModel::href(); }
    // Read from the model when asked, unlike the neighbouring values, which are static; the shared
    // model must therefore outlive the event, hence the owning pointer.
    std::optional<std::string> canonicalUrl() const override { return model_->canonicalUrl(); }
    std::optional<std::string> uri() const override { return VelkAlgoliaSearchViewModel::uri(); }
    std::shared_ptr<const VelkConfig> velkConfig() const override { return VelkConfig::shared(); }

private:
    std::shared_ptr<const VelkAlgoliaSearchViewModel> model_;
};

} // namespace

// ---------------------------------------------------------------- the column class

std::optional<VelkAlgoliaSearchViewController::LayoutColumn>
VelkAlgoliaSearchViewController::layoutColumnFromRawValue(int rawValue) {
    // The range check has to come before the cast, which would otherwise turn any integer into a
    // LayoutColumn without complaint.
    if (rawValue < 1 || rawValue > 4)
        return std::nullopt;
    return static_cast<LayoutColumn>(rawValue);
}

// One and two columns get 16 points at each side, three and four get 32. sizeForItem subtracts
// these insets again through the grid's contentInset.
double VelkAlgoliaSearchViewController::contentInset(LayoutColumn column) {
    return static_cast<int>(column) < 3 ? 16 : 32;
}

int VelkAlgoliaSearchViewController::numberOfColumn(LayoutColumn column, Category category) {
    // Larger text takes columns away: three columns become two at accessibilityLarge. Two columns
    // at accessibilityExtraLarge would come to zero, so the result is held at one, which also
    // keeps sizeForItem from dividing by zero.
    int reduction = isAccessibilityMediumOrLarge(category) ? 1 : isAccessibilityExtraLargeOrAbove(category) ? 2 : 0;
    return std::max(static_cast<int>(column) - reduction, 1);
}

// Height reserved below a card's 16:9 picture for its texts. The checks run over separate groups
// of categories, so their order does not matter; any size not named falls through to 92.
double VelkAlgoliaSearchViewController::textHeight(Category category) {
    if (category == Category::extraLarge || category == Category::extraExtraLarge ||
        category == Category::extraExtraExtraLarge)
        return 120;
    if (isAccessibilityMediumOrLarge(category))
        return 150;
    if (isAccessibilityExtraLargeOrAbove(category))
        return 200;
    return 92;
}

double VelkAlgoliaSearchViewController::categoryCellHeight(Category category) {
    if (isAccessibilityMediumOrLarge(category))
        return 60;
    if (isAccessibilityExtraLargeOrAbove(category))
        return 70;
    return 50;
}

// ---------------------------------------------------------------- creation

std::shared_ptr<VelkAlgoliaSearchViewController> VelkAlgoliaSearchViewController::create() {
    auto vc = std::make_shared<VelkAlgoliaSearchViewController>();
    // The weak reference is taken here because a constructor has no shared owner yet. The
    // controller holds both the model and the subscription, so a strong capture in the sink would
    // let it keep itself alive.
    auto weak = vc->weakSelf();
    vc->sectionsSubscription_ =
        vc->viewModel_->sections().sink([weak](const VelkAlgoliaSearchViewModel::Sections& shown) {
            if (auto self = weak.lock())
                self->refreshUI(shown.fromTop);
        });
    return vc;
}

VelkAlgoliaSearchViewController::VelkAlgoliaSearchViewController()
    : viewModel_(std::make_shared<VelkAlgoliaSearchViewModel>()), keyboardGuideView_(ui::View::create()),
      searchBar_(ui::SearchBar::create()), searchTypeContainer_(ui::View::create()),
      searchTypeBackground_(ui::View::create()), searchTypeSgmtCtl_(VelkTabSegmentedControl::create()),
      searchTypeDivider_(ui::View::create()), backButton_(ui::Button::create(ui::ButtonType::custom)),
      filterButton_(ui::Button::create(ui::ButtonType::custom)), browseViewController_(VelkBrowseViewController::create()),
      emptyResultView_(VelkAlgoliaSearchEmptyResultView::create()),
      emptySearchWithFilterView_(VelkEmptySearchView::create()), errorView_(VelkAlgoliaSearchErrorView::create()),
      programCollectionView_(ui::CollectionView::create({}, std::make_shared<ui::CollectionViewFlowLayout>())),
      episodeCollectionView_(ui::CollectionView::create({}, std::make_shared<ui::CollectionViewFlowLayout>())) {}

std::shared_ptr<VelkAlgoliaSearchViewController> VelkAlgoliaSearchViewController::self() {
    return std::static_pointer_cast<VelkAlgoliaSearchViewController>(shared_from_this());
}

std::vector<std::shared_ptr<ui::CollectionView>> VelkAlgoliaSearchViewController::collectionViews() const {
    // The programme grid comes first. Code that walks this list treats both grids alike, so a
    // setting made in such a loop applies to the hidden one too.
    return {programCollectionView_, episodeCollectionView_};
}

// Finds the grid by its hidden flag, not by the model's search type. updateViewVisibility leaves
// at most one grid shown, and the result is null while a message or the browse screen is up, so
// callers have to check it.
std::shared_ptr<ui::CollectionView> VelkAlgoliaSearchViewController::visibleCollectionView() const {
    for (const auto& grid : collectionViews())
        if (!grid->isHidden())
            return grid;
    return nullptr;
}

ui::StatusBarStyle VelkAlgoliaSearchViewController::preferredStatusBarStyle() const {
    return ui::StatusBarStyle::lightContent;
}

// ---------------------------------------------------------------- life cycle

void VelkAlgoliaSearchViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    registerKeyboardObservers();
    // The views are configured before the column class is chosen, because applying it writes
    // insets and spacing into the grids and updates the divider.
    configureUI();
    updateLayoutColumn(view()->frame().size.width);
}

void VelkAlgoliaSearchViewController::registerKeyboardObservers() {
    auto center = platform::notifications::NotificationCenter::defaultCenter();
    auto weak = weakSelf();
    // The returned tokens are kept in the controller, and the handlers do nothing once it is gone.
    // Both handlers also cope with a keyboard guide constraint that does not exist yet, as
    // registration runs before configureUI.
    keyboardObservers_.push_back(center->addObserver(std::string(ui::Keyboard::willShowNotification), [weak](const auto& n) {
        if (auto self = weak.lock())
            self->keyboardWillShow(n);
    }));
    keyboardObservers_.push_back(center->addObserver(std::string(ui::Keyboard::willHideNotification), [weak](const auto& n) {
        if (auto self = weak.lock())
            self->keyboardWillHide(n);
    }));
}

void VelkAlgoliaSearchViewController::viewWillAppear(bool animated) {
    ViewController::viewWillAppear(animated);
    // This screen draws its own bar, so the navigation bar is hidden at each appearance; dismissVC
    // brings it back.
    if (auto navigation = navigationController())
        navigation->setNavigationBarHidden(true, animated);
    emitScreenViewEventAfterUpdatingUserState(self(), std::make_shared<SearchScreenAnalytics>(viewModel_));
    viewWillDisappear_ = false;
}

void VelkAlgoliaSearchViewController::viewDidAppear(bool animated) {
    ViewController::viewDidAppear(animated);
    // Focus is moved only after the screen has appeared. This is also the point where a return
    // from a result or the filter screen finds the item remembered earlier.
    setAccessibilityFocus();
}

void VelkAlgoliaSearchViewController::viewWillDisappear(bool animated) {
    ViewController::viewWillDisappear(animated);
    // The delayed block in moveVoiceOverFocusIfApplicable reads this flag. Giving up the keyboard
    // below can start that block, and without the flag it would pull VoiceOver to the search bar
    // of a screen being left.
    viewWillDisappear_ = true;
    searchBar_->resignFirstResponder();
}

void VelkAlgoliaSearchViewController::viewWillTransition(ui::Size size,
                                                         const std::shared_ptr<ui::TransitionCoordinator>& coordinator) {
    ViewController::viewWillTransition(size, coordinator);
    // A phone keeps the column class it chose at load.
    if (ui::Environment::shared()->userInterfaceIdiom() == ui::UserInterfaceIdiom::pad)
        updateLayoutColumn(size.width);
}

void VelkAlgoliaSearchViewController::traitCollectionDidChange(const std::optional<ui::TraitCollection>& previous) {
    ViewController::traitCollectionDidChange(previous);
    // Card and row heights depend on the text-size category, so the shown grid is reloaded. A
    // hidden grid needs nothing here: updateViewVisibility reloads it when it becomes the result
    // view.
    if (auto grid = visibleCollectionView())
        grid->reloadData();
}

void VelkAlgoliaSearchViewController::dismissVC() {
    // The navigation controller is fetched once, before the pop, because a popped controller may
    // no longer have one to show the bar on. The delegate is told in either case.
    auto navigation = navigationController();
    if (navigation) {
        navigation->popViewController(true);
        navigation->setNavigationBarHidden(false, true);
    }
    if (auto d = delegate())
        d->didDismissViewController(self());
}

// No constraint solver: the frames follow the placement rules here, from the root's bounds.
void VelkAlgoliaSearchViewController::viewDidLayoutSubviews() {
    ViewController::viewDidLayoutSubviews();
    auto root = view();
    const auto bounds = root->bounds();
    const auto safe = root->safeAreaInsets();
    const double w = bounds.size.width, h = bounds.size.height;
    const double top = safe.top;
    // The upper edge shared by the grids, messages and browse view. With a top safe area of 47 it
    // is 47 + 56 = 103.
    const double barBottom = top + kBarHeight;
    backButton_->setFrame({safe.left + 6, top + (kBarHeight - kButtonSize) / 2, kButtonSize, kButtonSize});
    filterButton_->setFrame({w - safe.right - 6 - kButtonSize, top + (kBarHeight - kButtonSize) / 2, kButtonSize,
                             kButtonSize});
    // The two buttons are placed first, since the bar fills whatever lies between them. The width
    // is clamped at zero for roots too narrow to hold all three.
    const double barLeft = backButton_->frame().origin.x + kButtonSize;
    searchBar_->setFrame({barLeft, top, std::max(filterButton_->frame().origin.x - barLeft, 0.0), kBarHeight});
    // The constant runs from 0 for a shown strip to minus the control's height for a hidden one.
    // With the bar ending at 103, a constant of -48 puts the strip at 55, behind the search bar.
    const double constant = searchTypeVerticalConstraint_ ? searchTypeVerticalConstraint_->constant() : 0;
    searchTypeContainer_->setFrame({0, barBottom + constant, w, kTabHeight + 1});
    searchTypeBackground_->setFrame({0, 0, std::max(w - 10, 0.0), kTabHeight + 1});
    // Mirrors the 320 to 414 width constraints: a root 375 wide uses all of it, while one 768 wide
    // gets 414 points starting at x = 177.
    const double tabWidth = std::clamp(w, 320.0, 414.0);
    searchTypeSgmtCtl_->setFrame({(w - tabWidth) / 2, 0, tabWidth, kTabHeight});
    searchTypeDivider_->setFrame({0, kTabHeight, w, 1});
    keyboardGuideView_->setFrame({0, h - keyboardInset_, w, 0});
    // The grids run down to the root's bottom and ignore the keyboard; only the views below are
    // shortened by it.
    for (const auto& grid : collectionViews())
        grid->setFrame({0, barBottom, w, std::max(h - barBottom, 0.0)});
    // Space between the bar and the keyboard. With a height of 800, a bar ending at 103 and a
    // 300-point keyboard, 397 points remain; a negative result becomes zero.
    const double contentHeight = std::max(h - keyboardInset_ - barBottom, 0.0);
    const ui::Rect message{32, barBottom, std::max(w - 64, 0.0), contentHeight};
    emptyResultView_->setFrame(message);
    emptySearchWithFilterView_->setFrame(message);
    errorView_->setFrame(message);
    browseViewController_->view()->setFrame({0, barBottom, w, contentHeight});
}

// ---------------------------------------------------------------- set-up

void VelkAlgoliaSearchViewController::configureUI() {
    view()->setBackgroundColor(palette(plume::PlumePalette::darkCharcoal));
    // The order matters: the tab strip is inserted below the search bar, the grids below the tab
    // strip, and the other views are tied to the keyboard guide. Each step relies on views added
    // by an earlier one.
    configureSearchBar();
    configureSegmentedControl();
    configureKeyboardGuide();
    configureCollectionView();
    configureOtherViews();
}

void VelkAlgoliaSearchViewController::configureSearchBar() {
    auto root = view();
    root->addSubview(searchBar_);
    searchBar_->makeConstraints([&](ui::ConstraintMaker& m) {
        m.top().equalTo(root->safeAreaLayoutGuide());
        m.left().equalTo(backButton_->rightAnchor());
        m.right().equalTo(filterButton_->leftAnchor());
    });
    searchBar_->setDelegate(self());
    const auto& field = searchBar_->searchTextField();
    field->setKeyboardAppearance(ui::KeyboardAppearance::dark);
    searchBar_->setTintColor(ui::Color::white());
    ui::TextAttributes placeholder;
    placeholder.foregroundColor = UIColor::fromHexString("#B3B3B3");
    field->setAttributedPlaceholder(ui::AttributedString::fromUtf8("Shows, categories, keywords", placeholder));
    searchBar_->setBarTintColor(palette(plume::PlumePalette::darkCharcoal));
    searchBar_->layer()->setBorderWidth(1);
    searchBar_->layer()->setBorderColor(palette(plume::PlumePalette::darkCharcoal));
    searchBar_->setClearIconImage(plume::PlumeImageAsset::CloseSmall::vector().image());
    field->setBackgroundColor(UIColor::fromHexString("#0D0D0D"));
    field->setTextColor(ui::Color::white());
    // The field may have no left view, so the tint is applied only when there is one.
    if (field->leftView())
        field->leftView()->setTintColor(ui::Color::white());
    // Without the brand font the field keeps the platform's.
    if (auto font = plume::VelkFontLoader::font(plume::VelkFontName::sansRegular, 17))
        field->setFont(*font);
    field->setAccessibilityIdentifier(std::string(AccessibilityIds::Search::textField));

    configureButton(*backButton_,
                    ButtonItem(std::nullopt, plume::PlumeImageAsset::ChevronLeft::vector().name, std::string("Back")),
                    TargetEvent::make(std::static_pointer_cast<void>(self()), "handleBackButtonTap:",
                                      [](const std::shared_ptr<void>& target, const Sender&) {
                                          static_cast<VelkAlgoliaSearchViewController*>(target.get())->handleBackButtonTap();
                                      }),
                    std::nullopt, theme().primaryTextColor());
    backButton_->setElementKey("back");
    root->addSubview(backButton_);
    backButton_->makeConstraints([&](ui::ConstraintMaker& m) {
        m.width().equalTo(kButtonSize);
        m.height().equalTo(kButtonSize);
        m.centerY().equalTo(searchBar_);
        m.left().equalTo(root->safeAreaLayoutGuide()).offset(6);
    });

    // Also called from didUpdateFilters whenever the filters change, so everything that depends on
    // their number belongs in that method and not here.
    configureFilterButton();
    root->addSubview(filterButton_);
    filterButton_->makeConstraints([&](ui::ConstraintMaker& m) {
        m.width().equalTo(kButtonSize);
        m.height().equalTo(kButtonSize);
        m.centerY().equalTo(searchBar_);
        m.right().equalTo(root->safeAreaLayoutGuide()).offset(-6);
    });
}

void VelkAlgoliaSearchViewController::configureSegmentedControl() {
    auto root = view();
    // Inserted below the search bar so that the strip disappears behind it when its constraint
    // moves it up.
    root->insertSubviewBelow(searchTypeContainer_, searchBar_);
    searchTypeContainer_->makeConstraints([&](ui::ConstraintMaker& m) {
        m.left().equalTo(root);
        m.right().equalTo(root);
    });
    searchTypeContainer_->addSubview(searchTypeBackground_);
    searchTypeBackground_->makeConstraints([&](ui::ConstraintMaker& m) {
        m.left().equalToSuperview();
        m.top().equalToSuperview();
        m.bottom().equalToSuperview();
        m.right().equalToSuperview().offset(-10);
    });
    searchTypeBackground_->setBackgroundColor(palette(plume::PlumePalette::darkCharcoal));

    searchTypeContainer_->addSubview(searchTypeSgmtCtl_);
    searchTypeSgmtCtl_->makeConstraints([&](ui::ConstraintMaker& m) {
        m.top().equalToSuperview();
        m.centerX().equalToSuperview();
        m.width().greaterThanOrEqualTo(320);
        m.width().lessThanOrEqualTo(414);
        m.left().lessThanOrEqualToSuperview().priority(ui::layoutPriorityDefaultHigh);
        m.right().lessThanOrEqualToSuperview().priority(ui::layoutPriorityDefaultHigh);
    });
    // A segment's index is used as the raw value of SearchType, both when selecting a segment and
    // when reading the selection. The titles must therefore stay in the order of those raw values.
    std::vector<std::string> titles;
    for (auto type : allSearchTypes)
        titles.push_back(asTitle(type));
    searchTypeSgmtCtl_->setTitles(std::move(titles));
    searchTypeSgmtCtl_->setElementKey("programs-episodes");
    searchTypeSgmtCtl_->addTarget(self(), "didSearchTypeChange", &VelkAlgoliaSearchViewController::didSearchTypeChange,
                                  ui::ControlEvents::valueChanged());
    searchTypeSgmtCtl_->setBackgroundColor(ui::Color::clear());

    searchTypeContainer_->addSubview(searchTypeDivider_);
    searchTypeDivider_->makeConstraints([&](ui::ConstraintMaker& m) {
        m.left().equalToSuperview();
        m.right().equalToSuperview();
        m.top().equalTo(searchTypeSgmtCtl_->bottomAnchor());
        m.bottom().equalToSuperview();
        m.height().equalTo(1);
    });
    searchTypeDivider_->setBackgroundColor(palette(plume::PlumePalette::charcoal));
    // A first setting only; from the first refresh or column change on, updateDividerVisibility
    // decides by state and column class.
    searchTypeDivider_->setHidden(!traitCollection().isRegularWidth());

    // Made on its own so that its handle can be kept. Scrolling and displaySearchTypeSgmtCtl later
    // change the constant of this one constraint to slide the strip.
    auto made = searchTypeContainer_->makeConstraints(
        [&](ui::ConstraintMaker& m) { m.top().equalTo(searchBar_->bottomAnchor()); });
    searchTypeVerticalConstraint_ = made.empty() ? nullptr : made.front();
    // The strip starts hidden, without animation, because only the result state shows it.
    displaySearchTypeSgmtCtl(true, false);
}

void VelkAlgoliaSearchViewController::configureKeyboardGuide() {
    auto root = view();
    root->addSubview(keyboardGuideView_);
    // The bottom constraint has to stay first in this block, since the first one made is kept and
    // moved with the keyboard.
    auto made = keyboardGuideView_->makeConstraints([&](ui::ConstraintMaker& m) {
        m.bottom().equalTo(root);
        m.left().equalTo(root);
        m.right().equalTo(root);
        m.height().equalTo(0);
    });
    keyboardGuideBottomConstraint_ = made.empty() ? nullptr : made.front();
}

void VelkAlgoliaSearchViewController::configureCollectionView() {
    auto root = view();
    for (const auto& grid : collectionViews()) {
        // Below the tab strip, so cards scroll underneath it. The top content inset set in
        // applyLayoutColumn keeps the first row clear of it.
        root->insertSubviewBelow(grid, searchTypeContainer_);
        grid->makeConstraints([&](ui::ConstraintMaker& m) {
            m.top().equalTo(searchBar_->bottomAnchor());
            m.left().equalTo(root);
            m.right().equalTo(root);
            m.bottom().equalTo(root);
        });
        ui::setIndicatorStyle(*grid, ui::ScrollIndicatorStyle::white);
        grid->setBackgroundColor(ui::Color::clear());
        // Both grids share this controller as data source and delegate. The callbacks mostly
        // ignore which grid asks and answer from the view model's current state.
        grid->setDataSource(std::weak_ptr<ui::CollectionViewDataSource>(self()));
        grid->setDelegate(std::weak_ptr<ui::CollectionViewDelegate>(self()));
        grid->setAlwaysBounceVertical(true);
        grid->setHidden(true);
        // Both cell kinds are registered on both grids, because either may be asked for a category
        // row or a card.
        grid->registerClass<VelkCardCollectionCell>(VelkCardCollectionCell::reuseIdentifier());
        grid->registerClass<VelkAlgoliaSearchCategoryCell>(VelkAlgoliaSearchCategoryCell::reuseIdentifier());
    }
}

void VelkAlgoliaSearchViewController::configureOtherViews() {
    auto root = view();
    auto weak = weakSelf();
    // Shortens wiring a button's tap to a method without parameters; the controller is the target
    // each time.
    auto action = [&](ui::Control& control, void (VelkAlgoliaSearchViewController::*method)(), const char* name) {
        control.addTarget(self(), name, method, ui::ControlEvents::touchUpInside());
    };
    for (ui::View* message : {static_cast<ui::View*>(emptyResultView_.get()),
                              static_cast<ui::View*>(emptySearchWithFilterView_.get())}) {
        message->makeConstraints([&](ui::ConstraintMaker& m) {
            m.top().equalTo(searchBar_->bottomAnchor());
            m.bottom().equalTo(keyboardGuideView_->topAnchor());
            m.left().equalTo(root).offset(32);
            m.right().equalTo(root).offset(-32);
        });
    }
    root->addSubview(emptyResultView_);
    emptyResultView_->setHidden(true);
    action(*emptyResultView_->ctaButton(), &VelkAlgoliaSearchViewController::didTapEmptyViewCTAButton,
           "didTapEmptyViewCTAButton");
    root->addSubview(emptySearchWithFilterView_);
    emptySearchWithFilterView_->setHidden(true);
    action(*emptySearchWithFilterView_->ctaButton(), &VelkAlgoliaSearchViewController::didTapClearFilterButton,
           "didTapClearFilterButton");
    root->addSubview(errorView_);
    // The failure view borrows the empty view's edges, so a change to that view's margins moves
    // both. In viewDidLayoutSubviews they share one rectangle in the same way.
    errorView_->makeConstraints([&](ui::ConstraintMaker& m) { m.edges().equalTo(emptyResultView_); });
    errorView_->setHidden(true);
    action(*errorView_->retryButton(), &VelkAlgoliaSearchViewController::didTapErrorViewRetryButton,
           "didTapErrorViewRetryButton");

    // Child controllers are added in this sequence: parent link first, then the view, then the
    // didMove notice that ends the change.
    addChild(browseViewController_);
    root->addSubview(browseViewController_->view());
    browseViewController_->didMove(self());
    browseViewController_->view()->makeConstraints([&](ui::ConstraintMaker& m) {
        m.top().equalTo(searchBar_->bottomAnchor());
        m.bottom().equalTo(keyboardGuideView_->topAnchor());
        m.left().equalTo(root);
        m.right().equalTo(root);
    });
    browseViewController_->delegate = std::weak_ptr<VelkBrowseViewControllerDelegate>(self());
    (void)weak;
}

void VelkAlgoliaSearchViewController::configureFilterButton() {
    // Icon and spoken text both follow the number of filters. None gives "Filter"; two give
    // "Filter, 2 filters applied".
    const auto n = filtersApplied.size();
    const auto icon = n == 0 ? VelkIconAsset::filter : VelkIconAsset::filterApplied;
    const std::string text = n == 0 ? "Filter" : "Filter, " + std::to_string(n) + " filters applied";
    configureButton(*filterButton_, ButtonItem(std::nullopt, std::string(platform::rawValue(icon)), text),
                    TargetEvent::make(self(), "handleFilterButtonTap:", &VelkAlgoliaSearchViewController::handleFilterButtonTap),
                    std::nullopt, theme().primaryTextColor());
    filterButton_->setAccessibilityHint("double tap to toggle filter");
    // By its role: the label counts the filters applied.
    filterButton_->setElementKey("filter");
}

// ---------------------------------------------------------------- state and visibility

void VelkAlgoliaSearchViewController::refreshUI(bool resetScrollPosition) {
    // The plain empty state becomes the filtered one when filters are on, so the user is offered
    // to clear them. This has to happen before updateViewVisibility, which picks the view from the
    // state.
    if (!filtersApplied.empty() && viewModel_->searchState == VelkAlgoliaSearchState::empty) {
        viewModel_->searchState = VelkAlgoliaSearchState::emptyWithFilter;
        emptySearchWithFilterView_->setSearchWord(searchBar_->text());
    }
    updateViewVisibility();
    updateDividerVisibility();
    // The resting position is minus the top inset, not zero: an inset of 64 needs a y of -64 for
    // the first row to clear the tab strip. Both grids are reset, and the horizontal offset is
    // kept.
    if (resetScrollPosition)
        for (const auto& grid : collectionViews())
            grid->setContentOffset({grid->contentOffset().x, -grid->contentInset().top});
}

// Hides all six content views and then shows the one that matches the state, so no earlier view
// can remain on screen. It also brings the segmented control in line with the model: shown only
// for results, with the selected type marked and types without results disabled.
void VelkAlgoliaSearchViewController::updateViewVisibility() {
    const std::vector<ui::View*> content = {programCollectionView_.get(),     episodeCollectionView_.get(),
                                            emptyResultView_.get(),           emptySearchWithFilterView_.get(),
                                            errorView_.get(),                 browseViewController_->view().get()};
    for (auto* v : content)
        v->setHidden(true);
    ui::View* visible = nullptr;
    bool tabHidden = true;
    // The pointer is used right after the switch, so a new state needs its own case that sets it.
    switch (viewModel_->searchState) {
    case VelkAlgoliaSearchState::idle:
        visible = browseViewController_->view().get();
        break;
    case VelkAlgoliaSearchState::result:
        visible = viewModel_->searchType == SearchType::program ? programCollectionView_.get()
                                                                : episodeCollectionView_.get();
        tabHidden = false;
        break;
    case VelkAlgoliaSearchState::empty:
        visible = emptyResultView_.get();
        break;
    case VelkAlgoliaSearchState::error:
        visible = errorView_.get();
        break;
    case VelkAlgoliaSearchState::emptyWithFilter:
        visible = emptySearchWithFilterView_.get();
        break;
    }
    visible->setHidden(false);
    displaySearchTypeSgmtCtl(tabHidden, false);
    searchTypeSgmtCtl_->setSelectedIndex(static_cast<int>(viewModel_->searchType));
    searchTypeSgmtCtl_->setEnable(!viewModel_->isEmptyProgram(), 0);
    searchTypeSgmtCtl_->setEnable(!viewModel_->isEmptyEpisode(), 1);
    if (viewModel_->searchState == VelkAlgoliaSearchState::result) {
        // This works only after the chosen view has been unhidden, since the lookup goes by the
        // hidden flag. The reload makes the grid ask for its items again, as a change of search
        // type alone also ends up here.
        if (auto grid = visibleCollectionView()) {
            grid->reloadData();
            ui::flashScrollIndicators(*grid);
        }
    } else if (viewModel_->searchState == VelkAlgoliaSearchState::empty) {
        emptyResultView_->setSearchWord(searchBar_->text());
    }
}

void VelkAlgoliaSearchViewController::updateDividerVisibility() {
    const bool result = viewModel_->searchState == VelkAlgoliaSearchState::result;
    // The divider needs both a result state and a column class that allows it, so this runs after
    // either of them changes.
    searchTypeDivider_->setHidden(!result || shouldHideSearchTypeDivider(layoutColumn_));
}

// Moves the tab strip in or out by its constraint and fades the control. The immediate form also
// sets the hidden flag and asks for a layout; the animated form lays out inside the animation so
// that the movement is animated as well.
void VelkAlgoliaSearchViewController::displaySearchTypeSgmtCtl(bool isHidden, bool animated) {
    searchTypeSgmtCtl_->layoutIfNeeded();
    // Before the first layout the control has no height; the fallback keeps a hidden strip fully
    // behind the bar instead of leaving its constant at zero.
    const double height = searchTypeSgmtCtl_->frame().size.height > 0 ? searchTypeSgmtCtl_->frame().size.height : kTabHeight;
    if (searchTypeVerticalConstraint_)
        searchTypeVerticalConstraint_->setConstant(isHidden ? -height : 0);
    const double alpha = isHidden ? 0 : 1;
    if (animated) {
        auto weak = weakSelf();
        // The hidden flag is left alone on this path. A strip that faded out stays unhidden at
        // alpha 0, so the next drag can bring it back just by raising the alpha.
        ui::ViewAnimation::animate(0.2, [weak, alpha] {
            if (auto self = weak.lock()) {
                self->searchTypeSgmtCtl_->setAlpha(alpha);
                self->view()->setNeedsLayout();
                self->view()->layoutIfNeeded();
            }
        });
        return;
    }
    searchTypeSgmtCtl_->setAlpha(alpha);
    searchTypeSgmtCtl_->setHidden(isHidden);
    if (isViewLoaded())
        view()->setNeedsLayout();
}

void VelkAlgoliaSearchViewController::didSearchTypeChange() {
    // A selected index that matches no search type is ignored. Otherwise the new type is written
    // within the model's update call, not straight into the views.
    auto type = searchTypeFromRawValue(static_cast<int>(searchTypeSgmtCtl_->selectedIndex()));
    if (!type)
        return;
    viewModel_->update(false, [type](VelkAlgoliaSearchViewModel& model) { model.searchType = *type; });
}

void VelkAlgoliaSearchViewController::didUpdateFilters(bool updateFocus) {
    // With updateFocus set, the back button and search bar are taken out of VoiceOver's reach so
    // that focus can land on the filter button. setAccessibilityFocus makes them reachable again
    // after a visit to the filter screen.
    backButton_->setAccessibilityElementsHidden(updateFocus);
    searchBar_->setAccessibilityElementsHidden(updateFocus);
    configureFilterButton();
}

void VelkAlgoliaSearchViewController::setAccessibilityFocus() {
    auto& bus = ui::AccessibilityBus::shared();
    if (focusOnFilter_) {
        bus.post(ui::AccessibilityNotification::screenChanged, filterButton_);
        focusOnFilter_ = false;
        backButton_->setAccessibilityElementsHidden(false);
        searchBar_->setAccessibilityElementsHidden(false);
    }
    // Focus returns to the item that led away from this screen. A cell that is no longer on screen
    // yields null, and then nothing is posted. With no remembered item, as on first appearance,
    // the search bar takes the input focus.
    if (auto cell = std::get_if<LastSelectedCell>(&lastSelectedItem_)) {
        auto grid = visibleCollectionView();
        if (auto shown = grid ? grid->cellForItem(cell->indexPath) : nullptr)
            bus.post(ui::AccessibilityNotification::screenChanged, shown);
    } else if (auto button = std::get_if<LastSelectedCategoryButton>(&lastSelectedItem_)) {
        bus.post(ui::AccessibilityNotification::screenChanged, button->button);
    } else {
        searchBar_->becomeFirstResponder();
    }
    // Cleared after use, so a later appearance does not jump back to an old item.
    lastSelectedItem_ = std::monostate{};
}

// ---------------------------------------------------------------- intents

void VelkAlgoliaSearchViewController::didTapEmptyViewCTAButton() {
    if (auto d = delegate())
        d->linkToVelkSearch();
}

void VelkAlgoliaSearchViewController::didTapClearFilterButton() {
    if (auto d = delegate())
        d->clearFilters();
}

void VelkAlgoliaSearchViewController::didTapErrorViewRetryButton() {
    if (auto d = delegate())
        d->retrySearch();
}

void VelkAlgoliaSearchViewController::handleBackButtonTap() { dismissVC(); }

void VelkAlgoliaSearchViewController::handleFilterButtonTap(const Sender&) {
    // Remembered for two readers: setAccessibilityFocus, which returns VoiceOver to this button,
    // and keyboardWillHide, which then leaves the focus where it is. It is set before the delegate
    // call, because presenting the filter may already close the keyboard.
    focusOnFilter_ = true;
    if (auto d = delegate())
        d->presentSearchFilterView();
}

void VelkAlgoliaSearchViewController::browseViewControllerDidTap(const VelkLink& link) {
    if (auto d = delegate())
        d->didSelectNavigationLink(link);
}

void VelkAlgoliaSearchViewController::browseViewRequestDismissKeyboard() { searchBar_->resignFirstResponder(); }

void VelkAlgoliaSearchViewController::searchBarTextDidChange(ui::SearchBar&, const std::string& searchText) {
    if (auto d = delegate())
        d->didUpdateSearch(searchText);
}

void VelkAlgoliaSearchViewController::searchBarSearchButtonClicked(ui::SearchBar& bar) { bar.resignFirstResponder(); }

// ---------------------------------------------------------------- the grids

void VelkAlgoliaSearchViewController::updateLayoutColumn(double width) {
    // Beyond the signed 64-bit range the conversion is undefined: such a width is ignored.
    constexpr double limit = 9.2e18;
    // Negative and non-finite widths are turned away as well, leaving the current column class in
    // place. The same happens when no break point fits the width.
    if (!std::isfinite(width) || width < 0 || width >= limit)
        return;
    auto breakPoint = plume::PlumeBreakPoint::forWidth(static_cast<std::int64_t>(width));
    if (!breakPoint)
        return;
    switch (breakPoint->value()) {
    case plume::PlumeBreakPoint::extraSmall:
    case plume::PlumeBreakPoint::small:
        // The two smallest classes are split further by width: 320 gives one column, 375 gives two
        // and 750 gives three.
        setLayoutColumn(width >= 750 ? LayoutColumn::three : width < 375 ? LayoutColumn::one : LayoutColumn::two);
        break;
    case plume::PlumeBreakPoint::medium:
        setLayoutColumn(LayoutColumn::three);
        break;
    case plume::PlumeBreakPoint::large:
    case plume::PlumeBreakPoint::extraLarge:
        setLayoutColumn(LayoutColumn::four);
        break;
    }
}

void VelkAlgoliaSearchViewController::setLayoutColumn(LayoutColumn column) {
    layoutColumn_ = column;
    applyLayoutColumn();
}

void VelkAlgoliaSearchViewController::applyLayoutColumn() {
    const double height = searchTypeSgmtCtl_->frame().size.height > 0 ? searchTypeSgmtCtl_->frame().size.height : kTabHeight;
    // The grids begin at the bar's lower edge, under the tab strip, so the inset has to cover the
    // strip plus a 16-point gap: 48 + 16 = 64.
    const double top = height + 16;
    const double inset = contentInset(layoutColumn_);
    auto weak = weakSelf();
    for (const auto& grid : collectionViews()) {
        grid->setContentInset({top, inset, 16, inset});
        // The column count is not stored in the layout. Only the spacing is set here, and
        // sizeForItem derives the card width from it.
        if (auto flow = std::dynamic_pointer_cast<ui::CollectionViewFlowLayout>(grid->collectionViewLayout())) {
            flow->minimumInteritemSpacing = itemSpacing(layoutColumn_);
            flow->minimumLineSpacing = lineSpacing(layoutColumn_);
        }
        grid->layoutIfNeeded();
        platform::dispatch::each(std::weak_ptr<ui::CollectionView>(grid), [](ui::CollectionView& g) { g.reloadData(); })();
    }
    // The divider depends on the column class as well as on the search state, so it is checked
    // again here.
    updateDividerVisibility();
}

std::size_t VelkAlgoliaSearchViewController::numberOfSections(ui::CollectionView&) {
    return viewModel_->numberOfSection();
}

std::size_t VelkAlgoliaSearchViewController::numberOfItems(ui::CollectionView&, std::size_t section) {
    return viewModel_->numberOfItems(section);
}

std::shared_ptr<VelkPaddedButton>
VelkAlgoliaSearchViewController::categoryButton(std::size_t index, const VelkAlgoliaCategorySearchResult& entry) {
    auto button = underline(platform::capitalized(entry.title));
    button->setPaddingRule(VelkPaddedButton::PaddingRule::custom({8, 4, 4, 4}));
    // The tag carries the entry's position in categoryModels, which didTapCategoryResult uses to
    // find the entry again.
    button->setTag(static_cast<std::int64_t>(index));
    button->addTarget(self(), "didTapCategoryResult:", &VelkAlgoliaSearchViewController::didTapCategoryResult,
                      ui::ControlEvents::touchUpInside());
    // VoiceOver hears the kind before the title, as in "category: drama", using the title as
    // delivered; only the visible text is capitalised. Without a docType string the title stands
    // alone.
    const auto* docType = entry.rawDictionary["docType"].stringPtr();
    button->setAccessibilityLabel(docType ? *docType + ": " + entry.title : entry.title);
    button->setAccessibilityIdentifier(std::string(AccessibilityIds::Search::Result::categoryPrefix) +
                                       std::to_string(index));
    // What it opens: "category-drama", "channel-tovix-one".
    button->setElementKey(keys::word(docType ? *docType + " " + entry.title : entry.title));
    return button;
}

std::shared_ptr<ui::CollectionViewCell> VelkAlgoliaSearchViewController::cellForItem(ui::CollectionView& grid,
                                                                                   const ui::IndexPath& indexPath) {
    // The identifier comes from the model and has to be one of the two registered in
    // configureCollectionView. The cast to the matching cell class is checked before the cell is
    // filled.
    const auto id = viewModel_->cellIdentifier(indexPath);
    auto cell = grid.dequeueReusableCell(id, indexPath);
    if (viewModel_->isCategoryResultIndexPath(indexPath)) {
        if (auto row = ui::cellAs<VelkAlgoliaSearchCategoryCell>(cell, indexPath.section, id)) {
            // All buttons are made anew each time the row is requested. Passing the full list to
            // updateButtons replaces those left in a reused cell, and the loop index becomes each
            // button's tag.
            std::vector<std::shared_ptr<VelkPaddedButton>> buttons;
            const auto& entries = viewModel_->categoryModels();
            for (std::size_t i = 0; i < entries.size(); ++i)
                buttons.push_back(categoryButton(i, entries[i]));
            row->updateButtons(std::move(buttons));
            row->setElementKey("categories-and-channels");
        }
        return cell;
    }
    if (auto card = ui::cellAs<VelkCardCollectionCell>(cell, indexPath.section, id)) {
        if (const auto* result = viewModel_->model(indexPath)) {
            card->card()->configureCard(*result, *card);
            card->setAccessibilityIdentifier(std::string(AccessibilityIds::Search::Result::prefix) +
                                             std::to_string(indexPath.item));
            card->setElementKey(result->elementKey());
        }
    }
    return cell;
}

void VelkAlgoliaSearchViewController::didTapCategoryResult(ui::Control& button) {
    const auto tag = button.tag();
    const auto& entries = viewModel_->categoryModels();
    // The entries may have changed since the button was made, so a tag outside the current list is
    // ignored.
    if (tag < 0 || static_cast<std::size_t>(tag) >= entries.size())
        return;
    const auto& entry = entries[static_cast<std::size_t>(tag)];
    auto url = platform::Url::parse(entry.canonicalURL);
    if (!url)
        return;
    auto padded = std::dynamic_pointer_cast<VelkPaddedButton>(button.shared_from_this());
    // Stored before the delegate navigates, so that viewDidAppear can put VoiceOver back on this
    // button on return.
    lastSelectedItem_ = LastSelectedCategoryButton{padded};
    auto d = delegate();
    // Only the path of the entry's address goes into the link. An address that cannot be parsed
    // has already ended the method, with no navigation and no click event.
    if (d)
        d->didSelectNavigationLink(VelkLink(url->path()));
    // Click positions count from 1, so the button with tag 0 reports 1. Entries without a query id
    // send no event.
    if (d && entry.queryId)
        d->sendAlgoliaClickEvent(entry.rawDictionary, tag + 1, *entry.queryId);
}

void VelkAlgoliaSearchViewController::didSelectItem(ui::CollectionView&, const ui::IndexPath& indexPath) {
    // The category row itself leads nowhere: only its buttons do.
    if (viewModel_->isCategoryResultIndexPath(indexPath))
        return;
    auto link = viewModel_->link(indexPath);
    if (!link)
        return;
    // Only an item that has a link is remembered, so focus is not returned to a card that opened
    // nothing.
    lastSelectedItem_ = LastSelectedCell{indexPath};
    auto d = delegate();
    if (!d)
        return;
    d->didSelectNavigationLink(*link);
    // Positions start at 1 here too: item 4 is reported as 5. The number is the item's place in
    // its own section.
    if (const auto* result = viewModel_->model(indexPath); result && result->queryId)
        d->sendAlgoliaClickEvent(result->rawDictionary, static_cast<std::int64_t>(indexPath.item) + 1, *result->queryId);
}

std::optional<ui::Size> VelkAlgoliaSearchViewController::sizeForItem(ui::CollectionView& grid,
                                                                    ui::CollectionViewLayout& layout,
                                                                    const ui::IndexPath& indexPath) {
    auto* flow = dynamic_cast<ui::CollectionViewFlowLayout*>(&layout);
    // The card width needs the flow layout's spacing; any other layout gets an empty size.
    if (!flow)
        return ui::Size{0, 0};
    const double available = grid.bounds().size.width - grid.contentInset().left - grid.contentInset().right;
    const auto category = ui::Application::shared()->preferredContentSizeCategory();
    if (viewModel_->isCategoryResultIndexPath(indexPath))
        return ui::Size{available, categoryCellHeight(category)};
    const int n = numberOfColumn(layoutColumn_, category);
    const double s = flow->minimumInteritemSpacing;
    // Each card gives up one extra point, so a row never fills the full width. With 704 points
    // available, three columns and a spacing of 16, a card is (704 - 32) / 3 - 1 = 223 wide, and
    // the row takes 701. Its height is 223 * 9 / 16, about 125.4, plus the text height.
    const double width = (available - s * (n - 1)) / n - 1;
    return ui::Size{width, width * 9 / 16 + textHeight(category)};
}

// ---------------------------------------------------------------- scrolling

void VelkAlgoliaSearchViewController::scrollViewWillBeginDragging(ui::ScrollView& scrollView) {
    searchBar_->resignFirstResponder();
    // Offset and strip position at the start of the drag form the baseline for
    // adjustSearchTypeSgmtCtl. The strip then follows the total distance from here instead of
    // adding up small steps.
    beganContentOffset_ = scrollView.contentOffset().y;
    searchTypeVerticalOffset_ =
        searchTypeVerticalConstraint_ ? std::optional<double>(searchTypeVerticalConstraint_->constant()) : std::nullopt;
}

void VelkAlgoliaSearchViewController::scrollViewDidScroll(ui::ScrollView& scrollView) {
    loadNextPageIfApplicable(scrollView);
    adjustSearchTypeSgmtCtl(scrollView);
}

void VelkAlgoliaSearchViewController::scrollViewDidEndDragging(ui::ScrollView& scrollView, bool willDecelerate) {
    // When the grid keeps gliding, the decision waits for scrollViewDidEndDecelerating; settling
    // the strip now would clash with the scroll events still to come.
    if (!willDecelerate)
        finalizeSegmentedConrolVisible(scrollView);
}

void VelkAlgoliaSearchViewController::scrollViewDidEndDecelerating(ui::ScrollView& scrollView) {
    finalizeSegmentedConrolVisible(scrollView);
}

void VelkAlgoliaSearchViewController::loadNextPageIfApplicable(ui::ScrollView& scrollView) {
    auto next = viewModel_->nextPage();
    if (!next)
        return;
    const double contentHeight = scrollView.contentSize().height;
    const double frameHeight = scrollView.frame().size.height;
    // Content that fits the frame never asks for more, however close its end is.
    if (!(contentHeight > frameHeight))
        return;
    // Distance from the lower edge of the visible part to the end of the content. With 3000 points
    // of content, a frame of 700 and an offset of 2150, 150 remain and the next page is requested;
    // at 2100 exactly 200 remain and it is not.
    const double distance = contentHeight - (scrollView.contentOffset().y + frameHeight);
    if (distance < 200)
        if (auto d = delegate())
            d->searchNextPage(*next);
}

void VelkAlgoliaSearchViewController::adjustSearchTypeSgmtCtl(ui::ScrollView& scrollView) {
    // There is no baseline before the first drag, so scrolling done by code until then leaves the
    // strip alone.
    if (!searchTypeVerticalConstraint_ || !searchTypeVerticalOffset_)
        return;
    const auto inset = scrollView.contentInset();
    const double visible = scrollView.frame().size.height - inset.top - inset.bottom;
    // The strip moves only when the content is over 100 points taller than the visible part. A
    // frame of 700 with insets of 64 and 16 shows 620, so the content must exceed 720.
    if (!(scrollView.contentSize().height > visible + 100))
        return;
    const double t = *searchTypeVerticalOffset_ + (beganContentOffset_ - scrollView.contentOffset().y);
    const double h = searchTypeSgmtCtl_->frame().size.height;
    // The height is the divisor of the alpha below, so a control not yet laid out has to stop
    // here.
    if (h <= 0)
        return;
    // The strip follows the finger but stays between shown and fully hidden. With a height of 48
    // and a start at 0, scrolling down 30 points gives a constant of -30 and an alpha of 0.375;
    // 100 points stop at -48 and alpha 0. Scrolling back beyond the start stops at 0.
    const double constant = t > 0 ? 0 : std::abs(t) > h ? -h : t;
    searchTypeVerticalConstraint_->setConstant(constant);
    searchTypeSgmtCtl_->setAlpha(1 - std::abs(constant) / h);
}

void VelkAlgoliaSearchViewController::finalizeSegmentedConrolVisible(ui::ScrollView& scrollView) {
    if (!searchTypeVerticalConstraint_)
        return;
    const double h = searchTypeSgmtCtl_->frame().size.height;
    const double c = searchTypeVerticalConstraint_->constant();
    // A strip that is fully shown or fully hidden needs no settling; only one left in between is
    // moved on.
    if (c == 0 || std::abs(c) == h)
        return;
    // The nearer end wins: at a height of 48, a constant of -20 slides back into view, while -24
    // or beyond hides. A negative offset, near the top of the list, brings the strip back
    // regardless.
    const bool hidden = scrollView.contentOffset().y < 0 ? false : !(h / 2 > std::abs(c));
    displaySearchTypeSgmtCtl(hidden, true);
}

// ---------------------------------------------------------------- the keyboard

void VelkAlgoliaSearchViewController::keyboardWillShow(const platform::notifications::Notification& notification) {
    const auto* frame = notification.userInfo[std::string(ui::Keyboard::frameEndUserInfoKey)].asPtr<ui::Rect>();
    // Without an end frame the height is unknown, so the earlier inset stays and nothing moves.
    if (!frame)
        return;
    // The inset is what viewDidLayoutSubviews reads; the constraint receives the same value with a
    // minus sign, as it pushes the guide up from the root's bottom. Both are set before the
    // animation starts, because its layout pass uses them.
    keyboardInset_ = frame->size.height;
    if (keyboardGuideBottomConstraint_)
        keyboardGuideBottomConstraint_->setConstant(-keyboardInset_);
    animateKeyboardGuideView(notification.userInfo);
}

void VelkAlgoliaSearchViewController::keyboardWillHide(const platform::notifications::Notification& notification) {
    keyboardInset_ = 0;
    if (keyboardGuideBottomConstraint_)
        keyboardGuideBottomConstraint_->setConstant(0);
    animateKeyboardGuideView(notification.userInfo);
    // When the filter button caused the keyboard to close, VoiceOver should go back to that
    // button, so the move to the search bar is skipped.
    if (!focusOnFilter_)
        moveVoiceOverFocusIfApplicable(notification.userInfo);
}

void VelkAlgoliaSearchViewController::animateKeyboardGuideView(const platform::AnyMap& userInfo) {
    auto duration = userInfo[std::string(ui::Keyboard::animationDurationUserInfoKey)].asDouble();
    auto curve = userInfo[std::string(ui::Keyboard::animationCurveUserInfoKey)].asUInt();
    // Without the keyboard's timing the new inset still has to take effect, so a plain layout is
    // requested, provided the view is loaded.
    if (!duration || !curve) {
        if (isViewLoaded())
            view()->setNeedsLayout();
        return;
    }
    auto weak = weakSelf();
    ui::ViewAnimation::animate(*duration, 0, ui::AnimationOptions{static_cast<unsigned long>(*curve)}, [weak] {
        if (auto self = weak.lock()) {
            // Marking and running the layout inside the block is what makes the frame changes move
            // along with the keyboard.
            self->view()->setNeedsLayout();
            self->view()->layoutIfNeeded();
        }
    });
}

void VelkAlgoliaSearchViewController::moveVoiceOverFocusIfApplicable(const platform::AnyMap& userInfo) {
    auto duration = userInfo[std::string(ui::Keyboard::animationDurationUserInfoKey)].asDouble();
    if (!duration || !ui::Environment::shared()->isVoiceOverRunning())
        return;
    auto weak = weakSelf();
    // Waits for the keyboard's own animation time before moving VoiceOver. By then the screen may
    // be gone or on its way out, so both are checked when the block runs and not when it is
    // queued.
    platform::dispatch::DispatchQueue::main()->asyncAfter(*duration, [weak] {
        auto self = weak.lock();
        if (!self || self->viewWillDisappear_)
            return;
        ui::AccessibilityBus::shared().post(ui::AccessibilityNotification::screenChanged, self->searchBar_);
    });
}

} // namespace tovix
