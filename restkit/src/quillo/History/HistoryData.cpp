#include "restkit/src/quillo/History/HistoryData.hpp"

#include "restkit/src/quillo/History/ApiDateFormatter.hpp"

namespace restkit {

HistoryData HistoryData::decode(const platform::json::Decoder& d) {
    if (!d.isObject())
        d.failTypeMismatch("HistoryData");
    HistoryData h;
    h.source_ = d.lenient<SourceSystem>("source");
    h.uid_ = d.required<std::string>("uid");
    h.oid_ = d.required<std::string>("oid");
    h.slug_ = d.required<std::string>("slug");
    h.namespace__ = d.required<std::string>("namespace");
    h.key_ = d.required<std::string>("key");
    h.progress_ = d.required<std::int64_t>("progress");
    h.done_ = d.required<bool>("done");
    if (auto text = d.lenient<std::string>("lastAccessed"))
        h.lastAccessed_ = formattedDateWithoutMilliseconds(apiDateFormatter(), *text);
    return h;
}

} // namespace restkit
