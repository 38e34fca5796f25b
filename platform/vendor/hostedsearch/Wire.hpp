#pragma once
// What the search client and the click-insights client share on the wire: the session,
// the request headers and the reading of an answer.
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/core/AnyValue.hpp"
#include "platform/core/Error.hpp"
#include "platform/core/Result.hpp"
#include "platform/core/Url.hpp"
#include "platform/net/URLRequest.hpp"
#include "platform/net/URLSession.hpp"

namespace platform::hostedsearch::wire {

inline constexpr const char* kAppIDHeader = "X-Search-Application-Id";
inline constexpr const char* kAPIKeyHeader = "X-Search-API-Key";

// One session for the module, kept for the life of the process.
const std::shared_ptr<net::URLSession>& session();
// The base address (trailing "/" dropped) followed by the path; absent when no URL.
std::optional<Url> endpoint(std::string base, const std::string& path);
// The request with the body as JSON; absent when the body cannot be written as JSON (text
// that is not UTF-8, a value JSON cannot hold).
std::optional<net::URLRequest> request(const Url& url, const std::string& method, const std::string& appID,
                                       const std::string& apiKey, const AnyMap& body);
// A 2xx answer whose body is a JSON object gives the object; anything else an error.
std::pair<std::optional<AnyMap>, std::optional<Error>> readAnswer(const Result<net::DataTaskOutput>& result);

} // namespace platform::hostedsearch::wire
