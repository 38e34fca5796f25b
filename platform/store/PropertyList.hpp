#pragma once
// Reads XML property lists (the settings bundle's "Root.plist", the remote-configuration
// defaults) into dynamic values:
//   dict → AnyMap (document order kept; a repeated key keeps its last value)
//   array → AnyList, string → text, integer → signed integer (unsigned above the signed range),
//   real → double, true/false → bool, date → boxed Date, data (base64) → boxed Data.
#include <filesystem>
#include <string>

#include "platform/core/AnyValue.hpp"
#include "platform/core/Data.hpp"
#include "platform/core/Error.hpp"
#include "platform/core/Result.hpp"

namespace platform::store {

// "NSCocoaErrorDomain" 3840, the platform's code for unreadable property lists; the detail
// names what was wrong (never the document's values).
class PropertyListError : public ErrorBase {
public:
    explicit PropertyListError(std::string detail) : detail_(std::move(detail)) {}
    const std::string& detail() const { return detail_; }
    std::string domain() const override { return "NSCocoaErrorDomain"; }
    std::int64_t code() const override { return 3840; }
    std::string localizedDescription() const override {
        return "The data couldn’t be read because it isn’t in the correct format.";
    }

private:
    std::string detail_;
};

class PropertyList {
public:
    static Result<AnyValue> read(const Data& xml);
    static Result<AnyValue> readFile(const std::filesystem::path& file);
};

} // namespace platform::store
