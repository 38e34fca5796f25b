#pragma once
// The remote-configuration client: in-app defaults, a fetched configuration that
// becomes active on activate(), and typed lookups by key. Fetched and active values
// are kept in the client's own defaults suite, so a configuration activated in an
// earlier run answers lookups until a new one is activated.
//
// Lookups, fetch and activate may be called from any thread; activation and lookups
// are serialised, so a lookup made after activate() returns sees the new values.
// Completions run on the main queue. The wire format is in docs/remote-config.md.
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/bundle/Bundle.hpp"
#include "platform/core/Date.hpp"
#include "platform/core/Error.hpp"
#include "platform/net/URLSession.hpp"
#include "platform/store/UserDefaults.hpp"
#include "platform/vendor/remoteconfig/RemoteConfigOptions.hpp"
#include "platform/vendor/remoteconfig/RemoteConfigValue.hpp"

namespace platform::remoteconfig {

enum class RemoteConfigFetchStatus { noFetchYet, success, failure, throttled };

// failure of a fetch that reached no usable answer; throttled when the service said so (429).
class RemoteConfigError : public ErrorBase {
public:
    enum class Code { internalError = 8001, throttled = 8002 };
    static constexpr const char* errorDomain = "com.velk.RemoteConfig.ErrorDomain";

    RemoteConfigError(Code code, std::string description)
        : code_(code), description_(std::move(description)) {}
    std::string domain() const override { return errorDomain; }
    std::int64_t code() const override { return static_cast<std::int64_t>(code_); }
    AnyMap userInfo() const override;
    Code errorCode() const { return code_; }

private:
    Code code_;
    std::string description_;
};

struct RemoteConfigSettings {
    // How old the last successful fetch may be before fetch(completion) asks the service again.
    TimeInterval minimumFetchInterval = 43200;
    // Longest wait for the service's answer.
    TimeInterval fetchTimeout = 60;
};

class RemoteConfig : public std::enable_shared_from_this<RemoteConfig> {
public:
    using FetchCompletion = std::function<void(RemoteConfigFetchStatus, std::optional<Error>)>;
    // Whether the active values changed, and an error (none so far).
    using ActivateCompletion = std::function<void(bool, std::optional<Error>)>;

    // The process's one client, for the default application. Using it before
    // RemoteConfigApp::configure is a programming fault.
    static std::shared_ptr<RemoteConfig> remoteConfig();
    // Drops the process's client: the next remoteConfig() makes one from the default options of
    // then (a test that configured the default application for one case).
    static void resetShared();

    // A client of its own (tests, a second app). Without a session it uses the shared one;
    // without a store it keeps its values in the suite "remoteconfig.<appId>".
    static std::shared_ptr<RemoteConfig> create(RemoteConfigOptions options,
                                                std::shared_ptr<net::URLSession> session = nullptr,
                                                std::shared_ptr<store::UserDefaults> storage = nullptr);

    const RemoteConfigOptions& options() const { return options_; }

    // --- defaults ---
    // Replaces the in-app defaults. Values are converted as the wire format's entries.
    void setDefaults(const AnyMap& defaults);
    // The defaults from "<name>.json" among the bundle's resources (the main bundle when
    // none is given), in the wire format. False, with the defaults unchanged, when the
    // file is missing or malformed.
    bool setDefaultsFromResource(const std::string& name, std::shared_ptr<bundle::Bundle> bundle = nullptr);
    std::optional<RemoteConfigValue> defaultValue(const std::string& key) const;

    // --- settings ---
    void setConfigSettings(RemoteConfigSettings settings);
    RemoteConfigSettings configSettings() const;

    // --- fetch and activate ---
    // Fetches unless the last successful fetch is younger than expirationDuration seconds
    // (0 always asks the service); then success comes from the kept configuration.
    void fetch(TimeInterval expirationDuration, FetchCompletion completion);
    // As above with the settings' minimum fetch interval.
    void fetch(FetchCompletion completion);
    // Makes the last fetched configuration the active one.
    void activate(ActivateCompletion completion = {});

    RemoteConfigFetchStatus lastFetchStatus() const;
    std::optional<Date> lastFetchTime() const;

    // --- lookups ---
    // Always a value: the active one, else the default, else an empty static one.
    RemoteConfigValue configValue(const std::string& key) const;
    RemoteConfigValue operator[](const std::string& key) const { return configValue(key); }
    // The keys that have a value of that source (static gives none), sorted.
    std::vector<std::string> allKeys(RemoteConfigSource source) const;

private:
    RemoteConfig(RemoteConfigOptions options, std::shared_ptr<net::URLSession> session,
                 std::shared_ptr<store::UserDefaults> storage);
    void finishFetch(RemoteConfigFetchStatus status, std::optional<Error> error,
                     std::optional<std::map<std::string, Data>> entries, FetchCompletion completion);

    RemoteConfigOptions options_;
    std::shared_ptr<net::URLSession> session_;
    std::shared_ptr<store::UserDefaults> storage_;

    mutable std::mutex mutex_; // everything below
    std::map<std::string, Data> defaults_;
    std::map<std::string, Data> active_;
    RemoteConfigSettings settings_;
};

// Turns a document of the wire format into entries; none when it is not one.
std::optional<std::map<std::string, Data>> parseConfigDocument(const Data& document,
                                                               std::string* problem = nullptr);

} // namespace platform::remoteconfig
