#pragma once
// The video surface of the player overlay: a view backed by the media engine's player layer.
// Its picture is never inverted by the system's colour inversion. Main thread only.
#include <memory>

#include "platform/media/PlayerLayer.hpp"

namespace tovix {

class VelkAvPlayerView : public platform::media::PlayerLayer {
public:
    static std::shared_ptr<VelkAvPlayerView> create(platform::ui::Rect frame = {});
    explicit VelkAvPlayerView(platform::ui::Rect frame = {});
    const char* kindName() const override { return "VelkAvPlayerView"; }

    // The layer's player.
    platform::media::QueuePlayerPtr player() const { return PlayerLayer::player(); }
    void setPlayer(platform::media::QueuePlayerPtr player) { PlayerLayer::setPlayer(std::move(player)); }
    // The view's layer as a player layer: the view itself here.
    platform::media::PlayerLayer& playerLayer() { return *this; }
    std::shared_ptr<platform::media::PlayerLayer> playerLayerPtr();

private:
    void commonInit();
};

} // namespace tovix
