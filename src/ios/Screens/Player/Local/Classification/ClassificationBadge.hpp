#pragma once
// The badge of a classification code: the app package's image of its case's badge asset, in its
// own colours (UIImage::withAsset with its default rendering mode).
// None for a code that is not exactly one of the six (case included) or whose image does not
// load. Main thread only.
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Image.hpp"

namespace tovix {

struct ClassificationBadge {
    std::string name; // the asset's name in the app package
    std::shared_ptr<platform::ui::Image> image;
};

std::optional<ClassificationBadge> classificationBadge(const std::string& code);

} // namespace tovix
