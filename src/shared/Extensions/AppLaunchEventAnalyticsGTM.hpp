#pragma once
// The fixed facts about the application sent as a launch's data layer: environment,
// platform, generator name and version, content source and the sign-in state (the word,
// never the account id). The launch URL itself is not among them.
#include <memory>
#include <optional>
#include <string>

#include "analytics/src/Core/AnalyticsEmitter.hpp"
#include "platform/core/Url.hpp"
#include "src/shared/Core/VelkConfig.hpp"

namespace tovix {

class AppLaunchEventAnalyticsGTM {
public:
    AppLaunchEventAnalyticsGTM(platform::Url withUrl, std::shared_ptr<const VelkConfig> andConfig)
        : url(std::move(withUrl)), velkConfig(std::move(andConfig)) {}
    virtual ~AppLaunchEventAnalyticsGTM() = default;

    // The signed-in account's identity-service id, read on every call; none when signed out.
    virtual std::optional<std::string> userid() const;
    // The six data-layer entries, computed on every read.
    virtual analytics::ContextDictionary appAnalyticsContext() const;

    platform::Url url;
    std::shared_ptr<const VelkConfig> velkConfig;
};

// The six data-layer entries of the description; the launch context itself is not read.
analytics::ContextDictionary contextInfo(const analytics::AppLaunchEventContext& context,
                                         const AppLaunchEventAnalyticsGTM& forDescription);

} // namespace tovix
