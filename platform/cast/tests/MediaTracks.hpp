#pragma once
// Media tracks of the cast suites: a track of an id and type, and the custom data naming its roles.
#include <cstdint>
#include <initializer_list>
#include <string>

#include "platform/cast/MediaTrack.hpp"
#include "platform/core/AnyValue.hpp"

namespace platform::cast::tests {

inline MediaTrack track(std::int64_t id, MediaTrackType type, AnyValue customData = {}) {
    MediaTrack t;
    t.identifier = id;
    t.type = type;
    t.customData = std::move(customData);
    return t;
}

inline AnyValue roles(std::initializer_list<const char*> names) {
    AnyList list;
    for (auto n : names)
        list.push_back(AnyValue(std::string(n)));
    return AnyValue(AnyMap{{"roles", AnyValue(list)}});
}

} // namespace platform::cast::tests
