// Version words, the shared metadata item, banners and phrases.
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "restkit/src/tovix/Common/APIVersion.hpp"
#include "restkit/src/tovix/Common/AudioDescriptionInfo.hpp"
#include "restkit/src/tovix/Common/Banner.hpp"
#include "restkit/src/tovix/Common/ContextualPhrases.hpp"
#include "restkit/src/tovix/Common/Metadata.hpp"
#include "restkit/src/tovix/tests/pages/PagesTestSupport.hpp"

namespace {

using namespace restkit;
using pagestest::faultAt;
using pagestest::read;
using pagestest::texts;
using pagestest::Texts;

// Raw texts are matched without trimming or case folding: "v2" is known, while " v2", "v2 " and
// "V3" are not. Unknown and empty texts give nullopt and no default value.
TEST(VocabularyTest, RawTextsMatchExactly) {
    EXPECT_EQ(platform::fromRawValue<APIVersion>("v3"), APIVersion::v3);
    EXPECT_EQ(platform::fromRawValue<APIVersion>("v2"), APIVersion::v2);
    EXPECT_EQ(platform::rawValue(APIVersion::v2), "v2");
    EXPECT_EQ(platform::fromRawValue<AudioDescriptionInfo>("partial"), AudioDescriptionInfo::partial);
    EXPECT_EQ(platform::fromRawValue<AudioDescriptionInfo>("all"), AudioDescriptionInfo::all);
    for (const char* text : {"V3", "v4", " v2", "v2 ", ""})
        EXPECT_EQ(platform::fromRawValue<APIVersion>(text), std::nullopt) << text;
    for (const char* text : {"Partial", "none", "all ", ""})
        EXPECT_EQ(platform::fromRawValue<AudioDescriptionInfo>(text), std::nullopt) << text;
}

// Eight threads ask for the item, possibly at the same moment as its first use. All must get the
// same address, which shows that one object is shared and not built per call.
TEST(VocabularyTest, MetadataItemIsOneSharedConstant) {
    // The vector gets its full size up front and each thread writes only its own element, so no
    // lock is needed. Growing it while the threads run would move the elements under them.
    std::vector<const URLQueryItem*> seen(8);
    std::vector<std::thread> threads;
    // The index is captured by value because the loop goes on changing it while the threads run.
    for (std::size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back([&seen, i] { seen[i] = &Metadata::enrichMetadataQueryItem(); });
    // Joining makes the threads' writes visible to the checks below. It is also required, since
    // destroying a thread that is still joinable ends the program.
    for (auto& t : threads)
        t.join();
    for (const auto* item : seen) {
        // Compares addresses, not contents: equal copies would fail here.
        ASSERT_EQ(item, seen.front());
        EXPECT_EQ(item->name, "include");
        EXPECT_EQ(item->value, "description,captions,classification");
    }
}

// One banner body and its outcome: either the path of the fault, or the expected alternative text
// of a successful read.
struct BannerCase {
    const char* name;
    const char* json;
    // An empty text differs from an absent one: "" expects a failure at the root of the body, as
    // in the row where the whole body is a string.
    std::optional<const char*> fault; // where the read breaks; absent: it reads
    std::optional<std::string> altText;
};
void PrintTo(const BannerCase& c, std::ostream* os) {
    *os << c.name;
}

class BannerRead : public testing::TestWithParam<BannerCase> {};

// A failing row checks the place of the fault and stops. The rows that read share the same large,
// small and link values, so only the alternative text varies between them.
TEST_P(BannerRead, FollowsItsKeyRules) {
    const auto& c = GetParam();
    const auto banner = read<Banner>(c.json);
    if (c.fault) {
        EXPECT_FALSE(banner);
        EXPECT_EQ(faultAt<Banner>(c.json), *c.fault);
        return;
    }
    ASSERT_TRUE(banner);
    EXPECT_EQ(banner->largeImageHref, "L");
    EXPECT_EQ(banner->smallImageHref, "S");
    EXPECT_EQ(banner->linkHref, "/k");
    EXPECT_EQ(banner->altText, c.altText);
}

// "altText" may be missing or null, but a number there fails the read: optional does not mean
// tolerant of a wrong type. The other three keys are required, and unknown keys are ignored.
INSTANTIATE_TEST_SUITE_P(
    Cases, BannerRead,
    testing::Values(
        BannerCase{"AllFour", R"({"large":"L","small":"S","altText":"A","link":"/k"})", {}, "A"},
        BannerCase{"AltNull", R"({"large":"L","small":"S","altText":null,"link":"/k"})", {}, {}},
        BannerCase{"AltMissingOtherKeysIgnored", R"({"large":"L","small":"S","link":"/k","x":1})", {}, {}},
        BannerCase{"NoLink", R"({"large":"L","small":"S"})", "link", {}},
        BannerCase{"LargeNumber", R"({"large":1,"small":"S","link":"/k"})", "large", {}},
        BannerCase{"AltNumber", R"({"large":"L","small":"S","altText":2,"link":"/k"})", "altText", {}},
        // The first broken key in reading order is the one reported.
        BannerCase{"SmallBeforeLink", R"({"large":"L","small":null})", "small", {}},
        BannerCase{"AString", R"("banner")", "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

// One phrases body with the expected lists. The two lists matter only when the body reads.
struct PhrasesCase {
    const char* name;
    const char* json;
    bool reads;
    // An empty {} in a row means the list is absent, while texts({}) means it is present with no
    // entries.
    Texts genre;
    Texts other;
};
void PrintTo(const PhrasesCase& c, std::ostream* os) {
    *os << c.name;
}

class PhrasesRead : public testing::TestWithParam<PhrasesCase> {};

// A missing or null key gives an absent list and [] gives an empty one. The comparison is between
// optionals, so the two cannot pass for each other.
TEST_P(PhrasesRead, KeepsAbsentAndEmptyApart) {
    const auto& c = GetParam();
    const auto p = read<ContextualPhrases>(c.json);
    ASSERT_EQ(p.has_value(), c.reads);
    // A body that was meant to fail has nothing more to check, and going on would dereference an
    // absent value.
    if (!p)
        return;
    EXPECT_EQ(p->genre, c.genre);
    EXPECT_EQ(p->other, c.other);
    // The rows that read put phrases only under "genre" and "other", so the remaining six lists
    // must be absent each time. A new row that fills one of them would need its own expectation.
    for (const Texts* rest : {&p->channel, &p->subGenre, &p->theme, &p->mood, &p->audience, &p->need})
        EXPECT_EQ(*rest, std::nullopt);
}

// Lists keep their order, duplicates and inner spaces. One null or number among the entries fails
// the whole read instead of being dropped, and a single string is not taken as a list of one.
INSTANTIATE_TEST_SUITE_P(
    Cases, PhrasesRead,
    testing::Values(PhrasesCase{"Empty", "{}", true, {}, {}},
                    PhrasesCase{"AllNull",
                                R"({"channel":null,"genre":null,"subGenre":null,"theme":null,"mood":null,)"
                                R"("audience":null,"need":null,"other":null})",
                                true,
                                {},
                                {}},
                    PhrasesCase{"EmptyGenre", R"({"genre":[]})", true, texts({}), {}},
                    PhrasesCase{"OrderAndDuplicatesKept",
                                R"({"other":["b","a","b"," a "]})",
                                true,
                                {},
                                texts({"b", "a", "b", " a "})},
                    PhrasesCase{"UnnamedKeyIgnored", R"({"genre":["g"],"colour":7})", true, texts({"g"}), {}},
                    PhrasesCase{"MoodSingleString", R"({"mood":"calm"})", false, {}, {}},
                    PhrasesCase{"OtherHoldsNull", R"({"other":["a",null]})", false, {}, {}},
                    PhrasesCase{"GenreHoldsNumber", R"({"genre":["a",1]})", false, {}, {}},
                    PhrasesCase{"NotAnObject", R"([])", false, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Each key has its own distinct text, so two swapped fields would show up here. The table above
// could not tell, as it fills just two of the eight.
TEST(PhrasesTest, ReadsEveryKeyIntoItsOwnField) {
    const auto p = read<ContextualPhrases>(
        R"({"channel":["c"],"genre":["g"],"subGenre":["sg"],"theme":["t"],"mood":["m"],)"
        R"("audience":["a"],"need":["n"],"other":["o"]})");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->channel, texts({"c"}));
    EXPECT_EQ(p->genre, texts({"g"}));
    EXPECT_EQ(p->subGenre, texts({"sg"}));
    EXPECT_EQ(p->theme, texts({"t"}));
    EXPECT_EQ(p->mood, texts({"m"}));
    EXPECT_EQ(p->audience, texts({"a"}));
    EXPECT_EQ(p->need, texts({"n"}));
    EXPECT_EQ(p->other, texts({"o"}));
}

} // namespace
