#pragma once
// House numbers are one id in any case: links reach the app lower-cased, the catalogue's files,
// stream addresses and the viewer's history carry capitals.
#include <string>

namespace services {

inline std::string canonicalHouseNumber(std::string hn) {
    for (auto& c : hn)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return hn;
}

} // namespace services
