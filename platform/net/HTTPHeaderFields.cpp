/*
 * Keeps header fields in a vector and looks them up by a linear, case-blind search, so their order
 * survives. Fields are added only after a search has found no such name, so a name occurs at most
 * once; removal and comparison rely on that.
 */
#include "platform/net/HTTPHeaderFields.hpp"

#include <algorithm>

namespace platform::net {

namespace {
// Folds ASCII letters only, so the result does not depend on the locale.
char lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}
} // namespace

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i]))
            return false;
    return true;
}

// Going through setValue merges repeated names: {"A", "1"}, {"a", "2"} leaves one field, spelled
// "A", with value "2".
HTTPHeaderFields::HTTPHeaderFields(std::initializer_list<Field> fields) {
    for (const auto& f : fields)
        setValue(f.second, f.first);
}

const HTTPHeaderFields::Field* HTTPHeaderFields::find(std::string_view name) const {
    for (const auto& f : fields_)
        if (equalsIgnoringCase(f.first, name))
            return &f;
    return nullptr;
}

// The pointer goes into the vector, so adding or removing a field may invalidate it; use it at
// once.
HTTPHeaderFields::Field* HTTPHeaderFields::find(std::string_view name) {
    for (auto& f : fields_)
        if (equalsIgnoringCase(f.first, name))
            return &f;
    return nullptr;
}

std::optional<std::string> HTTPHeaderFields::value(std::string_view name) const {
    if (const Field* f = find(name))
        return f->second;
    return std::nullopt;
}

void HTTPHeaderFields::setValue(std::optional<std::string> value, std::string_view name) {
    if (!value) {
        remove(name);
        return;
    }
    if (Field* f = find(name))
        f->second = std::move(*value);
    else
        fields_.emplace_back(std::string(name), std::move(*value));
}

// The separator is written only between two values: adding "b" to "a" gives "a,b", while a new
// field gets the value alone.
void HTTPHeaderFields::addValue(std::string_view value, std::string_view name, std::string_view separator) {
    if (Field* f = find(name)) {
        f->second += separator;
        f->second += value;
    } else {
        fields_.emplace_back(std::string(name), std::string(value));
    }
}

bool HTTPHeaderFields::remove(std::string_view name) {
    auto it = std::find_if(fields_.begin(), fields_.end(),
                           [&](const Field& f) { return equalsIgnoringCase(f.first, name); });
    if (it == fields_.end())
        return false;
    fields_.erase(it);
    return true;
}

bool HTTPHeaderFields::operator==(const HTTPHeaderFields& other) const {
    if (fields_.size() != other.fields_.size())
        return false;
    // With equal sizes and unique names, searching in one direction is enough.
    for (const auto& f : fields_) {
        const Field* o = other.find(f.first);
        if (!o || o->second != f.second)
            return false;
    }
    return true;
}

} // namespace platform::net
