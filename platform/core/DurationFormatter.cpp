/*
 * Turns a number of seconds into localized text in three steps. The whole seconds are split over
 * the allowed units from largest to smallest, zero counts are dropped, and ICU formats what
 * remains in the width the style asks for. Spelled-out lists take a separate path, which formats
 * each measure alone and then joins them. An ICU failure at any step gives no text.
 */
#include "platform/core/DurationFormatter.hpp"

#include <unicode/listformatter.h>
#include <unicode/locid.h>
#include <unicode/measfmt.h>
#include <unicode/measunit.h>
#include <unicode/measure.h>
#include <unicode/rbnf.h>
#include <unicode/unistr.h>

#include <cmath>
#include <memory>
#include <vector>

namespace platform {

std::optional<std::string> DurationFormatter::string(TimeInterval seconds) const {
    // Bits outside the four units do not count, so a mask holding only such bits is refused too.
    // Past this check counts has at least one entry.
    if (!std::isfinite(seconds) || seconds < 0 || (allowedUnits & (day | hour | minute | second)) == 0)
        return std::nullopt;
    struct Part {
        unsigned unit;
        long long size;
    };
    const Part order[] = {{day, 86400}, {hour, 3600}, {minute, 60}, {second, 1}};
    long long rest = static_cast<long long>(std::floor(seconds));
    std::vector<std::pair<unsigned, long long>> counts;
    // A unit that is not allowed leaves its seconds to the smaller ones: 3900 gives 1 hour, 5
    // minutes, 0 seconds with the default units, but 65 minutes when only minute is allowed.
    for (const auto& p : order) {
        if (!(allowedUnits & p.unit))
            continue;
        counts.emplace_back(p.unit, rest / p.size);
        rest %= p.size;
    }
    std::vector<std::pair<unsigned, long long>> shown;
    for (const auto& c : counts)
        if (c.second != 0)
            shown.push_back(c);
    // The order runs downwards, so the last count belongs to the smallest allowed unit.
    if (shown.empty())
        shown.push_back({counts.back().first, 0});

    icu::Locale loc =
        icu::Locale::createCanonical((locale ? *locale : Locale::current()).identifier().c_str());
    UErrorCode status = U_ZERO_ERROR;
    UMeasureFormatWidth width = UMEASFMT_WIDTH_SHORT;
    switch (unitsStyle) {
    case UnitsStyle::abbreviated:
        width = UMEASFMT_WIDTH_NARROW;
        break;
    case UnitsStyle::short_:
        width = UMEASFMT_WIDTH_SHORT;
        break;
    case UnitsStyle::full:
    case UnitsStyle::spellOut:
        width = UMEASFMT_WIDTH_WIDE;
        break;
    }
    std::unique_ptr<icu::MeasureFormat> format;
    if (unitsStyle == UnitsStyle::spellOut) {
        // The measure format adopts this object, so it is not deleted here.
        auto* spell = new icu::RuleBasedNumberFormat(icu::URBNF_SPELLOUT, loc, status);
        format = std::make_unique<icu::MeasureFormat>(loc, width, spell, status);
    } else {
        format = std::make_unique<icu::MeasureFormat>(loc, width, status);
    }
    // ICU calls do nothing once status holds a failure, so one check covers the steps before it.
    if (U_FAILURE(status))
        return std::nullopt;

    std::vector<icu::Measure> measures;
    measures.reserve(shown.size());
    for (const auto& [unit, count] : shown) {
        icu::MeasureUnit* mu = nullptr;
        switch (unit) {
        case day:
            mu = icu::MeasureUnit::createDay(status);
            break;
        case hour:
            mu = icu::MeasureUnit::createHour(status);
            break;
        case minute:
            mu = icu::MeasureUnit::createMinute(status);
            break;
        default:
            mu = icu::MeasureUnit::createSecond(status);
            break;
        }
        // The Measure takes ownership of mu.
        measures.emplace_back(icu::Formattable(static_cast<int64_t>(count)), mu, status);
    }
    if (U_FAILURE(status))
        return std::nullopt;
    icu::UnicodeString out;
    icu::FieldPosition pos(icu::FieldPosition::DONT_CARE);
    if (unitsStyle == UnitsStyle::spellOut && measures.size() > 1) {
        // ICU spells out only the last measure of a list: format each alone and join
        // them with the locale's unit-list pattern.
        std::vector<icu::UnicodeString> parts(measures.size());
        for (std::size_t i = 0; i < measures.size(); ++i) {
            icu::FieldPosition p(icu::FieldPosition::DONT_CARE);
            format->formatMeasures(&measures[i], 1, parts[i], p, status);
        }
        std::unique_ptr<icu::ListFormatter> list(
            icu::ListFormatter::createInstance(loc, ULISTFMT_TYPE_UNITS, ULISTFMT_WIDTH_WIDE, status));
        if (U_FAILURE(status) || !list)
            return std::nullopt;
        list->format(parts.data(), static_cast<int32_t>(parts.size()), out, status);
    } else {
        format->formatMeasures(measures.data(), static_cast<int32_t>(measures.size()), out, pos, status);
    }
    if (U_FAILURE(status))
        return std::nullopt;
    std::string text;
    out.toUTF8String(text);
    return text;
}

} // namespace platform
