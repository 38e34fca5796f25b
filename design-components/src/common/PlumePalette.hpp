/*
 * Pairs each colour enum with a token class that lists the enum's cases in allCases, the list
 * fromRawValue searches. The enums stand outside the classes because the base template takes them
 * as an argument before the class body exists; using enum then brings the cases in, so
 * PlumePalette::master can be written. Palette and brand tokens also implement
 * UIColorRepresentable, while status tokens do not. Hash specialisations at the end let tokens
 * serve as keys in unordered containers.
 */
#pragma once
// The design language's colour tokens: the neutral palette, the status colours and one token
// set per brand. Stateless: any thread.
#include <array>
#include <cstdint>

#include "design-components/src/common/ColorToken.hpp"
#include "design-components/src/common/UIColorRepresentable.hpp"

namespace plume {

// The value is the token's identity: equality, hashing and lookup all use it. Values must
// therefore stay distinct within one enum, or two cases would compare equal and lookup would
// return whichever comes first in allCases.
enum class PlumePaletteCase : std::uint32_t {
    master = 0xFDC605,
    masterLink = 0x0F74B3,
    // Zero is a real colour value here, so a failed lookup shows only as an empty optional, never
    // as zero.
    black = 0x000000,
    white = 0xFFFFFF,
    aaGray = 0x646464,
    darkCharcoal = 0x1E2124,
    charcoal = 0x2B3237,
    lightCharcoal = 0x40464B,
    mediumGray = 0x979797,
    hairline = 0xCBCBCB,
    dividers1Pt = 0xEEEEEE,
    gray = 0xE6E6E6,
    lightGray = 0xF5F5F5,
};

// The valid and error colours come as light and dark theme pairs. A token holds one fixed value
// and does not follow the theme, so the caller picks the case.
enum class PlumeStatusCase : std::uint32_t {
    breaking = 0xEE0017,
    developing = 0xFF6100,
    live = 0xFFB300,
    visitedLink = 0x310099,
    validLightTheme = 0x2E7D32,
    validDarkTheme = 0x6DC137,
    errorLightTheme = 0xDB2000,
    errorDarkTheme = 0xFF6868,
};

enum class PlumeNewsCase : std::uint32_t { primary = 0x000000, accent = 0x01CFFF, assistant = 0x0058CC };
// The only brand set with separate assistant cases for dark and light themes. These values are
// independent of those in PlumeBrand.cpp: primary is 0x2EBDBA here, while primaryColor gives
// 0x23DDD9 for tovix, so a change in one place does not reach the other.
enum class PlumeTovixCase : std::uint32_t {
    primary = 0x2EBDBA,
    accent = 0x646464,
    assistantDarkTheme = 0x23DDD9,
    assistantLightTheme = 0x008481,
};
// Sets may share values: 0x646464 is accent here and in Tovix but aaGray in the palette, and News
// has no such case. The result of fromRawValue thus depends on the class it is called on.
enum class PlumeSolvaCase : std::uint32_t { primary = 0xE7295C, accent = 0x646464, assistant = 0xE7134B };
enum class PlumeBreloCase : std::uint32_t { primary = 0xEF4135, accent = 0x000000, assistant = 0xE03125 };
enum class PlumeZinnetCase : std::uint32_t { primary = 0xE6F300, accent = 0x25C4FF, assistant = 0x3455DB };
// Unlike the other brands, this set has no primary, accent or assistant. Several names repeat
// palette names with other values: charcoal is 0x666666 here and 0x2B3237 there, and offWhite
// equals the palette's lightGray, 0xF5F5F5.
enum class PlumeTumboCase : std::uint32_t {
    lightBlue = 0x1A88C7,
    ashBlue = 0xECF0F1,
    darkAshBlue = 0xE6E8E8,
    darkYellow = 0xF0C100,
    red = 0xE40521,
    gray = 0xC1BFBF,
    appleRed = 0xFA4A47,
    crocodileTeal = 0x00A399,
    orangeOrange = 0xF06F05,
    VelkBlue = 0x1F78D4,
    skyBlue = 0x54CCE3,
    wattleYellow = 0xF5B217,
    treeFrogGreen = 0xA6C94F,
    offWhite = 0xF5F5F5,
    charcoal = 0x666666,
    white = 0xF6F6F7,
    lightGray = 0xE4E4E6,
    darkWattleYellow = 0xE49D06,
};

// A token set that stands for colours.
template <typename Self, typename CaseType>
class RepresentableToken : public ColorToken<Self, CaseType>, public UIColorRepresentable {
public:
    using ColorToken<Self, CaseType>::ColorToken;
    // The this-> is required: makeColor comes from a base that depends on the template parameters,
    // so a bare name would not be found.
    platform::ui::Color color() const override { return this->makeColor(); }
};

// The class passes itself as Self, which lets the base return PlumePalette from fromRawValue and
// walk its allCases.
class PlumePalette : public RepresentableToken<PlumePalette, PlumePaletteCase> {
public:
    using RepresentableToken::RepresentableToken;
    using enum PlumePaletteCase;
    // Kept in step with the enum by hand. A case left out still makes a valid token, but
    // fromRawValue would not find it. The elements are enum cases and not tokens, since the class
    // is still incomplete at this point.
    static constexpr std::array allCases{master,       masterLink, black,         white,      aaGray,
                                         darkCharcoal, charcoal,   lightCharcoal, mediumGray, hairline,
                                         dividers1Pt,  gray,       lightGray};

    // The status colours have a colour but do not stand for one.
    class Status : public ColorToken<Status, PlumeStatusCase> {
    public:
        using ColorToken::ColorToken;
        using enum PlumeStatusCase;
        static constexpr std::array allCases{breaking,        developing,      live,
                                             visitedLink,     validLightTheme, validDarkTheme,
                                             errorLightTheme, errorDarkTheme};
        // Shares its name with the interface's method but overrides nothing, so a Status cannot be
        // passed where a UIColorRepresentable is expected.
        platform::ui::Color color() const { return makeColor(); }
    };

    // Serves only as a scope for the brand classes; the deleted constructor stops anyone from
    // creating one.
    struct Brand {
        Brand() = delete;
        class News : public RepresentableToken<News, PlumeNewsCase> {
        public:
            using RepresentableToken::RepresentableToken;
            using enum PlumeNewsCase;
            static constexpr std::array allCases{primary, accent, assistant};
        };
        class Tovix : public RepresentableToken<Tovix, PlumeTovixCase> {
        public:
            using RepresentableToken::RepresentableToken;
            using enum PlumeTovixCase;
            static constexpr std::array allCases{primary, accent, assistantDarkTheme, assistantLightTheme};
        };
        // Has tokens but no PlumeBrand enumerator; merrow is the reverse, an enumerator without a
        // token set.
        class Solva : public RepresentableToken<Solva, PlumeSolvaCase> {
        public:
            using RepresentableToken::RepresentableToken;
            using enum PlumeSolvaCase;
            static constexpr std::array allCases{primary, accent, assistant};
        };
        class Brelo : public RepresentableToken<Brelo, PlumeBreloCase> {
        public:
            using RepresentableToken::RepresentableToken;
            using enum PlumeBreloCase;
            static constexpr std::array allCases{primary, accent, assistant};
        };
        class Tumbo : public RepresentableToken<Tumbo, PlumeTumboCase> {
        public:
            using RepresentableToken::RepresentableToken;
            using enum PlumeTumboCase;
            // Names are looked up in the innermost class first, so gray, charcoal, white and
            // lightGray mean this set's cases, not those of the enclosing palette.
            static constexpr std::array allCases{
                lightBlue,     ashBlue,       darkAshBlue,  darkYellow, red,       gray,
                appleRed,      crocodileTeal, orangeOrange, VelkBlue,   skyBlue,   wattleYellow,
                treeFrogGreen, offWhite,      charcoal,     white,      lightGray, darkWattleYellow};
        };
        class Zinnet : public RepresentableToken<Zinnet, PlumeZinnetCase> {
        public:
            using RepresentableToken::RepresentableToken;
            using enum PlumeZinnetCase;
            static constexpr std::array allCases{primary, accent, assistant};
        };
    };
};

} // namespace plume

// Must stand at global scope, because the macro specialises std::hash by its qualified name. A
// specialisation is not inherited, so each new token class needs its own line. Hashing the raw
// value agrees with operator==, as unordered containers require.
PLUME_COLOR_TOKEN_HASH(plume::PlumePalette)
PLUME_COLOR_TOKEN_HASH(plume::PlumePalette::Status)
PLUME_COLOR_TOKEN_HASH(plume::PlumePalette::Brand::News)
PLUME_COLOR_TOKEN_HASH(plume::PlumePalette::Brand::Tovix)
PLUME_COLOR_TOKEN_HASH(plume::PlumePalette::Brand::Solva)
PLUME_COLOR_TOKEN_HASH(plume::PlumePalette::Brand::Brelo)
PLUME_COLOR_TOKEN_HASH(plume::PlumePalette::Brand::Tumbo)
PLUME_COLOR_TOKEN_HASH(plume::PlumePalette::Brand::Zinnet)
