// The index's two readers side by side: the event reader answers are read with gives what the
// document reader (a whole show per entry, then its summary) gives, failures included, over the
// sample catalogue, generated catalogues and entries that are odd in every way a reader can meet.
#include <fstream>
#include <sstream>
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "platform/json/Decoder.hpp"
#include "restkit/src/tovix/Show/ShowsIndex.hpp"
#include "testing/GeneratedIndex.hpp"

namespace index_readers_tests {
namespace {

using restkit::ShowsIndex;
using Outcome = platform::Result<ShowsIndex, platform::Error>;

// Keeps absent and empty apart in the description: no value gives a bare -, an empty text gives a
// pair of quotes, and a text that is itself a dash gives "-" within quotes.
std::string text(const std::optional<std::string>& t) {
    return t ? "\"" + *t + "\"" : "-";
}

// Everything either reader gives, every field of every summary included (a summary's own
// equality looks at its link alone).
std::string describe(const Outcome& outcome) {
    // Either outcome is flattened into one text, so a single string comparison covers everything
    // and a mismatch shows where the two differ. The first word is "failure" or "alert", so a
    // failure can never equal an index.
    std::ostringstream out;
    if (!outcome) {
        const auto& e = outcome.error();
        out << "failure " << e.domain() << " " << e.code() << " " << e.localizedDescription();
        // A decoding failure also gives its kind, its place in the document, the expected type and
        // the key. Two readers that both fail, but over different members, therefore still count
        // as different.
        if (const auto* d = e.as<platform::json::DecodingError>()) {
            out << " kind " << static_cast<int>(d->kind()) << " at '"
                << platform::json::describe(d->codingPath()) << "' type '" << d->expectedType() << "' key '"
                << (d->key() ? d->key()->stringValue : "-") << "': " << d->debugDescription();
        }
        // Adds the entity that was found when an entry turned out not to be a show, so that both
        // readers must name the same one.
        if (const auto* s = e.as<restkit::Show::DecodingError>())
            out << " entity '" << s->entity() << "'";
        return out.str();
    }
    // Groups, shows and summaries are written in the order they are held, so a change of order
    // between the readers shows up as well as a missing or extra entry.
    const ShowsIndex& index = outcome.value();
    out << "alert " << text(index.alertId) << "\n";
    for (const auto& group : index.groups) {
        out << "group \"" << group.groupingName << "\"\n";
        // The shows and the summaries made from them are listed separately: an entry can be
        // readable as a show and yet lack what a summary needs.
        for (const auto& show : group.shows)
            out << "  show " << (show.showId() ? std::to_string(*show.showId()) : "-") << " "
                << text(show.title()) << " " << text(show.selfHref()) << " " << text(show.deeplinkHref())
                << " " << text(show.channel()) << "\n";
        // The date goes through fmt because a stream writes floating-point numbers with six
        // significant digits by default: 1714979289 would come out as 1.71498e+09, and dates
        // minutes apart would look equal. fmt gives the shortest text that reads back as the same
        // number.
        for (const auto& s : group.showSummaries)
            out << "  summary " << s.id << " \"" << s.title << "\" \"" << s.displayTitle << "\" "
                << fmt::format("{}", s.updated.timeIntervalSince1970()) << " \"" << s.href << "\" \""
                << s.thumbnail << "\" " << text(s.portraitThumbnailHref) << " "
                << text(s.characterThumbnaiHref) << " " << text(s.derivedShowSlug) << "\n";
    }
    return out.str();
}

// The document reader: the whole text parsed, then read.
Outcome byDocument(std::string_view body) {
    // A syntax error anywhere in the text ends this path before any member is looked at. The event
    // reader has to report that same error, even when it has already met a fault of content
    // earlier in the text.
    auto document = platform::json::parse(body);
    if (!document)
        return Outcome::failure(document.error());
    // Decodes from the parsed document, where members are found by key whatever their order in the
    // text.
    return platform::json::decode<ShowsIndex>(document.value());
}

// Both fields own their text, since many bodies are put together at run time by group and entry or
// read from files.
struct ReadersCase {
    std::string name;
    // Raw bytes, not necessarily valid JSON or even valid UTF-8; some rows depend on exactly that.
    std::string body;
};
// Prints the name alone, which keeps whole catalogues out of the test output.
void PrintTo(const ReadersCase& c, std::ostream* os) {
    *os << c.name;
}

class IndexReaders : public testing::TestWithParam<ReadersCase> {};

// The document reader serves as the reference. No row says whether its body is readable or what it
// should give, only that both readers agree, so a new case needs just a name and a body.
TEST_P(IndexReaders, GiveTheSameIndexOrTheSameFailure) {
    const std::string& body = GetParam().body;
    EXPECT_EQ(describe(ShowsIndex::readText(body)), describe(byDocument(body)));
}

// Binary mode hands the readers the file's bytes unchanged, without line-end translation. The
// directory is a macro that the build has to define.
std::string sampleFile(const std::string& relative) {
    std::ifstream in(std::string(VELK_SERVICES_DATA_DIR) + "/catalogue/" + relative, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

// The sample files follow the endpoint paths: "v2/shows/cc" is answered by v2/shows/cc.json. The
// generated texts add sizes the samples need not have, starting from zero shows.
std::vector<ReadersCase> sampleAndGenerated() {
    return {
        {"SampleAll", sampleFile("v2/shows.json")},
        {"SampleClosedCaptions", sampleFile("v2/shows/cc.json")},
        {"SampleAudioDescriptions", sampleFile("v2/shows/ad.json")},
        {"GeneratedNone", testing::generatedIndex(0)},
        {"GeneratedOnePerGroup", testing::generatedIndex(27)},
        {"Generated500", testing::generatedIndex(500)},
    };
}

// ValuesIn copies the vector, so the temporary returned by the function may go away. Each name
// becomes the end of a test's name.
INSTANTIATE_TEST_SUITE_P(Catalogues, IndexReaders, testing::ValuesIn(sampleAndGenerated()),
                         [](const auto& info) { return info.param.name; });

// One group "g" holding the given entries.
std::string group(const std::string& entries) {
    // The entries are pasted in unchecked, so they can be one value of any kind or several
    // separated by commas: "null" gives {"items":[{"name":"g","items":[null]}]}.
    return R"({"items":[{"name":"g","items":[)" + entries + "]}]}";
}
// An entry with everything a summary needs, and the members given.
std::string entry(const std::string& members) {
    // The given members come after the fixed ones, so a member that is already there is repeated
    // and not replaced: with "id":0 the object holds "id":7 and later "id":0, and the row also
    // tests how repeated keys are read. To leave a fixed member out, the object must be written by
    // hand, as WithoutId does. With no members the comma is left out too, which keeps the object
    // valid.
    return R"({"id":7,"updated":"2024-05-06 07:08:09","thumbnail":"t","_links":{"self":{"href":"/show/s"}})" +
           (members.empty() ? "" : "," + members) + "}";
}

// The rows go from the outside in: the text, groups, shows, ids, what a summary needs, optional
// members, and the alert link. Many aim at the difference between meeting members in text order
// and looking them up by key. In NameFailsBeforeItsShows the bad show, 5, stands before the null
// name, yet both readers must report the same failure. Rows with repeated keys, several faults or
// an error late in the text press on the same point.
std::vector<ReadersCase> oddIndexes() {
    // Balanced, so nothing but its depth can be objected to. The two rows that use it count on 600
    // levels being more than the parser accepts; if that limit is raised, this number has to grow
    // with it.
    const std::string deep = std::string(600, '[') + std::string(600, ']');
    // Several ids sit on the edge of a number type. 9007199254740993 is 2^53 + 1, which a double
    // cannot hold and would turn into ...992. 18446744073709551615 is the largest unsigned 64-bit
    // value, and the row after it is one more. 1e19 fits an unsigned 64-bit integer but not a
    // signed one. 1e400 lies beyond any double, and stands in a member that the index does not
    // read.
    return {
        // The text and its top level.
        {"EmptyText", ""},
        {"NotJson", R"({"items":[)"},
        {"TrailingText", R"({"items":[]} x)"},
        {"NestedTooDeep", R"({"items":[],"x":)" + deep + "}"},
        {"TooDeepAfterAFault", R"({"items":[1,,],"x":)" + deep + "}"},
        {"NumberBeyondDouble", R"({"items":[],"x":1e400})"},
        {"BadUtf8InASkippedText", "{\"items\":[],\"x\":\"\xC3\x28\"}"},
        {"LoneSurrogateInASkippedText", R"({"items":[],"x":"\udc00"})"},
        {"ByteOrderMark", "\xEF\xBB\xBF{\"items\":[]}"},
        {"RootNull", "null"},
        {"RootArray", "[]"},
        {"RootNumber", "5"},
        {"RootText", R"("items")"},
        {"NoItems", "{}"},
        {"ItemsNull", R"({"items":null})"},
        {"ItemsObject", R"({"items":{}})"},
        {"ItemsText", R"({"items":"a"})"},
        {"ItemsEmpty", R"({"items":[]})"},
        {"ItemsTwiceLastFine", R"({"items":[null],"items":[]})"},
        {"ItemsTwiceLastBad", R"({"items":[],"items":5})"},
        // Groups.
        {"GroupNull", R"({"items":[null]})"},
        {"GroupArray", R"({"items":[[{"name":"a","items":[]}]]})"},
        {"GroupNumber", R"({"items":[{"name":"a","items":[]},3]})"},
        {"GroupWithoutName", R"({"items":[{"items":[]}]})"},
        {"GroupNameNull", R"({"items":[{"name":null,"items":[]}]})"},
        {"GroupNameNumber", R"({"items":[{"name":1,"items":[]}]})"},
        {"GroupNameObject", R"({"items":[{"name":{"a":1},"items":[]}]})"},
        {"GroupNameArray", R"({"items":[{"name":["a"],"items":[]}]})"},
        {"GroupNameTwice", R"({"items":[{"name":1,"name":"b","items":[]}]})"},
        {"GroupWithoutItems", R"({"items":[{"name":"a"}]})"},
        {"GroupItemsNull", R"({"items":[{"name":"a","items":null}]})"},
        {"GroupItemsObject", R"({"items":[{"name":"a","items":{"x":[]}}]})"},
        {"GroupItemsText", R"({"items":[{"name":"a","items":"x"}]})"},
        {"GroupItemsTwice", R"({"items":[{"name":"a","items":[5],"items":[{}]}]})"},
        {"NameFailsBeforeItsShows", R"({"items":[{"items":[5],"name":null}]})"},
        {"NameMissingBeforeItsShows", R"({"items":[{"items":[{"_entity":"video"}]}]})"},
        {"FirstFailingGroupCounts",
         R"({"items":[{"name":"a","items":[]},{"name":2,"items":[]},{"items":[]}]})"},
        {"EmptyAndRepeatedNames",
         R"({"items":[{"name":"","items":[]},{"name":"a","items":[{}]},{"name":"a","items":[]}]})"},
        {"NamesEscapedAndWide", R"({"items":[{"name":"\u00e9\"\\","items":[]},{"name":"日本","items":[]}]})"},
        // Show elements.
        {"ShowNull", group("null")},
        {"ShowNumber", group(entry("") + ",4")},
        {"ShowArray", group("[" + entry("") + "]")},
        {"ShowText", group(R"("show")")},
        {"ShowEmpty", group("{}")},
        {"ShowOfAnotherEntity", group(entry(R"("_entity":"video")"))},
        {"ShowEntityInCapitals", group(entry(R"("_entity":"SHOW")"))},
        {"ShowEntityNumber", group(entry(R"("_entity":5)"))},
        {"ShowEntityNull", group(entry(R"("_entity":null)"))},
        {"ShowEntityTwice", group(entry(R"("_entity":"video","_entity":"show")"))},
        {"ShowEntityTwiceLastBad", group(entry(R"("_entity":"show","_entity":"series")"))},
        {"FirstFailingShowCounts", group(entry("") + R"(,{"_entity":"video"},3,null)")},
        {"ShowsAfterAFailureAreNotRead", group(R"(5,{"_entity":"video"})")},
        // A show's id.
        {"IdZero", group(entry(R"("id":0)"))},
        {"IdNegative", group(entry(R"("id":-1)"))},
        {"IdWholeFraction", group(entry(R"("id":12.0)"))},
        {"IdFraction", group(entry(R"("id":1.5)"))},
        {"IdExponent", group(entry(R"("id":2e3)"))},
        {"IdNegativeZero", group(entry(R"("id":-0.0)"))},
        {"IdAboveDoublePrecision", group(entry(R"("id":9007199254740993)"))},
        {"IdAtDoublePrecisionAsFraction", group(entry(R"("id":9007199254740992.0)"))},
        {"IdLargeExponent", group(entry(R"("id":1e19)"))},
        {"IdLargestUnsigned", group(entry(R"("id":18446744073709551615)"))},
        {"IdBeyondUnsigned", group(entry(R"("id":18446744073709551616)"))},
        {"IdNegativeLarge", group(entry(R"("id":-9223372036854775808)"))},
        {"IdText", group(entry(R"("id":"42")"))},
        {"IdBool", group(entry(R"("id":true)"))},
        {"IdNull", group(entry(R"("id":null)"))},
        {"IdObject", group(entry(R"("id":{"v":1})"))},
        {"IdTwice", group(entry(R"("id":8)"))},
        // What a summary needs.
        {"WithoutId",
         group(R"({"updated":"2024-05-06 07:08:09","thumbnail":"t","_links":{"self":{"href":"/show/s"}}})")},
        {"WithoutUpdated", group(R"({"id":1,"thumbnail":"t","_links":{"self":{"href":"/show/s"}}})")},
        {"WithoutThumbnail",
         group(R"({"id":1,"updated":"2024-05-06 07:08:09","_links":{"self":{"href":"/show/s"}}})")},
        {"WithoutSelf", group(R"({"id":1,"updated":"2024-05-06 07:08:09","thumbnail":"t","_links":{}})")},
        {"UpdatedUnreadable", group(entry(R"("updated":"yesterday")"))},
        {"UpdatedNumber", group(entry(R"("updated":1715000000)"))},
        {"UpdatedNull", group(entry(R"("updated":null)"))},
        {"UpdatedWithZone", group(entry(R"("updated":"2024-05-06T07:08:09Z")"))},
        {"ThumbnailEmpty", group(entry(R"("thumbnail":"")"))},
        {"ThumbnailNumber", group(entry(R"("thumbnail":3)"))},
        {"LinksArray", group(entry(R"("_links":[{"self":{"href":"/show/s"}}])"))},
        {"LinksNull", group(entry(R"("_links":null)"))},
        {"SelfText", group(entry(R"("_links":{"self":"/show/s"})"))},
        {"SelfHrefNumber", group(entry(R"("_links":{"self":{"href":1}})"))},
        {"SelfHrefNull", group(entry(R"("_links":{"self":{"href":null}})"))},
        {"SelfTwice", group(entry(R"("_links":{"self":{"href":"/show/a"},"self":{"x":1}})"))},
        {"LinksTwice", group(entry(R"("_links":{"deeplink":{"href":"tovix://a"}})"))},
        {"Deeplink",
         group(entry(R"("_links":{"self":{"href":"/show/s"},"deeplink":{"href":"tovix://show/s"}})"))},
        {"DeeplinkNumber", group(entry(R"("_links":{"self":{"href":"/show/s"},"deeplink":{"href":5}})"))},
        {"DeeplinkWithoutSelf", group(R"({"_links":{"deeplink":{"href":"tovix://show/s"}},"title":"T"})")},
        // Titles, slug, thumbnails, channel.
        {"TitlesAbsent", group(entry(""))},
        {"TitleOnly", group(entry(R"("title":"T")"))},
        {"DisplayTitleOnly", group(entry(R"("displayTitle":"D")"))},
        {"TitlesEmpty", group(entry(R"("title":"","displayTitle":"")"))},
        {"TitlesNotText", group(entry(R"("title":1,"displayTitle":["D"])"))},
        {"TitleEscaped", group(entry(R"("title":"\u00e9t\u00e9 \"x\"\n\ud83d\ude00")"))},
        {"KeyEscaped", group(entry(R"("ti\u0074le":"by an escaped key")"))},
        {"SlugGiven", group(entry(R"("slug":"given")"))},
        {"SlugEmpty", group(entry(R"("slug":"")"))},
        {"SlugNull", group(entry(R"("slug":null)"))},
        {"SlugFromAShortLink",
         group(
             R"({"id":1,"updated":"2024-05-06 07:08:09","thumbnail":"t","_links":{"self":{"href":"show"}}})")},
        {"SlugFromAnEmptyPiece",
         group(
             R"({"id":1,"updated":"2024-05-06 07:08:09","thumbnail":"t","_links":{"self":{"href":"/show//x"}}})")},
        {"ThumbnailsAll",
         group(entry(
             R"("thumbnails":{"portrait":"p","character1":"c","character2":"c2","portraitTitled":"pt"})"))},
        {"ThumbnailsNotText", group(entry(R"("thumbnails":{"portrait":1,"character1":null})"))},
        {"ThumbnailsArray", group(entry(R"("thumbnails":[{"portrait":"p"}])"))},
        {"ThumbnailsTwice", group(entry(R"("thumbnails":{"portrait":"p"},"thumbnails":5)"))},
        {"ChannelText", group(entry(R"("channel":"velk4kids")"))},
        {"ChannelNumber", group(entry(R"("channel":4)"))},
        // Members nobody reads, the keys an index reads among them.
        {"UnreadMembersWithReadNames",
         group(entry(R"("_embedded":{"seriesList":[{"id":5,"title":"x","items":[1,{"name":null}]}]},)"
                     R"("banner":{"title":"b","_links":{"self":{"href":"/no"}}},"tags":["a",null,{"id":1}],)"
                     R"("theme":"light","images":[{"url":"u"}],"x":{"_entity":"video"})"))},
        // The alert link.
        {"AlertId", R"({"items":[],"_links":{"alert":{"id":"a1"}}})"},
        {"AlertIdEmpty", R"({"items":[],"_links":{"alert":{"id":""}}})"},
        {"AlertIdNumber", R"({"items":[],"_links":{"alert":{"id":1}}})"},
        {"AlertWithoutId", R"({"items":[],"_links":{"alert":{}}})"},
        {"AlertNull", R"({"items":[],"_links":{"alert":null}})"},
        {"LinksWithoutAlert", R"({"items":[],"_links":{"self":{"href":"/x"}}})"},
        {"RootLinksNull", R"({"items":[],"_links":null})"},
        {"RootLinksArray", R"({"items":[],"_links":[{"alert":{"id":"a"}}]})"},
        {"RootLinksTwice", R"({"_links":{"alert":{"id":"a"}},"items":[],"_links":{"alert":{"id":"b"}}})"},
        {"AlertTwiceLastBad", R"({"items":[],"_links":{"alert":{"id":"a"},"alert":5}})"},
        {"AlertBesideFailingItems", R"({"items":[null],"_links":{"alert":{"id":"a"}}})"},
    };
}

// A single row can be run by its full name, for instance
// OddIndexes/IndexReaders.GiveTheSameIndexOrTheSameFailure/IdZero.
INSTANTIATE_TEST_SUITE_P(OddIndexes, IndexReaders, testing::ValuesIn(oddIndexes()),
                         [](const auto& info) { return info.param.name; });

// A JSON null answer is no index to both, by the optional read the page's load uses.
TEST(IndexReadersNull, ANullAnswerIsNoIndex) {
    // Whitespace on either side and a byte order mark in front must not stop the text from
    // counting as null.
    for (const std::string body : {"null", " \n null\t", "\xEF\xBB\xBFnull"}) {
        // Two layers come back: the result says whether the text could be read, the optional
        // inside it whether there was an index. The view borrows body, which lives until the end
        // of this pass.
        auto read = platform::json::decode<std::optional<ShowsIndex>>(std::string_view(body));
        // Has to be an ASSERT, since the next line takes the value, which a failure does not have.
        ASSERT_TRUE(read) << body;
        EXPECT_FALSE(read.value().has_value()) << body;
    }
    // A cut-off null is a syntax error and must fail, not pass for a missing index.
    auto wrong = platform::json::decode<std::optional<ShowsIndex>>(std::string_view("nul"));
    EXPECT_FALSE(wrong);
    // The counterpart: an index without groups is still an index, so the optional must be filled.
    auto index = platform::json::decode<std::optional<ShowsIndex>>(std::string_view(R"({"items":[]})"));
    ASSERT_TRUE(index);
    EXPECT_TRUE(index.value().has_value());
}

} // namespace
} // namespace index_readers_tests
