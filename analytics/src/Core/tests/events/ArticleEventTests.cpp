/*
 * Checks the dictionaries that article events carry, from the location value and the key texts up
 * to what an emitter posts. An article can be described in two ways: as an ArticleEventContext
 * built from constructor arguments, or as a struct that overrides getters of
 * ArticleEventContextProtocol and inherits the rest. The two produce different dictionaries: the
 * protocol's default writes consent and empty lists, while ArticleEventContext leaves both out but
 * writes the data layer. The emitter tests set up a PostedEvents first, then emit, then compare
 * the recorded names and dictionaries in posting order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <unordered_set>

#include "analytics/src/Core/ArticleEventContext.hpp"
#include "analytics/src/Core/MediaEventContext.hpp"
#include "analytics/src/Core/UserEventContext.hpp"
#include "analytics/src/Core/tests/events/support/PostedEvents.hpp"

using namespace analytics;
using namespace analytics::events_test;
using platform::AnyValue;
using platform::Date;
using AccessMethod = ArticleEventContext::AccessMethod;

namespace {
// Key of the entry that names the event family. Its value is "Article" in the dictionaries below,
// even for a description whose eventFamily returns something else.
const std::string family = "EventFamilyNameKey";

// Varies only the suburb, so two places differ exactly when the suburbs passed in differ. The
// optional keeps a missing suburb apart from an empty one.
Location place(std::optional<std::string> suburb = std::nullopt) {
    return Location("l1", std::move(suburb), std::nullopt, std::nullopt, std::nullopt, std::nullopt);
}

// Builds an equal value on each call, so a test can pass one referrer in and compare the outcome
// with a fresh one.
LinkReferrer referrer() {
    return LinkReferrer(MediaType::Article, "a0", ContentSource::coremedia, 1, "Top", std::nullopt,
                        std::nullopt, std::nullopt, std::nullopt, 0, std::nullopt);
}

// Supplies only the identifier; everything else keeps its default.
struct Bare : ArticleEventContextProtocol {
    std::string articleId() const override { return "a1"; }
};

// Lets a test switch the content source on one object, because the kind of source decides whether
// a MediaSource entry is written.
struct Described : Bare {
    std::optional<ContentSourceType> source;
    std::optional<std::string> accessText;
    std::optional<std::string> articleAccessMethod() const override { return accessText; }
    std::optional<ContentSourceType> contentSource() const override { return source; }
};

// Fills the optional getters so that DefaultDictionary can show which of them reach the
// dictionary. Three leave no trace there: articleUrlPath, dataLayer and eventFamily.
struct Everything : Bare {
    std::optional<std::string> articleTitle() const override { return "Title"; }
    std::optional<Date> articleDate() const override { return Date(1000); }
    std::optional<std::string> articleAccessMethod() const override { return "App"; }
    std::optional<std::string> articleCategory() const override { return "news"; }
    std::optional<std::string> articleUrl() const override { return "https://example.org/a1"; }
    std::optional<std::string> articleUrlPath() const override { return "/a1"; }
    // Two entries, so the order within the list is compared too.
    std::vector<std::string> locations() const override { return {"Sydney", "Perth"}; }
    std::vector<std::string> subjects() const override { return {"politics"}; }
    std::optional<LinkReferrer> linkReferrer() const override { return referrer(); }
    std::optional<ShareEventContext> shareEventContext() const override { return ShareEventContext("mail"); }
    std::optional<ContextDictionary> dataLayer() const override { return ContextDictionary{{"x", 1}}; }
    // Guest is what the default reports, so a different status is needed to show that the override
    // is used.
    UserConsent userConsent() const override { return UserConsent::disableTracking(); }
    std::optional<std::string> uri() const override { return "coremedia://article/a1"; }
    std::optional<std::string> language() const override { return "en"; }
    std::optional<ContentSourceType> contentSource() const override {
        return ContentSourceType::predefined(ContentSource::coremedia);
    }
    // Both content types, this predefined one and the custom one below, end up in the dictionary
    // as plain texts.
    std::optional<ContentType> documentContentType() const override {
        return ContentType::predefined(PredefinedContentType::article);
    }
    std::optional<std::string> screenType() const override { return "article"; }
    std::optional<ContentType> eventContentType() const override { return ContentType::custom("longform"); }
    std::optional<std::string> importance() const override { return "high"; }
    std::optional<std::string> source() const override { return "wire"; }
    std::optional<std::string> appEnvironment() const override { return "prod"; }
    // The two preferred locations differ in their suburb, so mixing up the user's location and the
    // weather location would fail the comparison.
    std::optional<Location> preferredLocation() const override { return place("Ultimo"); }
    std::optional<Location> preferredWeatherLocation() const override { return place(); }
    std::optional<std::string> teaserTitle() const override { return "Teaser"; }
    std::optional<std::string> shortTitle() const override { return "Short"; }
    // Differs from the default family, yet the dictionary still says "Article": the family entry
    // does not come from this getter.
    Event::family eventFamily() const override { return Event::family::media; }
};

// Adds nothing of its own, so the tests run the emitter's inherited methods.
struct Reader : ArticleAnalyticsEmitter {};
} // namespace

// Equality and hash have to agree, because unordered_set relies on both. The test asks for more
// than a set needs: these unequal places must also have unequal hashes, which shows that absence
// and the position of a field take part in the hash.
TEST(Location, EqualityHashingAndCopies) {
    EXPECT_EQ(place(), place());
    EXPECT_EQ(place().hashValue(), place().hashValue());
    // An absent suburb is not an empty one.
    EXPECT_NE(place(), place(""));
    EXPECT_NE(place().hashValue(), place("").hashValue());
    // The same text in another field is another location.
    EXPECT_NE(Location("l", "x", std::nullopt, std::nullopt, std::nullopt, std::nullopt),
              Location("l", std::nullopt, "x", std::nullopt, std::nullopt, std::nullopt));
    EXPECT_NE(Location("l", "x", std::nullopt, std::nullopt, std::nullopt, std::nullopt).hashValue(),
              Location("l", std::nullopt, "x", std::nullopt, std::nullopt, std::nullopt).hashValue());

    auto changed = place("Ultimo");
    // Taken before the postcode is set, so the copy must keep its own nullopt. Locations behave as
    // values and share no state.
    const auto copy = changed;
    changed.postcode = "2007";
    EXPECT_NE(changed, copy);
    EXPECT_EQ(copy.postcode, std::nullopt);
    // The two equal places collapse into one element and the one with the empty suburb stays
    // apart, so 3 values leave 2.
    std::unordered_set<Location> set{place(), place(), place("")};
    EXPECT_EQ(set.size(), 2u);

    // Stored whole: a cast to text fails, a cast to Location gives every field.
    const ContextDictionary ctx{{"UserPreferredLocation", AnyValue::box(changed)}};
    EXPECT_EQ(contextString(ctx, "UserPreferredLocation"), std::nullopt);
    // The value carries both the suburb "Ultimo" and the postcode "2007", so losing either one in
    // the box would break the equality.
    EXPECT_EQ(contextValue<Location>(ctx, "UserPreferredLocation"), changed);
}

// Pins the texts literally, because they are the dictionary keys themselves: changing one changes
// the posted data, not just a name in the code.
TEST(ArticleKeys, Texts) {
    using K = ArticleEventContext::InfoKey;
    // These two constants lack the "Article" prefix that their texts carry.
    EXPECT_EQ(K::Locations, "ArticleLocations");
    EXPECT_EQ(K::Subjects, "ArticleSubjects");
    // The id can be named through the class or through InfoKey. Both must stay the same text,
    // since both kinds of description store the id under it.
    EXPECT_EQ(ArticleEventContext::ArticleIdKey, K::ArticleId);
    EXPECT_EQ(ArticleEventContext::ArticleIdKey, "ArticleId");
    // Compared as one ordered list, so a key added here needs its text at the same position in the
    // list below.
    const std::vector<std::string_view> own{
        ArticleEventContext::ArticleTitleKey,        ArticleEventContext::ArticleDateKey,
        ArticleEventContext::ArticleAccessMethodKey, ArticleEventContext::ArticleCategoryKey,
        ArticleEventContext::ArticleURLKey,          ArticleEventContext::LinkReferrerKey,
        ArticleEventContext::ShareContextKey,        ArticleEventContext::DataLayerKey};
    EXPECT_EQ(own, (std::vector<std::string_view>{"ArticleTitle", "ArticleDate", "ArticleAccessMethod",
                                                  "ArticleCategory", "ArticleURL", "LinkReferrer",
                                                  "ShareContext", "DataLayer"}));
    // These keys are string constants and fit a list of string_view directly, while the media keys
    // further down are enumerators and need rawValue.
    const std::vector<std::string_view> infoOnly{K::InfoSource, K::DocumentContentType, K::EventContentType,
                                                 K::Importance, K::ArticleTeaserTitle,  K::ArticleShortTitle};
    EXPECT_EQ(infoOnly,
              (std::vector<std::string_view>{"InfoSource", "DocumentContentType", "EventContentType",
                                             "Importance", "ArticleTeaserTitle", "ArticleShortTitle"}));
    // Shared with the media keys, so either family's value is found.
    EXPECT_EQ(K::LinkReferrer, rawValue(MediaEventContext::InfoKey::LinkReferrer));
    EXPECT_EQ(K::ShareContext, rawValue(MediaEventContext::InfoKey::ShareContext));
    // Lookup goes by the exact raw text. "Widget" is found, but the lower-case "app" gives nullopt
    // although an enumerator of that name exists.
    EXPECT_EQ(fromRawValue<AccessMethod>("Widget"), AccessMethod::widget);
    EXPECT_EQ(fromRawValue<AccessMethod>("app"), std::nullopt);
}

// Whole dictionaries are compared, so an entry too many fails just like a missing one. The first
// value fills the fields and the second leaves out what it can. Absent optionals and empty lists
// vanish, while an empty id or title is kept as an empty text.
TEST(ArticleEventContext, OwnDictionary) {
    // Subjects come before locations among the arguments.
    const ArticleEventContext full("a1", "", Date(1000), AccessMethod::widget, "news",
                                   "https://example.org/a1", {"politics"}, {"Sydney"}, referrer(),
                                   ShareEventContext("mail"), ContextDictionary{{"x", 1}});
    const auto ctx = full.eventContext();
    // Each kind of value has its own form: texts stay texts, the date, referrer and share context
    // are boxed whole, the access method is kept as an enumeration, and the data layer becomes
    // JSON text.
    EXPECT_EQ(ctx, (ContextDictionary{{family, "Article"},
                                      {"ArticleId", "a1"},
                                      {"ArticleTitle", ""},
                                      {"ArticleDate", AnyValue::box(Date(1000))},
                                      {"ArticleAccessMethod", enumValue(AccessMethod::widget)},
                                      {"ArticleCategory", "news"},
                                      {"ArticleURL", "https://example.org/a1"},
                                      {"ArticleLocations", texts({"Sydney"})},
                                      {"ArticleSubjects", texts({"politics"})},
                                      {"LinkReferrer", AnyValue::box(referrer())},
                                      {"ShareContext", AnyValue::box(ShareEventContext("mail"))},
                                      {"DataLayer", R"({"x":1})"}}));
    // Asking for text yields nothing because the entry holds the enumeration; a reader has to ask
    // for AccessMethod.
    EXPECT_EQ(contextString(ctx, "ArticleAccessMethod"), std::nullopt);
    EXPECT_EQ(contextValue<AccessMethod>(ctx, "ArticleAccessMethod"), AccessMethod::widget);
    // Through the protocol the access method is a text, and absent here.
    EXPECT_EQ(static_cast<const ArticleEventContextProtocol&>(full).articleAccessMethod(), std::nullopt);
    EXPECT_EQ(full.accessMethod(), AccessMethod::widget);
    // For this type contextInfo and eventContext give the same dictionary.
    EXPECT_EQ(full.contextInfo(), ctx);

    // The data layer is present here, yet no DataLayer entry results: NaN has no JSON form, so
    // there is no text to store. The empty id, by contrast, still gets its entry.
    const ArticleEventContext bare("", std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                                   {}, {}, std::nullopt, std::nullopt,
                                   ContextDictionary{{"n", std::nan("")}});
    EXPECT_EQ(bare.eventContext(), (ContextDictionary{{family, "Article"}, {"ArticleId", ""}}));
}

// The default dictionary is put together from the getters, so overriding one is enough to change
// its entry. Absent optionals leave no entry, but both lists are written even when empty, and the
// consent entry is there as guest when nothing else is supplied.
TEST(ArticleEventContextProtocol, DefaultDictionary) {
    EXPECT_EQ(Bare().eventContext(), (ContextDictionary{{family, "Article"},
                                                        {"ArticleId", "a1"},
                                                        {"ArticleLocations", AnyValue(platform::AnyList{})},
                                                        {"ArticleSubjects", AnyValue(platform::AnyList{})},
                                                        {"consented", enumValue(ConsentStatus::guest)}}));
    EXPECT_EQ(Bare().eventFamily(), Event::family::article);

    const auto ctx = Everything().eventContext();
    // The predefined content source is stored as an enumeration. The access method is the getter's
    // text "App" here, not an AccessMethod value as in the dictionary of ArticleEventContext.
    EXPECT_EQ(ctx, (ContextDictionary{{family, "Article"},
                                      {"ArticleId", "a1"},
                                      {"ArticleTitle", "Title"},
                                      {"ArticleDate", AnyValue::box(Date(1000))},
                                      {"ArticleAccessMethod", "App"},
                                      {"ArticleCategory", "news"},
                                      {"ArticleURL", "https://example.org/a1"},
                                      {"ArticleLocations", texts({"Sydney", "Perth"})},
                                      {"ArticleSubjects", texts({"politics"})},
                                      {"LinkReferrer", AnyValue::box(referrer())},
                                      {"ShareContext", AnyValue::box(ShareEventContext("mail"))},
                                      {"URI", "coremedia://article/a1"},
                                      {"Language", "en"},
                                      {"MediaSource", enumValue(ContentSource::coremedia)},
                                      {"DocumentContentType", "article"},
                                      {"EventContentType", "longform"},
                                      {"ScreenType", "article"},
                                      {"Importance", "high"},
                                      {"InfoSource", "wire"},
                                      {"Environment", "prod"},
                                      {"UserPreferredLocation", AnyValue::box(place("Ultimo"))},
                                      {"UserPreferredWeatherLocation", AnyValue::box(place())},
                                      {"ArticleTeaserTitle", "Teaser"},
                                      {"ArticleShortTitle", "Short"},
                                      {"consented", enumValue(ConsentStatus::authenticatedNoConsent)}}));
    // The URL path and the data layer are not read.
    EXPECT_FALSE(ctx.contains("DataLayer"));

    // The custom source is spelled like a predefined one but is not matched up with it: only a
    // predefined source produces MediaSource.
    Described custom;
    custom.source = ContentSourceType::custom("coremedia");
    EXPECT_FALSE(custom.eventContext().contains("MediaSource"));
    custom.source = ContentSourceType::predefined(ContentSource::search);
    // Changing the source on the same object brings the entry in, so the dictionary is worked out
    // anew on each call.
    EXPECT_EQ(contextValue<ContentSource>(custom.eventContext(), "MediaSource"), ContentSource::search);
}

// The dictionary each method posts must equal that of an ArticleEventContext holding the same
// arguments. Events are compared by position, so the expected list has to follow the order of the
// calls.
TEST(ArticleAnalyticsEmitter, EachMethodPostsItsEventAndFields) {
    PostedEvents posted;
    Reader reader;
    // Builds an expected dictionary with the id fixed at "a1" and both lists empty, so neither
    // list gets an entry. The parameters follow the constructor's order with the lists skipped.
    auto context = [](std::optional<std::string> title, std::optional<Date> date,
                      std::optional<AccessMethod> access, std::optional<std::string> category,
                      std::optional<std::string> url, std::optional<LinkReferrer> ref,
                      std::optional<ShareEventContext> share, std::optional<ContextDictionary> data) {
        return ArticleEventContext("a1", std::move(title), date, access, std::move(category), std::move(url),
                                   {}, {}, std::move(ref), std::move(share), std::move(data))
            .eventContext();
    };
    // Converts to whichever optional a parameter asks for.
    const auto none = std::nullopt;
    // The empty title and the empty data layer are present values and must reach the dictionary as
    // "" and "{}". The missing category must leave no entry.
    reader.emitArticleView("a1", "", none, referrer(), ContextDictionary{});
    reader.emitArticleRead("a1", none, ContextDictionary{{"k", "v"}});
    reader.emitArticleShare("a1", ShareEventContext("sms"), none);
    // A ping is posted as "Article.Scroll", which the method's name does not suggest.
    reader.emitArticlePing("a1", referrer());
    reader.emitArticleStart("a1", "T", Date(5), AccessMethod::app, "c");
    reader.emitArticleEnd("a1", "T", Date(6), AccessMethod::widget, none);
    // The id "a1" and the URL ending in "a2" land in one dictionary: the title and URL passed here
    // fill ArticleTitle and ArticleURL.
    reader.emitInlineArticleTapped("a1", "Other", "https://example.org/a2");
    EXPECT_EQ(
        posted.all(),
        (std::vector<Posted>{
            {"Article.View", context("", none, none, none, none, referrer(), none, ContextDictionary{})},
            {"Article.Read",
             context(none, none, none, none, none, none, none, ContextDictionary{{"k", "v"}})},
            {"Article.Share", context(none, none, none, none, none, none, ShareEventContext("sms"), none)},
            {"Article.Scroll", context(none, none, none, none, none, referrer(), none, none)},
            {"Article.Start", context("T", Date(5), AccessMethod::app, "c", none, none, none, none)},
            {"Article.End", context("T", Date(6), AccessMethod::widget, none, none, none, none, none)},
            {"Article.InlineLink",
             context("Other", none, none, none, "https://example.org/a2", none, none, none)},
        }));
    // The expected dictionaries come from the same class as the posted ones, so a mistake shared
    // by both would go unnoticed above. These checks read single entries directly.
    EXPECT_FALSE(posted.all()[0].context.contains("ArticleCategory"));
    EXPECT_EQ(posted.all()[0].context["ArticleTitle"], AnyValue(""));
    EXPECT_EQ(posted.all()[0].context["DataLayer"], AnyValue("{}"));
    // Index 4 is the start event. Its date reads back as a Date, so it was boxed and not turned
    // into text.
    EXPECT_EQ(contextValue<Date>(posted.all()[4].context, "ArticleDate"), Date(5));
}

// emitArticleEvent accepts any description that implements the protocol and posts its
// eventContext, with a TraceID entry added only when a trace id is given.
TEST(ArticleAnalyticsEmitter, AnyDescriptionWithATraceId) {
    PostedEvents posted;
    Reader reader;
    reader.emitArticleEvent(Event::Article::view, Bare(), std::nullopt);
    reader.emitArticleEvent(Event::Article::read, Bare(), "t-9");
    const ArticleEventContext value("a1", std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                                    std::nullopt, {}, {}, std::nullopt, std::nullopt, std::nullopt);
    // Passed through the same call as Bare, the value still posts its own dictionary, without the
    // consent entry and empty lists of the protocol's default.
    reader.emitArticleEvent(Event::Article::ping, value, std::nullopt);
    // The expected result is the untraced dictionary plus one entry, so the trace id may not
    // disturb anything else.
    auto traced = Bare().eventContext();
    traced.set("TraceID", "t-9");
    EXPECT_EQ(posted.all(), (std::vector<Posted>{{"Article.View", Bare().eventContext()},
                                                 {"Article.Read", traced},
                                                 {"Article.Scroll", value.eventContext()}}));

    // RecordingEmitter keeps its events in emitted and posts nothing: two emits bring emitted to 2
    // while the posted list stays at the 3 from before. Both the ping shortcut and the general
    // method must be caught this way.
    RecordingEmitter<Reader> own;
    own.emitArticlePing("a1", std::nullopt);
    own.emitArticleEvent(Event::Article::end, Bare(), std::nullopt);
    EXPECT_EQ(own.emitted.size(), 2u);
    EXPECT_EQ(posted.all().size(), 3u);
}
