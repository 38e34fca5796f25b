#pragma once
// Layout constraints as records. No solver: at layout a subview pinned to all four edges
// of its superview (or of its safe area or margins) takes that frame.
namespace platform::ui {

class View;

// Gives each subview of `view` that is pinned to all its edges the frame it pins to.
void applyPinnedFrames(View& view);

} // namespace platform::ui
