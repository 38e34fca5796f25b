#pragma once
// The remote switch of the app's custom events, over a remote configuration of the test's own
// store that stands in for the shared configuration's, and the custom events posted meanwhile.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "analytics/src/Core/tests/events/support/PostedEvents.hpp"
#include "platform/core/AnyValue.hpp"
#include "platform/store/UserDefaults.hpp"
#include "platform/vendor/remoteconfig/RemoteConfig.hpp"
#include "src/shared/Core/VelkConfig.hpp"
#include "src/shared/Core/VelkFirebaseRemoteConfig.hpp"
#include "src/shared/Core/tests/CoreTestSupport.hpp"

namespace coretest {

class UnstructuredEventsSwitch {
public:
    // Out of the test host, so the remote values count; the store is a file of the test's folder.
    void install(const std::string& appId, const std::filesystem::path& store) {
        setRunningTests(false);
        platform::remoteconfig::RemoteConfigOptions options;
        options.appId = appId;
        client = platform::remoteconfig::RemoteConfig::create(options, nullptr,
                                                              platform::store::UserDefaults::openFile(store));
        tovix::VelkConfig::shared()->setVelkRemoteConfigurable(
            tovix::VelkFirebaseRemoteConfig::create(tovix::VelkConfig::shared(), client));
    }
    void uninstall() { tovix::VelkConfig::shared()->setVelkRemoteConfigurable(nullptr); }
    void set(bool on) {
        platform::AnyMap map;
        map.set("emitUnstructuredEventEnabled", platform::AnyValue::box(platform::Data::fromString(on ? "true" : "false")));
        client->setDefaults(map);
    }

    std::shared_ptr<platform::remoteconfig::RemoteConfig> client;
};

inline std::vector<analytics::events_test::Posted> unstructuredEvents(const analytics::events_test::PostedEvents& posted) {
    std::vector<analytics::events_test::Posted> out;
    for (const auto& p : posted.all())
        if (p.name == "App.unstructured")
            out.push_back(p);
    return out;
}

} // namespace coretest
