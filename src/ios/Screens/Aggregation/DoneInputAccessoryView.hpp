#pragma once
// The keyboard's accessory toolbar with one "Done" button at its trailing end, which sends the
// given action to the given target (held weakly). Main thread only.
#include <memory>

#include "platform/ui/Toolbar.hpp"
#include "src/ios/Protocols/TargetEvent.hpp"

namespace tovix {

std::shared_ptr<platform::ui::Toolbar> doneInputAccessoryView(const TargetEvent& event);

} // namespace tovix
