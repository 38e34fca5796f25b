#pragma once
// A design-system icon as a declarative image: resizable and drawn as a template, so it takes
// the foreground colour of where it is placed. A missing icon is a programming fault reported
// through a development check ("failed to get PlumeImage assest"); where that does not stop
// the program, the system symbol "exclamationmark.octagon" stands in. Main thread only.
#include "design-components/src/common/Assests/PlumeImageAssetType.hpp"
#include "platform/declarative/Node.hpp"

namespace tovix {

inline constexpr const char* missingPlumeImageMessage = "failed to get PlumeImage assest";
inline constexpr const char* missingPlumeImageSymbol = "exclamationmark.octagon";

platform::declarative::Node declarativeImage(const plume::PlumeImageAssetType& asset);

} // namespace tovix
