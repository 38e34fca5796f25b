/*
 * Checks that values in a context dictionary can be read back only as the type they were stored
 * with. A table stores one boxed value per row next to a text for it, and a typed reader is run on
 * both. A second test builds real media and consent dictionaries and checks which numeric or
 * boolean kind each entry has. No conversion between kinds is expected.
 */
#include <gtest/gtest.h>

#include <functional>

#include "analytics/src/Core/ArticleEventContext.hpp"
#include "analytics/src/Core/ConnectionType.hpp"
#include "analytics/src/Core/MediaEventContext.hpp"
#include "analytics/src/Core/StreamType.hpp"
#include "analytics/src/Core/UserConsent.hpp"
#include "analytics/src/Core/tests/events/support/PostedEvents.hpp"

using namespace analytics;
using platform::AnyValue;

// Reporters cast each value back to the type it was stored with: where an enumeration
// or record is expected, its raw text (or another type) reads as absent.
TEST(TypedReads, RawTextWhereAnEnumerationIsExpectedReadsAsAbsent) {
    struct Case {
        const char* name;
        AnyValue stored;
        const char* rawText;
        // Type erasure lets one table hold readers for many different enumerations and records.
        std::function<bool(const ContextDictionary&)> readsBack;
    };
    // The type of the expected value selects the type to read. An absent result compares unequal
    // to it, so a failed read gives false instead of throwing.
    auto reads = [](auto expected) {
        return [expected](const ContextDictionary& ctx) {
            return contextValue<decltype(expected)>(ctx, "k") == expected;
        };
    };
    // The text column can differ from the enumerator's name, as with begin and
    // "Media.SeekAttribute.Begin". The last two rows box whole records, which must be read as the
    // record type, not as the enumeration inside.
    const Case cases[] = {
        {"consent status", enumValue(ConsentStatus::authenticated), "authenticated",
         reads(ConsentStatus::authenticated)},
        {"account type", enumValue(UserDetails::AccountType::kid), "Velk_Kid",
         reads(UserDetails::AccountType::kid)},
        {"media type", enumValue(MediaType::Video), "Video", reads(MediaType::Video)},
        {"content source", enumValue(ContentSource::tovix), "tovix", reads(ContentSource::tovix)},
        {"connection", enumValue(ConnectionType::CELL), "CELL", reads(ConnectionType::CELL)},
        {"playlist item", enumValue(Event::playbackTypeItem::trailer), "Media.playbackItemType.trailer",
         reads(Event::playbackTypeItem::trailer)},
        {"seek", enumValue(Event::seekActionAttribute::begin), "Media.SeekAttribute.Begin",
         reads(Event::seekActionAttribute::begin)},
        {"access method", enumValue(ArticleEventContext::AccessMethod::app), "App",
         reads(ArticleEventContext::AccessMethod::app)},
        {"content source type", AnyValue::box(ContentSourceType::predefined(ContentSource::app)), "app",
         reads(ContentSourceType::predefined(ContentSource::app))},
        {"route",
         AnyValue::box(
             MediaEventContext::MediaPlaybackRoute::known(MediaEventContext::PlayBackRoute::airplay)),
         "Airplay",
         reads(MediaEventContext::MediaPlaybackRoute::known(MediaEventContext::PlayBackRoute::airplay))},
    };
    for (const auto& c : cases) {
        const ContextDictionary asValue{{"k", c.stored}};
        const ContextDictionary asText{{"k", c.rawText}};
        EXPECT_TRUE(c.readsBack(asValue)) << c.name;
        EXPECT_FALSE(c.readsBack(asText)) << c.name;
        // The reverse direction fails as well: a boxed value is not turned into its text when a
        // string is asked for.
        EXPECT_EQ(contextString(asValue, "k"), std::nullopt) << c.name;
        EXPECT_NE(asValue, asText) << c.name;
    }
    // Stream types have no raw text; another enumeration of the same position is no match.
    const ContextDictionary live{{"k", enumValue(StreamType::live)}};
    EXPECT_EQ(contextValue<StreamType>(live, "k"), StreamType::live);
    EXPECT_EQ(contextValue<ConsentStatus>(live, "k"), std::nullopt);
}

// Whole numbers keep their kind: doubles stay doubles, counts and years stay integers.
TEST(TypedReads, DoubleAndIntegerKindsAreKeptApart) {
    // The final argument is written as the integer 3 but is stored under "value" as a double, so
    // the integer reader finds nothing.
    const MediaEventContext media("m", MediaType::Video, ContentSource::app, std::nullopt, std::nullopt,
                                  std::nullopt, 3);
    const auto mediaCtx = media.eventContext();
    EXPECT_TRUE(mediaCtx["value"].isDouble());
    EXPECT_EQ(contextInt(mediaCtx, "value"), std::nullopt);

    // The same sub-profile is the current one and the only list member, so both the year and the
    // total count appear.
    const SubProfileUser kid("sp", false, true, SubProfileUser::YearOfBirth::available(2015), "K");
    const auto consent = UserConsent::allowTracking(
                             UserDetails("a", UserDetails::AccountType::standard, kid, {kid}, std::nullopt))
                             .analyticsContextInfo();
    EXPECT_TRUE(consent["subProfileYOB"].isInteger());
    EXPECT_TRUE(consent["subProfileTotalCount"].isInteger());
    // An integer is not widened: 2015 asked for as a double is absent.
    EXPECT_EQ(consent["subProfileYOB"].asDouble(), std::nullopt);
    // The flag is a real boolean, not a 0 or 1 count.
    EXPECT_TRUE(consent["hasSubprofile"].isBool());
}
