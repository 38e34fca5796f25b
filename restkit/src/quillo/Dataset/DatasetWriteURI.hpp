#pragma once
// The base of the dataset create and update endpoints.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/RawValue.hpp"
#include "platform/json/Encoder.hpp"
#include "restkit/src/Core/ResourceURI.hpp"
#include "restkit/src/quillo/Common/SourceSystem.hpp"
#include "restkit/src/quillo/Dataset/DatasetFormBody.hpp"
#include "restkit/src/quillo/Dataset/DatasetValue.hpp"

namespace restkit {

// What creating and updating share: the path, the query items and the content as a form body.
struct DatasetWriteURI : ResourceURI {
    DatasetWriteURI(std::string uid, SourceSystem source, std::string namespace_, DatasetMap dataset,
                    std::string method)
        : uid(std::move(uid)), source(source), namespace_(std::move(namespace_)), dataset(std::move(dataset)),
          method_(std::move(method)) {}

    std::string uid;
    SourceSystem source;
    std::string namespace_;
    DatasetMap dataset;

    std::string path() const override { return "v2/dataset/" + namespace_; }
    std::vector<URLQueryItem> queryItems() const override {
        return {{"UID", uid}, {"source", std::string(platform::rawValue(source))}, {"include", "private"}};
    }
    std::optional<std::string> httpMethod() const override { return method_; }
    // Absent when the content cannot be written; the client then sends nothing.
    std::optional<platform::Data> postData() const override {
        auto body = formBody();
        return body ? std::optional(body.value()) : std::nullopt;
    }
    bool postDataUnwritable() const override { return formBody().isFailure(); }

    platform::Result<platform::Data, platform::Error> formBody() const { return datasetFormBody(dataset); }
    // The JSON form of the endpoint is the content alone.
    platform::json::OrderedJson toJson() const { return datasetJson(dataset); }

private:
    std::string method_;
};

} // namespace restkit
