/*
 * Pins the dictionaries that search and share contexts build, and the event a search emitter
 * posts. One helper builds a standard search context, and the tests vary a few arguments and
 * compare the result with that baseline. The emitter test goes both ways: through the default
 * notification centre, heard by an observer, and through an overridden primitive that records
 * locally. Share contexts are also checked as hash set elements.
 */
#include <gtest/gtest.h>

#include <unordered_set>

#include "analytics/src/Core/SearchEventContext.hpp"
#include "analytics/src/Core/ShareEventContext.hpp"
#include "analytics/src/Core/tests/events/support/PostedEvents.hpp"

using namespace analytics;
using namespace analytics::events_test;
using platform::AnyValue;

namespace {
// Only consent, platform, generator and version vary between tests; the rest is fixed, so two
// calls with the same arguments give equal dictionaries.
SearchEventContext search(UserConsent consent = UserConsent::guest(), std::string platform = "ios",
                          std::string generator = "app", std::string version = "1.0") {
    // Note the order: canonical URL before URI.
    return SearchEventContext("Search", "https://example.org/search", "app://screen/search",
                              ContentSourceType::predefined(ContentSource::search), "search", "searchScreen",
                              "news", "2", "shows_prod", std::move(platform), std::move(generator),
                              std::move(version), "prod", std::move(consent));
}

// Adds no overrides, so events leave through the inherited emit primitive and reach the
// notification centre.
struct SearchCoordinator : SearchAnalyticsEmitter {};
} // namespace

TEST(SearchEventContext, Dictionary) {
    // One argument can fill several entries: "news" appears under Query and SearchLabelKey,
    // "shows_prod" under SearchIndex and SearchPropertyKey. The content source is boxed as its own
    // type, not written as text.
    EXPECT_EQ(search().eventContext(),
              (ContextDictionary{{"EventFamilyNameKey", "Search"},
                                 {"ScreenNameKey", "Search"},
                                 {"screenContentSource",
                                  AnyValue::box(ContentSourceType::predefined(ContentSource::search))},
                                 {"ContentType", "search"},
                                 {"TitleTitle", "Search"},
                                 {"CanonicalUrl", "https://example.org/search"},
                                 {"URI", "app://screen/search"},
                                 {"Query", "news"},
                                 {"SearchPage", "2"},
                                 {"SearchLabelKey", "news"},
                                 {"SearchIndex", "shows_prod"},
                                 {"ScreenType", "searchScreen"},
                                 {"SearchPropertyKey", "shows_prod"},
                                 {"Environment", "prod"},
                                 {"consented", enumValue(ConsentStatus::guest)}}));
    EXPECT_EQ(search().contextInfo(), search().eventContext());
    EXPECT_EQ(SearchEventContext::eventLabelKey, "SearchLabelKey");
    EXPECT_EQ(SearchEventContext::eventPropertyKey, "SearchPropertyKey");
    EXPECT_EQ(SearchEventContext::Key::contentSource, "screenContentSource");
}

TEST(SearchEventContext, EmptyTextsStayAndUnpostedFieldsChangeNothing) {
    // All texts are empty, yet the size is still 15, the same as for a filled context: empty text
    // counts as present.
    const SearchEventContext empty("", "", "", ContentSourceType::custom(""), "", "", "", "", "", "", "", "",
                                   "", UserConsent::guest());
    const auto ctx = empty.eventContext();
    EXPECT_EQ(ctx.size(), 15u);
    EXPECT_EQ(ctx["Query"], AnyValue(""));

    // Platform, generator and version are accepted by the constructor but do not reach the
    // dictionary.
    EXPECT_EQ(search(UserConsent::guest(), "android", "other", "9.9").eventContext(),
              search().eventContext());
    // The time zone sits between index and platform. Its neighbours are texts too, so a swapped
    // argument would still compile.
    const SearchEventContext withZone("Search", "https://example.org/search", "app://screen/search",
                                      ContentSourceType::predefined(ContentSource::search), "search",
                                      "searchScreen", "news", "2", "shows_prod", "Australia/Sydney", "ios",
                                      "app", "1.0", "prod", UserConsent::guest());
    EXPECT_EQ(withZone.timezone, "Australia/Sydney");
    EXPECT_EQ(search().timezone, std::nullopt);
    EXPECT_EQ(withZone.eventContext(), search().eventContext());

    const auto consented =
        search(UserConsent::allowTracking(
                   UserDetails("acc", UserDetails::AccountType::standard, std::nullopt, {}, std::nullopt)))
            .eventContext();
    // The consent status is already among the 15 entries; an account without a sub-profile adds
    // three more, accountId among them.
    EXPECT_EQ(consented.size(), 15u + 3u);
    EXPECT_EQ(consented["accountId"], AnyValue("acc"));
}

TEST(SearchAnalyticsEmitter, PostsTheGivenDictionary) {
    // The observer registers in its constructor, so it must exist before the emit call.
    PostedEvents posted;
    SearchCoordinator c;
    c.emitSearchEvent(search().eventContext());
    EXPECT_EQ(posted.single(), (Posted{"Search.Queried", search().eventContext()}));
    RecordingEmitter<SearchCoordinator> own;
    // An empty dictionary arrives empty: the emitter adds no entries of its own.
    own.emitSearchEvent({});
    EXPECT_EQ(own.emitted, (std::vector<Posted>{{"Search.Queried", {}}}));
}

TEST(ShareEventContext, DictionaryEqualityAndHashing) {
    EXPECT_EQ(ShareEventContext::sharedToKey, "sharedto");
    EXPECT_EQ(ShareEventContext("twitter").eventContext(),
              (ContextDictionary{{"EventFamilyNameKey", "Article"}, {"sharedto", "twitter"}}));
    EXPECT_EQ(ShareEventContext("").eventContext()["sharedto"], AnyValue(""));
    EXPECT_EQ(ShareEventContext("mail"), ShareEventContext("mail"));
    EXPECT_EQ(ShareEventContext("mail").hashValue(), ShareEventContext("mail").hashValue());
    EXPECT_NE(ShareEventContext("mail"), ShareEventContext("Mail"));
    // The two equal "a" contexts collapse into one, which needs hash and equality to agree,
    // leaving "a" and "b".
    std::unordered_set<ShareEventContext> set{ShareEventContext("a"), ShareEventContext("a"),
                                              ShareEventContext("b")};
    EXPECT_EQ(set.size(), 2u);
}
