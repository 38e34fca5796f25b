/*
 * Draws the picker as one scrolling page. configureUI builds the lasting views and their
 * constraints once, and each layout pass then measures the scroll view, moves the kept constraints
 * to the new metrics and rebuilds the rows. A new view model goes first through populateItemView,
 * which makes the tiles, and then through layoutItemView, which puts them into rows. Both work on
 * itemViews_, whose order follows the view model's item models, so a tapped tile's position finds
 * its model. Taps leave through the delegate, except the edit button's, which flips the editing
 * flag and lets refreshEditMode restyle the page.
 */
#include "src/ios/Screens/Subprofile/Whoswatching/SubprofileWhosWatchingViewController.hpp"

#include <algorithm>

#include "design-components/src/VelkFontLoader/UIColorExtension.hpp"
#include "platform/ui/AccessibilityBus.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/LayoutGuide.hpp"
#include "platform/ui/NavigationController.hpp"
#include "src/ios/Extensions/SafeAccess.hpp"
#include "src/ios/Extensions/UIColorExtensions.hpp"
#include "src/ios/Protocols/TextSizeScaling.hpp"
#include "src/ios/Screens/Subprofile/Components/SubprofileComponents.hpp"
#include "src/shared/Extensions/ScreenViewAfterUserStateUpdate.hpp"
#include "src/shared/Protocols/SubprofilesScreenAnalyticsGTM.hpp"

namespace tovix {

using platform::ui::Color;
using platform::ui::ConstraintMaker;
using platform::ui::ControlEvents;
using platform::ui::LayoutAxis;
using platform::ui::LayoutPriority;
using platform::ui::StackViewAlignment;

namespace {
// Shared by the page and the loading cover, so the raised cover looks like an empty page and not
// like a panel laid over it.
Color darkCharcoal() {
    return plume::colorWithNetHex(0x1E2124);
}
// Of two optional constraints that conflict, the one with the higher number wins.
constexpr LayoutPriority priorityLow = 250, priorityMedium = 500, priorityHigh = 750;
} // namespace

// The controller has to be owned by a shared_ptr: self() and didDismissViewController call
// shared_from_this, which throws std::bad_weak_ptr on an object that has no such owner.
std::shared_ptr<SubprofileWhosWatchingViewController> SubprofileWhosWatchingViewController::create() {
    return std::make_shared<SubprofileWhosWatchingViewController>();
}

// The layout made from empty traits and a width of 0 is a placeholder: configureUI takes its first
// offsets from it and the first layout pass replaces it. Tap targets are not added here, because
// shared_from_this does not work until construction has finished.
SubprofileWhosWatchingViewController::SubprofileWhosWatchingViewController()
    : addItemView_(SubprofileCreateView::create()), layout_(platform::ui::TraitCollection{}, 0),
      scrollView_(std::make_shared<platform::ui::ScrollView>()), contentView_(platform::ui::View::create({})),
      titleLabel_(plume::PlumeTextStyledLabel::create()),
      subprofileItemStackView_(platform::ui::StackView::create()), privacyLabel_(subprofilePrivacyLabel()),
      viewPolicyButton_(initSubprofilePrivacyButton(viewPolicyTitle)),
      loadingIndicator_(
          platform::ui::ActivityIndicatorView::create(platform::ui::ActivityIndicatorStyle::large)),
      editProfileButton_(VelkPaddedButton::create()) {}

// Archives hold nothing of this screen: the same screen as the plain initialiser.
SubprofileWhosWatchingViewController::SubprofileWhosWatchingViewController(const platform::ui::Coder&)
    : SubprofileWhosWatchingViewController() {}

// shared_from_this yields a base type, while the tap targets are registered with member functions
// of this class, so the pointer is cast down to match them.
std::shared_ptr<SubprofileWhosWatchingViewController> SubprofileWhosWatchingViewController::self() {
    return std::static_pointer_cast<SubprofileWhosWatchingViewController>(shared_from_this());
}

// The tiles have to be made before they are laid out, since layoutItemView reads itemViews_. The
// rows use the metrics of the last layout pass, and the next pass lays them out again if the width
// has changed. The views touched here are made in the constructor, not in configureUI.
void SubprofileWhosWatchingViewController::setViewModel(SubprofileWhosWatchingViewModel viewModel) {
    viewModel_ = std::move(viewModel);
    setLoadingIndicator(false);
    populateItemView();
    layoutItemView();
}

void SubprofileWhosWatchingViewController::setLoadingIndicator(bool animated) {
    if (animated) {
        loadingIndicator_->startAnimating();
    } else {
        loadingIndicator_->stopAnimating();
    }
}

void SubprofileWhosWatchingViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    configureUI();
}

void SubprofileWhosWatchingViewController::viewWillAppear(bool animated) {
    ViewController::viewWillAppear(animated);
    if (auto d = delegate.lock()) {
        d->viewWillAppear();
    }
}

void SubprofileWhosWatchingViewController::viewDidAppear(bool animated) {
    ViewController::viewDidAppear(animated);
    if (auto d = delegate.lock()) {
        d->viewDidAppear();
    }
    // The delegate has been told of the appearance by now, with or without an updater; only the
    // screen view depends on one.
    if (userStateUpdater) {
        emitScreenViewEventAfterUpdatingUserState(
            screenEmitter_,
            std::make_shared<SubprofilesScreenAnalyticsGTM>(
                SubprofilesScreenAnalytics::screen(SubprofilesScreenAnalytics::Case::switchSubprofile)),
            userStateUpdater);
    }
}

// The base pass comes first because the metrics are computed from the scroll view's frame. The
// metrics come before the rows because layoutItemView takes the column count, spacings and tile
// sizes from layout_.
void SubprofileWhosWatchingViewController::viewDidLayoutSubviews() {
    ViewController::viewDidLayoutSubviews();
    refreshContentInset();
    layoutItemView();
}

// The base class has to store the flag first, as refreshEditMode reads it back through isEditing.
void SubprofileWhosWatchingViewController::setEditing(bool editing, bool animated) {
    ViewController::setEditing(editing, animated);
    refreshEditMode();
}

// The controller handed in is ignored: the delegate is told that the picker itself was dismissed.
void SubprofileWhosWatchingViewController::didDismissViewController(
    const std::shared_ptr<platform::ui::ViewController>&) {
    if (auto d = delegate.lock()) {
        d->didDismissViewController(shared_from_this());
    }
}

// Each view is added to its parent before its constraints are made, because a constraint needs
// both views in one hierarchy. Constraints whose constants depend on the metrics are kept in
// refreshed_, so that refreshContentInset can move them without rebuilding the page.
void SubprofileWhosWatchingViewController::configureUI() {
    const auto& root = view();
    root->setBackgroundColor(darkCharcoal());
    if (auto navigation = navigationController()) {
        navigation->setNavigationBarHidden(false, false);
        updateNavigationAppearance(true);
    }
    refreshEditMode();

    root->addSubview(scrollView_);
    auto safeArea = root->safeAreaLayoutGuide();
    scrollView_->makeConstraints([&](ConstraintMaker& make) {
        make.leading().trailing().equalTo(root);
        make.top().equalTo(safeArea->topAnchor());
        // Bottom and trailing offsets are negated because positive values point down and right,
        // out of the parent. An inset of 20, for example, becomes -20 and ends the scroll view 20
        // above the safe area's bottom.
        refreshed_.scrollBottom =
            make.bottom().equalTo(safeArea->bottomAnchor()).offset(-layout_.contentBottomInset).constraint();
    });
    // Lets scrolled content draw past the scroll view's frame instead of being cut off at the safe
    // area's edge.
    scrollView_->setClipsToBounds(false);
    // Keeps the page draggable even when its content is shorter than the screen.
    scrollView_->setAlwaysBounceVertical(true);

    scrollView_->addSubview(contentView_);
    auto scroll = std::static_pointer_cast<platform::ui::View>(scrollView_);
    contentView_->makeConstraints([&](ConstraintMaker& make) {
        make.top().bottom().equalTo(scroll);
        refreshed_.contentLeading = make.leading().equalTo(scroll).offset(layout_.contentInset).constraint();
        refreshed_.contentTrailing =
            make.trailing().equalTo(scroll).offset(-layout_.contentInset).constraint();
        make.centerX().equalTo(scroll);
        // Low priority on purpose: with few tiles the content is as tall as the scroll view, which
        // keeps the buttons at the bottom, and with many tiles this constraint gives way so the
        // page can grow and scroll.
        make.height().equalTo(scroll).priority(priorityLow);
    });

    contentView_->addSubview(titleLabel_);
    auto content = contentView_;
    titleLabel_->makeConstraints([&](ConstraintMaker& make) {
        refreshed_.titleLeading =
            make.leading().equalTo(content).offset(layout_.inputFieldInset).constraint();
        refreshed_.titleTrailing =
            make.trailing().equalTo(content).offset(-layout_.inputFieldInset).constraint();
        make.top().equalTo(content).offset(40);
    });
    // Zero means no line limit, so a long title or a large text size wraps instead of being
    // truncated.
    titleLabel_->setNumberOfLines(0);
    titleLabel_->setTextAlignment(platform::ui::TextAlignment::center);
    titleLabel_->setAccessibilityTraits(platform::ui::AccessibilityTraits::header());
    titleLabel_->setTextColor(Color::white());

    contentView_->addSubview(subprofileItemStackView_);
    auto title = std::static_pointer_cast<platform::ui::View>(titleLabel_);
    // The grid gets no width or height here; both come from the rows that layoutItemView adds.
    subprofileItemStackView_->makeConstraints([&](ConstraintMaker& make) {
        make.centerX().equalTo(content);
        refreshed_.gridTop =
            make.top().equalTo(title->bottomAnchor()).offset(layout_.titleLabelBottomSpacing).constraint();
    });
    subprofileItemStackView_->setAxis(LayoutAxis::vertical);
    // A last row with fewer tiles starts under the first column instead of floating in the middle.
    subprofileItemStackView_->setAlignment(StackViewAlignment::leading);

    // The page's controls by their roles: "EDIT PROFILES" says "DONE" while editing.
    viewPolicyButton_->setElementKey("view-policy");
    editProfileButton_->setElementKey("edit-profiles");
    addItemView_->setElementKey("create-a-new-profile");
    contentView_->addSubview(viewPolicyButton_);
    viewPolicyButton_->makeConstraints([&](ConstraintMaker& make) {
        make.leading().greaterThanOrEqualTo(content).priority(priorityMedium);
        make.trailing().greaterThanOrEqualTo(content).priority(priorityMedium);
        make.centerX().equalTo(content);
        make.bottom().equalTo(content);
    });
    viewPolicyButton_->addTarget(self(), "didTapPrivacyButton",
                                 &SubprofileWhosWatchingViewController::didTapPrivacyButton,
                                 ControlEvents::touchUpInside());

    contentView_->addSubview(privacyLabel_);
    auto policy = std::static_pointer_cast<platform::ui::View>(viewPolicyButton_);
    // The lower part is stacked upwards from the content's bottom edge: the policy link, this
    // notice 8 above it, then the edit button above the notice.
    privacyLabel_->makeConstraints([&](ConstraintMaker& make) {
        make.leading().trailing().equalTo(content);
        make.bottom().equalTo(policy->topAnchor()).offset(-8);
    });

    contentView_->addSubview(editProfileButton_);
    auto privacy = std::static_pointer_cast<platform::ui::View>(privacyLabel_);
    auto grid = std::static_pointer_cast<platform::ui::View>(subprofileItemStackView_);
    editProfileButton_->makeConstraints([&](ConstraintMaker& make) {
        make.leading().greaterThanOrEqualTo(content).priority(priorityHigh);
        make.trailing().greaterThanOrEqualTo(content).priority(priorityHigh);
        make.centerX().equalTo(content);
        // The limit is 0 plus the constraint's offset, so when refreshContentInset sets the offset
        // to buttonWidth, that becomes the greatest width.
        refreshed_.editWidth = make.width().lessThanOrEqualTo(0.0).constraint();
        refreshed_.editBottom = make.bottom().equalTo(privacy->topAnchor()).offset(-16).constraint();
        // Ties the grid, which hangs from the top, to the buttons, which stand on the bottom: a
        // growing grid pushes them down and makes the content taller.
        make.top().greaterThanOrEqualTo(grid->bottomAnchor()).offset(40);
        make.height().greaterThanOrEqualTo(48.0);
    });
    editProfileButton_->layer()->setCornerRadius(4);
    editProfileButton_->layer()->setBorderWidth(1);
    editProfileButton_->layer()->setBorderColor(UIColor::tovixTovixPrimary());
    editProfileButton_->addTarget(self(), "didTapEditProfileButton",
                                  &SubprofileWhosWatchingViewController::didTapEditProfileButton,
                                  ControlEvents::touchUpInside());

    loadingIndicator_->setBackgroundColor(darkCharcoal());
    // Added after the scroll view, so it lies above the whole page.
    root->addSubview(loadingIndicator_);
    loadingIndicator_->makeConstraints([&](ConstraintMaker& make) { make.edges().equalTo(root); });

    // The create tile is one lasting view used with every view model, so its target is added here,
    // while profile tiles get theirs as populateItemView makes them.
    addItemView_->addTarget(self(), "didTapCreateView",
                            &SubprofileWhosWatchingViewController::didTapCreateView,
                            ControlEvents::touchUpInside());
}

void SubprofileWhosWatchingViewController::refreshContentInset() {
    layout_ = SubprofileLayout(traitCollection(), scrollView_->frame().size.width);
    // configureUI makes all the kept constraints in one go, so this one being set means that the
    // others are set too.
    if (!refreshed_.scrollBottom) {
        return; // not built yet
    }
    refreshed_.scrollBottom->updateOffset(-layout_.contentBottomInset);
    refreshed_.contentLeading->updateOffset(layout_.contentInset);
    refreshed_.contentTrailing->updateOffset(-layout_.contentInset);
    refreshed_.titleLeading->updateOffset(layout_.inputFieldInset);
    refreshed_.titleTrailing->updateOffset(-layout_.inputFieldInset);
    titleLabel_->setPlumeTextStyleName(layout_.titleTextStyle);
    refreshed_.gridTop->updateOffset(layout_.titleLabelBottomSpacing);
    refreshed_.editWidth->updateOffset(layout_.buttonWidth);
    refreshed_.editBottom->updateOffset(-layout_.ctaButtonSpacing);
    // Comes after the style change above, so the title is refreshed with the style it is going to
    // show.
    forceRefresh(*titleLabel_);
    forceRefresh(*privacyLabel_);
}

// Only fills itemViews_: the new tiles have no parent until layoutItemView runs, so the two calls
// belong together.
void SubprofileWhosWatchingViewController::populateItemView() {
    // Clearing the list alone would not take the old tiles off the screen, since the rows still
    // hold them as subviews.
    for (const auto& item : itemViews_) {
        item->removeFromSuperview();
    }
    itemViews_.clear();

    for (const auto& model : viewModel_.itemViewModels) {
        auto tile = SubprofileItemView::create(model);
        // try_emplace stores the key only for a uid it has not seen and returns the stored entry
        // either way. If a profile's first tile had key A and its new tile comes with key B, the
        // tile is given A again.
        tile->setElementKey(tileKeys_.try_emplace(model.subprofile().uid(), tile->elementKey()).first->second);
        tile->addTarget(self(), "didTapItemView", &SubprofileWhosWatchingViewController::didTapItemView,
                        ControlEvents::touchUpInside());
        itemViews_.push_back(tile);
    }
    if (viewModel_.canCreateNewSubprofile) {
        // Goes last, so that the profile tiles keep the same positions as their models, which
        // didTapItemView relies on.
        itemViews_.push_back(addItemView_);
    }
    // The page may already be in edit mode, and the tiles just made have not been told.
    refreshEditMode();
}

// Cuts itemViews_ into rows in list order. With 5 tiles and 2 columns, positions 0, 2 and 4 open a
// row, which gives rows of 2, 2 and 1.
void SubprofileWhosWatchingViewController::layoutItemView() {
    // A copy: removing a row changes the stack's list.
    const auto oldRows = subprofileItemStackView_->arrangedSubviews();
    // The old rows go, but their tiles live on in itemViews_ and move into the new rows.
    for (const auto& row : oldRows) {
        row->removeFromSuperview();
    }
    subprofileItemStackView_->setSpacing(layout_.itemVerticalSpacing);
    // At least one column, since the remainder below would otherwise divide by zero, and a
    // negative count would become a huge unsigned one.
    const auto columns = static_cast<std::size_t>(std::max(1, layout_.numberOfItemColumn));
    std::shared_ptr<platform::ui::StackView> row;
    for (std::size_t i = 0; i < itemViews_.size(); ++i) {
        const auto& tile = itemViews_[i];
        // Remade and not added to, because the same tile passes here on every layout and would
        // collect conflicting widths. The height is a minimum, so a tile may grow with its text.
        tile->remakeConstraints([&](ConstraintMaker& make) {
            make.width().equalTo(layout_.itemSize.width);
            make.height().greaterThanOrEqualTo(layout_.itemSize.height);
        });
        // True for position 0 whatever the column count, so row is set before the first tile is
        // added to it.
        if (i % columns == 0) {
            row = platform::ui::StackView::create();
            row->setAxis(LayoutAxis::horizontal);
            row->setSpacing(layout_.itemHorizontalSpacing);
            row->setAlignment(StackViewAlignment::top);
            subprofileItemStackView_->addArrangedSubview(row);
        }
        row->addArrangedSubview(tile);

        addItemView_->setImageSize(layout_.avatarImageSize);
        forceRefresh(*addItemView_->titleLabel());
        addItemView_->applyLayout(layout_.itemViewLayout);
        for (const auto& item : itemViews_) {
            if (auto subprofileTile = std::dynamic_pointer_cast<SubprofileItemView>(item)) {
                forceRefresh(*subprofileTile->titleLabel());
                subprofileTile->setImageSize(layout_.avatarImageSize);
                subprofileTile->applyLayout(layout_.itemViewLayout);
            }
        }
    }
}

// Sets every property that depends on the mode for both states, so it can run after any change of
// the flag or the tiles, whatever was showing before.
void SubprofileWhosWatchingViewController::refreshEditMode() {
    const bool editing = isEditing();
    titleLabel_->setText(std::string(editing ? whosWatchingEditTitle : whosWatchingTitle));
    const Color titleColor = editing ? Color::black() : Color::white();
    editProfileButton_->setTitle(std::string(editing ? editProfilesDoneTitle : editProfilesButtonTitle),
                                 titleColor);
    editProfileButton_->setBackgroundColor(editing ? UIColor::tovixTovixPrimary() : Color::clear());
    editProfileButton_->setImage(editing ? nullptr : platform::ui::Image::named(subprofileEditImageName), 8,
                                 platform::ui::Size{24, 24});
    editProfileButton_->imageView()->setTintColor(titleColor);
    for (const auto& item : itemViews_) {
        if (auto tile = std::dynamic_pointer_cast<SubprofileItemView>(item)) {
            tile->setEdit(editing);
        } else if (item == addItemView_) {
            // Hidden and not removed, so itemViews_ keeps its order and the tile comes back when
            // editing ends.
            addItemView_->setHidden(editing);
        }
    }
}

void SubprofileWhosWatchingViewController::didTapItemView(platform::ui::Control& itemView) {
    auto found = std::find_if(itemViews_.begin(), itemViews_.end(),
                              [&](const auto& view) { return view.get() == &itemView; });
    if (found == itemViews_.end()) {
        return;
    }
    // The tile's position is its model's index: the third tile reads model 2. The result is tested
    // before use, because the create tile can make the tile list one longer than the model list.
    auto model = safe(viewModel_.itemViewModels, found - itemViews_.begin());
    auto d = delegate.lock();
    if (model && d) {
        d->didSelectSubprofile(model->subprofile(), isEditing());
    }
}

void SubprofileWhosWatchingViewController::didTapCreateView() {
    if (auto d = delegate.lock()) {
        d->didTapCreateSubprofile();
    }
}

void SubprofileWhosWatchingViewController::didTapPrivacyButton() {
    if (auto d = delegate.lock()) {
        d->didTapPrivacyButton();
    }
}

void SubprofileWhosWatchingViewController::didTapEditProfileButton() {
    setEditing(!isEditing(), false);
    // setEditing has already changed the title, so assistive technology is pointed at the new
    // text. The page then scrolls to the top, where that title is.
    platform::ui::AccessibilityBus::shared().post(platform::ui::AccessibilityNotification::screenChanged,
                                                  titleLabel_);
    scrollView_->setContentOffset({0, 0}, false);
}

} // namespace tovix
