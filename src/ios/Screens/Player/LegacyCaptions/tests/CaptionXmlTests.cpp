// The legacy XML captions: documents to cues as an event-driven parser reports them,
// including what remains after a parse error, and bad documents that must never throw.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "src/ios/Screens/Player/LegacyCaptions/TXCaptionXml.hpp"

namespace caption_xml_tests {
namespace {

using namespace tovix;

// A parsed cue copied into plain values, so that a table row can state it as a literal. The text
// stays optional because a cue without text is not the same as one with an empty string.
struct Cue {
    double start;
    double end;
    std::optional<std::string> text;
    bool operator==(const Cue&) const = default;
};

// The name becomes part of the gtest name, so it must be unique in the table and hold only
// letters, digits and underscores.
struct XmlCase {
    const char* name;
    std::string document;
    std::vector<Cue> expected;
};
// Without this, gtest would print a failing parameter as raw bytes.
void PrintTo(const XmlCase& c, std::ostream* os) { *os << c.name; }
class LegacyXmlDocuments : public ::testing::TestWithParam<XmlCase> {};

TEST_P(LegacyXmlDocuments, GiveTheirCues) {
    std::vector<Cue> got;
    for (const auto& c : captionxml::parseXml(GetParam().document))
        got.push_back({c->startTime, c->endTime, c->text});
    // Compares only the indexes both lists have, so a wrong count cannot read past either end; the
    // size check after the loop reports lost or surplus cues.
    for (std::size_t i = 0; i < got.size() && i < GetParam().expected.size(); ++i) {
        EXPECT_DOUBLE_EQ(got[i].start, GetParam().expected[i].start) << i;
        EXPECT_DOUBLE_EQ(got[i].end, GetParam().expected[i].end) << i;
        EXPECT_EQ(got[i].text, GetParam().expected[i].text) << i;
    }
    EXPECT_EQ(got.size(), GetParam().expected.size());
}

// The last field of a time counts hundredths, after a point or a colon alike: 01.5 is 1 + 5/100 =
// 1.05, and 03:00 is 3. Text gathers until a title ends, so "Show" from the head joins the title
// after it, and an indented title keeps its two spaces. A cue is complete at its end tag: what was
// finished before an error or the end of input stays, the open one is lost.
INSTANTIATE_TEST_SUITE_P(
    Table, LegacyXmlDocuments,
    ::testing::Values(
        XmlCase{"BarIsALineBreakAndPoundANote",
                "<captions><title start=\"00:00:01.50\" end=\"00:00:03:00\">Hello|world \xC2\xA3</title></captions>",
                {{1.5, 3, "Hello\nworld \xE2\x99\xAB"}}},
        XmlCase{"HundredthsNotTenths", "<c><title start=\"00:00:01.5\" end=\"00:00:02.05\">x</title></c>",
                {{1.05, 2.05, "x"}}},
        XmlCase{"IndentationBeforeACueIsPartOfItButLineFeedsGo",
                "<c>\n  <title start=\"00:00:01.00\" end=\"00:00:02.00\">One</title>\n  <title start=\"00:00:03.00\" "
                "end=\"00:00:04.00\">Two</title>\n</c>",
                {{1, 2, "  One"}, {3, 4, "  Two"}}},
        XmlCase{"CharacterDataOfOtherElementsIsCollected",
                "<c><head>Show</head><title start=\"00:00:01.00\" end=\"00:00:02.00\"><b>Bold</b> text</title></c>",
                {{1, 2, "ShowBold text"}}},
        XmlCase{"MissingAttributesAreZeroAndAnEmptyTitleHasNoText",
                "<c><title>Only text</title><title start=\"00:00:05.00\" end=\"00:00:06.00\"/></c>",
                {{0, 0, "Only text"}, {5, 6, std::nullopt}}},
        XmlCase{"EntitiesAreTheParsersOwn", "<c><title start=\"0:0:1.0\" end=\"0:0:2.0\">Tom &amp; Jerry &lt;3</title></c>",
                {{1, 2, "Tom & Jerry <3"}}},
        XmlCase{"OtherNamesAreNotCues", "<c><Title start=\"00:00:01.00\">No</Title><caption>No</caption></c>", {}},
        XmlCase{"CuesBeforeAMismatchedTagRemain",
                "<c><title start=\"00:00:01.00\" end=\"00:00:02.00\">One</title></wrong><title start=\"00:00:03.00\" "
                "end=\"00:00:04.00\">Two</title></c>",
                {{1, 2, "One"}}},
        XmlCase{"ATruncatedDocumentKeepsItsFinishedCues",
                "<c><title start=\"00:00:01.00\" end=\"00:00:02.00\">One</title><title start=\"00:00:03.00\" "
                "end=\"00:00:04.00\">Tw",
                {{1, 2, "One"}}},
        XmlCase{"ACueEndedRightBeforeTheEndOfInputCounts",
                "<c><title start=\"00:00:01.00\" end=\"00:00:02.00\">One</title>", {{1, 2, "One"}}},
        XmlCase{"NotXmlAtAll", "WEBVTT\n\n00:00:01.000 --> 00:00:02.000\nX\n\n", {}},
        XmlCase{"Empty", "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LegacyXmlBadInput, MutatedAndDeepDocumentsNeverThrow) {
    const std::string seed = "<?xml version=\"1.0\"?><c>\n <title start=\"00:00:01.00\" end=\"00:00:02.00\">A|B "
                             "\xC2\xA3</title>\n <title start=\"1:2\" end=\"x\">C &amp; D</title></c>";
    // A fixed seed and plain remainders give the same documents on every run, so a failure can be
    // repeated.
    std::mt19937 random(1217);
    // The pound sign's two bytes are drawn singly, so inserts also produce broken UTF-8.
    const std::string alphabet = "<>/=\"& titlestar:.0123456789|\xC2\xA3\n";
    for (int round = 0; round < 2000; ++round) {
        std::string doc = seed;
        // The limit is drawn again at each check, so a round makes one to six edits, more often
        // few.
        for (int e = 0; e < 1 + static_cast<int>(random() % 6) && !doc.empty(); ++e) {
            const std::size_t at = random() % doc.size();
            if (random() % 2)
                doc.erase(at, 1 + random() % 3);
            else
                doc.insert(at, 1, alphabet[random() % alphabet.size()]);
        }
        EXPECT_NO_THROW(captionxml::parseXml(doc)) << doc;
    }
    std::string deep;
    for (int i = 0; i < 200000; ++i)
        deep += "<title>";
    // No title has ended yet, so there is no cue, however deep the nesting.
    EXPECT_TRUE(captionxml::parseXml(deep).empty());
    for (int i = 0; i < 200000; ++i)
        deep += "</title>";
    // Each end tag yields a cue, nested or not and with or without text.
    EXPECT_EQ(captionxml::parseXml(deep).size(), 200000u);
}

} // namespace
} // namespace caption_xml_tests
