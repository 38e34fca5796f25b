#include "restkit/src/quillo/Dataset/DatasetFormBody.hpp"

#include "platform/json/JsonError.hpp"
#include "restkit/src/quillo/Dataset/ParamsEncoded.hpp"

namespace restkit {

platform::json::OrderedJson datasetJson(const DatasetMap& dataset) {
    platform::json::OrderedJson object = platform::json::OrderedJson::object();
    for (const auto& [key, value] : dataset)
        std::visit([&, k = &key](const auto& v) { object[*k] = v; }, value.value());
    return object;
}

platform::Result<platform::Data, platform::Error> datasetFormBody(const DatasetMap& dataset) {
    using R = platform::Result<platform::Data, platform::Error>;
    auto text = platform::json::write(datasetJson(dataset));
    if (!text)
        return R::failure(text.error());
    auto encoded = paramsEncoded(text.value());
    if (!encoded)
        return R::failure(
            platform::json::EncodingError::invalidValue({}, "The dataset is not valid UTF-8 text."));
    return R::success(platform::Data::fromString("dataset=" + *encoded));
}

} // namespace restkit
