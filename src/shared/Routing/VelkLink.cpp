/*
 * Builds the link that plays a video and reads the referrer back out of a link. The referrer
 * travels type-erased in userInfo, so toPlayLink must box the very type that referrer() asks for;
 * any other payload reads as no referrer. PrintTo writes a link as text, showing only whether user
 * info is present.
 */
#include "src/shared/Routing/VelkLink.hpp"

#include <cctype>
#include <ostream>

#include "src/ios/Extensions/TextExtensions.hpp"
#include "src/shared/Routing/VelkScreenType.hpp"

namespace tovix {

std::optional<analytics::LinkReferrer> VelkLink::referrer() const {
    if (userInfo)
        if (auto r = userInfo->asPtr<analytics::LinkReferrer>())
            return *r;
    return std::nullopt;
}

void PrintTo(const VelkLink& link, std::ostream* os) {
    auto opt = [](const VelkLink::Text& t) { return t ? "\"" + *t + "\"" : std::string("none"); };
    *os << "VelkLink(\"" << link.path << "\", title " << opt(link.title) << ", spoken "
        << opt(link.accessibilityText) << ", image " << opt(link.imageResource)
        << (link.userInfo ? ", with user info)" : ")");
}

namespace {
// Captions on this platform are upper case.
std::string formatForPlatform(std::string caption) {
    // toupper is undefined for negative values, hence the cast through unsigned char. It works
    // byte by byte, so it suits plain ASCII captions.
    for (auto& c : caption)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return caption;
}
} // namespace

std::optional<VelkLink> toPlayLink(const restkit::Video& video, std::optional<std::string> imageResource,
                                   bool shouldResumePlay, std::optional<std::uint64_t> progressSeconds,
                                   std::optional<std::string> audioDescriptionAccessibilityText,
                                   std::optional<analytics::LinkReferrer> userInfo) {
    const auto selfHref = video.selfHref();
    // The house number is only a condition here; it does not go into the link.
    if (!selfHref || !video.houseNumber())
        return std::nullopt;
    std::string caption = formatForPlatform("watch");
    std::string query;
    std::string progressText;
    const bool isLive = video.subtype() == restkit::TovixSubtype::livestream;
    // Presence counts, not size: a progress of 0 still gives "RESUME". shouldResumePlay affects
    // only the query, never the caption. A livestream ignores progress and keeps "WATCH".
    if (!isLive && progressSeconds) {
        caption = formatForPlatform("resume");
        query = VelkScreenType::playerQueryString(shouldResumePlay, progressSeconds);
        progressText = formatVideoProgressAccessible(*progressSeconds);
    }
    // The subtitle wins over the title: with progress 90, no subtitle and the title "News", this
    // starts as "RESUME News".
    std::string spoken = caption + " ";
    if (auto sub = video.displaySubtitle())
        spoken += *sub;
    else if (auto title = video.displayTitle())
        spoken += *title;
    if (audioDescriptionAccessibilityText)
        spoken += ", " + *audioDescriptionAccessibilityText;
    if (auto duration = video.displayDurationAccessible(); !isLive && duration)
        spoken += ", video duration " + *duration + ", " + progressText;
    std::optional<platform::AnyValue> payload;
    if (userInfo)
        payload = platform::AnyValue::box(*userInfo);
    // The query is appended as is, with no separator added; it is empty unless progress was used.
    return VelkLink(*selfHref + query, std::move(imageResource), caption, spoken, std::move(payload));
}

} // namespace tovix
