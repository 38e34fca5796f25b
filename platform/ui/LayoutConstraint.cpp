#include "platform/ui/LayoutConstraint.hpp"

#include "platform/ui/View.hpp"

namespace platform::ui {

void applyPinnedFrames(View&) {}

} // namespace platform::ui
