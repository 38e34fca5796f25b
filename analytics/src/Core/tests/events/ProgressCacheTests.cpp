#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "analytics/src/Core/ProgressCache.hpp"

using namespace analytics;

namespace {
// "interval 30", "duplicate 30" or "invalid", for readable tables.
std::string describe(const ProgressCache::ProgresAmount& a) {
    auto text = [](double v) {
        std::ostringstream s;
        s << v;
        return s.str();
    };
    if (auto m = a.asInterval())
        return "interval " + text(*m);
    if (auto m = a.asDuplicate())
        return "duplicate " + text(*m);
    return a.isInvalid() ? "invalid" : "?";
}

struct Step {
    double position;
    const char* answer;
};
} // namespace

TEST(ProgressCache, TimeMarksInOnePlayback) {
    // One cache through a playback with repeats and seeks back and forth.
    const Step steps[] = {
        {0, "invalid"},
        {29.9, "invalid"},
        {30.0, "interval 30"},
        {30.9, "duplicate 30"},
        {45, "invalid"},
        {59.9, "invalid"},
        {60.5, "interval 60"},
        {61.0, "invalid"},
        {30.2, "duplicate 30"}, // seek back
        {300.99, "interval 300"},
        {600, "interval 600"},
        {1200.6, "interval 1201"}, // rounded: a mark of its own
        {1200.2, "interval 1200"},
        {1200.4, "duplicate 1200"},
        {1800, "invalid"},
        {2400, "interval 2400"},
        {3600, "interval 3600"},
        {3600.5, "invalid"},
        {4200, "invalid"},
        {4800, "interval 4800"},
        {60.9, "duplicate 60"}, // seek back again
        {2400, "duplicate 2400"},
        {-30, "invalid"},
        {std::nan(""), "invalid"},
        {9223372036854775808.0, "invalid"},
    };
    ProgressCache cache;
    for (const auto& s : steps)
        EXPECT_EQ(describe(cache.progressAmount(s.position)), s.answer) << s.position;
    EXPECT_EQ(cache.lastReportedProgress(), 4800);
    EXPECT_EQ(cache.processedProgresses.size(), 9u);
    for (const auto& [k, v] : cache.processedProgresses)
        EXPECT_EQ(k, v);
}

TEST(ProgressCache, BeforeTheHourTheWholeSecondCounts) {
    // Below one hour a mark holds during the whole second that starts at it, the 20- and
    // 40-minute marks rounded; from one hour on only the exact multiple of 1200 counts.
    ProgressCache cache;
    EXPECT_EQ(describe(cache.progressAmount(2400.3)), "interval 2400");
    EXPECT_EQ(describe(cache.progressAmount(2400.5)), "interval 2401");
    EXPECT_EQ(describe(cache.progressAmount(2400.7)), "duplicate 2401");
    EXPECT_EQ(describe(cache.progressAmount(7200.1)), "invalid");
}

TEST(ProgressCache, PercentageMarks) {
    struct Case {
        double position, total;
        const char* answer;
    };
    const Case oneCache[] = {
        {900, 3600, "interval 25"},
        {910, 3600, "duplicate 25"}, // 25.3
        {1188, 3600, "invalid"},     // 33, not a mark
        {1188, 3600, "invalid"},     // and never a duplicate
        {1800, 3600, "interval 50"},
        {2700, 3600, "interval 75"},
        {3420, 3600, "interval 95"},
        {3590, 3600, "invalid"},     // 99.7 rounds to 100
        {3600, 3600, "invalid"},     // at the end
        {3700, 3600, "invalid"},     // past it
        {901, 3600, "duplicate 25"}, // seek back
        {10, 0, "invalid"},
        {-10, 0, "invalid"},
        {-150, -100, "invalid"},
        {std::nan(""), 3600, "invalid"},
        {900, std::nan(""), "invalid"},
    };
    ProgressCache cache;
    for (const auto& c : oneCache)
        EXPECT_EQ(describe(cache.progressPercent(c.position, c.total)), c.answer)
            << c.position << "/" << c.total;
    EXPECT_EQ(cache.processedProgressPercents.size(), 4u);

    // Halves round away from zero: 24.5 is the 25 mark.
    ProgressCache fresh;
    EXPECT_EQ(describe(fresh.progressPercent(882, 3600)), "interval 25");
}

TEST(ProgressCache, KindsAreKeptApartAndClearForgetsBoth) {
    ProgressCache cache;
    EXPECT_EQ(cache.lastReportedProgress(), std::nullopt);
    EXPECT_EQ(describe(cache.progressAmount(30)), "interval 30");
    EXPECT_EQ(describe(cache.progressAmount(60)), "interval 60");
    // The percentage mark 25 and the time mark 30 never collide, nor do 25 s and 25 %.
    EXPECT_EQ(describe(cache.progressPercent(30, 120)), "interval 25");
    EXPECT_EQ(cache.lastReportedProgress(), 60);
    EXPECT_EQ(describe(cache.progressPercent(60, 120)), "interval 50");
    EXPECT_EQ(cache.lastReportedProgress(), 60);

    cache.clear();
    EXPECT_TRUE(cache.processedProgresses.empty());
    EXPECT_TRUE(cache.processedProgressPercents.empty());
    EXPECT_EQ(cache.lastReportedProgress(), std::nullopt);
    EXPECT_EQ(describe(cache.progressAmount(30)), "interval 30");
    EXPECT_EQ(describe(cache.progressPercent(30, 120)), "interval 25");

    // A copy is its own cache.
    ProgressCache copy = cache;
    EXPECT_EQ(describe(copy.progressAmount(60)), "interval 60");
    EXPECT_EQ(describe(cache.progressAmount(60)), "interval 60");
}
