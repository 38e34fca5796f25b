#pragma once
// The resource readers' error, and the two readers the font module uses on its own bundle.
#include <string>

#include "platform/bundle/Bundle.hpp"
#include "platform/core/Data.hpp"
#include "platform/core/Error.hpp"
#include "platform/core/Result.hpp"
#include "platform/json/Decoder.hpp"

namespace plume {

class BundleError : public platform::ErrorBase {
public:
    enum class Code { noResource = 0 };
    static constexpr const char* kDomain = "PlumeComponents.BundleError";
    explicit BundleError(Code code = Code::noResource) : code_(code) {}
    std::string domain() const override { return kDomain; }
    std::int64_t code() const override { return static_cast<std::int64_t>(code_); }
    Code kind() const { return code_; }
    static platform::Error noResource() { return platform::Error(std::make_shared<BundleError>()); }

private:
    Code code_;
};

// The bytes of the resource named exactly name (extension included) in subdirectory.
platform::Result<platform::Data, platform::Error> data(const platform::bundle::Bundle& bundle,
                                                       const std::string& forResource,
                                                       const std::string& subdirectory = "");
// That resource as a JSON array of objects; a parse error passes through as the reader reports it.
platform::Result<platform::json::Json, platform::Error> array(const platform::bundle::Bundle& bundle,
                                                              const std::string& forResource,
                                                              const std::string& subdirectory = "");

} // namespace plume
