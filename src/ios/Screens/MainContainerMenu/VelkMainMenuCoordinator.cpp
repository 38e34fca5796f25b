/*
 * Links and menu answers take two separate paths through this code. A tapped entry or start() only
 * assigns frontViewLink_; the subscription made in create() picks the link up on the main queue,
 * closes the menu, opens the link and puts the resulting screen in front. The menu path runs from
 * fetchMenu through the endpoint load and back into fetchMenu's own callback, which either asks
 * again or filters the items, stores them and announces the end of the fetch. The paths meet in
 * the splash coordinator: the first puts it in front, the second reports to it while it is the
 * first child.
 */
#include "src/ios/Screens/MainContainerMenu/VelkMainMenuCoordinator.hpp"

#include <map>
#include <string>

#include "platform/core/RawValue.hpp"
#include "platform/dispatch/Dispatch.hpp"
#include "platform/ui/MainThread.hpp"
#include "restkit/src/tovix/Endpoints/Endpoint.hpp"
#include "src/ios/Screens/MainContainerMenu/Cells/VelkMainMenuCells.hpp"
#include "src/ios/Screens/VelkApps/VelkMoreAppsCoordinator.hpp"
#include "src/ios/Screens/WebView/VelkWebExternalCoordinator.hpp"
#include "src/shared/Core/TovixAPIContext.hpp"
#include "src/shared/Routing/SubprofileRouting.hpp"
#include "src/shared/Routing/VelkRootCoordinator.hpp"
#include "src/shared/Subprofiles/ChildChannels.hpp"
#include "src/shared/Subprofiles/SubprofilesManager.hpp"
#include "src/shared/Subprofiles/UnstructuredEventParametersValues.hpp"

namespace tovix {

std::shared_ptr<VelkMainMenuItemHolder> VelkMainMenuItemHolder::shared() {
    // The local static is built once, on the first call, and every caller shares that object, so a
    // list stored by one is seen by the others.
    static const auto holder = std::make_shared<VelkMainMenuItemHolder>();
    return holder;
}

// Goes one level deep: only direct children are compared, and a child that stays is copied with
// whatever it holds. An item with no child list keeps none, while an item whose single child is
// "parental-filter" ends with an empty list, not an absent one.
std::vector<restkit::NavigationMainMenuItem>
itemsWithoutParentalFilter(const std::vector<restkit::NavigationMainMenuItem>& items) {
    std::vector<restkit::NavigationMainMenuItem> out;
    out.reserve(items.size());
    for (const auto& item : items) {
        std::optional<std::vector<restkit::NavigationMainMenuItem>> children;
        if (item.items) {
            children.emplace();
            for (const auto& c : *item.items)
                if (c.id != "parental-filter")
                    children->push_back(c);
        }
        out.emplace_back(item.id, item.title, item.accessibilityText, item.logoUrl, item.path,
                         std::move(children), item.images);
    }
    return out;
}

std::optional<std::string> navButtonUEForActiveSubprofile(const SubprofilesManager& subprofilesManager,
                                                          const VelkScreenTypeResolver& resolver,
                                                          const VelkLink& link) {
    const auto& active = subprofilesManager.activeSubprofileWithSegment();
    if (!active)
        return std::nullopt;
    auto screenType = resolver.resolveLinkToScreenType(link);
    if (!screenType)
        return std::nullopt;
    const auto destination = subprofileLinkDestination(*screenType);
    // The first argument is a destination, so this picks the overload that looks the value up, not
    // this function again. That overload may know no value for the destination, which is passed on
    // as nullopt.
    auto value = tovix::navButtonUEForActiveSubprofile(destination, *active, subprofilesManager.parentalFilterType());
    if (!value)
        return std::nullopt;
    return std::string(platform::rawValue(*value));
}

// Set-up takes two steps because shared_from_this() works only once a shared_ptr owns the object:
// the constructor fills the fields, then the delegate and the subscription, which both need a
// shared pointer, are added here. A coordinator made through the public constructor alone has
// neither, so links assigned to it would not be routed.
std::shared_ptr<VelkMainMenuCoordinator>
VelkMainMenuCoordinator::create(std::shared_ptr<const VelkConfig> velkConfig,
                                std::shared_ptr<VelkLocalStorage> localStorage,
                                std::shared_ptr<const VelkParentalFilterChannelIdProvider> provider) {
    platform::ui::requireMainThread("VelkMainMenuCoordinator", "init");
    if (!velkConfig)
        velkConfig = VelkConfig::shared();
    if (!localStorage)
        localStorage = VelkLocalStorage::shared();
    if (!provider)
        provider = SubprofilesManager::shared();
    auto coordinator = std::make_shared<VelkMainMenuCoordinator>(
        std::move(velkConfig), std::move(localStorage), std::move(provider));
    coordinator->mainMenuVC_->setDelegate(std::shared_ptr<VelkMainMenuViewControllerDelegate>(coordinator));
    coordinator->subscribeFrontView();
    return coordinator;
}

VelkMainMenuCoordinator::VelkMainMenuCoordinator(
    std::shared_ptr<const VelkConfig> velkConfig, std::shared_ptr<VelkLocalStorage> localStorage,
    std::shared_ptr<const VelkParentalFilterChannelIdProvider> provider)
    : velkConfig_(std::move(velkConfig)), localStorage_(std::move(localStorage)),
      parentalFilterChannelIdProvider_(std::move(provider)),
      mainMenuVC_(VelkMainMenuViewController::create()) {}

std::shared_ptr<VelkMainMenuCoordinator> VelkMainMenuCoordinator::self() {
    return std::static_pointer_cast<VelkMainMenuCoordinator>(shared_from_this());
}

// Builds a fresh context on each call while none is set. A context given to setMenuContext
// therefore counts from the next fetch on, not for a request already under way.
std::shared_ptr<const restkit::Context> VelkMainMenuCoordinator::menuContext() const {
    if (menuContext_)
        return menuContext_;
    return std::make_shared<TovixAPIContext>();
}

void VelkMainMenuCoordinator::setEventSources(std::shared_ptr<SubprofilesManager> subprofilesManager,
                                              std::shared_ptr<const VelkConfigProvider> config) {
    eventSubprofilesManager_ = std::move(subprofilesManager);
    eventConfig_ = std::move(config);
}

void VelkMainMenuCoordinator::subscribeFrontView() {
    // The subscription is kept in cancellables_, a member of this object, so the closure holds a
    // weak pointer; a shared one would keep the coordinator alive through its own field.
    std::weak_ptr<VelkMainMenuCoordinator> weak = self();
    frontViewLink_.publisher()
        .receive(platform::dispatch::DispatchQueue::main())
        .sink([weak](const std::optional<VelkLink>& link) {
            // The field starts as nullopt, which names no screen and is passed over.
            if (!link)
                return;
            if (auto me = weak.lock())
                me->showFrontViewScreen(*link, true);
        })
        .store(cancellables_);
}

void VelkMainMenuCoordinator::showMenu() {
    mainMenuVC_->showMenu(true);
}

void VelkMainMenuCoordinator::hideMenu() {
    mainMenuVC_->hideMenu(true);
}

void VelkMainMenuCoordinator::start() {
    platform::ui::requireMainThread("VelkMainMenuCoordinator", "start");
    // Routed only in a later main-queue turn, so the splash need not be a child yet when fetchMenu
    // looks for it just below.
    frontViewLink_ = VelkScreenType::splash().toLink();
    fetchMenu(true);
}

void VelkMainMenuCoordinator::didRequestTryAgain() {
    platform::ui::requireMainThread("VelkMainMenuCoordinator", "didRequestTryAgain");
    networkRetriesRemaining_ = networkRetriesThreshold;
    fetchMenu(true);
}

// The first request of a cycle is free, each further one costs a retry. With a threshold of 5,
// fetchMenu(true) sends request 1 at 5 left; five failures then call fetchMenu(false), which
// counts 4, 3, 2, 1, 0 and sends requests 2 to 6. The sixth failure finds 0 left, tells the splash
// and sends nothing more.
void VelkMainMenuCoordinator::fetchMenu(bool resetNetworkRetries) {
    auto children = childCoordinators();
    // Only the first child is looked at. The pointer is null when there is no child or the first
    // is another screen, and the fetch then runs without reporting its progress.
    auto splash =
        children.empty() ? nullptr : std::dynamic_pointer_cast<VelkSplashCoordinator>(children.front());
    if (resetNetworkRetries)
        networkRetriesRemaining_ = networkRetriesThreshold;
    if (networkRetriesRemaining_ <= 0) {
        if (splash)
            splash->failedServerContact();
        return;
    }
    if (!resetNetworkRetries)
        networkRetriesRemaining_ = std::max(0, networkRetriesRemaining_ - 1);
    if (splash)
        splash->commencedServerContact();
    // Only the latest request answers: a newer cycle owns the menu and the retries.
    fetchMainMenuItemsVelkRestKit(menuReply_.latest(weakSelf(), [](VelkMainMenuCoordinator& me, const MenuResult& result) {
        if (!result.isSuccess()) {
            me.fetchMenu(false);
            return;
        }
        // The list passes two filters before anyone sees it: the "parental-filter" children go
        // first, then the gate drops what the channel provider does not show. The holder and the
        // view model get the same filtered list, so the browse page and the menu agree.
        auto filtered = itemsWithoutParentalFilter(result.value());
        ChildGate::ofChannels(me.parentalFilterChannelIdProvider_)->keepShown(filtered);
        VelkMainMenuItemHolder::shared()->items = filtered;
        me.mainMenuVC_->setViewModel(VelkMainMenuViewModel::create(filtered, SubprofilesManager::shared()));
        // Set last, so that whoever reacts to the finished fetch finds the holder and the table
        // already filled.
        me.currentFrontView_ = VelkFrontViewType::mainMenuFetchFinished();
    }));
}

void VelkMainMenuCoordinator::fetchMainMenuItemsVelkRestKit(std::function<void(MenuResult)> completion) {
    // The caller's completion hops to the main queue itself (the reply helper's).
    auto deliver = [completion](MenuResult result) { completion(result); };
    // A child asks for its channels as every request of a child does; "0" is every channel.
    const std::string channels =
        ChildGate::ofChannels(parentalFilterChannelIdProvider_)->channelQuery().value_or("0");
    auto context = menuContext();
    auto resource = context ? restkit::Endpoint::NavigationMainMenuList(channels, "personalize,a-z", *context)
                            : std::nullopt;
    if (!resource) {
        // Nothing would ever answer: count it as a failed attempt.
        deliver(MenuResult::failure(TovixServerIOSError::unableToLoad()));
        return;
    }
    // Each loader error is folded into the single unableToLoad case, so the retry logic treats a
    // time-out and a bad answer alike. On success only the list's items travel on.
    resource->load([deliver](platform::Result<restkit::NavigationMainMenuList, restkit::LoaderError> result) {
        if (auto list = result.valuePtr())
            deliver(MenuResult::success(list->items));
        else
            deliver(MenuResult::failure(TovixServerIOSError::unableToLoad()));
    });
}

// The menu closes before the link is opened, whatever the outcome, so a refused link closes it
// too. The splash link from start() takes this same route.
void VelkMainMenuCoordinator::showFrontViewScreen(const VelkLink& link, bool animated) {
    hideMenu();
    // A menu entry whose link waits on its remap answer is shown once the answer is kept; a link
    // handed over with its opening (a deep link) is not resolved again.
    std::weak_ptr<VelkMainMenuCoordinator> weak = self();
    open(link, animated, VelkRoutingPresentType::navReplace(false),
         [weak](const RoutingResult& result, const std::optional<VelkOpening>& opening) {
             if (auto me = weak.lock())
                 me->frontViewScreenRouted(result, opening);
         });
}

void VelkMainMenuCoordinator::frontViewScreenRouted(const RoutingResult& result,
                                                    const std::optional<VelkOpening>& opening) {
    // The viewer is moved only when the error is shutToChild, the opening is known and the front
    // shows the splash or nothing. The same result still goes through processRoutingResult below,
    // whether or not this applied.
    if (!result && result.error().kind() == VelkCoordinatorError::Case::shutToChild && opening && !drawsAScreen())
        landOnTheInitialScreen(*opening);
    std::weak_ptr<VelkMainMenuCoordinator> weak = self();
    processRoutingResult(result, ErrorMessage{"Loading Error", "Something went wrong loading selection."},
                         [weak](std::shared_ptr<VelkCoordinator> coordinator) {
                             auto me = weak.lock();
                             auto screen = std::dynamic_pointer_cast<VelkScreenCoordinator>(coordinator);
                             if (!me || !screen)
                                 return;
                             // Both delegates are in place before start(), so that nothing the
                             // screen reports while starting is lost; the splash's delegate is how
                             // RETRY gets back to didRequestTryAgain. The front view is announced
                             // only after start() has run.
                             me->setAsDismissalDelegate(screen);
                             if (auto splash = std::dynamic_pointer_cast<VelkSplashCoordinator>(screen))
                                 splash->delegate = std::shared_ptr<VelkSplashCoordinatorDelegate>(me);
                             screen->start();
                             me->currentFrontView_ = VelkFrontViewType::screen(screen->screenType());
                         });
}

bool VelkMainMenuCoordinator::drawsAScreen() const {
    auto top = mainMenuVC_->navController()->topViewController();
    return top && !std::dynamic_pointer_cast<VelkSplashViewController>(top);
}

// A refusal leaves the viewer where they were; with only the splash there (the menu restarted
// for a newly chosen profile, whose kept link is refused), that is the profile's landing screen.
void VelkMainMenuCoordinator::landOnTheInitialScreen(const VelkOpening& refused) {
    // Without an app coordinator there is nobody to present the landing screen, and the front
    // stays as it is.
    auto root = appCoordinator();
    if (!root)
        return;
    // The landing screen refused as well would only be asked for again.
    if (root->isSubprofileInitialScreen(refused.screenType))
        return;
    root->presentSubprofileInitialScreen();
}

void VelkMainMenuCoordinator::didSelectMenuItem(const VelkLink& link) {
    platform::ui::requireMainThread("VelkMainMenuCoordinator", "didSelectMenuItem");
    // This only schedules the navigation; the event below is emitted within this call, before the
    // front view changes.
    frontViewLink_ = link;
    auto manager = eventSubprofilesManager_ ? eventSubprofilesManager_ : SubprofilesManager::shared();
    // Held as a shared_ptr for the whole call, because the emitter takes the configuration by
    // reference.
    std::shared_ptr<const VelkConfigProvider> config = eventConfig_;
    if (!config)
        config = VelkConfig::shared();
    emitUnstructuredEvent(UEEventName::napTap, manager, *config, link);
}

// Nothing is sent unless the link, the manager, the home-screen value and the nav-button value are
// all present, so an event never goes out with only one of its two parameters. The coordinator
// passes itself as the resolver that turns the link into a screen type.
void VelkMainMenuCoordinator::emitUnstructuredEvent(
    UEEventName event, const std::shared_ptr<SubprofilesManager>& subprofilesManager,
    const VelkConfigProvider& velkConfig, const std::optional<VelkLink>& link) {
    if (!link || !subprofilesManager)
        return;
    auto homescreen = subprofilesManager->homeScreenUEtModuleIDForActiveSubprofile();
    if (!homescreen)
        return;
    auto navButton = navButtonUEForActiveSubprofile(*subprofilesManager, *this, *link);
    if (!navButton)
        return;
    std::map<std::string, std::string> parameters{
        {std::string(platform::rawValue(UEParametersKeys::navButton)), *navButton},
        {std::string(platform::rawValue(UEParametersKeys::homescreen)), *homescreen}};
    emitUnstructuredEventIfEnabled(velkConfig, platform::rawValue(event), parameters, false);
}

// Has to run before the first menu container loads its view, since loadView builds from the
// registered layouts. The factory calls create() without arguments, so a coordinator made through
// it works on the shared configuration, storage and sub-profile manager.
void installAppShell() {
    registerVelkMainMenuViewControllerLayout();
    registerVelkMainMenuCellLayouts();
    registerVelkSplashViewControllerLayout();
    installVelkSplashCoordinatorMaker();
    installVelkWebExternalCoordinatorMaker();
    installVelkMoreAppsCoordinatorMaker();
    VelkMainMenuCoordinating::setFactory(
        []() -> std::shared_ptr<VelkMainMenuCoordinating> { return VelkMainMenuCoordinator::create(); });
}

} // namespace tovix
