/*
 * Checks how text styles and icons turn into declarative nodes. The first text suites call
 * PlumeText::look directly with hand-built font tables, which pins the choice of bucket and the
 * resulting font, kerning and spacing. The render suite then shows PlumeText in a hosting
 * controller and compares the node's modifiers with the generated font table. The image suites
 * call declarativeImage with a bundled and a missing icon, once with an observer collecting the
 * reports and once expecting the process to die.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "design-components/src/VelkFontLoader/FontTableGenerator.hpp"
#include "design-components/src/common/Assests/PlumeImageAsset.hpp"
#include "src/ios/Screens/Player/Local/MediaSelection/PlumeUtils/DeclarativeImage.hpp"
#include "src/ios/Screens/Player/Local/MediaSelection/PlumeUtils/DevelopmentCheck.hpp"
#include "src/ios/Screens/Player/Local/MediaSelection/PlumeUtils/PlumeText.hpp"
#include "src/ios/Screens/Player/Local/MediaSelection/tests/DeclarativeTestSupport.hpp"
#include "testing/DebugChecks.hpp"

namespace tovix::tests {
namespace {

using namespace platform::declarative;
using platform::ui::ContentSizeCategory;
using plume::PlumeContentSize;
using plume::PlumeTextStyleName;

// The font name and system font type are fixed here, so cases built with it differ only in style
// name, size, line height and letter spacing.
plume::PlumeTextStyle style(PlumeTextStyleName name, double pointSize, double lineHeight,
                            std::optional<double> letterSpacing) {
    return {name, plume::PlumeTextStyleAttributes(plume::VelkFontName::sansBold, pointSize, lineHeight,
                                                  plume::SystemFontType::bold, letterSpacing)};
}

// Every bucket holds "body" at 10 + the bucket's position, so the size shows which was read.
plume::PlumeFontTable bucketTable() {
    plume::PlumeFontTable table;
    for (auto size : platform::allCases<PlumeContentSize>()) {
        // The enumerator's own value is the offset, and the test below adds the same value to 10,
        // so both sides agree whatever order the enum is declared in.
        auto position = static_cast<double>(size);
        table[size].emplace(PlumeTextStyleName::body,
                            style(PlumeTextStyleName::body, 10 + position, 20, std::nullopt));
    }
    return table;
}

// The name becomes the suffix of the test's name, so it must be unique within the suite and made
// of characters GoogleTest accepts there.
struct BucketCase {
    std::string name;
    ContentSizeCategory category;
    PlumeContentSize bucket;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BucketCase. Without it a failure would print the parameter as raw bytes.
void PrintTo(const BucketCase& c, std::ostream* os) {
    *os << c.name;
}

class PlumeTextBucketTest : public ::testing::TestWithParam<BucketCase> {};

TEST_P(PlumeTextBucketTest, ReadsTheBucketOfTheTextSize) {
    auto look = PlumeText::look(bucketTable(), GetParam().category, PlumeTextStyleName::body);
    // An exact comparison works here because small whole numbers have exact double values.
    EXPECT_EQ(look.font.pointSize(), 10 + static_cast<double>(GetParam().bucket));
}

// Seven standard categories map to the buckets from xSmall to xxxLarge, and the five accessibility
// ones to AX1 to AX5. The names are one step apart there: accessibilityMedium reads AX1 and
// accessibilityLarge reads AX2.
INSTANTIATE_TEST_SUITE_P(
    TwelveInOrder, PlumeTextBucketTest,
    ::testing::Values(
        BucketCase{"ExtraSmall", ContentSizeCategory::extraSmall, PlumeContentSize::xSmall},
        BucketCase{"Small", ContentSizeCategory::small, PlumeContentSize::small},
        BucketCase{"Medium", ContentSizeCategory::medium, PlumeContentSize::medium},
        BucketCase{"Large", ContentSizeCategory::large, PlumeContentSize::large},
        BucketCase{"ExtraLarge", ContentSizeCategory::extraLarge, PlumeContentSize::xLarge},
        BucketCase{"ExtraExtraLarge", ContentSizeCategory::extraExtraLarge, PlumeContentSize::xxLarge},
        BucketCase{"ExtraExtraExtraLarge", ContentSizeCategory::extraExtraExtraLarge,
                   PlumeContentSize::xxxLarge},
        BucketCase{"AccessibilityMedium", ContentSizeCategory::accessibilityMedium, PlumeContentSize::AX1},
        BucketCase{"AccessibilityLarge", ContentSizeCategory::accessibilityLarge, PlumeContentSize::AX2},
        BucketCase{"AccessibilityExtraLarge", ContentSizeCategory::accessibilityExtraLarge,
                   PlumeContentSize::AX3},
        BucketCase{"AccessibilityExtraExtraLarge", ContentSizeCategory::accessibilityExtraExtraLarge,
                   PlumeContentSize::AX4},
        BucketCase{"AccessibilityExtraExtraExtraLarge",
                   ContentSizeCategory::accessibilityExtraExtraExtraLarge, PlumeContentSize::AX5}),
    [](const auto& info) { return info.param.name; });

// The table is optional so that having no table and having an empty one are separate cases.
// systemFallback marks the rows where no style is found, for which the expected values are the 18
// point system font, no kerning and a line height of 0.
struct LookCase {
    std::string name;
    std::optional<plume::PlumeFontTable> table;
    PlumeTextStyleName styleName;
    double pointSize;
    bool systemFallback;
    std::optional<double> kerning;
    double lineHeight;
};
void PrintTo(const LookCase& c, std::ostream* os) {
    *os << c.name;
}

// Fills only the large bucket, the one PlumeTextLookTest asks for; a lookup with any other
// category would find no entry.
plume::PlumeFontTable largeTable(plume::PlumeTextStyle entry) {
    plume::PlumeFontTable table;
    table[PlumeContentSize::large].emplace(entry.name, entry);
    return table;
}

class PlumeTextLookTest : public ::testing::TestWithParam<LookCase> {};

TEST_P(PlumeTextLookTest, ResolvesFontKerningAndLineSpacing) {
    const auto& c = GetParam();
    auto look = PlumeText::look(c.table, ContentSizeCategory::large, c.styleName);
    EXPECT_EQ(look.font.pointSize(), c.pointSize);
    if (c.systemFallback) {
        // Compares the whole font, since a size of 18 alone would not prove that the system font
        // was used.
        EXPECT_EQ(look.font, platform::ui::Font::systemFont(18));
    }
    EXPECT_EQ(look.kerning, c.kerning);
    EXPECT_EQ(look.lineHeight, c.lineHeight);
    // The extra over the font's natural line height goes between lines, half of it above and below.
    EXPECT_DOUBLE_EQ(look.lineSpacing(), c.lineHeight - look.font.lineHeight());
    EXPECT_DOUBLE_EQ(look.verticalInset(), look.lineSpacing() / 2);
    // The fallback's line height is 0, so subtracting the font's natural height leaves a value
    // below zero.
    if (c.systemFallback) {
        EXPECT_LT(look.lineSpacing(), 0) << "without a style the spacing comes out negative";
    }
}

// A letter spacing of 0.0 must come back as a kerning of 0.0, distinct from the empty value that a
// style without letter spacing gives. The last three rows reach the same fallback by different
// routes: the style, the bucket or the whole table is absent.
INSTANTIATE_TEST_SUITE_P(
    Styles, PlumeTextLookTest,
    ::testing::Values(
        LookCase{"LetterSpacingBecomesKerning", largeTable(style(PlumeTextStyleName::button, 16, 24, 0.5)),
                 PlumeTextStyleName::button, 16, false, 0.5, 24},
        LookCase{"NoLetterSpacingNoKerning",
                 largeTable(style(PlumeTextStyleName::body, 16, 24, std::nullopt)), PlumeTextStyleName::body,
                 16, false, std::nullopt, 24},
        LookCase{"ZeroLetterSpacingIsKept", largeTable(style(PlumeTextStyleName::body, 16, 24, 0.0)),
                 PlumeTextStyleName::body, 16, false, 0.0, 24},
        LookCase{"StyleMissingFromTheTable", largeTable(style(PlumeTextStyleName::body, 16, 24, 0.5)),
                 PlumeTextStyleName::bodyBold, 18, true, std::nullopt, 0},
        LookCase{"BucketMissing", plume::PlumeFontTable{}, PlumeTextStyleName::body, 18, true, std::nullopt,
                 0},
        LookCase{"NoTable", std::nullopt, PlumeTextStyleName::body, 18, true, std::nullopt, 0}),
    [](const auto& info) { return info.param.name; });

class PlumeTextRenderTest : public DeclarativeTest {
protected:
    // Looks the node up in the controller's current tree. After another render, call it again
    // instead of reading a reference taken earlier.
    const Node& renderedText(const std::shared_ptr<HostingController>& controller) {
        const auto* text = controller->renderedTree()->findKind("Text");
        EXPECT_TRUE(text);
        return *text;
    }
};

TEST_F(PlumeTextRenderTest, RendersTheStyleOfTheEnvironmentsTextSize) {
    // Set before show() so that the first render already reads the AX5 bucket.
    platform::ui::Environment::shared()->setPreferredContentSizeCategory(
        ContentSizeCategory::accessibilityExtraExtraExtraLarge);
    auto controller = show(PlumeText("Captions", PlumeTextStyleName::button));
    const auto& table = plume::FontTableGenerator::table();
    ASSERT_TRUE(table);
    const auto& expected = table->at(PlumeContentSize::AX5).at(PlumeTextStyleName::button);
    const auto& text = renderedText(controller);
    EXPECT_EQ(text.text, "Captions");
    EXPECT_EQ(text.styleName, "button");
    EXPECT_EQ(number(text, "font", "size"), expected.attributes.pointSize);
    EXPECT_EQ(number(text, "kerning", "value"), expected.attributes.letterSpacing);
    // Worked out from the generated table rather than written as a number, so a change of the
    // table's sizes does not break the test.
    auto spacing = expected.attributes.lineHeight - expected.VelkFont().lineHeight();
    EXPECT_DOUBLE_EQ(*number(text, "lineSpacing", "value"), spacing);
    EXPECT_DOUBLE_EQ(padding(text, Edge::top), spacing / 2);
    EXPECT_DOUBLE_EQ(padding(text, Edge::bottom), spacing / 2);
    EXPECT_EQ(padding(text, Edge::leading), 0);
    EXPECT_FALSE(modifier(text, "underline")) << "underline only when asked";
    EXPECT_EQ(text.color, std::nullopt) << "no colour of its own";

    platform::ui::Environment::shared()->setPreferredContentSizeCategory(ContentSizeCategory::extraSmall);
    // The test passes on the trait change itself, then drains pending work so that the node read
    // next comes from the new render.
    controller->traitCollectionDidChange(std::nullopt);
    runUntilIdle();
    EXPECT_EQ(number(renderedText(controller), "font", "size"),
              table->at(PlumeContentSize::xSmall).at(PlumeTextStyleName::button).attributes.pointSize)
        << "a text-size change renders the other bucket";
}

TEST_F(PlumeTextRenderTest, UnderlineAndAStyleWithoutLetterSpacing) {
    auto controller = show(PlumeText("Settings", PlumeTextStyleName::bodyBold, true));
    const auto& text = renderedText(controller);
    ASSERT_TRUE(modifier(text, "underline"));
    EXPECT_TRUE(modifier(text, "underline")->values["color"].isNull()) << "in the text's own colour";
    EXPECT_FALSE(modifier(text, "kerning")) << "bodyBold has no letter spacing";
    // Compares the full list in order, so an extra, missing or moved modifier fails, including a
    // kerning entry with no value.
    EXPECT_EQ(modifierNames(text), (std::vector<std::string>{"font", "underline", "lineSpacing", "padding"}));
}

// shown is the text expected on the image node: the asset's own name, or the fallback symbol when
// the icon is missing. reported says whether the lookup should also raise the development check.
struct ImageCase {
    std::string name;
    plume::PlumeImageAssetType asset;
    std::string shown;
    bool reported;
};
void PrintTo(const ImageCase& c, std::ostream* os) {
    *os << c.name;
}

class DeclarativeImageTest : public ::testing::TestWithParam<ImageCase> {};

TEST_P(DeclarativeImageTest, IsAResizableTemplate) {
    const auto& c = GetParam();
    std::vector<std::string> reports;
    // Has to be in place before declarativeImage runs, so that the message is collected and the
    // test can go on to inspect the fallback image.
    ScopedDevelopmentCheckObserver observer([&](std::string_view message) { reports.emplace_back(message); });
    auto image = declarativeImage(c.asset);
    EXPECT_EQ(image.kind, "Image");
    EXPECT_EQ(image.text, c.shown);
    ASSERT_TRUE(modifier(image, "resizable"));
    ASSERT_TRUE(modifier(image, "renderingMode"));
    EXPECT_EQ(modifier(image, "renderingMode")->values["mode"].asString(), "template");
    // The whole list is compared, so a repeated message fails, as does any report for the bundled
    // icon.
    EXPECT_EQ(reports, c.reported ? std::vector<std::string>{"failed to get PlumeImage assest"}
                                  : std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Icons, DeclarativeImageTest,
    ::testing::Values(ImageCase{"BundledIcon", plume::PlumeImageAsset::Tick::_24(), "tick/24", false},
                      ImageCase{"MissingIcon", plume::PlumeImageAssetType("no_such_icon/24"),
                                "exclamationmark.octagon", true}),
    [](const auto& info) { return info.param.name; });

// No observer is installed here, so the failed check is left to end the process. EXPECT_DEATH runs
// the call in a child process and matches its error output. The skip comes first because a build
// without debug checks would not die.
TEST(DeclarativeImageDeathTest, AMissingIconStopsADevelopmentBuild) {
    VELK_SKIP_WITHOUT_DEBUG_CHECKS();
    EXPECT_DEATH(declarativeImage(plume::PlumeImageAssetType("no_such_icon/24")),
                 "failed to get PlumeImage assest");
}

} // namespace
} // namespace tovix::tests
