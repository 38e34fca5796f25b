#pragma once
// Maps a request path onto a file below a root folder without letting the request leave it:
// each segment is percent-decoded and must be a plain name (no "/", "\", NUL, "." or "..").
#include <filesystem>
#include <optional>
#include <string_view>

namespace services {

std::optional<std::filesystem::path> safeFileBelow(const std::filesystem::path& root,
                                                   std::string_view requestPath, std::string_view extension);

} // namespace services
