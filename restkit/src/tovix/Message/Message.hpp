#pragma once
// Service messages: short notices aimed at an app, a version, a platform, a device and
// a login state. The targeting query is built from the running process at every access.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/RawValue.hpp"
#include "platform/json/Decoder.hpp"
#include "restkit/src/Core/ResourceURI.hpp"
#include "restkit/src/tovix/Link/Link.hpp"

namespace restkit {

enum class MessagesAppId { tovix, kidstovix, tovixInternational, zinnet };
VELK_RAW_VALUES(MessagesAppId, {MessagesAppId::tovix, "tovix"}, {MessagesAppId::kidstovix, "tumbo"},
                {MessagesAppId::tovixInternational, "tovix int"}, {MessagesAppId::zinnet, "zinnet"});

class MessagesURI : public ResourceURI {
public:
    MessagesURI(MessagesAppId appId, bool loggedIn) : appId(appId), loggedIn(loggedIn) {}

    std::string path() const override { return "v2/messages"; }
    // "appId", "appVersion" (only when the main bundle has a text "CFBundleShortVersionString"),
    // "platform", "platformVersion", "device", "authStatus".
    std::vector<URLQueryItem> queryItems() const override;

    MessagesAppId appId;
    bool loggedIn;
};

struct Message {
    std::optional<std::uint64_t> messageId;
    std::optional<std::string> title;
    std::optional<std::uint64_t> count;
    std::optional<double> interval; // seconds
    std::optional<std::string> message;
    std::vector<Link> links;

    Message(std::optional<std::uint64_t> messageId, std::optional<std::string> title,
            std::optional<std::uint64_t> count, std::optional<double> interval,
            std::optional<std::string> message, std::vector<Link> links)
        : messageId(messageId), title(std::move(title)), count(count), interval(interval),
          message(std::move(message)), links(std::move(links)) {}

    // Fails only when the value is not an object; one bad link empties `links`.
    static Message decode(const platform::json::Decoder& d);
};

} // namespace restkit
