/*
 * Runs a survey start as two chained requests: a GET of the configuration address and, once that
 * gives a 2xx answer, a POST of the switches to the collector. The setters only store switches
 * under the mutex; configureAndStart copies them with a new id, and that copy travels through both
 * callbacks, so later changes touch later starts only. The callbacks hold the session weakly but
 * the completion by value, so a caller hears of the outcome even when the session is gone.
 */
#include "platform/vendor/audiencesurvey/HttpSurveySession.hpp"

#include <cstdio>

#include <nlohmann/json.hpp>

#include "platform/core/Uuid.hpp"
#include "platform/net/URLRequest.hpp"
#include "platform/net/URLResponse.hpp"
#include "platform/net/URLSession.hpp"

namespace platform::audiencesurvey {

namespace {

// All survey sessions share this one HTTP session, made on first use.
const std::shared_ptr<net::URLSession>& session() {
    // Never destroyed: its transfer thread may still run while the process exits.
    static auto* s = new std::shared_ptr<net::URLSession>(
        net::URLSession::create(net::URLSessionConfiguration::ephemeral()));
    return *s;
}

// The status of an HTTP answer; absent when no answer came.
std::optional<int> statusOf(const Result<net::DataTaskOutput>& result) {
    if (!result)
        return std::nullopt;
    if (auto http = std::dynamic_pointer_cast<const net::HTTPURLResponse>(result.value().response))
        return http->statusCode();
    // An answer that came without an HTTP status counts as a success.
    return 200;
}

// An absent status is a failure; 200 and 299 pass, 199 and 300 do not.
bool isSuccess(std::optional<int> status) {
    return status && *status >= 200 && *status <= 299;
}

std::string answerText(std::optional<int> status) {
    return status ? "answered " + std::to_string(*status) : "did not answer";
}

} // namespace

// The constructor is private, so make_shared cannot reach it. A shared_ptr must own the object,
// because the callbacks get their reference from weak_from_this().
std::shared_ptr<HttpSurveySession> HttpSurveySession::create() {
    return std::shared_ptr<HttpSurveySession>(new HttpSurveySession());
}

void HttpSurveySession::useAdvertisingIdentifier(bool use) {
    std::lock_guard lock(mutex_);
    switches_.advertisingIdentifier = use;
}
void HttpSurveySession::applyTCFCompliance(bool compliant) {
    std::lock_guard lock(mutex_);
    switches_.tcfCompliant = compliant;
}
void HttpSurveySession::disableCookieFlow(bool disable) {
    std::lock_guard lock(mutex_);
    // Stored the other way round: disableCookieFlow(true) gives cookieFlow = false, and the hit
    // reports that value.
    switches_.cookieFlow = !disable;
}
void HttpSurveySession::enableLogging(bool enable) {
    std::lock_guard lock(mutex_);
    switches_.logging = enable;
}

std::string HttpSurveySession::sessionId() const {
    std::lock_guard lock(mutex_);
    return sessionId_;
}

// Takes the switches of the start it reports on instead of reading the member, so it needs no lock
// and a start logs by the setting it began with.
void HttpSurveySession::log(const Switches& switches, const std::string& line) const {
    // Lines name no address: the configuration address carries the application's key.
    if (switches.logging)
        std::fprintf(stderr, "AudienceSurvey: %s\n", line.c_str());
}

void HttpSurveySession::configureAndStart(const Url& configurationURL, Completion completion) {
    Switches switches;
    std::string id = makeUuidString();
    {
        // The copy and the id are taken under one lock. With two starts under way each keeps its
        // own id in its callbacks, while sessionId() gives the later one.
        std::lock_guard lock(mutex_);
        switches = switches_;
        sessionId_ = id;
    }
    net::URLRequest request(configurationURL);
    // Every start must ask the server again and not be answered from a stored copy.
    request.cachePolicy = net::CachePolicy::reloadIgnoringLocalCacheData;
    std::weak_ptr<HttpSurveySession> weak = weak_from_this();
    session()->startDataTask(
        std::move(request), [weak, switches, id, completion](Result<net::DataTaskOutput> result) {
            auto self = weak.lock();
            auto status = statusOf(result);
            // Tested before the session itself, so a failed fetch is reported as
            // kConfigurationUnavailable even when the session is gone too.
            if (!isSuccess(status)) {
                if (self)
                    self->log(switches, "configuration " + answerText(status));
                if (completion)
                    completion(Error(SurveyError(kConfigurationUnavailable,
                                                 "The survey configuration could not be loaded.")));
                return;
            }
            // The configuration arrived but the owner let go of the session meanwhile, so no hit
            // is sent and the start ends as refused.
            if (!self) {
                if (completion)
                    completion(Error(SurveyError(kStartRefused, "The survey session is gone.")));
                return;
            }
            self->log(switches, "configuration loaded");
            self->sendStart(switches, id, completion);
        });
}

void HttpSurveySession::sendStart(Switches switches, std::string sessionId, Completion completion) {
    // Read only now, after the fetch, so a collector set in the meantime is the one used.
    std::string base = collectorBaseURL();
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    auto url = Url::parse(base + "/collect/audiencesurvey/start");
    if (!url) {
        if (completion)
            completion(Error(SurveyError(kStartRefused, "The survey collector address is not valid.")));
        return;
    }
    // The ordered type writes the keys in the order given here; the plain json type would sort
    // them by name.
    nlohmann::ordered_json hit = {{"session", sessionId},
                                  {"advertisingIdentifier", switches.advertisingIdentifier},
                                  {"tcfCompliant", switches.tcfCompliant},
                                  {"cookieFlow", switches.cookieFlow},
                                  {"logging", switches.logging}};
    net::URLRequest request(*url);
    request.httpMethod = "POST";
    request.cachePolicy = net::CachePolicy::reloadIgnoringLocalCacheData;
    request.setValue("application/json", "Content-Type");
    request.httpBody = Data::fromString(hit.dump());
    std::weak_ptr<HttpSurveySession> weak = weak_from_this();
    session()->startDataTask(
        std::move(request), [weak, switches, completion](Result<net::DataTaskOutput> result) {
            auto status = statusOf(result);
            // The session is needed only for the log line here; the completion below runs with or
            // without it.
            if (auto self = weak.lock())
                self->log(switches, isSuccess(status) ? "session started" : "start " + answerText(status));
            if (!completion)
                return;
            // No answer at all ends in the same kStartRefused as a status outside 2xx; only the
            // log tells them apart.
            if (isSuccess(status))
                completion(std::nullopt);
            else
                completion(Error(SurveyError(kStartRefused, "The survey collector refused the start.")));
        });
}

} // namespace platform::audiencesurvey
