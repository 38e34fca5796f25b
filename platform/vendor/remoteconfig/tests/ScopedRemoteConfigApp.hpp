#pragma once
// The default remote-configuration app configured for a scope; what was there before (nothing,
// usually) comes back, so no later case finds it configured by this one.
#include <optional>

#include "platform/vendor/remoteconfig/RemoteConfigOptions.hpp"
#include "testing/ScopedValue.hpp"

namespace platform::remoteconfig::tests {

using ScopedRemoteConfigApp = ::testing::ScopedValue<std::optional<RemoteConfigOptions>>;

inline ScopedRemoteConfigApp scopedRemoteConfigApp(RemoteConfigOptions options) {
    return {RemoteConfigApp::defaultOptions, RemoteConfigApp::setDefaultOptions, std::move(options)};
}

} // namespace platform::remoteconfig::tests
