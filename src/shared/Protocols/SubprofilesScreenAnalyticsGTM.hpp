/*
 * Presents a sub-profile screen's analytics value wherever an AnalyticsGTM is expected. The
 * descriptive getters forward to the wrapped value on every call, while the canonical address is
 * put together here from the configuration's base address and the screen's path.
 */
#pragma once
// The sub-profile screens' analytics identities as screen descriptions.
#include <memory>

#include "src/shared/Protocols/AnalyticsGTM.hpp"
#include "src/shared/Subprofiles/SubprofilesScreenAnalytics.hpp"

namespace tovix {

class SubprofilesScreenAnalyticsGTM final : public AnalyticsGTM {
public:
    // None means VelkConfig::shared().
    explicit SubprofilesScreenAnalyticsGTM(SubprofilesScreenAnalytics screen,
                                           std::shared_ptr<const VelkConfig> config = nullptr)
        : screen_(screen), config_(config ? std::move(config) : VelkConfig::shared()) {}

    const SubprofilesScreenAnalytics& screen() const { return screen_; }

    std::optional<std::string> id() const override { return screen_.id(); }
    std::optional<std::string> contentType() const override { return screen_.contentType(); }
    std::optional<std::string> gTitle() const override { return screen_.gTitle(); }
    // The base address of this description's configuration followed by href.
    std::optional<std::string> canonicalUrl() const override {
        // A screen without an href has no canonical address either. The two texts are joined as
        // they stand, with no slash added between them: base "B" and path "/p" give "B/p".
        const auto path = screen_.href();
        return path ? std::optional(config_->analyticsBaseUri + *path) : std::nullopt;
    }
    std::optional<std::string> uri() const override { return screen_.uri(); }
    std::optional<std::string> href() const override { return screen_.href(); }
    std::shared_ptr<const VelkConfig> velkConfig() const override { return config_; }
    std::optional<std::string> screenType() const override { return screen_.screenType(); }

private:
    SubprofilesScreenAnalytics screen_;
    // A null constructor argument is replaced before it is stored here, so canonicalUrl reads it
    // without a check.
    std::shared_ptr<const VelkConfig> config_;
};

} // namespace tovix
