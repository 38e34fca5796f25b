/*
 * Reads a link in two ways that share one helper and differ only in the address: one read requires
 * it, the other puts the empty text in its place.
 */
#include "restkit/src/tovix/Link/Link.hpp"

namespace restkit {

namespace {
Link withHref(const platform::json::Decoder& d, std::string href) {
    return Link(d.lenient<std::string>("id"), d.lenient<std::string>("title"), std::move(href),
                d.listOrEmpty<std::string>("tags"));
}
} // namespace

Link Link::decode(const platform::json::Decoder& d) {
    std::string href = d.required<std::string>("href");
    return withHref(d, std::move(href));
}

Link Link::decodeAddressOptional(const platform::json::Decoder& d) {
    // With the address optional, no field read is left to reject a wrong value, so the kind is
    // tested here.
    if (!d.isObject())
        d.failTypeMismatch("Link");
    return withHref(d, d.lenient<std::string>("href").value_or(""));
}

} // namespace restkit
