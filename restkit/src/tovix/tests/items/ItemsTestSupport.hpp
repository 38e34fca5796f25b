#pragma once
// Reading the item records from JSON text in tests, the errors reads end with, and fixtures.
#include <optional>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "platform/core/Environment.hpp"
#include "platform/json/Decoder.hpp"
#include "platform/json/JsonError.hpp"
#include "testing/ProcessWide.hpp"

namespace itemstest {

template <typename T> std::optional<T> read(std::string_view json) {
    auto r = platform::json::decode<T>(json);
    if (!r)
        return std::nullopt;
    return std::move(r.value());
}

// The error a failed read ended with; absent when the read succeeded.
template <typename T> std::optional<platform::Error> error(std::string_view json) {
    auto r = platform::json::decode<T>(json);
    if (r)
        return std::nullopt;
    return r.error();
}

// The decoder error of a failed read, by kind, with the coding path (and a missing key)
// as dotted text: "keyNotFound at _links". Absent when the read succeeded; a failure
// that is not the decoder's own reads as its description.
template <typename T> std::optional<std::string> fault(std::string_view json) {
    auto e = error<T>(json);
    if (!e)
        return std::nullopt;
    const auto* d = e->template as<platform::json::DecodingError>();
    if (!d)
        return "other: " + e->localizedDescription();
    platform::json::CodingPath path = d->codingPath();
    if (d->kind() == platform::json::DecodingError::Kind::keyNotFound && d->key())
        path.push_back(*d->key());
    static constexpr const char* kinds[] = {"typeMismatch", "valueNotFound", "keyNotFound", "dataCorrupted"};
    return std::string(kinds[static_cast<int>(d->kind())]) + " at " + platform::json::describe(path);
}

// The text of a file under the fixtures folder ("items-video.json").
std::string fixture(const std::string& name);

// Installs device facts (locale and zone) for one test and puts the detected ones back.
class DeviceFactsScope {
public:
    DeviceFactsScope(std::string localeIdentifier, std::string timeZoneIdentifier)
        : installed_(testing::scopedDeviceFacts(withPlace(std::move(localeIdentifier), std::move(timeZoneIdentifier)))) {}

private:
    static platform::DeviceFacts withPlace(std::string localeIdentifier, std::string timeZoneIdentifier) {
        auto facts = platform::DeviceFacts::detect();
        facts.localeIdentifier = std::move(localeIdentifier);
        facts.timeZoneIdentifier = std::move(timeZoneIdentifier);
        return facts;
    }
    testing::ScopedDeviceFacts installed_;
};

} // namespace itemstest
