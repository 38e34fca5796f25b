#pragma once
// Header values as HTTP reads them: spaces and tabs around a value do not count, and names,
// types and directives compare in ASCII lower case.
#include <string>
#include <string_view>

namespace platform::net {

inline std::string_view trimHeaderValue(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

inline std::string lowercasedHeaderValue(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

} // namespace platform::net
