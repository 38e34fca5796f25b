#pragma once
// How a screen describes itself for the screen-view event. Adopters answer a few texts
// (screen type, title, ids, addresses); screenAnalyticsContext turns them into one
// immutable screen context, with the consent of the moment it is read. Reads are
// synchronous on the caller's thread and take no lock.
#include <memory>
#include <optional>
#include <string>

#include "analytics/src/Core/LinkReferrer.hpp"
#include "analytics/src/Core/MediaType.hpp"
#include "analytics/src/Core/ScreenEventContext.hpp"
#include "src/shared/Core/VelkConfig.hpp"

namespace tovix {

enum class AnalyticsURISchemeType { app, tovix };

// "app://screen/" or "tovix://".
std::string schemeValue(AnalyticsURISchemeType scheme);

// The scheme's prefix and the path run together, nothing inserted, removed or escaped;
// none without a path.
std::optional<std::string> uriFormat(AnalyticsURISchemeType scheme, const std::optional<std::string>& path);

class AnalyticsGTM {
public:
    virtual ~AnalyticsGTM() = default;

    // A new screen context on every read: the description's values and the shared
    // sub-profile manager's consent as they are now.
    virtual std::shared_ptr<const analytics::ScreenEventContextProtocol> screenAnalyticsContext() const;
    virtual std::optional<std::string> id() const { return std::nullopt; }
    // Not carried into the screen context, whose source is always the app's own.
    virtual std::optional<std::string> contentSource() const;
    virtual std::optional<std::string> contentType() const { return std::nullopt; }
    virtual std::optional<std::string> gTitle() const { return std::nullopt; }
    virtual std::optional<std::string> canonicalUrl() const { return std::nullopt; }
    virtual std::optional<std::string> uri() const { return std::nullopt; }
    virtual std::optional<std::string> programId() const { return std::nullopt; }
    virtual std::optional<std::string> programName() const { return std::nullopt; }
    // Not carried into the screen context.
    virtual std::optional<std::string> href() const { return std::nullopt; }
    virtual std::shared_ptr<const VelkConfig> velkConfig() const = 0;
    virtual std::optional<analytics::LinkReferrer> linkReferrer() const { return std::nullopt; }
    virtual std::optional<analytics::MediaType> renderContextType() const { return std::nullopt; }
    virtual std::optional<std::string> renderContextId() const { return std::nullopt; }
    virtual std::optional<std::string> audioDescriptionAvailable() const { return std::nullopt; }
    virtual std::optional<bool> audioDescriptionEnabled() const { return std::nullopt; }
    virtual std::optional<std::string> screenType() const = 0;

    std::optional<std::string> uriFormat(AnalyticsURISchemeType scheme,
                                         const std::optional<std::string>& path) const {
        return tovix::uriFormat(scheme, path);
    }
};

} // namespace tovix
