#pragma once
// The memory cache of downloaded images, keyed by the URL's full text. Main thread only.
#include <cstddef>
#include <map>
#include <memory>
#include <string>

#include "platform/core/Url.hpp"
#include "platform/ui/Image.hpp"

namespace platform::imagecache {

class ImageCache {
public:
    std::shared_ptr<ui::Image> image(const Url& url) const;
    void store(const Url& url, std::shared_ptr<ui::Image> image);
    void remove(const Url& url);
    void removeAll();
    std::size_t count() const { return images_.size(); }

private:
    std::map<std::string, std::shared_ptr<ui::Image>> images_;
};

} // namespace platform::imagecache
