/*
 * Gives the rails screens their shared behaviour: reloads on appearance, link routing, the
 * watchlist button, and two loads that feed a screen's joined update. User data is reached through
 * the user-managing interface, whose shared form wraps the process-wide user manager and whose
 * facade makes the watchlist and recent-video calls. Callbacks that outlive a call hold the
 * coordinator weakly, so a pending answer does not keep a closed screen alive. A watchlist tap
 * resolves the link, the user and then the show id before the change runs, and a successful change
 * reloads the user-dependent content. The watchlist publisher at the end belongs to the content
 * provider and uses no coordinator state.
 */
#include "src/ios/Components/AggregationlLayout/VelkAggregationCoordinator.hpp"

#include <iostream>

#include "platform/reactive/Operators.hpp"
#include "platform/reactive/Sources.hpp"
#include "platform/ui/AccessibilityBus.hpp"
#include "restkit/src/tovix/Endpoints/Endpoint.hpp"
#include "src/ios/Application/Core/VelkUserManager.hpp"
#include "src/ios/Screens/Channel/VelkChannelContentProviderProtocolError.hpp"
#include "src/shared/Core/TovixAPIContext.hpp"
#include "src/shared/Core/VelkLocalStorage.hpp"
#include "src/shared/Routing/VelkScreenType.hpp"
#include "src/shared/Routing/VelkSearchNavItemDisplaying.hpp"
#include "src/ios/Application/Core/VelkShowCoordinating.hpp"
#include "src/shared/Subprofiles/ChildChannels.hpp"
#include "src/shared/Subprofiles/SubprofilesManager.hpp"

namespace tovix {

namespace {

using platform::dispatch::DispatchQueue;

class SharedUserManager : public VelkAggregationUserManaging {
public:
    // The caller must pass a non-null manager, since the methods call through it unchecked;
    // shared() tests for null before it builds this.
    explicit SharedUserManager(std::shared_ptr<VelkUserManager> manager) : manager_(std::move(manager)) {}
    void isUserLoggedIn(std::function<void(bool)> completion) override { manager_->isUserLoggedIn(std::move(completion)); }
    std::optional<std::string> gigyaIdentifier() const override { return manager_->gigyaIdentifier(); }
    // The user manager is itself the user-data facade, so the returned pointer shares ownership of
    // the same object. A null facade, which callers check for, can therefore only come from
    // another implementation of the interface.
    std::shared_ptr<VelkQuilloInteractable> quillo() override { return manager_; }

private:
    std::shared_ptr<VelkUserManager> manager_;
};

} // namespace

std::shared_ptr<VelkAggregationUserManaging> VelkAggregationUserManaging::shared() {
    auto manager = VelkUserManager::shared();
    if (!manager)
        return nullptr;
    return std::make_shared<SharedUserManager>(std::move(manager));
}

// Relies on the coordinator already being owned by a shared_ptr, so it cannot be used from a
// constructor. The cast is needed because the shared pointer comes from a base class.
std::shared_ptr<VelkAggregationCoordinator> VelkAggregationCoordinator::aggregationSelf() {
    return std::dynamic_pointer_cast<VelkAggregationCoordinator>(shared_from_this());
}

void VelkAggregationCoordinator::viewDidAppear() {
    auto manager = aggregationUserManager();
    if (!manager)
        return;
    std::weak_ptr<VelkAggregationCoordinator> weak = aggregationSelf();
    // The login answer is ignored on purpose; the call matters because it refreshes the user state
    // before the loads read it.
    manager->isUserLoggedIn([weak](bool) {
        // A signed-out viewer gets the user-dependent loads as well.
        if (auto strong = weak.lock())
            strong->performUserDependentNetworkApiCalls();
        // Locked a second time because the first strong reference ended with its if statement, and
        // the loads just started may have led to the coordinator's release.
        if (auto strong = weak.lock())
            strong->loadMessagesAndDisplay();
    });
}

void VelkAggregationCoordinator::didSelectNavigationLink(const VelkLink& link) {
    // A channel page passes its search setting on to a show page it opens.
    std::weak_ptr<VelkAggregationCoordinator> weak = aggregationSelf();
    performStandardNavigationRouting(link, true, VelkRoutingPresentType::navPush(),
                                     [weak](std::shared_ptr<VelkCoordinator> created) {
                                         auto self = weak.lock();
                                         auto page = std::dynamic_pointer_cast<VelkSearchNavItemDisplaying>(created);
                                         // Three things must hold before the setting is copied:
                                         // this coordinator is still alive, its own screen is a
                                         // channel, and the created page both coordinates a show
                                         // and can display the search item. Any other destination
                                         // keeps its own setting. The order matters too, as self
                                         // is tested before screenType() is called on it.
                                         if (self && page && self->screenType().is(VelkScreenType::Case::channel) &&
                                             std::dynamic_pointer_cast<VelkShowCoordinating>(created))
                                             page->setShouldDisplaySearchNavItem(self->shouldDisplaySearchNavItem());
                                     });
}

void VelkAggregationCoordinator::handleMessageActionLink(const VelkLink& link) {
    // The empty callback means the opened page receives no settings from this screen, unlike a
    // navigation link, which may hand on the search item.
    performStandardNavigationRouting(link, true, VelkRoutingPresentType::navPush(), {});
}

analytics::ModuleEventContext VelkAggregationCoordinator::watchlistModuleEvent(VelkWatchlistAction action,
                                                                               const std::optional<std::string>& showTitle) const {
    using namespace analytics;
    bool add = action == VelkWatchlistAction::add;
    ModuleEventContext::Arguments a{
        .event = Event::module::interact,
        .interactedElement = InteractedElement::button(add ? "add_to_watch_list" : "remove_from_watch_list"),
        .category = PredefinedOrCustomName<ModuleCategory>::predefined(ModuleCategory::module),
        .label = add ? PredefinedOrCustomName<ModuleLabel>::predefined(ModuleLabel::add_to_watch_list)
                     : PredefinedOrCustomName<ModuleLabel>::custom("remove_from_watch_list"),
        .action = PredefinedOrCustomName<ModuleAction>::custom("interact"),
        .property = add ? "added" : "removed",
        .userConsent = SubprofilesManager::shared()->userConsent(),
        .uri = "tovix://show/" + showTitle.value_or(""),
        .canonicalURL = velkConfig()->analyticsBaseUri,
        .contentSource = ContentSourceType::predefined(ContentSource::tovix),
        .screenType = "show",
        .contentType = ContentType::predefined(PredefinedContentType::screen),
        .language = "EN",
        .humanReadableTitle = add ? "Add to watchlist" : "Remove from watchlist",
    };
    return ModuleEventContext(std::move(a));
}

// Checks run from cheapest to slowest: link, user manager, signed-in identity, and only then a
// network load, which is skipped when the caller already knows the show id. The early failures
// answer false before this method returns, while the later outcomes arrive asynchronously.
void VelkAggregationCoordinator::didTapWatchlistButton(const VelkLink& link, std::optional<std::uint64_t> showId,
                                                       std::optional<std::string> showTitle, VelkWatchlistAction action,
                                                       std::function<void(bool)> completion) {
    // The completion may be empty, and calling an empty std::function throws, hence the test here
    // and at the other places that call it.
    auto complete = [completion](bool ok) {
        if (completion)
            completion(ok);
    };
    // Made before the show id is looked at, so a link that yields no resource ends the tap with
    // false even when an id was passed.
    auto resource = restkit::Endpoint::ShowUsingHref(link.path, TovixAPIContext());
    if (!resource) {
        complete(false);
        return;
    }
    auto manager = aggregationUserManager();
    if (!manager) {
        complete(false);
        return;
    }
    // No identifier means signed out: the sign-up prompt is pushed and the button gets false at
    // once, because no change has been started.
    if (!manager->gigyaIdentifier()) {
        performStandardNavigationRouting(VelkScreenType::signUpPrompt(VelkSignUpPromptType::addToWatchlist).toLink(),
                                         true, VelkRoutingPresentType::navPush(), {});
        complete(false);
        return;
    }
    if (showId) {
        runWatchlistChange(*showId, manager, showTitle, action, completion);
        return;
    }
    std::weak_ptr<VelkAggregationCoordinator> weak = aggregationSelf();
    resource->load([weak, manager, showTitle, action, completion](platform::Result<restkit::Show, restkit::LoaderError> result) {
        // Moves to the main queue before the coordinator is locked, so the module event and the
        // change start on the same thread as they do when the id is known up front.
        DispatchQueue::main()->async([weak, manager, showTitle, action, completion, result] {
            // A failed load and a loaded show without an id both end up as an empty optional, so
            // one test covers the two cases.
            auto id = result ? result.value().showId() : std::nullopt;
            if (!id) {
                if (completion)
                    completion(false);
                return;
            }
            if (auto strong = weak.lock())
                strong->runWatchlistChange(*id, manager, showTitle, action, completion);
        });
    });
}

void VelkAggregationCoordinator::runWatchlistChange(std::uint64_t showId,
                                                    const std::shared_ptr<VelkAggregationUserManaging>& manager,
                                                    std::optional<std::string> showTitle, VelkWatchlistAction action,
                                                    std::function<void(bool)> completion) {
    // Emitted before the service is asked, so the event records the tap and not its success; a
    // change that later fails has still been counted.
    emitModuleEvent(analytics::Event::module::interact, watchlistModuleEvent(action, showTitle));
    auto quillo = manager->quillo();
    // The answer comes on a service thread: complete, reload and show on main (every tap's).
    auto answer = platform::dispatch::each(
        std::weak_ptr<VelkAggregationCoordinator>(aggregationSelf()),
        [action, completion](VelkAggregationCoordinator& self, const platform::Result<bool, VelkQuilloInteractError>& result) {
            bool ok = static_cast<bool>(result);
            if (completion)
                completion(ok);
            // A failure ends here, after the completion has heard false: nothing is reloaded, and
            // neither toast nor announcement appears.
            if (!ok)
                return;
            // The reload comes after a confirmed change, so the rails are fetched again once the
            // service has accepted the new watchlist state.
            self.performUserDependentNetworkApiCalls();
            auto experiment = self.watchListExperimentOne();
            bool add = action == VelkWatchlistAction::add;
            self.showToast(add ? experiment.addedNotificationText() : experiment.removedNotificationText(), 2.0,
                           platform::toast::ToastPosition::bottom);
            announceVoiceOver(add ? experiment.addedNotificationA11yText() : experiment.removedNotificationA11yText());
        });
    auto id = static_cast<std::int64_t>(showId);
    // A missing facade is fed through the same answer callback as a service failure, so the
    // completion has a single path to follow for both.
    if (!quillo) {
        answer(platform::Result<bool, VelkQuilloInteractError>::failure(VelkQuilloInteractError::general("no user-data service")));
        return;
    }
    if (action == VelkWatchlistAction::add)
        quillo->addWatchlistShow(id, answer);
    else
        quillo->removeWatchlistShow(id, answer);
}

void VelkAggregationCoordinator::announceVoiceOver(const std::string& message) {
    // The text is captured by value because the caller's string may be gone when the block runs
    // two seconds later.
    DispatchQueue::main()->asyncAfter(2.0, [message] { platform::ui::AccessibilityBus::shared().announce(message, true); });
}

// Fills the progress model with the viewer's recent videos. Without a user manager it returns
// before taking a part, so the join has nothing to wait for from this load.
void VelkAggregationCoordinator::fetchContinueWatchingEndpoint(const platform::dispatch::Join& join) {
    auto manager = aggregationUserManager();
    if (!manager)
        return;
    using Answer = platform::Result<VelkProgressValuesModel, VelkQuilloInteractError>;
    // Negative settings are raised to zero before the conversion; otherwise -1 would turn into
    // 18446744073709551615 as an unsigned limit.
    auto limit = static_cast<std::uint64_t>(std::max(0, velkConfig()->apiCollectionTruncationSize));
    auto quillo = manager->quillo();
    // Once this part is taken it has to be answered, which is why the missing-facade branch below
    // calls it with a failure. A failure also clears the progress model, so values from an earlier
    // load do not linger.
    auto part = join.part(std::weak_ptr<VelkAggregationCoordinator>(aggregationSelf()),
                          [](VelkAggregationCoordinator& self, const Answer& result) {
                              self.setProgressValuesModel(
                                  result ? std::make_shared<VelkProgressValuesModel>(result.value()) : nullptr);
                          });
    if (!quillo) {
        part(Answer::failure(VelkQuilloInteractError::general("no user-data service")));
        return;
    }
    quillo->listRecentVideoEntries(limit, false, std::move(part));
}

// All the early returns come before a part of the join is taken, so an absent id, a dismissed
// alert or an endpoint that cannot be made leaves nothing outstanding.
void VelkAggregationCoordinator::fetchProductAlertEndpoint(const platform::dispatch::Join& join,
                                                           const std::optional<std::string>& alertId) {
    if (!alertId)
        return;
    if (VelkLocalStorage::shared()->hasDismissedAlertId(*alertId))
        return;
    auto made = restkit::Endpoint::ProductAlert(*alertId, TovixAPIContext());
    // Stores null when no endpoint could be made, which also drops the loader of an earlier load.
    // The loader is then read back through the accessor, so the conformer's stored value decides
    // whether a load starts.
    setAlertLoader(made ? std::make_shared<restkit::Resource<restkit::ProductAlert>>(*made) : nullptr);
    auto loader = alertLoader();
    if (!loader)
        return;
    // A fresh resource per load: it is never busy, so its one answer always leaves the join.
    loader->load(shownAlertPart(aggregationSelf()->childGate(), join,
                                std::weak_ptr<VelkAggregationCoordinator>(aggregationSelf()),
                                [](VelkAggregationCoordinator& self, const restkit::ProductAlert& alert) {
                                    self.setAlertModel(alert);
                                }));
}

// Builds a publisher that captures the manager and title but not the provider, so it can be
// subscribed to after the provider is gone. The title is read now, when the publisher is built,
// and not at subscription.
platform::reactive::AnyPublisher<restkit::MixedCollection, platform::Error>
VelkAggregationContentProviderProtocol::fetchWatchlistCollection() const {
    using namespace platform::reactive;
    auto manager = userManager();
    if (!manager)
        return Fail<restkit::MixedCollection, platform::Error>(
                   platform::Error(VelkChannelContentProviderProtocolError::unableToCreateEndpointResource()))
            .eraseToAnyPublisher();
    auto title = watchlistExperiment().title();
    // A Future starts its work as soon as it is created. Wrapping it in Deferred delays the
    // request until someone subscribes and gives each subscriber a fresh one.
    return Deferred([manager, title] {
               using Watchlist = Future<restkit::MixedCollection, platform::Error>;
               return Watchlist([manager, title](Watchlist::Promise promise) {
                   auto quillo = manager->quillo();
                   // Checked at subscription time, and the promise must be fulfilled before
                   // returning or the subscriber would wait without an end.
                   if (!quillo) {
                       promise(platform::Result<restkit::MixedCollection, platform::Error>::failure(
                           platform::Error(VelkChannelContentProviderProtocolError::unableToCreateEndpointResource())));
                       return;
                   }
                   quillo->listWatchlistEntries([promise, title](platform::Result<VelkQuilloInteractable::Items,
                                                                                   VelkQuilloInteractError> result) {
                       if (result) {
                           // An empty watchlist is still a success: the collection is sent with
                           // its title and no items.
                           promise(platform::Result<restkit::MixedCollection, platform::Error>::success(
                               restkit::MixedCollection(title, std::string("/collection/watchlist"), result.value())));
                       } else {
                           platform::Error error(result.error());
                           std::cerr << "Error loading watchlist: " << error.localizedDescription() << std::endl;
                           promise(platform::Result<restkit::MixedCollection, platform::Error>::failure(error));
                       }
                   });
               });
           })
        .eraseToAnyPublisher();
}

} // namespace tovix
