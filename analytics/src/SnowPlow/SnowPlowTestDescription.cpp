/*
 * Renders a link referrer or a render context as labelled text. Each testDescription overload
 * lists its label and value pairs, the shown overloads turn every value into a string first, and
 * describe joins the finished pairs, so layout lives in one place and value formatting in another.
 */
#include "analytics/src/SnowPlow/SnowPlowTestDescription.hpp"

#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace analytics {

using namespace platform::tracker;

namespace {

using Line = std::pair<const char*, std::string>;

std::string shown(const std::optional<std::string>& v) {
    return v ? *v : "nil";
}
std::string shown(const std::optional<std::int64_t>& v) {
    return v ? std::to_string(*v) : "nil";
}
// The enum constraint keeps this template out of overload resolution for other types, so optionals
// reach the two overloads above. An enum whose underlying value is 17 prints as "17".
template <typename E> std::enable_if_t<std::is_enum_v<E>, std::string> shown(E e) {
    return std::to_string(static_cast<std::underlying_type_t<E>>(e));
}

std::string describe(const char* className, const std::vector<Line>& lines) {
    std::string out = std::string(className) + "(\n";
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The separator goes before every line except the first, so the last property has no
        // trailing comma.
        if (i > 0)
            out += ",\n";
        out += std::string(lines[i].first) + ": " + lines[i].second;
    }
    return out + "\n)";
}

} // namespace

std::string testDescription(const VelkTrackerLinkReferrer& r) {
    // Properties appear in the order listed here, and the labels are plain literals, so renaming a
    // field does not change the text.
    return describe("VelkTrackerLinkReferrer", {{"contentId", shown(r.contentId)},
                                                {"contentSource", shown(r.contentSource)},
                                                {"itemPosition", shown(r.itemPosition)},
                                                {"moduleLabel", shown(r.moduleLabel)},
                                                {"moduleId", shown(r.moduleId)},
                                                {"moduleContext", shown(r.moduleContext)},
                                                {"listPosition", shown(r.listPosition)},
                                                {"recipeId", shown(r.recipeId)},
                                                {"varientId", shown(r.varientId)},
                                                {"modulepath", shown(r.modulepath)}});
}

std::string testDescription(const VelkTrackerRenderContext& c) {
    return describe("VelkTrackerRenderContext", {{"generator", shown(c.generator)},
                                                 {"contentSource", shown(c.contentSource)},
                                                 {"contentType", shown(c.contentType)},
                                                 {"contentID", shown(c.contentID)}});
}

} // namespace analytics
