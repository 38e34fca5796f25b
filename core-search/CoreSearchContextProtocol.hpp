#pragma once
// What the search core needs of its owner.
#include <optional>
#include <string>
#include <vector>

#include "core-search/App.hpp"

namespace coresearch {

class CoreSearchContextProtocol {
public:
    virtual ~CoreSearchContextProtocol() = default;
    virtual std::string indexName() const = 0;
    virtual std::string instanceID() const = 0;
    // A secret: never log it.
    virtual std::string apiKey() const = 0;
    virtual std::vector<std::string> analyticsTags() const = 0;
    virtual std::vector<std::string> facets() const = 0;
    virtual App app() const = 0;
    virtual std::vector<std::string> attributesToFetch() const {
        return {"id", "title", "synopsis", "_embedded"};
    }
    virtual std::optional<std::string> userToken() const { return std::nullopt; }
};

} // namespace coresearch
