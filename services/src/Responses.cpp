#include "services/src/Responses.hpp"

#include <fstream>
#include <sstream>

#include <httplib.h>

#include "platform/json/Encoder.hpp"

namespace services {

void fail(httplib::Response& res, int status, const std::string& message) {
    platform::AnyMap body;
    body.set("error", message);
    res.status = status;
    res.set_content(platform::json::jsonString(platform::AnyValue(body)).value_or("{}"), "application/json");
}

std::optional<std::string> readFile(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::string withBaseURL(std::string text, const std::string& base) {
    static const std::string marker = "${SERVICES}";
    for (auto at = text.find(marker); at != std::string::npos; at = text.find(marker, at + base.size()))
        text.replace(at, marker.size(), base);
    return text;
}

std::string withBaseURLMarked(std::string text, const std::string& base) {
    static const std::string marker = "${SERVICES}";
    if (base.empty())
        return text;
    for (auto at = text.find(base); at != std::string::npos; at = text.find(base, at + marker.size()))
        text.replace(at, base.size(), marker);
    return text;
}

} // namespace services
