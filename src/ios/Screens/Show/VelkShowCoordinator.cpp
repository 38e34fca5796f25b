/*
 * Takes a show page from its link to a rendered view model. Both start and the account
 * notifications lead to resolveEndpointForPath, which opens a join; the show request chains the
 * alert and recommendation requests onto that join, and render runs once the parts have left. The
 * answers meet in load_ and recommendationsModel_, from which renderViewModel builds one view
 * model for the screen. Watchlist status, series changes and automatic playback then work on the
 * view model the screen holds. Separate reply objects for page, series and watchlist status decide
 * which late answers still count, so a series choice does not cancel a page load.
 */
#include "src/ios/Screens/Show/VelkShowCoordinator.hpp"

#include <algorithm>
#include <charconv>
#include <iostream>

#include "platform/core/Text.hpp"
#include "platform/core/Url.hpp"
#include "platform/ui/ActivityViewController.hpp"
#include "platform/ui/Application.hpp"
#include "platform/ui/MainThread.hpp"
#include "platform/ui/PopoverPresentationController.hpp"
#include "restkit/src/tovix/Endpoints/Endpoint.hpp"
#include "src/ios/Application/Core/ExperimentAnalytics.hpp"
#include "src/ios/Application/Core/VelkUserManager.hpp"
#include "src/ios/Extensions/TextExtensions.hpp"
#include "src/ios/Screens/ContinueWatching/VelkWatchlistAction.hpp"
#include "src/ios/Screens/Show/ViewModel/VelkShowViewModel.hpp"
#include "src/shared/Core/RecommendationsService.hpp"
#include "src/shared/Core/ShowRecsModules.hpp"
#include "src/shared/Core/TovixAPIContext.hpp"
#include "src/shared/Subprofiles/ChildChannels.hpp"
#include "src/shared/Core/VelkUtil.hpp"
#include "src/shared/Routing/VelkCoordinatorMakers.hpp"
#include "src/shared/Routing/VelkRootCoordinator.hpp"
#include "src/shared/Subprofiles/SubprofilesManager.hpp"

namespace tovix {

namespace {

using platform::dispatch::DispatchQueue;
using platform::ui::AlertAction;
using platform::ui::AlertActionStyle;

// The player link inside a show link: the path from its first "video" component on.
std::optional<VelkLink> toPureVideoLink(const VelkLink& link) {
    // Splits on "/" and keeps empty components, so rejoining from the first "video" gives back the
    // rest of the path unchanged. For example "shows/abc/video/9" becomes the components shows,
    // abc, video, 9 and ends as "video/9". An empty path gives one empty component and so no link.
    std::vector<std::string> components;
    std::string::size_type start = 0;
    const auto& path = link.path;
    while (true) {
        auto end = path.find('/', start);
        components.push_back(path.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            break;
        // When the path ends in "/", start now equals its length; substr accepts that position and
        // yields a last empty component, after which the loop ends.
        start = end + 1;
    }
    // The word in any case, as routing reads it ("VIDEO" in a web address).
    auto first = std::find_if(components.begin(), components.end(),
                              [](const std::string& c) { return platform::lowercased(c) == "video"; });
    if (first == components.end())
        return std::nullopt;
    std::string pure;
    for (auto it = first; it != components.end(); ++it) {
        if (it != first)
            pure += "/";
        pure += *it;
    }
    // Only the path is narrowed; the image, title, accessibility text and user info travel on with
    // the new link.
    return VelkLink(pure, link.imageResource, link.title, link.accessibilityText, link.userInfo);
}

// Reads the whole text as a decimal or gives none: "42" and "+42" give 42, "-7" gives -7, while
// "", "+", "12a" and a number beyond 64 bits give none.
std::optional<std::int64_t> signedDecimal(const std::string& text) {
    std::int64_t value = 0;
    const char* begin = text.data();
    const char* end = begin + text.size();
    // std::from_chars takes a minus sign but no plus sign, so a leading "+" is stepped over first.
    if (begin != end && *begin == '+')
        ++begin;
    auto [ptr, ec] = std::from_chars(begin, end, value);
    // The ptr check refuses trailing characters: for "12a" from_chars succeeds with 12 but stops
    // at the "a".
    if (ec != std::errc() || ptr != end || begin == end)
        return std::nullopt;
    return value;
}

// Stricter than signedDecimal: for an unsigned type std::from_chars takes no sign at all, so "3"
// gives 3 while "-1", "+3", "3b" and an empty or absent text give none.
std::optional<std::uint64_t> unsignedDecimal(const std::optional<std::string>& text) {
    if (!text || text->empty())
        return std::nullopt;
    std::uint64_t value = 0;
    const char* end = text->data() + text->size();
    auto [ptr, ec] = std::from_chars(text->data(), end, value);
    if (ec != std::errc() || ptr != end)
        return std::nullopt;
    return value;
}

} // namespace

// ---- creation

VelkShowCoordinator::VelkShowCoordinator(
    VelkScreenType screenType, std::shared_ptr<VelkShowViewControlling> screen,
    std::shared_ptr<platform::notifications::NotificationCenter> notificationCenter)
    : localStorage(VelkLocalStorage::shared()), screenType_(std::move(screenType)), vc_(std::move(screen)),
      notificationCenter_(notificationCenter ? std::move(notificationCenter)
                                             : platform::notifications::NotificationCenter::defaultCenter()),
      velkConfig_(VelkConfig::shared()) {
    // Kept from the show link for the page's lifetime; renderViewModel passes it to each view
    // model it builds.
    if (const auto* show = screenType_.asShow())
        linkReferrer_ = show->referrer;
}

VelkShowCoordinator::~VelkShowCoordinator() = default;

std::shared_ptr<VelkShowCoordinator>
VelkShowCoordinator::create(const VelkScreenType& screenType, std::shared_ptr<VelkShowViewControlling> screen,
                            std::shared_ptr<platform::notifications::NotificationCenter> notificationCenter) {
    // The steps here have an order: the object must be owned by a shared_ptr before the delegate
    // is set and the notifications are observed, because weakSelf relies on shared_from_this,
    // which does not work inside a constructor. That is why the constructor leaves both to this
    // method.
    platform::ui::requireMainThread("VelkShowCoordinator", "create");
    // Both checks matter to what follows: the code below reads asShow() without testing it again.
    if (!screenType.is(VelkScreenType::Case::show) || !screenType.asShow())
        return nullptr;
    if (!screen)
        screen = VelkShowViewControlling::make();
    if (!screen)
        return nullptr;
    std::shared_ptr<VelkShowCoordinator> coordinator(
        new VelkShowCoordinator(screenType, std::move(screen), std::move(notificationCenter)));
    coordinator->vc_->delegate = std::static_pointer_cast<VelkShowViewControllerDelegate>(coordinator);
    // The page names the programme it shows, so that tools tell two show pages apart.
    if (auto page = coordinator->rootViewController(); page && !screenType.asShow()->components.empty())
        page->setScreenItem(screenType.asShow()->components.front());
    coordinator->configureNotifications();
    return coordinator;
}

void VelkShowCoordinator::installCoordinatorMaker() {
    // The maker calls create with its defaults, so the screen comes from
    // VelkShowViewControlling::make() and the account notifications from the default centre.
    // Routing receives null when create refuses.
    VelkCoordinatorMakers::install(
        VelkScreenType::Case::show,
        [](const VelkScreenType& screenType) -> std::shared_ptr<VelkScreenCoordinator> {
            return VelkShowCoordinator::create(screenType);
        });
}

// shared_from_this comes from a base class, so its pointer is cast back to this class. It needs a
// living shared owner, and must therefore not be called from the constructor or the destructor.
std::shared_ptr<VelkShowCoordinator> VelkShowCoordinator::self() {
    return std::dynamic_pointer_cast<VelkShowCoordinator>(shared_from_this());
}

std::weak_ptr<VelkShowCoordinator> VelkShowCoordinator::weakSelf() {
    return self();
}

std::shared_ptr<const VelkConfig> VelkShowCoordinator::velkConfig() const {
    return velkConfig_;
}

std::shared_ptr<VelkQuilloInteractable> VelkShowCoordinator::userManager() const {
    if (userManagerOverride)
        return *userManagerOverride;
    return VelkUserManager::shared();
}

std::shared_ptr<SubprofilesManager> VelkShowCoordinator::currentSubprofilesManager() const {
    if (subprofilesManager)
        return *subprofilesManager;
    return SubprofilesManager::shared();
}

void VelkShowCoordinator::setShouldDisplaySearchNavItem(bool value) {
    // Kept as well as forwarded, because didSelectNavigationLink hands the value on to a show page
    // opened from this one.
    shouldDisplaySearchNavItem_ = value;
    vc_->setShouldDisplaySearchNavItem(value);
}

void VelkShowCoordinator::configureNotifications() {
    // The observers capture a weak pointer: a strong one would form a cycle, as the coordinator
    // holds the tokens in observers_ and the centre would hold the coordinator.
    auto weak = weakSelf();
    for (const char* name : {VelkUserManagerNotifications::VelkProfilesAccountUpdate,
                             VelkUserManagerNotifications::VelkProfilesAccountLoggedOut}) {
        observers_.push_back(notificationCenter_->addObserver(
            std::optional<platform::notifications::NotificationName>(name), {}, nullptr,
            [weak](const platform::notifications::Notification&) {
                // Posted on any thread: the reload is scheduled on the main queue.
                if (auto self = weak.lock())
                    self->refreshContent();
            }));
    }
}

// Each notification schedules a reload of its own. If two arrive close together both reloads run,
// and the second supersedes the first through pageReply_, so the page renders for the later one. A
// coordinator released within the half second is not reloaded.
void VelkShowCoordinator::refreshContent() {
    auto weak = weakSelf();
    delay(0.5, [weak] {
        if (auto self = weak.lock())
            self->resolveEndpointForPath();
    });
}

// Whichever controller was dismissed, the delegate is told about this coordinator as a whole.
void VelkShowCoordinator::didDismissViewController(const std::shared_ptr<platform::ui::ViewController>&) {
    if (auto d = delegate.lock())
        d->didRequestDismiss(self());
}

// ---- the page load

void VelkShowCoordinator::start() {
    platform::ui::requireMainThread("VelkShowCoordinator", "start");
    resolveEndpointForPath();
}

// The one gate used for the product alert, the recommended shows and the final check in render, so
// that these three follow the same channels. Injecting a manager changes it for all of them.
std::shared_ptr<const ChildGate> VelkShowCoordinator::showGate() const {
    return subprofilesManager ? ChildGate::of(*subprofilesManager) : childGate();
}

// The result goes into the show request as its channel filter. It does not replace the check in
// render, which tests the loaded show against the gate again.
std::optional<std::string> VelkShowCoordinator::parentalFilterIdsString() const {
    if (subprofilesManager)
        return showGate()->channelQuery();
    return channelQuery(ShownChannelsSource::current());
}

void VelkShowCoordinator::resolveEndpointForPath() {
    // A link that yields no ids starts no load and shows no spinner: the alert names the path, and
    // its only button leaves the page.
    auto ids = screenType_.toShowSeriesVideoIds();
    if (!ids) {
        displayAlertMessage(std::nullopt, std::string(unableToLoadMessage) + screenType_.toLink().path,
                            nullptr, nullptr, nullptr, platform::ui::AlertControllerStyle::alert,
                            Actions(std::vector<std::shared_ptr<AlertAction>>{okDismissAction()}));
        return;
    }
    // The spinner shown here is hidden by render, the step every finished load that is still the
    // latest one reaches.
    vc_->showSpinner(true);
    load_ = {};
    // A newer load supersedes this one: its answers still leave its join, but write nothing.
    auto join = pageReply_.join();
    // The series is optional: a series text that is not a plain decimal becomes none, and the show
    // is requested without a series number instead of failing the load.
    fetchShowAndRecommendationEndpoint(ids->show, unsignedDecimal(ids->series), ids->videoId, join);
    // Asked for only after the show request has taken its part, since a join with no part yet
    // would have nothing to wait for. When no request could be built there is indeed no part, and
    // render goes straight to the stored error.
    join.notify(weakSelf(), [](VelkShowCoordinator& self) { self.render(); });
}

// Requests the show first, because the alert and the recommendations need ids that only the loaded
// show carries. Only a failed show load is written to load_.error; the other two are extras, and
// the page renders without them.
void VelkShowCoordinator::fetchShowAndRecommendationEndpoint(const std::string& showSlug,
                                                             std::optional<std::uint64_t> seriesNumber,
                                                             const std::optional<std::string>& videoID,
                                                             const platform::dispatch::Join& join) {
    showLoader_ = restkit::Endpoint::Show(showSlug, seriesNumber, videoID, true, parentalFilterIdsString(),
                                          TovixAPIContext());
    if (!showLoader_) {
        // No request could be built: a failed show load.
        load_.error = platform::Error(restkit::LoaderError::unknowError());
        return;
    }
    // The callback captures the join itself so that it can add parts later. Adding them inside
    // this part is what keeps render waiting: once the show's part had left with no other pending,
    // the join would be complete.
    showLoader_->load(join.part(weakSelf(), [join](VelkShowCoordinator& self,
                                                   const platform::Result<restkit::Show, restkit::LoaderError>& result) {
        if (!result) {
            self.load_.error = platform::Error(result.error());
            return;
        }
        self.load_.showModel = result.value();
        // The alert and the recommendations join before the show leaves.
        self.fetchProductAlertEndpoint(result.value().alertId(), join);
        // A show without an id asks for no recommendations, and any kept from an earlier load stay
        // in use.
        if (auto showId = result.value().showId())
            self.fetchRecommendations(*showId, join);
    }));
}

// Asks for shows related to one show, named by a text such as "tovix:show:123" for id 123. A
// failed answer leaves recommendationsModel_ as it was, so a reload can still render the previous
// list; a successful one replaces it, even with an empty list.
void VelkShowCoordinator::fetchRecommendations(std::uint64_t showId, const platform::dispatch::Join& join) {
    auto service =
        RecommendationsService::create(std::string(platform::rawValue(ShowRecsModules::defaultModuleId)),
                                       RecommendationsService::defaultLimit,
                                       std::vector<std::string>{"tovix:show:" + std::to_string(showId)});
    auto part = join.part(weakSelf(), [](VelkShowCoordinator& self, const platform::Result<RecommendationsLoad>& result) {
        if (!result)
            return;
        // The collection can hold other kinds of items; the cast keeps the shows and drops the
        // rest.
        std::vector<restkit::Show> shows;
        for (const auto& item : result.value().collection.items())
            if (auto show = std::dynamic_pointer_cast<const restkit::Show>(item))
                shows.push_back(*show);
        // The recommendations ask no channel: a child keeps only its channels' shows.
        self.showGate()->keepShown(shows);
        self.recommendationsModel_ = std::move(shows);
    });
    // The service is kept by its own completion until it has answered.
    service->loadRecommendations([service, part](platform::Result<RecommendationsLoad> result) { part(std::move(result)); });
}

void VelkShowCoordinator::fetchProductAlertEndpoint(const std::optional<std::string>& alertId,
                                                    const platform::dispatch::Join& join) {
    // Returning before a part is taken is what lets the page render without an alert: a part taken
    // and never answered would hold the join open.
    if (!alertId || VelkLocalStorage::shared()->hasDismissedAlertId(*alertId))
        return;
    alertLoader_ = restkit::Endpoint::ProductAlert(*alertId, TovixAPIContext());
    if (!alertLoader_)
        return;
    alertLoader_->load(shownAlertPart(showGate(), join, weakSelf(),
                                      [](VelkShowCoordinator& self, const restkit::ProductAlert& alert) {
                                          self.load_.alertModel = alert;
                                      }));
}

// Ends a page load in one of four ways: an error alert, nothing when there is neither show nor
// error, the child's start screen, or the rendered page. The spinner is hidden first so that none
// of them leaves it turning.
void VelkShowCoordinator::render() {
    vc_->showSpinner(false);
    if (!load_.showModel) {
        if (load_.error)
            processError(*load_.error);
        return;
    }
    // A show outside a child's channels is not opened: the child lands where it starts.
    if (!isShown(&*load_.showModel, showGate()->channels())) {
        if (auto root = appCoordinator())
            root->presentSubprofileInitialScreen();
        return;
    }
    renderViewModel(*load_.showModel);
}

// The order counts. Recommendations and alert are filled in before the screen receives the view
// model, and a blocked show returns before setViewModel, so the screen never gets it. The
// watchlist status and the player come last because both read the view model back from the screen.
void VelkShowCoordinator::renderViewModel(const restkit::Show& show) {
    auto viewModel = VelkShowViewModel::create(show, linkReferrer_, VelkConfig::shared());
    // May be none, when no recommendations have arrived in this load or an earlier one.
    viewModel->updateMoreLikeThis(recommendationsModel_);
    viewModel->updateProductAlert(load_.alertModel);
    if (auto blocked = viewModel->showBlockedAlertItem()) {
        displayAlertMessage(blocked->title, blocked->message, nullptr, nullptr, nullptr,
                            platform::ui::AlertControllerStyle::alert,
                            Actions(std::vector<std::shared_ptr<AlertAction>>{okDismissAction()}));
        return;
    }
    vc_->setViewModel(viewModel);
    fetchWatchlistStatus();
    presentPlayerScreenIfNeeded();
}

// Both callers, render and the series answer, pass no actions, so both alerts get the dismissing
// "OK". A failed series choice therefore leaves the page too.
void VelkShowCoordinator::processError(const platform::Error& error,
                                       std::vector<std::shared_ptr<platform::ui::AlertAction>> actions) {
    // Null actions are removed before the emptiness test, so a list holding only nulls also gets
    // the default button and the alert can always be closed.
    actions.erase(std::remove(actions.begin(), actions.end(), nullptr), actions.end());
    if (actions.empty())
        actions.push_back(okDismissAction());
    displayErrorMessage(error, std::string(GenericError::title), std::string(GenericError::message), nullptr,
                        Actions(std::move(actions)));
}

// The "OK" for errors the page cannot recover from. The handler holds the coordinator weakly, so
// an open alert does not keep it alive.
std::shared_ptr<platform::ui::AlertAction> VelkShowCoordinator::okDismissAction() {
    auto weak = weakSelf();
    return AlertAction::create("OK", AlertActionStyle::default_, [weak](AlertAction&) {
        if (auto self = weak.lock())
            self->navigateToPreviousScreenOrAppInitialScreen();
    });
}

// Without a handler the button just closes the alert and the page stays usable, which suits a
// failed watchlist toggle.
std::shared_ptr<platform::ui::AlertAction> VelkShowCoordinator::okAction() {
    return AlertAction::create("OK", AlertActionStyle::default_);
}

// ---- after a render

void VelkShowCoordinator::fetchWatchlistStatus() {
    auto manager = userManager();
    if (!manager)
        return;
    // An answer older than the latest render or toggle would undo what followed it.
    manager->listWatchlistShowIds(watchlistReply_.latest(
        weakSelf(),
        [](VelkShowCoordinator& self, const platform::Result<std::vector<std::string>, VelkQuilloInteractError>& result) {
            if (!result) {
                // Only logged: the user did not ask for this check, so its failure raises no
                // alert.
                std::cerr << platform::Error(result.error()).localizedDescription() << std::endl;
                return;
            }
            auto viewModel = self.vc_->viewModel();
            if (!viewModel || !viewModel->model() || !viewModel->model()->showId())
                return;
            // The list holds ids as text, so the number is turned into plain decimal text for the
            // comparison: id 123 matches "123".
            const auto id = std::to_string(*viewModel->model()->showId());
            const auto& ids = result.value();
            viewModel->updateWatchlistStatus(std::find(ids.begin(), ids.end(), id) != ids.end());
        }));
}

// The value is compared as text: "play=1" turns it on, while "play=true", "play=01" or a link
// without a query does not.
bool VelkShowCoordinator::autoplayHighlightedVideo() const {
    const auto* show = screenType_.asShow();
    if (!show || !show->query)
        return false;
    auto params = toParams(*show->query);
    if (!params)
        return false;
    auto play = params->find("play");
    return play != params->end() && play->second == "1";
}

// Tries the player link handed over first, then the highlight video. Neither flag is ever reset,
// so the player is presented at most once per coordinator and a reload after an account change
// does not push it again. When nothing could be routed the flags stay false, and the next render
// tries again.
void VelkShowCoordinator::presentPlayerScreenIfNeeded() {
    if (autoPlayPerformed_ || autoPlayRouted_)
        return;
    auto weak = weakSelf();
    if (auto pure = presentPlayerLink_ ? toPureVideoLink(*presentPlayerLink_) : std::nullopt) {
        if (auto type = resolveLinkToScreenType(*pure)) {
            if (type->is(VelkScreenType::Case::player)) {
                autoPlayRouted_ = true;
                performStandardNavigationRouting(*pure, true, VelkRoutingPresentType::navPush(),
                                                 [weak](std::shared_ptr<VelkCoordinator>) {
                                                     if (auto self = weak.lock()) {
                                                         self->autoPlayPerformed_ = true;
                                                         // The link is dropped only when routing reports
                                                         // completion, so presentPlayerLink() still returns
                                                         // it while the push is under way.
                                                         self->presentPlayerLink_.reset();
                                                     }
                                                 });
            }
            // Reached for any link that resolves, even to something other than a player, so the
            // highlight video does not step in. Only a link with no "video" component, or one that
            // does not resolve, falls through to it.
            return;
        }
    }
    if (!autoplayHighlightedVideo())
        return;
    auto viewModel = vc_->viewModel();
    auto video = viewModel ? viewModel->highlightVideo() : std::nullopt;
    if (!video)
        return;
    auto link = toPlayLink(*video, std::nullopt, true, std::nullopt, std::nullopt, viewModel->linkReferrer());
    if (!link)
        return;
    auto type = resolveLinkToScreenType(*link);
    // Nothing but a player may open by itself; a link that resolves to another screen is ignored
    // here.
    if (!type || !type->is(VelkScreenType::Case::player))
        return;
    // Set before the routing call, because the completion may come later and another render could
    // run in between.
    autoPlayRouted_ = true;
    performStandardNavigationRouting(*link, true, VelkRoutingPresentType::navPush(),
                                     [weak](std::shared_ptr<VelkCoordinator>) {
                                         if (auto self = weak.lock())
                                             self->autoPlayPerformed_ = true;
                                     });
}

// ---- the page's intents

void VelkShowCoordinator::didSelectSeries(const VelkLink& link) {
    // Hidden again by the answer in fetchSeriesEndpoint, on success and on failure alike.
    vc_->showSpinner(true);
    fetchSeriesEndpoint(link.path);
}

void VelkShowCoordinator::fetchSeriesEndpoint(const std::string& seriesHref) {
    // Only the latest choice updates the page, alerts and hides the spinner.
    seriesLoader_ = restkit::Endpoint::Series(seriesHref, TovixAPIContext());
    // Made before the loader is tested, so a request that could not be built also makes earlier
    // choices stale. With series 1 and then series 2 chosen quickly, the answer for 1 is dropped
    // and the spinner stays until 2 answers.
    auto answer = seriesReply_.latest(
        weakSelf(), [](VelkShowCoordinator& self, const platform::Result<restkit::Series, restkit::LoaderError>& result) {
            self.vc_->showSpinner(false);
            if (!result) {
                self.processError(platform::Error(result.error()));
                return;
            }
            if (auto viewModel = self.vc_->viewModel())
                viewModel->updateDisplayedSeries(result.value());
        });
    if (!seriesLoader_) {
        // The missing request is reported through the same answer as a failed one, so the spinner
        // is hidden and the alert shown in one place.
        answer(platform::Result<restkit::Series, restkit::LoaderError>::failure(
            restkit::LoaderError::unknowError()));
        return;
    }
    seriesLoader_->load(std::move(answer));
}

// When the link opens another show page, that page takes over this one's search item setting. For
// other coordinators the cast gives null and nothing is passed on.
void VelkShowCoordinator::didSelectNavigationLink(const VelkLink& link) {
    auto weak = weakSelf();
    performStandardNavigationRouting(
        link, true, VelkRoutingPresentType::navPush(), [weak](std::shared_ptr<VelkCoordinator> coordinator) {
            auto self = weak.lock();
            auto show = std::dynamic_pointer_cast<VelkShowCoordinator>(coordinator);
            if (self && show)
                show->setShouldDisplaySearchNavItem(self->shouldDisplaySearchNavItem_);
        });
}

analytics::ModuleEventContext VelkShowCoordinator::watchlistModuleEvent(bool adding) const {
    using namespace analytics;
    std::optional<std::string> title = load_.showModel ? load_.showModel->showTitle() : std::nullopt;
    auto subprofiles = currentSubprofilesManager();
    // Designated initialisers must follow the declaration order of Arguments, so a new field has
    // to go in at its declared place.
    ModuleEventContext::Arguments a{
        .event = Event::module::interact,
        .interactedElement =
            InteractedElement::button(adding ? "add_to_watch_list" : "remove_from_watch_list"),
        .category = PredefinedOrCustomName<ModuleCategory>::predefined(ModuleCategory::module),
        .label = adding ? PredefinedOrCustomName<ModuleLabel>::predefined(ModuleLabel::add_to_watch_list)
                        : PredefinedOrCustomName<ModuleLabel>::custom("remove_from_watch_list"),
        .action = PredefinedOrCustomName<ModuleAction>::custom("interact"),
        .property = adding ? "added" : "removed",
        .userConsent = subprofiles ? subprofiles->userConsent() : SubprofilesManager::shared()->userConsent(),
        .uri = "tovix://show/" + title.value_or(""),
        .canonicalURL = velkConfig_->analyticsBaseUri,
        .contentSource = ContentSourceType::predefined(ContentSource::tovix),
        .screenType = "show",
        .contentType = ContentType::predefined(PredefinedContentType::screen),
        .language = "EN",
        .humanReadableTitle = adding ? "Add to watchlist" : "Remove from watchlist",
    };
    return ModuleEventContext(std::move(a));
}

// The link carries the wanted action in its user info and the show id in its path. The events are
// sent as soon as the request has been handed over, without waiting for its answer, so they record
// the tap and not its success.
void VelkShowCoordinator::didSelectWatchlistAction(const VelkLink& link) {
    // The button says what it asks for; anything else is no toggle at all.
    auto action = link.userInfo ? link.userInfo->as<VelkWatchlistAction>() : std::nullopt;
    if (!action)
        return;
    // A status answer still on its way would undo this toggle.
    watchlistReply_.invalidate();
    if (*action == VelkWatchlistAction::remove) {
        removeShowFromWatchlist(link);
        emitModuleEvent(analytics::Event::module::interact, watchlistModuleEvent(false));
    } else {
        addShowToWatchlist(link);
        emitModuleEvent(analytics::Event::module::interact, watchlistModuleEvent(true));
        emitUnstructuredEvent(EventName::addToWatchlistTapped);
    }
}

void VelkShowCoordinator::emitUnstructuredEvent(EventName event) {
    // The dimensions below belong to this one event, so other event names send nothing from here.
    if (event != EventName::addToWatchlistTapped)
        return;
    using Keys = UnstructuredEventContextConstants::ParametersKeys;
    using Values = UnstructuredEventContextConstants::ParametersValues;
    std::map<std::string, std::string> dimensions{
        {std::string(platform::rawValue(Keys::originScreen)),
         std::string(platform::rawValue(Values::showScreen))},
        {std::string(platform::rawValue(Keys::experimentID)),
         std::string(tovix::rawValue(ExperimentID::watchlistExperimentOne))},
    };
    emitUnstructuredEventIfEnabled(*VelkConfig::shared(), platform::rawValue(event), dimensions, false);
}

void VelkShowCoordinator::addShowToWatchlist(const VelkLink& link) {
    // The path is expected to be the bare show id, such as "123". When it is no number, or there
    // is no user manager, no request is made.
    auto id = signedDecimal(link.path);
    auto manager = userManager();
    if (!id || !manager)
        return;
    // Every toggle's answer counts (a later toggle does not drop it).
    manager->addWatchlistShow(*id, platform::dispatch::each(weakSelf(), [](VelkShowCoordinator& self,
                                                            const platform::Result<bool, VelkQuilloInteractError>& r) {
        self.performWatchlistAction(true, r);
    }));
}

void VelkShowCoordinator::removeShowFromWatchlist(const VelkLink& link) {
    auto id = signedDecimal(link.path);
    auto manager = userManager();
    if (!id || !manager)
        return;
    // Every toggle's answer counts (a later toggle does not drop it).
    manager->removeWatchlistShow(*id, platform::dispatch::each(weakSelf(), [](VelkShowCoordinator& self,
                                                            const platform::Result<bool, VelkQuilloInteractError>& r) {
        self.performWatchlistAction(false, r);
    }));
}

// Handles the answer to both adding and removing; isOnWatchlist is the state the toggle asked for,
// not the one before it.
void VelkShowCoordinator::performWatchlistAction(
    bool isOnWatchlist, const platform::Result<bool, VelkQuilloInteractError>& result) {
    if (result) {
        // A successful answer of false means the change was not made, so the button keeps its
        // state and no alert appears.
        if (!result.value())
            return;
        if (auto viewModel = vc_->viewModel())
            viewModel->updateWatchlistStatus(isOnWatchlist);
        return;
    }
    // Being signed out is treated as an invitation and not as a failure: the user is led to the
    // sign-up prompt instead of the error alert.
    if (result.error().kind() == VelkQuilloInteractError::Kind::userNotLoggedIn) {
        performStandardNavigationRouting(
            VelkScreenType::signUpPrompt(VelkSignUpPromptType::addToWatchlist).toLink());
        return;
    }
    displayAlertMessage(std::string(watchlistErrorTitle), std::string(watchlistErrorMessage), nullptr,
                        nullptr, nullptr, platform::ui::AlertControllerStyle::alert,
                        Actions(std::vector<std::shared_ptr<AlertAction>>{okAction()}));
}

void VelkShowCoordinator::didSelectShareAction(const VelkLink& link,
                                               const std::shared_ptr<platform::ui::View>& sourceView) {
    presentShareActivity(link, sourceView);
}

// The link's path is the address to share and its user info holds the message. If either cannot be
// read, no sheet is shown.
void VelkShowCoordinator::presentShareActivity(const VelkLink& link,
                                               const std::shared_ptr<platform::ui::View>& sourceView) {
    auto url = platform::Url::parse(link.path);
    if (!url)
        return;
    auto info = link.userInfo ? link.userInfo->as<VelkShowShareInfo>() : std::nullopt;
    if (!info)
        return;
    // Message and address are separate items, so that each share target can take the ones it
    // supports.
    auto sheet = platform::ui::ActivityViewController::create(
        {platform::AnyValue(info->message), platform::AnyValue::box(*url)});
    sheet->excludedActivityTypes = {platform::ui::ActivityType::print, platform::ui::ActivityType::airDrop,
                                    platform::ui::ActivityType::assignToContact,
                                    platform::ui::ActivityType::saveToCameraRoll};
    sheet->modalPresentationStyle = platform::ui::ModalPresentationStyle::popover;
    // A popover needs a view to point from, and on iPad presenting without one fails, so the
    // source is set before present. Where the sheet has no popover controller this step is
    // skipped.
    if (auto popover = sheet->popoverPresentationController())
        popover->setSourceView(sourceView);
    if (auto controller = vc_->asViewController())
        controller->present(sheet, true);
}

// Leaves the app's own routing aside and asks the system to open the address; a path that is not a
// valid address does nothing.
void VelkShowCoordinator::didSelectBuyAction(const VelkLink& link) {
    auto url = platform::Url::parse(link.path);
    if (!url)
        return;
    platform::ui::Application::shared()->open(*url);
}

} // namespace tovix
