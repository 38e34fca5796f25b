#pragma once
// The decoder object a resource holds: reads a model type from a whole JSON body with
// the platform JSON reader at its default settings.
#include <memory>
#include <optional>

#include "platform/core/Data.hpp"
#include "platform/core/Error.hpp"
#include "platform/core/Result.hpp"
#include "platform/json/Decoder.hpp"

namespace restkit {

class JSONDecoder {
public:
    static std::shared_ptr<const JSONDecoder> create() { return std::make_shared<const JSONDecoder>(); }

    template <typename T> platform::Result<T, platform::Error> decode(const platform::Data& data) const {
        return platform::json::decode<T>(data);
    }
};

using JSONDecoderPtr = std::shared_ptr<const JSONDecoder>;

} // namespace restkit
