/*
 * Supplies the constant error domain, shared by both kinds of search failure.
 */
#include "core-search/CoreSearchError.hpp"

namespace coresearch {

std::string CoreSearchError::domain() const {
    return "coresearch.CoreSearchError";
}

} // namespace coresearch
