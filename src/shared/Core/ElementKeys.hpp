#pragma once
// The element keys the app gives its views where it knows what they are (an item's id, a
// section's name, a control's role), for tools that name elements (the device shell). A key is
// one word: lower case, its parts joined by "-", at most 40 bytes; never a label shown.
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Text.hpp"
#include "restkit/src/tovix/MixedCollection/CollectionItem.hpp"

namespace tovix::keys {

// A name as a key: "Recommended for you" is "recommended-for-you", "ZW1001A002S00"
// "zw1001a002s00".
inline std::string word(std::string_view text) {
    return platform::slugged(text);
}

inline std::string word(const std::string& text) {
    return word(std::string_view(text));
}

inline std::string word(const char* text) {
    return word(std::string_view(text));
}

inline std::string word(const std::optional<std::string>& text) {
    return text ? word(std::string_view(*text)) : std::string();
}

// What an entry of a rail or a list stands for: a video by its house number, a programme by its
// slug; empty when the item names neither.
inline std::string ofItem(const restkit::CollectionItem& item) {
    if (auto house = item.houseNumber(); house && !house->empty())
        return word(*house);
    if (auto slug = item.slug(); slug && !slug->empty())
        return word(*slug);
    if (auto slug = item.derivedShowSlug(); slug && !slug->empty())
        return word(*slug);
    return {};
}

} // namespace tovix::keys
