/*
 * Checks how screen events are turned into dictionaries and posted as "Screen.Viewed" or
 * "Screen.ItemTapped". ScreenEventContext gives the short form from a name and source, while
 * ScreenEventContextProtocol gives the long form from a description, here the Screen struct with
 * settable answers. The emitter tests send both forms, and ready dictionaries, through a plain
 * Controller and compare the posted list in order. RoutingController and RecordingEmitter then
 * show which calls can be intercepted by an adopter.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "analytics/src/Core/ScreenEventContext.hpp"
#include "analytics/src/Core/tests/events/support/PostedEvents.hpp"

using namespace analytics;
using namespace analytics::events_test;
using platform::AnyValue;

namespace screen_event_tests {

namespace {
const std::string family = "EventFamilyNameKey";
const auto tovix = ContentSourceType::predefined(ContentSource::tovix);

// Builds a new object on each call. Tests put one into the description and box another into the
// expected dictionary, so the comparison relies on equality by value.
LinkReferrer referrer() {
    return LinkReferrer(ModuleType::Button, "b1", ContentSource::app, 0, "Menu", std::nullopt, std::nullopt,
                        std::nullopt, std::nullopt, 1, std::nullopt);
}
RenderContext render() {
    return RenderContext(ContentSource::tovix, MediaType::Show, "r1", "rails");
}

// A full screen description; the optional answers are set per test.
struct Screen : ScreenEventContextProtocol {
    // Left unset, these answers add no key to the dictionary, with two exceptions: a missing
    // source is reported as the predefined unknown one and a missing consent as guest.
    std::optional<ContentSourceType> source;
    std::optional<platform::Url> canonical;
    std::vector<std::string> locationList, subjectList;
    std::optional<std::string> adAvailable;
    std::optional<bool> adEnabled;
    std::optional<LinkReferrer> referrerAnswer;
    std::optional<RenderContext> renderAnswer;
    std::optional<UserConsent> consent;
    // Settable so that a test can answer something other than screen and show that the dictionary
    // does not follow it.
    Event::family familyAnswer = Event::family::screen;

    // Differs from the title in case only. "home" must land under ScreenNameKey and "Home" under
    // TitleTitle, so mixing up the two would fail the comparison.
    std::string screenID() const override { return "home"; }
    std::string title() const override { return "Home"; }
    std::string type() const override { return "aggregation"; }
    std::string uri() const override { return "app://screen/home"; }
    std::optional<platform::Url> canonicalURL() const override { return canonical; }
    std::optional<LinkReferrer> linkReferrer() const override { return referrerAnswer; }
    std::optional<RenderContext> renderContext() const override { return renderAnswer; }
    std::vector<std::string> locations() const override { return locationList; }
    std::vector<std::string> subjects() const override { return subjectList; }
    std::optional<std::string> audioDescriptionAvailable() const override { return adAvailable; }
    std::optional<bool> audioDescriptionEnabled() const override { return adEnabled; }
    std::optional<ContentSourceType> contentSource() const override { return source; }
    std::optional<UserConsent> userConsent() const override { return consent; }
    Event::family eventFamily() const override { return familyAnswer; }
};

// Overrides nothing, so the tests see the default behaviour of the emitter.
struct Controller : ScreenAnalyticsEmitter {};

// Replaces the requirement that takes a ready dictionary: sees what is routed through it.
struct RoutingController : ScreenAnalyticsEmitter {
    using ScreenAnalyticsEmitter::emitScreenItemTappedEvent;
    using ScreenAnalyticsEmitter::emitScreenViewEvent;
    // The using declarations are needed because in C++ overriding one overload hides the others of
    // that name, and the calls taking a name or a description would no longer be found. Events
    // caught here are stored and not passed on, so they stay out of the posted list.
    void emitScreenViewEvent(const ContextDictionary& eventItems) const override {
        views.push_back(eventItems);
    }
    void emitScreenItemTappedEvent(const ContextDictionary& eventItems) const override {
        taps.push_back(eventItems);
    }
    // Mutable because the overrides that fill them are const.
    mutable std::vector<ContextDictionary> views, taps;
};
} // namespace

TEST(ScreenEventContext, KeysAndShortDictionaries) {
    EXPECT_EQ(ScreenEventContext::screenNameKey, "ScreenNameKey");
    EXPECT_EQ(ScreenEventContext::screenItemTappedNameKey, "screenItemTappedNameKey");
    EXPECT_EQ(ScreenEventContext::Key::contentSource, "screenContentSource");
    EXPECT_EQ(ScreenEventContext::Key::metaData, "metaData");
    EXPECT_EQ(ScreenEventContext::linkRefererKey, "LinkReferrer");
    EXPECT_EQ(ScreenEventContext::rendererContextKey, "RenderContext");

    struct Case {
        const char* name;
        ScreenEventContext context;
        ContextDictionary expected;
    };
    const ContextDictionary base{
        {family, "Screen"}, {"ScreenNameKey", "Home"}, {"screenContentSource", AnyValue::box(tovix)}};
    // Works on a copy of base, so a case names only the keys it adds and base stays intact for the
    // others.
    auto with = [&](ContextDictionary extra) {
        auto out = base;
        out.merge(extra);
        return out;
    };
    // Absent metadata leaves the key out, while an empty dictionary still yields the text "{}".
    // Otherwise the value is JSON text with keys in the order given: "rail" stays ahead of "k". A
    // NaN cannot be written as JSON, so that case expects the same dictionary as no metadata at
    // all.
    const Case cases[] = {
        {"name and source", ScreenEventContext("Home", tovix), base},
        {"item", ScreenEventContext("Home", tovix, std::string("Play")),
         with({{"screenItemTappedNameKey", "Play"}})},
        {"empty metadata",
         ScreenEventContext("Home", tovix, std::nullopt, ContextDictionary{}, std::nullopt, std::nullopt),
         with({{"metaData", "{}"}})},
        {"metadata",
         ScreenEventContext("Home", tovix, std::nullopt, ContextDictionary{{"rail", 3}, {"k", "v"}},
                            std::nullopt, std::nullopt),
         with({{"metaData", R"({"rail":3,"k":"v"})"}})},
        {"metadata with no JSON form",
         ScreenEventContext("Home", tovix, std::nullopt, ContextDictionary{{"n", std::nan("")}}, std::nullopt,
                            std::nullopt),
         base},
        // Note the order of the last two arguments: render context, then referrer.
        {"referrer and render",
         ScreenEventContext("Home", tovix, std::nullopt, std::nullopt, render(), referrer()),
         with({{"LinkReferrer", AnyValue::box(referrer())}, {"RenderContext", AnyValue::box(render())}})},
    };
    // Both accessors must give the same dictionary for each case.
    for (const auto& c : cases) {
        EXPECT_EQ(c.context.eventContext(), c.expected) << c.name;
        EXPECT_EQ(c.context.contextInfo(), c.expected) << c.name;
    }
    // The source travels whole: its text reads as absent.
    const auto ctx = ScreenEventContext("Home", ContentSourceType::custom("mine")).eventContext();
    EXPECT_EQ(contextString(ctx, "screenContentSource"), std::nullopt);
    // Only a read that names the boxed type gets the source back, and a custom one keeps its text.
    EXPECT_EQ(contextValue<ContentSourceType>(ctx, "screenContentSource"), ContentSourceType::custom("mine"));
}

TEST(ScreenEventContextProtocol, MinimalDescription) {
    Screen s;
    // Comparing the whole dictionary also proves what is missing: the empty location and subject
    // lists, for instance, must leave no ArticleLocations or ArticleSubjects key behind.
    EXPECT_EQ(s.eventContext(),
              (ContextDictionary{{"URI", "app://screen/home"},
                                 {"consented", enumValue(ConsentStatus::guest)},
                                 {family, "Screen"},
                                 {"ScreenNameKey", "home"},
                                 // No source: the predefined unknown one.
                                 {"screenContentSource",
                                  AnyValue::box(ContentSourceType::predefined(ContentSource::unknown))},
                                 {"TitleTitle", "Home"},
                                 {"ScreenType", "aggregation"}}));
    // The family key is fixed whatever the description answers.
    s.familyAnswer = Event::family::media;
    EXPECT_EQ(s.eventContext()[family], AnyValue("Screen"));
}

TEST(ScreenEventContextProtocol, FullDescription) {
    Screen s;
    // One answer feeds two keys: MediaSource gets the enum value and screenContentSource the boxed
    // object. Without a source only the second is present.
    s.source = tovix;
    // Expected back as plain text with its query, "?x=1", still attached.
    s.canonical = platform::Url::parse("https://example.org/home?x=1");
    s.locationList = {"Sydney"};
    s.subjectList = {"news", "sport"};
    s.adAvailable = "yes";
    // False, not true, so the test tells a set answer of false from an unset one: the key must
    // still appear.
    s.adEnabled = false;
    s.referrerAnswer = referrer();
    s.renderAnswer = render();
    s.consent = UserConsent::disableTracking();
    const auto ctx = s.eventContext();
    EXPECT_EQ(ctx, (ContextDictionary{{"URI", "app://screen/home"},
                                      {"CanonicalUrl", "https://example.org/home?x=1"},
                                      {"MediaSource", enumValue(ContentSource::tovix)},
                                      {"consented", enumValue(ConsentStatus::authenticatedNoConsent)},
                                      {family, "Screen"},
                                      {"ScreenNameKey", "home"},
                                      {"screenContentSource", AnyValue::box(tovix)},
                                      {"TitleTitle", "Home"},
                                      {"ScreenType", "aggregation"},
                                      {"ArticleLocations", texts({"Sydney"})},
                                      {"ArticleSubjects", texts({"news", "sport"})},
                                      {"LinkReferrer", AnyValue::box(referrer())},
                                      {"RenderContext", AnyValue::box(render())},
                                      {"AudioDescAvailable", "yes"},
                                      {"AudioDescriptionEnabled", false}}));
    // A truth value, not text; never the short form's keys.
    EXPECT_EQ(contextBool(ctx, "AudioDescriptionEnabled"), false);
    EXPECT_FALSE(ctx.contains("metaData"));
    EXPECT_FALSE(ctx.contains("screenItemTappedNameKey"));
}

TEST(ScreenAnalyticsEmitter, WhatEachOperationPosts) {
    PostedEvents posted;
    Controller c;
    Screen s;
    // The expected list below is matched by position, so these eight calls and its eight entries
    // must be kept in the same order.
    c.emitScreenViewEvent("Home", tovix, std::string("Item"), ContextDictionary{{"a", true}});
    // A ready dictionary is posted as given; not even the event family is added.
    c.emitScreenViewEvent(ContextDictionary{{"given", 1}});
    c.emitScreenItemTappedEvent("Home", tovix, "");
    c.emitScreenItemTappedEvent(ContextDictionary{{"given", 2}});
    c.emitScreenViewEvent(s);
    // An explicit empty trace id must post the same context as the call without one, with no
    // TraceID key.
    c.emitScreenViewEvent(s, std::nullopt);
    c.emitScreenViewEvent(s, std::string("trace-1"));
    c.emitScreenItemTappedEvent(s, std::string("trace-2"));

    // Computed after the calls from the same unchanged description, so the trace id is the only
    // difference from a plain post.
    auto traced = [&](const char* id) {
        auto out = s.eventContext();
        out.set("TraceID", id);
        return out;
    };
    EXPECT_EQ(
        posted.all(),
        (std::vector<Posted>{
            {"Screen.Viewed", ScreenEventContext("Home", tovix, std::string("Item"),
                                                 ContextDictionary{{"a", true}}, std::nullopt, std::nullopt)
                                  .eventContext()},
            {"Screen.Viewed", {{"given", 1}}},
            // An empty item name is still posted.
            {"Screen.ItemTapped", ScreenEventContext("Home", tovix, std::string("")).eventContext()},
            {"Screen.ItemTapped", {{"given", 2}}},
            {"Screen.Viewed", s.eventContext()},
            {"Screen.Viewed", s.eventContext()},
            {"Screen.Viewed", traced("trace-1")},
            {"Screen.ItemTapped", traced("trace-2")},
        }));
    // The list above builds its expected entry with the same context class, so this literal check
    // is what shows that an empty name keeps its key, whereas an absent name has none.
    EXPECT_EQ(posted.all()[2].context["screenItemTappedNameKey"], AnyValue(""));
}

TEST(ScreenAnalyticsEmitter, WhichOperationsGoThroughTheDictionaryRequirements) {
    PostedEvents posted;
    RoutingController c;
    Screen s;
    c.emitScreenViewEvent("Home", tovix, std::nullopt, std::nullopt);
    c.emitScreenViewEvent(s);
    // Passing a trace argument, even an empty one, picks another overload, which posts directly
    // and skips the overridden dictionary method.
    c.emitScreenViewEvent(s, std::nullopt);
    c.emitScreenItemTappedEvent("Home", tovix, "Item");
    c.emitScreenItemTappedEvent(s, std::nullopt);
    // Of the five calls, the first two end up here: the one with name and source, and the
    // description without a trace argument. The other three are posted, one view and two taps.
    EXPECT_EQ(c.views, (std::vector<ContextDictionary>{ScreenEventContext("Home", tovix).eventContext(),
                                                       s.eventContext()}));
    // Neither way of reporting a tap uses the dictionary overload, so overriding that overload
    // alone does not intercept them.
    EXPECT_TRUE(c.taps.empty());
    EXPECT_EQ(posted.names(),
              (std::vector<std::string>{"Screen.Viewed", "Screen.ItemTapped", "Screen.ItemTapped"}));

    // An adopter with its own emit receives every screen event.
    RecordingEmitter<Controller> own;
    // The same kinds of call that split above between override and direct post now both reach the
    // adopter's emit.
    own.emitScreenViewEvent("Home", tovix, std::nullopt, std::nullopt);
    own.emitScreenItemTappedEvent(s, std::nullopt);
    EXPECT_EQ(own.emitted.size(), 2u);
    // Still the three from the routing controller, so the two recorded events were not posted as
    // well.
    EXPECT_EQ(posted.all().size(), 3u);
}

} // namespace screen_event_tests
