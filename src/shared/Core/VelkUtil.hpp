#pragma once
// Small shared helpers of the app: the delayed main-queue call, the user agent every
// service client sends, the reader of JSON files packaged with the app, and joined requests.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Data.hpp"
#include "platform/core/Result.hpp"
#include "platform/dispatch/Dispatch.hpp"

namespace tovix {

// The one failure of the packaged JSON reader; no description text of its own.
enum class JsonError { invalidJsonFile };

struct VelkUtil {
    using Request = std::function<void(const std::shared_ptr<platform::dispatch::DispatchGroup>&)>;

    // The bytes of "<name>.json" in the main bundle, unparsed; invalidJsonFile when the
    // resource is missing or unreadable (a name ending in ".json" looks for "x.json.json").
    static platform::Result<platform::Data, JsonError> loadJson(const std::string& fromFile);

    // "<display name>/<short version> (<build>)/<device model>/<system name> (<system version>)"
    // from the main bundle's information entries and the device facts; none when any of the
    // three entries is missing or not a text. Computed on every call.
    static std::optional<std::string> tovixUserAgent();

    // Calls each request in order, synchronously, with one group (each enters it before its
    // work and leaves it after); then the completion runs on the main queue once the group
    // is empty, at the earliest after the current turn. Callable from any thread.
    static void combineMultipleRequestAndUpdateView(const std::vector<Request>& requests,
                                                    std::function<void()> completion = {});
};

// The device type's copy of the user agent: the same text as VelkUtil::tovixUserAgent().
struct UIDevice {
    static std::optional<std::string> tovixUserAgent();
};

// Whole nanoseconds of a delay; a product that is not finite or does not fit a signed
// 64-bit count is a programming fault that stops the program.
std::int64_t delayNanoseconds(double seconds);

// Runs closure once on the main queue after `seconds` (converted to whole nanoseconds),
// never before this returns. Cannot be cancelled. Callable from any thread.
void delay(double seconds, std::function<void()> closure);

} // namespace tovix
