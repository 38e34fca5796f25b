/*
 * Builds the path and JSON body of a module request. The viewed content and both filter lists are
 * turned into context URIs by the same function, so they share one format. The base class calls
 * body() again for each postData() and postDataUnwritable(), so changes to the public fields show
 * in the next call.
 */
#include "restkit/src/recs/V2/RecsModuleURI.hpp"

namespace restkit {

RecsModuleContext RecsModuleContext::withCoreMediaProgramId(std::string id) {
    return {RecsContentSource::coremedia, RecsContentType::program, std::move(id)};
}
RecsModuleContext RecsModuleContext::withArticleId(std::string id) {
    return {RecsContentSource::coremedia, RecsContentType::audio, std::move(id)};
}
// A show is sent with the type program, not show, and is the one creator here that uses the tovix
// source.
RecsModuleContext RecsModuleContext::withShowId(std::string id) {
    return {RecsContentSource::tovix, RecsContentType::program, std::move(id)};
}
RecsModuleContext RecsModuleContext::withAudioEpisodeId(std::string id) {
    return {RecsContentSource::coremedia, RecsContentType::audioepisode, std::move(id)};
}
RecsModuleContext RecsModuleContext::withAudioSegmentId(std::string id) {
    return {RecsContentSource::coremedia, RecsContentType::audiosegment, std::move(id)};
}

std::string RecsModuleContext::recContextURI() const {
    std::string out(platform::rawValue(source));
    out += "://";
    out += platform::rawValue(contentType);
    out += "/";
    out += contentId;
    return out;
}

// exclude comes before include and both have the same type, so swapped arguments compile and
// reverse the filter.
RecsModuleURI::RecsModuleURI(std::string moduleId, std::optional<std::string> userId,
                             std::optional<std::string> accountId, std::optional<std::string> subprofileId,
                             std::int64_t limit, std::string httpMethod,
                             std::vector<RecsModuleContext> exclude, std::vector<RecsModuleContext> include,
                             std::optional<RecsModuleContext> moduleContext)
    : RecsBodyURI(std::move(httpMethod)), moduleId(std::move(moduleId)), userId(std::move(userId)),
      accountId(std::move(accountId)), subprofileId(std::move(subprofileId)),
      moduleContext(std::move(moduleContext)), limit(limit), excludeFilter(std::move(exclude)),
      includeFilter(std::move(include)) {}

std::string RecsModuleURI::path() const {
    return "api/v2/recommendations/" + moduleId;
}

platform::json::OrderedJson RecsModuleURI::body() const {
    using platform::json::OrderedJson;
    // Keeps the order of the list and any duplicates.
    auto uris = [](const std::vector<RecsModuleContext>& list) {
        OrderedJson a = OrderedJson::array();
        for (const auto& c : list)
            a.push_back(c.recContextURI());
        return a;
    };
    platform::json::ObjectEncoder e;
    e.encode("limit", limit);
    e.encode("userid", userId);
    e.encode("accountid", accountId);
    e.encode("subprofileid", subprofileId);
    if (moduleContext)
        e.encode("context", moduleContext->recContextURI());
    if (!excludeFilter.empty() || !includeFilter.empty()) {
        platform::json::ObjectEncoder filter;
        if (!excludeFilter.empty())
            filter.encode("excludes", uris(excludeFilter));
        if (!includeFilter.empty())
            filter.encode("includes", uris(includeFilter));
        e.encode("contentfilter", filter.json());
    }
    // The encoder is given up here, so nothing may be added after this.
    return std::move(e).take();
}

} // namespace restkit
