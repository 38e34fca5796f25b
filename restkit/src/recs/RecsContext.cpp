/*
 * Builds the final request from a resource's parts, adding the context's base address, its key
 * and, where needed, its timeout.
 */
#include "restkit/src/recs/RecsContext.hpp"

namespace restkit {

std::optional<URLRequest> RecsContext::generateURLRequest(
    const std::string& path, const std::vector<URLQueryItem>& queryItems,
    const HTTPHeaders& additionalHTTPHeaders, const std::optional<std::string>& httpMethod,
    std::optional<platform::TimeInterval> timeout, const std::optional<platform::Data>& postData) const {
    // Copied because the caller's list is const.
    std::vector<URLQueryItem> queries = queryItems;
    queries.emplace_back("apikey", apiKey());
    // The context's own timeout applies only when the caller gives none.
    return URLBuilder::urlrequest(baseURL(), path, queries, additionalHTTPHeaders, httpMethod, postData,
                                  timeout.value_or(requestTimeout()));
}

} // namespace restkit
