/*
 * Checks font registration, look-up by name and metrics against real DejaVu files, and text-size
 * scaling against a table of body sizes. Font bytes go from readFile into
 * FontRegistry::registerFont, and Font::named then finds the face under the name that registration
 * returned. The registry is shared by the whole process, so the tests that use it run in a fixture
 * that resets it around them. The scaling tests work on system fonts and need neither the registry
 * nor the font files.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>

#include "platform/ui/Environment.hpp"
#include "platform/ui/FontMetrics.hpp"
#include "platform/ui/FontRegistry.hpp"

using namespace platform::ui;

namespace {

const std::filesystem::path kDejaVu = "/usr/share/fonts/truetype/dejavu";

// Gives empty data when the file cannot be opened, because the stream iterator is then at its end
// at once. The callers' checks on the registration result bring that to light.
platform::Data readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return platform::Data(std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {}));
}

// Each test starts and ends with an empty process-wide registry.
class FontRegistryTest : public ::testing::Test {
protected:
    // A skip raised here keeps the test body from running, while TearDown still runs. The check
    // looks for the regular face alone; the bold face is read from the same folder.
    void SetUp() override {
        FontRegistry::resetForTesting();
        if (!std::filesystem::exists(kDejaVu / "DejaVuSans.ttf"))
            GTEST_SKIP() << "fonts-dejavu-core is not installed (scripts/setup installs it)";
    }
    void TearDown() override { FontRegistry::resetForTesting(); }
};

TEST_F(FontRegistryTest, LookupFailsBeforeRegistrationAndSucceedsAfterUntilReset) {
    EXPECT_FALSE(Font::named("DejaVuSans", 12));

    auto registered = FontRegistry::registerFont(readFile(kDejaVu / "DejaVuSans.ttf"));
    // The message is evaluated only if the check fails, so error() is not asked of a successful
    // result.
    ASSERT_TRUE(registered.isSuccess()) << registered.error().localizedDescription();
    EXPECT_EQ(registered.value(), "DejaVuSans");

    auto font = Font::named("DejaVuSans", 12);
    ASSERT_TRUE(font);
    EXPECT_EQ(font->fontName(), "DejaVuSans");
    EXPECT_EQ(font->pointSize(), 12);
    EXPECT_FALSE(font->isSystemFont());
    EXPECT_EQ(font->weight(), FontWeight::regular);
    // Names are exact.
    EXPECT_FALSE(Font::named("dejavusans", 12));
    // The registered regular face does not stand in for a bold one that was not registered.
    EXPECT_FALSE(Font::named("DejaVuSans-Bold", 12));

    FontRegistry::resetForTesting();
    EXPECT_FALSE(Font::named("DejaVuSans", 12));
}

TEST_F(FontRegistryTest, ReadsNameAndWeightFromTheFileNotItsFileName) {
    auto bold = FontRegistry::registerFont(readFile(kDejaVu / "DejaVuSans-Bold.ttf"));
    ASSERT_TRUE(bold.isSuccess());
    EXPECT_EQ(bold.value(), "DejaVuSans-Bold");
    // The registry receives bytes and no path, so both the name and the bold weight have to come
    // from the font's own contents.
    EXPECT_EQ(Font::named("DejaVuSans-Bold", 20)->weight(), FontWeight::bold);
    EXPECT_EQ(FontRegistry::registeredNames(), std::vector<std::string>{"DejaVuSans-Bold"});
}

TEST_F(FontRegistryTest, RefusesASecondFaceOfTheSameNameAndBadBytes) {
    auto bytes = readFile(kDejaVu / "DejaVuSans.ttf");
    ASSERT_TRUE(FontRegistry::registerFont(bytes).isSuccess());
    // The same bytes a second time: the refusal names the face and leaves the first registration
    // usable.
    auto again = FontRegistry::registerFont(bytes);
    ASSERT_TRUE(again.isFailure());
    EXPECT_EQ(again.error().code(), int(FontRegistrationError::Code::alreadyRegistered));
    EXPECT_EQ(again.error().localizedDescription(), "A font named DejaVuSans is already registered.");
    EXPECT_TRUE(Font::named("DejaVuSans", 10));

    // Empty data, plain text, and the first 64 bytes of a real font, which begins correctly but is
    // cut short, must end in the same error.
    for (const auto& bad : {platform::Data(), platform::Data::fromString("not a font file"),
                            platform::Data(bytes.data(), 64)}) {
        auto r = FontRegistry::registerFont(bad);
        ASSERT_TRUE(r.isFailure());
        EXPECT_EQ(r.error().domain(), FontRegistrationError::kDomain);
        EXPECT_EQ(r.error().code(), int(FontRegistrationError::Code::invalidFontData));
        EXPECT_EQ(r.error().localizedDescription(), "The font data could not be read.");
    }
    // Neither the duplicate nor the bad inputs left a name behind.
    EXPECT_EQ(FontRegistry::registeredNames(), std::vector<std::string>{"DejaVuSans"});
}

TEST_F(FontRegistryTest, LineHeightIsAscenderMinusDescenderPlusLeadingAtTheSize) {
    ASSERT_TRUE(FontRegistry::registerFont(readFile(kDejaVu / "DejaVuSans.ttf")).isSuccess());
    auto font = *Font::named("DejaVuSans", 20);
    // The face's hhea metrics over its 2048 units per em.
    EXPECT_NEAR(font.ascender(), 20 * 1901 / 2048.0, 1e-9);
    // The descender is negative, about -4.72 at 20 points against an ascender of about 18.56, so
    // subtracting it adds to the height: 23.28 before leading.
    EXPECT_NEAR(font.descender(), -20 * 483 / 2048.0, 1e-9);
    EXPECT_NEAR(font.lineHeight(), font.ascender() - font.descender() + font.leading(), 1e-9);
    EXPECT_NEAR(font.withSize(40).lineHeight(), 2 * font.lineHeight(), 1e-9);

    auto system = Font::systemFont(17);
    // 17 * 1.193 is 20.281; the expected height has no leading term.
    EXPECT_NEAR(system.lineHeight(), 17 * (0.952 + 0.241), 1e-9);
    EXPECT_EQ(system.fontName(), ".SFUI-Regular");
    EXPECT_EQ(Font::boldSystemFont(17).fontName(), ".SFUI-Bold");
    EXPECT_NE(Font::boldSystemFont(17), system);
    EXPECT_TRUE(system.isSystemFont());
}

// The body size is the expected result for the category, and body / 17 is the factor by which
// other values grow.
struct ScaleCase {
    ContentSizeCategory category;
    const char* name;
    double body;
};
std::ostream& operator<<(std::ostream& os, const ScaleCase& c) {
    return os << c.name;
}

class FontMetricsScaling : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(FontMetricsScaling, ScalesByTheBodySizeOverSeventeen) {
    const auto& c = GetParam();
    FontMetrics metrics;
    EXPECT_EQ(FontMetrics::bodyPointSize(c.category), c.body);
    // 34 is twice 17, so the result is twice the body size: 106 for a body of 53.
    EXPECT_NEAR(metrics.scaledValue(34, c.category), 2 * c.body, 1e-9);
    auto scaled = metrics.scaledFont(Font::systemFont(17, FontWeight::semibold), c.category);
    EXPECT_NEAR(scaled.pointSize(), c.body, 1e-9);
    EXPECT_EQ(scaled.weight(), FontWeight::semibold);
    // The third argument caps the result: a body of 19 stays 19, while 21 becomes 20.
    EXPECT_NEAR(metrics.scaledFont(Font::systemFont(17), c.category, 20).pointSize(), std::min(c.body, 20.0),
                1e-9);
}

// The unspecified category scales like large, by 17 / 17, so it leaves sizes unchanged. The names
// become test name suffixes and have to be unique.
INSTANTIATE_TEST_SUITE_P(
    Table, FontMetricsScaling,
    ::testing::Values(ScaleCase{ContentSizeCategory::unspecified, "unspecified", 17},
                      ScaleCase{ContentSizeCategory::extraSmall, "extraSmall", 14},
                      ScaleCase{ContentSizeCategory::small, "small", 15},
                      ScaleCase{ContentSizeCategory::medium, "medium", 16},
                      ScaleCase{ContentSizeCategory::large, "large", 17},
                      ScaleCase{ContentSizeCategory::extraLarge, "extraLarge", 19},
                      ScaleCase{ContentSizeCategory::extraExtraLarge, "extraExtraLarge", 21},
                      ScaleCase{ContentSizeCategory::extraExtraExtraLarge, "extraExtraExtraLarge", 23},
                      ScaleCase{ContentSizeCategory::accessibilityMedium, "accessibilityMedium", 28},
                      ScaleCase{ContentSizeCategory::accessibilityLarge, "accessibilityLarge", 33},
                      ScaleCase{ContentSizeCategory::accessibilityExtraLarge, "accessibilityExtraLarge", 40},
                      ScaleCase{ContentSizeCategory::accessibilityExtraExtraLarge,
                                "accessibilityExtraExtraLarge", 47},
                      ScaleCase{ContentSizeCategory::accessibilityExtraExtraExtraLarge,
                                "accessibilityExtraExtraExtraLarge", 53}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
