/*
 * Pairs an enum of icons with a string table, so callers pass a typed case and the lookup text
 * stays in one place.
 */
#pragma once
// The icons the app packages itself; the raw value is the image's name in the app's package,
// spaces, underscores and lower case exactly as written.
#include "platform/core/RawValue.hpp"

namespace tovix {

// A new case needs its own entry in the table below; the case name cannot stand in for it, because
// the two are spelled differently.
enum class VelkIconAsset {
    accountCircleFilled,
    accountCircle,
    chromecast,
    chromecastConnected,
    drawer,
    info,
    playFilled,
    plus,
    search,
    tick,
    chevronUp,
    chevronDown,
    share,
    subtitles,
    subtitlesFilled,
    adLogo,
    filter,
    filterApplied,
    heart,
    heartFilled,
};

// Spelling varies between entries, so tidying one changes which image it names: subtitlesFilled is
// Subtitles_Filled with an underscore, accountCircleFilled has spaces, and heartFilled is all
// lower case.
VELK_RAW_VALUES(VelkIconAsset, {VelkIconAsset::accountCircleFilled, "Account Circle Filled"},
                {VelkIconAsset::accountCircle, "Account Circle"}, {VelkIconAsset::chromecast, "Chromecast"},
                {VelkIconAsset::chromecastConnected, "Chromecast Connected"},
                {VelkIconAsset::drawer, "Drawer"}, {VelkIconAsset::info, "Info"},
                {VelkIconAsset::playFilled, "Play Filled"}, {VelkIconAsset::plus, "Plus"},
                {VelkIconAsset::search, "Search"}, {VelkIconAsset::tick, "Tick"},
                {VelkIconAsset::chevronUp, "Chevron Up"}, {VelkIconAsset::chevronDown, "Chevron Down"},
                {VelkIconAsset::share, "Share"}, {VelkIconAsset::subtitles, "Subtitles"},
                {VelkIconAsset::subtitlesFilled, "Subtitles_Filled"}, {VelkIconAsset::adLogo, "ADLogo"},
                {VelkIconAsset::filter, "Filter"}, {VelkIconAsset::filterApplied, "Filter_Applied"},
                {VelkIconAsset::heart, "heart"}, {VelkIconAsset::heartFilled, "heart_filled"});

} // namespace tovix
