// How the player reports playback: each media event goes to the app's analytics through the
// media emitter and, directly, to the audience-measurement reporter of the playback; the
// quality-of-service controller follows the queue player.
#include <iostream>

#include "analytics/src/Core/MediaEventContext.hpp"
#include "analytics/src/Core/MediaEventContextProtocol.hpp"
#include "src/ios/Screens/Player/Local/VelkLocalPlayerViewController.hpp"
#include "src/ios/Screens/Player/VelkPlayerCoordinator.hpp"

namespace tovix {

// A Chromecast session wins over AirPlay when both are active. A null cast manager counts as not
// casting, so the check moves on to the player view and ends at `false_` for plain local playback.
analytics::CastType VelkLocalPlayerViewController::playCastType() const {
    if (auto cast = VelkPlayerCoordinator::castManager(); cast && cast->isCasting())
        return analytics::CastType::chromecast;
    if (playerView_->isAirPlayActive())
        return analytics::CastType::airplay;
    return analytics::CastType::false_;
}

std::optional<VelkLocalPlayerViewController::PlayerAnalyticsData>
VelkLocalPlayerViewController::analyticData() const {
    // Without a view model there is nothing to describe, and emitEvent drops an event whose data
    // is empty.
    if (!viewModel_)
        return std::nullopt;
    // When no playlist type is known, the view model decides between livestream and program, so an
    // event raised while no item is current still carries a type. A type that has no playback kind
    // of its own is then reported as a feature.
    auto type = currentPlaylistType();
    if (!type)
        type = viewModel_->isLiveStream() ? ItemType::livestream : ItemType::program;
    const auto kind =
        VelkPlayerViewModel::mediaPlaybackEventType(type).value_or(analytics::Event::playbackTypeItem::feature);
    return viewModel_->analyticsContext(kind, playerView_->currentPlaybackTime(), playerView_->videoDuration(),
                                        playCastType(), linkReferrer_);
}

std::optional<VelkLocalPlayerViewController::PlayerAnalyticsData>
VelkLocalPlayerViewController::addPrerollTitle(const PlayerAnalyticsData& data) const {
    if (!viewModel_)
        return std::nullopt;
    return viewModel_->addPrerollTitle(data);
}

std::optional<VelkLocalPlayerViewController::PlayerAnalyticsData>
VelkLocalPlayerViewController::addSeekAction(analytics::Event::seekActionAttribute action,
                                             const PlayerAnalyticsData& data) const {
    if (!viewModel_)
        return std::nullopt;
    return viewModel_->add(action, data);
}

void VelkLocalPlayerViewController::emitEvent(analytics::Event::media event,
                                              std::optional<PlayerAnalyticsData> preferredAnalyticsData) {
    if (!viewModel_)
        return;
    const auto houseNumber = viewModel_->videoHouseNumber();
    // Data handed in by the caller is used as it stands; an empty optional means a fresh snapshot
    // from analyticData(). A caller that wants no event when its data is missing must therefore
    // check before calling, as updateAnalyticsPlayProgress does.
    auto data = preferredAnalyticsData ? std::move(preferredAnalyticsData) : analyticData();
    if (!data)
        return;
    const analytics::MediaEventContext context(houseNumber, analytics::MediaType::Video,
                                               analytics::ContentSource::tovix, data->default_, std::nullopt,
                                               std::nullopt, 0);
    const auto dictionary = context.contextInfo();
    // One event goes two ways: the app's analytics take the context inside the data, the audience
    // reporter takes the dictionary built above. The second does not depend on the first, so a
    // context rejected by handleVelkAnayticsEvent is still reported to `oztam_`.
    handleVelkAnayticsEvent(event, *data);
    if (oztam_)
        oztam_->report(std::string(platform::rawValue(event)), dictionary);
}

void VelkLocalPlayerViewController::handleVelkAnayticsEvent(analytics::Event::media event,
                                                            const PlayerAnalyticsData& analyticsData) {
    // The stored context is of a more general type, and only one that implements the media
    // protocol can be emitted. Any other, null included, is logged and dropped here.
    auto media = std::dynamic_pointer_cast<const analytics::MediaEventContextProtocol>(analyticsData.velkAnalyticsContext);
    if (!media) {
        std::cerr << "MediaEventContextProtocol should be used to emit events" << std::endl;
        return;
    }
    emitMediaEvent(event, *media, std::nullopt);
}

void VelkLocalPlayerViewController::emitFinishedEvent(std::optional<PlayerAnalyticsData> preferredAnalytics) {
    auto data = preferredAnalytics ? std::move(preferredAnalytics) : analyticData();
    // A default-constructed value stands in for missing data, so emitEvent receives a filled
    // optional and does not build a snapshot a second time.
    emitEvent(analytics::Event::media::complete, data ? std::move(*data) : PlayerAnalyticsData{});
}

void VelkLocalPlayerViewController::playlistItemDidEndAnalytics() {
    // The end of any other item, such as a chime or an unknown type, reports no completion and
    // keeps the reporter for the programme.
    if (currentPlaylistType() != ItemType::program)
        return;
    emitEvent(analytics::Event::media::complete, analyticData());
    // The reporter is released only after the complete event, because emitEvent sends through
    // `oztam_`. Later events skip it until loadOzTamReporter makes another.
    oztam_.reset();
}

void VelkLocalPlayerViewController::updateAnalyticsPlayProgress(double time) {
    if (!viewModel_ || !VelkPlayerViewModel::isProgressAllowed(currentPlaylistType()))
        return;
    auto data = viewModel_->addProgress(time, analyticData());
    // The check matters: passing an empty optional on would make emitEvent fall back to
    // analyticData() and send a progress event without the progress that addProgress adds.
    if (data)
        emitEvent(analytics::Event::media::progress, std::move(data));
}

void VelkLocalPlayerViewController::loadOzTamReporter() {
    if (!viewModel_)
        return;
    // The reporter has to exist before playerLoaded is emitted, or that first event would reach
    // only the app's analytics.
    oztam_ = analytics::OZTamReporter::create(viewModel_->publisherId(), VelkConfig::oztamAppVersion(),
                                              velkConfig->isProduction(), false, "", false);
    emitEvent(analytics::Event::media::playerLoaded, analyticData());
}

void VelkLocalPlayerViewController::startQualityOfService() {
    // Needs `viewModel_` to be set, since it is dereferenced without a check. Calling again
    // replaces the previous controller.
    qualityOfServiceController_ = VelkYouboraController::create(*viewModel_);
    qualityOfServiceController_->startYoubora(player());
}

void VelkLocalPlayerViewController::updateQualityOfServiceContentType(ItemType type) {
    if (qualityOfServiceController_)
        qualityOfServiceController_->updateContentType(std::string(platform::rawValue(type)));
}

} // namespace tovix
