#pragma once
// The per-event mapping files of the measurement protocol: for each
// analytics tool, which context key fills which tool parameter. One JSON file per event
// and application, "<specFilePrefix>_<app>.json", in the module's resource bundle.
// Decoding is strict: a required member missing, null or of another JSON type rejects
// the whole file; members not listed are ignored.
#include <concepts>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "analytics/src/Core/Event.hpp"
#include "platform/json/Decoder.hpp"

namespace analytics {

// An event whose measurement-protocol mapping file can be looked up.
template <typename E>
concept MappableParametersNamesSpec = requires(E e) {
    { specFilePrefix(e) } -> std::convertible_to<std::string_view>;
};

// An event with a measurement-protocol hit type.
template <typename E>
concept GADirect = requires(E e) {
    { gaHit(e) } -> std::same_as<GAHitType>;
};

class EventParameter {
public:
    enum class myCodingKeys { name, friendlyName, type, mandatory, prefix };

    // The parameter name written to the hit.
    const std::string& name() const { return name_; }
    // The context key whose value fills name(); "" when the file gives no text.
    const std::string& friendlyName() const { return friendlyName_; }
    const std::string& type() const { return type_; }
    bool mandatory() const { return mandatory_; }

    static EventParameter decode(const platform::json::Decoder& d);
    bool operator==(const EventParameter&) const = default;

private:
    EventParameter() = default;
    std::string name_;
    std::string friendlyName_;
    std::string type_;
    bool mandatory_ = false;
};

class DataTool {
public:
    enum class myCodingKeys { name, parameters };

    const std::string& name() const { return name_; }
    const std::vector<EventParameter>& parameters() const { return parameters_; }

    static DataTool decode(const platform::json::Decoder& d);
    bool operator==(const DataTool&) const = default;

private:
    DataTool() = default;
    std::string name_;
    std::vector<EventParameter> parameters_;
};

class EventSpec {
public:
    enum class myCodingKeys { eventName, description, targets };

    const std::string& eventName() const { return eventName_; }
    const std::string& description() const { return description_; }
    const std::vector<DataTool>& targets() const { return targets_; }

    // The mapping of an event for an application: the resource
    // "<specFilePrefix>_<appName>" with the extension "json". Read and decoded on every call.
    template <MappableParametersNamesSpec E>
    static std::shared_ptr<const EventSpec> spec(E event, std::string_view appName) {
        return fromJSONFile(fileName(specFilePrefix(event), appName));
    }
    // The resource name (without extension) for a prefix and an application.
    static std::string fileName(std::string_view specFilePrefix, std::string_view appName);
    // A resource of the mapping bundle, name without extension; none when there is no
    // bundle, no such file, or the file cannot be read or decoded.
    static std::shared_ptr<const EventSpec> fromJSONFile(const std::string& fileName);

    static EventSpec decode(const platform::json::Decoder& d);

private:
    EventSpec() = default;
    std::string eventName_;
    std::string description_;
    std::vector<DataTool> targets_;
};

VELK_RAW_VALUES(EventParameter::myCodingKeys, {EventParameter::myCodingKeys::name, "name"},
                {EventParameter::myCodingKeys::friendlyName, "friendlyName"},
                {EventParameter::myCodingKeys::type, "type"},
                {EventParameter::myCodingKeys::mandatory, "mandatory"},
                {EventParameter::myCodingKeys::prefix, "prefix"});
VELK_RAW_VALUES(DataTool::myCodingKeys, {DataTool::myCodingKeys::name, "toolName"},
                {DataTool::myCodingKeys::parameters, "parameters"});
VELK_RAW_VALUES(EventSpec::myCodingKeys, {EventSpec::myCodingKeys::eventName, "event_name"},
                {EventSpec::myCodingKeys::description, "Definition"},
                {EventSpec::myCodingKeys::targets, "targets"});

} // namespace analytics
