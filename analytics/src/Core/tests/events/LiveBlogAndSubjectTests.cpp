/*
 * Checks the dictionaries that the live blog and subject preferences contexts build, and the event
 * names under which their emitters post them. The `subject` helper fixes the texts that don't
 * matter, so a case varies just action, source, value and consent. Emitting tests declare a
 * PostedEvents first, emit through an empty struct derived from the emitter, then compare the
 * collected list with literal dictionaries. Swapping in a RecordingEmitter moves the event into
 * that object's own list instead.
 */
#include <gtest/gtest.h>

#include "analytics/src/Core/LiveBlogEventContext.hpp"
#include "analytics/src/Core/SubjectPreferencesEventContext.hpp"
#include "analytics/src/Core/tests/events/support/PostedEvents.hpp"

using namespace analytics;
using namespace analytics::events_test;
using platform::AnyValue;
using SP = SubjectPreferencesEventContext;

namespace {
// Adds nothing to the emitter base; it gives the tests a concrete type to create and to pass to
// RecordingEmitter.
struct Blog : LiveBlogAnalyticsEmitter {};
struct Preferences : SubjectPreferencesAnalyticsEmitter {};

// The content id "x" comes back in three entries: ModuleLabelKey, ModuleRichLabelKey and
// eventIDKey. With no value given, neither eventValueKey nor ModuleValueKey appears.
SP subject(SP::Action action = SP::Action::click(), SP::Source source = SP::Source::newsContentPreference(),
           std::optional<double> value = std::nullopt, std::optional<UserConsent> consent = std::nullopt) {
    // The constructor takes consent before value, the reverse of this helper's own parameter
    // order.
    return SP(SP::Category::subject, SP::ContentType::subject("x"), std::move(source),
              SP::ContentSource::coreMedia, "prefs", std::move(action), "app://prefs/x", "follow",
              "preferences", std::move(consent), value);
}
} // namespace

TEST(LiveBlog, DictionariesAndEmitter) {
    // An absent minute drops the LiveBlogMinute key altogether.
    EXPECT_EQ(LiveBlogEventContext("lb", std::nullopt).eventContext(),
              (ContextDictionary{{"EventFamilyNameKey", "LiveBlog"}, {"LiveBlogId", "lb"}}));
    // Empty texts are not treated as absent: both the id and the minute stay in the dictionary as
    // "".
    EXPECT_EQ(
        LiveBlogEventContext("", "").eventContext(),
        (ContextDictionary{{"EventFamilyNameKey", "LiveBlog"}, {"LiveBlogId", ""}, {"LiveBlogMinute", ""}}));

    // Has to exist before the first emit, because the comparison expects all three events in the
    // order they were sent.
    PostedEvents posted;
    Blog blog;
    blog.emitLiveBlogView("lb-1");
    blog.emitLiveBlogPing("lb-1", "");
    blog.emitLiveBlogPing("lb-1", "42");
    EXPECT_EQ(posted.all(),
              (std::vector<Posted>{
                  {"LiveBlog.View", {{"EventFamilyNameKey", "LiveBlog"}, {"LiveBlogId", "lb-1"}}},
                  {"LiveBlog.Ping",
                   {{"EventFamilyNameKey", "LiveBlog"}, {"LiveBlogId", "lb-1"}, {"LiveBlogMinute", ""}}},
                  {"LiveBlog.Ping",
                   {{"EventFamilyNameKey", "LiveBlog"}, {"LiveBlogId", "lb-1"}, {"LiveBlogMinute", "42"}}},
              }));
    // The recorder replaces the posting rather than adding to it: its own list grows to one while
    // the posted list stays at three.
    RecordingEmitter<Blog> own;
    own.emitLiveBlogView("x");
    EXPECT_EQ(own.emitted.size(), 1u);
    EXPECT_EQ(posted.all().size(), 3u);
}

TEST(SubjectPreferences, VocabularyTexts) {
    EXPECT_EQ(allRawValues<SP::Category>(), (std::vector<std::string>{"module", "subject"}));
    EXPECT_EQ(allRawValues<SP::ContentSource>(), (std::vector<std::string>{"app", "coremedia"}));
    // Conversion from text is exact, so a capital letter or an empty text gives no value.
    EXPECT_EQ(fromRawValue<SP::Category>("Module"), std::nullopt);
    EXPECT_EQ(fromRawValue<SP::Category>(""), std::nullopt);
    EXPECT_EQ(fromRawValue<SP::ContentSource>("coremedia"), SP::ContentSource::coreMedia);
    // The raw text is all lower case; the enumerator's own spelling is not accepted.
    EXPECT_EQ(fromRawValue<SP::ContentSource>("coreMedia"), std::nullopt);
    EXPECT_EQ(value(SP::Category::subject), "subject");
    EXPECT_EQ(SP::ContentType::article("a").title(), "article");
    EXPECT_EQ(SP::ContentType::article("a").id(), "a");
    // A custom text is returned as given, even when it is empty.
    EXPECT_EQ(SP::Action::custom("").value(), "");
    EXPECT_EQ(SP::Source::custom("mine").value(), "mine");
    EXPECT_EQ(SP::Source::newsContentPreference().value(), "news-content-preference");
}

TEST(SubjectPreferences, DictionaryOverTheModuleView) {
    const auto ctx = subject().eventContext();
    // The context fills the module entries as well as its own. The click goes under eventActionKey
    // while ModuleActionKey stays "display", and the content source "coremedia" goes under
    // eventContentSourceKey while screenContentSource holds the boxed app source.
    EXPECT_EQ(ctx, (ContextDictionary{{"EventFamilyNameKey", "subjectPreferences"},
                                      {"ModuleEventKey", "Module.View"},
                                      {"ModuleCategoryKey", "subject"},
                                      {"ModuleSubCategoryKey", "module"},
                                      {"ModuleLabelKey", "x"},
                                      {"ModuleRichLabelKey", "x"},
                                      {"ModuleActionKey", "display"},
                                      {"ModulePropertyKey", "prefs"},
                                      {"ScreenType", "preferences"},
                                      {"URI", "app://prefs/x"},
                                      {"ContentType", "screen"},
                                      {"Language", "EN"},
                                      {"TitleTitle", "--"},
                                      {"consented", enumValue(ConsentStatus::guest)},
                                      {"screenContentSource",
                                       AnyValue::box(ContentSourceType::predefined(ContentSource::app))},
                                      {"eventContentTypeKey", "subject"},
                                      {"eventIDKey", "x"},
                                      {"eventActionKey", "click"},
                                      {"eventSourceKey", "news-content-preference"},
                                      {"eventContentSourceKey", "coremedia"},
                                      {"eventTargetKey", "follow"}}));
    EXPECT_EQ(subject().contextInfo(), ctx);

    // An empty custom action still produces its entry, with "" as the value.
    const auto custom = subject(SP::Action::custom(""), SP::Source::custom("feed"), 0.0).eventContext();
    EXPECT_EQ(custom["eventActionKey"], AnyValue(""));
    EXPECT_EQ(custom["eventSourceKey"], AnyValue("feed"));
    // Zero is a value: posted as a number, and in the module's own entry too.
    EXPECT_EQ(contextNumber(custom, "eventValueKey"), 0.0);
    EXPECT_EQ(contextNumber(custom, "ModuleValueKey"), 0.0);

    // Differs from the helper's context in category, content type, source and consent, so a value
    // wrongly fixed inside the context would show here.
    const auto article = SP(SP::Category::module, SP::ContentType::article("a9"),
                            SP::Source::newsContentPreference(), SP::ContentSource::app, "p",
                            SP::Action::click(), "u", "t", "s", UserConsent::disableTracking(), 2.5)
                             .eventContext();
    EXPECT_EQ(article["ModuleCategoryKey"], AnyValue("module"));
    EXPECT_EQ(article["eventContentTypeKey"], AnyValue("article"));
    EXPECT_EQ(article["ModuleLabelKey"], AnyValue("a9"));
    EXPECT_EQ(article["eventContentSourceKey"], AnyValue("app"));
    // Disabled tracking still counts as signed in: the status is authenticatedNoConsent, not the
    // guest posted when no consent is given.
    EXPECT_EQ(contextValue<ConsentStatus>(article, "consented"), ConsentStatus::authenticatedNoConsent);
    EXPECT_EQ(contextNumber(article, "eventValueKey"), 2.5);
}

TEST(SubjectPreferences, SameDictionaryUnderEitherEvent) {
    PostedEvents posted;
    Preferences p;
    const auto c = subject();
    p.emitSubjectPreferencesEvent(Event::subjectPreferences::interact, c);
    p.emitSubjectPreferencesEvent(Event::subjectPreferences::nudge, c);
    // The event argument decides just the posted name. The context is never told which event it
    // goes with, so ModuleEventKey reads "Module.View" under both names.
    EXPECT_EQ(posted.all(), (std::vector<Posted>{{"SubjectPreferences.Interact", c.eventContext()},
                                                 {"SubjectPreferences.Nudge", c.eventContext()}}));
    RecordingEmitter<Preferences> own;
    own.emitSubjectPreferencesEvent(Event::subjectPreferences::nudge, c);
    EXPECT_EQ(own.emitted.size(), 1u);
}
