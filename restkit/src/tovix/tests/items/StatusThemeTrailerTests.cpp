// Status tags, page themes and trailer links.
#include <gtest/gtest.h>

#include "restkit/src/tovix/Status/Status.hpp"
#include "restkit/src/tovix/Theme/Theme.hpp"
#include "restkit/src/tovix/Trailer/Trailer.hpp"
#include "restkit/src/tovix/tests/items/ItemsTestSupport.hpp"

namespace {

using namespace restkit;
using itemstest::fault;
using itemstest::read;
using Text = std::optional<std::string>;

// One row of the table. The theme defaults to default_, so rows with an unrecognised theme text
// can leave it out and still assert the fallback.
struct StatusCase {
    const char* name;
    const char* json;
    std::optional<const char*> fault{};
    std::string title{};
    StatusTheme theme = StatusTheme::default_;
};
// Prints the row's name in failure messages; without it GoogleTest would dump the raw bytes of the
// struct.
void PrintTo(const StatusCase& c, std::ostream* os) {
    *os << c.name;
}

class StatusRead : public testing::TestWithParam<StatusCase> {};

// The fallback covers an unknown theme text, not a missing one. "breaking" reads as the default
// theme, but a theme that is absent, null or a number fails the record just as a bad title does.
TEST_P(StatusRead, NeedsBothTextsAndFallsBackOnTheTheme) {
    const auto& c = GetParam();
    if (c.fault) {
        EXPECT_EQ(fault<Status>(c.json), std::string(*c.fault));
        return;
    }
    const auto s = read<Status>(c.json);
    // Stops before the dereferences below and adds the decoder's fault text, so a failing row
    // explains itself.
    ASSERT_TRUE(s) << fault<Status>(c.json).value_or("");
    EXPECT_EQ(s->title, c.title);
    EXPECT_EQ(s->theme, c.theme);
}

// The live theme needs the exact text "live": other letter cases and a leading space all end up as
// the default theme. Titles get no such treatment and are compared as sent, so "" and " Live "
// come back unchanged.
INSTANTIATE_TEST_SUITE_P(
    Cases, StatusRead,
    testing::Values(
        StatusCase{"Live", R"({"title":"Live","theme":"live"})", {}, "Live", StatusTheme::live},
        StatusCase{"Default", R"({"title":"New","theme":"default"})", {}, "New"},
        // Themes the tag reader does not know are the default theme, never a failure.
        StatusCase{"Breaking", R"({"title":"B","theme":"breaking"})", {}, "B"},
        StatusCase{"CapitalLive", R"({"title":"L","theme":"Live"})", {}, "L"},
        StatusCase{"UpperLive", R"({"title":"L","theme":"LIVE"})", {}, "L"},
        StatusCase{"SpacedLive", R"({"title":"L","theme":" live"})", {}, "L"},
        StatusCase{"EmptyTheme", R"({"title":"L","theme":""})", {}, "L"},
        StatusCase{"EmptyTitleKept", R"({"title":"","theme":"live"})", {}, "", StatusTheme::live},
        StatusCase{
            "UntrimmedTitle", R"({"title":" Live ","theme":"live","x":1})", {}, " Live ", StatusTheme::live},
        StatusCase{"NoTheme", R"({"title":"L"})", "keyNotFound at theme"},
        StatusCase{"NullTheme", R"({"title":"L","theme":null})", "valueNotFound at theme"},
        StatusCase{"NumberTheme", R"({"title":"L","theme":1})", "typeMismatch at theme"},
        StatusCase{"NoTitle", R"({"theme":"live"})", "keyNotFound at title"},
        StatusCase{"NumberTitle", R"({"title":5,"theme":"live"})", "typeMismatch at title"},
        StatusCase{"NotAnObject", R"("live")", "typeMismatch at "}),
    [](const testing::TestParamInfo<StatusCase>& info) { return std::string(info.param.name); });

// Both expected texts default to absent, which suits the rows for an empty object and for null
// members.
struct TrailerCase {
    const char* name;
    const char* json;
    std::optional<const char*> fault{};
    Text id{};
    Text href{};
};
void PrintTo(const TrailerCase& c, std::ostream* os) {
    *os << c.name;
}

class TrailerRead : public testing::TestWithParam<TrailerCase> {};

// Strict here means that a member may be missing or null, but a value of another kind fails the
// whole trailer instead of being dropped.
TEST_P(TrailerRead, TakesTwoOptionalStrictTexts) {
    const auto& c = GetParam();
    if (c.fault) {
        EXPECT_EQ(fault<Trailer>(c.json), std::string(*c.fault));
        return;
    }
    const auto t = read<Trailer>(c.json);
    ASSERT_TRUE(t) << fault<Trailer>(c.json).value_or("");
    EXPECT_EQ(t->id, c.id);
    EXPECT_EQ(t->href, c.href);
}

// In NumberId the href is usable, yet the trailer is still rejected because of its id. In Both the
// extra "title" is a number and does no harm, since unknown keys are not looked at.
INSTANTIATE_TEST_SUITE_P(
    Cases, TrailerRead,
    testing::Values(TrailerCase{"Empty", "{}", {}},
                    TrailerCase{"HrefOnly", R"({"href":"/video/T1"})", {}, {}, "/video/T1"},
                    TrailerCase{"Both", R"({"id":"T1","href":"/video/T1","title":9})", {}, "T1", "/video/T1"},
                    TrailerCase{"Nulls", R"({"id":null,"href":null})", {}},
                    TrailerCase{"NumberId", R"({"id":5,"href":"/video/T1"})", "typeMismatch at id"},
                    TrailerCase{"ListHref", R"({"href":[]})", "typeMismatch at href"},
                    TrailerCase{"NotAnObject", R"("x")", "typeMismatch at "}),
    [](const testing::TestParamInfo<TrailerCase>& info) { return std::string(info.param.name); });

TEST(ThemeVocabulary, ExactRawValues) {
    // These calls check the vocabulary itself, where an unknown spelling gives no value. The
    // fallback to a default theme is added by the readers of records, not by fromRawValue.
    EXPECT_EQ(platform::fromRawValue<StatusTheme>("live"), StatusTheme::live);
    EXPECT_EQ(platform::fromRawValue<StatusTheme>("default"), StatusTheme::default_);
    EXPECT_EQ(platform::fromRawValue<StatusTheme>("Live"), std::nullopt);
    EXPECT_EQ(platform::fromRawValue<Theme>("light"), Theme::light);
    EXPECT_EQ(platform::fromRawValue<Theme>("dark"), std::nullopt);
    // Walks allCases instead of a written list, so a theme added to it later is covered by the
    // round trip without a change here.
    for (StatusTheme t : platform::allCases<StatusTheme>())
        EXPECT_EQ(platform::fromRawValue<StatusTheme>(platform::rawValue(t)), t);
    for (Theme t : platform::allCases<Theme>())
        EXPECT_EQ(platform::fromRawValue<Theme>(platform::rawValue(t)), t);
    // Pins both the members and their order, default first. A new page theme has to be entered
    // here as well.
    EXPECT_EQ(platform::allCases<Theme>(), (std::array<Theme, 2>{Theme::default_, Theme::light}));
}

// Has no name field: the instantiation passes no name function, so GoogleTest numbers the tests
// and the JSON text identifies a failing row.
struct PageThemeCase {
    const char* json;
    Theme theme;
};
void PrintTo(const PageThemeCase& c, std::ostream* os) {
    *os << c.json;
}

class PageTheme : public testing::TestWithParam<PageThemeCase> {};

// pageTheme gets a decoder for the object that holds the "theme" key, not for the theme value, and
// returns a plain Theme. It has no way to report a failure, so bad input must turn into default_.
TEST_P(PageTheme, NeverFailsItsRecord) {
    const auto doc = platform::json::parse(GetParam().json);
    ASSERT_TRUE(doc);
    EXPECT_EQ(pageTheme(platform::json::Decoder(doc.value())), GetParam().theme) << GetParam().json;
}

// One row yields light. The others reach default_ by different routes: the exact text, an unknown
// text, wrong letter case, null, a number, a missing key, and a root that is a list and has no
// keys at all.
INSTANTIATE_TEST_SUITE_P(Cases, PageTheme,
                         testing::Values(PageThemeCase{R"({"theme":"light"})", Theme::light},
                                         PageThemeCase{R"({"theme":"default"})", Theme::default_},
                                         PageThemeCase{R"({"theme":"dark"})", Theme::default_},
                                         PageThemeCase{R"({"theme":"Light"})", Theme::default_},
                                         PageThemeCase{R"({"theme":null})", Theme::default_},
                                         PageThemeCase{R"({"theme":3})", Theme::default_},
                                         PageThemeCase{R"({})", Theme::default_},
                                         PageThemeCase{R"([])", Theme::default_}));

} // namespace
