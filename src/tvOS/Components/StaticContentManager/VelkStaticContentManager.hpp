#pragma once
// The background and tutorial pictures of the login and link-account screens: URLs on the
// static-content host or, resized to fit the screen, on the image-resizing service of the
// settings store's environment; a JSON loader for their description files; a parallel image
// downloader; the three description models with their built-in fallbacks; three loaders.
//
// Nothing fails loudly: an unreachable, refused (status outside 2xx) or unreadable
// description gives none, and the loaders fall back to the model's built-in description; an
// image that does not load is left out. Description files are decoded and URLs built on the
// HTTP session's delivery queue; downloads start on the main queue and every download
// completion runs there.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/Url.hpp"
#include "platform/json/Decoder.hpp"
#include "platform/ui/Geometry.hpp"
#include "platform/ui/Image.hpp"

namespace tovix {

struct VelkStaticContentManager {
    VelkStaticContentManager() = default;

    // How a resized image is asked for, by its path component.
    class Size {
    public:
        static Size width(std::int64_t w) { return Size(Width{w}); }
        static Size height(std::int64_t h) { return Size(Height{h}); }
        static Size size(platform::ui::Size s) { return Size(s); }
        // "640", "0x720", "804x720" (width and height truncated toward zero); none for a size
        // whose width or height is not finite or does not fit a whole number.
        std::optional<std::string> asPathComponent() const;
        bool operator==(const Size&) const = default;

    private:
        struct Width {
            std::int64_t value;
            bool operator==(const Width&) const = default;
        };
        struct Height {
            std::int64_t value;
            bool operator==(const Height&) const = default;
        };
        explicit Size(std::variant<Width, Height, platform::ui::Size> v) : v_(v) {}
        std::variant<Width, Height, platform::ui::Size> v_;
    };

    // Description files, relative to the static-content host.
    struct JSONPath {
        static constexpr const char* background = "tv/json/link-tv-background-image.json";
        static constexpr const char* tutorial = "tv/json/link-tv-tutorial-fallback-image.json";
        static constexpr const char* upliftBackground = "tv/json/mobile-uplift-background.json";
    };

    using Images = std::vector<std::shared_ptr<platform::ui::Image>>;

    // Without a size (or with one that gives no path component): the path on the
    // static-content host. With a size: its component inserted before the file name, on the
    // image-resizing service. Each path component is percent-encoded as a segment.
    static platform::Url resourceURL(const std::string& path, const std::optional<Size>& size = std::nullopt);

    // A plain GET of the URL; the completion gets the decoded model, or none without a body,
    // for a status outside 2xx or when it does not decode. On the session's delivery queue.
    template <typename Model>
    static void loadJSON(const platform::Url& url, std::function<void(std::optional<Model>)> completion) {
        loadData(url, [completion = std::move(completion)](std::optional<platform::Data> data) {
            if (!data) {
                completion(std::nullopt);
                return;
            }
            auto model = platform::json::decode<Model>(*data);
            completion(model ? std::optional<Model>(model.value()) : std::nullopt);
        });
    }

    // Main thread. All loads at once, through the image library and its caches; the
    // completion, on the main queue, gets the loaded images in URL order (an empty list at
    // once, still on a later turn, for no URLs).
    static void downloadImage(const std::vector<platform::Url>& urls, std::function<void(Images)> completion);

    // The tutorial picture (sized when its description allows); none when it does not load.
    static void linkAccountTutorialImage(const Size& size,
                                         std::function<void(std::shared_ptr<platform::ui::Image>)> completion);
    static void linkAccountBackgroundImage(std::function<void(Images)> completion);
    static void upliftBackgroundImage(std::function<void(Images)> completion);

    // The body of a 2xx answer; none otherwise. On the session's delivery queue.
    static void loadData(const platform::Url& url, std::function<void(std::optional<platform::Data>)> completion);
};

// The background images of the link-account screens (and of the uplift prompt).
struct VelkLinkAccountBackgroundImage {
    std::vector<std::string> paths;
    bool resizable = false;

    static VelkLinkAccountBackgroundImage fallback();
    static VelkLinkAccountBackgroundImage upliftFallback();
    // Every key required.
    static VelkLinkAccountBackgroundImage decode(const platform::json::Decoder& d);
    // The main screen's width in pixels when resizable.
    std::optional<VelkStaticContentManager::Size> asSize() const;
    bool operator==(const VelkLinkAccountBackgroundImage&) const = default;
};

struct VelkLinkAccountTutorialImage {
    std::string path;
    bool resizable = false;

    static VelkLinkAccountTutorialImage fallback();
    static VelkLinkAccountTutorialImage decode(const platform::json::Decoder& d);
    bool operator==(const VelkLinkAccountTutorialImage&) const = default;
};

// The background of the full-screen login prompt and the size it is laid out at.
struct VelkLoginUpliftBackgroundImage {
    std::string path;
    std::int64_t width = 0;
    std::int64_t height = 0;

    static VelkLoginUpliftBackgroundImage fallback();
    static VelkLoginUpliftBackgroundImage decode(const platform::json::Decoder& d);
    bool operator==(const VelkLoginUpliftBackgroundImage&) const = default;
};

} // namespace tovix
