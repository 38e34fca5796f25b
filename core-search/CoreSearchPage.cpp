/*
 * Reads paging numbers from a loosely typed response, accepting whole numbers stored as integers
 * or as doubles.
 */
#include "core-search/CoreSearchPage.hpp"

#include <cmath>

namespace coresearch {

namespace {

std::optional<std::uint64_t> wholeNumber(const platform::AnyValue* value) {
    if (!value)
        return std::nullopt;
    if (auto u = value->asUInt())
        return u;
    // 20.0 becomes 20, while 1.5, -1 and 1e300 are refused. The range check must come before the
    // cast, since converting an out-of-range double is undefined behaviour.
    if (auto d = value->asDouble()) {
        // 2^64 and above does not fit.
        if (std::isfinite(*d) && *d >= 0 && *d < 18446744073709551616.0 && std::floor(*d) == *d)
            return static_cast<std::uint64_t>(*d);
    }
    return std::nullopt;
}

} // namespace

std::optional<CoreSearchPage> CoreSearchPage::fromDict(const platform::AnyMap& dict) {
    auto hits = wholeNumber(dict.find("nbHits"));
    if (!hits)
        return std::nullopt;
    auto pages = wholeNumber(dict.find("nbPages"));
    if (!pages)
        return std::nullopt;
    auto perPage = wholeNumber(dict.find("hitsPerPage"));
    if (!perPage)
        return std::nullopt;
    auto page = wholeNumber(dict.find("page"));
    if (!page)
        return std::nullopt;
    // The aggregate's order differs from the reading order: hits, per page, pages, page.
    return CoreSearchPage{*hits, *perPage, *pages, *page};
}

} // namespace coresearch
