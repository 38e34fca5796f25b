/*
 * Keeps a log of what is asked of these objects: each constructor takes a name from nameFor, and
 * operations pass through note to record, which appends a Call to the recorder installed at that
 * moment. The setters also store their value, so an object's state can be read back with or
 * without a recorder. Recorders form a stack linked through previous_, with the top one held in a
 * process-wide slot. That slot has its own mutex, and where both are needed it is locked before
 * the recorder's own mutex_.
 */
#include "platform/vendor/qos/QualityOfService.hpp"

#include <atomic>
#include <utility>

namespace platform::qos {
namespace {

// Function-local statics are built on first use, so objects constructed during static
// initialisation elsewhere can already reach the mutex, the slot and the level.
std::mutex& currentMutex() {
    static std::mutex mutex;
    return mutex;
}
QualityOfServiceRecorder*& current() {
    static QualityOfServiceRecorder* recorder = nullptr;
    return recorder;
}
std::atomic<int>& logLevel() {
    static std::atomic<int> level{0};
    return level;
}

std::string quoted(const std::optional<std::string>& value) {
    return value ? "\"" + *value + "\"" : "nil";
}
std::string boolText(const std::optional<bool>& value) {
    return value ? (*value ? "true" : "false") : "nil";
}

void note(const std::string& receiver, const std::string& operation, std::string argument = "") {
    QualityOfServiceRecorder::record({receiver, operation, std::move(argument)});
}

} // namespace

std::string Call::text() const {
    return receiver + "." + operation + "(" + argument + ")";
}

// The name is drawn once, in the initialiser, and stays the same if another recorder is installed
// later; note needs it to be set already.
Options::Options() : name_(QualityOfServiceRecorder::nameFor("options")) {
    note(name_, "init");
}

// In this and the other text setters the call is noted first, because quoted reads the value that
// the next line moves away.
void Options::setAccountCode(std::optional<std::string> value) {
    note(name_, "setAccountCode", quoted(value));
    accountCode_ = std::move(value);
}
void Options::setContentTitle(std::optional<std::string> value) {
    note(name_, "setContentTitle", quoted(value));
    contentTitle_ = std::move(value);
}
void Options::setContentIsLive(std::optional<bool> value) {
    note(name_, "setContentIsLive", boolText(value));
    contentIsLive_ = value;
}
void Options::setProgram(std::optional<std::string> value) {
    note(name_, "setProgram", quoted(value));
    program_ = std::move(value);
}
void Options::setContentSeason(std::optional<std::string> value) {
    note(name_, "setContentSeason", quoted(value));
    contentSeason_ = std::move(value);
}
void Options::setContentSubtitles(std::optional<std::string> value) {
    note(name_, "setContentSubtitles", quoted(value));
    contentSubtitles_ = std::move(value);
}
void Options::setAppName(std::optional<std::string> value) {
    note(name_, "setAppName", quoted(value));
    appName_ = std::move(value);
}
void Options::setAppReleaseVersion(std::optional<std::string> value) {
    note(name_, "setAppReleaseVersion", quoted(value));
    appReleaseVersion_ = std::move(value);
}
void Options::setContentType(std::optional<std::string> value) {
    note(name_, "setContentType", quoted(value));
    contentType_ = std::move(value);
}

PlayerAdapter::PlayerAdapter(const std::shared_ptr<media::QueuePlayer>& player)
    : name_(QualityOfServiceRecorder::nameFor("adapter")), player_(player) {
    note(name_, "init", player ? "player" : "nil");
}

// Construction draws a number but records no call; the new name first shows up in the entry
// written by transformAdapter.
PluginAdapter::PluginAdapter(std::shared_ptr<PlayerAdapter> adapter)
    : name_(QualityOfServiceRecorder::nameFor("pluginAdapter")), adapter_(std::move(adapter)) {}

std::shared_ptr<PluginAdapter> AdapterTransformer::transformAdapter(std::shared_ptr<PlayerAdapter> adapter) {
    // The name has to be read before the adapter is moved into the new object. A null adapter is
    // accepted and shows as "nil" in the entry.
    const std::string from = adapter ? adapter->name() : "nil";
    auto transformed = std::make_shared<PluginAdapter>(std::move(adapter));
    note("transformer", "transformAdapter", from + " -> " + transformed->name());
    return transformed;
}

Plugin::Plugin(std::shared_ptr<Options> options)
    : name_(QualityOfServiceRecorder::nameFor("plugin")), options_(std::move(options)) {
    note(name_, "init", options_ ? options_->name() : "nil");
}

void Plugin::setAdapter(std::shared_ptr<PluginAdapter> adapter) {
    note(name_, "setAdapter", adapter ? adapter->name() : "nil");
    adapter_ = std::move(adapter);
}

void Plugin::removeAdapter() {
    note(name_, "removeAdapter");
    adapter_.reset();
}

void Plugin::fireStop() {
    note(name_, "fireStop");
    ++stopCount_;
}

void Log::setDebugLevel(int level) {
    note("log", "setDebugLevel", std::to_string(level));
    logLevel().store(level);
}

int Log::debugLevel() {
    return logLevel().load();
}

// Installs itself on top of the current recorder, which gets no calls and hands out no numbers
// until this one is gone.
QualityOfServiceRecorder::QualityOfServiceRecorder() {
    std::lock_guard lock(currentMutex());
    previous_ = current();
    current() = this;
}

QualityOfServiceRecorder::~QualityOfServiceRecorder() {
    std::lock_guard lock(currentMutex());
    // The slot is handed back only by the recorder on top, so nested recorders must be destroyed
    // in the reverse order of their creation.
    if (current() == this)
        current() = previous_;
}

std::vector<Call> QualityOfServiceRecorder::calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

std::vector<std::string> QualityOfServiceRecorder::callTexts() const {
    std::vector<std::string> texts;
    // Works on the copy returned by calls(), so the lock is already released while the texts are
    // built.
    for (const auto& call : calls())
        texts.push_back(call.text());
    return texts;
}

// Only the calls go; counters_ stays, so if options#1 was made before clearing, the next one is
// still options#2.
void QualityOfServiceRecorder::clear() {
    std::lock_guard lock(mutex_);
    calls_.clear();
}

void QualityOfServiceRecorder::record(Call call) {
    std::lock_guard lock(currentMutex());
    // The slot's lock is held until the call is appended, so the recorder's destructor cannot
    // unhook it halfway through. With no recorder the call is dropped.
    if (auto* recorder = current()) {
        std::lock_guard own(recorder->mutex_);
        recorder->calls_.push_back(std::move(call));
    }
}

std::string QualityOfServiceRecorder::nameFor(const std::string& kind) {
    std::lock_guard lock(currentMutex());
    auto* recorder = current();
    if (!recorder)
        return kind + "#0";
    std::lock_guard own(recorder->mutex_);
    // Each kind has its own count, raised before use: with "plugin" at 2, the next plugin becomes
    // plugin#3. A kind not seen before is added at 1.
    for (auto& [name, count] : recorder->counters_)
        if (name == kind)
            return kind + "#" + std::to_string(++count);
    recorder->counters_.emplace_back(kind, 1);
    return kind + "#1";
}

} // namespace platform::qos
