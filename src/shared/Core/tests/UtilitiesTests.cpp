// The delayed call's time conversion, the user agent of the device type, the packaged JSON
// reader and the joined requests.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <thread>

#include "src/shared/Core/VelkUtil.hpp"
#include "src/shared/Core/tests/CoreTestSupport.hpp"
#include "testing/CaseNames.hpp"
#include "testing/ProcessWide.hpp"

namespace {

using namespace tovix;

struct NanosecondCase {
    const char* name;
    double seconds;
    std::int64_t nanoseconds;
};
void PrintTo(const NanosecondCase& c, std::ostream* os) { *os << c.name; }

class DelayNanoseconds : public ::testing::TestWithParam<NanosecondCase> {};

TEST_P(DelayNanoseconds, TruncatesTowardZero) {
    EXPECT_EQ(delayNanoseconds(GetParam().seconds), GetParam().nanoseconds);
}

INSTANTIATE_TEST_SUITE_P(Delays, DelayNanoseconds,
                         ::testing::Values(NanosecondCase{"zero", 0, 0},
                                           NanosecondCase{"settle", 0.3, 300'000'000},
                                           NanosecondCase{"two seconds", 2.0, 2'000'000'000},
                                           NanosecondCase{"fraction of a nanosecond", 2.9e-9, 2},
                                           NanosecondCase{"below one nanosecond", 1e-10, 0},
                                           NanosecondCase{"negative", -0.5, -500'000'000}),
                         testing::RowName{});

TEST(DelayDeathTest, ATimeThatFitsNoNanosecondCountStops) {
    for (double seconds : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), 1e10})
        EXPECT_DEATH(delayNanoseconds(seconds), "nanoseconds") << seconds;
}

class UtilitiesTest : public coretest::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        platform::DeviceFacts facts = platform::DeviceFacts::current();
        facts.model = "arm64";
        facts.systemName = "Linux";
        facts.systemVersion = "6.1.0";
        facts_.emplace(testing::scopedDeviceFacts(facts));
        folder_.write("app/Resources/Info.plist",
                      "<plist><dict><key>CFBundleDisplayName</key><string>Tovix</string>"
                      "<key>CFBundleVersion</key><string>77</string>"
                      "<key>CFBundleShortVersionString</key><string>5.1.0</string></dict></plist>");
        folder_.write("app/Resources/Rails.json", R"({"not": "checked")");
        folder_.write("app/Resources/Empty.json", "");
        useMainBundle(folder_.path() / "app");
    }
    void TearDown() override {
        facts_.reset();
        CoreTest::TearDown();
    }
    std::optional<testing::ScopedDeviceFacts> facts_;
};

TEST_F(UtilitiesTest, TheDeviceTypeSendsTheSameUserAgent) {
    EXPECT_EQ(VelkUtil::tovixUserAgent(), "Tovix/5.1.0 (77)/arm64/Linux (6.1.0)");
    EXPECT_EQ(UIDevice::tovixUserAgent(), VelkUtil::tovixUserAgent());
    useMainBundle(std::nullopt);
    EXPECT_EQ(UIDevice::tovixUserAgent(), VelkUtil::tovixUserAgent());
}

TEST_F(UtilitiesTest, PackagedJsonIsReadAsBytesByNameWithoutExtension) {
    auto rails = VelkUtil::loadJson("Rails");
    ASSERT_TRUE(rails);
    EXPECT_EQ(rails.value().toString(), R"({"not": "checked")") << "the bytes are not parsed";
    auto empty = VelkUtil::loadJson("Empty");
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty.value().toString(), "");
    for (const char* name : {"Rails.json", "Missing", "", "../Resources/Rails"}) {
        auto r = VelkUtil::loadJson(name);
        ASSERT_FALSE(r) << name;
        EXPECT_EQ(r.error(), JsonError::invalidJsonFile) << name;
    }
}

TEST_F(UtilitiesTest, JoinedRequestsCompleteOnTheMainQueueOnceAllHaveLeft) {
    std::vector<int> calls;
    int completions = 0;
    std::vector<std::thread> workers;
    std::vector<VelkUtil::Request> requests;
    for (int i = 0; i < 3; ++i)
        requests.push_back([&, i](const std::shared_ptr<platform::dispatch::DispatchGroup>& group) {
            calls.push_back(i);
            group->enter();
            workers.emplace_back([group] { group->leave(); });
        });
    VelkUtil::combineMultipleRequestAndUpdateView(requests, [&] {
        EXPECT_TRUE(platform::dispatch::isMainThread());
        ++completions;
    });
    EXPECT_EQ(calls, (std::vector<int>{0, 1, 2})) << "called in order, inside the call";
    EXPECT_EQ(completions, 0);
    for (auto& w : workers)
        w.join();
    EXPECT_TRUE(runUntil([&] { return completions == 1; }));
    runUntilIdle();
    EXPECT_EQ(completions, 1);
}

TEST_F(UtilitiesTest, JoinedRequestsThatNeverEnterCompleteAfterTheCurrentTurn) {
    int completions = 0;
    VelkUtil::combineMultipleRequestAndUpdateView({}, [&] { ++completions; });
    VelkUtil::combineMultipleRequestAndUpdateView({[](const auto&) {}, nullptr}, [&] { completions += 10; });
    VelkUtil::combineMultipleRequestAndUpdateView({}); // no completion: nothing to call
    EXPECT_EQ(completions, 0);
    runUntilIdle();
    EXPECT_EQ(completions, 11);
}

} // namespace
