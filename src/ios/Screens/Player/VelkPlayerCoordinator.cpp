#include "src/ios/Screens/Player/VelkPlayerCoordinator.hpp"

#include <algorithm>
#include <iostream>
#include <mutex>

#include "platform/cast/CastContext.hpp"
#include "platform/media/AudioSession.hpp"
#include "platform/reactive/Sources.hpp"
#include "platform/ui/MainThread.hpp"
#include "restkit/src/tovix/Endpoints/Endpoint.hpp"
#include "src/ios/Application/Core/VelkUserManager.hpp"
#include "src/shared/Core/TovixAPIContext.hpp"
#include "src/shared/Core/VelkDeploymentSettings.hpp"
#include "src/shared/Routing/VelkCoordinatorMakers.hpp"
#include "src/shared/Routing/VelkRootCoordinator.hpp"
#include "src/shared/Subprofiles/ChildChannels.hpp"
#include "src/shared/Subprofiles/SubprofilesManager.hpp"

namespace tovix {
namespace {

using ItemType = restkit::PlaylistItem::ItemType;
using TokenResult = platform::Result<std::string, platform::Error>;

VelkLocalPlayerViewControlling::Maker& installedMaker() {
    static VelkLocalPlayerViewControlling::Maker maker;
    return maker;
}

} // namespace

// ---- the screen's face

void VelkLocalPlayerViewControlling::installMaker(Maker maker) { installedMaker() = std::move(maker); }

std::shared_ptr<VelkLocalPlayerViewControlling> VelkLocalPlayerViewControlling::make() {
    const auto& maker = installedMaker();
    return maker ? maker() : nullptr;
}

std::string VelkPlayerError::localizedDescription() const {
    return "The operation couldn’t be completed. (tovix.VelkPlayerError error 0.)";
}

// ---- creation

std::shared_ptr<VelkPlayerCoordinator>
VelkPlayerCoordinator::create(const VelkScreenType& screenType,
                              std::shared_ptr<VelkLocalPlayerViewControlling> localPlayerVC) {
    platform::ui::requireMainThread("VelkPlayerCoordinator", "create");
    if (!screenType.is(VelkScreenType::Case::player) || !screenType.asPlayer())
        return nullptr;
    if (!localPlayerVC)
        localPlayerVC = VelkLocalPlayerViewControlling::make();
    if (!localPlayerVC)
        return nullptr;
    std::shared_ptr<VelkPlayerCoordinator> coordinator(new VelkPlayerCoordinator(screenType, localPlayerVC));
    localPlayerVC->delegate = std::static_pointer_cast<VelkLocalPlayerViewControllerDelegate>(coordinator);
    if (!coordinator->updateHouseNumberAndStartTime(screenType, std::nullopt))
        return nullptr;
    return coordinator;
}

VelkPlayerCoordinator::VelkPlayerCoordinator(VelkScreenType screenType,
                                             std::shared_ptr<VelkLocalPlayerViewControlling> localPlayerVC)
    : reachability(VelkReachability::shared()), localStorage(VelkLocalStorage::shared()),
      screenType_(std::move(screenType)), localPlayerVC_(std::move(localPlayerVC)),
      secret_(VelkDeploymentSettings::current().playbackSigningKey), tovixAuth_(TovixAuth::singleton()) {}

void VelkPlayerCoordinator::installCoordinatorMaker() {
    VelkCoordinatorMakers::install(VelkScreenType::Case::player,
                                   [](const VelkScreenType& screenType) -> std::shared_ptr<VelkScreenCoordinator> {
                                       return VelkPlayerCoordinator::create(screenType);
                                   });
}

std::shared_ptr<VelkCastManaging> VelkPlayerCoordinator::castManager() { return VelkCastManaging::shared(); }

void VelkPlayerCoordinator::activateSystemAudioPlaybackSession() {
    const auto& session = platform::media::AudioSession::sharedInstance();
    if (auto error = session->setCategory(platform::media::AudioSessionCategoryPlayback,
                                          platform::media::AudioSessionModeDefault, 0)) {
        std::cerr << "audio session category error: " << error->localizedDescription() << std::endl;
        return;
    }
    if (auto error = session->setActive(true, 0))
        std::cerr << "audio session activation error: " << error->localizedDescription() << std::endl;
}

std::shared_ptr<VelkPlayerCoordinator> VelkPlayerCoordinator::self() {
    return std::static_pointer_cast<VelkPlayerCoordinator>(shared_from_this());
}

std::weak_ptr<VelkPlayerCoordinator> VelkPlayerCoordinator::weakSelf() { return self(); }

std::shared_ptr<VelkQuilloInteractable> VelkPlayerCoordinator::currentUserManager() const {
    if (userManager)
        return *userManager;
    return VelkUserManager::shared();
}

bool VelkPlayerCoordinator::isAcceptableHouseNumber(const std::string& houseNumber) {
    if (houseNumber.empty() || houseNumber.size() > 64)
        return false;
    return std::all_of(houseNumber.begin(), houseNumber.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

// ---- the main road

bool VelkPlayerCoordinator::updateHouseNumberAndStartTime(const VelkScreenType& screenType,
                                                          std::optional<std::int64_t> preferredStartTime) {
    const auto* player = screenType.asPlayer();
    if (!screenType.is(VelkScreenType::Case::player) || !player)
        return false;
    screenType_ = screenType;
    houseNumber_ = player->houseNumber;
    if (preferredStartTime) {
        startTime_ = preferredStartTime;
    } else {
        auto params = screenType.toPlayerParams();
        if (params && params->resumeTime)
            startTime_ = std::max<std::int64_t>(*params->resumeTime, 0);
        else
            startTime_ = std::nullopt;
    }
    linkReferrer_ = player->referrer;
    return true;
}

bool VelkPlayerCoordinator::isNetworkConnectionEligibleToPlay() const {
    return localStorage->shouldPlayVideoOverCellular() || (reachability && reachability->isUsingWiFi());
}

void VelkPlayerCoordinator::viewWillAppear() {
    platform::ui::requireMainThread("VelkPlayerCoordinator", "viewWillAppear");
    if (isNetworkConnectionEligibleToPlay())
        fetchTokenViewModelAndThenPlay(false);
    else
        presentCellularDataUsageAlert();
}

std::string VelkPlayerCoordinator::baseUrlText() const { return TovixAPIContext().baseURL().absoluteString(); }

template <typename Value, typename Handler>
std::function<void(Value)> VelkPlayerCoordinator::stepAnswer(Answers answers, const ViewModelCompletion& completion,
                                                             Handler handler) {
    if (answers == Answers::whileLatestRun)
        return reply_.latest(weakSelf(), std::move(handler));
    return platform::dispatch::each(weakSelf(), std::move(handler), [completion] {
        completion(ViewModelResult::failure(VelkPlayerError::viewModelCouldNotLoad()));
    });
}

void VelkPlayerCoordinator::fetchTokenViewModelAndThenPlay(bool triggeredByAutoplay) {
    platform::ui::requireMainThread("VelkPlayerCoordinator", "fetchTokenViewModelAndThenPlay");
    const auto houseNumber = houseNumber_;
    const auto videoIdMessage = std::string(videoIdErrorMessage) + houseNumber;
    // A new run: from here on the answers of every earlier run are dropped.
    auto answer = reply_.latest(weakSelf(), [triggeredByAutoplay, videoIdMessage](VelkPlayerCoordinator& self,
                                                                                  const TokenResult& token) {
        if (!token) {
            self.showAlert(authenticationErrorTitle,
                           std::string(tokenErrorMessage) + " - " + token.error().localizedDescription());
            return;
        }
        if (token.value().empty()) {
            self.showAlert(authenticationErrorTitle, videoIdMessage);
            return;
        }
        self.fetchVideo(
            token.value(),
            [weak = self.weakSelf(), triggeredByAutoplay, videoIdMessage](ViewModelResult result) {
                auto self = weak.lock();
                if (!self)
                    return;
                if (!result) {
                    std::cerr << "error-: " << VelkPlayerError::caseName << std::endl;
                    self->showAlert(apiErrorTitle, videoIdMessage);
                    return;
                }
                auto viewModel = result.value();
                viewModel->triggeredByAutoplay = triggeredByAutoplay;
                self->commenceVideoPlayback(viewModel);
                self->emitUnstructuredEvent(EventName::play, viewModel,
                                            self->subprofilesManager ? *self->subprofilesManager
                                                                     : SubprofilesManager::shared());
            },
            Answers::whileLatestRun);
    });
    if (!isAcceptableHouseNumber(houseNumber)) {
        showAlert(apiErrorTitle, videoIdMessage);
        return;
    }
    tovixAuth_->authTokenForHouseNumber(
        houseNumber, secret_, baseUrlText(), localStorage->serverTimeOffset(),
        [answer](std::string token) { answer(TokenResult::success(std::move(token))); },
        [answer](platform::Error error) { answer(TokenResult::failure(std::move(error))); });
}

void VelkPlayerCoordinator::fetchVideoPlaylistThenStartTime(const std::string& token,
                                                            ViewModelCompletion completion) {
    fetchVideo(token, std::move(completion), Answers::always);
}

void VelkPlayerCoordinator::fetchVideo(const std::string& token, ViewModelCompletion completion, Answers answers) {
    platform::ui::requireMainThread("VelkPlayerCoordinator", "fetchVideoPlaylistThenStartTime");
    using Loaded = platform::Result<restkit::Video, restkit::LoaderError>;
    auto resource = restkit::Endpoint::Video(houseNumber_, TovixAPIContext());
    videoLoader_ = resource;
    auto answer = stepAnswer<Loaded>(
        answers, completion, [token, completion, answers](VelkPlayerCoordinator& self, const Loaded& loaded) {
            if (!loaded)
                return completion(ViewModelResult::failure(VelkPlayerError::viewModelCouldNotLoad()));
            // A video outside a child's channels does not start.
            auto manager = self.subprofilesManager.value_or(nullptr);
            if (!manager)
                manager = SubprofilesManager::shared();
            ChildGate::of(manager)->whenVideoShown(
                loaded.value(), self.stepAnswer<bool>(answers, completion,
                                                      [video = loaded.value(), token, completion,
                                                       answers](VelkPlayerCoordinator& self, bool shown) {
                                                          if (!shown)
                                                              return self.turnChildBack();
                                                          self.startTimeStep(video, token, completion,
                                                                             answers);
                                                      }));
        });
    if (!resource || !isAcceptableHouseNumber(houseNumber_)) {
        answer(Loaded::failure(restkit::LoaderError::unknowError()));
        return;
    }
    resource->load(std::move(answer));
}

void VelkPlayerCoordinator::turnChildBack() {
    localPlayerVC_->removePlayerAndDismiss(false, [] {
        if (auto root = appCoordinator())
            root->presentSubprofileInitialScreen();
    });
}

void VelkPlayerCoordinator::fetchStartTime(const restkit::Video& model, const std::string& token,
                                           ViewModelCompletion completion) {
    startTimeStep(model, token, std::move(completion), Answers::always);
}

void VelkPlayerCoordinator::startTimeStep(restkit::Video model, std::string token, ViewModelCompletion completion,
                                          Answers answers) {
    const auto config = velkConfig();
    if (startTime_) {
        completion(ViewModelResult::success(
            VelkPlayerViewModel::create(std::move(model), *startTime_, std::move(token), config, linkReferrer_)));
        return;
    }
    auto manager = currentUserManager();
    auto showId = model.showId();
    if (manager && showId) {
        using Start = platform::Result<std::uint64_t, VelkQuilloInteractError>;
        const auto show = static_cast<std::int64_t>(std::min<std::uint64_t>(*showId, INT64_MAX));
        manager->getVideoStartTime(
            houseNumber_, show,
            stepAnswer<Start>(answers, completion, [model, token, completion](VelkPlayerCoordinator& self, const Start& r) {
                // Logged out, never watched and no entry are a known 0; any other failure leaves
                // the resume point unknown, and nothing is kept for the next run to reuse.
                std::int64_t start = 0;
                bool unknown = false;
                if (r)
                    start = static_cast<std::int64_t>(std::min<std::uint64_t>(r.value(), INT64_MAX));
                else
                    unknown = r.error().kind() != VelkQuilloInteractError::Kind::userNotLoggedIn;
                if (!unknown)
                    self.updateHouseNumberAndStartTime(self.screenType_, start);
                auto viewModel = VelkPlayerViewModel::create(model, start, token, self.velkConfig(), self.linkReferrer_);
                viewModel->resumePointUnknown = unknown;
                completion(ViewModelResult::success(std::move(viewModel)));
            }));
        return;
    }
    updateHouseNumberAndStartTime(screenType_, 0);
    completion(ViewModelResult::success(
        VelkPlayerViewModel::create(std::move(model), 0, std::move(token), config, linkReferrer_)));
}

std::shared_ptr<platform::cast::SessionManager> VelkPlayerCoordinator::chromecastSession() const {
    if (!platform::cast::CastContext::isSharedInstanceInitialized())
        return nullptr;
    return platform::cast::CastContext::sharedInstance()->sessionManager();
}

void VelkPlayerCoordinator::commenceVideoPlayback(const std::shared_ptr<VelkPlayerViewModel>& viewModel) {
    platform::ui::requireMainThread("VelkPlayerCoordinator", "commenceVideoPlayback");
    auto session = chromecastSession();
    if (session && session->hasConnectedSession())
        playChromeCastVideo(viewModel, localPlayerVC_->currentPlaylistType());
    else
        localPlayerVC_->play(viewModel, false, linkReferrer_);
}

void VelkPlayerCoordinator::playChromeCastVideo(const std::shared_ptr<VelkPlayerViewModel>& viewModel,
                                                std::optional<ItemType> playlistItemType) {
    localPlayerVC_->removePlayerAndDismiss(false, [viewModel, playlistItemType] {
        const auto resumeTime = static_cast<std::uint64_t>(std::max<std::int64_t>(viewModel->mainVideoStartTime(), 0));
        if (auto manager = VelkPlayerCoordinator::castManager())
            manager->play(viewModel, playlistItemType, resumeTime);
    });
}

void VelkPlayerCoordinator::didDismissViewController(const std::shared_ptr<platform::ui::ViewController>&) {
    auto keep = self();
    if (auto presenter = delegate.lock())
        presenter->didRequestDismiss(keep);
    if (deferredUpliftBlock)
        deferredUpliftBlock();
}

std::shared_ptr<platform::ui::AlertAction> VelkPlayerCoordinator::okDismissAction() {
    auto weak = weakSelf();
    return platform::ui::AlertAction::create("OK", platform::ui::AlertActionStyle::default_,
                                             [weak](platform::ui::AlertAction&) {
                                                 if (auto self = weak.lock())
                                                     self->localPlayerVC_->removePlayerAndDismiss(true, {});
                                             });
}

void VelkPlayerCoordinator::showAlert(const std::string& title, const std::string& message) {
    displayAlertMessage(title, message, localPlayerVC_->asViewController(), nullptr, nullptr,
                        platform::ui::AlertControllerStyle::alert, Actions{{okDismissAction()}});
}

// ---- side roads

void VelkPlayerCoordinator::presentCellularDataUsageAlert() {
    // In a later turn, while the coordinator lives.
    platform::dispatch::each(weakSelf(), [](VelkPlayerCoordinator& self) {
        using platform::ui::AlertAction;
        using platform::ui::AlertActionStyle;
        auto weak = self.weakSelf();
        auto yes = AlertAction::create("Yes", AlertActionStyle::default_, [weak](AlertAction&) {
            if (auto self = weak.lock())
                self->fetchTokenViewModelAndThenPlay(false);
        });
        auto always = AlertAction::create("Yes, and do not remind me again", AlertActionStyle::default_,
                                          [weak](AlertAction&) {
                                              if (auto self = weak.lock()) {
                                                  self->localStorage->setShouldPlayVideoOverCellular(true);
                                                  self->fetchTokenViewModelAndThenPlay(false);
                                              }
                                          });
        auto no = AlertAction::create("No", AlertActionStyle::cancel, [weak](AlertAction&) {
            if (auto self = weak.lock())
                self->localPlayerVC_->removePlayerAndDismiss(true, {});
        });
        self.displayAlertMessage(cellularTitle, cellularMessage, self.localPlayerVC_->asViewController(), nullptr,
                                 nullptr, platform::ui::AlertControllerStyle::alert, Actions{{yes, always, no}});
    })();
}

void VelkPlayerCoordinator::didSelectAutoPlayNextLink(const VelkLink& link, bool userInitiated) {
    platform::ui::requireMainThread("VelkPlayerCoordinator", "didSelectAutoPlayNextLink");
    auto screenType = resolveLinkToScreenType(link);
    if (screenType && updateHouseNumberAndStartTime(*screenType, std::nullopt)) {
        fetchTokenViewModelAndThenPlay(!userInitiated);
        return;
    }
    // From the player screen: the window's root is busy presenting the player and would refuse.
    showAlert(autoPlayErrorTitle, std::string(autoPlayErrorMessage) + link.path);
}

void VelkPlayerCoordinator::didConnectToCast(std::int64_t startTime) {
    platform::ui::requireMainThread("VelkPlayerCoordinator", "didConnectToCast");
    if (updateHouseNumberAndStartTime(screenType_, startTime))
        fetchTokenViewModelAndThenPlay(false);
}

platform::reactive::AnyPublisher<SessionAttributes, platform::Error> VelkPlayerCoordinator::refreshTokenAndStartTime() {
    using Promise = platform::reactive::Future<SessionAttributes, platform::Error>::Promise;
    using Attributes = platform::Result<SessionAttributes, platform::Error>;
    auto weak = weakSelf();
    return platform::reactive::Deferred([weak] {
               return platform::reactive::Future<SessionAttributes, platform::Error>([weak](Promise promise) {
                   const auto fail = [promise] {
                       promise(Attributes::failure(platform::Error(VelkPlayerError::viewModelCouldNotLoad())));
                   };
                   // The work starts on main, where the coordinator's fields live; every step
                   // without the coordinator ends in the failure.
                   platform::dispatch::each(
                       weak,
                       [promise, fail](VelkPlayerCoordinator& self) {
                           if (!isAcceptableHouseNumber(self.houseNumber_))
                               return fail();
                           self.tovixAuth_->authTokenForHouseNumber(
                               self.houseNumber_, self.secret_, self.baseUrlText(),
                               self.localStorage->serverTimeOffset(),
                               platform::dispatch::each(
                                   self.weakSelf(),
                                   [promise, fail](VelkPlayerCoordinator& self, const std::string& token) {
                                       self.fetchVideoPlaylistThenStartTime(
                                           token, [owner = self.self(), promise, fail, token](ViewModelResult result) {
                                               if (!result)
                                                   return fail();
                                               promise(Attributes::success(SessionAttributes{token, owner->startTime_}));
                                           });
                                   },
                                   fail),
                               [fail](platform::Error) { fail(); });
                       },
                       fail)();
               });
           })
        .eraseToAnyPublisher();
}

void VelkPlayerCoordinator::emitUnstructuredEvent(EventName event, const std::shared_ptr<VelkPlayerViewModel>& viewModel,
                                                  const std::shared_ptr<SubprofilesManager>& subprofiles) {
    if (!subprofiles)
        return;
    auto homescreen = subprofiles->homeScreenUEtModuleIDForActiveSubprofile();
    if (!homescreen || !linkReferrer_)
        return;
    std::map<std::string, std::string> parameters;
    if (auto moduleId = linkReferrer_->moduleId())
        parameters[std::string(platform::rawValue(UEParametersKeys::moduleID))] = *moduleId;
    parameters[std::string(platform::rawValue(UEParametersKeys::homescreen))] = *homescreen;
    parameters[std::string(platform::rawValue(UEParametersKeys::showSlug))] = showSlug(viewModel);
    parameters[std::string(platform::rawValue(UEParametersKeys::episodeID))] = houseNumber_;
    emitUnstructuredEventIfEnabled(*velkConfig(), platform::rawValue(event), parameters, false);
}

std::string VelkPlayerCoordinator::showSlug(const std::shared_ptr<VelkPlayerViewModel>& viewModel) const {
    const auto& video = viewModel->model();
    if (auto slug = video.derivedShowSlug())
        return *slug;
    if (auto slug = video.slug())
        return *slug;
    if (auto id = viewModel->showId())
        return "Optional(" + std::to_string(*id) + ")";
    return "nil";
}

} // namespace tovix
