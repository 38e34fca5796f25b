/*
 * Groups string constants in nested structs, so that a control is named by its path, such as
 * Search::Empty::title. The structs hold only static members, so no object of them is needed. All
 * but one of the constants are compile-time string_views over literals, which last as long as the
 * program; chromeCastButton is a std::string built at start-up. The nesting separates the C++
 * names, not the values: two paths can carry the same text, so a lookup by value may have to be
 * limited to one screen.
 */
#pragma once
// The fixed identifiers by which UI automation finds the app's controls, grouped by screen.
// A member ending in "Prefix" (a value ending in "_") starts an identifier that the screen
// completes with the element's position or key. The values are exact, misspellings included.
#include <string>
#include <string_view>
#include <typeinfo>

#include "platform/cast/CastButton.hpp"
#include "platform/ui/LayoutFactories.hpp"

namespace tovix {

struct AccessibilityIds {
    static constexpr std::string_view closeButton = "closeButton";
    // To finish a prefix, copy it into a std::string and append the position or key: with 2, this
    // one gives tab_segmented_control_2.
    static constexpr std::string_view TabSgmtCtlPrefix = "tab_segmented_control_";

    // chromeCastButton is filled during static initialisation, so a static object in another
    // translation unit can't count on it being ready while it is itself being initialised. Its
    // text follows the class, so renaming CastButton changes the identifier, while the literals
    // here stay as written.
    struct GlobalUIElements {
        static constexpr std::string_view tovixLogoImage = "tovixLogoImage";
        static constexpr std::string_view mainMenuButton = "mainMenuButton";
        static constexpr std::string_view mainMenuTable = "mainMenuTable";
        // The value begins mainMenuItemCellPrefix_, unlike the member's name, so search for the
        // value when tracing an identifier.
        static constexpr std::string_view mainMenuStandardCellIPrefix = "mainMenuItemCellPrefix_";
        static constexpr std::string_view mainMenuHeadingCellPrefix = "mainMenuHeadingCellPrefix_";
        static constexpr std::string_view searchButton = "searchButton";
        static constexpr std::string_view loginButton = "loginButton";
        // The cast button control's class name, the name automation knows it by.
        static inline const std::string chromeCastButton =
            platform::ui::simpleTypeName(typeid(platform::cast::CastButton));
    };

    struct AggregationRail {
        static constexpr std::string_view AggregationRailViewPrefix = "AggregationRailView_";
        static constexpr std::string_view AggregationRailHeaderPrefix = "AggregationRailHeader_";
        static constexpr std::string_view AggregationRailCardPrefix = "AggregationRailCard_";
    };

    struct Banner {
        static constexpr std::string_view AggregationBannerCell = "AggregationBannerCell";
    };

    struct SubprofilePrompt {
        static constexpr std::string_view AggregationSubprofilePromptCell = "AggregationSubprofilePromptCell";
    };

    struct FeatureCard {
        static constexpr std::string_view pageControl = "featureCardPageControl";
    };

    struct ProgramsAtoZ {
        static constexpr std::string_view allProgramsTab = "allProgramsTab";
        static constexpr std::string_view closedCaptionsTab = "closedCaptionsTab";
        static constexpr std::string_view showsAtoZTableView = "showsAtoZTableView";
        static constexpr std::string_view showsAtoZIndexView = "showsAtoZIndexView";
    };

    struct Yourtovix {
        static constexpr std::string_view watchListTab = "watchListTab";
        static constexpr std::string_view recentlyViewed = "recentlyViewed";
    };

    // pin1 to pin4 are four whole identifiers, not a prefix with a number added, so a fifth would
    // need its own member.
    struct ParentalFilter {
        static constexpr std::string_view pinStaticText = "pinStaticText";
        static constexpr std::string_view forgotYourPinButton = "forgottenYourPinButton";
        // Same text as parentalFilterTitle below, so the two members can't be told apart by value.
        static constexpr std::string_view pinScreenTitle = "parentalFilterTitle";
        static constexpr std::string_view pinHeadingLabel = "pinHeadingLabel";
        static constexpr std::string_view pin1 = "pin1";
        static constexpr std::string_view pin2 = "pin2";
        static constexpr std::string_view pin3 = "pin3";
        static constexpr std::string_view pin4 = "pin4";
        static constexpr std::string_view parentalFilterTitle = "parentalFilterTitle";
        static constexpr std::string_view filterInstruction = "filterInstructions";
        static constexpr std::string_view doneButton = "doneButton";
        static constexpr std::string_view changeYourPinButton = "changeYourPinButton";
        static constexpr std::string_view forgottenPinTitle = "forgottenPinTitle";
        static constexpr std::string_view forgottenPinTexts = "forgottenPinTexts";
    };

    struct Settings {
        static constexpr std::string_view analyticsButton = "analyticsButton";
        static constexpr std::string_view versionText = "versionText";
        // The word Prefix is part of the value here: a key of x gives
        // inAppSeetingsToggleSwitchPrefix_x.
        static constexpr std::string_view inAppSeetingsToggleSwitchPrefix =
            "inAppSeetingsToggleSwitchPrefix_";
    };

    struct Show {
        static constexpr std::string_view featurePlayButton = "featurePlayButton";
        static constexpr std::string_view watchlistButton = "watchlistButton";
        static constexpr std::string_view shareButton = "shareButton";
        // A whole identifier, unlike videoCellPrefix: with nothing appended, it doesn't tell
        // several such cells apart.
        static constexpr std::string_view highlightVideoCell = "highlightVideoCell";
        static constexpr std::string_view highlightVideoPlayButton = "highlightVideoPlayButton";
        static constexpr std::string_view videoCellPrefix = "videoCell_";
        static constexpr std::string_view seriesHeaderPrefix = "seriesHeader_";
        static constexpr std::string_view relatedShowPrefix = "relatedShow_";
    };

    // Every value in this group starts with search_ and goes on to name its state, which keeps
    // members with the same plain name, such as title, distinct in value.
    struct Search {
        static constexpr std::string_view textField = "search_textfield";
        struct Result {
            // Also the beginning of categoryPrefix, so a starts-with test on search_result_
            // matches category identifiers too; test for the longer prefix first.
            static constexpr std::string_view prefix = "search_result_";
            static constexpr std::string_view categoryPrefix = "search_result_category_";
        };
        struct Empty {
            static constexpr std::string_view title = "search_empty_title";
            static constexpr std::string_view description = "search_empty_description";
            static constexpr std::string_view ctaTitle = "search_empty_cta_title";
            static constexpr std::string_view ctaButton = "search_empty_cta_button";
        };
        // Uses search_filter_empty_ where Empty uses search_empty_, so neither state's identifiers
        // match the other's. Unlike Empty, it has no ctaTitle.
        struct EmptyWithFilter {
            static constexpr std::string_view title = "search_filter_empty_title";
            static constexpr std::string_view description = "search_filter_empty_description";
            static constexpr std::string_view ctaButton = "search_filter_empty_cta_button";
        };
        struct Error {
            static constexpr std::string_view title = "search_error_title";
            static constexpr std::string_view description = "search_error_description";
            static constexpr std::string_view button = "search_error_button";
        };
    };

    struct Browse {
        static constexpr std::string_view channelPrefix = "browse_channel_";
        static constexpr std::string_view categoryPrefix = "browse_category_";
    };

    // These cell prefixes are independent of the main menu ones in GlobalUIElements: headingCell_
    // and mainMenuHeadingCellPrefix_ are different texts, and changing one leaves the other as it
    // was.
    struct MainMenu {
        static constexpr std::string_view headingCellPrefix = "headingCell_";
        static constexpr std::string_view standardCellPrefix = "standardCell_";
        static constexpr std::string_view socialCell = "socialCell";
    };

    struct Player {
        // Equal to the top-level closeButton, so the value alone doesn't say which of the two
        // controls was found.
        static constexpr std::string_view closeButton = "closeButton";
        static constexpr std::string_view playPauseButton = "playPauseButton";
        static constexpr std::string_view rewind15Button = "rewind15Button";
        static constexpr std::string_view forward15Button = "forward15Button";
        static constexpr std::string_view captionsButton = "captionsButton";
        static constexpr std::string_view videoTitle = "videoTitle";
        static constexpr std::string_view videoSubTitle = "videoSubTitle";
        static constexpr std::string_view scrubber = "scrubber";
        static constexpr std::string_view fullScreenButton = "fullScreenButton";
        static constexpr std::string_view duration = "duration";
        static constexpr std::string_view elapsedTime = "elapsedTime";
        struct Autoplay {
            static constexpr std::string_view nextVideoTitle = "nextVideoTitle";
            static constexpr std::string_view remainingTimeTitle = "remainingTimeTitle";
            // Spelled autoPlay with a capital P, while playButton below has autoplay; the case
            // matters in an exact match.
            static constexpr std::string_view closeBtton = "autoPlayCloseButton";
            static constexpr std::string_view playButton = "autoplayButton";
        };
    };
};

} // namespace tovix
