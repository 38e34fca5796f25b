/*
 * Checks that a collection event carries its whole context as one boxed value beside the family
 * and consent entries, and pins which fields decide equality. A context goes into the emitter, is
 * found in the posted dictionary under the info key and is cast back for comparison. Equality
 * follows the hash, which leaves out content type and consent, so some fields are also read back
 * singly.
 */
#include <gtest/gtest.h>

#include <unordered_set>

#include "analytics/src/Core/CollectionEventContext.hpp"
#include "analytics/src/Core/tests/events/support/PostedEvents.hpp"

using namespace analytics;
using namespace analytics::events_test;
using platform::AnyValue;

namespace {
// One item lacks a recipe id and the other has one, so the optional is covered both ways.
const CollectionItem show("c1", std::nullopt, MediaType::Show, ContentSource::tovix);
const CollectionItem video("c2", "r-9", MediaType::Video, ContentSource::recommendation);

// Calls without arguments give equal values, so a test can change one argument and put any
// difference down to it.
CollectionEventContext context(std::vector<CollectionItem> items = {show, video},
                               std::optional<CollectionLaunchContext> launch = std::nullopt,
                               std::optional<std::string> contentType = std::nullopt,
                               UserConsent consent = UserConsent::guest(), std::string variant = "v1") {
    return CollectionEventContext(ContentSource::tovix, "col-1", std::move(variant), "mod-1", "Trending",
                                  "home", 3, std::move(items), std::move(launch), std::move(contentType),
                                  std::move(consent));
}

struct Rail : CollectionAnalyticsEmitter {};
} // namespace

// Two shapes go through the emitter: a sparse one with no items and an empty variant, and the
// filled default.
TEST(CollectionEventContext, DictionaryHoldsTheWholeValue) {
    PostedEvents posted;
    Rail rail;
    const auto c = CollectionEventContext(ContentSource::app, "col", "", "m", "l", "ctx", 0, {}, std::nullopt,
                                          std::nullopt);
    rail.emitCollectionShown(c);
    EXPECT_EQ(posted.single(), (Posted{"Collection.View",
                                       {{"EventFamilyNameKey", "Collection"},
                                        {"CollectionEventContext.Key.Info", AnyValue::box(c)},
                                        {"consented", enumValue(ConsentStatus::guest)}}}));
    // Left out, the consent is a guest's.
    EXPECT_EQ(c.userConsent, UserConsent::guest());

    rail.emitCollectionShown(context());
    const auto back =
        contextValue<CollectionEventContext>(posted.all().at(1).context, "CollectionEventContext.Key.Info");
    ASSERT_TRUE(back.has_value());
    // This goes by the hash, so the lines below read single fields to show that they survived the
    // boxing.
    EXPECT_EQ(*back, context());
    EXPECT_EQ(back->items, (std::vector<CollectionItem>{show, video}));
    EXPECT_EQ(back->items[1].recipeId, "r-9");
    EXPECT_EQ(back->variantId, "v1");
    EXPECT_EQ(back->listPosition, 3);
}

// The details name no operator, so hasSubprofile is the only sub-profile entry. However much the
// context holds, it takes up one key.
TEST(CollectionEventContext, ConsentEntriesOfATrackingViewer) {
    const auto consent = UserConsent::allowTracking(
        UserDetails("acc", UserDetails::AccountType::standard, std::nullopt, {}, std::nullopt));
    const auto ctx = context({}, std::nullopt, std::nullopt, consent).eventContext();
    EXPECT_EQ(keysOf(ctx), sorted({"EventFamilyNameKey", "CollectionEventContext.Key.Info", "consented",
                                   "accountId", "accountType", "hasSubprofile"}));
}

// Each row varies the default context, and equal says whether the varied field counts. The
// operator and hashValue are checked side by side so that they cannot drift apart.
TEST(CollectionEventContext, EqualityGoesByTheHashOfTheRightFields) {
    struct Case {
        const char* name;
        CollectionEventContext other;
        bool equal;
    };
    const Case cases[] = {
        {"same", context(), true},
        {"content type differs", context({show, video}, std::nullopt, "rail"), true},
        {"consent differs",
         context({show, video}, std::nullopt, std::nullopt, UserConsent::disableTracking()), true},
        {"items reordered", context({video, show}), false},
        {"one item fewer", context({show}), false},
        {"with a launch context", context({show, video}, CollectionLaunchContext("deeplink", 0)), false},
        {"variant empty", context({show, video}, std::nullopt, std::nullopt, UserConsent::guest(), ""),
         false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(context() == c.other, c.equal) << c.name;
        EXPECT_EQ(context().hashValue() == c.other.hashValue(), c.equal) << c.name;
    }
    // An empty variant still counts: it differs from a context with no variant at all.
    auto noVariant = context();
    noVariant.variantId = std::nullopt;
    EXPECT_NE(noVariant, context({show, video}, std::nullopt, std::nullopt, UserConsent::guest(), ""));

    EXPECT_EQ(CollectionLaunchContext("a", 1), CollectionLaunchContext("a", 1));
    EXPECT_NE(CollectionLaunchContext("a", 1), CollectionLaunchContext("a", 2));
    // An absent recipe id is not an empty one.
    EXPECT_NE(CollectionItem("c", std::nullopt, MediaType::Show, ContentSource::app),
              CollectionItem("c", "", MediaType::Show, ContentSource::app));
    EXPECT_NE(CollectionItem("c", std::nullopt, MediaType::Show, ContentSource::app),
              CollectionItem("c", std::nullopt, MediaType::Video, ContentSource::app));

    // The second value differs only in content type and counts as a duplicate; the one with a
    // single item is kept, so 3 values leave 2.
    std::unordered_set<CollectionEventContext> set{context(), context({show, video}, std::nullopt, "other"),
                                                   context({video})};
    EXPECT_EQ(set.size(), 2u);
}
