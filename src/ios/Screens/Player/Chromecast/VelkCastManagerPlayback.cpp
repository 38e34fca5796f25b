// The cast manager's playback side: loading a programme reference as the receiver's queue,
// and keeping the receiver's caption and audio-description tracks in step with the settings.
#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/dispatch/Dispatch.hpp"
#include "platform/dispatch/Reply.hpp"
#include "platform/ui/MainThread.hpp"
#include "src/ios/Screens/Player/Chromecast/CustomDataRole.hpp"
#include "src/ios/Screens/Player/Chromecast/VelkCastManager.hpp"
#include "src/ios/Screens/Player/VelkPlayerViewModel.hpp"
#include "src/shared/Core/VelkConfig.hpp"
#include "src/shared/Routing/VelkRootCoordinator.hpp"
#include "src/shared/Subprofiles/ChildChannels.hpp"

namespace tovix {

namespace cast = platform::cast;

namespace {
constexpr const char* kContentType = "application/xmpegURL";
// Both status handlers below compare the value under this key with the raw value of
// ItemType::program. The queue items built here don't put it in their metadata, so the handlers
// depend on what the client reports.
constexpr const char* kMetadataTypeKey = "type";
} // namespace

// ---- queue loading

void VelkCastManager::play(const std::shared_ptr<VelkPlayerViewModel>& viewModel,
                           std::optional<ItemType> playlistItemType, std::uint64_t resumeTime) {
    // The explicit optional picks the other overload. Passing the plain integer would match this
    // one again and recurse without end.
    play(viewModel, playlistItemType, std::optional<std::uint64_t>(resumeTime));
}

// Asks the child gate first and loads only from its answer. A null view model skips the gate,
// because there is no model to ask about, and ends in loadQueue's alert.
void VelkCastManager::play(const std::shared_ptr<VelkPlayerViewModel>& viewModel,
                           std::optional<ItemType> playlistItemType,
                           std::optional<std::uint64_t> resumeTime) {
    platform::ui::requireMainThread("VelkCastManager", "play");
    if (!viewModel)
        return loadQueue(viewModel, playlistItemType, resumeTime);
    // A video outside a child's channels is not sent to the receiver; the child lands on its
    // landing screen, with no error text.
    std::weak_ptr<VelkCastManager> weak = weakSelf();
    // The callback holds the manager weakly but the view model strongly, so the model is still
    // there when the answer comes. If the manager has gone by then, nothing is loaded or
    // presented.
    ChildGate::shared()->whenVideoShown(
        viewModel->model(), [weak, viewModel, playlistItemType, resumeTime](bool shown) {
            auto self = weak.lock();
            if (!self)
                return;
            if (shown)
                return self->loadQueue(viewModel, playlistItemType, resumeTime);
            if (auto root = appCoordinator())
                root->presentSubprofileInitialScreen();
        });
}

// Hands the built items to the receiver after recording what the progress and resume code needs. A
// missing client, a null view model or an empty item list all end in the same alert, with the
// earlier progress and resume records untouched.
void VelkCastManager::loadQueue(const std::shared_ptr<VelkPlayerViewModel>& viewModel,
                                std::optional<ItemType> playlistItemType, std::optional<std::uint64_t> resumeTime) {
    auto client = currentClient();
    // createMediaQueueItems dereferences the view model unchecked, so this condition has to rule
    // out null before the call.
    auto items =
        client && viewModel ? createMediaQueueItems(viewModel, playlistItemType, resumeTime) : std::nullopt;
    if (!client || !items) {
        displayAlertMessage(std::string(castLoadErrorTitle), std::string(castLoadErrorMessage));
        return;
    }
    cast::MediaQueueLoadOptions options;
    options.repeatMode = cast::MediaRepeatMode::off;
    // The content ID is the key by which later receiver statuses are matched to this programme.
    // Both calls must read it before queueLoad, which moves the items away.
    startCastProgress(viewModel, items->front().mediaInformation.contentID);
    rememberLocalResume(viewModel, items->front().mediaInformation.contentID);
    // Listening before the load: a receiver that answers on the next turn, before the
    // controls are up, still gets its track choice. A listener is kept once.
    client->addListener(weakSelf());
    client->queueLoad(std::move(*items), options);
    std::weak_ptr<VelkCastManager> weak = weakSelf();
    // The new controls are presented from the dismissal's completion, so they don't go up while
    // the old ones are still being taken down.
    dismissCurrentDefaultExpandedMediaControlsViewController([weak] {
        if (auto self = weak.lock())
            self->castContext_->presentDefaultExpandedMediaControls();
    });
}

void VelkCastManager::dismissCurrentDefaultExpandedMediaControlsViewController(
    std::function<void()> completion) {
    castContext_->defaultMediaControlsViewController()->dismiss(false, std::move(completion));
}

// Builds one queue item for each cast data entry. An empty result comes back as nullopt, never as
// an empty vector, which is what lets loadQueue call front() without a further check.
std::optional<std::vector<cast::MediaQueueItem>>
VelkCastManager::createMediaQueueItems(const std::shared_ptr<VelkPlayerViewModel>& viewModel,
                                       std::optional<ItemType> playlistItemType,
                                       std::optional<std::uint64_t> resumeTime) const {
    // The duration depends only on the requested type: the programme's length for "program".
    double streamDuration = std::numeric_limits<double>::infinity();
    const auto& duration = viewModel->model().duration();
    // The duration stays infinite unless a programme was asked for, the view model finds a
    // programme playlist and the model has a duration. An unset type compares unequal to program,
    // so it stays infinite too.
    if (playlistItemType == ItemType::program && viewModel->findPlaylist(ItemType::program) && duration) {
        std::optional<std::int64_t> programme;
        const auto playing = viewModel->playableItems();
        // The index into playableItems is also the index the duration lookup takes: a programme at
        // position 1 asks for item 1. If that lookup gives nothing, the loop goes on to the next
        // programme entry, and after the last one the model's own duration is used.
        for (std::size_t i = 0; i < playing.size() && !programme; ++i)
            if (playing[i].first.type == ItemType::program)
                programme = viewModel->durationTimeForPlaylistItem(static_cast<std::int64_t>(i));
        streamDuration = programme ? static_cast<double>(*programme) : static_cast<double>(*duration);
    }

    std::vector<cast::MediaQueueItem> out;
    for (const auto& data : viewModel->castDataItems(playlistItemType, resumeTime)) {
        cast::MediaMetadata metadata(cast::MediaMetadataType::movie);
        // Casting NaN or infinity to an integer is undefined behaviour, so an image with such a
        // size is left out and the item goes without artwork. Finite sizes lose their fraction:
        // 640.5 becomes 640.
        if (data.imageItem && std::isfinite(data.imageItem->size.w) && std::isfinite(data.imageItem->size.h))
            metadata.addImage(cast::MediaImage{data.imageItem->url,
                                               static_cast<std::int64_t>(data.imageItem->size.w),
                                               static_cast<std::int64_t>(data.imageItem->size.h)});
        cast::MediaInformation info;
        info.contentID = data.videoPath;
        info.streamType = data.isLivestream ? cast::MediaStreamType::live : cast::MediaStreamType::buffered;
        info.contentType = kContentType;
        info.streamDuration = streamDuration;
        if (data.customData) {
            platform::AnyMap custom;
            for (const auto& [key, value] : *data.customData)
                custom.set(key, platform::AnyValue(value));
            info.customData = platform::AnyValue(std::move(custom));
        }
        info.metadata = std::move(metadata);

        cast::MediaQueueItem item;
        item.mediaInformation = std::move(info);
        item.autoplay = true;
        item.playbackDuration = std::numeric_limits<double>::infinity();
        // No tracks are chosen at load time, since their identifiers are read from the receiver's
        // media status. updateMediaSelection sends the choice once the session has started.
        item.activeTrackIDs = std::nullopt;
        out.push_back(std::move(item));
    }
    if (out.empty())
        return std::nullopt;
    return out;
}

// ---- track choice

std::optional<std::int64_t> VelkCastManager::closedCaptionTrackID(const MediaTracks& tracks) const {
    // With captions on, the first text track in the receiver's order wins: text tracks 3 and 5
    // give 3. With captions off the result is empty, so the list that is sent names no caption
    // track.
    if (!localstorage()->closedCaptions() || !tracks)
        return std::nullopt;
    for (const auto& track : *tracks)
        if (track.type == cast::MediaTrackType::text)
            return track.identifier;
    return std::nullopt;
}

// Returns nullopt when the track list is unknown, and an empty vector when it is known but nothing
// matches.
std::optional<std::vector<std::int64_t>> VelkCastManager::audioTrackIDs(const MediaTracks& tracks) const {
    if (!tracks)
        return std::nullopt;
    // Both the viewer's setting and the configuration must allow audio description; either one
    // being off selects ordinary audio.
    const bool audioDescription =
        localstorage()->audioDescriptionTrack() && velkConfig_->audioDescriptionEnabled();
    std::vector<std::int64_t> ids;
    for (const auto& track : *tracks) {
        const bool described = isAudioDescriptionTrack(track);
        // The two kinds exclude each other. With ordinary audio 1, described audio 2 and text 3,
        // the result is [2] when description is on and [1] when it is off.
        if (audioDescription ? described : (track.type == cast::MediaTrackType::audio && !described))
            ids.push_back(track.identifier);
    }
    return ids;
}

// Rebuilds the whole selection from the current settings on every call, caption first and then
// audio, for example [3, 1]. Nothing is remembered between calls, so repeating one is harmless to
// local state.
void VelkCastManager::updateMediaSelection(const std::shared_ptr<cast::RemoteMediaClient>& client) {
    if (!client)
        return;
    MediaTracks tracks;
    if (auto status = client->mediaStatus(); status && status->mediaInformation)
        tracks = status->mediaInformation->mediaTracks;
    std::vector<std::int64_t> ids;
    if (auto caption = closedCaptionTrackID(tracks))
        ids.push_back(*caption);
    if (auto audio = audioTrackIDs(tracks))
        ids.insert(ids.end(), audio->begin(), audio->end());
    auto request = client->setActiveTrackIDs(ids);
    if (request)
        request->setDelegate(weakSelf());
}

// ---- when the pushes happen

void VelkCastManager::addClosedCaptionSettingChangeObserver() {
    std::weak_ptr<VelkCastManager> weak = weakSelf();
    // The new value is ignored here, because updateMediaSelection reads the setting again when it
    // builds the list. The returned observation is kept in a member, and the callback holds the
    // manager weakly.
    captionsObservation_ = localstorage_->standard()->observe(
        closedCaptionsKeyPath, [weak](const std::string& key, const std::optional<platform::AnyValue>&) {
            if (auto self = weak.lock())
                self->observeValue(key);
        });
}

void VelkCastManager::addAudioDescrptionsAvaliabilityChangeObserver() {
    std::weak_ptr<VelkCastManager> weak = weakSelf();
    audioDescriptionObservation_ = localstorage_->standard()->observe(
        audioDescriptionKeyPath, [weak](const std::string& key, const std::optional<platform::AnyValue>&) {
            if (auto self = weak.lock())
                self->observeValue(key);
        });
}

void VelkCastManager::observeValue(const std::string& keyPath) {
    // The key is tested first, so a caption change cannot use up the flag. The exchange reads and
    // clears it in one step: one audio-description notification is skipped and the next goes
    // through.
    if (keyPath == audioDescriptionKeyPath && ignoreNextAudioDescription_.exchange(false))
        return;
    if (keyPath != closedCaptionsKeyPath && keyPath != audioDescriptionKeyPath)
        return;
    platform::dispatch::each(weakSelf(), [](VelkCastManager& self) { self.updateMediaSelection(self.currentClient()); })();
}

void VelkCastManager::remoteMediaClientDidStartMediaSession(
    const std::shared_ptr<cast::RemoteMediaClient>& client) {
    // Uses the client that reported the session, not a lookup of the current one. This is the
    // first selection for items that were queued without tracks.
    updateMediaSelection(client);
}

void VelkCastManager::remoteMediaClientDidUpdateMediaMetadata(
    const std::shared_ptr<cast::RemoteMediaClient>&, const std::optional<cast::MediaMetadata>& metadata) {
    const std::string type = metadata ? metadata->objectForKey(kMetadataTypeKey).asString().value_or("") : "";
    if (type != platform::rawValue(ItemType::program))
        return;
    // The receiver settles its tracks after the programme starts; the session may have changed by then.
    std::weak_ptr<VelkCastManager> weak = weakSelf();
    // The client is looked up when the delay ends, not captured now, so the selection goes to
    // whichever session is current then.
    platform::dispatch::DispatchQueue::main()->asyncAfter(
        VelkConfig::shared()->chromecastTrackUpdateDelay, [weak] {
            if (auto self = weak.lock())
                self->updateMediaSelection(self->currentClient());
        });
}

// ---- pulling the audio-description choice back

void VelkCastManager::remoteMediaClientDidUpdateMediaStatus(
    const std::shared_ptr<cast::RemoteMediaClient>& client,
    const std::shared_ptr<const cast::MediaStatus>& status) {
    // Runs before the filters below because progress also has to follow statuses they reject, such
    // as one without media information. It also cancels the pending progress write when the client
    // is null.
    followCastProgress(client);
    const auto current = client ? client->mediaStatus() : nullptr;
    if (!current || !current->mediaInformation || !current->mediaInformation->metadata)
        return;
    const auto type = current->mediaInformation->metadata->objectForKey(kMetadataTypeKey).asString();
    if (!type || *type != platform::rawValue(ItemType::program))
        return;
    // An absent or empty active list says nothing about the viewer's choice, so the stored setting
    // is kept and not switched off.
    if (!status || !status->activeTrackIDs || status->activeTrackIDs->empty())
        return;
    syncLocalSettingWithChromecast(current->mediaInformation->mediaTracks, *status->activeTrackIDs);
}

// Copies the receiver's choice into the local setting. If the described track is 2, active tracks
// [2, 3] store true and [1] stores false. Media without a described track leaves the setting
// alone, so the preference survives it.
void VelkCastManager::syncLocalSettingWithChromecast(const MediaTracks& mediaTracks,
                                                     const std::vector<std::int64_t>& activeTracksID) {
    if (!mediaTracks)
        return;
    auto described = std::find_if(mediaTracks->begin(), mediaTracks->end(),
                                  [](const cast::MediaTrack& t) { return isAudioDescriptionTrack(t); });
    if (described == mediaTracks->end())
        return;
    const bool active = std::find(activeTracksID.begin(), activeTracksID.end(), described->identifier) !=
                        activeTracksID.end();
    // Only a change is written, and only a write is observed: an unchanged value must not leave
    // the flag set to swallow the viewer's next change.
    if (localstorage()->audioDescriptionTrack() == active)
        return;
    // The flag must be set before the write, since the write is what triggers the observer.
    // Otherwise observeValue would send the choice just received from the receiver straight back
    // to it.
    setShouldIgnoreNextAudioDescriptionNotification(true);
    localstorage()->setAudioDescriptionTrack(active);
}

} // namespace tovix
