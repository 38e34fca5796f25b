/*
 * Checks that mutating a view, a layer or the shared environment from a second thread ends the
 * program with a message naming the object and the member. Each case holds one mutation and the
 * message expected for it; the parameterised test runs the mutation on a fresh thread inside a
 * death test. A last test calls the check directly on the main thread, where it must let the
 * caller go on.
 */
#include "platform/ui/MainThread.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "platform/ui/ConstraintMaker.hpp"
#include "platform/ui/View.hpp"
#include "platform/ui/tests/UiTest.hpp"
#include "testing/DebugChecks.hpp"

namespace {

using namespace platform::ui;

// Joins before returning, so what `work` captures by reference outlives the thread.
void onAnotherThread(const std::function<void()>& work) {
    std::thread(work).join();
}

struct OffMainCase {
    std::string name;
    std::function<void(const std::shared_ptr<View>&)> mutate;
    // A regular expression, searched for in what the dying process writes to stderr.
    std::string message;
};
void PrintTo(const OffMainCase& c, std::ostream* os) {
    *os << c.name;
}

class OffMainMutationTest : public platform::ui::tests::UiTest,
                            public ::testing::WithParamInterface<OffMainCase> {};

TEST_P(OffMainMutationTest, StopsTheProgramNamingObjectAndMember) {
    VELK_SKIP_WITHOUT_DEBUG_CHECKS();
    // This style runs the test binary afresh for the dying child instead of only forking, which
    // matters once threads are involved.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto view = View::create();
    view->layer(); // made on the main thread
    const auto& c = GetParam();
    EXPECT_DEATH(onAnotherThread([&] { c.mutate(view); }), c.message);
}

// The addSubview case also calls View::create() on the other thread, so its pattern accepts a stop
// in init as well as in addSubview.
INSTANTIATE_TEST_SUITE_P(
    Cases, OffMainMutationTest,
    ::testing::Values(OffMainCase{"hidden", [](auto& v) { v->setHidden(true); },
                                  "View.setHidden called off the main thread"},
                      OffMainCase{"addSubview", [](auto& v) { v->addSubview(View::create()); },
                                  "View.(init|addSubview) called off the main thread"},
                      OffMainCase{"accessibilityLabel", [](auto& v) { v->setAccessibilityLabel("x"); },
                                  "View.setAccessibilityLabel called off the main thread"},
                      OffMainCase{"elementKey", [](auto& v) { v->setElementKey("watch"); },
                                  "View.setElementKey called off the main thread"},
                      OffMainCase{"layerValue", [](auto& v) { v->layer()->setCornerRadius(4); },
                                  "Layer.setCornerRadius called off the main thread"},
                      OffMainCase{"environment",
                                  [](auto&) {
                                      Environment::shared()->setPreferredContentSizeCategory(
                                          ContentSizeCategory::small);
                                  },
                                  "Environment.setPreferredContentSizeCategory called off the main thread"}),
    [](const auto& info) { return info.param.name; });

TEST(MainThreadTest, OnTheMainThreadNothingHappens) {
    requireMainThread("Anything", "member");
    SUCCEED();
}

} // namespace
