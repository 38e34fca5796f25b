#pragma once
// The free-form content of a dataset record: each member value is exactly one of text, a
// signed 64-bit integer, a boolean or a double, and is never converted between them.
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>

namespace restkit {

class DatasetValue {
public:
    using Value = std::variant<std::string, std::int64_t, bool, double>;

    static DatasetValue text(std::string v) {
        return DatasetValue(Value(std::in_place_index<0>, std::move(v)));
    }
    static DatasetValue integer(std::int64_t v) { return DatasetValue(Value(std::in_place_index<1>, v)); }
    static DatasetValue boolean(bool v) { return DatasetValue(Value(std::in_place_index<2>, v)); }
    static DatasetValue double_(double v) { return DatasetValue(Value(std::in_place_index<3>, v)); }

    const Value& value() const { return v_; }
    bool isText() const { return v_.index() == 0; }
    bool isInteger() const { return v_.index() == 1; }
    bool isBoolean() const { return v_.index() == 2; }
    bool isDouble() const { return v_.index() == 3; }
    std::optional<std::string> asText() const {
        return isText() ? std::optional(std::get<0>(v_)) : std::nullopt;
    }
    std::optional<std::int64_t> asInteger() const {
        return isInteger() ? std::optional(std::get<1>(v_)) : std::nullopt;
    }
    std::optional<bool> asBoolean() const {
        return isBoolean() ? std::optional(std::get<2>(v_)) : std::nullopt;
    }
    std::optional<double> asDouble() const {
        return isDouble() ? std::optional(std::get<3>(v_)) : std::nullopt;
    }

    // Same kind and same value (a NaN equals nothing, as doubles do).
    bool operator==(const DatasetValue&) const = default;

private:
    explicit DatasetValue(Value v) : v_(std::move(v)) {}
    Value v_;
};

// Unordered; member order carries no meaning.
using DatasetMap = std::unordered_map<std::string, DatasetValue>;

} // namespace restkit
