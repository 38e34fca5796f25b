#pragma once
// A catalogue resource addressed by an href the service itself handed out: the path is
// "v2/" followed by the href. The service hands hrefs out as absolute paths ("/series/x/1"),
// so the join drops the href's leading slashes to keep one between the version and the rest;
// nothing else is added, removed or escaped (the href itself is kept as given).
#include <string>
#include <vector>

#include "restkit/src/Core/ResourceURI.hpp"
#include "restkit/src/tovix/Link/Link.hpp"

namespace restkit {

class tovixHrefURI : public ResourceURI {
public:
    explicit tovixHrefURI(std::string href) : href_(std::move(href)) {}
    // Keeps only the link's href; its id, title and tags are dropped.
    static tovixHrefURI withLink(const Link& link) { return tovixHrefURI(link.href); }

    const std::string& href() const { return href_; }

    std::string path() const override {
        const auto start = href_.find_first_not_of('/');
        return "v2/" + (start == std::string::npos ? std::string() : href_.substr(start));
    }
    std::vector<URLQueryItem> queryItems() const override { return {}; }

private:
    std::string href_;
};

} // namespace restkit
