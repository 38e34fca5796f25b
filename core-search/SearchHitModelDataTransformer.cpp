/*
 * Pulls identifying fields out of a raw hit and gives nullopt, not an error, when one is missing
 * or unusable. The document type read here also steers how SearchTovixModel splits titles.
 */
#include "core-search/SearchHitModelDataTransformer.hpp"

#include <vector>

#include "platform/core/Url.hpp"

namespace coresearch {

std::optional<std::string> SearchHitModelDataTransformer::seriesSlug(const platform::AnyMap& hit) const {
    auto text = hit[Keys::canonicalURL].stringPtr();
    if (!text)
        return std::nullopt;
    auto url = platform::Url::parse(*text);
    if (!url)
        return std::nullopt;
    auto path = url->path();
    std::vector<std::string> pieces;
    std::string current;
    for (char c : path) {
        if (c == characterSet) {
            // Empty pieces are skipped, so leading, trailing and doubled slashes do not shift the
            // index used below.
            if (!current.empty())
                pieces.push_back(std::move(current));
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.empty())
        pieces.push_back(std::move(current));
    // A path "/shows/abc/video" splits into "shows", "abc" and "video" and gives "abc". The name
    // is searched for anywhere in the path, not just in the first piece.
    if (path.find(showPathName) != std::string::npos && pieces.size() >= 2)
        return pieces[1];
    return std::nullopt;
}

std::optional<std::string> SearchHitModelDataTransformer::episodeId(const platform::AnyMap& hit) const {
    return hit[Keys::id].asString();
}

std::optional<SearchHitModelDataTransformer::ResultDocType>
SearchHitModelDataTransformer::docType(const platform::AnyMap& hit) {
    auto text = hit[Keys::doctype].stringPtr();
    if (!text)
        return std::nullopt;
    return platform::fromRawValue<ResultDocType>(*text);
}

} // namespace coresearch
