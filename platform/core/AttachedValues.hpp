#pragma once
// Values an object carries for code that cannot add a field to it (an app's extension of a
// toolkit type), each under a private key whose identity, not its text, is the key: the
// address of a constant the extension keeps to itself. Absent until written; writing none
// removes the value. The object holds its values strongly, so a value lives until it is
// replaced or the object is destroyed. Not synchronised: the owning object's thread rules.
#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "platform/core/AnyValue.hpp"

namespace platform {

class AttachedValues {
public:
    using Key = const void*;

    const AnyValue* find(Key key) const {
        auto it = std::find_if(values_.begin(), values_.end(),
                               [key](const auto& entry) { return entry.first == key; });
        return it == values_.end() ? nullptr : &it->second;
    }
    std::optional<AnyValue> value(Key key) const {
        if (auto found = find(key))
            return *found;
        return std::nullopt;
    }
    void set(Key key, std::optional<AnyValue> value) {
        auto it = std::find_if(values_.begin(), values_.end(),
                               [key](const auto& entry) { return entry.first == key; });
        if (!value) {
            if (it != values_.end())
                values_.erase(it);
            return;
        }
        if (it != values_.end())
            it->second = std::move(*value);
        else
            values_.emplace_back(key, std::move(*value));
    }
    std::size_t size() const { return values_.size(); }

private:
    // Few keys per object: a list beats a map.
    std::vector<std::pair<Key, AnyValue>> values_;
};

} // namespace platform
