#pragma once
// The metadata of a cast media item: its type, keyed values (texts as a rule) and images.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/AnyValue.hpp"
#include "platform/core/Url.hpp"

namespace platform::cast {

// Numbered as the sender library numbers them.
enum class MediaMetadataType : std::int64_t {
    generic = 0,
    movie = 1,
    tvShow = 2,
    musicTrack = 3,
    photo = 4,
    audioBookChapter = 5,
    user = 100
};

// An image of the metadata: its address and its size in whole pixels.
struct MediaImage {
    Url url;
    std::int64_t width = 0;
    std::int64_t height = 0;
    bool operator==(const MediaImage&) const = default;
};

class MediaMetadata {
public:
    explicit MediaMetadata(MediaMetadataType type = MediaMetadataType::generic) : type_(type) {}

    MediaMetadataType metadataType() const { return type_; }

    void setString(const std::string& key, std::string value) {
        values_.set(key, AnyValue(std::move(value)));
    }
    // The text under key; none when the key is absent or holds something else.
    std::optional<std::string> string(const std::string& key) const { return values_[key].asString(); }
    // Any value: the receiver may put numbers or other values under a key.
    void setObject(const std::string& key, AnyValue value) { values_.set(key, std::move(value)); }
    const AnyValue& objectForKey(const std::string& key) const { return values_[key]; }
    bool containsKey(const std::string& key) const { return values_.contains(key); }
    std::vector<std::string> allKeys() const { return values_.keys(); }
    const AnyMap& values() const { return values_; }

    void addImage(MediaImage image) { images_.push_back(std::move(image)); }
    void removeAllImages() { images_.clear(); }
    const std::vector<MediaImage>& images() const { return images_; }

    bool operator==(const MediaMetadata&) const = default;

private:
    MediaMetadataType type_;
    AnyMap values_;
    std::vector<MediaImage> images_;
};

} // namespace platform::cast
