/*
 * Checks the brand fonts, the styled text builders, enums read from raw text, the icon lookup and
 * the equality of image records. The text tests build an attributed string and inspect its runs: a
 * single run means the attributes cover the whole text. The icon test goes from value to text and
 * back, then tries near misses that must give no value. Font and icon assets are not available
 * here, so both fall back, to the system font and to an empty image.
 */
#include <gtest/gtest.h>

#include <string>

#include "design-components/src/VelkFontLoader/VelkFontLoader.hpp"
#include "platform/ui/Environment.hpp"
#include "src/ios/Extensions/ImageEquality.hpp"
#include "src/ios/Extensions/UIColorExtensions.hpp"
#include "src/ios/Extensions/UIFontExtensions.hpp"
#include "src/ios/Extensions/UIImageDrawing.hpp"
#include "src/shared/Core/AudioDescriptionAvailableType.hpp"
#include "platform/ui/tests/ScopedEnvironment.hpp"

using platform::ui::AttributedString;
using platform::ui::Color;
using platform::ui::Font;

namespace {

TEST(BrandTypeface, RawValuesAndSystemFallback) {
    using tovix::UIFontTypeface;
    EXPECT_EQ(platform::rawValue(UIFontTypeface::IntervalSansProLight), "IntervalSansPro-Light");
    EXPECT_EQ(platform::rawValue(UIFontTypeface::IntervalSansProRegular), "IntervalSansPro-Regular");
    EXPECT_EQ(platform::rawValue(UIFontTypeface::IntervalSansProBold), "IntervalSansPro-Bold");
    // The lookup is case-sensitive: the lower-case spelling finds no face.
    EXPECT_EQ(platform::fromRawValue<UIFontTypeface>("intervalsanspro-bold"), std::nullopt);
    // The faces are not packaged: each weight falls back to the system font of the size.
    EXPECT_EQ(tovix::UIFont::fontIntervalSansProBold(), Font::systemFont(16));
    EXPECT_EQ(tovix::UIFont::fontIntervalSansProLight(12), Font::systemFont(12));
    EXPECT_EQ(tovix::UIFont::fontIntervalSansProRegular(20).pointSize(), 20);
}

TEST(StyledText, WeightBuildersCoverTheWholeText) {
    const auto bold = tovix::styleBold("Next up");
    ASSERT_EQ(bold.runs().size(), 1u);
    EXPECT_EQ(bold.utf8(), "Next up");
    // Copied out of the run, because the list returned by runs() is a temporary that ends with the
    // statement.
    const auto attributes = bold.runs()[0].attributes;
    EXPECT_EQ(attributes.font, tovix::UIFont::fontIntervalSansProBold(16));
    EXPECT_EQ(attributes.foregroundColor, Color::black());
    // The weight builders leave kerning unset, while attributedString sets it to 0 when none is
    // given.
    EXPECT_FALSE(attributes.kern);
    const auto regular = tovix::styleRegular("5", tovix::UIColor::tovixWhite(), 30);
    EXPECT_EQ(regular.runs()[0].attributes.foregroundColor, tovix::UIColor::tovixWhite());
    EXPECT_EQ(regular.runs()[0].attributes.font->pointSize(), 30);
    EXPECT_EQ(tovix::styleLight("x").runs()[0].attributes.font, tovix::UIFont::fontIntervalSansProLight());
}

TEST(StyledText, AttributedStringOverTheBrandFaces) {
    // The nullopt is the line height: when it is absent the font size of 18 becomes the minimum
    // line height. The 1.5 after it is the kerning.
    const auto text = tovix::attributedString(
        "Channel ✓", plume::VelkFontName::sansBold, tovix::UIColor::channelHeaderText(), 18, std::nullopt,
        1.5, platform::ui::TextAlignment::center, platform::ui::LineBreakMode::byTruncatingTail);
    const auto runs = text.runs();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].range, (platform::ui::TextRange{0, text.length()}));
    // This reference stays valid because runs is a named copy that lives until the end of the
    // test.
    const auto& a = runs[0].attributes;
    EXPECT_EQ(a.font, plume::VelkFontLoader::font(plume::VelkFontName::sansBold, 18));
    EXPECT_EQ(a.foregroundColor, tovix::UIColor::channelHeaderText());
    EXPECT_EQ(a.kern, 1.5);
    ASSERT_TRUE(a.paragraphStyle);
    EXPECT_EQ(a.paragraphStyle->minimumLineHeight, 18) << "no line height: the font size";
    EXPECT_EQ(a.paragraphStyle->alignment, platform::ui::TextAlignment::center);
    EXPECT_EQ(a.paragraphStyle->lineBreakMode, platform::ui::LineBreakMode::byTruncatingTail);

    // Of the optional arguments only the line height is passed, so alignment, line breaking and
    // kerning show their defaults; 20 is used in place of the font size of 12.
    const auto defaults =
        tovix::attributedString("x", plume::VelkFontName::sansRegular, Color::white(), 12, 20.0);
    const auto defaultRuns = defaults.runs(); // a copy: the attributes must outlive the read
    const auto& d = defaultRuns[0].attributes;
    EXPECT_EQ(d.paragraphStyle->minimumLineHeight, 20);
    EXPECT_EQ(d.paragraphStyle->alignment, platform::ui::TextAlignment::natural);
    EXPECT_EQ(d.paragraphStyle->lineBreakMode, platform::ui::LineBreakMode::byWordWrapping);
    EXPECT_EQ(d.kern, 0);
}

TEST(StyledText, TovixTextSetsTextStyleAndColour) {
    auto environment = platform::ui::tests::scopedEnvironment();
    auto label = plume::PlumeTextStyledLabel::create();
    tovix::tovixText(*label, {"Live", plume::PlumeTextStyleName::statusLabelSmall, Color::white()});
    EXPECT_EQ(label->text(), std::optional<std::string>("Live"));
    EXPECT_EQ(label->plumeTextStyleName(), plume::PlumeTextStyleName::statusLabelSmall);
    EXPECT_EQ(label->textColor(), Color::white());
    // The label must carry the string as attributed text too; that one is optional, so it is
    // checked before use.
    ASSERT_TRUE(label->attributedText());
    EXPECT_EQ(label->attributedText()->utf8(), "Live");
}

// The whole text must match: the longer text that starts with true is a value of its own, not a
// variant of plain true. The text false is a known value too, unlike unknown text, which gives
// nullopt.
TEST(AudioDescriptionAvailability, ExactRawValues) {
    using tovix::AudioDescriptionAvailableType;
    EXPECT_EQ(platform::fromRawValue<AudioDescriptionAvailableType>("true, en-AD"),
              AudioDescriptionAvailableType::availableEnglish);
    EXPECT_EQ(platform::fromRawValue<AudioDescriptionAvailableType>("true"),
              AudioDescriptionAvailableType::available);
    EXPECT_EQ(platform::fromRawValue<AudioDescriptionAvailableType>("True"), std::nullopt);
    EXPECT_EQ(platform::fromRawValue<AudioDescriptionAvailableType>("false"),
              AudioDescriptionAvailableType::notAvailable);
}

TEST(IconAssets, RawValuesExactly) {
    using tovix::VelkIconAsset;
    // Listed in the order of allCases, since the loop compares position by position. The spelling
    // is uneven and must stay so: Subtitles_Filled has an underscore, Play Filled a space, and
    // heart_filled is lower case.
    const std::pair<VelkIconAsset, const char*> table[] = {
        {VelkIconAsset::accountCircleFilled, "Account Circle Filled"},
        {VelkIconAsset::accountCircle, "Account Circle"},
        {VelkIconAsset::chromecast, "Chromecast"},
        {VelkIconAsset::chromecastConnected, "Chromecast Connected"},
        {VelkIconAsset::drawer, "Drawer"},
        {VelkIconAsset::info, "Info"},
        {VelkIconAsset::playFilled, "Play Filled"},
        {VelkIconAsset::plus, "Plus"},
        {VelkIconAsset::search, "Search"},
        {VelkIconAsset::tick, "Tick"},
        {VelkIconAsset::chevronUp, "Chevron Up"},
        {VelkIconAsset::chevronDown, "Chevron Down"},
        {VelkIconAsset::share, "Share"},
        {VelkIconAsset::subtitles, "Subtitles"},
        {VelkIconAsset::subtitlesFilled, "Subtitles_Filled"},
        {VelkIconAsset::adLogo, "ADLogo"},
        {VelkIconAsset::filter, "Filter"},
        {VelkIconAsset::filterApplied, "Filter_Applied"},
        {VelkIconAsset::heart, "heart"},
        {VelkIconAsset::heartFilled, "heart_filled"},
    };
    // An icon added without a table row fails here, and the stop keeps the loop from indexing past
    // the shorter list.
    ASSERT_EQ(platform::allCases<VelkIconAsset>().size(), std::size(table));
    for (std::size_t i = 0; i < std::size(table); ++i) {
        EXPECT_EQ(platform::allCases<VelkIconAsset>()[i], table[i].first) << table[i].second;
        EXPECT_EQ(platform::rawValue(table[i].first), table[i].second);
        EXPECT_EQ(platform::fromRawValue<VelkIconAsset>(table[i].second), table[i].first);
    }
    for (const char* text : {"Subtitles Filled", "Heart", "subtitles_filled", "Account circle", ""})
        EXPECT_EQ(platform::fromRawValue<VelkIconAsset>(text), std::nullopt) << text;
}

TEST(IconAssets, MissingIconIsTheEmptyImage) {
    const auto image = tovix::UIImage::icon(tovix::VelkIconAsset::heartFilled);
    // The fallback is a real object without pixels and not null, so a caller can still ask for its
    // size.
    ASSERT_TRUE(image);
    EXPECT_FALSE(image->bitmap());
    EXPECT_EQ(image->size(), platform::ui::Size{});
}

// Builds a record whose remaining fields hold fixed text, so a test spells out just what it
// varies; the one width argument fills two adjacent constructor arguments.
restkit::Image record(std::optional<std::string> id, std::optional<std::string> url,
                      std::vector<std::string> tags = {}, std::optional<std::uint64_t> width = {}) {
    return restkit::Image(std::move(id), std::move(url), "text", "avatar", std::move(tags), "1:1", width,
                          width, "alt");
}

TEST(ImageRecordEquality, IdAndURLOnly) {
    EXPECT_TRUE(record("1", "u", {"a"}, 10) == record("1", "u", {"b"}, 20));
    // Two absent values count as equal, but an absent one does not equal a present one, as the id
    // and url cases below show.
    EXPECT_TRUE(record({}, {}) == record({}, {}));
    EXPECT_FALSE(record("1", "u") == record("2", "u"));
    EXPECT_FALSE(record("1", "u") == record("1", "v"));
    EXPECT_FALSE(record("1", {}) == record("1", "u"));
    EXPECT_FALSE(record({}, "u") == record("1", "u"));
    auto other = record("1", "u");
    other.altText = "different";
    other.accessibilityText = std::nullopt;
    EXPECT_TRUE(record("1", "u") == other);
}

} // namespace
