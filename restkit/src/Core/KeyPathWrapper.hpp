#pragma once
// Reading a model that the server nests under one member of the top-level object; the
// member's name comes from a provider type.
#include <concepts>
#include <optional>
#include <string>

#include "platform/core/Error.hpp"
#include "platform/json/Decoder.hpp"

namespace restkit {

// The kit's general key for reading JSON objects.
struct Key {
    explicit Key(std::string stringValue) : stringValue(std::move(stringValue)) {}
    explicit Key(int intValue) : intValue(intValue), stringValue(std::to_string(intValue)) {}

    std::optional<int> intValue;
    std::string stringValue;

    bool operator==(const Key&) const = default;
};

// A provider: `static std::optional<Key> keyPath();`
template <typename P>
concept KeyPathProvider = requires {
    { P::keyPath() } -> std::convertible_to<std::optional<Key>>;
};

// Immutable once read, so it is held as a value.
template <typename T, KeyPathProvider P> class KeyPathWrapper {
public:
    explicit KeyPathWrapper(T object) : object_(std::move(object)) {}
    const T& object() const { return object_; }

    // The key names one member, as a whole: "a.b" is the member named "a.b".
    static KeyPathWrapper decode(const platform::json::Decoder& d) {
        const std::optional<Key> key = P::keyPath();
        if (!key)
            throw platform::Error(d.dataCorruptedError("Invalid keyPath"));
        return KeyPathWrapper(d.at(key->stringValue).template decode<T>());
    }

private:
    T object_;
};

} // namespace restkit
