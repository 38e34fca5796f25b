#pragma once
// The surface a player draws on: a view of the UI toolkit holding the player it shows and
// how the picture fits its bounds. Nothing is drawn; the shell's text rendering names the
// player's state. Main thread only.
#include <memory>
#include <string>

#include "platform/media/QueuePlayer.hpp"
#include "platform/ui/View.hpp"

namespace platform::media {

enum class VideoGravity { resizeAspect, resizeAspectFill, resize };

class PlayerLayer : public ui::View {
public:
    static std::shared_ptr<PlayerLayer> create(QueuePlayerPtr player = nullptr, ui::Rect frame = {});
    explicit PlayerLayer(ui::Rect frame = {}) : View(frame) {}

    const char* kindName() const override { return "PlayerLayer"; }
    std::string describe() const override;

    const QueuePlayerPtr& player() const { return player_; }
    void setPlayer(QueuePlayerPtr player);
    VideoGravity videoGravity() const { return videoGravity_; }
    void setVideoGravity(VideoGravity gravity);
    // A picture would show: a player whose current item is ready.
    bool isReadyForDisplay() const;

private:
    QueuePlayerPtr player_;
    VideoGravity videoGravity_ = VideoGravity::resizeAspect;
};

} // namespace platform::media
