#include "restkit/src/tovix/Common/Banner.hpp"

namespace restkit {

Banner Banner::decode(const platform::json::Decoder& d) {
    // Evaluated in key order, so the first failing key is the one reported.
    std::string large = d.required<std::string>("large");
    std::string small = d.required<std::string>("small");
    std::optional<std::string> alt = d.optional<std::string>("altText");
    std::string link = d.required<std::string>("link");
    return Banner(std::move(large), std::move(small), std::move(alt), std::move(link));
}

} // namespace restkit
