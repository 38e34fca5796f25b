#include "restkit/src/tovix/Link/Link.hpp"

namespace restkit {

Link Link::decode(const platform::json::Decoder& d) {
    std::string href = d.required<std::string>("href");
    return Link(d.lenient<std::string>("id"), d.lenient<std::string>("title"), std::move(href),
                d.listOrEmpty<std::string>("tags"));
}

} // namespace restkit
