#include "services/src/Responses.hpp"

#include <fstream>
#include <sstream>
#include <string_view>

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
    // Read straight into a string of the file's size: a growing buffer copied out at the end
    // moves a large file (the A–Z index) several times over.
    const auto size = std::filesystem::file_size(path, ec);
    std::string text(ec ? 0 : size, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    // What a file that grew meanwhile holds beyond.
    if (in) {
        std::ostringstream rest;
        rest << in.rdbuf();
        text += rest.str();
    }
    return text;
}

void setJSON(httplib::Response& res, std::string body) {
    res.body = std::move(body);
    res.headers.erase("Content-Type");
    res.set_header("Content-Type", "application/json");
}

namespace {

constexpr std::string_view kMarker = "${SERVICES}";

// Every occurrence of `from` replaced by `to`, left to right, none overlapping another, and none
// looked for inside what was put in. One pass into one string of the final size: replacing in
// place moves the rest of the text at each occurrence, which a catalogue answer of many
// addresses pays for many times over.
std::string replaced(std::string text, std::string_view from, std::string_view to) {
    auto at = from.empty() ? std::string::npos : text.find(from);
    if (at == std::string::npos)
        return text;
    std::size_t count = 0;
    for (auto next = at; next != std::string::npos; next = text.find(from, next + from.size()))
        ++count;
    std::string out;
    out.reserve(text.size() - count * from.size() + count * to.size());
    std::size_t done = 0;
    for (; at != std::string::npos; at = text.find(from, done)) {
        out.append(text, done, at - done).append(to);
        done = at + from.size();
    }
    out.append(text, done, std::string::npos);
    return out;
}

} // namespace

std::string withBaseURL(std::string text, const std::string& base) {
    return replaced(std::move(text), kMarker, base);
}

std::string withBaseURLMarked(std::string text, const std::string& base) {
    if (base.empty())
        return text;
    return replaced(std::move(text), base, kMarker);
}

} // namespace services
