#pragma once
// The pump and a fresh toolkit environment for the case; use() switches it to a preset for the
// rest of the case, and the one from before comes back at the end.
#include <optional>

#include "platform/ui/Environment.hpp"
#include "platform/ui/tests/ScopedEnvironment.hpp"
#include "testing/MainQueuePump.hpp"

namespace platform::ui::tests {

class EnvironmentTest : public ::testing::MainQueueTest {
protected:
    void SetUp() override {
        MainQueueTest::SetUp();
        environment_.emplace(scopedEnvironment());
    }
    void TearDown() override {
        environment_.reset();
        MainQueueTest::TearDown();
    }
    void use(EnvironmentPreset preset) { environment_->set(Environment::create(preset)); }

private:
    std::optional<ScopedEnvironment> environment_;
};

} // namespace platform::ui::tests
