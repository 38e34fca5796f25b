/*
 * Checks dates and what surrounds them: RFC 3339 text, day counts, pattern-based formatting, time
 * zones, durations, the process environment and device facts, and errors whose code comes from an
 * enum case. Several tests share one instant and go both ways, from text to seconds since 1970 and
 * back, so a mistake in either direction shows. In the tables of date texts, std::nullopt means
 * that the text must be refused. The environment and device facts are process-wide, so tests
 * replace them through scoped objects and then check that the earlier values are back once the
 * block ends.
 */
#include "platform/core/CivilDate.hpp"
#include "platform/core/DurationFormatter.hpp"
#include "platform/core/Environment.hpp"
#include "platform/core/ErrorCases.hpp"
#include "platform/core/Locale.hpp"
#include "testing/ProcessWide.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

using namespace platform;

namespace {

// Seconds since 1970: 1704067200 for the start of 2024, plus 4 days (345600), 10 hours (36000), 20
// minutes (1200) and 30 seconds.
constexpr double k2024_01_05_10_20_30 = 1704450030.0;

TEST(Rfc3339, ParsesInternetDateTimeWithoutFractions) {
    // An offset is taken off to reach UTC: 11:20:30+01:00 and 04:50:30-05:30 are both 10:20:30Z.
    // The refused texts each break one rule, such as a fraction, a missing zone, an offset without
    // its colon, a lower-case t and z, a day the month lacks, or a trailing space.
    const std::pair<const char*, std::optional<double>> cases[] = {
        {"2024-01-05T10:20:30Z", k2024_01_05_10_20_30},
        {"2024-01-05T11:20:30+01:00", k2024_01_05_10_20_30},
        {"2024-01-05T04:50:30-05:30", k2024_01_05_10_20_30},
        {"1970-01-01T00:00:00Z", 0.0},
        {"2024-02-29T00:00:00Z", 1709164800.0},
        {"1969-12-31T23:59:59Z", -1.0},
        {"2024-01-05T10:20:30.123Z", std::nullopt},
        {"2024-01-05T10:20:30", std::nullopt},
        {"2024-01-05T10:20:30+0100", std::nullopt},
        {"2024-01-05 10:20:30Z", std::nullopt},
        {"2024-01-05t10:20:30z", std::nullopt},
        {"2023-02-29T00:00:00Z", std::nullopt},
        {"2024-13-01T00:00:00Z", std::nullopt},
        {"2024-01-05T24:00:00Z", std::nullopt},
        {"2024-01-05T10:20:30Z ", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        auto d = parseRfc3339(text);
        EXPECT_EQ(d.has_value(), expected.has_value()) << text;
        // A text wrongly refused or accepted has already failed the check above; this guard only
        // keeps an empty optional from being dereferenced.
        if (d && expected) {
            EXPECT_EQ(d->timeIntervalSince1970(), *expected) << text;
        }
    }
    // The writer drops the fraction and does not round: 30.9 seconds still writes as 30.
    EXPECT_EQ(formatRfc3339(Date(k2024_01_05_10_20_30 + 0.9)), "2024-01-05T10:20:30Z");
}

struct RoundTripCase {
    const char* name;
    const char* text;
};

// googletest calls this to show the parameter in its output; without it the struct would be
// printed as raw bytes.
void PrintTo(const RoundTripCase& c, std::ostream* os) {
    *os << c.name;
}

class Rfc3339RoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

// The reader and the writer share one proleptic Gregorian arithmetic: every day, also before
// the Gregorian reform, writes back as it was read.
TEST_P(Rfc3339RoundTrip, WritesBackTheDayItRead) {
    auto d = parseRfc3339(GetParam().text);
    ASSERT_TRUE(d) << GetParam().text;
    EXPECT_EQ(formatRfc3339(*d), GetParam().text);
}

// The last argument turns each case's name into the end of the test's name, so names must be
// unique within the suite and keep to letters and digits.
INSTANTIATE_TEST_SUITE_P(Days, Rfc3339RoundTrip,
                         ::testing::Values(RoundTripCase{"yearZero", "0000-01-01T00:00:00Z"},
                                           RoundTripCase{"leapDayOfYearZero", "0000-02-29T12:00:00Z"},
                                           RoundTripCase{"beforeTheReform", "1582-10-04T23:59:59Z"},
                                           RoundTripCase{"inTheReformsGap", "1582-10-10T00:00:00Z"},
                                           RoundTripCase{"afterTheReform", "1582-10-15T00:00:00Z"},
                                           RoundTripCase{"year1000", "1000-03-01T08:00:00Z"},
                                           RoundTripCase{"noLeapDayIn1900", "1900-03-01T00:00:00Z"},
                                           RoundTripCase{"beforeTheEpoch", "1969-12-31T23:59:59Z"},
                                           RoundTripCase{"leapDay2000", "2000-02-29T00:00:00Z"},
                                           RoundTripCase{"lastSecondOf9999", "9999-12-31T23:59:59Z"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CivilDateTests, DayCountsAndDatesAgreeBothWays) {
    EXPECT_EQ(daysFromCivil(1970, 1, 1), 0);
    // 30 years of 365 days make 10950, the leap days from 1972 to 1996 add 7, and January and
    // February 2000 add 31 + 29, which gives 11017.
    EXPECT_EQ(daysFromCivil(2000, 3, 1), 11017);
    EXPECT_EQ(daysFromCivil(1969, 12, 31), -1);
    EXPECT_EQ(civilFromDays(-1), (CivilDate{1969, 12, 31}));
    // Years are signed numbers with a year zero, so a negative year must survive the trip to a day
    // count and back.
    EXPECT_EQ(civilFromDays(daysFromCivil(-4713, 11, 24)), (CivilDate{-4713, 11, 24}));
    // Ten days of the year 1582 that a Julian-switching calendar skips are ordinary days here.
    EXPECT_EQ(daysFromCivil(1582, 10, 15) - daysFromCivil(1582, 10, 4), 11);
    // Walks every day over more than six full 400-year Gregorian cycles, on both sides of year
    // zero and of 1970. ASSERT stops at the first day that disagrees, where EXPECT could report
    // hundreds of thousands of failures.
    for (std::int64_t days = daysFromCivil(-1, 1, 1); days <= daysFromCivil(2401, 1, 1); days += 1) {
        auto c = civilFromDays(days);
        ASSERT_EQ(daysFromCivil(c.year, c.month, c.day), days);
    }
}

TEST(DateTests, TimesOutsideTheDatesThatCanBeWrittenDoNotBreakTheWriter) {
    // NaN is written as the epoch. For 1e300 only some non-empty text is required, not a
    // particular one. Half a second before 1970 belongs to the previous second, so fractions go
    // down and not toward zero: -0.5 writes as 23:59:59.
    EXPECT_EQ(formatRfc3339(Date(std::nan(""))), "1970-01-01T00:00:00Z");
    EXPECT_FALSE(formatRfc3339(Date(1e300)).empty());
    EXPECT_EQ(formatRfc3339(Date(-0.5)), "1969-12-31T23:59:59Z");
}

TEST(DateFormatterTests, FixedPatternInUtcWithPosixLocale) {
    // The quoted T is literal text, while the unquoted Z is the numeric offset, so UTC appears as
    // +0000 and not as the letter Z.
    DateFormatter f("yyyy-MM-dd'T'HH:mm:ssZ", Locale::posix(), *TimeZone::fromAbbreviation("UTC"));
    EXPECT_EQ(f.string(Date(k2024_01_05_10_20_30)), "2024-01-05T10:20:30+0000");
    // The offset in the text decides the instant, not the formatter's own zone: 12:20:30+0200 read
    // by a UTC formatter is 10:20:30 UTC. The pattern must cover the whole text, so a fraction or
    // trailing words make it fail.
    const std::pair<const char*, std::optional<double>> cases[] = {
        {"2024-01-05T10:20:30+0000", k2024_01_05_10_20_30},
        {"2024-01-05T12:20:30+0200", k2024_01_05_10_20_30},
        {"2024-01-05T10:20:30.123+0000", std::nullopt},
        {"2024-01-05T10:20:30", std::nullopt},
        {"2024-01-05T10:20:30+0000 trailing", std::nullopt},
        {"garbage", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        auto d = f.date(text);
        EXPECT_EQ(d.has_value(), expected.has_value()) << text;
        if (d && expected) {
            EXPECT_EQ(d->timeIntervalSince1970(), *expected) << text;
        }
    }
}

TEST(DateFormatterTests, ZoneLocaleAndCalendarAreExplicit) {
    auto london = *TimeZone::named("Europe/London");
    // With no offset in the pattern, the formatter's zone gives the text its meaning. 1719835200
    // is 12:00 UTC, which London shows as 13:00 in July, and reading 13:00 must take that hour off
    // again. In January London is on UTC and nothing shifts.
    DateFormatter local("yyyy-MM-dd HH:mm:ss", Locale::posix(), london);
    EXPECT_EQ(local.string(Date(1719835200.0)), "2024-07-01 13:00:00"); // summer time
    EXPECT_EQ(local.date("2024-07-01 13:00:00")->timeIntervalSince1970(), 1719835200.0);
    EXPECT_EQ(local.string(Date(1704067200.0)), "2024-01-01 00:00:00");

    DateFormatter words("EEEE d MMMM", Locale("en_GB"), TimeZone::utc());
    EXPECT_EQ(words.string(Date(1704450030.0)), "Friday 5 January");
    DateFormatter german("EEEE d. MMMM", Locale("de_DE"), TimeZone::utc());
    EXPECT_EQ(german.string(Date(1704450030.0)), "Freitag 5. Januar");

    // A Buddhist locale still formats Gregorian years unless asked otherwise.
    DateFormatter thai("yyyy", Locale("th_TH"), TimeZone::utc());
    EXPECT_EQ(thai.string(Date(1704450030.0)), "2024");
    // The calendar changes only when it is passed as the fourth argument; the Buddhist year is 543
    // ahead, so 2024 becomes 2567.
    DateFormatter buddhist("yyyy", Locale("th_TH"), TimeZone::utc(), "buddhist");
    EXPECT_EQ(buddhist.string(Date(1704450030.0)), "2567");
}

TEST(DateFormatterTests, SharedFormatterIsSafeAcrossThreads) {
    // One const formatter serves all four threads, so both string() and date() must be callable at
    // the same time without a lock on the caller's side.
    static const DateFormatter shared("yyyy-MM-dd'T'HH:mm:ssZ", Locale::posix(), TimeZone::utc());
    std::atomic<int> good{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 200; ++i) {
                // Each thread has its own range of times, because i stays below the step of 1000.
                // If one thread's state leaked into another's call, the result would be a
                // different time and the round trip would not be counted.
                double s = k2024_01_05_10_20_30 + t * 1000 + i;
                auto d = shared.date(shared.string(Date(s)));
                if (d && d->timeIntervalSince1970() == s)
                    ++good;
            }
        });
    for (auto& t : threads)
        t.join();
    // Four threads times 200 round trips; the count is read after the joins, when no thread can
    // still add to it.
    EXPECT_EQ(good, 800);
}

TEST(TimeZoneTests, NamesOffsetsAndComponents) {
    EXPECT_FALSE(TimeZone::named("Mars/Olympus"));
    EXPECT_FALSE(TimeZone::fromAbbreviation("XYZ"));
    auto ny = *TimeZone::named("America/New_York");
    // The offset depends on the date asked about: New York is five hours behind in January and
    // four in July.
    EXPECT_EQ(ny.secondsFromGmt(Date(1704450030.0)), -5 * 3600);
    EXPECT_EQ(ny.secondsFromGmt(Date(1719835200.0)), -4 * 3600);
    EXPECT_EQ(TimeZone::fixedOffset(5400).secondsFromGmt(Date(0)), 5400);
    EXPECT_EQ(TimeZone::utc().secondsFromGmt(Date(1719835200.0)), 0);

    auto c = dateComponents(Date(k2024_01_05_10_20_30), TimeZone::utc());
    EXPECT_EQ(c, (DateComponents{2024, 1, 5, 10, 20, 30, 6, 0}));
    // The same instant split in another zone: 10 o'clock UTC less five hours.
    EXPECT_EQ(dateComponents(Date(k2024_01_05_10_20_30), ny).hour, 5);
    EXPECT_EQ(dateFromComponents(c, TimeZone::utc())->timeIntervalSince1970(), k2024_01_05_10_20_30);
    // 30 February is refused and does not roll over into 1 March.
    EXPECT_FALSE(dateFromComponents({2024, 2, 30, 0, 0, 0, 0, 0}, TimeZone::utc()));
}

TEST(DurationFormatterTests, ShortAndSpelledOut) {
    DurationFormatter f;
    f.locale = Locale("en_US");
    // Units are flags joined with a bitwise or. Seconds are not allowed here, so what is left
    // below a minute is dropped without rounding: 59 gives "0 min". 3900 is 1 x 3600 + 5 x 60. A
    // unit that is zero is left out, as in "1 hr", unless nothing else would remain.
    f.allowedUnits = DurationFormatter::hour | DurationFormatter::minute;
    const std::pair<double, const char*> shortCases[] = {
        {3900, "1 hr, 5 min"}, {3600, "1 hr"}, {300, "5 min"},
        {7260, "2 hr, 1 min"}, {59, "0 min"},  {0, "0 min"},
    };
    for (const auto& [seconds, text] : shortCases)
        EXPECT_EQ(f.string(seconds), text) << seconds;
    f.unitsStyle = DurationFormatter::UnitsStyle::spellOut;
    EXPECT_EQ(f.string(3900), "one hour, five minutes");
    EXPECT_EQ(f.string(7320), "two hours, two minutes");
    EXPECT_EQ(f.string(60), "one minute");
    f.unitsStyle = DurationFormatter::UnitsStyle::full;
    EXPECT_EQ(f.string(3900), "1 hour, 5 minutes");
    f.unitsStyle = DurationFormatter::UnitsStyle::abbreviated;
    EXPECT_EQ(f.string(3900), "1h 5m");
    // A negative or NaN duration has no text at all, which differs from zero, whose text is "0
    // min".
    EXPECT_EQ(f.string(-1), std::nullopt);
    EXPECT_EQ(f.string(std::numeric_limits<double>::quiet_NaN()), std::nullopt);
}

TEST(EnvironmentTests, InjectableEnvironmentAndDeviceFacts) {
    {
        auto environment = testing::scopedProcessEnvironment(
            std::map<std::string, std::string>{{"PACKAGE_RESOURCE_BUNDLE_URL", "file:///tmp/x"}});
        EXPECT_EQ(ProcessEnvironment::shared()->value("PACKAGE_RESOURCE_BUNDLE_URL"), "file:///tmp/x");
        // The injected environment replaces the real one and is not laid over it, so HOME is
        // missing even where the system sets it.
        EXPECT_EQ(ProcessEnvironment::shared()->value("HOME"), std::nullopt);
        // Swaps the environment again under the same scoped object, so the end of the block still
        // brings back the one from before the test.
        environment.set(std::make_shared<FixedEnvironment>(
            std::map<std::string, std::string>{{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "de_DE:en"}}));
        // detect() works from the environment just set: the locale comes without its ".UTF-8"
        // ending, and the colon-separated list is split, with de_DE turned into de-DE.
        DeviceFacts detected = DeviceFacts::detect();
        EXPECT_EQ(detected.localeIdentifier, "de_DE");
        EXPECT_EQ(detected.preferredLanguages, (std::vector<std::string>{"de-DE", "en"}));
        EXPECT_FALSE(detected.model.empty());
    }
    EXPECT_EQ(ProcessEnvironment::shared()->value("PACKAGE_RESOURCE_BUNDLE_URL"),
              SystemEnvironment().value("PACKAGE_RESOURCE_BUNDLE_URL"));

    // Taken before the override, so the checks after the block can compare with whatever this
    // machine reports.
    auto before = DeviceFacts::current();
    {
        auto installed = testing::scopedDeviceFacts(DeviceFacts{"iPhone15,2", "iOS", "17.4", "en_GB", {"en-GB"}, "Europe/London"});
        EXPECT_EQ(Locale::current().identifier(), "en_GB");
        EXPECT_EQ(Locale::current().languageCode(), "en");
        EXPECT_EQ(Locale::current().regionCode(), "GB");
        EXPECT_EQ(TimeZone::current().identifier(), "Europe/London");
    }
    EXPECT_EQ(DeviceFacts::current().model, before.model);
    EXPECT_EQ(DeviceFacts::current().localeIdentifier, before.localeIdentifier);
}

// The data read on a thread of its own while questions are asked meanwhile: every answer is the
// one a locale gives without it.
TEST(EnvironmentTests, LocaleDataLoadedInBackgroundAnswersAsWithout) {
    const Locale british("en_GB"), german("de-DE"), posix = Locale::posix();
    // The questions that follow may run while the data is still loading. The join then makes sure
    // that the last two are asked after loading has ended.
    auto loading = british.loadInBackground();
    EXPECT_EQ(british.languageCode(), "en");
    EXPECT_EQ(german.regionCode(), "DE");
    loading.join();
    EXPECT_EQ(british.regionCode(), "GB");
    EXPECT_EQ(posix.languageCode(), "en");
}

// An error type supplies only its domain and the index of its case; CaseError builds the rest from
// these. The type passes itself as the template argument so that the base can reach both.
class CaseSampleError : public CaseError<CaseSampleError> {
public:
    static constexpr std::string_view errorDomain = "CoreSearch.CoreSearchError";
    // The order matters: a case's position, counted from zero, becomes the error's code, so moving
    // a case changes the code.
    enum class Case { serverError, general };
    explicit CaseSampleError(Case c) : case_(c) {}
    std::size_t caseIndex() const { return static_cast<std::size_t>(caseIndexOf(case_)); }

private:
    Case case_;
};

TEST(ErrorCasesTests, DomainAndCaseIndexAsCode) {
    Error e = CaseSampleError(CaseSampleError::Case::general);
    EXPECT_EQ(e.domain(), "CoreSearch.CoreSearchError");
    EXPECT_EQ(e.code(), 1);
    EXPECT_EQ(e.localizedDescription(),
              "The operation couldn\u2019t be completed. (CoreSearch.CoreSearchError error 1.)");
    // For a variant the index is that of the alternative it holds; the string comes second, hence
    // 1.
    EXPECT_EQ(caseIndexOf(std::variant<int, std::string>(std::string("x"))), 1);
}

} // namespace

TEST(DateFormatterTests, AmPmSymbolsAndPatternCanBeChangedLater) {
    DateFormatter f("h:mma", Locale("en_GB"), TimeZone::utc());
    const Date afternoon(1704467220.0); // 2024-01-05 15:07:00Z
    const Date morning(1704438420.0);   // 2024-01-05 07:07:00Z
    EXPECT_EQ(f.amSymbol(), "am");      // en_GB's own symbols
    f.setAmSymbol("AM!");
    f.setPmSymbol("PM!");
    EXPECT_EQ(f.string(afternoon), "3:07PM!");
    EXPECT_EQ(f.string(morning), "7:07AM!");
    EXPECT_EQ(f.amSymbol(), "AM!");
    f.setDateFormat("dd MMM yyyy' at 'h:mma");
    EXPECT_EQ(f.string(afternoon), "05 Jan 2024 at 3:07PM!"); // the symbols survive a new pattern
    EXPECT_EQ(f.settings().pattern, "dd MMM yyyy' at 'h:mma");
    DateFormatter copy(f);
    EXPECT_EQ(copy.string(morning), "05 Jan 2024 at 7:07AM!");

    DateFormatter us("h:mma", Locale("en_US"), TimeZone::utc());
    EXPECT_EQ(us.pmSymbol(), "PM");
    us.setPmSymbol("pm");
    EXPECT_EQ(us.string(afternoon), "3:07pm");
    EXPECT_EQ(us.string(morning), "7:07AM"); // only the symbol that was set changes
}

namespace platform {
// googletest finds PrintTo through the namespace of the argument's type, so this one has to stand
// in platform and not in the unnamed namespace.
void PrintTo(const DateComponents& d, std::ostream* os) {
    *os << d.year << "y " << d.month << "mo " << d.day << "d " << d.hour << "h " << d.minute << "m "
        << d.second << "s";
}
} // namespace platform

struct DifferenceCase {
    const char* name;
    double from, to;
    DateComponents expected; // year, month, day, hour, minute, second
};
void PrintTo(const DifferenceCase& c, std::ostream* os) {
    *os << c.name;
}

class CalendarDifference : public ::testing::TestWithParam<DifferenceCase> {};

TEST_P(CalendarDifference, IsOneCombinedDifferenceLargestFieldFirst) {
    const auto& c = GetParam();
    // The zone matters because days, months and years are counted on London's calendar and not as
    // fixed numbers of seconds.
    auto d = dateComponentsDifference(Date(c.from), Date(c.to), *TimeZone::named("Europe/London"));
    ASSERT_TRUE(d);
    EXPECT_EQ(*d, c.expected);
}

constexpr double k2024_03_05_15_07 = 1709651220.0; // Tue 2024-03-05 15:07:00 (GMT)
// Larger fields are used up first: from 4 February one month leads to 4 March, and one more day to
// 5 March. A part of a second is dropped, so 30.5 gives 30. When the end comes before the start,
// each field that is not zero is negative: -7260 seconds is -2 hours and -1 minute.
INSTANTIATE_TEST_SUITE_P(
    Cases, CalendarDifference,
    ::testing::Values(
        DifferenceCase{"Same", k2024_03_05_15_07, k2024_03_05_15_07, {}},
        DifferenceCase{"OneDayThreeHoursFiveMinutes",
                       k2024_03_05_15_07,
                       k2024_03_05_15_07 + 86400 + 3 * 3600 + 5 * 60,
                       {0, 0, 1, 3, 5, 0}},
        DifferenceCase{
            "ThirtySecondsAndAHalf", k2024_03_05_15_07, k2024_03_05_15_07 + 30.5, {0, 0, 0, 0, 0, 30}},
        DifferenceCase{"OneMonthOneDay",
                       k2024_03_05_15_07 - (29 + 1) * 86400.0,
                       k2024_03_05_15_07,
                       {0, 1, 1, 0, 0, 0}}, // 4 Feb to 5 Mar in a leap year
        DifferenceCase{"OneYear",
                       k2024_03_05_15_07 - 366 * 86400.0 /* back over 29 Feb */,
                       k2024_03_05_15_07,
                       {1, 0, 0, 0, 0, 0}},
        DifferenceCase{
            "FutureIsNegative", k2024_03_05_15_07, k2024_03_05_15_07 - 2 * 3600 - 60, {0, 0, 0, -2, -1, 0}},
        // Across the spring change (31 Mar 2024, 01:00 -> 02:00): a calendar day is 23 hours.
        DifferenceCase{"CalendarDayAcrossClockChange",
                       1711756800.0 /* 30 Mar 00:00 GMT */,
                       1711756800.0 + 47 * 3600 /* 1 Apr 00:00 BST */,
                       {0, 0, 2, 0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });
namespace {

TEST(DistantDates, AreTheFirstDaysOfYearOneAndYear4001) {
    // Dividing by 86400 gives days since 1970, -719162 for the first day of year one. The cast
    // cuts toward zero, so the check fixes the day and not the exact second.
    const auto past = platform::civilFromDays(
        static_cast<std::int64_t>(platform::Date::distantPast().timeIntervalSince1970() / 86400));
    const auto future = platform::civilFromDays(
        static_cast<std::int64_t>(platform::Date::distantFuture().timeIntervalSince1970() / 86400));
    EXPECT_EQ(past, (platform::CivilDate{1, 1, 1}));
    EXPECT_EQ(future, (platform::CivilDate{4001, 1, 1}));
    EXPECT_LT(platform::Date::distantPast(), platform::Date(0));
    EXPECT_GT(platform::Date::distantFuture(), platform::Date::now());
}

} // namespace
