#pragma once
// The card module's own resource bundle, "PlumeComponents_PlumeComponentsiOS", found once per
// process (concurrent first uses wait for the one search); a missing bundle stops the program
// with "unable to find bundle named PlumeComponents_PlumeComponentsiOS". Any thread.
#include <memory>

#include "platform/bundle/Bundle.hpp"

namespace plume {

inline constexpr const char* kPlumeComponentsiOSBundleName = "PlumeComponents_PlumeComponentsiOS";

std::shared_ptr<platform::bundle::Bundle> plumeComponentsiOSModule();

} // namespace plume
