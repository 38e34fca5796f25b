/*
 * Serves configuration values by key, taken from a JSON document fetched over HTTP, with local
 * defaults behind them. A fetch parses the document into a map of bytes and saves it as the
 * fetched set; lookups do not see it until activate makes it the active set, which is also saved
 * and reloaded by the constructor. Without a store, a successful fetch replaces the active set at
 * once. mutex_ guards the settings and the in-memory maps, and completions are queued on the main
 * queue rather than called directly.
 */
#include "platform/vendor/remoteconfig/RemoteConfig.hpp"

#include "platform/core/Clock.hpp"
#include "platform/core/Fatal.hpp"
#include "platform/crypto/Crypto.hpp"
#include "platform/dispatch/Dispatch.hpp"
#include "platform/json/Json.hpp"

namespace platform::remoteconfig {
namespace {

// Keys of the client's own suite.
constexpr const char* kFetchedKey = "fetched";
// Written by activate and read back by the constructor, while the fetched set waits under its own
// key until it is activated.
constexpr const char* kActiveKey = "active";
constexpr const char* kLastFetchStatusKey = "lastFetchStatus";
constexpr const char* kLastFetchTimeKey = "lastFetchTime";
// Moves only when a new document was stored, whereas the last fetch time is written after every
// finished fetch, failed ones included. The expiry check in fetch relies on this one.
constexpr const char* kLastSuccessTimeKey = "lastSuccessfulFetchTime";

// Bytes other than ASCII letters, digits, dot, hyphen and underscore become an underscore, so
// "1:23:ios" gives "remoteconfig.1_23_ios".
std::string suiteName(const std::string& appId) {
    std::string name = "remoteconfig.";
    for (char c : appId) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '.' || c == '-' || c == '_';
        name += plain ? c : '_';
    }
    return name;
}

// A JSON entry as the bytes a lookup answers: text as itself, booleans "true"/"false",
// numbers in their JSON form, objects and arrays as compact JSON; null has no value.
std::optional<Data> entryBytes(const json::Json& value) {
    if (value.is_null())
        return std::nullopt;
    // Strings skip dump(), which would put quotes around them: "on" is kept as the two bytes on,
    // while the number 3 becomes the text 3.
    if (value.is_string())
        return Data::fromString(value.get_ref<const std::string&>());
    return Data::fromString(value.dump());
}

std::optional<Data> anyValueBytes(const AnyValue& value) {
    if (value.isNull())
        return std::nullopt;
    // This test must stay ahead of the isBoxed one: toStored shows that Data travels boxed, and a
    // boxed value that gets that far is dropped.
    if (auto data = value.asPtr<Data>())
        return *data;
    if (auto text = value.asString(); text && value.isString())
        return Data::fromString(*text);
    if (value.isBool())
        return Data::fromString(*value.asBool() ? "true" : "false");
    // The converted text is used only when the value itself is a number; other kinds go on to the
    // checks below.
    if (auto text = store::conversions::stringFromValue(value); text && value.isNumber())
        return Data::fromString(*text);
    if (value.isBoxed())
        return std::nullopt;
    return Data::fromString(json::toJson(value).dump());
}

AnyMap toStored(const std::map<std::string, Data>& entries) {
    AnyMap map;
    for (const auto& [key, data] : entries)
        map.set(key, AnyValue::box(data));
    return map;
}

// A missing map gives an empty result, and a stored value that is not Data is skipped without
// failing the rest.
std::map<std::string, Data> fromStored(const std::optional<AnyMap>& map) {
    std::map<std::string, Data> entries;
    if (!map)
        return entries;
    for (const auto& [key, value] : *map)
        if (auto data = value.asPtr<Data>())
            entries[key] = *data;
    return entries;
}

// Queuing on the main queue means the completion does not run inside the call that started the
// fetch, even when the answer is known at once. An empty completion is allowed.
void deliver(RemoteConfig::FetchCompletion completion, RemoteConfigFetchStatus status,
             std::optional<Error> error) {
    if (!completion)
        return;
    dispatch::DispatchQueue::main()->async([completion = std::move(completion), status,
                                            error = std::move(error)] { completion(status, error); });
}

} // namespace

AnyMap RemoteConfigError::userInfo() const {
    AnyMap info;
    info.set(kLocalizedDescriptionKey, description_);
    return info;
}

// Both sections are optional, so {} parses to an empty map, which counts as success. Parsing is
// all or nothing: one bad binary entry rejects the whole document. The problem text is written
// only on failure, and the pointer may be null.
std::optional<std::map<std::string, Data>> parseConfigDocument(const Data& document, std::string* problem) {
    auto fail = [&](std::string why) -> std::optional<std::map<std::string, Data>> {
        if (problem)
            *problem = std::move(why);
        return std::nullopt;
    };
    auto parsed = json::parse(document);
    if (!parsed)
        return fail("the document is not JSON");
    const auto& root = parsed.value();
    if (!root.is_object())
        return fail("the document is not a JSON object");
    std::map<std::string, Data> entries;
    if (auto it = root.find("entries"); it != root.end()) {
        if (!it->is_object())
            return fail("\"entries\" is not an object");
        // A null entry is left out, so a lookup of that key falls through to the default.
        for (const auto& [key, value] : it->items())
            if (auto bytes = entryBytes(value))
                entries[key] = *bytes;
    }
    if (auto it = root.find("binaryEntries"); it != root.end()) {
        if (!it->is_object())
            return fail("\"binaryEntries\" is not an object");
        for (const auto& [key, value] : it->items()) {
            if (!value.is_string())
                return fail("binary entry \"" + key + "\" is not base64 text");
            auto bytes = crypto::base64Decode(value.get_ref<const std::string&>());
            if (!bytes)
                return fail("binary entry \"" + key + "\" is not base64 text");
            // Runs after the plain entries and overwrites them on a shared key: with "a" as "x" in
            // entries and "eQ==" in binaryEntries, the result for "a" is the byte y.
            entries[key] = *bytes;
        }
    }
    return entries;
}

namespace {

struct SharedRemoteConfigClient {
    std::mutex mutex;
    std::shared_ptr<RemoteConfig> client;
};

SharedRemoteConfigClient& sharedRemoteConfigClient() {
    static SharedRemoteConfigClient slot;
    return slot;
}

} // namespace

// Drops only the slot's reference; whoever still holds the old client keeps using it, and the next
// remoteConfig() builds a new one from the default options of that time.
void RemoteConfig::resetShared() {
    auto& slot = sharedRemoteConfigClient();
    std::lock_guard lock(slot.mutex);
    slot.client.reset();
}

std::shared_ptr<RemoteConfig> RemoteConfig::remoteConfig() {
    auto& slot = sharedRemoteConfigClient();
    std::lock_guard lock(slot.mutex);
    auto& shared = slot.client;
    // The check and the creation happen under one lock, so threads asking at the same time get the
    // same client. Default options must exist by the first call, or the process ends in fatal.
    if (!shared) {
        auto options = RemoteConfigApp::defaultOptions();
        if (!options)
            fatal("The default remote-configuration app must be configured before the remote configuration "
                  "is used");
        shared = create(std::move(*options));
    }
    return shared;
}

std::shared_ptr<RemoteConfig> RemoteConfig::create(RemoteConfigOptions options,
                                                   std::shared_ptr<net::URLSession> session,
                                                   std::shared_ptr<store::UserDefaults> storage) {
    if (!session)
        session = net::URLSession::shared();
    // The app id has to be read here, before the options are moved into the client.
    if (!storage)
        storage = store::UserDefaults::suite(suiteName(options.appId));
    // The client must be owned by a shared_ptr from the start, because fetch calls
    // shared_from_this.
    return std::shared_ptr<RemoteConfig>(
        new RemoteConfig(std::move(options), std::move(session), std::move(storage)));
}

RemoteConfig::RemoteConfig(RemoteConfigOptions options, std::shared_ptr<net::URLSession> session,
                           std::shared_ptr<store::UserDefaults> storage)
    : options_(std::move(options)), session_(std::move(session)), storage_(std::move(storage)) {
    // A store that cannot be opened leaves the client working in memory only.
    if (storage_)
        active_ = fromStored(storage_->dictionary(kActiveKey));
}

// Replaces the whole set of defaults instead of merging into it; null values are left out. The
// conversion is done before locking, so lookups wait only for the swap.
void RemoteConfig::setDefaults(const AnyMap& defaults) {
    std::map<std::string, Data> entries;
    for (const auto& [key, value] : defaults)
        if (auto bytes = anyValueBytes(value))
            entries[key] = *bytes;
    std::lock_guard lock(mutex_);
    defaults_ = std::move(entries);
}

// The resource has the same format as a fetched document. Any failure returns false and leaves the
// earlier defaults in place; a null bundle means the main one.
bool RemoteConfig::setDefaultsFromResource(const std::string& name, std::shared_ptr<bundle::Bundle> bundle) {
    if (!bundle)
        bundle = bundle::Bundle::main();
    if (!bundle)
        return false;
    auto contents = bundle->contents(name, "json");
    if (!contents)
        return false;
    auto entries = parseConfigDocument(*contents);
    if (!entries)
        return false;
    std::lock_guard lock(mutex_);
    defaults_ = std::move(*entries);
    return true;
}

// Looks at the defaults alone, even when an active value hides the default in configValue.
std::optional<RemoteConfigValue> RemoteConfig::defaultValue(const std::string& key) const {
    std::lock_guard lock(mutex_);
    auto it = defaults_.find(key);
    if (it == defaults_.end())
        return std::nullopt;
    return RemoteConfigValue(it->second, RemoteConfigSource::default_);
}

void RemoteConfig::setConfigSettings(RemoteConfigSettings settings) {
    std::lock_guard lock(mutex_);
    settings_ = settings;
}

RemoteConfigSettings RemoteConfig::configSettings() const {
    std::lock_guard lock(mutex_);
    return settings_;
}

void RemoteConfig::fetch(FetchCompletion completion) {
    fetch(configSettings().minimumFetchInterval, std::move(completion));
}

void RemoteConfig::fetch(TimeInterval expirationDuration, FetchCompletion completion) {
    const Date now = Clock::shared()->now();
    // With an interval of 3600 and a last success at 1000, a call at 4599 is answered from the
    // store and one at 4600 goes to the network. A success time later than now, as after the clock
    // was set back, does not count as fresh. An interval of 0 or less skips the check.
    if (storage_ && expirationDuration > 0) {
        auto lastSuccess = storage_->date(kLastSuccessTimeKey);
        if (lastSuccess && storage_->contains(kFetchedKey) &&
            now.timeIntervalSince1970() - lastSuccess->timeIntervalSince1970() < expirationDuration &&
            now.timeIntervalSince1970() >= lastSuccess->timeIntervalSince1970()) {
            // No entries are passed, so the fetched set and its success time stay as they are and
            // repeated calls do not prolong its freshness.
            finishFetch(RemoteConfigFetchStatus::success, std::nullopt, std::nullopt, std::move(completion));
            return;
        }
    }
    if (!options_.fetchURL) {
        finishFetch(
            RemoteConfigFetchStatus::failure,
            Error(RemoteConfigError(RemoteConfigError::Code::internalError, "No fetch URL is configured.")),
            std::nullopt, std::move(completion));
        return;
    }
    // The URL cache is bypassed so that the stored success time alone decides whether an older
    // answer may be reused.
    net::URLRequest request(*options_.fetchURL, net::CachePolicy::reloadIgnoringLocalCacheData,
                            configSettings().fetchTimeout);
    request.allHTTPHeaderFields.setValue("application/json", "Accept");
    // The handler owns a reference, so the client outlives the request even if the caller lets go
    // of it.
    auto self = shared_from_this();
    auto task = session_->dataTask(std::move(request), [self, completion = std::move(completion)](
                                                           std::optional<Data> data,
                                                           std::shared_ptr<const net::URLResponse> response,
                                                           std::optional<Error> error) mutable {
        using Code = RemoteConfigError::Code;
        if (error) {
            self->finishFetch(RemoteConfigFetchStatus::failure, std::move(error), std::nullopt,
                              std::move(completion));
            return;
        }
        auto http = std::dynamic_pointer_cast<const net::HTTPURLResponse>(response);
        // A response that is not HTTP counts as status 0 and ends in the failure branch for
        // statuses outside 200 to 299.
        const int status = http ? http->statusCode() : 0;
        // Has to come before the range check, which would report 429 as a plain failure.
        if (status == 429) {
            self->finishFetch(
                RemoteConfigFetchStatus::throttled,
                Error(RemoteConfigError(Code::throttled, "The configuration service asked the client to wait "
                                                         "before fetching again.")),
                std::nullopt, std::move(completion));
            return;
        }
        if (status < 200 || status > 299) {
            self->finishFetch(RemoteConfigFetchStatus::failure,
                              Error(RemoteConfigError(Code::internalError,
                                                      "The configuration service answered with status " +
                                                          std::to_string(status) + ".")),
                              std::nullopt, std::move(completion));
            return;
        }
        std::string problem;
        // A missing body is parsed as empty data, which is not JSON, so it ends as a malformed
        // document.
        auto entries = parseConfigDocument(data.value_or(Data()), &problem);
        if (!entries) {
            self->finishFetch(
                RemoteConfigFetchStatus::failure,
                Error(RemoteConfigError(Code::internalError,
                                        "The configuration document is malformed: " + problem + ".")),
                std::nullopt, std::move(completion));
            return;
        }
        self->finishFetch(RemoteConfigFetchStatus::success, std::nullopt, std::move(entries),
                          std::move(completion));
    });
    task->resume();
}

// Every outcome of fetch ends here, including the stored answer and the missing URL. Entries are
// present only when a new document was parsed; without them the previously fetched set survives.
// Delivery comes last, so the completion finds the status and times already written.
void RemoteConfig::finishFetch(RemoteConfigFetchStatus status, std::optional<Error> error,
                               std::optional<std::map<std::string, Data>> entries,
                               FetchCompletion completion) {
    if (storage_) {
        const Date now = Clock::shared()->now();
        if (entries) {
            storage_->set(AnyValue(toStored(*entries)), kFetchedKey);
            storage_->set(now, kLastSuccessTimeKey);
        }
        storage_->set(AnyValue(static_cast<int>(status)), kLastFetchStatusKey);
        storage_->set(now, kLastFetchTimeKey);
    } else if (entries) {
        // Without a store, activation of this fetch cannot happen: keep the values in memory.
        std::lock_guard lock(mutex_);
        active_ = std::move(*entries);
    }
    deliver(std::move(completion), status, std::move(error));
}

void RemoteConfig::activate(ActivateCompletion completion) {
    bool changed = false;
    {
        std::lock_guard lock(mutex_);
        if (storage_ && storage_->contains(kFetchedKey)) {
            auto fetched = fromStored(storage_->dictionary(kFetchedKey));
            // Whole maps are compared, so an unchanged set is not written again. The fetched set
            // stays in the store, and a second activate without a new fetch in between reports
            // false. Without a store the result is false as well, since finishFetch has already
            // put the values in place.
            changed = fetched != active_;
            if (changed) {
                active_ = std::move(fetched);
                storage_->set(AnyValue(toStored(active_)), kActiveKey);
            }
        }
    }
    // Queued after the lock is released; the completion can then call back into lookups without
    // waiting on this method.
    if (completion)
        dispatch::DispatchQueue::main()->async(
            [completion = std::move(completion), changed] { completion(changed, std::nullopt); });
}

RemoteConfigFetchStatus RemoteConfig::lastFetchStatus() const {
    if (!storage_)
        return RemoteConfigFetchStatus::noFetchYet;
    auto stored = storage_->strictInteger(kLastFetchStatusKey);
    // Keeps the cast within the enumerators: a missing, negative or too large number reads as
    // noFetchYet. A status added after throttled would need this upper bound moved.
    if (!stored || *stored < 0 || *stored > static_cast<std::int64_t>(RemoteConfigFetchStatus::throttled))
        return RemoteConfigFetchStatus::noFetchYet;
    return static_cast<RemoteConfigFetchStatus>(*stored);
}

std::optional<Date> RemoteConfig::lastFetchTime() const {
    return storage_ ? storage_->date(kLastFetchTimeKey) : std::nullopt;
}

// An active entry wins even when its bytes are empty; only a missing key falls back to the
// defaults. A key in neither map gives a default-constructed value, not an error.
RemoteConfigValue RemoteConfig::configValue(const std::string& key) const {
    std::lock_guard lock(mutex_);
    if (auto it = active_.find(key); it != active_.end())
        return RemoteConfigValue(it->second, RemoteConfigSource::remote);
    if (auto it = defaults_.find(key); it != defaults_.end())
        return RemoteConfigValue(it->second, RemoteConfigSource::default_);
    return RemoteConfigValue();
}

std::vector<std::string> RemoteConfig::allKeys(RemoteConfigSource source) const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> keys;
    // Any source other than remote and default_ has no map and gives an empty list. Keys come out
    // in sorted order, as std::map keeps them.
    const auto* entries = source == RemoteConfigSource::remote     ? &active_
                          : source == RemoteConfigSource::default_ ? &defaults_
                                                                   : nullptr;
    if (entries)
        for (const auto& [key, value] : *entries)
            keys.push_back(key);
    return keys;
}

} // namespace platform::remoteconfig
