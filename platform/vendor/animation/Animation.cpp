#include "platform/vendor/animation/Animation.hpp"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/ui/MainThread.hpp"

namespace platform::animation {

namespace {

std::optional<Animation> decode(const std::string& text) {
    auto doc = nlohmann::json::parse(text, nullptr, false);
    if (!doc.is_object())
        return std::nullopt;
    auto format = doc.find("format");
    auto version = doc.find("version");
    if (format == doc.end() || *format != "velk-animation" || version == doc.end() || !version->is_number_integer() ||
        *version != 1)
        return std::nullopt;
    auto number = [&doc](const char* key) -> std::optional<double> {
        auto it = doc.find(key);
        if (it == doc.end() || !it->is_number() || it->get<double>() < 0)
            return std::nullopt;
        return it->get<double>();
    };
    auto name = doc.find("name");
    auto frames = doc.find("frames");
    auto width = number("width"), height = number("height"), rate = number("frameRate");
    if (name == doc.end() || !name->is_string() || frames == doc.end() || !frames->is_number_unsigned() || !width ||
        !height || !rate)
        return std::nullopt;
    return Animation(name->get<std::string>(), *width, *height, *rate, frames->get<long>());
}

} // namespace

std::shared_ptr<const Animation> Animation::filepath(const std::string& path, const std::shared_ptr<AnimationCache>& cache) {
    if (cache)
        if (auto kept = cache->animation(path))
            return kept;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return nullptr;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    auto decoded = decode(bytes.str());
    if (!decoded)
        return nullptr;
    auto animation = std::make_shared<const Animation>(std::move(*decoded));
    if (cache)
        cache->setAnimation(animation, path);
    return animation;
}

const std::shared_ptr<const AnimationConfiguration>& AnimationConfiguration::shared() {
    static const auto configuration = std::make_shared<const AnimationConfiguration>();
    return configuration;
}

const std::shared_ptr<AnimationLogger>& AnimationLogger::shared() {
    static const auto logger = std::make_shared<AnimationLogger>();
    return logger;
}

AnimationView::AnimationView(std::shared_ptr<const Animation> animation,
                             std::shared_ptr<AnimationImageProvider> imageProvider,
                             std::shared_ptr<AnimationTextProvider> textProvider,
                             std::shared_ptr<AnimationFontProvider> fontProvider,
                             std::shared_ptr<const AnimationConfiguration> configuration,
                             std::shared_ptr<AnimationLogger> logger)
    : animation_(std::move(animation)), imageProvider_(std::move(imageProvider)), textProvider_(std::move(textProvider)),
      fontProvider_(std::move(fontProvider)), configuration_(std::move(configuration)), logger_(std::move(logger)) {}

std::string AnimationView::describe() const {
    return View::describe() + " animation=" + (animation_ ? animation_->name() : "none");
}

void AnimationView::play() {
    platform::ui::requireMainThread(kindName(), "play");
    playing_ = animation_ != nullptr;
}

void AnimationView::stop() {
    platform::ui::requireMainThread(kindName(), "stop");
    playing_ = false;
}

} // namespace platform::animation
