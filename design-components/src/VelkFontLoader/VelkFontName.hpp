/*
 * Ties each brand face to two strings, the name it is looked up by and the file it is loaded from.
 * VelkFontLoader asks for the raw value first and, when that misses, registers the file and asks
 * for the same raw value again. A new face therefore needs an enumerator, a raw value pair and a
 * case in fontFileName.
 */
#pragma once
// The brand faces: the raw value is the face's PostScript name, fontFileName its file in
// "Assets/Fonts" of the font module's bundle.
#include <cstdint>
#include <string_view>

#include "platform/core/RawValue.hpp"

namespace plume {

enum class VelkFontName : std::uint8_t {
    sansLight,
    sansRegular,
    sansRegularItalic,
    sansBlack,
    sansBold,
    sansRounded,
    sansRoundedBold,
    sansCondensedBold,
    sansCondensedLight,
    serifRegular,
    serifRegularItalic,
    serifBold,
    tabNumbersBlack,
    tabNumbersBold,
    tabNumbersLight,
    tabNumbersRegular,
    tabNumbersRegularItalic,
};

// A raw value has to match the name the registry knows the face by, or the lookup after
// registration finds nothing. Style tables name their face by the same string under "font", so a
// changed value also rejects the styles that use it.
VELK_RAW_VALUES(VelkFontName, {VelkFontName::sansLight, "VelkSansNova-Light"},
                {VelkFontName::sansRegular, "VelkSansNova-Regular"},
                {VelkFontName::sansRegularItalic, "VelkSansNova-Italic"},
                {VelkFontName::sansBlack, "VelkSansNova-Black"},
                {VelkFontName::sansBold, "VelkSansNova-Bold"},
                {VelkFontName::sansRounded, "VelkSansNova-Rounded"},
                {VelkFontName::sansRoundedBold, "VelkSansNova-RoundedBold"},
                {VelkFontName::sansCondensedBold, "VelkSansNova-CondensedBold"},
                {VelkFontName::sansCondensedLight, "VelkSansNova-CondensedLight"},
                {VelkFontName::serifRegular, "VelkSerifRegular"},
                {VelkFontName::serifRegularItalic, "VelkSerifRegularItalic"},
                {VelkFontName::serifBold, "VelkSerifBold"},
                {VelkFontName::tabNumbersBlack, "VelkSans-BlackTabNumbers"},
                {VelkFontName::tabNumbersBold, "VelkSans-BoldTabNumbers"},
                {VelkFontName::tabNumbersLight, "VelkSans-LightTabNumbers"},
                {VelkFontName::tabNumbersRegular, "VelkSans-RegularTabNumbers"},
                {VelkFontName::tabNumbersRegularItalic, "VelkSans-RegItaTabNumbers"});

constexpr std::string_view fontFileName(VelkFontName name) {
    switch (name) {
    // For the sans faces the file is the raw value plus ".otf": "VelkSansNova-Light" gives
    // "VelkSansNova-Light.otf".
    case VelkFontName::sansLight:
        return "VelkSansNova-Light.otf";
    case VelkFontName::sansRegular:
        return "VelkSansNova-Regular.otf";
    case VelkFontName::sansRegularItalic:
        return "VelkSansNova-Italic.otf";
    case VelkFontName::sansBlack:
        return "VelkSansNova-Black.otf";
    case VelkFontName::sansBold:
        return "VelkSansNova-Bold.otf";
    case VelkFontName::sansRounded:
        return "VelkSansNova-Rounded.otf";
    case VelkFontName::sansRoundedBold:
        return "VelkSansNova-RoundedBold.otf";
    case VelkFontName::sansCondensedBold:
        return "VelkSansNova-CondensedBold.otf";
    case VelkFontName::sansCondensedLight:
        return "VelkSansNova-CondensedLight.otf";
    // The serif and tabNumbers files are spelled differently from their raw values, as with
    // "VelkSans-RegItaTabNumbers" and "velksans-regularitalic-tabnumbers.otf", so the file name
    // cannot be built from the raw value.
    case VelkFontName::serifRegular:
        return "velkserif-regular.otf";
    case VelkFontName::serifRegularItalic:
        return "velkserif-regularitalic.otf";
    case VelkFontName::serifBold:
        return "velkserif-bold.otf";
    case VelkFontName::tabNumbersBlack:
        return "velksans-black-tabnumbers.otf";
    case VelkFontName::tabNumbersBold:
        return "velksans-bold-tabnumbers.otf";
    case VelkFontName::tabNumbersLight:
        return "velksans-light-tabnumbers.otf";
    case VelkFontName::tabNumbersRegular:
        return "velksans-regular-tabnumbers.otf";
    case VelkFontName::tabNumbersRegularItalic:
        return "velksans-regularitalic-tabnumbers.otf";
    }
    // Reached only by a value outside the enumerators, such as a cast number; the result is an
    // empty name.
    return {};
}

} // namespace plume
