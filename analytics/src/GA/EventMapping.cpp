/*
 * Reads an event's mapping file from the resource bundle and decodes it into an EventSpec.
 * Decoding nests: the spec decodes its list of tools, and each tool its list of parameters.
 * fromJSONFile turns a failure at any stage into a null pointer.
 */
#include "analytics/src/GA/EventMapping.hpp"

#include "analytics/src/GA/GACoreBundle.hpp"

namespace analytics {

EventParameter EventParameter::decode(const platform::json::Decoder& d) {
    EventParameter p;
    p.name_ = d.required<std::string>(rawValue(myCodingKeys::name));
    // A friendly name that is missing, null or no text leaves the parameter unfilled, not the file unread.
    p.friendlyName_ = d.lenient<std::string>(rawValue(myCodingKeys::friendlyName), std::string());
    // The type is kept as the file's text and is not checked against known types here.
    p.type_ = d.required<std::string>(rawValue(myCodingKeys::type));
    p.mandatory_ = d.required<bool>(rawValue(myCodingKeys::mandatory));
    return p;
}

DataTool DataTool::decode(const platform::json::Decoder& d) {
    DataTool t;
    t.name_ = d.required<std::string>(rawValue(myCodingKeys::name));
    t.parameters_ = d.list<EventParameter>(rawValue(myCodingKeys::parameters));
    return t;
}

EventSpec EventSpec::decode(const platform::json::Decoder& d) {
    EventSpec s;
    s.eventName_ = d.required<std::string>(rawValue(myCodingKeys::eventName));
    s.description_ = d.required<std::string>(rawValue(myCodingKeys::description));
    s.targets_ = d.list<DataTool>(rawValue(myCodingKeys::targets));
    return s;
}

// For example, "screen" and "demo" give "screen_demo"; the extension is added at the bundle
// lookup.
std::string EventSpec::fileName(std::string_view specFilePrefix, std::string_view appName) {
    std::string name(specFilePrefix);
    name.push_back('_');
    name.append(appName);
    return name;
}

// The null result does not say which step failed, so callers cannot tell an absent mapping from a
// malformed one.
std::shared_ptr<const EventSpec> EventSpec::fromJSONFile(const std::string& fileName) {
    auto bundle = GACore::Bundle::spec();
    if (!bundle)
        return nullptr;
    if (!bundle->path(fileName, ".json"))
        return nullptr;
    auto bytes = bundle->contents(fileName, ".json");
    if (!bytes)
        return nullptr;
    auto decoded = platform::json::decode<EventSpec>(*bytes);
    if (!decoded)
        return nullptr;
    // The default constructor is private, but the move constructor is not, so make_shared can
    // build from the decoded value.
    return std::make_shared<const EventSpec>(std::move(decoded).value());
}

} // namespace analytics
