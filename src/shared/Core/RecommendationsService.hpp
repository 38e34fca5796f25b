#pragma once
// The recommendations service of one module: here its construction values and its
// request context (base address and API key from the deployment settings, the app's
// user agent, a 2-second time-out). Loading the module and its shows builds on this.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "restkit/src/recs/RecsContext.hpp"

namespace tovix {

class RecommendationsService : public restkit::RecsContext,
                               public std::enable_shared_from_this<RecommendationsService> {
public:
    static constexpr std::int64_t defaultLimit = 8;

    static std::shared_ptr<RecommendationsService>
    create(std::string moduleId, std::int64_t limit = defaultLimit,
           std::optional<std::vector<std::string>> contentIds = std::nullopt);

    const std::string& moduleId() const { return moduleId_; }
    std::int64_t limit() const { return limit_; }
    const std::optional<std::vector<std::string>>& contentIds() const { return contentIds_; }

    // A base address that is not a URL is a deployment fault that stops the program.
    restkit::URL baseURL() const override;
    restkit::HTTPHeaders HTTPHeaderFields() const override;
    platform::TimeInterval requestTimeout() const override { return 2.0; }
    // A secret: sent only as the query item "apikey", never logged.
    std::string apiKey() const override;

protected:
    RecommendationsService(std::string moduleId, std::int64_t limit,
                           std::optional<std::vector<std::string>> contentIds)
        : moduleId_(std::move(moduleId)), limit_(limit), contentIds_(std::move(contentIds)) {}

private:
    std::string moduleId_;
    std::int64_t limit_;
    std::optional<std::vector<std::string>> contentIds_;
};

} // namespace tovix
