// The media records of the tag collector: the common record plus elapsed time and share.
#include <cmath>

#include "analytics/src/Core/Event.hpp"
#include "analytics/src/Tealium/TealiumContextMapper.hpp"
#include "analytics/src/Tealium/TealiumKeys.hpp"
#include "platform/core/Format.hpp"

namespace analytics {

using namespace tealium_keys;

namespace {
// "%0.0f": the nearest whole number, halves to even. Not-finite values have no text
// a collector could read as a number, so they count as absent.
std::optional<std::string> wholeNumberText(double value) {
    // Checked before formatting, which would otherwise yield texts such as "inf" or "nan". Finite
    // values are rounded: 12.4 gives "12" and 12.6 gives "13".
    if (!std::isfinite(value))
        return std::nullopt;
    return platform::stringWithFormat("%0.0f", value);
}
} // namespace

std::optional<double> TealiumContextMapper::elapsedSeconds(const ContextDictionary& fromMediaContext) const {
    return contextNumber(fromMediaContext, kMediaElapsedSeconds);
}

std::optional<double> TealiumContextMapper::duration(const ContextDictionary& fromMediaContext) const {
    return contextNumber(fromMediaContext, kTotalTime);
}

std::optional<std::string>
TealiumContextMapper::elapsedSecondsWithFormatting(const ContextDictionary& fromMediaContext) const {
    if (auto seconds = elapsedSeconds(fromMediaContext))
        return wholeNumberText(*seconds);
    return std::nullopt;
}

// Needs both the elapsed seconds and a total other than zero; without them the record simply has
// no percentage.
std::optional<std::int64_t>
TealiumContextMapper::elapsedPercentage(const ContextDictionary& fromMediaContext) const {
    auto seconds = elapsedSeconds(fromMediaContext);
    auto total = duration(fromMediaContext);
    if (!seconds || !total || *total == 0)
        return std::nullopt;
    // With 50 seconds of 75 this is 66.67, sent as 66. The upper bound below is 2^63, the first
    // double past the largest int64, so the cast that follows can't overflow. A NaN in either
    // input also ends at the finite check.
    const double percent = *seconds / *total * 100;
    // Out of range or not finite: no whole percentage to send.
    if (!std::isfinite(percent) || percent <= -9223372036854775808.0 || percent >= 9223372036854775808.0)
        return std::nullopt;
    // Cuts toward zero instead of rounding, so 99.6 stays 99 and 100 appears only once the total
    // is reached.
    return static_cast<std::int64_t>(std::trunc(percent));
}

std::optional<std::string>
TealiumContextMapper::prerollTitle(const ContextDictionary& fromMediaContext) const {
    return contextString(fromMediaContext, kPrerollTitle);
}

// A missing item, or one that isn't a playbackTypeItem, counts as not a preroll.
bool TealiumContextMapper::isPlaybackItemPreroll(const ContextDictionary& context) const {
    auto item = contextValue<Event::playbackTypeItem>(context, kPlaybackItemKey);
    return item && *item == Event::playbackTypeItem::preroll;
}

// The base of the preroll, add, remove and progress records. Elapsed seconds and percentage are
// each left out when they can't be worked out, so a live item without a total can still send its
// seconds.
TealiumEventRecord TealiumContextMapper::mediaEventParameters(const ContextDictionary& from,
                                                              const std::string& tealiumEventName) const {
    TealiumEventRecord record = commonEventParameters(from, tealiumEventName);
    if (auto seconds = elapsedSecondsWithFormatting(from))
        record.set("e_elapsedseconds", *seconds);
    if (auto percent = elapsedPercentage(from))
        record.set("e_elapsedpercentage", std::to_string(*percent));
    return record;
}

// Chooses by playback item: a preroll gets elapsed time and its title, while any other play gets
// the common record with no elapsed fields.
TealiumEventRecord TealiumContextMapper::mediaPlayEventParameters(const ContextDictionary& from,
                                                                  const std::string& eventName) const {
    if (isPlaybackItemPreroll(from))
        return mediaPrerollEventParameters(from, eventName);
    return commonEventParameters(from, eventName);
}

TealiumEventRecord
TealiumContextMapper::mediaPrerollEventParameters(const ContextDictionary& from,
                                                  const std::string& tealiumEventName) const {
    TealiumEventRecord record = mediaEventParameters(from, tealiumEventName);
    if (auto title = prerollTitle(from))
        record.set("e_prerolltitle", *title);
    return record;
}

// Extends the media record with the canonical URL as the target and the info source, each only if
// the context has it.
TealiumEventRecord TealiumContextMapper::mediaAddOrRemoveEventparameters(const ContextDictionary& from,
                                                                         const std::string& eventName) const {
    TealiumEventRecord record = mediaEventParameters(from, eventName);
    if (auto target = canonicalURL(from))
        record.set("e_target", *target);
    setInfoSource(from, record);
    return record;
}

// The caller's position is set after the one read from the context. If it isn't finite, the
// context's value, if any, stays. The percentage still comes from the context, not from this
// argument.
TealiumEventRecord
TealiumContextMapper::mediaProgressEventParameters(const ContextDictionary& from, double elapsedSeconds,
                                                   const std::string& tealiumEventName) const {
    TealiumEventRecord record = mediaEventParameters(from, tealiumEventName);
    if (auto seconds = wholeNumberText(elapsedSeconds))
        record.set("e_elapsedseconds", *seconds);
    return record;
}

// The caller's percentage is rounded, unlike the truncated one from the context: 99.6 gives "100"
// here and "99" in mediaEventParameters.
TealiumEventRecord TealiumContextMapper::mediaProgressPercentEventParameters(
    const ContextDictionary& from, double elapsedPercentage, const std::string& tealiumEventName) const {
    TealiumEventRecord record = mediaEventParameters(from, tealiumEventName);
    if (auto percent = wholeNumberText(elapsedPercentage))
        record.set("e_elapsedpercentage", *percent);
    return record;
}

// Also used by the screen and article-read records, so a change of key here reaches those too.
void TealiumContextMapper::setInfoSource(const ContextDictionary& with, TealiumEventRecord& in) const {
    if (auto source = infoSource(with))
        in.set("d_infosource", *source);
}

} // namespace analytics
