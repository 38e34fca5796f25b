/*
 * Grows a path from the root one decoded segment at a time and gives none at the first it refuses,
 * without looking at the disk.
 */
#include "services/src/SafePath.hpp"

#include <string>

#include "platform/core/Url.hpp"

namespace services {

std::optional<std::filesystem::path> safeFileBelow(const std::filesystem::path& root,
                                                   std::string_view requestPath, std::string_view extension) {
    std::filesystem::path out = root;
    std::size_t start = 0;
    bool any = false;
    while (start < requestPath.size()) {
        auto end = requestPath.find('/', start);
        auto raw =
            requestPath.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        start = end == std::string_view::npos ? requestPath.size() : end + 1;
        // Leading, doubled and trailing slashes add nothing: "/a//b/" gives a/b.
        if (raw.empty())
            continue;
        auto segment = platform::percentDecode(raw);
        // Tested after decoding, so "%2e%2e" is refused as ".."; the length 3 keeps the NUL in the
        // set.
        if (!segment || segment->empty() || *segment == "." || *segment == ".." ||
            segment->find_first_of(std::string("/\\\0", 3)) != std::string::npos)
            return std::nullopt;
        out /= *segment;
        any = true;
    }
    if (!any)
        return std::nullopt;
    // Appended without a separator: "show/x" and ".json" give "show/x.json".
    out += std::string(extension);
    return out;
}

} // namespace services
