#pragma once
// Measurement-protocol (version 1) hits: one GET of "<collector>/collect" per hit, every
// field a query item. Not a dispatcher reporter: a caller creates one with a tracking id
// and sends events with their parameters. An immutable value; copies are independent and
// sends from any thread are independent requests, fire-and-forget.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analytics/src/Core/Event.hpp"
#include "analytics/src/Core/EventListener.hpp"
#include "analytics/src/GA/EventMapping.hpp"
#include "analytics/src/GA/GAMapper.hpp"
#include "analytics/src/GA/GASettings.hpp"
#include "platform/core/Url.hpp"

namespace analytics {

class GAReporter {
public:
    using Parameters = GAMapper::Parameters;

    // Reads the device's vendor identifier, the application's facts and the collector
    // setting once, here.
    GAReporter(std::string tid, GADirectSupportedApps app);
    GAReporter(std::string tid, GADirectSupportedApps app, const GASettings& settings);

    const std::string& tid() const { return tid_; }
    const std::string& cid() const { return cid_; }
    const std::string& appName() const { return appName_; }
    const std::string& appVersion() const { return appVersion_; }
    const std::string& MPVersion() const { return MPVersion_; }
    const std::string& ua() const { return ua_; }
    const std::string& ul() const { return ul_; }
    const GAMapper& gaParameterMapper() const { return gaParameterMapper_; }
    // The collection endpoint hits are sent to.
    const std::string& collectEndpoint() const { return collectEndpoint_; }

    // Builds the hit on the caller's thread and starts its request; returns at once. The
    // outcome of the request is ignored.
    template <typename E>
    requires GADirect<E> && MappableParametersNamesSpec<E>
    void send(E event, const Parameters& parameters) const {
        if (auto hit = url(event, parameters))
            start(*hit);
    }

private:
    template <typename E>
    requires GADirect<E> && MappableParametersNamesSpec<E> std::optional<platform::Url>
    url(E event, const Parameters& parameters)
    const {
        auto fixed = fixedItems(gaHit(event));
        auto mapped = gaParameterMapper_.map(parameters, event);
        return hitURL(std::move(fixed), specFilePrefix(event), parameters, mapped);
    }

    std::vector<platform::UrlQueryItem> fixedItems(GAHitType hit) const;
    std::optional<platform::Url> hitURL(std::vector<platform::UrlQueryItem> fixed,
                                        std::string_view specFilePrefix, const Parameters& parameters,
                                        const Parameters& mapped) const;
    static void start(const platform::Url& url);

    std::string tid_;
    std::string cid_;
    std::string appName_;
    std::string appVersion_;
    std::string MPVersion_ = "1";
    std::string ua_;
    std::string ul_ = "en";
    GAMapper gaParameterMapper_;
    std::string collectEndpoint_;
};

// Every character but letters, marks and digits of any script and "-._~/?" as "%XX" of
// its UTF-8 bytes (upper-case hex). Text that is not valid UTF-8 gives "".
std::string rfc3986PercentEncoded(std::string_view text);

} // namespace analytics
