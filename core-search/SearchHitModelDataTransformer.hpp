#pragma once
// Reads the fields every kind of hit shares: document type, show slug, record id.
#include <optional>
#include <string>

#include "platform/core/AnyValue.hpp"
#include "platform/core/RawValue.hpp"

namespace coresearch {

class SearchHitModelDataTransformer {
public:
    enum class ResultDocType { program, videoEpisode };

    struct Keys {
        static constexpr const char* canonicalURL = "canonicalURL";
        static constexpr const char* doctype = "docType";
        static constexpr const char* id = "id";
    };

    SearchHitModelDataTransformer() = default;

    // The second piece of the canonical URL's path when the path holds "show".
    std::optional<std::string> seriesSlug(const platform::AnyMap& hit) const;
    std::optional<std::string> episodeId(const platform::AnyMap& hit) const;
    static std::optional<ResultDocType> docType(const platform::AnyMap& hit);

private:
    const char characterSet = '/';
    const std::string showPathName = "show";
};

VELK_RAW_VALUES(SearchHitModelDataTransformer::ResultDocType,
                {SearchHitModelDataTransformer::ResultDocType::program, "Program"},
                {SearchHitModelDataTransformer::ResultDocType::videoEpisode, "VideoEpisode"});

} // namespace coresearch
