#include "src/shared/Core/VelkUtil.hpp"

#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/bundle/Bundle.hpp"
#include "platform/core/Environment.hpp"
#include "platform/dispatch/Dispatch.hpp"

namespace tovix {

std::optional<std::string> VelkUtil::tovixUserAgent() {
    auto bundle = platform::bundle::Bundle::main();
    if (!bundle)
        return std::nullopt;
    auto info = bundle->infoDictionary();
    auto name = info["CFBundleDisplayName"].asString();
    auto build = info["CFBundleVersion"].asString();
    auto version = info["CFBundleShortVersionString"].asString();
    if (!name || !build || !version || !info["CFBundleDisplayName"].isString() ||
        !info["CFBundleVersion"].isString() || !info["CFBundleShortVersionString"].isString())
        return std::nullopt;
    const auto device = platform::DeviceFacts::current();
    return *name + "/" + *version + " (" + *build + ")/" + device.model + "/" + device.systemName + " (" +
           device.systemVersion + ")";
}

void delay(double seconds, std::function<void()> closure) {
    // Whole nanoseconds, as the dispatch time is; out-of-range times saturate instead of overflowing.
    constexpr double limit = 9223372036854775808.0; // 2^63
    std::int64_t nanoseconds = 0;
    const double ns = seconds * 1e9;
    if (std::isnan(ns))
        nanoseconds = 0;
    else if (ns >= limit)
        nanoseconds = std::numeric_limits<std::int64_t>::max();
    else if (ns <= -limit)
        nanoseconds = std::numeric_limits<std::int64_t>::min();
    else
        nanoseconds = static_cast<std::int64_t>(ns);
    platform::dispatch::DispatchQueue::main()->asyncAfter(static_cast<double>(nanoseconds) / 1e9,
                                                          std::move(closure));
}

} // namespace tovix
