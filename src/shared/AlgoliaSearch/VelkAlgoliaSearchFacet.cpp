/*
 * Turns an attribute name and its values into filter text. The constructor drops empty values,
 * terms() renders the usable ones as name:"value", and the two query methods join those terms,
 * giving nothing when none is left. The ready-made facets at the end are each built on first use
 * and then shared.
 */
#include "src/shared/AlgoliaSearch/VelkAlgoliaSearchFacet.hpp"

namespace tovix {

namespace {
std::string joined(const std::vector<std::string>& parts, const std::string& separator) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i)
            out += separator;
        out += parts[i];
    }
    return out;
}
} // namespace

VelkAlgoliaSearchFacet::VelkAlgoliaSearchFacet(std::string name, std::vector<std::string> items)
    : name_(std::move(name)) {
    for (auto& item : items)
        if (!item.empty())
            items_.push_back(std::move(item));
}

bool VelkAlgoliaSearchFacet::isFilterIdentifier(const std::string& text) {
    if (text.empty())
        return false;
    // Comparing ASCII ranges by hand keeps the locale out of it; the bytes of an accented UTF-8
    // letter are refused.
    for (unsigned char c : text)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
              c == '-'))
            return false;
    return true;
}

// A name that is no identifier empties the whole list, while such a value drops only itself: "a"
// and "b c" leave one term, for "a".
std::vector<std::string> VelkAlgoliaSearchFacet::terms() const {
    std::vector<std::string> out;
    if (!isFilterIdentifier(name_))
        return out;
    for (const auto& item : items_)
        if (isFilterIdentifier(item)) {
            std::string term = name_;
            term += ":\"";
            term += item;
            term += '"';
            out.push_back(std::move(term));
        }
    return out;
}

std::optional<std::string> VelkAlgoliaSearchFacet::asFilterQuery() const {
    auto t = terms();
    if (t.empty())
        return std::nullopt;
    // The parentheses keep the ORs together once the filter joins groups with AND, as in
    // (docType:"category" OR docType:"channel").
    std::string group(1, '(');
    group += joined(t, " OR ");
    group += ')';
    return group;
}

// The first term carries no NOT of its own; VelkAlgoliaSearchFilter::filterQuery() puts it in
// front.
std::optional<std::string> VelkAlgoliaSearchFacet::asNegateFilterString() const {
    auto t = terms();
    if (t.empty())
        return std::nullopt;
    return joined(t, " AND NOT ");
}

#define VELK_FACET(fn, name, ...)                                                                            \
    const VelkAlgoliaSearchFacet& VelkAlgoliaSearchFacet::fn() {                                             \
        static const VelkAlgoliaSearchFacet facet(name, {__VA_ARGS__});                                      \
        return facet;                                                                                        \
    }
VELK_FACET(playable, "playable", "true")
VELK_FACET(docTypeCategory, "docType", "category", "channel")
VELK_FACET(docTypeProgram, "docType", "Program")
VELK_FACET(docTypeEpisode, "docType", "VideoEpisode")
VELK_FACET(subTypeFeature, "subType", "feature")
VELK_FACET(subTypeLivestream, "subType", "livestream")
VELK_FACET(closedCaptions, "captions", "true")
VELK_FACET(audioDescription, "audioDescriptionsEnabled", "true")
#undef VELK_FACET

} // namespace tovix
