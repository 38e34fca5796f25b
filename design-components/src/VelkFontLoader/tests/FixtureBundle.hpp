/*
 * Gives a test its own bundle folder on disk, so the test decides exactly which files the code it
 * exercises can find. The constructor makes the folder, the editing methods take paths relative to
 * the bundle, and bundle() opens it for reading. The destructor deletes the whole tree, so the
 * fixture must outlive the last read from it.
 */
#pragma once
// A throw-away bundle folder for one test: files written under it, removed at the end.
#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/bundle/Bundle.hpp"

namespace plume::tests {

class FixtureBundle {
public:
    FixtureBundle() {
        // The process id separates parallel test processes and the counter separates fixtures
        // within one: the second fixture of process 42 gets "plume-fixture-42-1".
        static std::atomic<int> counter{0};
        root_ = std::filesystem::temp_directory_path() /
                ("plume-fixture-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "Fixture.bundle");
    }
    ~FixtureBundle() {
        // With an error code a failed removal does not throw; an exception leaving a destructor
        // would end the program.
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    // A copy would delete the same folder a second time, possibly while the other object still
    // uses it.
    FixtureBundle(const FixtureBundle&) = delete;
    FixtureBundle& operator=(const FixtureBundle&) = delete;

    std::filesystem::path folder() const { return root_ / "Fixture.bundle"; }
    std::filesystem::path root() const { return root_; }
    void write(const std::string& relative, const std::string& contents) const {
        auto path = folder() / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << contents;
    }
    void copy(const std::filesystem::path& from, const std::string& relative) const {
        auto path = folder() / relative;
        std::filesystem::create_directories(path.parent_path());
        std::filesystem::copy_file(from, path, std::filesystem::copy_options::overwrite_existing);
    }
    void remove(const std::string& relative) const { std::filesystem::remove(folder() / relative); }
    std::shared_ptr<platform::bundle::Bundle> bundle() const {
        auto b = platform::bundle::Bundle::open(folder());
        // ASSERT_TRUE cannot be used in a function that returns a value, so a failed open is
        // recorded and the empty pointer still reaches the caller.
        EXPECT_TRUE(b);
        return b;
    }

private:
    std::filesystem::path root_;
};

// The generated brand-face stand-ins of the build tree.
inline std::filesystem::path builtFontFolder() {
    return std::filesystem::path(PLUME_FONTLOADER_BUILD_DIR) / "PlumeComponents_VelkFontLoader.bundle" /
           "Assets" / "Fonts";
}

} // namespace plume::tests
