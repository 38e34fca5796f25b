#include "src/shared/Core/RecommendationsService.hpp"

#include "platform/core/Fatal.hpp"
#include "src/shared/Core/VelkDeploymentSettings.hpp"
#include "src/shared/Core/VelkUtil.hpp"

namespace tovix {

std::shared_ptr<RecommendationsService>
RecommendationsService::create(std::string moduleId, std::int64_t limit,
                               std::optional<std::vector<std::string>> contentIds) {
    return std::shared_ptr<RecommendationsService>(
        new RecommendationsService(std::move(moduleId), limit, std::move(contentIds)));
}

restkit::URL RecommendationsService::baseURL() const {
    auto url = platform::Url::parse(VelkDeploymentSettings::current().recommendationsBaseUrl);
    if (!url)
        platform::fatal("The recommendations base address is not a URL");
    return *url;
}

restkit::HTTPHeaders RecommendationsService::HTTPHeaderFields() const {
    if (auto agent = VelkUtil::tovixUserAgent())
        return {{"user-agent", *agent}};
    return {};
}

std::string RecommendationsService::apiKey() const {
    return VelkDeploymentSettings::current().recommendationsApiKey;
}

} // namespace tovix
