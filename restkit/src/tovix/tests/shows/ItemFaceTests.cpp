// Shows and series read through the item face: own fields, computed members and the
// face's empty answers.
#include <memory>

#include <gtest/gtest.h>

#include "restkit/src/tovix/Series/Series.hpp"
#include "restkit/src/tovix/Show/Show.hpp"
#include "restkit/src/tovix/tests/shows/ShowsTestSupport.hpp"

namespace {

using namespace restkit;
using OptText = std::optional<std::string>;

// Builds the show straight from its fields, without JSON. An argument left out stays absent, which
// is not the same as an empty text.
Show showWith(OptText slug, OptText selfHref, OptText title = {}, OptText displayTitle = {}) {
    Show::Fields f;
    f.slug = std::move(slug);
    f.selfHref = std::move(selfHref);
    f.title = std::move(title);
    f.displayTitle = std::move(displayTitle);
    return Show(std::move(f));
}

struct ShowSlugCase {
    const char* name;
    OptText slug;
    OptText selfHref;
    // The expected answer; an empty optional means no slug can be derived, while "" is an answer
    // of its own.
    OptText derived;
};
void PrintTo(const ShowSlugCase& c, std::ostream* os) {
    *os << c.name;
}

class ShowDerivedSlug : public testing::TestWithParam<ShowSlugCase> {};

TEST_P(ShowDerivedSlug, IsTheSlugElseTakenFromTheOwnLink) {
    const auto& c = GetParam();
    const Show show = showWith(c.slug, c.selfHref);
    EXPECT_EQ(show.derivedShowSlug(), c.derived);
    // Asks again through the base reference, so callers that know only CollectionItem must get the
    // same answer as those that hold a Show.
    const CollectionItem& item = show;
    EXPECT_EQ(item.derivedShowSlug(), c.derived);
}

// The link is cut at each "/" and the third part is the slug. "/show/a-show" gives "", "show",
// "a-show", so the leading slash counts as an empty first part. "show/a-show" has only two parts
// and gives nothing, whereas "/show/" has an empty third part and gives "". A slug that is
// present, even an empty one, means the link isn't consulted.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShowDerivedSlug,
    testing::Values(ShowSlugCase{"SlugWins", "mine", "/show/other", "mine"},
                    ShowSlugCase{"SlugWithoutLink", "mine", {}, "mine"},
                    ShowSlugCase{"EmptySlugIsKept", "", "/show/other", ""},
                    ShowSlugCase{"LeadingSlashGivesSecondSegment", {}, "/show/a-show", "a-show"},
                    ShowSlugCase{"TwoSegmentsNoLeadingSlash", {}, "show/a-show", {}},
                    ShowSlugCase{"ThreeSegmentsNoLeadingSlash", {}, "v2/show/a-show", "a-show"},
                    ShowSlugCase{"TrailingSlashGivesEmpty", {}, "/show/", ""},
                    ShowSlugCase{"SlashOnly", {}, "/", {}}, ShowSlugCase{"NeitherSlugNorLink", {}, {}, {}}),
    [](const testing::TestParamInfo<ShowSlugCase>& info) { return std::string(info.param.name); });

// For a show, showTitle and showHref are not fields of their own: they are answered from its title
// and its own link, and are absent when those are.
TEST(ShowFace, ComputedMembers) {
    const Show titled = showWith({}, "/show/a", "Title", "Display");
    EXPECT_EQ(titled.showTitle(), "Title");
    EXPECT_EQ(titled.showHref(), "/show/a");

    const Show untitled = showWith({}, {}, {}, "Display");
    EXPECT_EQ(untitled.showTitle(), std::nullopt); // never displayTitle
    EXPECT_EQ(untitled.showHref(), std::nullopt);
    EXPECT_EQ(untitled.selfHref(), std::nullopt);
}

TEST(ShowFace, AnswersThroughTheFaceAlone) {
    // Besides the keys a show reads, the JSON holds some with the text "never" for members that a
    // show leaves empty. If one of those were picked up, the checks at the end would report it.
    auto r = platform::json::decode<Show>(std::string_view(
        R"({"id":9,"slug":"s","type":"feature","title":"T","displayTitle":"D","thumbnail":"th","kickerTitle":"K",
            "shortSynopsis":"S","captions":true,"classification":"PG","duration":60,"displayDuration":"1m",
            "displayDurationAccessible":"one minute","thumbnails":{"portrait":"p","portraitTitled":"pt",
            "character1":"c1","character2":"c2","squareOneThumbnail":"q1","squareTwoThumbnail":"q2"},
            "updated":"2020-01-02 03:04:05","description":"De","episodeCount":3,"broadcastInfo":"B","tags":["t"],
            "channel":"c","channelTitle":"C","status":{"title":"New","theme":"default"},"images":[],
            "displaySubtitle":"never","seriesTitle":"never","houseNumber":"never","availability":"never",
            "_links":{"self":{"href":"/show/s"},"deeplink":{"href":"d"},"trailer":{"id":"tr"},
            "categories":[{"href":"/c"}],"highlightVideo":{"id":"v"}}})"));
    ASSERT_TRUE(r);
    // From here on the calls go through the base pointer, so only what CollectionItem offers can
    // be used and the answers must come from Show's overrides. Destroying the show through this
    // pointer needs a virtual destructor in the base.
    std::unique_ptr<CollectionItem> item = std::make_unique<Show>(r.value());
    EXPECT_EQ(item->selfHref(), "/show/s");
    EXPECT_EQ(item->deeplinkHref(), "d");
    // Stops the test if the trailer is absent, because the next line dereferences it.
    ASSERT_TRUE(item->trailerInfo());
    EXPECT_EQ(item->trailerInfo()->id, "tr");
    EXPECT_EQ(item->title(), "T");
    EXPECT_EQ(item->displayTitle(), "D");
    EXPECT_EQ(item->thumbnail(), "th");
    EXPECT_EQ(item->showTitle(), "T");
    // A show is its own show, so this is the top-level "id"; a series takes it from its show link
    // instead.
    EXPECT_EQ(item->showId(), 9u);
    EXPECT_TRUE(item->playableVideo());
    // The JSON has "images":[], which must come through as a present but empty list, not as an
    // absent one.
    ASSERT_TRUE(item->images());
    EXPECT_TRUE(item->images()->empty());
    EXPECT_EQ(item->subtype(), TovixSubtype::feature);
    EXPECT_TRUE(item->status());
    // Read from the JSON key "captions"; the member has a different name.
    EXPECT_TRUE(item->captionsAvailable());
    EXPECT_EQ(item->classification(), "PG");
    EXPECT_EQ(item->kickerTitle(), "K");
    EXPECT_EQ(item->shortSynopsis(), "S");
    EXPECT_EQ(item->duration(), 60u);
    EXPECT_EQ(item->displayDuration(), "1m");
    EXPECT_EQ(item->displayDurationAccessible(), "one minute");
    // These come from the nested "thumbnails" object, whose keys are partly shorter than the
    // members: "portrait" answers portraitThumbnail and "portraitTitled" answers
    // portraitTitledThumbnail. The top-level "thumbnail" is separate.
    EXPECT_EQ(item->portraitThumbnail(), "p");
    EXPECT_EQ(item->portraitTitledThumbnail(), "pt");
    EXPECT_EQ(item->character1Thumbnail(), "c1");
    EXPECT_EQ(item->character2Thumbnail(), "c2");
    EXPECT_EQ(item->squareOneThumbnail(), "q1");
    EXPECT_EQ(item->squareTwoThumbnail(), "q2");
    EXPECT_TRUE(item->updated());
    EXPECT_EQ(item->description(), "De");
    EXPECT_EQ(item->episodeCount(), 3u);
    EXPECT_EQ(item->slug(), "s");
    EXPECT_EQ(item->broadcastInfo(), "B");
    EXPECT_EQ(item->categoryLinks().size(), 1u);
    EXPECT_EQ(item->tags(), (std::vector<std::string>{"t"}));
    // The same text as selfHref, since a show's own link is also its show link.
    EXPECT_EQ(item->showHref(), "/show/s");
    EXPECT_EQ(item->channel(), "c");
    EXPECT_EQ(item->channelTitle(), "C");
    EXPECT_EQ(item->derivedShowSlug(), "s");
    // Not a show's to answer, whatever the JSON holds.
    EXPECT_EQ(item->displaySubtitle(), std::nullopt);
    EXPECT_EQ(item->seriesTitle(), std::nullopt);
    EXPECT_EQ(item->houseNumber(), std::nullopt);
    EXPECT_EQ(item->availability(), std::nullopt);
    EXPECT_EQ(item->episodePortraitThumbnail(), std::nullopt);
}

TEST(SeriesFace, AnswersThroughTheFaceAlone) {
    // The deep link and the show link name different shows, so each check below reveals which link
    // an answer came from. The JSON also carries keys such as type, status, duration and slug,
    // which a series must not answer through the face.
    auto r = platform::json::decode<Series>(std::string_view(
        R"({"id":"1","title":"T","displayTitle":"D","thumbnail":"th","showTitle":"Show","kickerTitle":"K",
            "shortSynopsis":"S","displaySubtitle":"DS","description":"De","episodeCount":4,"classification":"G",
            "tags":["t"],"channel":"c","channelTitle":"C",
            "type":"episode","status":{"title":"x","theme":"live"},"captions":true,"duration":5,"slug":"never",
            "updated":"2020-01-02 03:04:05","broadcastInfo":"never","thumbnails":{"portrait":"p"},
            "_links":{"self":{"href":"/series/1"},"deeplink":{"href":"/show/from-deeplink/series/1"},
            "show":{"href":"/show/from-show-link","id":8},"trailer":{},"highlightVideo":{},
            "categories":[{"href":"/c"}]}})"));
    ASSERT_TRUE(r);
    std::unique_ptr<CollectionItem> item = std::make_unique<Series>(r.value());
    EXPECT_EQ(item->selfHref(), "/series/1");
    // Cut at each "/", this gives "", "show", "from-deeplink", "series", "1"; the third part is
    // what derivedShowSlug returns further down.
    EXPECT_EQ(item->deeplinkHref(), "/show/from-deeplink/series/1");
    // The trailer here is an empty object, which is enough for it to count as present; an id is
    // not required.
    EXPECT_TRUE(item->trailerInfo());
    EXPECT_EQ(item->title(), "T");
    EXPECT_EQ(item->displayTitle(), "D");
    EXPECT_EQ(item->thumbnail(), "th");
    // Unlike a show, a series has a showTitle key of its own, so this is not its title "T".
    EXPECT_EQ(item->showTitle(), "Show");
    // Taken from the id inside the show link. The series' own id is the text "1" and plays no
    // part.
    EXPECT_EQ(item->showId(), 8u);
    EXPECT_TRUE(item->playableVideo());
    EXPECT_EQ(item->images(), std::nullopt);
    EXPECT_EQ(item->classification(), "G");
    EXPECT_EQ(item->kickerTitle(), "K");
    EXPECT_EQ(item->shortSynopsis(), "S");
    // Answered by a series but left empty by a show.
    EXPECT_EQ(item->displaySubtitle(), "DS");
    EXPECT_EQ(item->description(), "De");
    EXPECT_EQ(item->episodeCount(), 4u);
    EXPECT_EQ(item->tags(), (std::vector<std::string>{"t"}));
    EXPECT_EQ(item->showHref(), "/show/from-show-link");
    EXPECT_EQ(item->channel(), "c");
    EXPECT_EQ(item->channelTitle(), "C");
    // From the deep link, never from the show link.
    EXPECT_EQ(item->derivedShowSlug(), "from-deeplink");
    // The face's empty answers.
    EXPECT_EQ(item->subtype(), std::nullopt);
    // The JSON does hold a status and captions, so these two show that the face stays silent for a
    // series even when data is there.
    EXPECT_FALSE(item->status());
    EXPECT_FALSE(item->captionsAvailable());
    EXPECT_EQ(item->seriesTitle(), std::nullopt);
    EXPECT_EQ(item->houseNumber(), std::nullopt);
    EXPECT_EQ(item->duration(), std::nullopt);
    EXPECT_EQ(item->displayDuration(), std::nullopt);
    EXPECT_EQ(item->displayDurationAccessible(), std::nullopt);
    EXPECT_EQ(item->availability(), std::nullopt);
    // Likewise present in the JSON, under "thumbnails", yet not answered.
    EXPECT_EQ(item->portraitThumbnail(), std::nullopt);
    EXPECT_EQ(item->portraitTitledThumbnail(), std::nullopt);
    EXPECT_EQ(item->episodePortraitThumbnail(), std::nullopt);
    EXPECT_EQ(item->character1Thumbnail(), std::nullopt);
    EXPECT_EQ(item->character2Thumbnail(), std::nullopt);
    EXPECT_EQ(item->squareOneThumbnail(), std::nullopt);
    EXPECT_EQ(item->squareTwoThumbnail(), std::nullopt);
    EXPECT_EQ(item->updated(), std::nullopt);
    EXPECT_EQ(item->slug(), std::nullopt);
    EXPECT_EQ(item->broadcastInfo(), std::nullopt);
    // Category links are a plain list, not an optional, so the empty answer is an empty list,
    // although the JSON lists one category.
    EXPECT_TRUE(item->categoryLinks().empty());
}

TEST(SeriesFace, DerivedSlugNeedsTheDeepLink) {
    // The show link "/show/x" would yield "x" by the same rule, but it is not used as a fallback
    // when the deep link is absent.
    auto withoutDeeplink = platform::json::decode<Series>(
        std::string_view(R"({"id":"1","_links":{"show":{"href":"/show/x","id":3}}})"));
    ASSERT_TRUE(withoutDeeplink);
    EXPECT_EQ(withoutDeeplink.value().derivedShowSlug(), std::nullopt);

    // "show/x" has only two parts, so there is no third one to take, just as with a show's own
    // link.
    auto shortDeeplink = platform::json::decode<Series>(
        std::string_view(R"({"id":"1","_links":{"deeplink":{"href":"show/x"}}})"));
    ASSERT_TRUE(shortDeeplink);
    EXPECT_EQ(shortDeeplink.value().derivedShowSlug(), std::nullopt);
}

TEST(ItemFace, ImagesPassThroughAsHeld) {
    Show::Fields absent;
    // An absent list and an empty one are different answers, and the show must not turn either
    // into the other.
    EXPECT_EQ(Show(absent).images(), std::nullopt);
    Show::Fields empty;
    empty.images = std::vector<ImageInfo>{};
    ASSERT_TRUE(Show(empty).images());
    EXPECT_TRUE(Show(empty).images()->empty());
}

TEST(ItemFace, DirectlyBuiltShowKeepsAnAbsentTheme) {
    Show::Fields f;
    // Building from fields puts in no default theme, so callers must be ready for an absent one.
    EXPECT_EQ(Show(f).theme(), std::nullopt);
}

} // namespace
