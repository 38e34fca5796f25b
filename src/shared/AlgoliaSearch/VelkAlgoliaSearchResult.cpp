/*
 * Turns one raw search hit into a model. The small lookup helpers give null or absent for a
 * missing key or a value of the wrong type, so make() checks its required keys once and treats the
 * rest as optional. It then fills the card step by step: text lines by docType, image path, status
 * badge, and an overlay from the duration or the episode count. The raw hit is kept, and
 * elementKey() reads it later.
 */
#include "src/shared/AlgoliaSearch/VelkAlgoliaSearchResult.hpp"

#include <cmath>
#include <vector>

#include "platform/ui/Application.hpp"
#include "platform/ui/ApplicationDelegate.hpp"
#include "platform/ui/Window.hpp"
#include "src/ios/Extensions/CollectionItemV3Image.hpp"
#include "src/ios/Extensions/UIColorExtensions.hpp"
#include "src/shared/Core/ElementKeys.hpp"
#include "src/shared/Core/VelkConfig.hpp"

namespace tovix {

namespace {

const std::string* text(const platform::AnyMap& dict, const std::string& key) {
    const auto* value = dict.find(key);
    return value ? value->stringPtr() : nullptr;
}

// Accepts a null dictionary so that lookups can be nested: one missing level passes null through
// to the outermost call.
const platform::AnyMap* map(const platform::AnyMap* dict, const std::string& key) {
    if (!dict)
        return nullptr;
    const auto* value = dict->find(key);
    return value ? value->mapPtr() : nullptr;
}

// A JSON number with an integral value that a signed 64-bit number holds; anything else is missing.
std::optional<std::int64_t> wholeNumber(const platform::AnyMap* dict, const std::string& key) {
    if (!dict)
        return std::nullopt;
    const auto* value = dict->find(key);
    if (!value)
        return std::nullopt;
    if (value->isInteger())
        return value->asInt();
    // A double counts when it is whole: 90.0 gives 90, 90.5 gives nothing. The range test must
    // come before the cast, which is undefined for a value that does not fit.
    if (auto d = value->asDouble()) {
        // 2^63 itself does not fit.
        if (std::isfinite(*d) && std::floor(*d) == *d && *d >= -9223372036854775808.0 && *d < 9223372036854775808.0)
            return static_cast<std::int64_t>(*d);
    }
    return std::nullopt;
}

std::string trimBlanks(const std::string& s) {
    auto begin = s.find_first_not_of(" \t");
    if (begin == std::string::npos)
        return "";
    auto end = s.find_last_not_of(" \t");
    return s.substr(begin, end - begin + 1);
}

// Without a delegate or a window the answer is false, so the hit gets the small image size.
bool isRegularWidthWindow() {
    auto delegate = platform::ui::Application::shared()->delegate();
    auto window = delegate ? delegate->window() : nullptr;
    return window &&
           window->traitCollection().horizontalSizeClass == platform::ui::UserInterfaceSizeClass::regular;
}

std::string unit(std::int64_t n, const char* word) { return n <= 1 ? word : std::string(word) + "s"; }

} // namespace

// 3700 seconds split into h 1, m 1, r 40 and give "1h 1m"; the seconds are dropped. 200 seconds
// give "3m 20s", 300 give "5m", and 7200 give "2h", as zero minutes are left out after hours.
DisplayDuration displayDuration(std::int64_t seconds) {
    const std::int64_t h = seconds / 3600, t = seconds % 3600, m = t / 60, r = t % 60;
    std::vector<std::string> shortParts, spokenParts;
    if (h < 1) {
        shortParts.push_back(std::to_string(m) + "m");
        spokenParts.push_back(std::to_string(m) + " " + unit(m, "minute"));
        if (m < 5 && r > 0) {
            shortParts.push_back(std::to_string(r) + "s");
            spokenParts.push_back(std::to_string(r) + " " + unit(r, "second"));
        }
    } else {
        shortParts.push_back(std::to_string(h) + "h");
        spokenParts.push_back(std::to_string(h) + " " + unit(h, "hour"));
        if (m > 0) {
            shortParts.push_back(std::to_string(m) + "m");
            spokenParts.push_back(std::to_string(m) + " " + unit(m, "minute"));
        }
    }
    auto join = [](const std::vector<std::string>& parts) {
        std::string out;
        for (const auto& p : parts)
            out += (out.empty() ? "" : " ") + p;
        return out;
    };
    return {join(shortParts), "duration, " + join(spokenParts)};
}

// A missing title, media, docType or canonicalURL ends the call before anything is built. Any
// other missing field only leaves its part of the card at its default.
std::optional<VelkAlgoliaSearchResult> VelkAlgoliaSearchResult::make(const platform::AnyMap& dict,
                                                                     std::optional<std::string> queryId) {
    const auto* title = text(dict, "title");
    const auto* media = map(&dict, "media");
    const auto* docType = text(dict, "docType");
    const auto* canonical = text(dict, "canonicalURL");
    if (!title || !media || !docType || !canonical)
        return std::nullopt;
    VelkAlgoliaSearchResult result;
    const auto white = UIColor::tovixWhite();
    const auto* showTitle = text(dict, "showTitle");
    const auto* episodeTitle = text(dict, "episodeTitle");
    if (*docType == "Program") {
        result.primary_ = TextStyleItem{*title, plume::PlumeTextStyleName::bodyBold, white};
        result.primaryLines_ = 3;
        result.secondaryLines_ = 0;
    } else {
        std::string first, second;
        if (showTitle && episodeTitle) {
            first = *showTitle;
            second = *episodeTitle;
        } else {
            // The first line ends at the first hyphen and the second starts after the last, so
            // "Show - Part 1 - Pilot" gives "Show" and "Pilot". Without a hyphen, dash is npos and
            // both lines hold the whole title.
            auto dash = title->find('-');
            first = trimBlanks(title->substr(0, dash));
            second = trimBlanks(dash == std::string::npos ? *title : title->substr(title->rfind('-') + 1));
        }
        result.primary_ = TextStyleItem{first, plume::PlumeTextStyleName::bodyBold, white};
        result.secondary_ = TextStyleItem{second, plume::PlumeTextStyleName::bodyCard, white};
        result.primaryLines_ = 1;
        result.secondaryLines_ = 2;
    }
    // A gap at any level of this path ends in null, and the card then has no image path.
    const auto* images = map(map(map(media, "image"), "thumbnail"), "images");
    if (const auto* url = images ? text(*images, "16x9") : nullptr) {
        const auto sizes = VelkConfig::shared()->cardImageSize;
        result.imagePath_ = resizedImagePath(*url, isRegularWidthWindow() ? sizes.large : sizes.small, true);
    }
    if (const auto* status = map(&dict, "status")) {
        // One value in status that is not a string drops the badge, even when theme and title are
        // both strings.
        bool allText = true;
        for (const auto& [key, value] : *status)
            allText = allText && value.isString();
        const auto* theme = text(*status, "theme");
        const auto* badge = text(*status, "title");
        if (allText && theme && badge)
            result.status_ = VelkStatusTheme::from(*theme, *badge);
    }
    // The duration wins: the episode count is read only when there is no whole-number duration.
    // With neither, the overlay stays none.
    if (auto duration = wholeNumber(&dict, "duration")) {
        auto d = tovix::displayDuration(*duration);
        result.overlay_ = VelkRichMediaType::small(std::nullopt, d.shortText, d.spoken);
    } else if (auto count = wholeNumber(map(&dict, "series"), "episodeCount")) {
        result.overlay_ = VelkRichMediaType::small(VelkRichMediaIcon::collections().image(), std::to_string(*count),
                                                   std::to_string(*count) + (*count < 2 ? "episode" : "episodes"));
    }
    result.canonicalURL = *canonical;
    // The query id and the raw hit are kept because the search service's sendClickEvent() takes
    // both.
    result.queryId = std::move(queryId);
    result.rawDictionary = dict;
    return result;
}

std::optional<VelkAlgoliaCategorySearchResult>
VelkAlgoliaCategorySearchResult::make(const platform::AnyMap& dict, std::optional<std::string> queryId) {
    const auto* title = text(dict, "title");
    const auto* canonical = text(dict, "canonicalURL");
    if (!title || !canonical)
        return std::nullopt;
    // The values follow the field order of the struct. Title and URL are both strings, so swapping
    // them, or those fields, would still compile.
    return VelkAlgoliaCategorySearchResult{*title, *canonical, std::move(queryId), dict};
}

std::string VelkAlgoliaSearchResult::elementKey() const {
    // The order decides: a non-empty houseNumber wins over slug. When neither is a non-empty
    // string, the key is empty.
    for (const char* field : {"houseNumber", "slug"})
        if (const auto* text = rawDictionary[field].stringPtr(); text && !text->empty())
            return keys::word(*text);
    return {};
}

} // namespace tovix
