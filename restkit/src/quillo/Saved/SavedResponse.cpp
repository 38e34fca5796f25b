#include "restkit/src/quillo/Saved/SavedResponse.hpp"

#include "restkit/src/quillo/History/ApiDateFormatter.hpp"

namespace restkit {
namespace {

std::optional<platform::Date> stamp(const platform::json::Decoder& d, std::string_view key) {
    auto text = d.lenient<std::string>(key);
    return text ? formattedDateWithoutMilliseconds(apiDateFormatter(), *text) : std::nullopt;
}

} // namespace

SavedData SavedData::decode(const platform::json::Decoder& d) {
    if (!d.isObject())
        d.failTypeMismatch("SavedData");
    SavedData s;
    s.source_ = d.lenient<SourceSystem>("source");
    s.oid_ = d.required<std::string>("oid");
    s.slug_ = d.required<std::string>("slug");
    s.namespace__ = d.required<std::string>("namespace");
    s.key_ = d.required<std::string>("key");
    s.order_ = d.required<std::int64_t>("order");
    s.created_ = stamp(d, "created");
    s.updated_ = stamp(d, "updated");
    return s;
}

} // namespace restkit
