#pragma once
// A reference to another catalogue resource. Only "href" can fail the read.
#include <optional>
#include <string>
#include <vector>

#include "platform/json/Decoder.hpp"

namespace restkit {

struct Link {
    std::optional<std::string> id;
    std::optional<std::string> title;
    std::string href;
    std::vector<std::string> tags;

    Link(std::optional<std::string> id, std::optional<std::string> title, std::string href,
         std::vector<std::string> tags)
        : id(std::move(id)), title(std::move(title)), href(std::move(href)), tags(std::move(tags)) {}

    // "href" a required string; "id" and "title" strings or absent (a number is absent,
    // never converted); "tags" an array of strings, else empty (no element survives).
    static Link decode(const platform::json::Decoder& d);
    // The same, except that a missing or mistyped "href" reads as the empty text: for the one link
    // that is kept for its title alone (a collection's heading button that goes nowhere).
    // Anything but an object still fails.
    static Link decodeAddressOptional(const platform::json::Decoder& d);
};

} // namespace restkit
