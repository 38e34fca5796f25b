#pragma once
// A catalogue resource addressed by an href the service itself handed out: the path is
// "v2/" followed by the href character for character. The href is already a path, so
// nothing is added, removed or escaped here.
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

    std::string path() const override { return "v2/" + href_; }
    std::vector<URLQueryItem> queryItems() const override { return {}; }

private:
    std::string href_;
};

} // namespace restkit
