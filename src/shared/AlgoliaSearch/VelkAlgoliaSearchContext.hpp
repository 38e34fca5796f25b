#pragma once
// This app's search context: the index, the credentials from the search settings, the
// analytics tags, facets and attributes, and the app with its two filters.
#include <optional>
#include <string>
#include <vector>

#include "core-search/CoreSearchContextProtocol.hpp"

namespace tovix {

class VelkAlgoliaSearchContext : public coresearch::CoreSearchContextProtocol {
public:
    // The searched index, also reported by the search screen and the main menu.
    static const std::string& staticIndexName();

    explicit VelkAlgoliaSearchContext(coresearch::App app);

    std::string indexName() const override { return indexNameValue; }
    std::string instanceID() const override { return instanceIDValue; }
    std::string apiKey() const override { return apiKeyValue; }
    std::vector<std::string> analyticsTags() const override { return analyticsTagsValue; }
    std::vector<std::string> facets() const override { return facetsValue; }
    coresearch::App app() const override { return appValue; }
    std::vector<std::string> attributesToFetch() const override { return attributesToFetchValue; }
    std::optional<std::string> userToken() const override { return userTokenValue; }

private:
    std::string indexNameValue;
    std::string instanceIDValue;
    std::string apiKeyValue;
    std::vector<std::string> analyticsTagsValue;
    std::vector<std::string> facetsValue;
    std::vector<std::string> attributesToFetchValue;
    coresearch::App appValue;
    std::optional<std::string> userTokenValue;
};

} // namespace tovix
