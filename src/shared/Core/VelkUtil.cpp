/*
 * Reads packaged files, builds the user agent and schedules work on the main queue. Both public
 * user-agent functions share one helper, so their texts cannot drift apart. delay() converts its
 * time through delayNanoseconds(), so an impossible time stops the program before anything is
 * queued.
 */
#include "src/shared/Core/VelkUtil.hpp"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>

#include "platform/bundle/Bundle.hpp"
#include "platform/core/Environment.hpp"
#include "platform/core/Fatal.hpp"

namespace tovix {
namespace {

// The hardware model code exactly as the system reports it (uname's machine field).
std::string modelName() {
    return platform::DeviceFacts::current().model;
}

std::optional<std::string> userAgent() {
    auto bundle = platform::bundle::Bundle::main();
    if (!bundle)
        return std::nullopt;
    auto info = bundle->infoDictionary();
    auto name = info["CFBundleDisplayName"].asString();
    auto build = info["CFBundleVersion"].asString();
    auto version = info["CFBundleShortVersionString"].asString();
    // Each entry must itself be a string: a build number stored as an integer makes the whole user
    // agent none.
    if (!name || !build || !version || !info["CFBundleDisplayName"].isString() ||
        !info["CFBundleVersion"].isString() || !info["CFBundleShortVersionString"].isString())
        return std::nullopt;
    const auto device = platform::DeviceFacts::current();
    return *name + "/" + *version + " (" + *build + ")/" + modelName() + "/" + device.systemName + " (" +
           device.systemVersion + ")";
}

} // namespace

platform::Result<platform::Data, JsonError> VelkUtil::loadJson(const std::string& fromFile) {
    using R = platform::Result<platform::Data, JsonError>;
    auto bundle = platform::bundle::Bundle::main();
    if (!bundle)
        return R::failure(JsonError::invalidJsonFile);
    auto path = bundle->path(fromFile, "json");
    if (!path)
        return R::failure(JsonError::invalidJsonFile);
    std::ifstream in(*path, std::ios::binary);
    if (!in)
        return R::failure(JsonError::invalidJsonFile);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Reaching the end of the file sets eof, not bad, so only a real read error fails here; an
    // empty file succeeds with no bytes.
    if (in.bad())
        return R::failure(JsonError::invalidJsonFile);
    return R::success(platform::Data::fromString(bytes));
}

std::optional<std::string> VelkUtil::tovixUserAgent() {
    return userAgent();
}

std::optional<std::string> UIDevice::tovixUserAgent() {
    return userAgent();
}

void VelkUtil::combineMultipleRequestAndUpdateView(const std::vector<Request>& requests,
                                                   std::function<void()> completion) {
    auto group = platform::dispatch::DispatchGroup::create();
    for (const auto& request : requests)
        if (request)
            request(group);
    // Registered after the loop, when each request has had its chance to enter the group. With no
    // requests the group is empty and the completion still runs.
    group->notify(platform::dispatch::DispatchQueue::main(), [completion = std::move(completion)] {
        if (completion)
            completion();
    });
}

std::int64_t delayNanoseconds(double seconds) {
    constexpr double limit = 9223372036854775808.0; // 2^63
    const double ns = seconds * 1e9;
    // NaN fails both comparisons, hence the separate finite check. The upper bound is excluded
    // because 2^63 is one too many for a signed 64-bit count, while -2^63 just fits.
    if (!std::isfinite(ns) || ns >= limit || ns < -limit)
        platform::fatal("delay: the time does not fit a count of nanoseconds");
    // The cast drops any fraction: 1.5 seconds gives 1500000000, and 0.0000000019 seconds gives 1.
    return static_cast<std::int64_t>(ns);
}

void delay(double seconds, std::function<void()> closure) {
    const std::int64_t nanoseconds = delayNanoseconds(seconds);
    platform::dispatch::DispatchQueue::main()->asyncAfter(static_cast<double>(nanoseconds) / 1e9,
                                                          std::move(closure));
}

} // namespace tovix
