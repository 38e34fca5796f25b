/*
 * Builds the query that selects service messages and reads the message records. The query joins
 * the caller's app id and login state with the version of the running bundle and the facts of the
 * device, in a fixed order.
 */
#include "restkit/src/tovix/Message/Message.hpp"

#include "platform/bundle/Bundle.hpp"
#include "platform/core/Environment.hpp"

namespace restkit {

namespace {
// No main bundle, no such key and a value that is not text all end as absent; the caller then
// leaves the item out instead of sending an empty version.
std::optional<std::string> appShortVersion() {
    const auto bundle = platform::bundle::Bundle::main();
    if (!bundle)
        return std::nullopt;
    const auto value = bundle->objectForInfoDictionaryKey("CFBundleShortVersionString");
    if (!value)
        return std::nullopt;
    if (const auto* text = value->stringPtr())
        return *text;
    return std::nullopt;
}
} // namespace

std::vector<URLQueryItem> MessagesURI::queryItems() const {
    // The device facts carry uname()'s machine field and the system version; tests install their own.
    const platform::DeviceFacts facts = platform::DeviceFacts::current();
    std::vector<URLQueryItem> items;
    // The raw value is sent, not the enumerator's name: kidstovix goes out as "tumbo".
    items.emplace_back("appId", std::string(platform::rawValue(appId)));
    if (auto version = appShortVersion())
        items.emplace_back("appVersion", std::move(*version));
    items.emplace_back("platform", "ios");
    items.emplace_back("platformVersion", facts.systemVersion);
    items.emplace_back("device", facts.model);
    // Sent as a word; a logged-out user is stated as "false", not left out.
    items.emplace_back("authStatus", loggedIn ? "true" : "false");
    return items;
}

Message Message::decode(const platform::json::Decoder& d) {
    if (!d.isObject())
        d.failTypeMismatch("Dictionary");
    return Message(d.lenient<std::uint64_t>("id"), d.lenient<std::string>("title"),
                   d.lenient<std::uint64_t>("count"), d.lenient<double>("interval"),
                   d.lenient<std::string>("message"), d.listOrEmpty<Link>("links"));
}

} // namespace restkit
