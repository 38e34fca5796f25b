/*
 * Builds client options from a dictionary or a property-list file and holds the process's default
 * options behind one mutex. Loading a file ends in the dictionary reader, so both routes refuse a
 * missing or empty id alike. Setters replace the whole value and getters return a copy, so no
 * caller keeps a reference into the guarded state.
 */
#include "platform/vendor/remoteconfig/RemoteConfigOptions.hpp"

#include <mutex>

#include "platform/store/PropertyList.hpp"

namespace platform::remoteconfig {
namespace {

struct DefaultApp {
    std::mutex mutex;
    std::optional<RemoteConfigOptions> options;
};

DefaultApp& defaultApp() {
    static DefaultApp app;
    return app;
}

} // namespace

std::optional<RemoteConfigOptions> RemoteConfigOptions::fromDictionary(const AnyMap& dictionary) {
    RemoteConfigOptions options;
    auto appId = dictionary["APP_ID"].asString();
    if (!appId || appId->empty())
        return std::nullopt;
    options.appId = *appId;
    // A missing address, or text that does not parse, leaves fetchURL empty; the options are still
    // returned.
    if (auto url = dictionary["FETCH_URL"].asString())
        options.fetchURL = Url::parse(*url);
    return options;
}

std::optional<RemoteConfigOptions> RemoteConfigOptions::fromFile(const std::filesystem::path& path) {
    auto read = store::PropertyList::readFile(path);
    if (!read)
        return std::nullopt;
    auto dictionary = read.value().asMap();
    if (!dictionary)
        return std::nullopt;
    return fromDictionary(*dictionary);
}

void RemoteConfigApp::configure(RemoteConfigOptions options) {
    std::lock_guard lock(defaultApp().mutex);
    defaultApp().options = std::move(options);
}

void RemoteConfigApp::setDefaultOptions(std::optional<RemoteConfigOptions> options) {
    std::lock_guard lock(defaultApp().mutex);
    defaultApp().options = std::move(options);
}

bool RemoteConfigApp::isConfigured() {
    std::lock_guard lock(defaultApp().mutex);
    return defaultApp().options.has_value();
}

std::optional<RemoteConfigOptions> RemoteConfigApp::defaultOptions() {
    std::lock_guard lock(defaultApp().mutex);
    return defaultApp().options;
}

} // namespace platform::remoteconfig
