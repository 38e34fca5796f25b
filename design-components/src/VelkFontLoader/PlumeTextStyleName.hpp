/*
 * Gives text style names one small value type over two separate enums. Raw value tables pair each
 * enumerator with its key string, value() turns a name into that key, and style() goes the other
 * way. Equality, hashing and printing go through value(), so the key is the identity of a name. A
 * new plain style needs an enumerator, a static declaration, a raw value pair and a
 * PLUME_STYLE_CONSTANT line; a new children's style needs an enumerator and a pair.
 */
#pragma once
// The named text styles of the design language. A name is one of the plain styles or a
// children's style (tumbo); its value is the key of the style tables. Names compare and hash
// by value. Plain values: any thread.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string_view>

#include "platform/core/RawValue.hpp"

namespace plume {

// Works as a tagged union: tumbo_ decides which part counts, and plain_ has meaning only while
// tumbo_ is empty.
class PlumeTextStyleName {
public:
    // The children's styles; the raw value is the base value followed by "_tumbo".
    enum class TUMBO : std::uint8_t {
        // Positions differ between the two enums, so a cast by number picks the wrong style: body
        // is 6 here and 10 in Plain.
        headlineXLarge,
        headlineLarge,
        headlineMedium,
        headlineSmall,
        headlineXSmall,
        lead,
        body,
        bodyCard,
        bodyCardBold,
        bodyBold,
        // No plain style has this base value, nor those of quote, utilityTime and topicBottom, so
        // dropping "_tumbo" from them gives no valid key.
        byline,
        quote,
        toolbar,
        utilityTime,
        topicBottom,
    };

    // The plain styles, in declaration order.
    enum class Plain : std::uint8_t {
        headlineXLarge,
        headlineLarge,
        headlineMedium,
        headlineSmall,
        headlineXSmall,
        // The condensed styles have no children's counterpart.
        headlineXLargeCondensed,
        headlineLargeCondensed,
        headlineMediumCondensed,
        headlineSmallCondensed,
        headlineXSmallCondensed,
        body,
        bodyCard,
        bodyCardBold,
        bodyLargeBold,
        bodyLarge,
        bodySmall,
        bodyBold,
        pullQuote,
        toolbar,
        utility,
        topic,
        weatherTopMax,
        weatherTopMin,
        lead,
        navTitle,
        closedCaptions,
        button,
        inputFieldText,
        inputFieldLabel,
        timecode,
        statusLabelSmall,
        utilityHeading,
        utilityAction,
    };

    // Not explicit, so a Plain can be passed where a name is expected; constexpr allows the
    // constants below to be built at compile time.
    constexpr PlumeTextStyleName(Plain plain) : plain_(plain) {}
    // The public way to make a children's name from its enumerator, since the constructor taking
    // TUMBO is private.
    static constexpr PlumeTextStyleName tumbo(TUMBO style) { return PlumeTextStyleName(style); }

    // Only declared here, because the class is still incomplete inside its own body; the
    // definitions follow after it.
    static const PlumeTextStyleName headlineXLarge, headlineLarge, headlineMedium, headlineSmall,
        headlineXSmall, headlineXLargeCondensed, headlineLargeCondensed, headlineMediumCondensed,
        headlineSmallCondensed, headlineXSmallCondensed, body, bodyCard, bodyCardBold, bodyLargeBold,
        bodyLarge, bodySmall, bodyBold, pullQuote, toolbar, utility, topic, weatherTopMax, weatherTopMin,
        lead, navTitle, closedCaptions, button, inputFieldText, inputFieldLabel, timecode, statusLabelSmall,
        utilityHeading, utilityAction;

    bool isTumbo() const { return tumbo_.has_value(); }
    std::optional<TUMBO> asTumbo() const { return tumbo_; }
    // Empty for a children's style, whose plain_ holds just a filler; tumbo(TUMBO::lead) would
    // otherwise report body.
    std::optional<Plain> asPlain() const { return tumbo_ ? std::nullopt : std::optional<Plain>(plain_); }

    // The key of the style tables ("heading…" for the headline cases).
    std::string_view value() const;
    // The plain style whose value is text exactly, else the children's style of that raw value.
    static std::optional<PlumeTextStyleName> style(std::string_view text);

    // Compares key strings, so Plain::body ("body") and TUMBO::body ("body_tumbo") are different
    // names.
    bool operator==(const PlumeTextStyleName& other) const { return value() == other.value(); }

private:
    // Plain::body is a filler, as plain_ must hold something; value() and asPlain() test tumbo_
    // before they read it.
    constexpr explicit PlumeTextStyleName(TUMBO style) : plain_(Plain::body), tumbo_(style) {}
    Plain plain_;
    std::optional<TUMBO> tumbo_;
};

// These strings are matched exactly against the names in the style tables, so an altered one makes
// its entries unreadable. The headline cases are spelled "heading": headlineLarge pairs with
// "headingLarge_tumbo".
VELK_RAW_VALUES(PlumeTextStyleName::TUMBO, {PlumeTextStyleName::TUMBO::headlineXLarge, "headingXLarge_tumbo"},
                {PlumeTextStyleName::TUMBO::headlineLarge, "headingLarge_tumbo"},
                {PlumeTextStyleName::TUMBO::headlineMedium, "headingMedium_tumbo"},
                {PlumeTextStyleName::TUMBO::headlineSmall, "headingSmall_tumbo"},
                {PlumeTextStyleName::TUMBO::headlineXSmall, "headingXSmall_tumbo"},
                {PlumeTextStyleName::TUMBO::lead, "lead_tumbo"},
                {PlumeTextStyleName::TUMBO::body, "body_tumbo"},
                {PlumeTextStyleName::TUMBO::bodyCard, "bodyCard_tumbo"},
                {PlumeTextStyleName::TUMBO::bodyCardBold, "bodyCardBold_tumbo"},
                {PlumeTextStyleName::TUMBO::bodyBold, "bodyBold_tumbo"},
                {PlumeTextStyleName::TUMBO::byline, "byline_tumbo"},
                {PlumeTextStyleName::TUMBO::quote, "quote_tumbo"},
                {PlumeTextStyleName::TUMBO::toolbar, "toolbar_tumbo"},
                {PlumeTextStyleName::TUMBO::utilityTime, "utilityTime_tumbo"},
                {PlumeTextStyleName::TUMBO::topicBottom, "topicBottom_tumbo"});

// Each string must stay unique across both lists, since equal keys would make two names compare
// equal and style() would return the plain one.
VELK_RAW_VALUES(PlumeTextStyleName::Plain, {PlumeTextStyleName::Plain::headlineXLarge, "headingXLarge"},
                {PlumeTextStyleName::Plain::headlineLarge, "headingLarge"},
                {PlumeTextStyleName::Plain::headlineMedium, "headingMedium"},
                {PlumeTextStyleName::Plain::headlineSmall, "headingSmall"},
                {PlumeTextStyleName::Plain::headlineXSmall, "headingXSmall"},
                {PlumeTextStyleName::Plain::headlineXLargeCondensed, "headingXLargeCondensed"},
                {PlumeTextStyleName::Plain::headlineLargeCondensed, "headingLargeCondensed"},
                {PlumeTextStyleName::Plain::headlineMediumCondensed, "headingMediumCondensed"},
                {PlumeTextStyleName::Plain::headlineSmallCondensed, "headingSmallCondensed"},
                {PlumeTextStyleName::Plain::headlineXSmallCondensed, "headingXSmallCondensed"},
                {PlumeTextStyleName::Plain::body, "body"}, {PlumeTextStyleName::Plain::bodyCard, "bodyCard"},
                {PlumeTextStyleName::Plain::bodyCardBold, "bodyCardBold"},
                {PlumeTextStyleName::Plain::bodyLargeBold, "bodyLargeBold"},
                {PlumeTextStyleName::Plain::bodyLarge, "bodyLarge"},
                {PlumeTextStyleName::Plain::bodySmall, "bodySmall"},
                {PlumeTextStyleName::Plain::bodyBold, "bodyBold"},
                {PlumeTextStyleName::Plain::pullQuote, "pullQuote"},
                {PlumeTextStyleName::Plain::toolbar, "toolbar"},
                {PlumeTextStyleName::Plain::utility, "utility"}, {PlumeTextStyleName::Plain::topic, "topic"},
                {PlumeTextStyleName::Plain::weatherTopMax, "weatherTopMax"},
                {PlumeTextStyleName::Plain::weatherTopMin, "weatherTopMin"},
                {PlumeTextStyleName::Plain::lead, "lead"}, {PlumeTextStyleName::Plain::navTitle, "navTitle"},
                {PlumeTextStyleName::Plain::closedCaptions, "closedCaptions"},
                {PlumeTextStyleName::Plain::button, "button"},
                {PlumeTextStyleName::Plain::inputFieldText, "inputFieldText"},
                {PlumeTextStyleName::Plain::inputFieldLabel, "inputFieldLabel"},
                {PlumeTextStyleName::Plain::timecode, "timecode"},
                {PlumeTextStyleName::Plain::statusLabelSmall, "statusLabelSmall"},
                {PlumeTextStyleName::Plain::utilityHeading, "utilityHeading"},
                {PlumeTextStyleName::Plain::utilityAction, "utilityAction"});

// Defines one static constant from the enumerator of the same name. inline lets several source
// files include the header without duplicate definitions, and constexpr sets the constant before
// any run-time initialiser can read it.
#define PLUME_STYLE_CONSTANT(c)                                                                              \
    inline constexpr PlumeTextStyleName PlumeTextStyleName::c{PlumeTextStyleName::Plain::c};
// A constant declared in the class but left out of this list fails at link time once code uses it.
PLUME_STYLE_CONSTANT(headlineXLarge)
PLUME_STYLE_CONSTANT(headlineLarge)
PLUME_STYLE_CONSTANT(headlineMedium)
PLUME_STYLE_CONSTANT(headlineSmall)
PLUME_STYLE_CONSTANT(headlineXSmall)
PLUME_STYLE_CONSTANT(headlineXLargeCondensed)
PLUME_STYLE_CONSTANT(headlineLargeCondensed)
PLUME_STYLE_CONSTANT(headlineMediumCondensed)
PLUME_STYLE_CONSTANT(headlineSmallCondensed)
PLUME_STYLE_CONSTANT(headlineXSmallCondensed)
PLUME_STYLE_CONSTANT(body)
PLUME_STYLE_CONSTANT(bodyCard)
PLUME_STYLE_CONSTANT(bodyCardBold)
PLUME_STYLE_CONSTANT(bodyLargeBold)
PLUME_STYLE_CONSTANT(bodyLarge)
PLUME_STYLE_CONSTANT(bodySmall)
PLUME_STYLE_CONSTANT(bodyBold)
PLUME_STYLE_CONSTANT(pullQuote)
PLUME_STYLE_CONSTANT(toolbar)
PLUME_STYLE_CONSTANT(utility)
PLUME_STYLE_CONSTANT(topic)
PLUME_STYLE_CONSTANT(weatherTopMax)
PLUME_STYLE_CONSTANT(weatherTopMin)
PLUME_STYLE_CONSTANT(lead)
PLUME_STYLE_CONSTANT(navTitle)
PLUME_STYLE_CONSTANT(closedCaptions)
PLUME_STYLE_CONSTANT(button)
PLUME_STYLE_CONSTANT(inputFieldText)
PLUME_STYLE_CONSTANT(inputFieldLabel)
PLUME_STYLE_CONSTANT(timecode)
PLUME_STYLE_CONSTANT(statusLabelSmall)
PLUME_STYLE_CONSTANT(utilityHeading)
PLUME_STYLE_CONSTANT(utilityAction)
#undef PLUME_STYLE_CONSTANT

inline std::string_view PlumeTextStyleName::value() const {
    // Stands after the raw value tables because rawValue needs the pairs of both enums.
    return tumbo_ ? platform::rawValue(*tumbo_) : platform::rawValue(plain_);
}

inline std::ostream& operator<<(std::ostream& os, const PlumeTextStyleName& name) {
    return os << name.value();
}

} // namespace plume

// Lets names key unordered containers. It hashes the same string that operator== compares, so
// equal names get equal hashes; changing one means changing the other.
template <> struct std::hash<plume::PlumeTextStyleName> {
    std::size_t operator()(const plume::PlumeTextStyleName& name) const noexcept {
        return std::hash<std::string_view>{}(name.value());
    }
};
