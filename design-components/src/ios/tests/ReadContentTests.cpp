/*
 * Pins the debug text of a read-content item, its stored values and the raw strings of two enums.
 * The debug text is compared in full, so spacing, line order and the CRLF breaks all count. Items
 * are built straight from constructor arguments, with no fixture or shared state.
 */
#include <gtest/gtest.h>

#include "design-components/src/ios/PlumeReadContent.hpp"

namespace plume::tests {
namespace {

// A missing optional prints as "-", yet a missing synopsis still reports length 0. The height
// always carries a decimal, so 120 becomes "120.0", and the text ends without a line break.
TEST(ReadContent, DebugTextOfAnItemWithoutOptionals) {
    PlumeReadContent item("Rain", 120, {}, std::nullopt, std::nullopt, std::nullopt, std::nullopt);
    EXPECT_EQ(item.debugDescription(), "+-------------------+\r\n"
                                       "Height: 120.0\r\n"
                                       "Headline: Rain length: 4\r\n"
                                       "Synopsis: - length: 0\r\n"
                                       "Images:  []\r\n"
                                       "+-------------------+\r\n"
                                       "Topic: -\r\n"
                                       "Topic ID: -\r\n"
                                       "+-------------------+\r\n"
                                       "Time Stamp: -");
}

TEST(ReadContent, DebugTextOfAFullItem) {
    // Empty strings, unlike missing ones, print nothing, which leaves two spaces before "length".
    // Image arguments run height first, then width.
    PlumeReadContent item(
        "", 99.5, {PlumeImageContent(90, 160, "16x9", "https://img/a"), PlumeImageContent(1, 1, "1x1", "u")},
        "", "News", "t-1", "5m ago");
    EXPECT_EQ(
        item.debugDescription(),
        "+-------------------+\r\n"
        "Height: 99.5\r\n"
        "Headline:  length: 0\r\n"
        "Synopsis:  length: 0\r\n"
        "Images:  [plume.PlumeImageContent(height: 90, width: 160, ratio: \"16x9\", url: \"https://img/a\"), "
        "plume.PlumeImageContent(height: 1, width: 1, ratio: \"1x1\", url: \"u\")]\r\n"
        "+-------------------+\r\n"
        "Topic: News\r\n"
        "Topic ID: t-1\r\n"
        "+-------------------+\r\n"
        "Time Stamp: 5m ago");
}

TEST(ReadContent, LengthsCountCharactersNotBytes) {
    // The headline is 3 characters in 5 UTF-8 bytes. The synopsis is 4 code points but 2
    // characters: the accent joins its "e", and the two regional indicators form one flag.
    PlumeReadContent item("\u00e9t\u00e9", 1, {}, "e\u0301\U0001F1EC\U0001F1E7", std::nullopt, std::nullopt,
                          std::nullopt);
    const std::string d = item.debugDescription();
    EXPECT_NE(d.find(" length: 3\r\n"), std::string::npos);
    // Including "Images" ties the match to the synopsis, the line just before it.
    EXPECT_NE(d.find(" length: 2\r\nImages"), std::string::npos); // e + accent, one flag
}

TEST(ReadContent, StoresWhatItIsGiven) {
    PlumeReadContent item("H", 2, {PlumeImageContent(3, 4, "3x4", "x")}, "S", "T", "I", "Now");
    EXPECT_EQ(item.headline(), "H");
    EXPECT_EQ(item.height(), 2);
    EXPECT_EQ(item.images().at(0).ratio(), "3x4");
    EXPECT_EQ(item.images().at(0).width(), 4);
    EXPECT_EQ(item.synopsis(), "S");
    EXPECT_EQ(item.topic(), "T");
    EXPECT_EQ(item.topicId(), "I");
    EXPECT_EQ(item.timeStamp(), "Now");
}

TEST(ReadContent, RawValuesAreExact) {
    using platform::fromRawValue;
    using platform::rawValue;
    EXPECT_EQ(rawValue(SizeClass::iPhoneAndIPadLandscape), "iPhone&iPadLandscape");
    EXPECT_EQ(fromRawValue<SizeClass>("iPhone&iPadLandscape"), SizeClass::iPhoneAndIPadLandscape);
    // Lookup is case-sensitive and yields nullopt for an unknown string, as with "16X9" below,
    // which differs from a valid value only in its capital X.
    EXPECT_EQ(fromRawValue<SizeClass>("iphonePortrait"), std::nullopt);
    EXPECT_EQ(fromRawValue<PlumeImageRatio>("16x9"), PlumeImageRatio::r16x9);
    EXPECT_EQ(fromRawValue<PlumeImageRatio>("16X9"), std::nullopt);
    EXPECT_EQ(rawValue(PlumeImageRatio::r3x2), "3x2");
    // Adding or removing a ratio changes this count, and the next check also depends on
    // declaration order.
    EXPECT_EQ(platform::allCases<PlumeImageRatio>().size(), 5u);
    EXPECT_EQ(platform::allCases<SizeClass>().back(), SizeClass::iPhonePortrait);
}

} // namespace
} // namespace plume::tests
