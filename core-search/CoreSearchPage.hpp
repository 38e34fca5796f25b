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
    bool isNextPageAvailable() const { return currentPage + 1 < totalPage; }
    bool operator==(const CoreSearchPage&) const = default;
};

} // namespace coresearch
