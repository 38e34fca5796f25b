/*
 * Reads a named resource from a bundle, either as raw bytes or as parsed JSON checked to be an
 * array of objects. The JSON reader builds on the byte reader and hands its error on unchanged, so
 * callers get one result type for every failure.
 */
#include "design-components/src/VelkFontLoader/BundleError.hpp"

namespace plume {

platform::Result<platform::Data, platform::Error> data(const platform::bundle::Bundle& bundle,
                                                       const std::string& forResource,
                                                       const std::string& subdirectory) {
    if (auto bytes = bundle.contents(forResource, "", subdirectory))
        return platform::Result<platform::Data, platform::Error>::success(std::move(*bytes));
    return platform::Result<platform::Data, platform::Error>::failure(BundleError::noResource());
}

platform::Result<platform::json::Json, platform::Error> array(const platform::bundle::Bundle& bundle,
                                                              const std::string& forResource,
                                                              const std::string& subdirectory) {
    using R = platform::Result<platform::json::Json, platform::Error>;
    auto bytes = data(bundle, forResource, subdirectory);
    if (!bytes)
        return R::failure(bytes.error());
    auto parsed = platform::json::parse(bytes.value());
    if (!parsed)
        return R::failure(parsed.error());
    const auto& document = parsed.value();
    // A wrong shape reports the same error as a missing resource, so callers cannot tell the two
    // apart. An empty array passes, but one non-object element, as in [{}, 1], fails the whole
    // document.
    if (!document.is_array())
        return R::failure(BundleError::noResource());
    for (const auto& element : document)
        if (!element.is_object())
            return R::failure(BundleError::noResource());
    // This moves the value that document refers to, so document must not be used afterwards.
    return R::success(std::move(parsed).value());
}

} // namespace plume
