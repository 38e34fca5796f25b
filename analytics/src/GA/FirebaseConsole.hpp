#pragma once
// The app-analytics reporter's diagnostics: one whole line at a time on the standard
// output, so lines of concurrent deliveries never interleave.
#include <cstdio>
#include <string>
#include <string_view>

namespace analytics {

inline void firebaseConsoleLine(std::string_view line) {
    std::string out(line);
    out.push_back('\n');
    std::fwrite(out.data(), 1, out.size(), stderr);
    std::fflush(stderr);
}

} // namespace analytics
