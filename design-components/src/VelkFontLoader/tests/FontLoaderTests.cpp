/*
 * Exercises loading a brand font by face, against small fixture bundles and against the built one.
 * Registered faces are process-wide state, so the fixture class clears the registry around each
 * test; otherwise a face left by one test would satisfy the next without a file. The tests place a
 * chosen file under a face's expected name, request the face, then change the files to see which
 * requests still depend on them.
 */
#include <gtest/gtest.h>

#include "design-components/src/VelkFontLoader/VelkFontLoader.hpp"
#include "design-components/src/VelkFontLoader/VelkFontName.hpp"
#include "design-components/src/VelkFontLoader/tests/FixtureBundle.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/FontRegistry.hpp"
#include "testing/MainQueuePump.hpp"
#include "platform/ui/tests/ScopedEnvironment.hpp"
#include "platform/ui/tests/EnvironmentTest.hpp"

namespace plume::tests {
namespace {

class FontLoader : public ::testing::Test {
protected:
    void SetUp() override { platform::ui::FontRegistry::resetForTesting(); }
    void TearDown() override { platform::ui::FontRegistry::resetForTesting(); }
    // Copies the built file of one face into the fixture under the file name expected for another.
    // Passing the same face twice gives the normal case; two different faces give a valid font
    // that declares the wrong name.
    void ship(VelkFontName face, VelkFontName fileOf) {
        fixture.copy(builtFontFolder() / std::string(fontFileName(fileOf)),
                     "Assets/Fonts/" + std::string(fontFileName(face)));
    }
    FixtureBundle fixture;
};

TEST_F(FontLoader, FirstRequestRegistersAndLaterOnesReadNothing) {
    ship(VelkFontName::serifBold, VelkFontName::serifBold);
    auto bundle = fixture.bundle();
    auto first = VelkFontLoader::font(VelkFontName::serifBold, 16, *bundle);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->fontName(), "VelkSerifBold");
    EXPECT_EQ(first->pointSize(), 16);
    EXPECT_EQ(platform::ui::FontRegistry::registeredNames(), std::vector<std::string>{"VelkSerifBold"});

    // With the file gone, only the registry can answer the second request. Asking for 24 instead
    // of 16 shows that registration belongs to the face and not to a size.
    fixture.remove("Assets/Fonts/velkserif-bold.otf");
    auto second = VelkFontLoader::font(VelkFontName::serifBold, 24, *bundle);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->pointSize(), 24);
}

TEST_F(FontLoader, MissingFileGivesNothingOnEveryCall) {
    auto bundle = fixture.bundle();
    EXPECT_FALSE(VelkFontLoader::font(VelkFontName::sansLight, 12, *bundle));
    EXPECT_FALSE(VelkFontLoader::font(VelkFontName::sansLight, 12, *bundle));
    // Each call tries again: a file that appears later is used.
    ship(VelkFontName::sansLight, VelkFontName::sansLight);
    EXPECT_TRUE(VelkFontLoader::font(VelkFontName::sansLight, 12, *bundle));
}

TEST_F(FontLoader, AnotherFacesFileGivesNothing) {
    ship(VelkFontName::sansBold, VelkFontName::sansRegular);
    auto bundle = fixture.bundle();
    // The file is a readable font but declares the regular face, so the bold name is still
    // unregistered after the read and the result is empty.
    EXPECT_FALSE(VelkFontLoader::font(VelkFontName::sansBold, 12, *bundle));
    // That file did register its own face, which is then found without a read.
    EXPECT_TRUE(VelkFontLoader::font(VelkFontName::sansRegular, 12, *bundle));
}

TEST_F(FontLoader, NotAFontGivesNothing) {
    fixture.write("Assets/Fonts/VelkSansNova-Bold.otf", "not a font");
    EXPECT_FALSE(VelkFontLoader::font(VelkFontName::sansBold, 12, *fixture.bundle()));
}

TEST_F(FontLoader, EveryShippedFaceDeclaresItsName) {
    for (auto face : platform::allCases<VelkFontName>()) {
        auto font = VelkFontLoader::font(face, 10);
        ASSERT_TRUE(font) << platform::rawValue(face);
        EXPECT_EQ(font->fontName(), platform::rawValue(face));
        // The limit is 81,920 bytes, and a file of exactly that size already fails.
        auto bytes = std::filesystem::file_size(builtFontFolder() / std::string(fontFileName(face)));
        EXPECT_LT(bytes, 80u * 1024) << platform::rawValue(face);
    }
}

TEST(VelkFontName, RawValuesAreExactPostScriptNames) {
    EXPECT_EQ(platform::fromRawValue<VelkFontName>("VelkSansNova-Light"), VelkFontName::sansLight);
    // Raw values carry no extension and match letter case exactly. File names are a separate
    // mapping: VelkSerifBold lives in "velkserif-bold.otf", so adding ".otf" to the raw value does
    // not give the file name.
    EXPECT_EQ(platform::fromRawValue<VelkFontName>("VelkSansNova-Light.otf"), std::nullopt);
    EXPECT_EQ(platform::fromRawValue<VelkFontName>("velksansnova-light"), std::nullopt);
    EXPECT_EQ(fontFileName(VelkFontName::serifBold), "velkserif-bold.otf");
    EXPECT_EQ(platform::allCases<VelkFontName>().size(), 17u);
}

} // namespace
} // namespace plume::tests

namespace plume::tests {
namespace {

class ScaledFont : public platform::ui::tests::EnvironmentTest {};

TEST_F(ScaledFont, ScalesTheBrandFaceAtTheCurrentTextSize) {
    // The scaled request takes no size category, so the shared environment has to be set before
    // it.
    platform::ui::Environment::shared()->setPreferredContentSizeCategory(
        platform::ui::ContentSizeCategory::accessibilityMedium);
    auto base = VelkFontLoader::font(VelkFontName::sansBold, 17);
    auto scaled = VelkFontLoader::scaledFont(VelkFontName::sansBold, 17);
    ASSERT_TRUE(base && scaled);
    EXPECT_EQ(scaled->fontName(), "VelkSansNova-Bold");
    EXPECT_EQ(scaled->pointSize(), 28); // the body size at accessibility medium
}

} // namespace
} // namespace plume::tests
