/*
 * Keeps the process-wide crash reporter and implements two kinds of it, one that stores records in
 * memory and one that posts them over HTTP. Callers go through the shared instance, which is made
 * on first demand and guarded by a mutex of its own. The in-memory recorder has a separate mutex
 * per object, so recording does not block a swap of the shared instance. The HTTP reporter works
 * out its endpoint once, when constructed, and builds a fresh request for each error.
 */
#include "platform/vendor/crashreporter/CrashReporter.hpp"

#include "platform/json/Encoder.hpp"
#include "platform/net/URLRequest.hpp"

namespace platform::crashreporter {

namespace {
std::mutex& sharedMutex() {
    static std::mutex m;
    return m;
}
// Touch the returned reference with sharedMutex() held; the function itself takes no lock.
std::shared_ptr<CrashReporter>& installed() {
    static std::shared_ptr<CrashReporter> reporter;
    return reporter;
}
} // namespace

std::shared_ptr<CrashReporter> CrashReporter::sharedInstance() {
    std::lock_guard lock(sharedMutex());
    // Test and creation share one lock, so two threads arriving first get the same recorder.
    if (!installed())
        installed() = std::make_shared<CrashReporterRecorder>();
    return installed();
}

void CrashReporter::setShared(std::shared_ptr<CrashReporter> reporter) {
    std::lock_guard lock(sharedMutex());
    installed() = std::move(reporter);
}

std::shared_ptr<CrashReporter> CrashReporter::installedReporter() {
    std::lock_guard lock(sharedMutex());
    return installed();
}

void CrashReporterRecorder::record(const Error& error) {
    // The error is read before the lock is taken, which leaves just the append inside it.
    NonFatalRecord r{error.domain(), error.code(), error.userInfo()};
    std::lock_guard lock(mutex_);
    records_.push_back(std::move(r));
}

std::vector<NonFatalRecord> CrashReporterRecorder::records() const {
    std::lock_guard lock(mutex_);
    return records_;
}

std::size_t CrashReporterRecorder::count() const {
    std::lock_guard lock(mutex_);
    return records_.size();
}

void CrashReporterRecorder::clear() {
    std::lock_guard lock(mutex_);
    records_.clear();
}

HTTPCrashReporter::HTTPCrashReporter(std::string collectorBaseURL, std::shared_ptr<net::URLSession> session)
    : session_(session ? std::move(session) : net::URLSession::shared()) {
    while (!collectorBaseURL.empty() && collectorBaseURL.back() == '/')
        collectorBaseURL.pop_back();
    endpoint_ = collectorBaseURL + "/nonfatals";
}

std::string HTTPCrashReporter::body(const Error& error) {
    json::OrderedJson userInfo = json::OrderedJson::object();
    for (const auto& [key, value] : error.userInfo()) {
        auto v = json::jsonValue(value);
        userInfo[key] = v ? *v : json::OrderedJson(value.debugDescription());
    }
    json::OrderedJson object{{"domain", error.domain()}, {"code", error.code()}, {"userInfo", userInfo}};
    if (auto text = json::write(object))
        return text.value();
    // Text that is not UTF-8: sent with the bad bytes replaced rather than not at all.
    return object.dump(-1, ' ', false, json::OrderedJson::error_handler_t::replace);
}

void HTTPCrashReporter::record(const Error& error) {
    // An endpoint that does not parse drops the record silently.
    auto url = Url::parse(endpoint_);
    if (!url)
        return;
    net::URLRequest request(*url);
    request.httpMethod = "POST";
    request.cachePolicy = net::CachePolicy::reloadIgnoringLocalCacheData;
    request.setValue("application/json", "Content-Type");
    request.httpBody = Data::fromString(body(error));
    session_->startDataTask(std::move(request), [](Result<net::DataTaskOutput>) {});
}

} // namespace platform::crashreporter
