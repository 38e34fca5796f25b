#pragma once
// The fixture of the toolkit's suites: a manual clock and an empty main queue (the pump),
// a fresh application and environment, and no diagnostics or animation records left
// from an earlier test.
#include <gtest/gtest.h>

#include "platform/ui/Animation.hpp"
#include "platform/ui/Application.hpp"
#include "platform/ui/Diagnostics.hpp"
#include "platform/ui/Environment.hpp"
#include "testing/MainQueuePump.hpp"

namespace platform::ui::tests {

class UiTest : public ::testing::MainQueueTest {
protected:
    void SetUp() override {
        MainQueueTest::SetUp();
        Application::resetShared();
        Environment::setShared(nullptr);
        diagnostics::clear();
        diagnostics::setEcho(false);
        ViewAnimation::clearRecords();
    }
    void TearDown() override {
        Application::resetShared();
        Environment::setShared(nullptr);
        diagnostics::setEcho(true);
        MainQueueTest::TearDown();
    }
};

} // namespace platform::ui::tests
