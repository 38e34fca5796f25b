// Captions and audio description follow the device; the server-time offset of each activation.
#include <gtest/gtest.h>

#include <ostream>

#include "platform/ui/Environment.hpp"
#include "src/ios/Application/Core/tests/AppTestSupport.hpp"

namespace apptest {
namespace {

using platform::ui::AccessibilitySetting;

// Inputs and result of one start: system is the device's preference, lastKnown is the device value
// saved before this start, inApp is the viewer's saved track choice, and expectedTrack is that
// choice after the sync.
struct AudioCase {
    const char* name;
    bool system;
    bool lastKnown;
    bool inApp;
    bool expectedTrack;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// the struct. A failure then shows the case name.
void PrintTo(const AudioCase& c, std::ostream* os) { *os << c.name; }
class AudioDescriptionSyncTest : public AppTest, public ::testing::WithParamInterface<AudioCase> {};

TEST_P(AudioDescriptionSyncTest, AtStart) {
    const auto& c = GetParam();
    // The device value and both stored values have to be in place before start(), because the sync
    // reads them there.
    platform::ui::Environment::shared()->set(AccessibilitySetting::audioDescriptionPreferred, c.system);
    storage_->setLastKnownAudioDescriptionSystemSetting(c.lastKnown);
    storage_->setAudioDescriptionTrack(c.inApp);
    auto coordinator = makeCoordinator();
    coordinator->start();
    EXPECT_EQ(storage_->audioDescriptionTrack(), c.expectedTrack);
    // Whatever happens to the track, the stored device value must end up equal to the current one,
    // so that the next start can tell a change from a steady state.
    EXPECT_EQ(storage_->lastKnownAudioDescriptionSystemSetting(), c.system);
}

// The third and fourth rows differ only in lastKnown. With the device off and the track on, true
// means the device was switched off since, so the track is cleared; false means the viewer chose
// it, so it stays. Row names become test names and must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Sync, AudioDescriptionSyncTest,
    ::testing::Values(AudioCase{"SystemOnSetsIt", true, false, false, true},
                      AudioCase{"SystemOnKeepsIt", true, true, true, true},
                      AudioCase{"SystemTurnedOffClearsIt", false, true, true, false},
                      AudioCase{"SystemStaysOffKeepsTheViewersOn", false, false, true, true},
                      AudioCase{"SystemStaysOffKeepsTheViewersOff", false, false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct CaptionCase {
    const char* name;
    bool system;
    bool inApp;
    bool expected;
};
void PrintTo(const CaptionCase& c, std::ostream* os) { *os << c.name; }
class CaptionSyncTest : public AppTest, public ::testing::WithParamInterface<CaptionCase> {};

TEST_P(CaptionSyncTest, AtStart) {
    const auto& c = GetParam();
    platform::ui::Environment::shared()->set(AccessibilitySetting::closedCaptioningEnabled, c.system);
    storage_->setClosedCaptions(c.inApp);
    auto coordinator = makeCoordinator();
    coordinator->start();
    EXPECT_EQ(storage_->closedCaptions(), c.expected);
}

// At start the device can only turn captions on. Off in the system leaves the stored choice alone,
// so there is no last-known value to compare here.
INSTANTIATE_TEST_SUITE_P(Sync, CaptionSyncTest,
                         ::testing::Values(CaptionCase{"SystemOnTurnsItOn", true, false, true},
                                           CaptionCase{"SystemOffLeavesTheViewersOn", false, true, true},
                                           CaptionCase{"SystemOffLeavesTheViewersOff", false, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AppTest, DeviceSettingChangesApplyAtOnce) {
    // start() is not called: the changes below must take effect with the coordinator merely
    // created and kept alive.
    auto coordinator = makeCoordinator();
    auto env = platform::ui::Environment::shared();
    storage_->setClosedCaptions(true);
    // Switched on first so that the next line is a real change from on to off, which clears the
    // viewer's choice, unlike finding the device off at start.
    env->set(AccessibilitySetting::closedCaptioningEnabled, true);
    env->set(AccessibilitySetting::closedCaptioningEnabled, false);
    EXPECT_FALSE(storage_->closedCaptions()) << "turning the switch off clears it";
    env->set(AccessibilitySetting::audioDescriptionPreferred, true);
    EXPECT_TRUE(storage_->audioDescriptionTrack());
    EXPECT_TRUE(storage_->lastKnownAudioDescriptionSystemSetting());
    env->set(AccessibilitySetting::audioDescriptionPreferred, false);
    EXPECT_FALSE(storage_->audioDescriptionTrack());
    EXPECT_FALSE(storage_->lastKnownAudioDescriptionSystemSetting());
}

struct TimeCase {
    const char* name;
    const char* answer;
    double expected;
};
void PrintTo(const TimeCase& c, std::ostream* os) { *os << c.name; }
class ServerTimeTest : public AppTest, public ::testing::WithParamInterface<TimeCase> {};

TEST_P(ServerTimeTest, StoresServerMinusDevice) {
    // The device time the answers are measured against: 1767225603.5 minus 1767225600 gives 3.5,
    // and 1767225590 minus 1767225600 gives -10.
    clock_->setDate(platform::Date(1'767'225'600.0));
    // A marker that no row expects. The second wait below ends when the stored offset stops being
    // -99, so a row expecting -99 would time out.
    storage_->setServerTimeOffset(-99);
    server_.route("GET", "/api/v2/time", testing::ScriptedResponse::text(200, GetParam().answer));
    auto coordinator = makeCoordinator();
    coordinator->fetchServerTime();
    ASSERT_TRUE(runUntil([&] { return !server_.requests().empty(); }));
    ASSERT_TRUE(runUntil([&] { return storage_->serverTimeOffset() != -99; }));
    EXPECT_DOUBLE_EQ(storage_->serverTimeOffset(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Time, ServerTimeTest,
                         ::testing::Values(TimeCase{"Ahead", "1767225603.5", 3.5},
                                           TimeCase{"Behind", "1767225590", -10}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AppTest, FailedServerTimeKeepsTheOffset) {
    storage_->setServerTimeOffset(2);
    server_.route("GET", "/api/v2/time", testing::ScriptedResponse::text(500, "no"));
    auto coordinator = makeCoordinator();
    coordinator->fetchServerTime();
    // A failure writes nothing that could be waited for. The test waits for the request to arrive,
    // then drains the remaining work, and only then checks that the earlier 2 is still there.
    ASSERT_TRUE(runUntil([&] { return !server_.requests().empty(); }));
    runUntilIdle();
    EXPECT_EQ(storage_->serverTimeOffset(), 2);
}

} // namespace
} // namespace apptest
