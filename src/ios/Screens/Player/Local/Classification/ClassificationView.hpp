#pragma once
// The classification notice laid over the player's picture, in the top leading corner: an
// accent line draws itself down on a dark shade, the badge fades in beside it, then the advice;
// ten seconds after the start they go again in reverse order. The sequence starts each time
// the row comes on screen, on the main queue under the clock:
//     0 s line and shade, 0.6 s badge, 0.9 s advice, 10 s advice off, 10.3 s badge off,
//     10.6 s line and shade off (each step due at the time of scheduling plus its delay).
// With reduced motion (read once, when the host creates the view) everything shows at once
// and goes at once at 10 s, without animation. When the row leaves the screen (its hosting
// view leaves the player container, or the host drops it) its pending steps are cancelled,
// so a notice removed early changes nothing later. Reports nothing back. Main thread only.
#include <string>

#include "platform/declarative/View.hpp"
#include "src/ios/Screens/Player/Local/Classification/VelkClassificationInfoViewModel.hpp"

namespace tovix {

struct ClassificationView {
    static constexpr double displaytime = 10;

    VelkClassificationInfoViewModel viewModel;
    bool isReduceMotionEnabled = false;

    ClassificationView(VelkClassificationInfoViewModel viewModel, bool isReduceMotionEnabled)
        : viewModel(std::move(viewModel)), isReduceMotionEnabled(isReduceMotionEnabled) {}

    std::string name() const { return "ClassificationView"; }
    platform::declarative::Node body(platform::declarative::Context& context) const;

    // The shade: the gradient while the line is drawn, else a clear colour.
    static platform::declarative::Node gradient(bool drawLine);
};

} // namespace tovix
