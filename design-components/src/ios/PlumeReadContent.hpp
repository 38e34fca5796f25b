#pragma once
// The read content of the design library's cards: an article-like item with its images, the
// image aspect-ratio names and a set of named device size classes. Immutable plain values:
// any thread.
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/RawValue.hpp"

namespace plume {

class PlumeImageContent {
public:
    PlumeImageContent(std::int64_t height, std::int64_t width, std::string ratio, std::string url)
        : height_(height), width_(width), ratio_(std::move(ratio)), url_(std::move(url)) {}
    std::int64_t height() const { return height_; }
    std::int64_t width() const { return width_; }
    // Compared with the PlumeImageRatio raw values.
    const std::string& ratio() const { return ratio_; }
    const std::string& url() const { return url_; }
    bool operator==(const PlumeImageContent&) const = default;

private:
    std::int64_t height_;
    std::int64_t width_;
    std::string ratio_;
    std::string url_;
};

// plume.PlumeImageContent(height: 90, width: 160, ratio: "16x9", url: "https://...")
std::ostream& operator<<(std::ostream& os, const PlumeImageContent& image);

class PlumeReadContent {
public:
    PlumeReadContent(std::string headline, double height, std::vector<PlumeImageContent> images,
                     std::optional<std::string> synopsis, std::optional<std::string> topic,
                     std::optional<std::string> topicId, std::optional<std::string> timeStamp)
        : headline_(std::move(headline)), synopsis_(std::move(synopsis)), images_(std::move(images)),
          height_(height), topic_(std::move(topic)), topicId_(std::move(topicId)),
          timeStamp_(std::move(timeStamp)) {}

    const std::string& headline() const { return headline_; }
    const std::optional<std::string>& synopsis() const { return synopsis_; }
    const std::vector<PlumeImageContent>& images() const { return images_; }
    // The card height this item asks for, in points.
    double height() const { return height_; }
    const std::optional<std::string>& topic() const { return topic_; }
    const std::optional<std::string>& topicId() const { return topicId_; }
    // Already formatted for display.
    const std::optional<std::string>& timeStamp() const { return timeStamp_; }

    // Ten lines joined by "\r\n": rulers, height, headline and synopsis with their lengths in
    // characters (grapheme clusters), the images, topic, topic id and time stamp ("-" when
    // absent).
    std::string debugDescription() const;
    bool operator==(const PlumeReadContent&) const = default;

private:
    std::string headline_;
    std::optional<std::string> synopsis_;
    std::vector<PlumeImageContent> images_;
    double height_;
    std::optional<std::string> topic_;
    std::optional<std::string> topicId_;
    std::optional<std::string> timeStamp_;
};

inline std::ostream& operator<<(std::ostream& os, const PlumeReadContent& c) {
    return os << "PlumeReadContent(" << c.headline() << ", " << c.height() << ")";
}

enum class PlumeImageRatio { r1x1, r3x2, r3x4, r4x3, r16x9 };
VELK_RAW_VALUES(PlumeImageRatio, {PlumeImageRatio::r1x1, "1x1"}, {PlumeImageRatio::r3x2, "3x2"},
                {PlumeImageRatio::r3x4, "3x4"}, {PlumeImageRatio::r4x3, "4x3"},
                {PlumeImageRatio::r16x9, "16x9"});

enum class SizeClass { iPhoneLandscape, iPhoneAndIPadLandscape, iPadPortrait, iPhonePortrait };
VELK_RAW_VALUES(SizeClass, {SizeClass::iPhoneLandscape, "iPhoneLandscape"},
                {SizeClass::iPhoneAndIPadLandscape, "iPhone&iPadLandscape"},
                {SizeClass::iPadPortrait, "iPadPortrait"}, {SizeClass::iPhonePortrait, "iPhonePortrait"});

} // namespace plume
