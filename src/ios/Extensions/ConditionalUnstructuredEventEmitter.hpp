#pragma once
// The app's custom events go through one gate: the remote flag
// "emitUnstructuredEventEnabled", read anew at every call. While it is off (or missing)
// nothing is emitted and nothing is logged. Synchronous on the caller's thread.
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "analytics/src/Core/UnstructuredEvent.hpp"
#include "src/shared/Core/VelkConfigProvider.hpp"

namespace tovix {

class ConditionalUnstructuredEventEmitter : public virtual analytics::UnstructuredEventEmitter {
public:
    // The labels already begin with "ue_", so the prefix is off by default.
    virtual void
    emitUnstructuredEventIfEnabled(const VelkConfigProvider& velkConfig, std::string_view label,
                                   std::optional<std::map<std::string, std::string>> firebaseCustomDimensions,
                                   bool shouldAddPrefixToLabel = false) const;
};

} // namespace tovix
