#pragma once
// Identifiers that come from outside (slugs, house numbers, ids taken from links) enter a
// path as exactly one segment: everything but letters, digits and "-._~" is
// percent-encoded ("/", "?", "#", "%", and "," which joins lists of ids), and a segment
// of only dots is encoded too, so "." or ".." can never climb to another endpoint.
// Hrefs the service hands out are paths already and never go through this.
#include <string>
#include <string_view>

namespace restkit {

std::string pathSegment(std::string_view identifier);

} // namespace restkit
