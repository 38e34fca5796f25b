#pragma once
// The vector animation player's stand-in: an animation read from a JSON file of our own small
// format, and a view that holds one. Nothing is drawn; a view keeps whether it plays.
//
// The format: {"format": "velk-animation", "version": 1, "name": text, "width": number,
// "height": number, "frameRate": number, "frames": whole number}. Any other document, or a
// file that cannot be read, is no animation. Loading runs on the calling thread; views are
// main-thread only.
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/View.hpp"

namespace platform::animation {

class Animation;

// Where loaded animations may be kept; the loads here take none by default.
class AnimationCache {
public:
    virtual ~AnimationCache() = default;
    virtual std::shared_ptr<const Animation> animation(const std::string& key) = 0;
    virtual void setAnimation(std::shared_ptr<const Animation> animation, const std::string& key) = 0;
};

class Animation {
public:
    Animation(std::string name, double width, double height, double frameRate, long frames)
        : name_(std::move(name)), width_(width), height_(height), frameRate_(frameRate), frames_(frames) {}
    // The animation in the file at path; none when the file is missing, unreadable or not one.
    static std::shared_ptr<const Animation> filepath(const std::string& path,
                                                     const std::shared_ptr<AnimationCache>& cache = nullptr);

    const std::string& name() const { return name_; }
    double width() const { return width_; }
    double height() const { return height_; }
    double frameRate() const { return frameRate_; }
    long frames() const { return frames_; }
    // Seconds; zero at a frame rate of zero.
    double duration() const { return frameRate_ > 0 ? static_cast<double>(frames_) / frameRate_ : 0; }

private:
    std::string name_;
    double width_, height_, frameRate_;
    long frames_;
};

// The providers and settings an animation view is made with; the defaults provide nothing.
class AnimationImageProvider {
public:
    virtual ~AnimationImageProvider() = default;
};
class AnimationTextProvider {
public:
    virtual ~AnimationTextProvider() = default;
};
class DefaultTextProvider : public AnimationTextProvider {};
class AnimationFontProvider {
public:
    virtual ~AnimationFontProvider() = default;
};
class DefaultFontProvider : public AnimationFontProvider {};
struct AnimationConfiguration {
    static const std::shared_ptr<const AnimationConfiguration>& shared();
};
class AnimationLogger {
public:
    static const std::shared_ptr<AnimationLogger>& shared();
};

class AnimationView : public platform::ui::View {
public:
    AnimationView(std::shared_ptr<const Animation> animation, std::shared_ptr<AnimationImageProvider> imageProvider,
                  std::shared_ptr<AnimationTextProvider> textProvider,
                  std::shared_ptr<AnimationFontProvider> fontProvider,
                  std::shared_ptr<const AnimationConfiguration> configuration, std::shared_ptr<AnimationLogger> logger);
    const char* kindName() const override { return "AnimationView"; }
    std::string describe() const override;

    const std::shared_ptr<const Animation>& animation() const { return animation_; }
    const std::shared_ptr<AnimationImageProvider>& imageProvider() const { return imageProvider_; }
    const std::shared_ptr<AnimationTextProvider>& textProvider() const { return textProvider_; }
    const std::shared_ptr<AnimationFontProvider>& fontProvider() const { return fontProvider_; }
    const std::shared_ptr<const AnimationConfiguration>& configuration() const { return configuration_; }
    const std::shared_ptr<AnimationLogger>& logger() const { return logger_; }

    bool isAnimationPlaying() const { return playing_; }
    // Without an animation there is nothing to play.
    void play();
    void stop();

private:
    std::shared_ptr<const Animation> animation_;
    std::shared_ptr<AnimationImageProvider> imageProvider_;
    std::shared_ptr<AnimationTextProvider> textProvider_;
    std::shared_ptr<AnimationFontProvider> fontProvider_;
    std::shared_ptr<const AnimationConfiguration> configuration_;
    std::shared_ptr<AnimationLogger> logger_;
    bool playing_ = false;
};

} // namespace platform::animation
