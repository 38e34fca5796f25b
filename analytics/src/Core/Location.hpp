#pragma once
// A place: a viewer's preferred location or preferred weather location. Travels whole
// inside context dictionaries, never flattened.
#include <functional>
#include <optional>
#include <string>

#include "analytics/src/Core/HashCombining.hpp"

namespace analytics {

struct Location {
    Location(std::string id, std::optional<std::string> suburb, std::optional<std::string> region,
             std::optional<std::string> state, std::optional<std::string> postcode,
             std::optional<std::string> country)
        : id(std::move(id)), suburb(std::move(suburb)), region(std::move(region)), state(std::move(state)),
          postcode(std::move(postcode)), country(std::move(country)) {}

    std::string id;
    std::optional<std::string> suburb;
    std::optional<std::string> region;
    std::optional<std::string> state;
    std::optional<std::string> postcode;
    std::optional<std::string> country;

    // An absent field never equals a present one, not even an empty text.
    bool operator==(const Location&) const = default;

    // Every field in order, presence included, so an absent and an empty suburb differ.
    std::int64_t hashValue() const {
        std::vector<std::int64_t> parts{hashOfText(id)};
        for (const auto* field : {&suburb, &region, &state, &postcode, &country}) {
            parts.push_back(hashOfInteger(field->has_value() ? 1 : 0));
            if (*field)
                parts.push_back(hashOfText(**field));
        }
        return combineHashes(parts);
    }
};

} // namespace analytics

template <> struct std::hash<analytics::Location> {
    std::size_t operator()(const analytics::Location& v) const {
        return static_cast<std::size_t>(v.hashValue());
    }
};
