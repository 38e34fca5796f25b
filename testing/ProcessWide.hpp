#pragma once
// Scoped forms of the lower layers' process-wide values: the process environment, the device's
// facts, the main bundle's folder and the vendor libraries' service addresses. A case or fixture
// that sets one holds the scope, so the value comes back as it was whatever the case did and
// whichever case runs next.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/bundle/Bundle.hpp"
#include "platform/core/Environment.hpp"
#include "platform/vendor/hostedsearch/ClickInsights.hpp"
#include "platform/vendor/hostedsearch/HostedSearch.hpp"
#include "platform/vendor/identity/Identity.hpp"
#include "testing/ScopedValue.hpp"

namespace testing {

using ScopedProcessEnvironment = ScopedValue<std::shared_ptr<const platform::ProcessEnvironment>>;

inline ScopedProcessEnvironment scopedProcessEnvironment(std::shared_ptr<const platform::ProcessEnvironment> environment) {
    return {platform::ProcessEnvironment::shared, platform::ProcessEnvironment::setShared, std::move(environment)};
}
inline ScopedProcessEnvironment scopedProcessEnvironment(std::map<std::string, std::string> variables) {
    return scopedProcessEnvironment(std::make_shared<platform::FixedEnvironment>(std::move(variables)));
}

// The variables that keep the app's stores and the services' state in this suite's own folders:
// VELK_DATA_DIR and XDG_STATE_HOME as CTest gave them (cmake/VelkGTestSuites.cmake), else two
// folders of one temporary folder of the process, removed when it ends. A fixed environment
// without them would send the stores to the home or temporary folder that every suite shares.
const std::map<std::string, std::string>& suiteFolderVariables();
// Where the audience meter and survey send: as CTest gave them (cmake/VelkGTestSuites.cmake),
// else a closed port of this machine. They send in the background wherever a player plays; their
// own hosts are out of reach from a test, and a lookup still hanging at the end of the process
// leaks the resolver's memory.
const std::map<std::string, std::string>& suiteCollectorVariables();
// `variables` with the suite's folders and collectors added (a variable given wins).
std::map<std::string, std::string> withSuiteFolders(std::map<std::string, std::string> variables);
// A fixed environment of `variables` that keeps the suite's folders.
inline std::shared_ptr<const platform::ProcessEnvironment>
suiteEnvironment(std::map<std::string, std::string> variables) {
    return std::make_shared<platform::FixedEnvironment>(withSuiteFolders(std::move(variables)));
}
inline ScopedProcessEnvironment scopedSuiteEnvironment(std::map<std::string, std::string> variables) {
    return scopedProcessEnvironment(suiteEnvironment(std::move(variables)));
}

using ScopedDeviceFacts = ScopedValue<std::optional<platform::DeviceFacts>>;

// Absent goes back to the detected facts for the scope.
inline ScopedDeviceFacts scopedDeviceFacts(std::optional<platform::DeviceFacts> facts) {
    return {[] { return std::optional(platform::DeviceFacts::current()); }, platform::DeviceFacts::setCurrent,
            std::move(facts)};
}

using ScopedMainBundle = ScopedValue<std::optional<std::filesystem::path>>;

// The main bundle over `folder` (none: the executable's folder) for the scope; afterwards it is
// over the folder it was over before.
inline ScopedMainBundle scopedMainBundle(std::optional<std::filesystem::path> folder) {
    return {[] { return std::optional(platform::bundle::Bundle::main()->bundlePath()); },
            platform::bundle::Bundle::setMainBundlePath, std::move(folder)};
}

using ScopedAddress = ScopedValue<std::optional<std::string>>;

// The identity library's service address (none: its own default) for the scope.
inline ScopedAddress scopedIdentityService(std::optional<std::string> url) {
    return {platform::identity::Identity::serviceBaseURL, platform::identity::Identity::setServiceBaseURL,
            std::move(url)};
}

// The hosted search's two services (queries and click insights) at one address (none: their
// defaults) for the scope.
class ScopedHostedSearch {
public:
    explicit ScopedHostedSearch(const std::optional<std::string>& url)
        : search_(platform::hostedsearch::Client::serviceBaseURL,
                  platform::hostedsearch::Client::setServiceBaseURL, url),
          insights_(platform::hostedsearch::ClickInsights::serviceBaseURL,
                    platform::hostedsearch::ClickInsights::setServiceBaseURL, url) {}
    // Both at another address (the local services after a restart).
    void set(const std::optional<std::string>& url) {
        search_.set(url);
        insights_.set(url);
    }

private:
    ScopedAddress search_, insights_;
};

} // namespace testing
