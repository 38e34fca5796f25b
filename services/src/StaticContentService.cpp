/*
 * Answers GET requests for JSON description files from a folder and for pictures that are
 * generated as PNGs, not read from disk. The constructor loads each picture's native size from
 * pictures.json, and the handlers set up by mount() only read that table, so they take no lock.
 * Both handlers first turn the raw request target into a checked path. The plain route then
 * answers a picture at its native size or a .json file; the resize route takes the size from the
 * last folder of the path.
 */
#include "services/src/StaticContentService.hpp"

#include <cmath>
#include <vector>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "platform/core/Url.hpp"
#include "services/src/ImageService.hpp"
#include "services/src/Responses.hpp"
#include "services/src/SafePath.hpp"

namespace services {

namespace {

// Empty parts are kept, so "a//b" gives "a", "", "b" and a trailing "/" gives an empty last part;
// decodedBelow relies on this to refuse such paths.
std::vector<std::string> split(const std::string& path) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        auto slash = path.find('/', start);
        parts.push_back(path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
        if (slash == std::string::npos)
            return parts;
        start = slash + 1;
    }
}

std::string join(const std::vector<std::string>& parts, std::size_t from, std::size_t to) {
    std::string out;
    for (std::size_t i = from; i < to; ++i)
        out += (out.empty() ? "" : "/") + parts[i];
    return out;
}

// Whole decimal digits, 1 to the limit; none otherwise.
std::optional<int> side(const std::string& text) {
    // At most five digits, so std::stoi below can neither overflow nor throw.
    if (text.empty() || text.size() > 5)
        return std::nullopt;
    for (char c : text)
        if (c < '0' || c > '9')
            return std::nullopt;
    const int value = std::stoi(text);
    if (value < 1 || value > StaticContentService::kMaxPictureSide)
        return std::nullopt;
    return value;
}

// A very flat or narrow picture can round to 0 on its derived side, or pass the limit; both give
// none.
std::optional<int> scaled(double value) {
    const auto rounded = std::lround(value);
    if (rounded < 1 || rounded > StaticContentService::kMaxPictureSide)
        return std::nullopt;
    return static_cast<int>(rounded);
}

// The request path below the prefix, segments decoded once; none when a segment is not plain.
std::optional<std::string> decodedBelow(const httplib::Request& req, std::size_t prefixLength) {
    // Taken from the raw target because httplib's own path is already decoded, and a second
    // decoding would turn "%252e" into ".".
    auto raw = req.target.substr(0, req.target.find('?'));
    if (raw.size() <= prefixLength + 1)
        return std::nullopt;
    raw = raw.substr(prefixLength + 1);
    std::string decoded;
    // Split before decoding, so an encoded "%2F" cannot add a folder level: it shows up inside one
    // segment and is refused.
    for (const auto& part : split(raw)) {
        auto segment = platform::percentDecode(part);
        // The explicit length 3 keeps the NUL in the set of refused characters; a plain literal
        // would end before it.
        if (!segment || segment->empty() || *segment == "." || *segment == ".." ||
            segment->find_first_of(std::string("/\\\0", 3)) != std::string::npos)
            return std::nullopt;
        decoded += (decoded.empty() ? "" : "/") + *segment;
    }
    return decoded;
}

} // namespace

StaticContentService::StaticContentService(std::filesystem::path staticDir) : dir_(std::move(staticDir)) {
    auto text = readFile(dir_ / "pictures.json");
    if (!text)
        return;
    // With exceptions off, bad JSON gives a discarded value, which is not an object: the table
    // then stays empty.
    auto json = nlohmann::json::parse(*text, nullptr, false);
    if (!json.is_object())
        return;
    for (const auto& [path, entry] : json.items()) {
        if (!entry.is_object() || !entry.contains("width") || !entry.contains("height"))
            continue;
        const auto& w = entry["width"];
        const auto& h = entry["height"];
        // Both sides must be above 0 because pictureSize divides by them.
        if (w.is_number_integer() && h.is_number_integer() && w.get<int>() > 0 && h.get<int>() > 0)
            pictures_[path] = {w.get<int>(), h.get<int>()};
    }
}

std::optional<std::pair<int, int>>
StaticContentService::pictureSize(const std::string& picturePath,
                                  const std::optional<std::string>& component) const {
    auto found = pictures_.find(picturePath);
    if (found == pictures_.end())
        return std::nullopt;
    // The native size is returned without a check against the limit; the callers hand that limit
    // to solidPNG.
    const auto [nativeW, nativeH] = found->second;
    if (!component)
        return found->second;
    const auto x = component->find('x');
    if (x == std::string::npos) {
        auto w = side(*component);
        // Multiplied as double before dividing, which keeps the fraction: "320" of a 1920 by 1080
        // picture gives 320 * 1080 / 1920 = 180.
        auto h = w ? scaled(double(*w) * nativeH / nativeW) : std::nullopt;
        if (!w || !h)
            return std::nullopt;
        return std::pair{*w, *h};
    }
    const auto left = component->substr(0, x);
    auto h = side(component->substr(x + 1));
    if (!h)
        return std::nullopt;
    // Handled before side(), which refuses 0: "0x180" of a 1920 by 1080 picture gives a width of
    // 320.
    if (left == "0") {
        auto w = scaled(double(*h) * nativeW / nativeH);
        if (!w)
            return std::nullopt;
        return std::pair{*w, *h};
    }
    auto w = side(left);
    if (!w)
        return std::nullopt;
    // With both sides given, the native proportions are not kept.
    return std::pair{*w, *h};
}

void StaticContentService::mount(httplib::Server& server) {
    const std::string staticBase = staticPrefix;
    // The handlers capture this, so the service must outlive the server's use of them.
    const std::string resizeBase = resizePrefix;
    // Description files and pictures at their own size.
    server.Get(staticBase + "/(.+)", [this, staticBase](const httplib::Request& req, httplib::Response& res) {
        auto path = decodedBelow(req, staticBase.size());
        if (!path)
            return fail(res, 400, "bad static-content path");
        if (auto size = pictureSize(*path, std::nullopt)) {
            auto png = solidPNG(size->first, size->second, *path, kMaxPictureSide);
            return png ? res.set_content(*png, "image/png") : fail(res, 400, "picture too large");
        }
        if (path->ends_with(".json")) {
            // The suffix is cut off here and passed separately.
            auto file = safeFileBelow(dir_, path->substr(0, path->size() - 5), ".json");
            if (!file)
                return fail(res, 400, "bad static-content path");
            if (auto body = readFile(*file))
                return res.set_content(*body, "application/json");
        }
        fail(res, 404, "no such static content: " + *path);
    });
    // Resized pictures: <folders>/<size>/<file>.
    server.Get(resizeBase + "/(.+)", [this, resizeBase](const httplib::Request& req, httplib::Response& res) {
        auto path = decodedBelow(req, resizeBase.size());
        if (!path)
            return fail(res, 400, "bad image path");
        auto parts = split(*path);
        if (parts.size() < 2)
            return fail(res, 404, "no size in the image path");
        // "a/b/320/c.jpg" becomes "a/b/c.jpg"; with no folders, "320/c.jpg" becomes "c.jpg"
        // without a leading "/".
        const auto picture = join(parts, 0, parts.size() - 2) + (parts.size() > 2 ? "/" : "") + parts.back();
        // Checked first, so that an empty pictureSize below can only mean a bad size: 404 for the
        // picture, 400 for the size.
        if (pictures_.find(picture) == pictures_.end())
            return fail(res, 404, "no such picture: " + picture);
        auto size = pictureSize(picture, parts[parts.size() - 2]);
        if (!size)
            return fail(res, 400, "the size must be <w>, 0x<h> or <w>x<h>, each side 1 to 4096");
        auto png = solidPNG(size->first, size->second, picture, kMaxPictureSide);
        if (!png)
            return fail(res, 400, "picture too large");
        res.set_content(*png, "image/png");
    });
}

} // namespace services
