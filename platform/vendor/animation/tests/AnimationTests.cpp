#include "platform/vendor/animation/Animation.hpp"

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "testing/MainQueuePump.hpp"

using namespace platform::animation;

namespace {

struct FileCase {
    const char* name;
    const char* contents; // null: no file
    bool loads;
};

void PrintTo(const FileCase& c, std::ostream* os) {
    *os << c.name;
}

const FileCase kFiles[] = {
    {"AWellFormedAnimation",
     R"({"format":"velk-animation","version":1,"name":"blob","width":40,"height":40,"frameRate":30,"frames":60})", true},
    {"NoFile", nullptr, false},
    {"NotJson", "{nope", false},
    {"AnotherFormat", R"({"format":"other","version":1,"name":"x","width":1,"height":1,"frameRate":1,"frames":1})", false},
    {"AnotherVersion",
     R"({"format":"velk-animation","version":2,"name":"x","width":1,"height":1,"frameRate":1,"frames":1})", false},
    {"NegativeFrames",
     R"({"format":"velk-animation","version":1,"name":"x","width":1,"height":1,"frameRate":1,"frames":-1})", false},
    {"MissingSize", R"({"format":"velk-animation","version":1,"name":"x","frameRate":1,"frames":1})", false},
    {"AnArray", "[]", false},
};

class AnimationFileTest : public ::testing::TestWithParam<FileCase> {};

} // namespace

TEST_P(AnimationFileTest, LoadsOnlyItsOwnFormat) {
    const auto& c = GetParam();
    auto path = std::filesystem::temp_directory_path() / (std::string("velk-animation-") + c.name + ".json");
    std::filesystem::remove(path);
    if (c.contents)
        std::ofstream(path) << c.contents;
    auto animation = Animation::filepath(path.string());
    EXPECT_EQ(animation != nullptr, c.loads);
    if (animation) {
        EXPECT_EQ(animation->name(), "blob");
        EXPECT_DOUBLE_EQ(animation->duration(), 2.0);
    }
    std::filesystem::remove(path);
}

INSTANTIATE_TEST_SUITE_P(Files, AnimationFileTest, ::testing::ValuesIn(kFiles),
                         [](const auto& info) { return std::string(info.param.name); });

class AnimationViewTest : public testing::MainQueueTest {};

TEST_F(AnimationViewTest, AViewIsMadeStoppedAndPlaysOnlyWithAnAnimation) {
    auto animation = std::make_shared<const Animation>("a", 1, 1, 1, 1);
    AnimationView with(animation, nullptr, std::make_shared<DefaultTextProvider>(),
                       std::make_shared<DefaultFontProvider>(), AnimationConfiguration::shared(),
                       AnimationLogger::shared());
    EXPECT_FALSE(with.isAnimationPlaying());
    with.play();
    EXPECT_TRUE(with.isAnimationPlaying());
    with.stop();
    EXPECT_FALSE(with.isAnimationPlaying());

    AnimationView without(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    without.play();
    EXPECT_FALSE(without.isAnimationPlaying());
}
