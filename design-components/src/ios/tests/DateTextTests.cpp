/*
 * Pins the wording that tells a reader how long ago an item was dated, in a short and an
 * accessible form. Locale and time zone are overridden for each test, so the expected texts don't
 * depend on the machine. The table cases move the clock, then compare the functions that read it
 * with the one that is handed the current moment. Separate tests cover the shared formatter and
 * the amount strings.
 */
#include <gtest/gtest.h>

#include "design-components/src/ios/DateHelper.hpp"
#include "platform/core/Environment.hpp"
#include "testing/MainQueuePump.hpp"
#include "testing/ProcessWide.hpp"
#include "testing/DebugChecks.hpp"

namespace plume::tests {
namespace {

using platform::Date;

// Tue 2024-03-05 15:07:00 in London (GMT in March, before the clock change).
constexpr double kItem = 1709651220.0;
constexpr double kMinute = 60, kHour = 3600, kDay = 86400;

class DateTexts : public ::testing::MainQueueTest {
protected:
    void SetUp() override {
        MainQueueTest::SetUp();
        auto facts = platform::DeviceFacts::current();
        facts.localeIdentifier = "en_GB";
        facts.timeZoneIdentifier = "Europe/London";
        // Held in an optional because the override must start here, after the base set-up, and not
        // when the fixture is constructed.
        facts_.emplace(testing::scopedDeviceFacts(facts));
    }
    void TearDown() override {
        // Ends the override before the base tears down, the reverse of the order in SetUp.
        facts_.reset();
        MainQueueTest::TearDown();
    }
    std::optional<testing::ScopedDeviceFacts> facts_;
};

struct StampCase {
    const char* name;
    double item;   // the receiver
    double seenAt; // the current moment
    const char* text;
    const char* accessible;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// StampCase; otherwise failures print the struct's raw bytes.
void PrintTo(const StampCase& c, std::ostream* os) {
    *os << c.name;
}

class Stamps : public DateTexts, public ::testing::WithParamInterface<StampCase> {};

TEST_P(Stamps, ReadAsTheStepsSay) {
    const auto& c = GetParam();
    clock_->setDate(Date(c.seenAt));
    EXPECT_EQ(timeStamp(Date(c.item)), c.text);
    EXPECT_EQ(timeStampForAccessibility(Date(c.item)), c.accessible);
    // Takes the current moment as an argument; false selects the short wording, hence c.text.
    EXPECT_EQ(asFormattedTimestamp(Date(c.item), Date(c.seenAt), false), c.text);
}

// 2024-03-05 10:00 and 21:15 in London.
constexpr double k10am = 1709632800.0;
constexpr double k2115 = 1709673300.0;

// Cases sit on both sides of each step. Thirteen hours after 10:00 is 23:00 the same day, so hours
// are kept; thirteen after 21:15 is 10:15 the next day, which gives "Yesterday at". Exactly 86400
// seconds gives a bare "Yesterday", one second more the weekday, and seven full days the date.
INSTANTIATE_TEST_SUITE_P(
    Examples, Stamps,
    ::testing::Values(
        StampCase{"ThirtySecondsAgo", kItem, kItem + 30, "Just now", "Just now"},
        StampCase{"TwoHoursAhead", kItem, kItem - 2 * kHour, "Just now", "Just now"},
        StampCase{"ThreeDaysAhead", kItem, kItem - 3 * kDay, "Just now", "Just now"},
        StampCase{"OneMinuteAgo", kItem, kItem + kMinute, "1m ago", "1 minute ago"},
        StampCase{"FiftyNineMinutesAgo", kItem, kItem + 59 * kMinute, "59m ago", "59 minutes ago"},
        StampCase{"OneHourSameDay", kItem, kItem + kHour, "About 1h ago", "About 1 hour ago"},
        StampCase{"ElevenHoursAcrossMidnight", kItem, kItem + 11 * kHour, "About 11h ago",
                  "About 11 hours ago"},
        StampCase{"ThirteenHoursSameDay", k10am, k10am + 13 * kHour, "About 13h ago", "About 13 hours ago"},
        StampCase{"ThirteenHoursAcrossMidnight", k2115, k2115 + 13 * kHour, "Yesterday at 9:15pm",
                  "Yesterday at 9:15pm"},
        StampCase{"ExactlyADay", kItem, kItem + kDay, "Yesterday", "Yesterday"},
        StampCase{"ADayAndASecond", kItem, kItem + kDay + 1, "Tue at 3:07pm", "Tuesday at 3:07pm"},
        StampCase{"SixDaysTwentyThreeHours", kItem, kItem + 6 * kDay + 23 * kHour, "Tue at 3:07pm",
                  "Tuesday at 3:07pm"},
        StampCase{"SevenDays", kItem, kItem + 7 * kDay, "05 Mar 2024 at 3:07pm", "05 Mar 2024 at 3:07pm"},
        StampCase{"OneMonthOneDay", kItem, kItem + 32 * kDay, "05 Mar 2024 at 3:07pm",
                  "05 Mar 2024 at 3:07pm"},
        StampCase{"OneYear", kItem, kItem + 366 * kDay, "05 Mar 2024 at 3:07pm", "05 Mar 2024 at 3:07pm"},
        StampCase{"MorningTime", kItem - 8 * kHour, kItem - 8 * kHour + 2 * kDay, "Tue at 7:07am",
                  "Tuesday at 7:07am"}),
    [](const auto& info) { return std::string(info.param.name); });

// Thirty days is past the seven-day step, so the call takes the full-date path before the
// formatter is inspected.
TEST_F(DateTexts, TheSharedFormatterKeepsTheFullDateConfiguration) {
    (void)asFormattedTimestamp(Date(kItem), Date(kItem + 30 * kDay));
    auto& shared = DateHelper::dateFormatter();
    EXPECT_EQ(shared.settings().pattern, "dd MMM yyyy' at 'h:mma");
    EXPECT_EQ(shared.amSymbol(), "am");
    EXPECT_EQ(shared.pmSymbol(), "pm");
    EXPECT_EQ(&shared, &DateHelper::dateFormatter());
}

TEST_F(DateTexts, TimeAmounts) {
    EXPECT_EQ(timeAmountString(5, TimeUnit::minute, false), "5m");
    EXPECT_EQ(timeAmountString(3, TimeUnit::hour, false), "3h");
    // Zero takes the singular; of the amounts here only 2 gets the plural.
    EXPECT_EQ(timeAmountString(0, TimeUnit::minute, true), "0 minute");
    EXPECT_EQ(timeAmountString(1, TimeUnit::hour, true), "1 hour");
    EXPECT_EQ(timeAmountString(2, TimeUnit::hour, true), "2 hours");
}

TEST_F(DateTexts, TheSharedFormatterIsMainThreadOnly) {
    VELK_SKIP_WITHOUT_DEBUG_CHECKS();
    // The join matters: destroying a joinable thread would terminate the process without the
    // expected message.
    EXPECT_DEATH(
        {
            std::thread t([] { (void)DateHelper::dateFormatter(); });
            t.join();
        },
        "DateHelper.dateFormatter called off the main thread");
}

} // namespace
} // namespace plume::tests
