/*
 * Gives view tests a base fixture that isolates the shared application and environment, and free
 * functions that read modifiers from a rendered node. A test picks its environment, calls show()
 * to get a loaded controller, then passes nodes of its tree to modifier(), number() or padding().
 * The look-ups return null or an empty optional for what is not there, so a test can also assert
 * absence.
 */
#pragma once
// Reading rendered declarative trees in the player's suites: a host with the manual clock and
// the main-queue pump, a fresh environment per test, and modifier look-ups.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/declarative/HostingController.hpp"
#include "platform/ui/Application.hpp"
#include "platform/ui/Environment.hpp"
#include "testing/MainQueuePump.hpp"
#include "platform/ui/tests/ScopedEnvironment.hpp"

namespace tovix::tests {

class DeclarativeTest : public ::testing::MainQueueTest {
protected:
    void SetUp() override {
        MainQueueTest::SetUp();
        platform::ui::Application::resetShared();
        uiEnvironment_.emplace(platform::ui::tests::scopedEnvironment());
    }
    // The scoped environment ends before the base class tears down, the reverse of the order in
    // which SetUp() started them.
    void TearDown() override {
        platform::ui::Application::resetShared();
        uiEnvironment_.reset();
        MainQueueTest::TearDown();
    }
    // Needs SetUp() to have run, as it writes through the optional. Call it before the view is
    // shown if the first render is to use the preset.
    void usePreset(platform::ui::EnvironmentPreset preset) {
        uiEnvironment_->set(platform::ui::Environment::create(preset));
    }
    std::optional<platform::ui::tests::ScopedEnvironment> uiEnvironment_;
    template <platform::declarative::DeclarativeView V>
    static std::shared_ptr<platform::declarative::HostingController> show(V root) {
        auto controller = platform::declarative::HostingController::of(std::move(root));
        controller->loadViewIfNeeded();
        return controller;
    }
};

// Returns the first record of that name. The pointer refers into the node, so it must not outlive
// it.
inline const platform::declarative::ModifierRecord* modifier(const platform::declarative::Node& node,
                                                             const std::string& name) {
    for (const auto& record : node.modifiers) {
        if (record.name == name) {
            return &record;
        }
    }
    return nullptr;
}

// Empty in three cases that it does not tell apart: no such modifier, no such key, or a value that
// is not a number.
inline std::optional<double> number(const platform::declarative::Node& node, const std::string& name,
                                    const std::string& key) {
    const auto* record = modifier(node, name);
    if (!record) {
        return std::nullopt;
    }
    const auto* value = record->values.find(key);
    return value ? value->asNumber() : std::nullopt;
}

// The padding a node's modifiers add on one edge (all its padding records summed).
inline double padding(const platform::declarative::Node& node, platform::declarative::Edge edge) {
    double total = 0;
    for (const auto& record : node.modifiers) {
        if (record.name != "padding") {
            continue;
        }
        // Edges are a bit set, so one record can count for several edges: a length of 4 recorded
        // for vertical adds 4 to the top and 4 to the bottom. A record without edges matches none.
        auto edges = static_cast<unsigned>(record.values["edges"].asInt().value_or(0));
        if (edges & static_cast<unsigned>(edge)) {
            total += record.values["length"].asNumber().value_or(0);
        }
    }
    return total;
}

inline std::vector<std::string> modifierNames(const platform::declarative::Node& node) {
    std::vector<std::string> names;
    for (const auto& record : node.modifiers) {
        names.push_back(record.name);
    }
    return names;
}

} // namespace tovix::tests
