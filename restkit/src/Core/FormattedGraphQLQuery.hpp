#pragma once
// Folds a query text written over several indented lines into one compact line.
#include <string>
#include <string_view>

namespace restkit {

// Only spaces and line feeds are treated; tabs stay as they are.
std::string formattedGraphQLQuery(std::string_view query);

} // namespace restkit
