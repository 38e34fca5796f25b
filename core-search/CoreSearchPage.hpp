#pragma once
// The paging of one search response; pages are numbered from 0.
#include <cstdint>
#include <optional>

#include "platform/core/AnyValue.hpp"

namespace coresearch {

struct CoreSearchPage {
    std::uint64_t totalResult = 0;
    std::uint64_t itemsPerPage = 0;
    std::uint64_t totalPage = 0;
    std::uint64_t currentPage = 0;

    // Absent unless "nbHits", "nbPages", "hitsPerPage" and "page" all hold non-negative whole numbers.
    static std::optional<CoreSearchPage> fromDict(const platform::AnyMap& dict);
    // Written so that a page number at the top of its range cannot wrap to 0.
    bool isNextPageAvailable() const { return totalPage > 0 && currentPage < totalPage - 1; }
    bool operator==(const CoreSearchPage&) const = default;
};

} // namespace coresearch
