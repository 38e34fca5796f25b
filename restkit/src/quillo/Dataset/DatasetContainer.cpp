#include "restkit/src/quillo/Dataset/DatasetContainer.hpp"

#include <cmath>
#include <limits>

#include "platform/core/Locale.hpp"

namespace restkit {
namespace {

std::optional<platform::Date> date(const platform::json::Decoder& d, std::string_view key) {
    auto text = d.lenient<std::string>(key);
    return text ? platform::parseRfc3339(*text) : std::nullopt;
}

std::optional<DatasetValue> member(const platform::json::Json& v) {
    if (v.is_string())
        return DatasetValue::text(v.get<std::string>());
    if (v.is_number_integer() && !v.is_number_unsigned())
        return DatasetValue::integer(v.get<std::int64_t>());
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        if (u <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            return DatasetValue::integer(static_cast<std::int64_t>(u));
        return DatasetValue::double_(static_cast<double>(u));
    }
    if (v.is_boolean())
        return DatasetValue::boolean(v.get<bool>());
    if (v.is_number_float()) {
        const double x = v.get<double>();
        // [-2^63, 2^63): the doubles that are a signed 64-bit integer.
        if (std::isfinite(x) && std::trunc(x) == x && x >= -9223372036854775808.0 &&
            x < 9223372036854775808.0)
            return DatasetValue::integer(static_cast<std::int64_t>(x));
        return DatasetValue::double_(x);
    }
    return std::nullopt;
}

} // namespace

DatasetMap DatasetContainer::decodeDataset(const platform::json::Decoder& d) {
    if (!d.isObject())
        d.failTypeMismatch("Dictionary<String, Any>");
    DatasetMap map;
    for (const auto& [key, value] : d.json().items()) {
        if (auto m = member(value))
            map.insert_or_assign(key, std::move(*m));
    }
    return map;
}

DatasetContainer DatasetContainer::decode(const platform::json::Decoder& d) {
    if (!d.isObject())
        d.failTypeMismatch("DatasetContainer");
    DatasetContainer c;
    c.uid = d.required<std::string>("uid");
    c.parentUid = d.lenient<std::string>("parent_uid");
    c.oid = d.lenient<std::string>("oid");
    c.source = d.lenient<std::string>("source");
    c.namespace_ = d.lenient<std::string>("namespace");
    c.dataset = decodeDataset(d.at("dataset"));
    c.created = date(d, "created");
    c.updated = date(d, "updated");
    return c;
}

} // namespace restkit
