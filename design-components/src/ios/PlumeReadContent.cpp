/*
 * Renders a content item and its images as readable text for debugging. debugDescription prints
 * each image through the stream operator and joins the fixed lines into one string.
 */
#include "design-components/src/ios/PlumeReadContent.hpp"

#include <sstream>

#include "platform/core/Format.hpp"
#include "platform/core/Text.hpp"

namespace plume {

std::ostream& operator<<(std::ostream& os, const PlumeImageContent& image) {
    return os << "plume.PlumeImageContent(height: " << image.height() << ", width: " << image.width()
              << ", ratio: \"" << image.ratio() << "\", url: \"" << image.url() << "\")";
}

std::string PlumeReadContent::debugDescription() const {
    const std::string ruler = "+-------------------+";
    std::ostringstream images;
    images << "[";
    // The separator goes before every image but the first, so an empty list prints as "[]".
    for (std::size_t i = 0; i < images_.size(); ++i)
        images << (i ? ", " : "") << images_[i];
    images << "]";
    // Absent optional texts print as "-", yet an absent synopsis has length 0, not 1. Lengths come
    // from graphemeCount, not the byte size.
    const std::vector<std::string> lines = {
        ruler,
        "Height: " + platform::doubleDescription(height_),
        "Headline: " + headline_ + " length: " + std::to_string(platform::graphemeCount(headline_)),
        "Synopsis: " + synopsis_.value_or("-") +
            " length: " + std::to_string(synopsis_ ? platform::graphemeCount(*synopsis_) : 0),
        "Images:  " + images.str(),
        ruler,
        "Topic: " + topic_.value_or("-"),
        "Topic ID: " + topicId_.value_or("-"),
        ruler,
        "Time Stamp: " + timeStamp_.value_or("-"),
    };
    std::string out;
    // Breaks go between lines only, so the result has none at its end.
    for (std::size_t i = 0; i < lines.size(); ++i)
        out += (i ? "\r\n" : "") + lines[i];
    return out;
}

} // namespace plume
