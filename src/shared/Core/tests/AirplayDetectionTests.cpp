/*
 * Checks AirPlay detection by setting the outputs of the shared audio session and asking
 * isAirPlayActive(). The parameterized cases cover single, mixed and empty routes, and a separate
 * test changes the route between two questions. The session is shared by the whole process, so
 * each test must leave the built-in speaker as the route.
 */
#include <ostream>

#include <gtest/gtest.h>

#include "platform/media/AudioSession.hpp"
#include "src/shared/Core/AirplayDetection.hpp"

using namespace platform::media;

namespace {

struct RouteCase {
    const char* name;
    std::vector<AudioSessionPortDescription> outputs;
    bool airPlay;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the raw
// bytes of the struct.
void PrintTo(const RouteCase& c, std::ostream* os) {
    *os << c.name;
}

class AirplayRoute : public ::testing::TestWithParam<RouteCase> {
protected:
    // Runs after a failed expectation too, so an AirPlay route of one case does not reach the
    // next.
    void TearDown() override {
        AudioSession::sharedInstance()->setRouteOutputs({{AudioSessionPortBuiltInSpeaker, "Speaker"}});
    }
};

} // namespace

TEST_P(AirplayRoute, CountsOnlyAnAirPlayOutput) {
    AudioSession::sharedInstance()->setRouteOutputs(GetParam().outputs);
    EXPECT_EQ(tovix::AirplayDetection::isAirPlayActive(), GetParam().airPlay);
}

// The last argument makes each case's name part of its test name, so the names must be unique and
// hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, AirplayRoute,
    ::testing::Values(RouteCase{"BuiltInSpeaker", {{AudioSessionPortBuiltInSpeaker, "Speaker"}}, false},
                      RouteCase{"AirPlayBesideAnother",
                                {{AudioSessionPortHDMI, "TV"}, {AudioSessionPortAirPlay, "Living room"}},
                                true},
                      RouteCase{"AirPlayAlone", {{AudioSessionPortAirPlay, "Kitchen"}}, true},
                      RouteCase{"NoOutputs", {}, false},
                      RouteCase{"OtherPorts",
                                {{AudioSessionPortHeadphones, "Wired"},
                                 {AudioSessionPortBluetoothA2DP, "Buds"},
                                 {"CarAudio", "Car"}},
                                false},
                      // Port types are compared as exact texts.
                      RouteCase{"LowerCaseIsAnotherPort", {{"airplay", "Named AirPlay"}}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AirplayDetectionTest, FollowsTheRouteAsItChanges) {
    auto session = AudioSession::sharedInstance();
    session->setRouteOutputs({{AudioSessionPortAirPlay, "Kitchen"}});
    EXPECT_TRUE(tovix::AirplayDetection::isAirPlayActive());
    // Ends on the speaker, since this test has no fixture to restore the route.
    session->setRouteOutputs({{AudioSessionPortBuiltInSpeaker, "Speaker"}});
    EXPECT_FALSE(tovix::AirplayDetection::isAirPlayActive());
}
