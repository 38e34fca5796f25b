#pragma once
// The still picture shown in the player's place while the video plays on another screen:
// the programme's key art. Loaded from the layout file "VelkPlayingInfoView" (register it
// with registerVelkPlayingInfoViewLayout()). Main thread only; the image arrives later from
// the image loader, which cancels the view's earlier load first, so the latest path wins.
#include <memory>
#include <optional>

#include "platform/ui/ImageView.hpp"
#include "platform/ui/View.hpp"
#include "src/ios/Protocols/VelkThemeable.hpp"
#include "src/ios/Screens/Player/VelkPlayerMediaInfo.hpp"

namespace tovix {

class VelkPlayingInfoView : public platform::ui::View, public VelkThemeable {
public:
    // The layout file's first object; "Could not load view with type VelkPlayingInfoView"
    // stops the program when there is none.
    static std::shared_ptr<VelkPlayingInfoView> create();
    explicit VelkPlayingInfoView(platform::ui::Rect frame = {}) : View(frame) {}
    const char* kindName() const override { return "VelkPlayingInfoView"; }

    // No information keeps the image; one without a key-art path clears it (and drops a
    // load still running); a path loads it, untinted and not animated.
    void refreshMediaInfo(const std::optional<VelkPlayerMediaInfo>& mediaInfo);

    // Tests read the outlet.
    const std::shared_ptr<platform::ui::ImageView>& keyartImageViewForTesting() const {
        return infoKeyartImageView_;
    }

private:
    friend struct VelkPlayingInfoViewLayout;
    platform::ui::ImageView& infoKeyartImageView() const;
    std::shared_ptr<platform::ui::ImageView> infoKeyartImageView_;
};

void registerVelkPlayingInfoViewLayout();

} // namespace tovix
