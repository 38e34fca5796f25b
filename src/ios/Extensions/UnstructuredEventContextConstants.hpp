/*
 * Keeps the event vocabulary as three enums, for event names, parameter keys and parameter values,
 * and pairs each case with its exact text in a table further down. The short aliases between the
 * two halves keep those tables readable. Code passes the typed cases around, and the texts are
 * written only in the tables, so a case can be renamed without changing its text. A new case needs
 * an entry in the matching table as well.
 */
#pragma once
// The vocabulary of the app's own custom events: their labels, parameter keys and fixed
// parameter values. Raw values are exact, case included ("contentRail" is the one in camel
// case). Which value a sub-profile gets is decided by the sub-profile manager's tables.
#include "platform/core/RawValue.hpp"

namespace tovix {

struct UnstructuredEventContextConstants {
    // The struct only scopes the enums, so no object of it can be made.
    UnstructuredEventContextConstants() = delete;

    // The case names are not the texts: play stands for "ue_vid_played" and napTap for
    // "ue_nav_tapped".
    enum class EventName {
        screenViewed,
        play,
        watchlistTap,
        cardTap,
        cardView,
        napTap,
        subprofileTap,
        subprofilePromptTapped,
        addToWatchlistTapped,
    };

    // subprofilePromptTapped exists here and among the event names with different texts: the key
    // is "subprof_prompt_tapped", the event "ue_subprof_prompt_tapped".
    enum class ParametersKeys {
        showSlug,
        episodeID,
        cardPosition,
        moduleID,
        homescreen,
        cardType,
        navButton,
        subprofilePromptTapped,
        originScreen,
        experimentID,
    };

    // homeScreen is a value with the text "home_screen"; the key homescreen is a separate case
    // whose text has no underscore.
    enum class ParametersValues {
        featuredCard,
        contentRail,
        watchlist,
        viewingHistory,
        trendingWimbit,
        trendingPreSchool,
        trendingLowerPrimary,
        trendingUpperPrimary,
        tumboChannel,
        zinnetChannel,
        adultSubprofile,
        homeScreen,
        showScreen,
        collectionScreen,
        yourTovix,
    };
};

using UEEventName = UnstructuredEventContextConstants::EventName;
using UEParametersKeys = UnstructuredEventContextConstants::ParametersKeys;
using UEParametersValues = UnstructuredEventContextConstants::ParametersValues;

// Every event text starts with "ue_", which sets it apart from the keys and values below.
VELK_RAW_VALUES(UnstructuredEventContextConstants::EventName, {UEEventName::screenViewed, "ue_screen_viewed"},
                {UEEventName::play, "ue_vid_played"}, {UEEventName::watchlistTap, "ue_watchlist_tapped"},
                {UEEventName::cardTap, "ue_card_tapped"}, {UEEventName::cardView, "ue_card_viewed"},
                {UEEventName::napTap, "ue_nav_tapped"},
                {UEEventName::subprofileTap, "ue_child_subprofile_tapped"},
                {UEEventName::subprofilePromptTapped, "ue_subprof_prompt_tapped"},
                {UEEventName::addToWatchlistTapped, "ue_add_to_watchlist_tapped"});

// Keys are in snake case without a prefix, so cardPosition becomes "card_position".
VELK_RAW_VALUES(UnstructuredEventContextConstants::ParametersKeys, {UEParametersKeys::showSlug, "show_slug"},
                {UEParametersKeys::episodeID, "episode_id"},
                {UEParametersKeys::cardPosition, "card_position"}, {UEParametersKeys::moduleID, "module_id"},
                {UEParametersKeys::homescreen, "homescreen"}, {UEParametersKeys::cardType, "card_type"},
                {UEParametersKeys::navButton, "nav_button"},
                {UEParametersKeys::subprofilePromptTapped, "subprof_prompt_tapped"},
                {UEParametersKeys::originScreen, "origin_screen"},
                {UEParametersKeys::experimentID, "experiment_id"});

// Several texts cannot be derived from their case: featuredCard is just "featured", the four
// trending cases end in "_home" and drop the word trending, and the two channel cases end in
// "_channel_page". Look a text up here instead of building it from the case name.
VELK_RAW_VALUES(UnstructuredEventContextConstants::ParametersValues,
                {UEParametersValues::featuredCard, "featured"},
                {UEParametersValues::contentRail, "contentRail"},
                {UEParametersValues::watchlist, "watchlist"},
                {UEParametersValues::viewingHistory, "viewing_history"},
                {UEParametersValues::trendingWimbit, "wimbits_home"},
                {UEParametersValues::trendingPreSchool, "preschool_home"},
                {UEParametersValues::trendingLowerPrimary, "lowerprimary_home"},
                {UEParametersValues::trendingUpperPrimary, "upperprimary_home"},
                {UEParametersValues::tumboChannel, "tumbo_channel_page"},
                {UEParametersValues::zinnetChannel, "zinnet_channel_page"},
                {UEParametersValues::adultSubprofile, "adult_subprofile"},
                {UEParametersValues::homeScreen, "home_screen"},
                {UEParametersValues::showScreen, "show_screen"},
                {UEParametersValues::collectionScreen, "collection_screen"},
                {UEParametersValues::yourTovix, "your_tovix"});

} // namespace tovix
