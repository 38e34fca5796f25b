#pragma once
// Stand-in of the hosted search engine's click-insights companion: one process-wide
// registration (application id, API key, optional user token) and click-after-search
// events, sent fire and forget. Wire format in docs/search.md.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace platform::hostedsearch {

class ClickInsights {
public:
    // Makes a new registration the shared instance, replacing the earlier one.
    static std::shared_ptr<ClickInsights> register_(std::string appID, std::string apiKey,
                                                    std::optional<std::string> userToken = std::nullopt);
    // Absent until the first registration.
    static std::shared_ptr<ClickInsights> shared();
    // Drops the shared instance (tests).
    static void reset();

    // Default: "https://insights.search.velk.example". A setting, as the client's.
    static void setServiceBaseURL(std::optional<std::string> url);
    static std::optional<std::string> serviceBaseURL();

    const std::string& appID() const { return appID_; }
    const std::optional<std::string>& userToken() const { return userToken_; }

    // Without a user token of its own the event carries the registration's, if any.
    void clickedAfterSearch(const std::string& eventName, const std::string& indexName,
                            const std::string& objectID, std::int64_t position, const std::string& queryID,
                            std::optional<std::string> userToken = std::nullopt) const;

private:
    ClickInsights(std::string appID, std::string apiKey, std::optional<std::string> userToken)
        : appID_(std::move(appID)), apiKey_(std::move(apiKey)), userToken_(std::move(userToken)) {}
    std::string appID_;
    std::string apiKey_;
    std::optional<std::string> userToken_;
};

} // namespace platform::hostedsearch
