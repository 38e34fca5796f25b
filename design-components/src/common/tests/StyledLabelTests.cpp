/*
 * Exercises the styled label's cache through attributedTextUpToDate() and buildCount(), which tell
 * whether a read built a new string or returned the old one. The fixture gives each test a new
 * label on a reset Application and a scoped UI environment, in which setTextSize() changes the
 * application's text size. Expected point sizes are looked up in the generated font table instead
 * of being written out. Further tests cover attrStr() and attrString(), which bypass the cache,
 * and an icon lookup that needs no fixture.
 */
#include <gtest/gtest.h>

#include "design-components/src/VelkFontLoader/FontTableGenerator.hpp"
#include "design-components/src/VelkFontLoader/PlumeTextProtocol.hpp"
#include "design-components/src/common/ComponentBundleAccess.hpp"
#include "design-components/src/common/PlumeTextStyledLabel.hpp"
#include "platform/ui/Application.hpp"
#include "platform/ui/Environment.hpp"
#include "testing/MainQueuePump.hpp"
#include "platform/ui/tests/ScopedEnvironment.hpp"

namespace plume::tests {
namespace {

using Name = PlumeTextStyleName;
using platform::ui::Color;
using platform::ui::ContentSizeCategory;
using platform::ui::TextAlignment;

class StyledLabel : public ::testing::MainQueueTest {
protected:
    void SetUp() override {
        MainQueueTest::SetUp();
        // The shared application is dropped before the environment is set up, so the label is
        // created against fresh state and not against what an earlier test left.
        platform::ui::Application::resetShared();
        uiEnvironment_.emplace(platform::ui::tests::scopedEnvironment());
        label = PlumeTextStyledLabel::create();
    }
    void TearDown() override {
        // The label goes first, while the environment and main queue it was made under are still
        // in place.
        label.reset();
        platform::ui::Application::resetShared();
        uiEnvironment_.reset();
        MainQueueTest::TearDown();
    }
    // Optional so that its life can begin in SetUp() and end at a fixed point in TearDown(),
    // before the base fixture closes.
    std::optional<platform::ui::tests::ScopedEnvironment> uiEnvironment_;
    static void setTextSize(ContentSizeCategory category) {
        platform::ui::Environment::shared()->setPreferredContentSizeCategory(category);
    }
    static double pointSize(PlumeContentSize size, const Name& name) {
        return FontTableGenerator::table()->at(size).at(name).attributes.pointSize;
    }
    std::shared_ptr<PlumeTextStyledLabel> label;
};

TEST_F(StyledLabel, WithoutAStyleNothingIsStyled) {
    label->setText("Hello");
    EXPECT_EQ(label->attributedText(), std::nullopt);
    EXPECT_EQ(label->text(), "Hello");
    EXPECT_FALSE(label->attributedTextUpToDate());
    EXPECT_EQ(label->buildCount(), 0);
}

TEST_F(StyledLabel, BuildsOnceUntilAWrite) {
    label->setPlumeTextStyleName(Name::body);
    label->setText("Hello");
    EXPECT_FALSE(label->attributedTextUpToDate());
    auto first = label->attributedText();
    ASSERT_TRUE(first);
    EXPECT_TRUE(label->attributedTextUpToDate());
    auto second = label->attributedText();
    (void)label->intrinsicContentSize();
    EXPECT_EQ(second, first);
    // Two reads and one measurement cost a single build, since the later two calls find the flag
    // set.
    EXPECT_EQ(label->buildCount(), 1);
    // The platform label's own line-break mode does not matter: the text truncates at the tail.
    EXPECT_EQ(first->attributes(0).paragraphStyle->lineBreakMode,
              platform::ui::LineBreakMode::byTruncatingTail);
    EXPECT_EQ(first->attributes(0).font->fontName(), "VelkSansNova-Regular");
}

TEST_F(StyledLabel, EachOfTheFourWritesMakesItStale) {
    label->setPlumeTextStyleName(Name::body);
    label->setText("Hello");
    (void)label->attributedText();
    int builds = label->buildCount();
    auto writes = std::vector<std::function<void()>>{
        [&] { label->setText("Hello"); }, // the same text again
        [&] { label->setTextColor(Color::white()); },
        [&] { label->setPlumeTextStyleName(Name::body); }, // the same style again
        [&] { label->setLanguage(Language::nonEglish("fr")); },
    };
    // Each write meets a label that is up to date, because the measurement at the end of the
    // previous round has rebuilt it.
    for (auto& write : writes) {
        write();
        EXPECT_FALSE(label->attributedTextUpToDate());
        (void)label->intrinsicContentSize();
        // The expected count is raised before the comparison, so each write must cost exactly one
        // build: 1 after the first read, then 2, 3, 4 and 5.
        EXPECT_EQ(label->buildCount(), ++builds);
    }
}

TEST_F(StyledLabel, ATextSizeChangeShowsAtTheNextRebuildOnly) {
    label->setPlumeTextStyleName(Name::body);
    label->setText("Hello");
    (void)label->attributedText();
    setTextSize(ContentSizeCategory::accessibilityExtraExtraExtraLarge);
    // The flag is still set, so this read returns the string made before the change, when the
    // environment was at large.
    EXPECT_EQ(label->attributedText()->attributes(0).font->pointSize(),
              pointSize(PlumeContentSize::large, Name::body));
    EXPECT_EQ(label->buildCount(), 1);
    // Writing the same text is enough to mark the label stale, and the rebuild then reads the new
    // category, which the font table files under AX5.
    label->setText("Hello");
    EXPECT_EQ(label->attributedText()->attributes(0).font->pointSize(),
              pointSize(PlumeContentSize::AX5, Name::body));
}

TEST_F(StyledLabel, AssignedAttributedTextIsDropped) {
    label->setPlumeTextStyleName(Name::body);
    label->setText("Hello");
    auto built = label->attributedText();
    label->setAttributedText(platform::ui::AttributedString::fromUtf8("Other"));
    EXPECT_EQ(label->attributedText(), built);
    EXPECT_EQ(label->text(), "Hello");
    // A count of 1 shows that the dropped write does not mark the label stale either.
    EXPECT_EQ(label->buildCount(), 1);
}

TEST_F(StyledLabel, AlignmentAloneKeepsTheCachedText) {
    label->setPlumeTextStyleName(Name::body);
    label->setText("Hello");
    label->setTextAlignment(TextAlignment::left);
    auto built = label->attributedText();
    // Left was in place at the first build and is part of the cached string; center reaches only
    // the platform label for now.
    label->setTextAlignment(TextAlignment::center);
    EXPECT_EQ(label->attributedText(), built);
    EXPECT_EQ(label->attributedText()->attributes(0).paragraphStyle->alignment, TextAlignment::left);
    // A colour write marks the string stale, and the rebuild then picks up the alignment that has
    // been waiting in the platform label.
    label->setTextColor(Color::black());
    EXPECT_EQ(label->attributedText()->attributes(0).paragraphStyle->alignment, TextAlignment::center);
}

TEST_F(StyledLabel, NoTextStaysStaleAndChecksAgain) {
    label->setPlumeTextStyleName(Name::body);
    // With a style but no text, rebuildIfStale() returns before it counts a build or sets the
    // flag, so a text written later is still noticed.
    label->setText(std::nullopt);
    EXPECT_EQ(label->attributedText(), std::nullopt);
    EXPECT_FALSE(label->attributedTextUpToDate());
    EXPECT_EQ(label->buildCount(), 0);
}

TEST_F(StyledLabel, AttrStrUsesTheBrandFaceForAnyLanguage) {
    label->setText("Hi");
    // No style name is set on this label: attrStr() takes the style as an argument and uses only
    // the label's text.
    auto text =
        label->attrStr(ContentSizeCategory::large, Name::toolbar, Color::white(), Language::nonEglish("de"));
    const auto& style = FontTableGenerator::table()->at(PlumeContentSize::large).at(Name::toolbar);
    auto a = text.attributes(0);
    EXPECT_EQ(a.font->fontName(), "VelkSansNova-Bold");
    EXPECT_EQ(a.kern, style.attributes.letterSpacing);
    EXPECT_EQ(a.foregroundColor, Color::white());
    // Only line height and wrapping differ from a default paragraph style, so the comparison also
    // fails if attrStr() starts to pass on something else, such as an alignment.
    platform::ui::ParagraphStyle paragraph;
    paragraph.maximumLineHeight = style.attributes.lineHeight;
    paragraph.lineBreakMode = platform::ui::LineBreakMode::byWordWrapping;
    EXPECT_EQ(a.paragraphStyle, paragraph);
    // No kern for a style without a letter spacing.
    EXPECT_EQ(label->attrStr(ContentSizeCategory::large, Name::body, Color::white(), std::nullopt)
                  .attributes(0)
                  .kern,
              std::nullopt);
}

TEST_F(StyledLabel, AttrStringLeavesTheCacheAlone) {
    label->setPlumeTextStyleName(Name::body);
    // Before a text is written the result is an empty string and not an error; only a missing
    // style is fatal.
    auto empty = label->attrString();
    EXPECT_EQ(empty.length(), 0u);
    label->setText("Hello");
    // The size change shows at once in attrString(), which reads the category on each call, unlike
    // the cached string.
    setTextSize(ContentSizeCategory::extraSmall);
    auto text = label->attrString();
    EXPECT_EQ(text.utf8(), "Hello");
    EXPECT_EQ(text.attributes(0).font->pointSize(), pointSize(PlumeContentSize::xSmall, Name::body));
    EXPECT_FALSE(label->attributedTextUpToDate());
    EXPECT_EQ(label->buildCount(), 0);
}

TEST_F(StyledLabel, PreferredSizeIsTheApplications) {
    setTextSize(ContentSizeCategory::accessibilityMedium);
    EXPECT_EQ(preferredContentSizeCategory(*label), ContentSizeCategory::accessibilityMedium);
}

TEST(VelkIconImage, GivesTheBundlesImageOrNothing) {
    auto image = VelkIconImage("close/24");
    ASSERT_TRUE(image);
    EXPECT_EQ(image->size().width, 24);
    // The name must match exactly: close/25 gives nothing although close/24 exists, so no
    // neighbouring size is substituted.
    EXPECT_FALSE(VelkIconImage("close/25"));
    EXPECT_FALSE(VelkIconImage("no-such-icon"));
}

} // namespace
} // namespace plume::tests
