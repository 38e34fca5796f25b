/*
 * Parses only the joined text, so a separator must already be in either part.
 */
#include "profile-component/URLBuilder.hpp"

#include <string>

namespace profiles {

std::optional<platform::Url> URLBuilder::url(std::string_view fromBase, std::string_view query) {
    std::string text(fromBase);
    text += query;
    return platform::Url::parse(text);
}

} // namespace profiles
