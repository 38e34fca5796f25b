/*
 * Reads an alert and builds the path to fetch one by id.
 */
#include "restkit/src/tovix/ProductAlert/ProductAlert.hpp"

#include "restkit/src/tovix/Common/PathSegment.hpp"

namespace restkit {

ProductAlert ProductAlert::decode(const platform::json::Decoder& d) {
    // The required texts go into locals because the order of reads inside the constructor's
    // argument list would be unspecified, and with it which missing key is reported.
    std::string id = d.required<std::string>("id");
    std::string title = d.required<std::string>("title");
    std::string message = d.required<std::string>("message");
    auto status = d.lenient<std::string>("status");
    auto link = d.lenient<Link>("link");
    return ProductAlert(std::move(id), std::move(title), std::move(message), std::move(status),
                        std::move(link));
}

std::string ProductAlertURI::path() const {
    return "v2/alert/" + pathSegment(alertId);
}

} // namespace restkit
