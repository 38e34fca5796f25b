#pragma once
// One remote-configuration value: raw bytes with the place they came from, read in
// the forms the app asks for. Every form is computed from the bytes on each call.
#include <optional>
#include <string>

#include "platform/core/AnyValue.hpp"
#include "platform/core/Data.hpp"
#include "platform/core/RawValue.hpp"

namespace platform::remoteconfig {

// static: no fetched and activated value, no default (an empty value).
enum class RemoteConfigSource { remote, default_, static_ };
VELK_RAW_VALUES(RemoteConfigSource, {RemoteConfigSource::remote, "remote"},
                {RemoteConfigSource::default_, "default"}, {RemoteConfigSource::static_, "static"});

class RemoteConfigValue {
public:
    RemoteConfigValue() = default;
    RemoteConfigValue(Data data, RemoteConfigSource source) : data_(std::move(data)), source_(source) {}

    // The bytes as UTF-8 text; absent when they are not valid UTF-8. An empty value gives "".
    std::optional<std::string> stringValue() const;
    // The leading decimal number of the text; 0 when there is none or the text is not UTF-8.
    double numberValue() const;
    // After white space, a sign and leading zeros, true when the text starts with t, T, y, Y
    // or a digit 1-9.
    bool boolValue() const;
    const Data& dataValue() const { return data_; }
    // The bytes parsed as JSON (any top level); absent when they do not parse.
    std::optional<AnyValue> jsonValue() const;
    RemoteConfigSource source() const { return source_; }

private:
    Data data_;
    RemoteConfigSource source_ = RemoteConfigSource::static_;
};

} // namespace platform::remoteconfig
