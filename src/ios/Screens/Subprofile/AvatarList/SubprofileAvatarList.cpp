/*
 * Builds the avatar grid and turns a tap on a picture into the next step of creating or editing a
 * sub-profile. The coordinator makes the view model and the view controller, then sets itself as
 * the controller's delegate. On layout the controller works out metrics from the current width and
 * stores them in the view model, which then answers the collection view's questions about
 * sections, insets and cells. A tap goes from the controller through avatarFor() to the
 * coordinator, which writes to the edited record and then pops, routes on or sends the create
 * request. Item size and insets are zero before the first layout pass.
 */
#include "src/ios/Screens/Subprofile/AvatarList/SubprofileAvatarList.hpp"

#include "platform/core/Fatal.hpp"
#include "platform/ui/LayoutGuide.hpp"
#include "platform/ui/ListDataSource.hpp"
#include "platform/ui/NavigationController.hpp"
#include "src/shared/Routing/VelkLink.hpp"
#include "platform/vendor/imagecache/WebImage.hpp"
#include "src/ios/Extensions/CollectionItemV3Image.hpp"
#include "src/ios/Protocols/TextSizeScaling.hpp"
#include "src/ios/Protocols/VelkDeviceAccessible.hpp"
#include "src/ios/Screens/Subprofile/Components/SubprofileFormComponents.hpp"
#include "src/ios/Screens/Subprofile/Components/SubprofileLayout.hpp"
#include "src/shared/Core/ElementKeys.hpp"
#include "src/shared/Core/VelkConfig.hpp"
#include "src/shared/Extensions/ScreenViewAfterUserStateUpdate.hpp"
#include "src/shared/Protocols/SubprofilesScreenAnalyticsGTM.hpp"
#include "src/shared/Routing/VelkCoordinatorMakers.hpp"
#include "src/shared/Subprofiles/SubprofilesManager.hpp"

namespace tovix {

using platform::ui::ConstraintMaker;
using platform::ui::IndexPath;
using platform::ui::View;

namespace {
// An empty type that gives the layout constructor an object on which to call isPortrait().
struct DeviceTraits final : VelkDeviceAccessible {};
} // namespace

// ---- layout

SubprofileAvatarListLayout::SubprofileAvatarListLayout(const platform::ui::TraitCollection& traitCollection,
                                                       double viewWidth) {
    const SubprofileLayout base(traitCollection, viewWidth);
    itemSize = base.avatarImageSize;
    int columns = 3;
    // Compact widths keep three columns and only tighten the gap below 375 points; 375 itself gets
    // 36.
    if (base.isCompactSizeClass) {
        interItemSpacing = viewWidth < 375 ? 24 : 36;
        lineSpacing = 20;
    } else {
        interItemSpacing = 36;
        lineSpacing = 36;
        // Only the regular size class looks at the orientation.
        columns = DeviceTraits{}.isPortrait() ? 4 : 5;
    }
    // Halving what the columns and gaps leave over centres the grid. With 80-point items in three
    // columns, a width of 375 gives (375 - 240 - 72) / 2 = 31.5; at 320 the gap is 24, so it gives
    // (320 - 240 - 48) / 2 = 16.
    contentInset = (viewWidth - itemSize.width * columns - interItemSpacing * (columns - 1)) / 2;
}

// ---- cell

SubprofileAvatarCollectionViewCell::SubprofileAvatarCollectionViewCell()
    : imageView_(platform::ui::ImageView::create()) {
    setIsAccessibilityElement(true);
    setAccessibilityTraits(platform::ui::AccessibilityTraits::button());
}

// Adds the image view on the first pass only, since layoutSubviews() can run many times for one
// cell. The image view itself exists from the constructor, so configure() can load a picture
// before this has ever run.
void SubprofileAvatarCollectionViewCell::layoutSubviews() {
    if (!built_) {
        built_ = true;
        contentView()->addSubview(imageView_);
        auto content = contentView();
        imageView_->makeConstraints([&](ConstraintMaker& make) { make.edges().equalTo(content); });
        imageView_->setContentMode(platform::ui::ContentMode::scaleAspectFill);
        // Without clipping, the corner radius set below would not cut the picture to a circle.
        imageView_->setClipsToBounds(true);
        // Keeps the picture's own colours when the system inverts the screen.
        imageView_->setAccessibilityIgnoresInvertColors(true);
    }
    CollectionViewCell::layoutSubviews();
    // Read after the base class has laid out the content view, so the width is current. Half of it
    // makes a square cell round: a width of 80 gives a radius of 40. It is set on each pass
    // because the item size can change with the layout.
    imageView_->layer()->setCornerRadius(contentView()->frame().size.width / 2);
}

// ---- view model

SubprofileAvatarListViewModel::SubprofileAvatarListViewModel(const std::vector<restkit::Image>& avatars) {
    // Splits the catalogue once, keeping its order within each list and dropping nothing. Index
    // paths therefore count within a section's list, not within the vector passed in.
    for (const auto& avatar : avatars) {
        (SubprofilesManager::isChildAvatar(avatar) ? childAvatars_ : adultAvatars_).push_back(avatar);
    }
}

// The item count and the avatar lookup both go through this mapping. The pointer refers to a
// member and is null for a section past 1, which callers must check.
const std::vector<restkit::Image>* SubprofileAvatarListViewModel::getAvatars(std::size_t section) const {
    if (section == 0)
        return &adultAvatars_;
    if (section == 1)
        return &childAvatars_;
    return nullptr;
}

// Zero until setLayout() has stored metrics; configure() uses the width to choose the picture
// size.
platform::ui::Size SubprofileAvatarListViewModel::itemSize() const {
    return layout_ ? layout_->itemSize : platform::ui::Size{};
}

std::size_t SubprofileAvatarListViewModel::numberOfItemsFor(std::size_t section) const {
    const auto* list = getAvatars(section);
    return list ? list->size() : 0;
}

// Bounds-checked, so an outdated index path yields nullopt and not a read past the end: with 3
// adult avatars, item 3 of section 0 gives nullopt, as does every item of section 2.
std::optional<restkit::Image> SubprofileAvatarListViewModel::avatarFor(const IndexPath& indexPath) const {
    const auto* list = getAvatars(indexPath.section);
    if (!list || indexPath.item >= list->size())
        return std::nullopt;
    return (*list)[indexPath.item];
}

// Both sections share the same side inset, so their columns line up. The children's section adds
// 60 above, which sets it apart from the adults, and 16 below.
platform::ui::EdgeInsets SubprofileAvatarListViewModel::sectionInsetFor(std::size_t section) const {
    if (!layout_ || section > 1)
        return {};
    const double c = layout_->contentInset;
    return section == 0 ? platform::ui::EdgeInsets{0, c, 0, c} : platform::ui::EdgeInsets{60, c, 16, c};
}

// Leaves the cell untouched when the index path has no avatar or the cell is of another type.
void SubprofileAvatarListViewModel::configure(platform::ui::CollectionViewCell& cell, const IndexPath& indexPath) const {
    auto avatar = avatarFor(indexPath);
    auto* avatarCell = dynamic_cast<SubprofileAvatarCollectionViewCell*>(&cell);
    if (!avatar || !avatarCell)
        return;
    // Asks for a picture that fits the item, with the width cut to a whole number: 80.5 becomes
    // 80. An avatar without a URL gives an empty path, which is passed on below as nullopt instead
    // of being parsed.
    const std::string path =
        avatar->url ? resizedImagePath(*avatar->url, static_cast<int>(itemSize().width)) : std::string();
    platform::imagecache::setImage(avatarCell->imageView(),
                                           path.empty() ? std::nullopt : platform::Url::parse(path));
    if (avatar->altText)
        cell.setAccessibilityLabel(*avatar->altText + " image");
    // The picture it picks, by its id: "avatar-7".
    cell.setElementKey(avatar->id ? keys::word("avatar " + *avatar->id) : std::string());
}

// ---- view controller

std::shared_ptr<SubprofileAvatarListViewController>
SubprofileAvatarListViewController::create(std::shared_ptr<SubprofileAvatarListViewModelProtocol> viewModel,
                                           SubprofilesScreenAnalytics::Context analyticsContext) {
    return std::make_shared<SubprofileAvatarListViewController>(std::move(viewModel), analyticsContext);
}

// Restoring from a coder is not supported: this ends in a fatal error and does not return.
std::shared_ptr<SubprofileAvatarListViewController>
SubprofileAvatarListViewController::decode(const platform::ui::Coder&) {
    platform::fatal(initCoderNotImplemented);
}

SubprofileAvatarListViewController::SubprofileAvatarListViewController(
    std::shared_ptr<SubprofileAvatarListViewModelProtocol> viewModel, SubprofilesScreenAnalytics::Context context)
    : viewModel_(std::move(viewModel)), titleLabel_(plume::PlumeTextStyledLabel::create()),
      collectionView_(platform::ui::CollectionView::create({}, std::make_shared<platform::ui::CollectionViewFlowLayout>())),
      loadingIndicator_(platform::ui::ActivityIndicatorView::create(platform::ui::ActivityIndicatorStyle::large)),
      headerView_(View::create({})), headerTitleLabel_(plume::PlumeTextStyledLabel::create()),
      analyticsContext_(context) {}

void SubprofileAvatarListViewController::setLoadingIndicator(bool animated) {
    if (animated)
        loadingIndicator_->startAnimating();
    else
        loadingIndicator_->stopAnimating();
}

// Sets up what does not depend on size. The controller must already be owned by a shared_ptr,
// because shared_from_this() is used here; create() sees to that.
void SubprofileAvatarListViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    configureNavigationBackButton(shared_from_this());
    const auto& root = view();
    root->setBackgroundColor(subprofileBackgroundColor());

    // The title is a child of the collection view and not of the root, so it scrolls with the
    // pictures. It gets its place above the first row during layout.
    collectionView_->addSubview(titleLabel_);
    titleLabel_->setNumberOfLines(0);
    titleLabel_->setTextAlignment(platform::ui::TextAlignment::center);
    titleLabel_->setAccessibilityTraits(platform::ui::AccessibilityTraits::header());
    titleLabel_->setTextColor(platform::ui::Color::white());
    titleLabel_->setText(std::string(title));

    root->addSubview(collectionView_);
    collectionView_->makeConstraints([&](ConstraintMaker& make) { make.edges().equalTo(root); });
    collectionView_->setBackgroundColor(platform::ui::Color::clear());
    // Must come before the first dequeue in cellForItem(), which uses the same identifier.
    collectionView_->registerClass<SubprofileAvatarCollectionViewCell>(SubprofileAvatarCollectionViewCell::reuseIdentifier());
    auto self = std::static_pointer_cast<SubprofileAvatarListViewController>(shared_from_this());
    collectionView_->setDataSource(std::static_pointer_cast<platform::ui::CollectionViewDataSource>(self));
    collectionView_->setDelegate(std::static_pointer_cast<platform::ui::CollectionViewDelegate>(self));
    collectionView_->setAlwaysBounceVertical(true);
    collectionView_->setClipsToBounds(false);

    // Added after the collection view so that the indicator is drawn on top of it.
    root->addSubview(loadingIndicator_);
    loadingIndicator_->makeConstraints([&](ConstraintMaker& make) { make.center().equalTo(root); });
}

void SubprofileAvatarListViewController::viewDidAppear(bool animated) {
    ViewController::viewDidAppear(animated);
    if (userStateUpdater) {
        emitScreenViewEventAfterUpdatingUserState(
            screenEmitter_, std::make_shared<SubprofilesScreenAnalyticsGTM>(SubprofilesScreenAnalytics::avatarList(analyticsContext_)),
            userStateUpdater);
    }
}

// Redoes everything that depends on the width. The metrics go into the view model first, because
// the flow layout and the insets are read from it, and the title gets its text style before it is
// measured, because its height decides the top inset.
void SubprofileAvatarListViewController::viewDidLayoutSubviews() {
    ViewController::viewDidLayoutSubviews();
    const double width = collectionView_->frame().size.width;
    viewModel_->setLayout(SubprofileAvatarListLayout(traitCollection(), width));
    const SubprofileLayout base(traitCollection(), width);
    titleLabel_->setPlumeTextStyleName(base.titleTextStyle);
    forceRefresh(*titleLabel_);
    // The label is inset by 16 on each side, so it is measured at 32 less than the full width; at
    // the full width, text that wraps could be measured too short.
    const double h = titleLabel_->systemLayoutSizeFitting({width - 32, 0}).height;
    auto collection = std::static_pointer_cast<View>(collectionView_);
    // Remaking drops the constraints that held the previous height. The negative offset puts the
    // title above the first row, in the space the content inset opens. For a height of 40 it runs
    // from -72 to -32, and the inset of 112 leaves 40 above it and 32 below.
    titleLabel_->remakeConstraints([&](ConstraintMaker& make) {
        make.leading().trailing().equalTo(collection).inset(16);
        make.centerX().equalTo(collection);
        make.top().equalTo(collection).offset(-(h + 32));
    });
    // Matches the constraints; max() keeps the width from going negative while the view is
    // narrower than 32.
    titleLabel_->setFrame({{16, -(h + 32)}, {std::max(0.0, width - 32), h}});
    collectionView_->setContentInset({h + 72, 0, 0, 0});
    // Swaps the flow layout only when the metrics differ. A new layout makes the collection view
    // lay itself out again, so swapping on every pass could keep setting off further passes.
    if (appliedLayout_ != viewModel_->layout()) {
        appliedLayout_ = viewModel_->layout();
        auto flow = std::make_shared<platform::ui::CollectionViewFlowLayout>();
        flow->itemSize = appliedLayout_->itemSize;
        flow->minimumInteritemSpacing = appliedLayout_->interItemSpacing;
        flow->minimumLineSpacing = appliedLayout_->lineSpacing;
        collectionView_->setCollectionViewLayout(flow, false);
    }

    const auto& root = view();
    // The superview test keeps later passes from adding the header and its constraints again.
    if (!headerView_->superview()) {
        root->addSubview(headerView_);
        // An accessible container would hide its children from assistive technology, so only the
        // label inside is an element.
        headerView_->setIsAccessibilityElement(false);
        headerView_->setBackgroundColor(subprofileBackgroundColor());
        auto safeArea = root->safeAreaLayoutGuide();
        headerView_->makeConstraints([&](ConstraintMaker& make) {
            make.top().leading().trailing().equalTo(root);
            make.bottom().equalTo(safeArea->topAnchor());
        });
        navigationItem().titleView = headerView_;
        headerView_->addSubview(headerTitleLabel_);
        headerTitleLabel_->setNumberOfLines(0);
        headerTitleLabel_->setTextAlignment(platform::ui::TextAlignment::center);
        headerTitleLabel_->setTextColor(platform::ui::Color::white());
        headerTitleLabel_->setText(std::string(title));
        headerTitleLabel_->setAccessibilityTraits(platform::ui::AccessibilityTraits::header());
        headerTitleLabel_->setIsAccessibilityElement(true);
        headerTitleLabel_->setPlumeTextStyleName(plume::PlumeTextStyleName::headlineLarge);
        auto header = headerView_;
        headerTitleLabel_->makeConstraints([&](ConstraintMaker& make) { make.centerX().centerY().equalTo(header); });
        // No scroll may have happened yet, so the handler is called by hand to give the header its
        // first shown or hidden state.
        scrollViewDidScroll(*collectionView_);
    }
}

void SubprofileAvatarListViewController::didDismissViewController(
    const std::shared_ptr<platform::ui::ViewController>& controller) {
    if (auto d = delegate.lock())
        d->didDismissViewController(controller);
}

std::size_t SubprofileAvatarListViewController::numberOfSections(platform::ui::CollectionView&) {
    return viewModel_->numberOfSection();
}

std::size_t SubprofileAvatarListViewController::numberOfItems(platform::ui::CollectionView&, std::size_t section) {
    return viewModel_->numberOfItemsFor(section);
}

// A cell of an unexpected type is returned as dequeued, without being configured.
std::shared_ptr<platform::ui::CollectionViewCell>
SubprofileAvatarListViewController::cellForItem(platform::ui::CollectionView& collection, const IndexPath& indexPath) {
    const auto& id = SubprofileAvatarCollectionViewCell::reuseIdentifier();
    auto cell = collection.dequeueReusableCell(id, indexPath);
    if (platform::ui::cellAs<SubprofileAvatarCollectionViewCell>(cell, indexPath.section, id))
        viewModel_->configure(*cell, indexPath);
    return cell;
}

// Answered per section and not set once on the flow layout, since the two sections differ in top
// and bottom inset.
std::optional<platform::ui::EdgeInsets>
SubprofileAvatarListViewController::insetForSection(platform::ui::CollectionView&, platform::ui::CollectionViewLayout&,
                                                    std::size_t section) {
    return viewModel_->sectionInsetFor(section);
}

// A tap that matches no avatar, or that arrives after the delegate has gone, is dropped.
void SubprofileAvatarListViewController::didSelectItem(platform::ui::CollectionView&, const IndexPath& indexPath) {
    if (auto avatar = viewModel_->avatarFor(indexPath)) {
        if (auto d = delegate.lock())
            d->didSelectAvatar(*avatar);
    }
}

// Offsets start negative because of the top inset and rise as the content moves up: with the bar's
// lower edge at 91, the header is hidden at -117 and shown from -116. The title's lower edge lies
// at -32, so the switch comes when that edge is 7 points above the bar's, whatever the title's
// height. Without a navigation controller the bar counts as 0 and the limit is -25.
void SubprofileAvatarListViewController::scrollViewDidScroll(platform::ui::ScrollView& scrollView) {
    const double y = scrollView.contentOffset().y;
    double m = 0;
    if (auto navigation = navigationController())
        m = navigation->navigationBar()->frame().maxY();
    const bool hidden = y < -(m + 25);
    headerView_->setHidden(hidden);
    headerTitleLabel_->setHidden(hidden);
}

// ---- coordinator

std::shared_ptr<SubprofileAvatarListCoordinator> SubprofileAvatarListCoordinator::create(const VelkScreenType& screenType) {
    // The edited record is required as well as the right case, because didSelectAvatar() and
    // createSubprofile() dereference it unchecked.
    const auto* info = screenType.is(VelkScreenType::Case::subprofileAvatarList) ? screenType.asAvatarList() : nullptr;
    if (!info || !info->context.editedSubprofile()) {
        return nullptr;
    }
    auto coordinator = std::make_shared<SubprofileAvatarListCoordinator>(Token{}, screenType, info->context,
                                                                         info->isChild, info->images);
    // Done after construction because the weak delegate needs the coordinator's shared_ptr to
    // exist. Without it, taps would be dropped in didSelectItem().
    coordinator->subprofileAvatarListViewController_->delegate = coordinator;
    return coordinator;
}

void SubprofileAvatarListCoordinator::installMaker() {
    VelkCoordinatorMakers::install(VelkScreenType::Case::subprofileAvatarList,
                                   [](const VelkScreenType& type) -> std::shared_ptr<VelkScreenCoordinator> {
                                       return create(type);
                                   });
}

SubprofileAvatarListCoordinator::SubprofileAvatarListCoordinator(Token, VelkScreenType screenType,
                                                                 SubprofileScreenContext context, bool isChild,
                                                                 const std::vector<restkit::Image>& avatars)
    : screenType_(std::move(screenType)),
      subprofileAvatarListViewController_(SubprofileAvatarListViewController::create(
          std::make_shared<SubprofileAvatarListViewModel>(avatars),
          context.editMode() ? SubprofilesScreenAnalytics::Context::edit : SubprofilesScreenAnalytics::Context::create)),
      screenContext_(std::move(context)), isChildProfile_(isChild) {}

// Lets the reply callbacks refer to the coordinator without owning it. It needs an existing
// shared_ptr, so the constructor cannot call it.
std::weak_ptr<SubprofileAvatarListCoordinator> SubprofileAvatarListCoordinator::weakSelf() {
    return std::static_pointer_cast<SubprofileAvatarListCoordinator>(shared_from_this());
}

// The choice is written before any navigation, since the year of birth screen is handed the same
// record.
void SubprofileAvatarListCoordinator::didSelectAvatar(const restkit::Image& avatar) {
    auto& e = *screenContext_.editedSubprofile();
    if (avatar.id) {
        e.pendingAvatarId = subprofiles::parseInteger(*avatar.id);
    }
    e.pendingAvatarURL = avatar.url;
    // Alt text wins; the accessibility text is the fallback when there is none.
    e.pendingAvatarAccessibilityText = avatar.altText ? avatar.altText : avatar.accessibilityText;
    // Tested before the child flag, so editing a child's sub-profile also goes back and does not
    // continue to the year of birth. Nothing is sent to the service on this path.
    if (screenContext_.editMode()) {
        if (auto navigation = subprofileAvatarListViewController_->navigationController())
            navigation->popViewController(true);
        return;
    }
    if (isChildProfile_) {
        performStandardNavigationRouting(VelkScreenType::subprofileYOBInput(screenContext_.editedSubprofile()).toLink(),
                                         true, VelkRoutingPresentType::navPush());
        return;
    }
    createSubprofile();
}

// The flag goes up only after the name check, so a refused attempt does not use up the one request
// this coordinator sends.
void SubprofileAvatarListCoordinator::createSubprofile() {
    if (isCreatingSubprofile_)
        return;
    const auto& e = *screenContext_.editedSubprofile();
    // Without a valid name the service would get an empty one: refuse instead.
    if (!e.pendingName || !e.validator().name().validate(e.pendingName)) {
        showCreateFailure();
        return;
    }
    isCreatingSubprofile_ = true;
    subprofileAvatarListViewController_->setLoadingIndicator(true);
    // The false after the name and the two nullopts stand where the channel filter coordinator
    // passes true, the birth year and the channel filter.
    subprofileCancellable_ = reply_.join().sink(
        SubprofilesManager::shared()->createSubprofile(*e.pendingName, false, std::nullopt, std::nullopt, e.avatarId(),
                                                       e.avatarURL(), e.avatarAccessibilityText(), false),
        weakSelf(),
        [](SubprofileAvatarListCoordinator& self, const restkit::Subprofile&) {
            if (auto navigation = self.subprofileAvatarListViewController_->navigationController())
                navigation->popToRootViewController(true);
        },
        [](SubprofileAvatarListCoordinator& self, const SubprofilesError&) { self.showCreateFailure(); });
}

// Serves both the refused name and the failed request. The action holds the screen weakly, so the
// alert does not keep it alive, and the pop is skipped if the screen has gone.
void SubprofileAvatarListCoordinator::showCreateFailure() {
    std::weak_ptr<SubprofileAvatarListViewController> screen = subprofileAvatarListViewController_;
    auto ok = platform::ui::AlertAction::create("Ok", platform::ui::AlertActionStyle::cancel,
                                                [screen](platform::ui::AlertAction&) {
                                                    if (auto s = screen.lock())
                                                        if (auto navigation = s->navigationController())
                                                            navigation->popToRootViewController(true);
                                                });
    displayAlertMessage(std::string(GenericError::title), std::string(GenericError::message),
                        subprofileAvatarListViewController_, nullptr, nullptr, platform::ui::AlertControllerStyle::alert,
                        std::vector<std::shared_ptr<platform::ui::AlertAction>>{ok});
}

// Last step of the dismissal path from the view controller: the coordinator reports itself, not
// the controller, to its own delegate.
void SubprofileAvatarListCoordinator::didDismissViewController(const std::shared_ptr<platform::ui::ViewController>&) {
    if (auto d = delegate.lock())
        d->didRequestDismiss(std::static_pointer_cast<VelkCoordinator>(shared_from_this()));
}

} // namespace tovix
