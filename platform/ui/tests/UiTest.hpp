#pragma once
// The fixture of the toolkit's suites: a manual clock and an empty main queue (the pump),
// a fresh application and environment, and no diagnostics or animation records left
// from an earlier test.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "platform/ui/Animation.hpp"
#include "platform/ui/Application.hpp"
#include "platform/ui/Diagnostics.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/tests/ScopedEnvironment.hpp"
#include "testing/MainQueuePump.hpp"

namespace platform::ui::tests {

class UiTest : public ::testing::MainQueueTest {
protected:
    void SetUp() override {
        MainQueueTest::SetUp();
        Application::resetShared();
        environment_.emplace(scopedEnvironment());
        diagnostics::clear();
        diagnostics::setEcho(false);
        ViewAnimation::clearRecords();
    }
    void TearDown() override {
        Application::resetShared();
        environment_.reset();
        diagnostics::setEcho(true);
        MainQueueTest::TearDown();
    }
    // A fresh environment of the preset (or the one given) for the rest of the case.
    void useEnvironment(EnvironmentPreset preset = EnvironmentPreset::phonePortrait) {
        environment_->set(Environment::create(preset));
    }
    void useEnvironment(std::shared_ptr<Environment> environment) { environment_->set(std::move(environment)); }

private:
    std::optional<ScopedEnvironment> environment_;
};

} // namespace platform::ui::tests
