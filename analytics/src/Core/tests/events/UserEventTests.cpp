/*
 * Covers user events from both sources of a dictionary: the concrete context, filled through its
 * constructor, and the protocol, whose base class assembles entries from virtual getters. It also
 * checks the static readers that take values back out of a dictionary, the category texts, and the
 * emitter that posts either kind of context. The protocol tests depend on the app information
 * source, because a missing content value is replaced by the bundle identifier. Emitter results
 * are compared in posting order.
 */
#include <gtest/gtest.h>

#include "analytics/src/Core/UserEventContext.hpp"
#include "analytics/src/Core/tests/events/support/PostedEvents.hpp"
#include "analytics/src/Core/tests/support/ScopedAppInfo.hpp"

using namespace analytics;
using namespace analytics::events_test;
using platform::AnyValue;

namespace {
const std::string family = "EventFamilyNameKey";

// Leaves all nine optional arguments absent, so the result holds just the family, key, value and
// element entries.
UserEventContext bare(Event::user event, std::string element = "captions", std::string value = "on") {
    return UserEventContext(event, std::move(element), std::nullopt, std::move(value), std::nullopt,
                            std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                            std::nullopt, std::nullopt);
}

// A protocol implementation with settable fields. Tests change a field and call the inherited
// eventContext(), which gathers its values through these overrides.
struct Description : UserEventContextProtocol {
    Event::user actionValue = Event::user::clicked;
    // While unset, the base class decides the category, which the tests expect to be "app".
    std::optional<UserEventContentCategory> category;
    std::optional<std::string> value, context, advertisingId;
    std::optional<UserConsent> consent;

    Event::user action() const override { return actionValue; }
    UserEventContentCategory contentCategory() const override {
        // The qualified call reaches the base version; an unqualified one would call this override
        // again without end.
        return category ? *category : UserEventContextProtocol::contentCategory();
    }
    std::string element() const override { return "button"; }
    // Absent and empty differ here: absent makes the base fall back to the bundle identifier,
    // while "" is kept as it is.
    std::optional<std::string> contentValue() const override { return value; }
    std::optional<UserConsent> userConsent() const override { return consent; }
    std::optional<std::string> elementContext() const override { return context; }
    std::optional<std::string> idfa() const override { return advertisingId; }
};

// Adds nothing to the emitter, so its events are posted to the notification centre.
struct Player : UserEventEmitter {};

const SubProfileUser kid("sp2", false, true, SubProfileUser::YearOfBirth::available(2015), "Kiddo");
} // namespace

TEST(UserEventContext, KeyTexts) {
    using K = UserEventContext::Key;
    // The two lists are compared position by position, so a new key must go at the same place in
    // both. The content source key here is "ContentSource", not the "screenContentSource" used by
    // search contexts.
    const std::vector<std::string_view> keys{UserEventContext::eventKey,
                                             K::eventValue,
                                             K::eventElement,
                                             UserEventContext::eventCategory,
                                             UserEventContext::dataLayerKey,
                                             UserEventContext::traceIDKey,
                                             UserEventContext::preferredLocationKey,
                                             UserEventContext::preferredWeatherLocationKey,
                                             UserEventContext::deviceIDFA,
                                             K::eventElementContext,
                                             K::eventAction,
                                             K::eventTrigger,
                                             K::eventTarget,
                                             K::uri,
                                             K::contentSource,
                                             K::eventSource};
    EXPECT_EQ(keys, (std::vector<std::string_view>{
                        "UserEventKey", "UserEventValue", "UserEventElement", "UserEventCategory",
                        "DataLayer", "TraceID", "UserPreferredLocation", "UserPreferredWeatherLocation",
                        "deviceIDFA", "UserEventElementContext", "UserEventAction", "UserEventTrigger",
                        "UserEventTarget", "URI", "ContentSource", "UserEventSource"}));
}

TEST(UserEventContext, Dictionary) {
    // Absent optionals leave no key behind. Raw event texts do not share one casing, as
    // "user.modify" and "User.Created" show, so they must be matched exactly.
    EXPECT_EQ(bare(Event::user::modify).eventContext(),
              (ContextDictionary{{family, "User"},
                                 {"UserEventKey", "user.modify"},
                                 {"UserEventValue", "on"},
                                 {"UserEventElement", "captions"}}));
    // Empty texts stay.
    EXPECT_EQ(bare(Event::user::created, "", "").eventContext(),
              (ContextDictionary{{family, "User"},
                                 {"UserEventKey", "User.Created"},
                                 {"UserEventValue", ""},
                                 {"UserEventElement", ""}}));

    // Note the argument order: trigger before target.
    const UserEventContext full(Event::user::enabled, "subtitles", "player", "true", "idfa-1",
                                ContextDictionary{{"d", "x"}}, "toggle", "tap", "track", "app://player",
                                ContentSourceType::predefined(ContentSource::app), "settings");
    // Two entries change form on the way in: the content source is written as plain text, "app",
    // where search contexts box it, and the data layer becomes one JSON string.
    EXPECT_EQ(full.eventContext(), (ContextDictionary{{family, "User"},
                                                      {"UserEventKey", "User.Enabled"},
                                                      {"UserEventValue", "true"},
                                                      {"UserEventElement", "subtitles"},
                                                      {"UserEventElementContext", "player"},
                                                      {"deviceIDFA", "idfa-1"},
                                                      {"UserEventAction", "toggle"},
                                                      {"UserEventTrigger", "tap"},
                                                      {"UserEventTarget", "track"},
                                                      {"URI", "app://player"},
                                                      {"ContentSource", "app"},
                                                      {"UserEventSource", "settings"},
                                                      {"DataLayer", R"({"d":"x"})"}}));

    // Varies only the data layer and the content source, so any difference from the four basic
    // entries comes from those two.
    auto withData = [](std::optional<ContextDictionary> dataLayer, std::optional<ContentSourceType> source) {
        return UserEventContext(Event::user::clicked, "e", std::nullopt, "v", std::nullopt,
                                std::move(dataLayer), std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                                std::move(source), std::nullopt)
            .eventContext();
    };
    // A present but empty data layer is still written, as "{}"; only an absent one leaves the key
    // out.
    EXPECT_EQ(withData(ContextDictionary{}, std::nullopt)["DataLayer"], AnyValue("{}"));
    // A boxed enumeration inside the data layer cannot be written as JSON. The whole entry is then
    // dropped, not written in part.
    EXPECT_FALSE(withData(ContextDictionary{{"e", enumValue(ContentSource::app)}}, std::nullopt)
                     .contains("DataLayer"));
    EXPECT_EQ(withData(std::nullopt, ContentSourceType::custom("My Source"))["ContentSource"],
              AnyValue("My Source"));
    EXPECT_EQ(withData(std::nullopt, std::nullopt).size(), 4u);
}

TEST(UserEventContext, ReadersTakeTextOnly) {
    const auto ctx =
        UserEventContext(Event::user::linkedDevice, "tv", "living room", "1", "idfa-2", std::nullopt,
                         std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt)
            .eventContext();
    // The readers are static and work on the dictionary alone; the action is found again from its
    // raw text.
    EXPECT_EQ(UserEventContext::eventAction(ctx), Event::user::linkedDevice);
    EXPECT_EQ(UserEventContext::element(ctx), "tv");
    EXPECT_EQ(UserEventContext::elementContext(ctx), "living room");
    EXPECT_EQ(UserEventContext::idfa(ctx), "idfa-2");

    struct Case {
        ContextDictionary ctx;
        std::optional<Event::user> action;
        std::optional<std::string> element;
    };
    // Action text must match exactly: other casing or a trailing space reads as absent. A boxed
    // enumeration is refused too, since this key is stored as text, unlike the consent status. The
    // number 4 is not converted to an element, but an empty element is returned as present.
    const Case cases[] = {
        {{{"UserEventKey", "User.Created"}}, Event::user::created, std::nullopt},
        {{{"UserEventKey", "user.created"}}, std::nullopt, std::nullopt},
        {{{"UserEventKey", "User.Created "}}, std::nullopt, std::nullopt},
        {{{"UserEventKey", enumValue(Event::user::created)}}, std::nullopt, std::nullopt},
        {{{"UserEventElement", 4}}, std::nullopt, std::nullopt},
        {{{"UserEventElement", ""}}, std::nullopt, ""},
        {{}, std::nullopt, std::nullopt},
    };
    // Both readers run on each row, so a row for one key also shows that the other key reads as
    // absent.
    for (const auto& c : cases) {
        EXPECT_EQ(UserEventContext::eventAction(c.ctx), c.action);
        EXPECT_EQ(UserEventContext::element(c.ctx), c.element);
    }
}

TEST(UserEventContentCategory, Values) {
    // The service and custom categories return the given text unchanged, with no prefix, and
    // accept an empty one.
    EXPECT_EQ(UserEventContentCategory::audioService("radio").value(), "radio");
    EXPECT_EQ(UserEventContentCategory::videoService("").value(), "");
    EXPECT_EQ(UserEventContentCategory::custom("x y").value(), "x y");
    EXPECT_EQ(UserEventContentCategory::app().value(), "app");
    EXPECT_EQ(UserEventContentCategory::article().value(), "article");
    // This fixed text differs from the factory's name; the protocol test below expects the same
    // "profile".
    EXPECT_EQ(UserEventContentCategory::deviceLinkUnlink().value(), "profile");
}

TEST(UserEventContextProtocol, DictionaryForEveryConsent) {
    // Supplies a known bundle identifier for the fallback value. The handle is kept so that the
    // source can be replaced at the end of the test.
    auto source = analytics::tests::scopedAppInfo(
        {[] { return std::optional<std::string>("org.example.app"); }, nullptr});
    // The child profile is both the current one and the only list member, hence the expected total
    // count of 1.
    const UserDetails withOperator("acc-1", UserDetails::AccountType::kid, kid, {kid}, std::nullopt);
    // The five entries shared by all cases. Category and value come from the fallbacks, because a
    // default Description sets neither.
    const ContextDictionary base{{family, "User"},
                                 {"UserEventCategory", "app"},
                                 {"UserEventKey", "User.Clicked"},
                                 {"UserEventValue", "org.example.app"},
                                 {"UserEventElement", "button"}};
    // Merges into a copy, so the extra entries of one case do not leak into the next.
    auto with = [&](ContextDictionary extra) {
        auto out = base;
        out.merge(extra);
        return out;
    };
    struct Case {
        const char* name;
        std::optional<UserConsent> consent;
        ContextDictionary expected;
    };
    // Absent consent gives the same result as guest, and refused tracking changes only the status.
    // Only allowed tracking adds account and sub-profile entries. Status and account type are
    // boxed enumerations, while the sub-profile type is plain text.
    const Case cases[] = {
        {"absent", std::nullopt, with({{"consented", enumValue(ConsentStatus::guest)}})},
        {"guest", UserConsent::guest(), with({{"consented", enumValue(ConsentStatus::guest)}})},
        {"no consent", UserConsent::disableTracking(),
         with({{"consented", enumValue(ConsentStatus::authenticatedNoConsent)}})},
        {"tracking", UserConsent::allowTracking(withOperator),
         with({{"consented", enumValue(ConsentStatus::authenticated)},
               {"accountId", "acc-1"},
               {"accountType", enumValue(UserDetails::AccountType::kid)},
               {"hasSubprofile", true},
               {"subProfileTotalCount", 1},
               {"subProfileType", "kid"},
               {"subProfileId", "sp2"},
               {"subProfileDisplayName", "Kiddo"},
               {"subProfileYOB", 2015}})},
    };
    for (const auto& c : cases) {
        // A new Description for each case leaves consent as the only difference.
        Description d;
        d.consent = c.consent;
        EXPECT_EQ(d.eventContext(), c.expected) << c.name;
    }

    Description d;
    // Set but empty, so the bundle identifier must not replace it.
    d.value = "";
    d.context = "rail";
    d.advertisingId = "idfa";
    d.category = UserEventContentCategory::deviceLinkUnlink();
    d.actionValue = Event::user::addIDFA;
    const auto ctx = d.eventContext();
    EXPECT_EQ(ctx["UserEventValue"], AnyValue(""));
    EXPECT_EQ(ctx["UserEventCategory"], AnyValue("profile"));
    EXPECT_EQ(ctx["UserEventKey"], AnyValue("user.addIDFA"));
    EXPECT_EQ(ctx["UserEventElementContext"], AnyValue("rail"));
    EXPECT_EQ(ctx["deviceIDFA"], AnyValue("idfa"));
    // The status is stored as an enumeration, so reading it as text gives nothing; it has to be
    // read by type before its raw text can be taken.
    EXPECT_EQ(contextString(ctx, "consented"), std::nullopt);
    EXPECT_EQ(rawValue(*contextValue<ConsentStatus>(ctx, "consented")), "guest");
    // The protocol has no values for these keys in this description, so they must be missing
    // altogether, not present with empty text.
    for (const char* never : {"UserEventAction", "UserEventTrigger", "UserEventTarget", "URI",
                              "ContentSource", "UserEventSource", "DataLayer"})
        EXPECT_FALSE(ctx.contains(never)) << never;

    // Without a bundle identifier the value falls back to "-".
    source.set({});
    // The same default Description gave "org.example.app" earlier, so the identifier is looked up
    // again after the source changes and not remembered.
    EXPECT_EQ(Description().eventContext()["UserEventValue"], AnyValue("-"));
}

TEST(UserEventEmitter, PostsUnderTheGivenEventName) {
    // Must be created before the first emit, because it hears only what is posted while it is
    // registered.
    PostedEvents posted;
    Player player;
    player.emitUserEvent(Event::user::modify, bare(Event::user::modify));
    // The name follows the argument, "UserEventKey" the context: they are not compared.
    player.emitUserEvent(Event::user::switched, bare(Event::user::created));
    Description d;
    // Without a trace identifier the posted dictionary equals the description's own. Its action
    // stays at clicked, so "User.Clicked" is posted under the name "user.removeIDFA".
    player.emitUserEvent(Event::user::removeIDFA, d, std::nullopt);
    player.emitUserEvent(Event::user::removeIDFA, d, "t-1");
    // The expected traced dictionary is the plain one plus a single TraceID entry.
    auto traced = d.eventContext();
    traced.set("TraceID", "t-1");
    // Four posts are expected in call order; a missing, extra or reordered one fails the
    // comparison.
    EXPECT_EQ(posted.all(), (std::vector<Posted>{{"user.modify", bare(Event::user::modify).eventContext()},
                                                 {"User.Switched", bare(Event::user::created).eventContext()},
                                                 {"user.removeIDFA", d.eventContext()},
                                                 {"user.removeIDFA", traced}}));

    // Both emitUserEvent forms end in the virtual emit, so the override catches the two events.
    // The observer is still listening, and its count staying at 4 shows that neither was posted.
    RecordingEmitter<Player> own;
    own.emitUserEvent(Event::user::liked, bare(Event::user::liked));
    own.emitUserEvent(Event::user::liked, d, std::nullopt);
    EXPECT_EQ(own.emitted.size(), 2u);
    EXPECT_EQ(posted.all().size(), 4u);
}
