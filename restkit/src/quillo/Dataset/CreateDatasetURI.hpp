#pragma once
// Creates a dataset record: POST "v2/dataset/<namespace>" with the content as a form body.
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

struct CreateDatasetURI final : ResourceURI {
    CreateDatasetURI(std::string uid, SourceSystem source, std::string namespace_, DatasetMap dataset)
        : uid(std::move(uid)), source(source), namespace_(std::move(namespace_)),
          dataset(std::move(dataset)) {}

    std::string uid;
    SourceSystem source;
    std::string namespace_;
    DatasetMap dataset;

    std::string path() const override { return "v2/dataset/" + namespace_; }
    std::vector<URLQueryItem> queryItems() const override {
        return {{"UID", uid}, {"source", std::string(platform::rawValue(source))}, {"include", "private"}};
    }
    std::optional<std::string> httpMethod() const override { return "POST"; }
    // Absent when the content cannot be written; the client then sends nothing.
    std::optional<platform::Data> postData() const override {
        auto body = formBody();
        return body ? std::optional(body.value()) : std::nullopt;
    }
    bool postDataUnwritable() const override { return formBody().isFailure(); }

    platform::Result<platform::Data, platform::Error> formBody() const { return datasetFormBody(dataset); }
    // The JSON form of the endpoint is the content alone.
    platform::json::OrderedJson toJson() const { return datasetJson(dataset); }
};

} // namespace restkit
