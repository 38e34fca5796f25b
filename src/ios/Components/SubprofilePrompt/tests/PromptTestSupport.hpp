#pragma once
// The prompt suites' app package: a main bundle of our own whose string table holds the card's
// two texts (or only one), and a host fixture with the manual clock and the main-queue pump.
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "platform/bundle/Bundle.hpp"
#include "src/ios/Screens/Player/Local/MediaSelection/tests/DeclarativeTestSupport.hpp"
#include "testing/ProcessWide.hpp"

namespace tovix::tests {

inline const std::string kMiddleText = "Create a Profile for your Kids";
inline const std::string kBottomText = "Get Started";

class PromptPackageTest : public DeclarativeTest {
protected:
    void SetUp() override {
        DeclarativeTest::SetUp();
        folder_ = std::filesystem::temp_directory_path() /
                  ("velk-prompt-" + std::to_string(::getpid()) + "-" + std::to_string(++serial_));
        std::filesystem::create_directories(folder_ / "Resources");
        writeStrings(true, true);
        bundle_.emplace(::testing::scopedMainBundle(folder_));
    }
    void TearDown() override {
        bundle_.reset();
        std::filesystem::remove_all(folder_);
        DeclarativeTest::TearDown();
    }
    void writeStrings(bool middle, bool bottom) {
        std::ofstream out(folder_ / "Resources" / "Localizable.strings", std::ios::trunc);
        if (middle) {
            out << "\"home.subprofileprompt.middleText\" = \"" << kMiddleText << "\";\n";
        }
        if (bottom) {
            out << "\"home.subprofileprompt.bottomText\" = \"" << kBottomText << "\";\n";
        }
    }

private:
    std::filesystem::path folder_;
    std::optional<::testing::ScopedMainBundle> bundle_;
    static inline int serial_ = 0;
};

} // namespace tovix::tests
