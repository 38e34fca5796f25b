/*
 * Reads link text into a key-value map and turns a number of seconds into a spoken phrase.
 */
#include "src/ios/Extensions/TextExtensions.hpp"

#include <vector>

namespace tovix {

namespace {
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    std::string::size_type start = 0;
    while (true) {
        auto at = text.find(separator, start);
        // The piece after the last separator is kept even when empty, so "a=" gives "a" and "",
        // and empty text gives one empty piece.
        pieces.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos)
            return pieces;
        start = at + 1;
    }
}
} // namespace

std::optional<std::map<std::string, std::string>> toParams(const std::string& text) {
    std::map<std::string, std::string> params;
    for (const auto& part : split(text, '&')) {
        auto pieces = split(part, '=');
        // "a=b=c" stores only "b" under "a", while a bare "a" is a single piece and is skipped.
        if (pieces.size() >= 2)
            params[pieces[0]] = pieces[1];
    }
    if (params.empty())
        return std::nullopt;
    return params;
}

std::string formatVideoProgressAccessible(std::uint64_t seconds) {
    const auto hours = seconds / 3600;
    // 3725 seconds leave 125 past the hour, giving "progress, 1 hours, 2 minutes".
    const auto minutes = (seconds % 3600) / 60;
    std::string text = "progress, ";
    if (hours > 0)
        text += std::to_string(hours) + " hours, ";
    return text + std::to_string(minutes) + " minutes";
}

} // namespace tovix
