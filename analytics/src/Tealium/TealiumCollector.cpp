/*
 * Turns one event record into a JSON body and posts it to the collect endpoint. The endpoint is
 * worked out once from the settings and serves as the constructor's default; after that each
 * collectEvent call stands alone, sharing only the endpoint and session fixed at construction. A
 * record that cannot be written as JSON ends there, before a request is built.
 */
#include "analytics/src/Tealium/TealiumCollector.hpp"

#include <cstdio>
#include <string>

#include "analytics/src/Tealium/TealiumSettings.hpp"
#include "platform/json/Json.hpp"

namespace analytics {

const platform::Url& TealiumRESTCollector::defaultCollectionEndpointURL() {
    static const platform::Url url = [] {
        const auto endpoint = TealiumSettings::current().collectionEndpoint();
        // A text can parse as a URL and still have no host, such as a bare path, so both are
        // checked.
        if (auto parsed = platform::Url::parse(endpoint); parsed && parsed->host())
            return *parsed;
        std::fprintf(stderr, "[Tealium] Invalid collect endpoint setting, using the default\n");
        return *platform::Url::parse(TealiumSettings{}.collectionEndpoint());
    }();
    return url;
}

// A null session is replaced here, so collectEvent uses urlSession_ without a check of its own.
TealiumRESTCollector::TealiumRESTCollector(platform::Url collectionEndpointURL,
                                           std::shared_ptr<platform::net::URLSession> urlSession)
    : collectionEndpointURL_(std::move(collectionEndpointURL)),
      urlSession_(urlSession ? std::move(urlSession) : platform::net::URLSession::shared()) {}

void TealiumRESTCollector::collectEvent(const TealiumEventRecord& event) {
    // Bad bytes in a text become U+FFFD, as every other reporter sends them: the record is kept.
    platform::json::WriteOptions options;
    options.replacingInvalidUTF8 = true;
    auto body = platform::json::write(platform::json::toJson(event), options);
    if (!body) {
        // One write, so that lines of concurrent failures do not interleave.
        const std::string line =
            "[Tealium] Failed to convert event data to JSON " + body.error().localizedDescription() + "\n";
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fflush(stderr);
        return;
    }
    platform::net::URLRequest request(collectionEndpointURL_,
                                      platform::net::CachePolicy::useProtocolCachePolicy, 60);
    request.httpMethod = "POST";
    request.setValue("application/json", "Content-Type");
    request.httpBody = platform::Data::fromString(body.value());
    // No handle to the task is kept, so a caller can neither wait for it nor cancel it.
    urlSession_->dataTask(std::move(request), nullptr)->resume();
}

} // namespace analytics
