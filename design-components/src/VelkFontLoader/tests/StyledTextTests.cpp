/*
 * Checks how a text size, a style name and a language become the attributes of a styled string.
 * The size picks a bucket of the shipped table and the name picks a style in it; the language then
 * decides between the brand face with its kern and line height and the system font without them.
 * That decision is a method which an adopter can override, and the later tests use this. Expected
 * font sizes are read from the table, not written out.
 */
#include <gtest/gtest.h>

#include "design-components/src/VelkFontLoader/FontTableGenerator.hpp"
#include "design-components/src/VelkFontLoader/PlumeTextProtocol.hpp"

namespace plume::tests {
namespace {

using Name = PlumeTextStyleName;
using platform::ui::Color;
using platform::ui::ContentSizeCategory;
using platform::ui::LineBreakMode;
using platform::ui::TextAlignment;

// A style of the shipped table that carries a letter spacing.
const PlumeTextStyle& spacedStyle() {
    // Returning a reference works because table() gives the same object on each read. A missing
    // size or style makes at() throw.
    return FontTableGenerator::table()->at(PlumeContentSize::large).at(Name::toolbar);
}

TEST(Language, OnlyExactEnIsEnglish) {
    EXPECT_TRUE(Language::with("en").isEnglish());
    // The code is compared as a whole, so "en-AU" is not English, and it is kept exactly as it was
    // given.
    for (const char* code : {"EN", "en-AU", "", "fr"}) {
        auto language = Language::with(code);
        ASSERT_TRUE(language.asNonEglish()) << code;
        EXPECT_EQ(language.asNonEglish()->code, code);
    }
}

TEST(StyledText, EnglishTakesTheBrandFaceKernAndLineHeight) {
    const auto& style = spacedStyle();
    // Without a letter spacing in the table, the kern check below would compare two empty values
    // and prove nothing.
    ASSERT_TRUE(style.attributes.letterSpacing);
    auto text = attributedString("Hi \xF0\x9F\x98\x80 there", ContentSizeCategory::large, Name::toolbar,
                                 Color::white(), Language::english(), TextAlignment::center,
                                 LineBreakMode::byWordWrapping);
    ASSERT_TRUE(text);
    // The emoji is two UTF-16 units: the one run covers all 11.
    EXPECT_EQ(text->length(), 11u);
    auto runs = text->runs();
    ASSERT_EQ(runs.size(), 1u);
    // There are 3 units before the emoji, 2 for it and 6 after it: 11 in all.
    EXPECT_EQ(runs[0].range, (platform::ui::TextRange{0, 11}));
    const auto& a = runs[0].attributes;
    EXPECT_EQ(a.font->fontName(), "VelkSansNova-Bold");
    EXPECT_EQ(a.font->pointSize(), style.attributes.pointSize);
    EXPECT_EQ(a.foregroundColor, Color::white());
    EXPECT_EQ(a.kern, style.attributes.letterSpacing);
    // The paragraph styles are compared whole, so a field not set here must have its default value
    // in the result too.
    platform::ui::ParagraphStyle paragraph;
    paragraph.alignment = TextAlignment::center;
    paragraph.lineBreakMode = LineBreakMode::byWordWrapping;
    paragraph.maximumLineHeight = style.attributes.lineHeight;
    EXPECT_EQ(a.paragraphStyle, paragraph);
}

TEST(StyledText, OtherOrNoLanguageTakesTheSystemFontAlone) {
    const auto& style = spacedStyle();
    // A missing language is handled like a foreign one; English is not assumed.
    for (auto language : {std::optional<Language>(Language::nonEglish("fr")), std::optional<Language>()}) {
        auto text = attributedString("x", ContentSizeCategory::large, Name::toolbar, Color::black(), language,
                                     TextAlignment::right, LineBreakMode::byClipping);
        ASSERT_TRUE(text);
        const auto a = text->attributes(0);
        EXPECT_EQ(a.font, font(style.attributes.systemFontType, style.attributes.pointSize));
        EXPECT_EQ(a.kern, std::nullopt);
        // The maximum line height stays at its default, because the table's line height goes with
        // the brand face only.
        platform::ui::ParagraphStyle paragraph;
        paragraph.alignment = TextAlignment::right;
        paragraph.lineBreakMode = LineBreakMode::byClipping;
        EXPECT_EQ(a.paragraphStyle, paragraph);
    }
}

TEST(StyledText, DefaultsAndEdgeCases) {
    // Empty text still gives a string of length 0; an empty optional is not used for it.
    auto empty = attributedString("", ContentSizeCategory::unspecified, Name::body);
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->length(), 0u);
    // Unspecified reads through the large bucket; the defaults are black, left, tail.
    auto text = attributedString("a", ContentSizeCategory::unspecified, Name::body);
    ASSERT_TRUE(text);
    const auto a = text->attributes(0);
    EXPECT_EQ(a.font->pointSize(),
              FontTableGenerator::table()->at(PlumeContentSize::large).at(Name::body).attributes.pointSize);
    EXPECT_EQ(a.foregroundColor, Color::black());
    EXPECT_EQ(a.paragraphStyle->alignment, TextAlignment::left);
    EXPECT_EQ(a.paragraphStyle->lineBreakMode, LineBreakMode::byTruncatingTail);
    EXPECT_EQ(a.kern, std::nullopt); // body has no letter spacing
}

// An adopter that answers for itself changes font, kern and line height together.
struct NeverBrand final : PlumeTextProtocol {
    // Mutable because the overridden method is const and still has to count.
    mutable int asked = 0;
    bool isSupportedVelkFont(const std::optional<Language>&) const override {
        ++asked;
        return false;
    }
};

TEST(StyledText, TheAdoptersAnswerDecides) {
    NeverBrand adopter;
    auto text =
        adopter.attributedString("x", ContentSizeCategory::large, Name::toolbar, Color::black(),
                                 Language::english(), TextAlignment::left, LineBreakMode::byWordWrapping);
    ASSERT_TRUE(text);
    // The count is exact for one call, so asking more or fewer times fails even when the
    // attributes come out the same.
    EXPECT_EQ(adopter.asked, 3);
    const auto a = text->attributes(0);
    // English would normally select the brand face, so the system font can only come from the
    // override.
    EXPECT_TRUE(a.font->isSystemFont());
    EXPECT_EQ(a.kern, std::nullopt);
    EXPECT_EQ(a.paragraphStyle->maximumLineHeight, 0);
    auto font = adopter.font(ContentSizeCategory::large, Name::toolbar, Language::english());
    ASSERT_TRUE(font);
    EXPECT_TRUE(font->isSystemFont());
}

TEST(StyledText, FontFollowsTheLanguage) {
    // An adopter that overrides nothing, so the protocol's own language rule decides.
    struct Plain final : PlumeTextProtocol {
    } adopter;
    auto brand = adopter.font(ContentSizeCategory::large, Name::pullQuote, Language::english());
    ASSERT_TRUE(brand);
    EXPECT_EQ(brand->fontName(), "VelkSerifRegularItalic");
    auto system = adopter.font(ContentSizeCategory::large, Name::pullQuote, Language::nonEglish("de"));
    ASSERT_TRUE(system);
    EXPECT_TRUE(system->isSystemFont());
}

} // namespace
} // namespace plume::tests
