/*
 * Ties a player to a view and reports in text what that view would show. It keeps no playback
 * state of its own: readiness, time and rate are read from the player on each call, so nothing has
 * to be refreshed when the queue moves on. The setters check for the main thread, and create goes
 * through setPlayer, so it has the same requirement.
 */
#include "platform/media/PlayerLayer.hpp"

#include <sstream>

#include "platform/media/MainThread.hpp"

namespace platform::media {

std::shared_ptr<PlayerLayer> PlayerLayer::create(QueuePlayerPtr player, ui::Rect frame) {
    auto layer = std::make_shared<PlayerLayer>(frame);
    layer->setPlayer(std::move(player));
    return layer;
}

void PlayerLayer::setPlayer(QueuePlayerPtr player) {
    detail::requireMainThread("PlayerLayer::setPlayer");
    player_ = std::move(player);
}

void PlayerLayer::setVideoGravity(VideoGravity gravity) {
    detail::requireMainThread("PlayerLayer::setVideoGravity");
    videoGravity_ = gravity;
}

bool PlayerLayer::isReadyForDisplay() const {
    auto item = player_ ? player_->currentItem() : nullptr;
    return item && item->status() == PlayerItemStatus::readyToPlay;
}

std::string PlayerLayer::describe() const {
    std::ostringstream out;
    out << View::describe();
    if (!player_) {
        out << " no player";
        return out.str();
    }
    // A paused player without a current item gives " no picture rate=0 time=0".
    out << (isReadyForDisplay() ? " video" : " no picture");
    out << " rate=" << player_->rate();
    auto t = player_->currentTime().seconds();
    // The cast drops the fraction: 59.9 prints as 59.
    out << " time=" << static_cast<long long>(t);
    if (auto item = player_->currentItem(); item && item->duration().isNumeric())
        out << "/" << static_cast<long long>(item->duration().seconds());
    else if (item && item->duration().indefinite)
        out << " live";
    if (player_->isExternalPlaybackActive())
        out << " airplay";
    return out.str();
}

} // namespace platform::media
