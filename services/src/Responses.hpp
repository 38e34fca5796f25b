#pragma once
// What every service of the local services answers alike: refusals as a JSON body
// {"error": "<message>"}, and the served files with the services' own address filled in.
#include <filesystem>
#include <optional>
#include <string>

#include "services/src/HttpForward.hpp"

namespace services {

void fail(httplib::Response& res, int status, const std::string& message);
// The whole file, or none when it is not a readable regular file.
std::optional<std::string> readFile(const std::filesystem::path& path);
// The answer's body, of type application/json, taken as it is: the library's set_content copies
// the text, which a large answer (the A–Z index) pays for in full.
void setJSON(httplib::Response& res, std::string body);
// Sample files name the services' own addresses (images, streams) as "${SERVICES}".
std::string withBaseURL(std::string text, const std::string& base);
// The other way round, for what the app writes: its own addresses of these services go back to
// "${SERVICES}", so a record kept across launches (their port changes) still answers the running ones.
std::string withBaseURLMarked(std::string text, const std::string& base);

} // namespace services
