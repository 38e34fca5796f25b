#pragma once
// The banner of a page, a collection or a show. Its readers take it tolerantly: a
// banner that fails is left out and the record around it reads as usual.
#include <optional>
#include <string>

#include "platform/json/Decoder.hpp"

namespace restkit {

struct Banner {
    std::string largeImageHref;
    std::string smallImageHref;
    std::optional<std::string> altText;
    std::string linkHref;

    Banner(std::string largeImageHref, std::string smallImageHref, std::optional<std::string> altText,
           std::string linkHref)
        : largeImageHref(std::move(largeImageHref)), smallImageHref(std::move(smallImageHref)),
          altText(std::move(altText)), linkHref(std::move(linkHref)) {}

    // "large", "small" and "link" required strings, "altText" an optional string.
    static Banner decode(const platform::json::Decoder& d);
};

} // namespace restkit
