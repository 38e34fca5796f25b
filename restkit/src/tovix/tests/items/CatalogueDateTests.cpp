/*
 * Compares parseCatalogueDate with a reference formatter over a table of zones and texts, then
 * checks that it follows a change of the device's zone. The parser is given only the text; the
 * zone comes from a DeviceFactsScope, which must therefore be alive while a text is parsed.
 */
#include "restkit/src/tovix/Time/CatalogueDate.hpp"

#include <gtest/gtest.h>

#include "platform/core/Locale.hpp"
#include "restkit/src/tovix/tests/items/ItemsTestSupport.hpp"

using restkit::parseCatalogueDate;

namespace {

// The catalogue's dates read directly must be what a strict ICU formatter of the pattern
// reads, in the device's zone: transitions, invalid days and the calendar's edges included.
struct ZoneTexts {
    const char* zone;
    std::vector<const char*> texts;
};

// No expected values are listed, as the reference formatter decides them. London's clocks skip
// from 01:00 to 02:00 on 2023-03-26 and repeat that hour on 2023-10-29; 2000 is a leap year and
// 2100 is not.
const ZoneTexts kCases[] = {
    {"Europe/London",
     {"2023-03-26 00:59:59", "2023-03-26 01:00:00", "2023-03-26 01:30:00", "2023-03-26 02:00:00",
      "2023-10-29 00:59:59", "2023-10-29 01:00:00", "2023-10-29 01:30:00", "2023-10-29 02:00:00",
      "2023-05-01 19:30:00", "1970-01-01 00:00:00", "1969-12-31 23:59:59"}},
    {"Australia/Sydney",
     {"2023-04-02 01:59:59", "2023-04-02 02:00:00", "2023-04-02 02:30:00", "2023-04-02 03:00:00",
      "2023-10-01 01:59:59", "2023-10-01 02:00:00", "2023-10-01 02:30:00", "2023-10-01 03:00:00"}},
    {"America/New_York", {"2024-03-10 02:30:00", "2024-11-03 01:30:00", "2024-02-29 12:00:00"}},
    {"Asia/Kolkata", {"2024-01-01 00:00:00", "1945-10-14 23:30:00"}},
    {"UTC",
     {"2024-02-29 10:00:00", "2023-02-29 10:00:00", "2100-02-29 10:00:00", "2000-02-29 10:00:00",
      "2023-04-31 10:00:00", "2023-04-30 24:00:00", "2023-04-30 23:60:00", "2023-04-30 23:59:60",
      "2023-00-10 10:00:00", "2023-01-00 10:00:00", "2023-12-31 23:59:59", "9999-12-31 23:59:59",
      "1583-01-01 00:00:00", "1582-10-10 12:00:00", "1000-06-15 12:00:00", "0000-01-01 00:00:00"}},
    {"No/Such_Zone", {"2023-05-01 19:30:00"}},
};

} // namespace

TEST(CatalogueDate, ReadsAsTheStrictFormatterOfThePatternDoes) {
    for (const auto& c : kCases) {
        // Must come before the formatter, which takes TimeZone::current() when it is built.
        itemstest::DeviceFactsScope device("en_GB", c.zone);
        const platform::DateFormatter reference("yyyy-MM-dd HH:mm:ss", platform::Locale::posix(),
                                                platform::TimeZone::current(), "gregorian");
        for (const char* text : c.texts) {
            const auto expected = reference.date(text);
            const auto read = parseCatalogueDate(text);
            // A text refused by both sides counts as agreement. ASSERT ends the test on a
            // mismatch, so read is not dereferenced empty below.
            ASSERT_EQ(read.has_value(), expected.has_value()) << c.zone << " " << text;
            if (expected) {
                EXPECT_EQ(read->timeIntervalSince1970(), expected->timeIntervalSince1970())
                    << c.zone << " " << text;
            }
        }
    }
}

TEST(CatalogueDate, FollowsAChangeOfTheDevicesZone) {
    const char* text = "2023-05-01 19:30:00";
    std::optional<platform::Date> sydney, london;
    {
        itemstest::DeviceFactsScope device("en_AU", "Australia/Sydney");
        sydney = parseCatalogueDate(text);
    }
    {
        itemstest::DeviceFactsScope device("en_GB", "Europe/London");
        london = parseCatalogueDate(text);
    }
    ASSERT_TRUE(sydney && london);
    // Sydney is at UTC+10 on this date, so 19:30 there is 09:30 UTC. London is at UTC+1, giving
    // 18:30 UTC, 32400 seconds later.
    EXPECT_EQ(sydney->timeIntervalSince1970(), 1682933400);
    EXPECT_EQ(london->timeIntervalSince1970(), 1682965800);
}
