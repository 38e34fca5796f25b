/*
 * Builds picture addresses for the environment set in local storage and runs a two-step load: a
 * JSON description is fetched and decoded, then the pictures it names are downloaded together. On
 * the session's delivery queue a missing description is replaced by a built-in one and the
 * addresses are made; the work then moves to the main queue for the downloads and the answer. No
 * state is kept here between calls, so what a load needs travels in its callbacks. Settings and
 * environment are read anew for each address, so a change between the two steps applies to the
 * pictures.
 */
#include "src/tvOS/Components/StaticContentManager/VelkStaticContentManager.hpp"

#include <cmath>

#include "platform/core/Fatal.hpp"
#include "platform/dispatch/Dispatch.hpp"
#include "platform/net/URLResponse.hpp"
#include "platform/net/URLSession.hpp"
#include "platform/ui/ImageView.hpp"
#include "platform/ui/Screen.hpp"
#include "platform/vendor/imagecache/WebImage.hpp"
#include "src/shared/Core/VelkDeploymentSettings.hpp"
#include "src/shared/Core/VelkLocalStorage.hpp"

namespace tovix {
namespace {

using Manager = VelkStaticContentManager;

// The static-content origin and the image-resizing origin of the current environment.
std::pair<std::string, std::string> baseURLs() {
    // A copy, so both origins of the returned pair come from the same settings.
    const auto s = VelkDeploymentSettings::current();
    switch (VelkLocalStorage::shared()->environment()) {
    case VelkEnvironmentType::staging:
        return {s.staticContentStagingBaseUrl, s.imageResizingStagingBaseUrl};
    case VelkEnvironmentType::uat:
        return {s.staticContentUatBaseUrl, s.imageResizingUatBaseUrl};
    case VelkEnvironmentType::test:
        return {s.staticContentTestBaseUrl, s.imageResizingTestBaseUrl};
    // Production leaves the switch and shares the final return with a value that matches no case.
    // With no default label, a compiler can warn when a new environment has no case here.
    case VelkEnvironmentType::production:
        break;
    }
    return {s.staticContentProductionBaseUrl, s.imageResizingProductionBaseUrl};
}

// Splits at slashes and drops empty pieces: "/tv//a.jpg" gives "tv" and "a.jpg", and an empty path
// gives an empty list.
std::vector<std::string> components(const std::string& path) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    // The last piece ends at the path's size, so start then becomes size + 1 and the loop ends.
    // After a trailing slash start equals the size, and the empty piece found there is skipped.
    while (start <= path.size()) {
        auto slash = path.find('/', start);
        if (slash == std::string::npos)
            slash = path.size();
        if (slash > start)
            parts.push_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    return parts;
}

platform::Url join(const std::string& origin, const std::vector<std::string>& parts) {
    std::string url = origin;
    while (!url.empty() && url.back() == '/')
        url.pop_back();
    // Encoding piece by piece keeps the separators intact, while a "#" inside a name becomes %23
    // instead of starting a fragment.
    for (const auto& part : parts)
        url += "/" + platform::percentEncode(part, platform::UrlCharacterSet::pathSegment);
    if (auto parsed = platform::Url::parse(url))
        return *parsed;
    // No return follows, so this call must not come back.
    platform::fatal("The static-content base address is not a URL");
}

// The range is tested before the cast because casting a double that does not fit is undefined. The
// upper limit is 2^63, one more than the largest value, hence >=; the lower limit, -2^63, fits and
// is let through.
std::optional<std::int64_t> whole(double value) {
    // Truncation toward zero; values outside the signed 64-bit range make no component.
    if (!std::isfinite(value) || value >= 9223372036854775808.0 || value < -9223372036854775808.0)
        return std::nullopt;
    return static_cast<std::int64_t>(value);
}

// The description's URLs (sized as it allows), then their downloads on the main queue.
void loadBackground(const char* jsonPath, VelkLinkAccountBackgroundImage fallback,
                    std::function<void(Manager::Images)> completion) {
    // The request outlives this call, so the fallback and the completion are moved into the
    // handler.
    Manager::loadJSON<VelkLinkAccountBackgroundImage>(
        Manager::resourceURL(jsonPath),
        [fallback = std::move(fallback), completion = std::move(completion)](
            std::optional<VelkLinkAccountBackgroundImage> model) {
            // Only a missing model brings in the fallback. A decoded description with no paths is
            // kept and ends in an empty list of images.
            const auto description = model ? *model : fallback;
            const auto size = description.asSize();
            std::vector<platform::Url> urls;
            for (const auto& path : description.paths)
                urls.push_back(Manager::resourceURL(path, size));
            // downloadImage creates image views and needs the main thread, while this handler runs
            // on the session's queue.
            platform::dispatch::DispatchQueue::main()->async(
                [urls = std::move(urls), completion] { Manager::downloadImage(urls, completion); });
        });
}

} // namespace

std::optional<std::string> Manager::Size::asPathComponent() const {
    if (auto w = std::get_if<Width>(&v_))
        return std::to_string(w->value);
    if (auto h = std::get_if<Height>(&v_))
        return "0x" + std::to_string(h->value);
    // The two tests above leave only this alternative, so std::get cannot throw.
    const auto& s = std::get<platform::ui::Size>(v_);
    const auto w = whole(s.width);
    const auto h = whole(s.height);
    // One unusable side discards the whole size, so no half-filled component is made.
    if (!w || !h)
        return std::nullopt;
    return std::to_string(*w) + "x" + std::to_string(*h);
}

platform::Url Manager::resourceURL(const std::string& path, const std::optional<Size>& size) {
    const auto [staticBase, resizingBase] = baseURLs();
    auto parts = components(path);
    const auto component = size ? size->asPathComponent() : std::nullopt;
    if (!component)
        return join(staticBase, parts);
    // Stepping back from the end of an empty list is undefined, so an empty path inserts at the
    // end and the component becomes the whole path.
    auto fileName = parts.empty() ? parts.end() : parts.end() - 1;
    // "tv/images/a.jpg" with 804x720 becomes tv, images, 804x720, a.jpg.
    parts.insert(fileName, *component);
    return join(resizingBase, parts);
}

void Manager::loadData(const platform::Url& url, std::function<void(std::optional<platform::Data>)> completion) {
    auto task = platform::net::URLSession::shared()->dataTask(
        url, [completion = std::move(completion)](std::optional<platform::Data> data,
                                                  std::shared_ptr<const platform::net::URLResponse> response,
                                                  std::optional<platform::Error>) {
            // An error page is no description: only a 2xx body is read.
            auto http = std::dynamic_pointer_cast<const platform::net::HTTPURLResponse>(response);
            // The cast gives null for a missing or non-HTTP response, so http is tested before its
            // status is read.
            if (!data || !http || http->statusCode() < 200 || http->statusCode() > 299) {
                completion(std::nullopt);
                return;
            }
            completion(std::move(data));
        });
    task->resume();
}

void Manager::downloadImage(const std::vector<platform::Url>& urls, std::function<void(Images)> completion) {
    struct Downloads {
        std::vector<std::shared_ptr<platform::ui::ImageView>> views;
        std::vector<std::shared_ptr<platform::ui::Image>> slots;
    };
    // Shared by the handlers and the final block, which run after this function has returned.
    auto downloads = std::make_shared<Downloads>();
    // One slot per URL lets a handler store by index in whatever order the loads finish. A slot
    // left null marks a failed load.
    downloads->slots.resize(urls.size());
    auto group = platform::dispatch::DispatchGroup::create();
    for (std::size_t i = 0; i < urls.size(); ++i) {
        // Entered before the load starts, so that a handler running at once still has an enter to
        // balance its leave.
        group->enter();
        // A view of its own that is never shown, so the library's caches serve repeats.
        auto view = platform::ui::ImageView::create();
        // Stored before setImage because the handler reads views[i]; the list also keeps the view
        // alive during the load.
        downloads->views.push_back(view);
        platform::imagecache::setImage(view, urls[i], nullptr,
                                       [downloads, group, i](std::shared_ptr<platform::ui::Image>,
                                                             std::optional<platform::Error>) {
                                           downloads->slots[i] = downloads->views[i]->image();
                                           group->leave();
                                       });
    }
    // Registered after the loop, when every load has been counted. With no URLs the group is
    // already empty and the block is queued straight away.
    group->notify(platform::dispatch::DispatchQueue::main(), [downloads, completion = std::move(completion)] {
        Images images;
        for (const auto& image : downloads->slots)
            if (image)
                images.push_back(image);
        // A view that still held its handler would keep itself alive through downloads; emptying
        // the list breaks that ring.
        downloads->views.clear();
        if (completion)
            completion(std::move(images));
    });
}

void Manager::linkAccountTutorialImage(const Size& size,
                                       std::function<void(std::shared_ptr<platform::ui::Image>)> completion) {
    loadJSON<VelkLinkAccountTutorialImage>(
        resourceURL(JSONPath::tutorial),
        [size, completion = std::move(completion)](std::optional<VelkLinkAccountTutorialImage> model) {
            const auto description = model ? *model : VelkLinkAccountTutorialImage::fallback();
            auto url = resourceURL(description.path, description.resizable ? std::optional(size) : std::nullopt);
            platform::dispatch::DispatchQueue::main()->async([url, completion] {
                // One URL gives at most one image, so an empty list means the load failed and is
                // answered with null.
                downloadImage({url}, [completion](Images images) {
                    if (completion)
                        completion(images.empty() ? nullptr : images.front());
                });
            });
        });
}

void Manager::linkAccountBackgroundImage(std::function<void(Images)> completion) {
    loadBackground(JSONPath::background, VelkLinkAccountBackgroundImage::fallback(), std::move(completion));
}

void Manager::upliftBackgroundImage(std::function<void(Images)> completion) {
    loadBackground(JSONPath::upliftBackground, VelkLinkAccountBackgroundImage::upliftFallback(),
                   std::move(completion));
}

VelkLinkAccountBackgroundImage VelkLinkAccountBackgroundImage::fallback() {
    return {{"tv/images/link-tv-background-0.jpg", "tv/images/link-tv-background-1.jpg",
             "tv/images/link-tv-background-2.jpg"},
            false};
}

VelkLinkAccountBackgroundImage VelkLinkAccountBackgroundImage::upliftFallback() {
    return {{"tv/images/uplift-background-1.jpg"}, true};
}

VelkLinkAccountBackgroundImage VelkLinkAccountBackgroundImage::decode(const platform::json::Decoder& d) {
    // Values are matched to fields by position, so this order must follow the struct's.
    return {d.required<std::vector<std::string>>("paths"), d.required<bool>("resizable")};
}

std::optional<VelkStaticContentManager::Size> VelkLinkAccountBackgroundImage::asSize() const {
    if (!resizable)
        return std::nullopt;
    auto screen = platform::ui::Screen::main();
    // Points times scale, truncated after multiplying: 320.7 at scale 2 is 641.4 and gives 641,
    // where truncating first would give 640.
    const auto pixels = whole(screen->bounds().size.width * screen->scale());
    if (!pixels)
        return std::nullopt;
    return VelkStaticContentManager::Size::width(*pixels);
}

VelkLinkAccountTutorialImage VelkLinkAccountTutorialImage::fallback() {
    return {"tv/images/fallback-tutorial-3.png", false};
}

VelkLinkAccountTutorialImage VelkLinkAccountTutorialImage::decode(const platform::json::Decoder& d) {
    return {d.required<std::string>("path"), d.required<bool>("resizable")};
}

VelkLoginUpliftBackgroundImage VelkLoginUpliftBackgroundImage::fallback() {
    return {"tv/images/mobile-uplift-background-1.jpg", 804, 720};
}

VelkLoginUpliftBackgroundImage VelkLoginUpliftBackgroundImage::decode(const platform::json::Decoder& d) {
    // Width and height have the same type, so swapping them would compile unnoticed.
    return {d.required<std::string>("path"), d.required<std::int64_t>("width"), d.required<std::int64_t>("height")};
}

} // namespace tovix
