/*
 * Fills the search context once, at construction: the index name is fixed and the credentials are
 * copied from the settings of that moment, so settings installed later do not reach an existing
 * context.
 */
#include "src/shared/AlgoliaSearch/VelkAlgoliaSearchContext.hpp"

#include "src/shared/AlgoliaSearch/VelkSearchSettings.hpp"

namespace tovix {

const std::string& VelkAlgoliaSearchContext::staticIndexName() {
    static const std::string name = "Velk_production_tovix_mobile";
    return name;
}

VelkAlgoliaSearchContext::VelkAlgoliaSearchContext(coresearch::App app)
    : indexNameValue(staticIndexName()), instanceIDValue(VelkSearchSettings::current().instanceID),
      apiKeyValue(VelkSearchSettings::current().apiKey), analyticsTagsValue{"TOVIX_iOS", "tovix", "ios"},
      facetsValue{"*"}, attributesToFetchValue{"*"}, appValue(std::move(app)) {}

} // namespace tovix
