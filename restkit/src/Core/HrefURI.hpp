#pragma once
// An endpoint described by a link the server handed out: the href is the path, unchanged.
#include <string>
#include <vector>

#include "restkit/src/Core/ResourceURI.hpp"

namespace restkit {

class HrefURI : public ResourceURI {
public:
    HrefURI(std::string href, std::vector<URLQueryItem> queryItems)
        : queryItems_(std::move(queryItems)), href(std::move(href)) {}

    std::string path() const override { return href; }
    std::vector<URLQueryItem> queryItems() const override { return queryItems_; }

private:
    std::vector<URLQueryItem> queryItems_;

public:
    std::string href;
};

} // namespace restkit
