#pragma once
// One attribute of the search index with its accepted values, rendered as an OR-group
// or as a chain of negations.
#include <optional>
#include <string>
#include <vector>

namespace tovix {

class VelkAlgoliaSearchFacet {
public:
    // Empty items are dropped.
    VelkAlgoliaSearchFacet(std::string name, std::vector<std::string> items);

    const std::string& name() const { return name_; }
    const std::vector<std::string>& items() const { return items_; }

    // (name:"a" OR name:"b"); absent without items.
    std::optional<std::string> asFilterQuery() const;
    // name:"a" AND NOT name:"b"; absent without items.
    std::optional<std::string> asNegateFilterString() const;

    // Names and values enter a filter only when they are plain identifiers
    // ([A-Za-z0-9_-]+): anything else could close the quotes and change the expression.
    static bool isFilterIdentifier(const std::string& text);

    bool operator==(const VelkAlgoliaSearchFacet&) const = default;

    static const VelkAlgoliaSearchFacet& playable();
    static const VelkAlgoliaSearchFacet& docTypeCategory();
    static const VelkAlgoliaSearchFacet& docTypeProgram();
    static const VelkAlgoliaSearchFacet& docTypeEpisode();
    static const VelkAlgoliaSearchFacet& subTypeFeature();
    static const VelkAlgoliaSearchFacet& subTypeLivestream();
    static const VelkAlgoliaSearchFacet& closedCaptions();
    static const VelkAlgoliaSearchFacet& audioDescription();

private:
    std::vector<std::string> terms() const;
    std::string name_;
    std::vector<std::string> items_;
};

} // namespace tovix
