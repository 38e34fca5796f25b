#pragma once
// Header fields of a request or a response: kept in the order first set, names
// compared without regard to letter case.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::net {

bool equalsIgnoringCase(std::string_view a, std::string_view b);

class HTTPHeaderFields {
public:
    using Field = std::pair<std::string, std::string>;
    HTTPHeaderFields() = default;
    HTTPHeaderFields(std::initializer_list<Field> fields);

    // The value of the field, whatever the case of the name.
    std::optional<std::string> value(std::string_view name) const;
    bool contains(std::string_view name) const { return find(name) != nullptr; }
    // Replaces the field (keeping its position and first spelling); an absent value removes it.
    void setValue(std::optional<std::string> value, std::string_view name);
    // Appends to a field already present, joining the values with the separator.
    void addValue(std::string_view value, std::string_view name, std::string_view separator = ",");
    bool remove(std::string_view name);

    bool empty() const { return fields_.empty(); }
    std::size_t size() const { return fields_.size(); }
    auto begin() const { return fields_.begin(); }
    auto end() const { return fields_.end(); }
    const std::vector<Field>& fields() const { return fields_; }

    // Equal when both hold the same names (any case) with equal values, order aside.
    bool operator==(const HTTPHeaderFields& other) const;

private:
    const Field* find(std::string_view name) const;
    Field* find(std::string_view name);
    std::vector<Field> fields_;
};

} // namespace platform::net
