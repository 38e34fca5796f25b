#include "platform/core/Clock.hpp"
#include "platform/core/Date.hpp"
#include "platform/core/Fatal.hpp"
#include "testing/ScopedClock.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace platform;

namespace {

TEST(ManualClockTest, TimeMovesOnlyWhenAdvanced) {
    ManualClock clock(Date(1'700'000'000.0), 50.0);
    EXPECT_TRUE(clock.isManual());
    EXPECT_EQ(clock.monotonicNow(), 50.0);
    EXPECT_EQ(clock.now(), Date(1'700'000'000.0));

    clock.advance(2.5);
    EXPECT_EQ(clock.monotonicNow(), 52.5);
    EXPECT_EQ(clock.now(), Date(1'700'000'002.5));

    // Time never runs backwards, and a NaN step moves nothing.
    clock.advance(-10);
    clock.advance(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(clock.monotonicNow(), 52.5);
    EXPECT_EQ(clock.now(), Date(1'700'000'002.5));

    // A changed device date leaves monotonic time alone (cache ages and timers keep going).
    clock.setDate(Date(0));
    EXPECT_EQ(clock.now(), Date(0));
    EXPECT_EQ(clock.monotonicNow(), 52.5);
    clock.advance(1);
    EXPECT_EQ(clock.now(), Date(1));
    EXPECT_EQ(clock.monotonicNow(), 53.5);
}

TEST(ManualClockTest, ListenersHearEveryAdvanceUntilRemoved) {
    ManualClock clock;
    std::vector<TimeInterval> heard;
    int id = clock.addListener([&] { heard.push_back(clock.monotonicNow()); });
    // A listener may add and remove listeners (dispatch does while waking waits).
    int inner = -1;
    int once = clock.addListener([&] {
        if (inner < 0)
            inner = clock.addListener([] {});
    });
    clock.advance(1);
    clock.removeListener(id);
    clock.removeListener(once);
    clock.removeListener(inner);
    clock.advance(1);
    EXPECT_EQ(heard, (std::vector<TimeInterval>{1001.0}));
}

TEST(SharedClockTest, InstalledClockIsReadByDatesAndNullRestoresTheRealOne) {
    auto manual = std::make_shared<ManualClock>(Date(1'000.0));
    auto scope = testing::scopedClock(manual);
    EXPECT_EQ(Clock::shared(), manual);
    EXPECT_EQ(Date::now(), Date(1'000.0));
    EXPECT_EQ(Date(1'060.0).timeIntervalSinceNow(), 60.0);
    manual->advance(30);
    EXPECT_EQ(Date(1'060.0).timeIntervalSinceNow(), 30.0);
    scope.set(nullptr);
    auto real = Clock::shared();
    ASSERT_TRUE(real);
    EXPECT_FALSE(real->isManual());
    // The real wall clock is well after 2020 and monotonic time does not go back.
    EXPECT_GT(real->now().timeIntervalSince1970(), 1'577'836'800.0);
    const TimeInterval a = real->monotonicNow();
    EXPECT_GE(real->monotonicNow(), a);
}

// A case's clock goes with its scope, also one set inside it, and the clock from before comes
// back as the same object (a fixture's manual clock under a case's own).
TEST(SharedClockTest, AScopedClockGivesBackTheOneFromBefore) {
    auto outer = std::make_shared<ManualClock>(Date(1'000.0));
    auto fixture = testing::scopedClock(outer);
    {
        auto inner = testing::scopedClock(std::make_shared<ManualClock>(Date(2'000.0)));
        EXPECT_EQ(Date::now(), Date(2'000.0));
        inner.set(nullptr);
        EXPECT_FALSE(Clock::shared()->isManual());
    }
    EXPECT_EQ(Clock::shared(), outer);
}

TEST(DateTest, Conversions) {
    const Date d = Date::fromMilliseconds(1'704'450'030'250);
    EXPECT_EQ(d.timeIntervalSince1970(), 1'704'450'030.25);
    EXPECT_EQ(d.millisecondsSince1970(), 1'704'450'030'250);
    EXPECT_EQ(d.addingTimeInterval(-0.25), Date(1'704'450'030.0));
    EXPECT_EQ(d.timeIntervalSince(Date(1'704'450'000.0)), 30.25);
    EXPECT_EQ(Date(10).timeIntervalSince(Date(12)), -2.0);
    EXPECT_LT(Date(1), Date(2));
    EXPECT_EQ(Date(), Date(0));
    EXPECT_EQ(std::hash<Date>{}(Date(5)), std::hash<Date>{}(Date(5)));
}

TEST(FatalDeathTest, PrintsTheFixedMessageAndEndsTheProgram) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(fatal("unable to find bundle named Fonts"),
                 "Fatal error: unable to find bundle named Fonts");
}

} // namespace
