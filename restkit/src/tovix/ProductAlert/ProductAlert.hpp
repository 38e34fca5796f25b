#pragma once
// A short notice the catalogue publishes under its own id; pages, collections, shows and
// the A–Z index name theirs by id, and the app fetches it from the alert endpoint.
#include <optional>
#include <string>

#include "platform/json/Decoder.hpp"
#include "restkit/src/Core/ResourceURI.hpp"
#include "restkit/src/tovix/Link/Link.hpp"

namespace restkit {

struct ProductAlert {
    std::string id;
    std::string title;
    std::string message;
    std::optional<std::string> status;
    std::optional<Link> link;

    ProductAlert(std::string id, std::string title, std::string message, std::optional<std::string> status,
                 std::optional<Link> link)
        : id(std::move(id)), title(std::move(title)), message(std::move(message)), status(std::move(status)),
          link(std::move(link)) {}

    // "id", "title" and "message" required strings, read in that order; "status" and "link"
    // fall back to absent on any problem.
    static ProductAlert decode(const platform::json::Decoder& d);
};

class ProductAlertURI : public ResourceURI {
public:
    explicit ProductAlertURI(std::string alertId) : alertId(std::move(alertId)) {}

    // "v2/alert/" and the id as one path segment (ids come from other answers' links).
    std::string path() const override;

    const std::string alertId;
};

} // namespace restkit
