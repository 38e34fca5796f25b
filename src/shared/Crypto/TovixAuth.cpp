#include "src/shared/Crypto/TovixAuth.hpp"

#include <cstdio>
#include <iostream>

#include "platform/core/Clock.hpp"
#include "platform/core/Fatal.hpp"
#include "platform/core/Url.hpp"
#include "platform/crypto/Crypto.hpp"
#include "platform/net/URLRequest.hpp"
#include "platform/net/URLResponse.hpp"
#include "platform/net/URLSession.hpp"
#include "platform/ui/Environment.hpp"

namespace tovix {
namespace {

bool isUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        auto c = static_cast<unsigned char>(text[i]);
        std::size_t extra = 0;
        std::uint32_t value = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1;
            value = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            value = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            value = c & 0x07;
        } else {
            return false;
        }
        if (i + extra >= text.size())
            return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            value = (value << 6) | (next & 0x3F);
        }
        static constexpr std::uint32_t smallest[] = {0, 0x80, 0x800, 0x10000};
        if (value < smallest[extra] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
            return false;
        i += extra + 1;
    }
    return true;
}

} // namespace

platform::AnyMap TovixAuthError::userInfo() const {
    return platform::AnyMap{{platform::kLocalizedDescriptionKey, platform::AnyValue(localizedDescription())}};
}

std::string TovixAuthError::localizedDescription() const {
    const auto status = std::to_string(status_);
    switch (kind_) {
    case Kind::invalidURL:
        return "The token request URL is not valid";
    case Kind::badStatus:
        return "The token service answered with status " + status;
    case Kind::emptyBody:
        return "The token service answered with an empty token (status " + status + ")";
    case Kind::unreadableBody:
        break;
    }
    return "The token service answered with a token that is not UTF-8 text (status " + status + ")";
}

std::shared_ptr<TovixAuth> TovixAuth::singleton() {
    static const auto instance = std::make_shared<TovixAuth>();
    return instance;
}

std::string TovixAuth::timeStamp(platform::Date now, double serverTimeOffset) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%lf", now.timeIntervalSince1970() + serverTimeOffset);
    return buffer;
}

std::string TovixAuth::signedText(std::string_view ts, std::string_view houseNumber, std::string_view device) {
    std::string text = "/auth/hls/sign?ts=";
    text.append(ts).append("&hn=").append(houseNumber).append("&d=").append(device);
    return text;
}

std::string TovixAuth::signature(std::string_view key, std::string_view signedText) {
    return platform::crypto::hexEncode(platform::crypto::hmacSha256(key, signedText));
}

void TovixAuth::authTokenForHouseNumber(const std::string& houseNumber, const std::string& key,
                                        const std::string& baseUrl, double serverTimeOffset, Success success,
                                        Failure failure) const {
    const auto ts = timeStamp(platform::Clock::shared()->now(), serverTimeOffset);
    const auto text = signedText(ts, houseNumber, getDeviceString());
    const auto url = baseUrl + text + "&sig=" + signature(key, text);
    getStringFromUrl(url, std::move(success), [failure = std::move(failure)](platform::Error error) {
        std::cerr << failureConsoleLine << std::endl;
        failure(std::move(error));
    });
}

void TovixAuth::getStringFromUrl(const std::optional<std::string>& urlString, Success success,
                                 Failure failure) const {
    if (!urlString)
        platform::fatal(missingURLMessage);
    auto configuration = platform::net::URLSessionConfiguration::default_();
    configuration.timeoutIntervalForRequest = TXRequestTimeoutSeconds;
    configuration.timeoutIntervalForResource = TXRequestTimeoutSeconds;
    auto session = platform::net::URLSession::create(configuration);
    auto url = platform::Url::parse(*urlString);
    // Only absolute web addresses can be asked; anything else fails on the session's queue.
    if (!url || (url->scheme() != "http" && url->scheme() != "https") || !url->host() || url->host()->empty()) {
        session->delegateQueue()->async(
            [failure = std::move(failure)] { failure(platform::Error(TovixAuthError::invalidURL())); });
        session->finishTasksAndInvalidate();
        return;
    }
    auto task = session->dataTask(
        platform::net::URLRequest(*url),
        [success = std::move(success), failure = std::move(failure)](
            std::optional<platform::Data> data, std::shared_ptr<const platform::net::URLResponse> response,
            std::optional<platform::Error> error) {
            if (error)
                return failure(std::move(*error));
            auto http = std::dynamic_pointer_cast<const platform::net::HTTPURLResponse>(response);
            const int status = http ? http->statusCode() : 0;
            if (status < 200 || status > 299)
                return failure(platform::Error(TovixAuthError::badStatus(status)));
            auto body = data ? data->toString() : std::string();
            if (body.empty())
                return failure(platform::Error(TovixAuthError::emptyBody(status)));
            if (!isUtf8(body))
                return failure(platform::Error(TovixAuthError::unreadableBody(status)));
            success(std::move(body));
        });
    task->resume();
    session->finishTasksAndInvalidate();
}

std::string TovixAuth::getDeviceString() const {
    return deviceString(platform::ui::Environment::shared()->userInterfaceIdiom());
}

std::string TovixAuth::deviceString(platform::ui::UserInterfaceIdiom idiom) {
    switch (idiom) {
    case platform::ui::UserInterfaceIdiom::tv:
        return "ios-tv";
    case platform::ui::UserInterfaceIdiom::pad:
        return "ios-tablet";
    default:
        return "ios-mobile";
    }
}

} // namespace tovix
