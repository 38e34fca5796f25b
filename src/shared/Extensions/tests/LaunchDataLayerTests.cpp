// The launch data layer signed in and out, production and not; the time-zone text; the
// audience-survey key.
#include <gtest/gtest.h>

#include <ostream>

#include "analytics/src/IPSOS/IPSOSSettings.hpp"
#include "platform/core/Clock.hpp"
#include "src/shared/Core/Profiles.hpp"
#include "src/shared/Core/tests/CoreScopes.hpp"
#include "src/shared/Extensions/AppLaunchEventAnalyticsGTM.hpp"
#include "src/shared/Extensions/IPSOSContext.hpp"
#include "src/shared/Extensions/TimeZoneDataLayer.hpp"
#include "src/shared/Protocols/tests/ScreenAnalyticsSupport.hpp"
#include "testing/ScopedValue.hpp"
#include "testing/MainQueuePump.hpp"

namespace {

using namespace tovix;

// Each row pairs the inputs, a configured environment and a user ID that may both be absent, with
// the two texts expected to vary between rows; the other four entries are the same in every row.
struct LaunchCase {
    const char* name;
    std::optional<std::string> environmentId;
    std::optional<std::string> userId;
    const char* environment;
    const char* userState;
};
// GoogleTest finds this by argument-dependent lookup and prints the row's name in a failure
// instead of its raw bytes.
void PrintTo(const LaunchCase& c, std::ostream* os) {
    *os << c.name;
}

class LaunchDataLayer : public ::testing::TestWithParam<LaunchCase> {
protected:
    // What a case installs goes back with the scope.
    void SetUp() override { userId_.emplace(coretest::scopedUserIdLookup()); }
    void TearDown() override { userId_.reset(); }
    // Optional because the scope has to begin in SetUp and end in TearDown, not with the fixture
    // object's own lifetime.
    std::optional<coretest::ScopedLookup> userId_;
};

TEST_P(LaunchDataLayer, SixTextEntries) {
    const auto& c = GetParam();
    // Installed before the description is built, so the case's ID is seen whenever the lookup is
    // read. The lambda owns a copy of the ID and does not depend on the parameter.
    Profiles::setUserIdLookup([id = c.userId] { return id; });
    const AppLaunchEventAnalyticsGTM gtm(*platform::Url::parse("tovix://show/harbour-days?utm_src=mail"),
                                         screentest::config(c.environmentId));
    // The comparison covers the whole map, so an extra or missing entry fails as well as a wrong
    // value.
    platform::AnyMap expected;
    expected.set("a_environment", c.environment);
    expected.set("a_platform", "ios");
    expected.set("a_generatorName", "tovix");
    expected.set("a_generatorVersion", VelkConfig::settingsAppVersion());
    expected.set("d_contentSource", "tovix");
    expected.set("u_userid", c.userState);
    const auto context = gtm.appAnalyticsContext();
    EXPECT_EQ(context, expected);
    for (const auto& [key, value] : context) {
        EXPECT_TRUE(value.asString()) << key;
        // The launch URL's host and path must not leak into any entry; "harbour" occurs in the
        // link and in none of the expected texts.
        EXPECT_EQ(value.asString()->find("harbour"), std::string::npos) << key;
        // A signed-in user is reported by state alone, so no entry may equal the ID itself. Signed
        // out, there is no ID to compare with.
        if (c.userId) {
            EXPECT_NE(value.asString(), c.userId) << key;
        }
    }
    // Only the description is read, never the launch context it is asked on.
    const analytics::AppLaunchEventContext other(analytics::AppLaunchMethod::appIcon, "elsewhere",
                                                 std::nullopt, {{"custom", platform::AnyValue("x")}});
    EXPECT_EQ(contextInfo(other, gtm), expected);
}

// An absent environment counts as production, while "staging" and "test" both read "non
// production". The presence of an ID, not its content, decides the user state: the empty ID in the
// staging row still gives "authenticated". The names become part of the test names, so they must
// be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, LaunchDataLayer,
    ::testing::Values(
        LaunchCase{"SignedOutProduction", std::nullopt, std::nullopt, "production", "guest"},
        LaunchCase{"SignedInProduction", "production", "gigya-uid-1", "production", "authenticated"},
        LaunchCase{"SignedInWithEmptyIdStaging", "staging", "", "non production", "authenticated"},
        LaunchCase{"SignedOutTest", "test", std::nullopt, "non production", "guest"}),
    [](const auto& info) { return std::string(info.param.name); });

struct ZoneCase {
    const char* name;
    int seconds;
    const char* expected;
};
void PrintTo(const ZoneCase& c, std::ostream* os) {
    *os << c.name;
}
class DataLayerTimeZone : public ::testing::TestWithParam<ZoneCase> {};

TEST_P(DataLayerTimeZone, OffsetText) {
    EXPECT_EQ(dataLayerFormatted(platform::TimeZone::fixedOffset(GetParam().seconds)), GetParam().expected);
}

// Hours are written without padding: 34200 s is 9 h 30 min, so "+9:30". Zero minutes read "00", as
// in 36000 s giving "+10:00", but 3900 s is 1 h 5 min and gives "+1:5".
INSTANTIATE_TEST_SUITE_P(
    Offsets, DataLayerTimeZone,
    ::testing::Values(ZoneCase{"PlusTen", 36000, "+10:00"}, ZoneCase{"PlusNineAndHalf", 34200, "+9:30"},
                      ZoneCase{"PlusFiveFortyFive", 20700, "+5:45"}, ZoneCase{"MinusThree", -10800, "-3:00"},
                      ZoneCase{"MinusThreeAndHalf", -12600, "-3:30"}, ZoneCase{"Gmt", 0, "0:00"},
                      ZoneCase{"PlusHalf", 1800, "0:30"}, ZoneCase{"MinusHalf", -1800, "0:30"},
                      ZoneCase{"SingleDigitMinutesWithoutLeadingZero", 3900, "+1:5"}),
    [](const auto& info) { return std::string(info.param.name); });

// The base fixture supplies clock_, which lets a case choose the moment the offset is taken for.
class DataLayerTimeZoneAtMoment : public testing::MainQueueTest {};

// One zone must give two texts as the clock moves, which shows that the offset belongs to the
// clock's present moment and not to the zone alone.
TEST_F(DataLayerTimeZoneAtMoment, DaylightSavingAtTheClocksMoment) {
    const auto sydney = platform::TimeZone::named("Australia/Sydney");
    ASSERT_TRUE(sydney);
    clock_->setDate(platform::Date(1704067200)); // 1 January 2024: daylight saving
    EXPECT_EQ(dataLayerFormatted(*sydney), "+11:00");
    clock_->setDate(platform::Date(1719792000)); // 1 July 2024: standard time
    EXPECT_EQ(dataLayerFormatted(*sydney), "+10:00");
}

TEST(IPSOSContextKey, TheSurveySettingsKeyReadOnce) {
    // Copied, not bound by reference, so the later comparison is against the text as it was before
    // the settings are replaced.
    const std::string key = IPSOSContext::apiKey();
    EXPECT_EQ(key, analytics::IPSOSSettings::current().apiKey);
    EXPECT_EQ(key.size(), 36u);
    auto other = analytics::IPSOSSettings::current();
    other.apiKey = "00000000-0000-4000-8000-000000000000";
    // Put back when the case ends: the next case (or pass) reads the settings it found.
    const auto settings = testing::scopedCurrent(other);
    // Replacing the current settings after the first read must leave the key unchanged.
    EXPECT_EQ(IPSOSContext::apiKey(), key);
    // Equal addresses show that the calls return a reference to one stored string, not a fresh
    // copy each time.
    EXPECT_EQ(&IPSOSContext::apiKey(), &IPSOSContext::apiKey());
}

} // namespace
