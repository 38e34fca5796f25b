#pragma once
// What the client needs to reach its service: read from a property-list options file
// of the app package (one per service environment), or built in code.
#include <filesystem>
#include <optional>
#include <string>

#include "platform/core/AnyValue.hpp"
#include "platform/core/Url.hpp"

namespace platform::remoteconfig {

struct RemoteConfigOptions {
    // Names the app's configuration; also names the file the client keeps its values in.
    std::string appId;
    // Where fetch() asks for the configuration document (docs/remote-config.md).
    std::optional<Url> fetchURL;

    // From the keys "APP_ID" (text, required) and "FETCH_URL" (text, optional).
    static std::optional<RemoteConfigOptions> fromDictionary(const AnyMap& dictionary);
    // The property list at path; none when it cannot be read or lacks "APP_ID".
    static std::optional<RemoteConfigOptions> fromFile(const std::filesystem::path& path);
};

// The client's default application: configured once, before the shared client is used.
class RemoteConfigApp {
public:
    static void configure(RemoteConfigOptions options);
    static bool isConfigured();
    static std::optional<RemoteConfigOptions> defaultOptions();
    // Configures, or with none leaves the app unconfigured again (tests put back what was there).
    static void setDefaultOptions(std::optional<RemoteConfigOptions> options);
};

} // namespace platform::remoteconfig
