/*
 * Checks that a scoped override of a process-wide value is in force until its scope ends and then
 * gives way to the earlier value. A global string with a logging setter shows both the value and
 * the sequence of setter calls, so a doubled restore is visible. Two small structs with static
 * accessors put the settings and installed-object helpers through the same steps.
 */
#include "testing/ScopedValue.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace scoped_value_tests {
namespace {

// A process-wide value as the app keeps them: a static with a getter and a setter.
std::string shared = "app";
std::vector<std::string> sets;
void setShared(std::string value) {
    // Logged before the move below, which would leave value unspecified.
    sets.push_back(value);
    shared = std::move(value);
}

testing::ScopedValue<std::string> scoped(std::string value) {
    return {[] { return shared; }, setShared, std::move(value)};
}

class ScopedValueTest : public ::testing::Test {
protected:
    // The globals outlive a case, so without this reset the exact comparisons of sets would see
    // calls from earlier cases.
    void SetUp() override {
        shared = "app";
        sets.clear();
    }
};

TEST_F(ScopedValueTest, SetsForTheScopeAndPutsBackWhatWasThere) {
    {
        auto value = scoped("test");
        EXPECT_EQ(shared, "test");
        value.set("changed inside");
        EXPECT_EQ(shared, "changed inside");
    }
    EXPECT_EQ(shared, "app");
    // Three setter calls: construction, set() and the end of the scope. The restore brings back
    // "app", read at construction, not "test".
    EXPECT_EQ(sets, (std::vector<std::string>{"test", "changed inside", "app"}));
}

TEST_F(ScopedValueTest, NestedScopesUnwindInOrder) {
    {
        auto outer = scoped("outer");
        {
            auto inner = scoped("inner");
            EXPECT_EQ(shared, "inner");
        }
        EXPECT_EQ(shared, "outer");
    }
    EXPECT_EQ(shared, "app");
}

TEST_F(ScopedValueTest, AMovedScopeRestoresOnceFromWhereItEnds) {
    // Declared outside the block, so the scope moved into it outlives the one it came from.
    std::optional<testing::ScopedValue<std::string>> held;
    {
        auto value = scoped("test");
        held.emplace(std::move(value));
    }
    EXPECT_EQ(shared, "test") << "the moved-from scope must not restore";
    held.reset();
    EXPECT_EQ(shared, "app");
    EXPECT_EQ(sets, (std::vector<std::string>{"test", "app"}));
}

TEST_F(ScopedValueTest, AValueThatCannotBeReadBackGetsTheGivenRestore) {
    {
        // No getter is passed: the end of the scope sets the third argument, "default", although
        // "app" was there before.
        auto value = testing::ScopedValue<std::string>::restoring(setShared, "test", "default");
        EXPECT_EQ(shared, "test");
    }
    EXPECT_EQ(shared, "default");
}

// Settings as the app keeps them: a static current() and setCurrent().
struct Settings {
    std::string host = "default";
    // Returns a reference to the one static object; current() copies it, so changing that copy
    // leaves the settings alone.
    static Settings& slot() {
        static Settings settings;
        return settings;
    }
    static Settings current() { return slot(); }
    static void setCurrent(Settings settings) { slot() = std::move(settings); }
};

TEST_F(ScopedValueTest, SettingsWithCurrentAndSetCurrentComeBackAsTheyWere) {
    {
        auto settings = testing::scopedCurrent(Settings{"test.host"});
        EXPECT_EQ(Settings::current().host, "test.host");
        settings.set(Settings{"changed.host"});
        EXPECT_EQ(Settings::current().host, "changed.host");
    }
    EXPECT_EQ(Settings::current().host, "default");
}

// An installed object as the app keeps them: a static shared() and setShared().
struct Service {
    explicit Service(std::string name) : name(std::move(name)) {}
    std::string name;
    static std::shared_ptr<Service>& slot() {
        static std::shared_ptr<Service> installed;
        return installed;
    }
    static std::shared_ptr<Service> shared() { return slot(); }
    static void setShared(std::shared_ptr<Service> service) { slot() = std::move(service); }
};

TEST_F(ScopedValueTest, AnInstalledObjectComesBackAsTheSameObject) {
    auto app = std::make_shared<Service>("app");
    Service::setShared(app);
    {
        auto installed = testing::scopedShared<Service>(std::make_shared<Service>("test"));
        EXPECT_EQ(Service::shared()->name, "test");
        installed.set(nullptr);
        EXPECT_FALSE(Service::shared());
    }
    // Comparing shared_ptrs compares addresses, so another Service named "app" would fail here.
    EXPECT_EQ(Service::shared(), app) << "the object that was there, not a copy";
    // SetUp does not reset this slot, so the case empties it itself.
    Service::setShared(nullptr);
}

} // namespace
} // namespace scoped_value_tests
