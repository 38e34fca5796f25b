#include "platform/ui/Image.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>
#include <string_view>
#include <unordered_map>

#include <nlohmann/json.hpp>
#include <sys/stat.h>

#include "platform/ui/Png.hpp"

namespace platform::ui {

namespace {

std::uint8_t pixelByteOf(double component) {
    return static_cast<std::uint8_t>(std::clamp(std::round(component * 255.0), 0.0, 255.0));
}

// Pixels of a context of size points at scale; zero when there is no context.
std::size_t pixelsOf(double points, double scale) {
    double px = std::ceil(points * scale - 1e-9);
    return px > 0 ? static_cast<std::size_t>(px) : 0;
}

bool hasContext(Size size, double scale) {
    return size.width > 0 && size.height > 0 && scale > 0 && pixelsOf(size.width, scale) > 0 &&
           pixelsOf(size.height, scale) > 0;
}

// The source drawn over the whole of a width by height bitmap, nearest pixel; a missing source
// leaves it clear.
Bitmap drawn(const std::optional<Bitmap>& source, std::size_t width, std::size_t height) {
    Bitmap out(width, height);
    if (!source || source->empty())
        return out;
    for (std::size_t y = 0; y < height; ++y) {
        std::size_t sy =
            std::min(source->height - 1, static_cast<std::size_t>((y + 0.5) * source->height / height));
        for (std::size_t x = 0; x < width; ++x) {
            std::size_t sx =
                std::min(source->width - 1, static_cast<std::size_t>((x + 0.5) * source->width / width));
            out.set(x, y, source->at(sx, sy));
        }
    }
    return out;
}

// A bundle's "RenderingModes.json", read on its first look-up and kept for the process: the
// icon catalogue looks up well over a thousand names.
using ModeTable = std::unordered_map<std::string, ImageRenderingMode>;

// A name's entry as both readers apply it: a later value replaces an earlier one.
void applyMode(ModeTable& table, const std::string& name, std::string_view value) {
    if (value == "template")
        table.insert_or_assign(name, ImageRenderingMode::alwaysTemplate);
    else if (value == "original")
        table.insert_or_assign(name, ImageRenderingMode::alwaysOriginal);
    else
        table.erase(name);
}

// Keeps the top-level object's string values as they stream past: the table has over a
// thousand names and is read on the launch's way, so no document is built.
class ModeTableReader final : public nlohmann::json_sax<nlohmann::json> {
public:
    ModeTable table;

    bool null() override { return other(); }
    bool boolean(bool) override { return other(); }
    bool number_integer(number_integer_t) override { return other(); }
    bool number_unsigned(number_unsigned_t) override { return other(); }
    bool number_float(number_float_t, const string_t&) override { return other(); }
    bool string(string_t& value) override {
        if (depth_ == 1 && topIsObject_)
            applyMode(table, key_, value);
        return true;
    }
    bool binary(binary_t&) override { return other(); }
    bool start_object(std::size_t) override { return open(true); }
    bool key(string_t& value) override {
        if (depth_ == 1)
            key_ = value;
        return true;
    }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(false); }
    bool end_array() override { return close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }
    bool wellFormed() const { return topIsObject_; }

private:
    // A later value of a name replaces its earlier one, as in the document.
    bool other() {
        if (depth_ == 1)
            table.erase(key_);
        return true;
    }
    bool open(bool object) {
        if (depth_ == 0)
            topIsObject_ = object;
        else
            other();
        ++depth_;
        return true;
    }
    bool close() {
        --depth_;
        return true;
    }
    int depth_ = 0;
    bool topIsObject_ = false;
    std::string key_;
};

// The table as the design library writes it: one flat object of plain ASCII names and values
// (no escapes), read by hand at several times the general reader's pace. None for anything else
// (escapes, other bytes, other values, nesting, a byte-order mark, a fault), which the general
// reader then reads by the same rules.
std::optional<ModeTable> readPlainModeTable(std::string_view text) {
    ModeTable table;
    table.reserve(text.size() / 24); // about one entry in every 24 bytes
    std::size_t i = 0;
    const auto space = [&] {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r'))
            ++i;
    };
    const auto at = [&](char c) { return i < text.size() && text[i] == c; };
    const auto plainString = [&](std::string_view& out) {
        if (!at('"'))
            return false;
        const std::size_t start = ++i;
        for (; i < text.size(); ++i) {
            const auto c = static_cast<unsigned char>(text[i]);
            if (c == '"') {
                out = text.substr(start, i++ - start);
                return true;
            }
            if (c == '\\' || c < 0x20 || c >= 0x80)
                return false;
        }
        return false;
    };
    space();
    if (!at('{'))
        return std::nullopt;
    ++i;
    space();
    if (at('}')) {
        ++i;
    } else {
        for (;;) {
            std::string_view name, value;
            if (!plainString(name))
                return std::nullopt;
            space();
            if (!at(':'))
                return std::nullopt;
            ++i;
            space();
            if (!plainString(value))
                return std::nullopt;
            applyMode(table, std::string(name), value);
            space();
            if (at(',')) {
                ++i;
                space();
                continue;
            }
            if (!at('}'))
                return std::nullopt;
            ++i;
            break;
        }
    }
    space();
    if (i != text.size())
        return std::nullopt;
    return table;
}

ModeTable readModeTable(const std::filesystem::path& root) {
    std::ifstream in(root / "RenderingModes.json", std::ios::binary);
    if (!in)
        return {};
    std::ostringstream whole;
    whole << in.rdbuf();
    if (in.bad())
        return {};
    const std::string text = std::move(whole).str();
    if (auto plain = readPlainModeTable(text))
        return std::move(*plain);
    ModeTableReader reader;
    if (!nlohmann::json::sax_parse(text, &reader) || !reader.wellFormed())
        return {};
    return std::move(reader.table);
}

std::optional<ImageRenderingMode> modeFromFile(const bundle::Bundle& bundle, const std::string& name) {
    static std::mutex lock;
    static std::map<std::filesystem::path, std::shared_ptr<const ModeTable>> tables;
    std::shared_ptr<const ModeTable> table;
    {
        std::lock_guard guard(lock);
        auto& entry = tables[bundle.bundlePath()];
        if (!entry)
            entry = std::make_shared<const ModeTable>(readModeTable(bundle.bundlePath()));
        table = entry;
    }
    auto it = table->find(name);
    if (it == table->end())
        return std::nullopt;
    return it->second;
}

} // namespace

struct Image::PendingPng {
    std::once_flag decoded;
    Data png;
    std::optional<Bitmap> bitmap;
};

const std::optional<Bitmap>& Image::bitmap() const {
    if (!pending_)
        return bitmap_;
    std::call_once(pending_->decoded, [&pending = *pending_] {
        pending.bitmap = decodePng(pending.png);
        pending.png = Data();
    });
    return pending_->bitmap;
}

std::shared_ptr<Image> Image::create(Bitmap bitmap, double scale, ImageRenderingMode mode) {
    std::shared_ptr<Image> image(new Image());
    image->scale_ = scale > 0 ? scale : 1;
    image->size_ = {bitmap.width / image->scale_, bitmap.height / image->scale_};
    image->mode_ = mode;
    image->bitmap_ = std::move(bitmap);
    return image;
}

std::shared_ptr<Image> Image::empty() {
    return std::shared_ptr<Image>(new Image());
}

std::shared_ptr<Image> Image::recorded(Size size, double scale, std::shared_ptr<const Drawing> drawing) {
    std::shared_ptr<Image> image(new Image());
    image->size_ = size;
    image->scale_ = scale;
    image->drawing_ = std::move(drawing);
    return image;
}

std::shared_ptr<Image> Image::withData(const Data& png, double scale) {
    auto bitmap = decodePng(png);
    if (!bitmap)
        return nullptr;
    return create(std::move(*bitmap), scale);
}

namespace {
// Bundle pictures decoded once and shared while anything shows them (images never change):
// every page that shows the same icon holds the one bitmap. Keyed by the file as it is now,
// so a file written anew is read anew.
struct NamedImages {
    std::mutex mutex;
    std::map<std::string, std::weak_ptr<Image>> images;
};
NamedImages& namedImages() {
    static NamedImages* cache = new NamedImages; // outlives every static holder of an image
    return *cache;
}
std::optional<std::string> namedKey(const std::filesystem::path& file) {
    // One look at the file for its size and time (a launch names dozens of pictures).
    struct stat status {};
    if (::stat(file.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    return file.string() + "|" + std::to_string(status.st_size) + "|" + std::to_string(status.st_mtim.tv_sec) + "." +
           std::to_string(status.st_mtim.tv_nsec);
}
} // namespace

std::shared_ptr<Image> Image::named(const std::string& name, const std::shared_ptr<bundle::Bundle>& bundle) {
    auto source = bundle ? bundle : bundle::Bundle::main();
    if (!source || name.empty())
        return nullptr;
    const auto file = source->path(name, "png");
    auto key = file ? namedKey(*file) : std::nullopt;
    if (key)
        *key += "|" + name + "|" + namedKey(source->bundlePath() / "RenderingModes.json").value_or("");
    if (key) {
        auto& cache = namedImages();
        std::lock_guard lock(cache.mutex);
        if (auto it = cache.images.find(*key); it != cache.images.end())
            if (auto shared = it->second.lock())
                return shared;
    }
    auto bytes = source->contents(name, "png");
    if (!bytes)
        return nullptr;
    const auto dimensions = pngDimensions(*bytes);
    if (!dimensions)
        return nullptr;
    std::shared_ptr<Image> image(new Image());
    image->size_ = {static_cast<double>(dimensions->width), static_cast<double>(dimensions->height)};
    image->pending_ = std::make_shared<PendingPng>();
    image->pending_->png = std::move(*bytes);
    image->name_ = name;
    image->mode_ = modeFromFile(*source, name).value_or(ImageRenderingMode::automatic);
    if (key) {
        auto& cache = namedImages();
        std::lock_guard lock(cache.mutex);
        std::erase_if(cache.images, [](const auto& entry) { return entry.second.expired(); });
        cache.images[*key] = image;
    }
    return image;
}

std::shared_ptr<Image> Image::solid(const Color& color, Size size, double scale) {
    if (!hasContext(size, scale))
        return nullptr;
    Pixel px{pixelByteOf(color.red), pixelByteOf(color.green), pixelByteOf(color.blue),
             pixelByteOf(color.alpha)};
    return create(Bitmap(pixelsOf(size.width, scale), pixelsOf(size.height, scale), px), scale);
}

std::shared_ptr<Image> Image::withRenderingMode(ImageRenderingMode mode) const {
    std::shared_ptr<Image> copy(new Image(*this));
    copy->mode_ = mode;
    return copy;
}

std::shared_ptr<Image> Image::withURL(Url url) const {
    std::shared_ptr<Image> copy(new Image(*this));
    copy->url_ = std::move(url);
    return copy;
}

std::optional<Data> Image::pngData() const {
    const auto& pixels = bitmap();
    if (!pixels)
        return std::nullopt;
    return encodePng(*pixels);
}

std::shared_ptr<Image> Image::tinted(const Color& color) const {
    if (!hasContext(size_, scale_))
        return nullptr;
    Bitmap out = drawn(bitmap(), pixelsOf(size_.width, scale_), pixelsOf(size_.height, scale_));
    for (std::size_t y = 0; y < out.height; ++y)
        for (std::size_t x = 0; x < out.width; ++x) {
            double coverage = out.at(x, y).alpha / 255.0;
            out.set(x, y,
                    {pixelByteOf(color.red), pixelByteOf(color.green), pixelByteOf(color.blue),
                     pixelByteOf(color.alpha * coverage)});
        }
    return create(std::move(out), scale_);
}

std::shared_ptr<Image> Image::resized(Size size, double scale) const {
    if (!hasContext(size, scale))
        return nullptr;
    return create(drawn(bitmap(), pixelsOf(size.width, scale), pixelsOf(size.height, scale)), scale);
}

std::shared_ptr<Image> Image::clippedToRoundedRect(double cornerRadius, double scale) const {
    if (!hasContext(size_, scale))
        return nullptr;
    Bitmap out = drawn(bitmap(), pixelsOf(size_.width, scale), pixelsOf(size_.height, scale));
    double w = size_.width, h = size_.height;
    double r = std::clamp(cornerRadius, 0.0, std::min(w, h) / 2);
    for (std::size_t y = 0; y < out.height; ++y)
        for (std::size_t x = 0; x < out.width; ++x) {
            // The pixel's centre in points against the nearest corner circle.
            double px = (x + 0.5) / scale, py = (y + 0.5) / scale;
            double cx = std::clamp(px, r, w - r), cy = std::clamp(py, r, h - r);
            double dx = px - cx, dy = py - cy;
            if (dx * dx + dy * dy > r * r)
                out.set(x, y, {});
        }
    return create(std::move(out), scale);
}

} // namespace platform::ui
