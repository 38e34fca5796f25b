// The viewer's resume point while a programme plays on the receiver: the local player is gone
// once it has handed over, so the manager keeps the history entry going from the receiver's
// position, as the local player does from its own.
#include <cmath>
#include <iostream>

#include "platform/dispatch/Dispatch.hpp"
#include "src/ios/Application/Core/VelkUserManager.hpp"
#include "src/ios/Screens/Player/Chromecast/VelkCastManager.hpp"
#include "src/ios/Screens/Player/VelkPlayerViewModel.hpp"
#include "src/shared/Routing/VelkLink.hpp"
#include "src/shared/Routing/VelkRootCoordinator.hpp"
#include "src/shared/Routing/VelkScreenType.hpp"

namespace tovix {

namespace cast = platform::cast;

namespace {
constexpr double kProgressInterval = 60;

bool playsThis(const std::shared_ptr<const cast::MediaStatus>& status, const std::string& contentID) {
    return status && status->mediaInformation && status->mediaInformation->contentID == contentID;
}
} // namespace

std::shared_ptr<VelkQuilloInteractable> VelkCastManager::progressUserManager() const {
    if (userManager_)
        return userManager_;
    return VelkUserManager::shared();
}

void VelkCastManager::startCastProgress(const std::shared_ptr<VelkPlayerViewModel>& viewModel,
                                        const std::string& contentID) {
    ++progressTimerGeneration_;
    castProgress_.reset();
    // A live stream has no resume point; a video outside a show has no history entry.
    if (!viewModel || viewModel->isLiveStream() || !viewModel->showId())
        return;
    castProgress_ = CastProgress{.contentID = contentID,
                                 .houseNumber = viewModel->videoHouseNumber(),
                                 .showId = *viewModel->showId(),
                                 .doneCuePoint = viewModel->doneCuePoint(),
                                 .lastSent = std::nullopt};
}

// Each status sets the next write at the next whole minute of the receiver's position.
void VelkCastManager::followCastProgress(const std::shared_ptr<cast::RemoteMediaClient>& client) {
    const std::uint64_t generation = ++progressTimerGeneration_;
    if (!castProgress_ || !client)
        return;
    const auto status = client->mediaStatus();
    if (status && status->playerState == cast::MediaPlayerState::idle &&
        status->idleReason == cast::MediaPlayerIdleReason::finished) {
        // The programme (the load's one item) played to its end.
        writeCastProgress(status->streamPosition, true);
        castProgress_.reset();
        return;
    }
    if (!playsThis(status, castProgress_->contentID) || status->playerState != cast::MediaPlayerState::playing)
        return;
    const double position = client->approximateStreamPosition();
    if (!std::isfinite(position))
        return;
    const double next = (std::floor(position / kProgressInterval) + 1) * kProgressInterval - position;
    std::weak_ptr<VelkCastManager> weak = weakSelf();
    std::weak_ptr<cast::RemoteMediaClient> weakClient = client;
    platform::dispatch::DispatchQueue::main()->asyncAfter(next, [weak, weakClient, generation] {
        auto self = weak.lock();
        auto c = weakClient.lock();
        if (!self || !c || self->progressTimerGeneration_ != generation)
            return;
        if (self->castProgress_ && playsThis(c->mediaStatus(), self->castProgress_->contentID))
            self->writeCastProgress(c->approximateStreamPosition(), false);
        self->followCastProgress(c);
    });
}

void VelkCastManager::sessionManagerWillEndSession(const Manager&, const Session& session) {
    // The client still answers here: the last position the viewer saw goes into the history.
    auto client = session ? session->remoteMediaClient() : nullptr;
    ++progressTimerGeneration_;
    if (castProgress_ && client && playsThis(client->mediaStatus(), castProgress_->contentID))
        writeCastProgress(client->approximateStreamPosition(), false);
    castProgress_.reset();
    // Kept for the session's end: a lost device offers to go on here from that position.
    endedResume_.reset();
    const auto status = client ? client->mediaStatus() : nullptr;
    if (localResume_ && playsThis(status, localResume_->contentID) &&
        status->playerState != cast::MediaPlayerState::idle) {
        LocalResume ended = *localResume_;
        const double position = client->approximateStreamPosition();
        if (!ended.isLive && std::isfinite(position) && position >= 0)
            ended.position = static_cast<std::uint64_t>(std::trunc(position));
        endedResume_ = std::move(ended);
    }
    localResume_.reset();
}

void VelkCastManager::rememberLocalResume(const std::shared_ptr<VelkPlayerViewModel>& viewModel,
                                          const std::string& contentID) {
    localResume_.reset();
    // The video's own address, as a page's WATCH link has it.
    const auto self = viewModel ? viewModel->model().selfHref() : std::nullopt;
    if (!self || self->empty())
        return;
    localResume_ = LocalResume{
        .contentID = contentID, .link = *self, .isLive = viewModel->isLiveStream(), .position = std::nullopt};
}

std::string VelkCastManager::localPlayerLink(const LocalResume& resume) {
    auto query = VelkScreenType::playerQueryString(true, resume.position);
    if (resume.link.find('?') != std::string::npos && !query.empty())
        query.front() = '&';
    return resume.link + query;
}

void VelkCastManager::openLocalPlayer(const LocalResume& resume) const {
    // The player road of a page's WATCH, over what is on screen: the player starts at the
    // link's resume time.
    if (auto root = appCoordinator())
        root->presentPlayerOverCurrentScreen(VelkLink(localPlayerLink(resume)));
}

void VelkCastManager::writeCastProgress(double position, bool finished) {
    if (!castProgress_ || !std::isfinite(position) || position < 0)
        return;
    const auto toSend = static_cast<std::uint64_t>(std::trunc(position));
    if (castProgress_->lastSent == toSend && !finished)
        return;
    auto manager = progressUserManager();
    if (!manager)
        return;
    if (auto velk = std::dynamic_pointer_cast<VelkUserManager>(manager); velk ? !velk->isLoggedInLastKnown()
                                                                              : !manager->user())
        return;
    const bool isDone =
        finished || (castProgress_->doneCuePoint && position >= *castProgress_->doneCuePoint);
    castProgress_->lastSent = toSend;
    manager->updateVideoProgress(
        castProgress_->houseNumber, castProgress_->showId, toSend, isDone,
        progressReply_.latest(weakSelf(),
                              [](VelkCastManager&, const platform::Result<bool, VelkQuilloInteractError>& result) {
                                  if (!result.isSuccess())
                                      std::cerr << "UserManager error: " << result.error().localizedDescription()
                                                << std::endl;
                              }));
}

} // namespace tovix
