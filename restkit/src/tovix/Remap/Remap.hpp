#pragma once
// The catalogue's translation of a product web or app path it knows into its API link and
// its app deep link. The link resolver follows the deep link only when status is "ok".
#include <string>
#include <vector>

#include "platform/json/Decoder.hpp"
#include "restkit/src/Core/ResourceURI.hpp"

namespace restkit {

struct Remap {
    std::string status;
    std::string apiHref;
    std::string deeplinkHref;

    // Strict about types: "_links" with its "deeplink" and "api" objects is required, and
    // "status" and the two "href" are strings or missing/null (the empty text); any other
    // type fails the answer.
    static Remap decode(const platform::json::Decoder& d);

private:
    Remap(std::string status, std::string apiHref, std::string deeplinkHref)
        : status(std::move(status)), apiHref(std::move(apiHref)), deeplinkHref(std::move(deeplinkHref)) {}
};

class RemapURI : public ResourceURI {
public:
    // "v2/remap" joined to the given path with exactly one "/" added when it has none in
    // front; nothing else of it is changed.
    RemapURI(const std::string& path, std::vector<URLQueryItem> queryItems);

    std::string path() const override { return path_; }
    std::vector<URLQueryItem> queryItems() const override { return queryItems_; }

    // Stored as given, without the joining rule.
    void setPath(std::string path) { path_ = std::move(path); }

    // The path comes from outside links and stays a path, but one holding a "." or ".."
    // segment (also percent-encoded), a "?" or a "#" could reach another endpoint or
    // smuggle a query: no request is made for it.
    bool isRefused() const;
    // Resources refuse to build for such a path, as for a body that cannot be written.
    bool postDataUnwritable() const override { return isRefused(); }

private:
    std::string path_;
    std::vector<URLQueryItem> queryItems_;
};

} // namespace restkit
