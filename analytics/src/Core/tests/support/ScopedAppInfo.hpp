#pragma once
// The application facts' source replaced for a scope; the source installed before comes back
// when it ends, whatever a case installed inside it.
#include <utility>

#include "analytics/src/Core/AnalyticsEmitter.hpp"
#include "testing/ScopedValue.hpp"

namespace analytics::tests {

using ScopedAppInfo = ::testing::ScopedValue<AppInfo::Source>;

// No source (every fact reads as missing) unless one is given.
inline ScopedAppInfo scopedAppInfo(AppInfo::Source source = {}) {
    return {AppInfo::source, AppInfo::setSource, std::move(source)};
}

} // namespace analytics::tests
