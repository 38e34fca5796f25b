#pragma once
// A house number names one catalogue file and one entry of the viewer's history in any case
// (the files and the history carry capitals). Tokens and streams take it as written.
#include <string>

namespace services {

inline std::string canonicalHouseNumber(std::string hn) {
    for (auto& c : hn)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return hn;
}

} // namespace services
