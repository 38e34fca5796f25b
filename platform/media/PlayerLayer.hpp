#pragma once
// The surface a player draws on: here a record of the player it shows and how the picture
// fits. Nothing is drawn. Main thread only.
#include <memory>

#include "platform/media/QueuePlayer.hpp"

namespace platform::media {

enum class VideoGravity { resizeAspect, resizeAspectFill, resize };

class PlayerLayer {
public:
    static std::shared_ptr<PlayerLayer> create(QueuePlayerPtr player = nullptr) {
        auto layer = std::make_shared<PlayerLayer>();
        layer->setPlayer(std::move(player));
        return layer;
    }

    const QueuePlayerPtr& player() const { return player_; }
    void setPlayer(QueuePlayerPtr player) { player_ = std::move(player); }
    VideoGravity videoGravity() const { return videoGravity_; }
    void setVideoGravity(VideoGravity gravity) { videoGravity_ = gravity; }
    // A picture would show: a player whose current item is ready.
    bool isReadyForDisplay() const {
        auto item = player_ ? player_->currentItem() : nullptr;
        return item && item->status() == PlayerItemStatus::readyToPlay;
    }

private:
    QueuePlayerPtr player_;
    VideoGravity videoGravity_ = VideoGravity::resizeAspect;
};

} // namespace platform::media
