/*
 * Feeds a table of event names and contexts to the reporter and compares the complete list of
 * tracker calls each one causes. cases() builds the rows from small context builders and from
 * signature prefixes, which are joined with the JSON of the call's arguments. The test gives each
 * row a reporter of its own, expands the placeholders in the expected texts and compares them with
 * the recorder's texts. Because whole lists are compared, a row without expected texts proves that
 * the event stays silent, and a change to an argument's name or number format shows up as a
 * failure.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analytics/src/Core/Experiment.hpp"
#include "analytics/src/Core/ShareEventContext.hpp"
#include "analytics/src/Core/UserConsent.hpp"
#include "analytics/src/SnowPlow/tests/SnowPlowReporterSupport.hpp"

namespace analytics::snowplow_test {
namespace snowplow_reporter_table_tests {
namespace {

using platform::AnyValue;

// Each prefix is the method signature as the recorder writes it, and the blank at its end
// separates it from the JSON arguments, so it must stay. Screens and live blogs share this one,
// with contentType 8 for a screen and 10 for a live blog. A screen without a source of its own
// gets contentSource 17, and an item tap joins both names, as in home/hero, with source 2.
const std::string kView8 = "trackViewEvent:contentID:contentSource:velkaccountid:accountType:subprofileInfo:"
                           "consentStatus:productExperiments:mediaMetaData:userTracksPref: ";
// Expected when the screen's source is a custom text, here news, instead of a predefined one. The
// audio keys have no effect in this form: the row passes them and still expects null for
// mediaMetaData and userTracksPref, where the predefined source yields both objects.
const std::string kViewCustom =
    "trackViewEvent:contentID:customContentSource:velkaccountid:accountType:"
    "subprofileInfo:consentStatus:productExperiments:mediaMetaData:userTracksPref: ";
const std::string kMedia =
    "trackMediaEvent:contentType:contentID:contentSource:value:linkReferrer:renderContext:"
    "velkaccountid:accountType:subprofileInfo:consentStatus:productExperiments:mediaMetaData:"
    "userTracksPref:mediaContext: ";
// User, module, subject-preference and search events use this signature but fill it differently.
// User.Added repeats the value X as category and label. user.modify takes its category from
// UserEventElementContext, its label from UserEventElement and its number from UserEventValue, so
// the text 2.5 becomes the number 2.5 and the text many becomes 0.0. Search ignores
// ModuleValueKey: the row passes 3.0 and expects 0.0, whereas Module.View sends its 4.0.
const std::string kCategory =
    "trackEventForCategory:action:label:property:value:linkReferrer:collectionContext:"
    "renderContext:velkaccountid:accountType:subprofileInfo:consentStatus:"
    "productExperiments: ";
const std::string kLabel = "trackEventLabel:property:andAction:velkaccountid:accountType:subprofileInfo:"
                           "consentStatus:productExperiments: ";
// The value is a text here, not a number. Article.Scroll sends 100 although its context holds no
// such entry, and LiveBlog.Ping passes LiveBlogMinute on, or an empty text without it. A live-blog
// ping without an id is still sent with an empty contentID, whereas Article.View is dropped
// without its ArticleId.
const std::string kPing =
    "trackPingEvent:contentID:contentSource:value:linkReferrer:velkaccountid:accountType:"
    "subprofileInfo:consentStatus:productExperiments: ";

// One row of the table. An event name may recur across rows, because the context often decides
// which form of a call is made, or whether one is made at all.
struct Case {
    std::string event;
    // The family comes from the EventFamilyNameKey entry and not from the event name, so a row can
    // pair a known name with a missing or unknown family: Screen.Viewed under Screens expects no
    // call.
    ContextDictionary context;
    // Expanded with expand(); empty: no tracker call.
    std::vector<std::string> expected;
};

// ScreenNameKey supplies the contentID, so it is built in. The extra entries join it before
// family() adds the family name; rows use them for the source, the tapped item or a referrer.
ContextDictionary screen(ContextDictionary extra = {}) {
    return family("Screen", [&] {
        ContextDictionary c{{"ScreenNameKey", "home"}};
        c.merge(extra);
        return c;
    }());
}
ContextDictionary media(ContextDictionary extra = {}) {
    ContextDictionary c{{"MediaType", enumValue(MediaType::VideoEpisode)},
                        {"MediaId", "ep1"},
                        {"MediaSource", enumValue(ContentSource::tovix)},
                        {"MediaElapsedSeconds", 12.5}};
    c.merge(extra);
    return family("Media", c);
}
// Module.View with a property but no label expects no call, so both are built in. For a
// subprofile, Module.Interact depends on the action name: edit gives category subprofile and
// action edit, no name gives subprofile and interact, and switch gives module and interact.
ContextDictionary module(ContextDictionary extra = {}) {
    ContextDictionary c{{"ModuleLabelKey", "L"}, {"ModulePropertyKey", "P"}};
    c.merge(extra);
    return family("Module", c);
}
// The text "en, ad" is split at the comma and trimmed into a list of two entries, and the flag
// becomes the text "true" in tracksAudio. Screen.ItemTapped gets the same entries and still
// expects null for both objects.
const ContextDictionary kAudio{{"AudioDescAvailable", "en, ad"}, {"AudioDescriptionEnabled", true}};
// A screen view needs both contexts to take the form with linkReferer and renderContext. With the
// referrer alone, one row expects the plain form, which has no place for it. When the source is
// custom as well, the signature also loses mediaMetaData and userTracksPref.
const ContextDictionary kPlaces{{"LinkReferrer", AnyValue::box(buttonReferrer())},
                                {"RenderContext", AnyValue::box(renderContext())}};
// Merges the parts from left to right. The parts joined in the table have no key in common, so
// their order does not affect the result.
ContextDictionary joined(std::initializer_list<ContextDictionary> parts) {
    ContextDictionary c;
    for (const auto& p : parts)
        c.merge(p);
    return c;
}
// Boxes a ContentSourceType and not the bare text, so custom and predefined sources reach the
// reporter as the same type.
AnyValue custom(const char* text) {
    return AnyValue::box(ContentSourceType::custom(text));
}

// Silent rows stand beside the ones that send. A row is silent because a known name has no call,
// such as App.Linkout or Media.Paused, because an entry such as ue_action is missing, or because
// the name or family is unknown. Collection.View shows the context picking the form: with a launch
// context it sends a referrer built from the collection, with listPosition 4 from the launch
// instead of the collection's 2; without one it sends the collection itself.
std::vector<Case> cases() {
    // Experiment.View writes the guest's fields out, because its call has no productExperiments
    // argument and $V would add one. The last row of this list fills the viewer fields instead:
    // kid gives accountType 1, authenticated gives consentStatus 2, and a profile with only an id
    // gets empty texts, -1 as year of birth and null as total. The list is not const because the
    // loop after it appends more rows.
    std::vector<Case> all =
        {
            // App family.
            {"App.Launched",
             family("App", {{"LaunchMethod", "deepLink"}, {"LaunchInfo", "tovix://show/1"}}),
             {"trackAppLaunchWithSource:contentID:velkaccountid:accountType:subprofileInfo:consentStatus:"
              "productExperiments: {\"source\":3,\"contentID\":\"tovix://show/1\",$V}"}},
            {"App.unstructured",
             family("App", {{"label", "L"}, {"ue_label", "ul"}, {"ue_action", "ua"}}),
             {R"(trackUnstructuredEvent:action: {"label":"ul","action":"ua"})"}},
            {"App.unstructured", family("App", {{"ue_label", "ul"}}), {}},
            {"App.Linkout", family("App"), {}},

            // Screen family.
            {"Screen.Viewed",
             joined({screen({{"screenContentSource",
                              AnyValue::box(ContentSourceType::predefined(ContentSource::tovix))}}),
                     kAudio}),
             {kView8 +
              R"({"contentType":8,"contentID":"home","contentSource":1,$V,"mediaMetaData":{"audio":["en","ad"]},"userTracksPref":{"tracksAudio":"true"}})"}},
            {"Screen.Viewed",
             joined({screen({{"screenContentSource", custom("news")}}), kAudio}),
             {kViewCustom +
              R"({"contentType":8,"contentID":"home","customContentSource":"news",$V,"mediaMetaData":null,"userTracksPref":null})"}},
            {"Screen.Viewed",
             joined({screen(), kAudio, kPlaces}),
             {"trackViewEvent:contentID:contentSource:linkReferer:renderContext:velkaccountid:accountType:"
              "subprofileInfo:"
              "consentStatus:productExperiments:mediaMetaData:userTracksPref: "
              R"({"contentType":8,"contentID":"home","contentSource":17,"linkReferer":$REF,"renderContext":$RENDER,$V,"mediaMetaData":{"audio":["en","ad"]},"userTracksPref":{"tracksAudio":"true"}})"}},
            {"Screen.Viewed",
             joined({screen({{"screenContentSource", custom("news")}}), kAudio, kPlaces}),
             {"trackViewEvent:contentID:customContentSource:linkReferer:renderContext:velkaccountid:"
              "accountType:"
              "subprofileInfo:consentStatus:productExperiments: "
              R"({"contentType":8,"contentID":"home","customContentSource":"news","linkReferer":$REF,"renderContext":$RENDER,$V})"}},
            {"Screen.Viewed",
             screen({{"LinkReferrer", AnyValue::box(buttonReferrer())}}),
             {kView8 +
              R"({"contentType":8,"contentID":"home","contentSource":17,$V,"mediaMetaData":null,"userTracksPref":null})"}},
            {"Screen.ItemTapped",
             joined({screen({{"screenItemTappedNameKey", "hero"}}), kAudio}),
             {kView8 +
              R"({"contentType":8,"contentID":"home/hero","contentSource":2,$V,"mediaMetaData":null,"userTracksPref":null})"}},

            // Media family.
            {"Media.Played",
             media(),
             {kMedia +
              R"({"event":"play","contentType":0,"contentID":"ep1","contentSource":1,"value":0.0,"linkReferrer":null,"renderContext":null,$V,"mediaMetaData":null,"userTracksPref":null,"mediaContext":null})"}},
            {"Media.Played",
             media({{"PlaybackItemKey", enumValue(Event::playbackTypeItem::preroll)}}),
             {kMedia +
              R"({"event":"preroll","contentType":0,"contentID":"ep1","contentSource":1,"value":0.0,"linkReferrer":null,"renderContext":null,$V,"mediaMetaData":null,"userTracksPref":null,"mediaContext":null})"}},
            {"Media.Stopped",
             joined({media({{"AudioDescAvailable", "en"},
                            {"AudioDescriptionEnabled", false},
                            {"AudioDescTrackEnabled", true},
                            {"StreamType", enumValue(StreamType::vod)}}),
                     kPlaces}),
             {kMedia +
              R"({"event":"stop","contentType":0,"contentID":"ep1","contentSource":1,"value":12.5,"linkReferrer":$REF,"renderContext":$RENDER,$V,"mediaMetaData":{"audio":["en"]},"userTracksPref":{"tracksAudio":"false"},"mediaContext":{"audioDesCon":true,"mediaType":"VideoEpisode","playType":"on-demand"}})"}},
            {"Media.Share",
             media({{"ShareContext", AnyValue::box(ShareEventContext("mail"))}}),
             {"trackSharedEvent:context:value:sharedTo:contentSource:velkaccountid:accountType:"
              "subprofileInfo:"
              "consentStatus:productExperiments: "
              R"({"contentType":0,"context":"ep1","value":"12.500000","sharedTo":"mail","contentSource":1,$V})"}},
            {"Media.Paused", media(), {}},
            {"Media.Seeked", media(), {}},
            {"Media.Played",
             family("Media", {{"MediaType", enumValue(MediaType::Video)},
                              {"MediaSource", enumValue(ContentSource::tovix)}}),
             {}},

            // User family.
            {"User.Liked",
             family("User", {{"UserEventValue", "v"}, {"UserEventElement", "e"}}),
             {kLabel + R"({"label":"v","property":"e","action":"set",$V})"}},
            {"user.addIDFA",
             family("User", {{"UserEventValue", "v"}, {"UserEventElement", "e"}}),
             {kLabel + R"({"label":"v","property":"e","action":"_UNKNOWN_Action",$V})"}},
            {"User.LinkedDevice",
             family("User", {{"UserEventValue", "v"}, {"UserEventElement", "e"}}),
             {kLabel + R"({"label":"v","property":"e","action":"login",$V})"}},
            {"User.Added",
             family("User", {{"UserEventValue", "X"}, {"UserEventElement", "Y"}}),
             {kCategory +
              R"({"category":"X","action":"add","label":"X","property":"Y","value":0.0,"linkReferrer":null,"collectionContext":null,"renderContext":null,$V})"}},
            {"User.Removed",
             family("User", {{"UserEventValue", "X"}, {"UserEventElement", "Y"}}),
             {kCategory +
              R"({"category":"X","action":"remove","label":"X","property":"Y","value":0.0,"linkReferrer":null,"collectionContext":null,"renderContext":null,$V})"}},
            {"User.SendFeedback",
             family("User", {{"UserEventValue", "X"}, {"UserEventElement", "Y"}}),
             {kCategory +
              R"({"category":"app","action":"react","label":"X","property":"Y","value":0.0,"linkReferrer":null,"collectionContext":null,"renderContext":null,$V})"}},
            {"User.AcceptedReconsent",
             family("User", {{"UserEventValue", "v"}, {"UserEventElement", "e"}}),
             {kCategory +
              R"({"category":"reconsent","action":"accept","label":"screen","property":"v","value":0.0,"linkReferrer":null,"collectionContext":null,"renderContext":null,$V})"}},
            {"User.RejectedReconsent",
             family("User", {{"UserEventValue", "v"}}),
             {kCategory +
              R"({"category":"reconsent","action":"reject","label":"screen","property":"v","value":0.0,"linkReferrer":null,"collectionContext":null,"renderContext":null,$V})"}},
            {"user.modify",
             family("User", {{"UserEventValue", "2.5"},
                             {"UserEventElement", "e"},
                             {"UserEventElementContext", "ec"},
                             {"ContentSource", "cs"}}),
             {kCategory +
              R"({"category":"ec","action":"modify","label":"e","property":"cs","value":2.5,"linkReferrer":null,"collectionContext":null,"renderContext":null,$V})"}},
            {"user.modify",
             family("User", {{"UserEventValue", "many"}, {"UserEventElement", "e"}}),
             {kCategory +
              R"({"category":"","action":"modify","label":"e","property":"","value":0.0,"linkReferrer":null,"collectionContext":null,"renderContext":null,$V})"}},
            {"User.Created", family("User", {{"UserEventElement", "e"}}), {}},
            {"User.Liked", family("User", {{"UserEventValue", "v"}}), {}},
            {"User.Unknown", family("User", {{"UserEventValue", "v"}, {"UserEventElement", "e"}}), {}},

            // Module and subject-preference families.
            {"Module.Interact", module({{"ContentType", "subprofile"}, {"ModuleElementActionNameKey", "switch"}}), {kCategory + R"({"category":"module","action":"interact","label":"L","property":"P","value":0.0,"linkReferrer":null,"collectionContext":null,"renderContext":null,$V})"}},
            {"Module.Interact",
             module({{"ContentType", "subprofile"}, {"ModuleElementActionNameKey", "edit"}}),
             {kCategory +
              R"({"category":"subprofile","action":"edit","label":"L","property":"P","value":0.0,"linkReferrer":null,"collectionContext":null,"renderContext":null,$V})"}},
            {"Module.Interact",
             module({{"ContentType", "subprofile"}}),
             {kCategory +
              R"({"category":"subprofile","action":"interact","label":"L","property":"P","value":0.0,"linkReferrer":null,"collectionContext":null,"renderContext":null,$V})"}},
            {"Module.View",
             joined({module({{"ContentType", "video"},
                             {"ModuleValueKey", 4.0},
                             {"CollectionEventContext.Key.Info", AnyValue::box(collection(std::nullopt))}}),
                     kPlaces}),
             {kCategory +
              R"({"category":"module","action":"view","label":"L","property":"P","value":4.0,"linkReferrer":$REF,"collectionContext":$COLL,"renderContext":$RENDER,$V})"}},
            {"Module.View", family("Module", {{"ModulePropertyKey", "P"}}), {}},
            {"Module.Other", module(), {}},
            {"SubjectPreferences.Nudge",
             family("subjectPreferences", {{"ModuleLabelKey", "L"}, {"ModulePropertyKey", "P"}}),
             {kCategory +
              R"({"category":"","action":"nudge","label":"L","property":"P","value":0.0,"linkReferrer":null,"collectionContext":null,"renderContext":null,$V})"}},
            {"SubjectPreferences.Interact",
             family("subjectPreferences",
                    {{"ModuleLabelKey", "L"}, {"ModulePropertyKey", "P"}, {"ModuleCategoryKey", "topics"}}),
             {kCategory +
              R"({"category":"topics","action":"interact","label":"L","property":"P","value":0.0,"linkReferrer":null,"collectionContext":null,"renderContext":null,$V})"}},

            // Search and collection families.
            {"Search.Queried",
             family("Search",
                    {{"SearchLabelKey", "sl"}, {"SearchPropertyKey", "sp"}, {"ModuleValueKey", 3.0}}),
             {kCategory +
              R"({"category":"search","action":"search","label":"sl","property":"sp","value":0.0,"linkReferrer":null,"collectionContext":null,"renderContext":null,$V})"}},
            {"Search.Anything",
             family("Search", {{"SearchLabelKey", "sl"}, {"SearchPropertyKey", "sp"}}),
             {kCategory +
              R"({"category":"search","action":"search","label":"sl","property":"sp","value":0.0,"linkReferrer":null,"collectionContext":null,"renderContext":null,$V})"}},
            {"Search.Queried", family("Search", {{"SearchLabelKey", "sl"}}), {}},
            {"Collection.View",
             family("Collection", {{"CollectionEventContext.Key.Info",
                                    AnyValue::box(collection(CollectionLaunchContext("home", 4)))}}),
             {"trackViewEvent:contentID:contentSource:linkReferrer:productExperiments: "
              R"({"contentType":9,"contentID":"col1","contentSource":13,"linkReferrer":{"contentId":"col1","contentSource":13,"contentType":9,"itemPosition":0,"moduleLabel":"Rail","moduleId":"mod1","moduleContext":"home","listPosition":4,"recipeId":null,"varientId":"var1","modulepath":"home"},"productExperiments":null})"}},
            {"Collection.View",
             family("Collection",
                    {{"CollectionEventContext.Key.Info", AnyValue::box(collection(std::nullopt))}}),
             {"trackViewEvent:contentID:contentSource:collectionContext:velkaccountid:accountType:"
              "subprofileInfo:"
              "consentStatus:productExperiments: "
              R"({"contentType":9,"contentID":"col1","contentSource":13,"collectionContext":$COLL,$V})"}},
            {"Collection.View", family("Collection"), {}},

            // Article and live-blog families.
            {"Article.View",
             family("Article", {{"ArticleId", "a1"}, {"LinkReferrer", AnyValue::box(buttonReferrer())}}),
             {kMedia +
              R"({"event":"view","contentType":3,"contentID":"a1","contentSource":0,"value":0.0,"linkReferrer":$REF,"renderContext":null,$V,"mediaMetaData":null,"userTracksPref":null,"mediaContext":null})"}},
            {"Article.Read",
             family("Article", {{"ArticleId", "a1"}}),
             {kMedia +
              R"({"event":"read","contentType":3,"contentID":"a1","contentSource":0,"value":0.0,"linkReferrer":null,"renderContext":null,$V,"mediaMetaData":null,"userTracksPref":null,"mediaContext":null})"}},
            {"Article.Share",
             family("Article", {{"ArticleId", "a1"},
                                {"LinkReferrer", AnyValue::box(buttonReferrer())},
                                {"ShareContext", AnyValue::box(ShareEventContext("mail"))}}),
             {"trackSharedEvent:context:sharedTo:contentSource:velkaccountid:accountType:subprofileInfo:"
              "consentStatus:"
              "productExperiments: "
              R"({"contentType":3,"context":"a1","sharedTo":"mail","contentSource":0,$V})"}},
            {"Article.Scroll",
             family("Article", {{"ArticleId", "a1"}, {"LinkReferrer", AnyValue::box(buttonReferrer())}}),
             {kPing +
              R"({"contentType":3,"contentID":"a1","contentSource":0,"value":"100","linkReferrer":$REF,$V})"}},
            {"Article.Start", family("Article", {{"ArticleId", "a1"}}), {}},
            {"Article.View", family("Article"), {}},
            {"LiveBlog.View",
             family("LiveBlog", {{"LiveBlogId", "b1"}}),
             {kView8 +
              R"({"contentType":10,"contentID":"b1","contentSource":0,$V,"mediaMetaData":null,"userTracksPref":null})"}},
            {"LiveBlog.Ping",
             family("LiveBlog", {{"LiveBlogId", "b1"}}),
             {kPing +
              R"({"contentType":10,"contentID":"b1","contentSource":0,"value":"","linkReferrer":null,$V})"}},
            {"LiveBlog.Ping",
             family("LiveBlog", {{"LiveBlogMinute", "12"}}),
             {kPing +
              R"({"contentType":10,"contentID":"","contentSource":0,"value":"12","linkReferrer":null,$V})"}},

            // Experiment family.
            {"Experiment.View",
             family("Experiment", {{"ExperimentId", "e1"}, {"VariantId", "v1"}}),
             {"trackExperimentEvent:experimentID:value:velkaccountid:accountType:subprofileInfo:"
              "consentStatus: "
              R"({"variantId":"v1","experimentID":"e1","value":"0","velkaccountid":null,"accountType":2,"subprofileInfo":null,"consentStatus":0})"}},
            {"Experiment.Entered", family("Experiment", {{"ExperimentId", "e1"}, {"VariantId", "v1"}}), {}},

            // Families without tracker calls, and no family at all.
            {"StatusLogError", family("SystemLog", {{"EventKey", "StatusLogError"}, {"InfoKey", "x"}}), {}},
            {"PushNotification.Received", family("pushNotificaion"), {}},
            {"SDK.Media.Progress.Cache", family("sdkCacheControl"), {}},
            {"Screen.Viewed", ContextDictionary{{"ScreenNameKey", "home"}}, {}},
            {"Screen.Viewed", family("Screens", {{"ScreenNameKey", "home"}}), {}},

            // The viewer fields of a signed-in viewer with consent, a profile and an experiment.
            {"LiveBlog.View",
             family("LiveBlog",
                    {{"LiveBlogId", "b1"},
                     {"consented", enumValue(ConsentStatus::authenticated)},
                     {"accountId", "acc"},
                     {"accountType", enumValue(UserDetails::AccountType::kid)},
                     {"subProfileId", "p1"},
                     {"experimentsInfo", platform::AnyList{AnyValue::box(Experiment("e1", "v1"))}}}),
             {kView8 +
              R"({"contentType":10,"contentID":"b1","contentSource":0,"velkaccountid":"acc","accountType":1,"subprofileInfo":{"subprofileType":"","subprofileId":"p1","subprofileName":"","subprofileYearOfBirth":-1,"totalSubprofileCount":null},"consentStatus":2,"productExperiments":[{"experimentId":"e1","variantId":"v1"}],"mediaMetaData":null,"userTracksPref":null})"}},
        };
    // The media events that differ only in their name.
    for (auto [event, name] : std::vector<std::pair<const char*, const char*>>{{"Media.Ping", "ping"},
                                                                               {"Media.Complete", "complete"},
                                                                               {"Media.Watch", "watch"},
                                                                               {"Media.Listen", "listen"},
                                                                               {"Media.Add", "add"},
                                                                               {"Media.Remove", "remove"}})
        all.push_back(
            {event,
             media(),
             {kMedia + R"({"event":")" + name +
              R"(","contentType":0,"contentID":"ep1","contentSource":1,"value":12.5,"linkReferrer":null,"renderContext":null,$V,"mediaMetaData":null,"userTracksPref":null,"mediaContext":null})"}});
    // The loop has added six rows by now. They send the elapsed 12.5 seconds as their value,
    // unlike Media.Played, and their event is the lower-case part behind the dot, so Media.Ping
    // gives ping.
    return all;
}

class ReporterTableTest : public ReporterTest {};

// One test covers the whole table. The check is an expectation and not an assertion, so a failing
// row does not stop the rows after it. The message carries the event name, and the two printed
// lists tell apart rows that share a name.
TEST_F(ReporterTableTest, EachEventMakesExactlyTheseTrackerCalls) {
    for (const auto& c : cases()) {
        recorder->clear();
        // The reporter keeps state between events, such as the progress marks it has already sent,
        // so a new one keeps a row independent of those before it. It also makes factory.last()
        // the recorder of this row.
        auto fresh = std::make_shared<SnowPlowReporter>();
        fresh->report(c.event, c.context);
        std::vector<std::string> expected;
        for (const auto& e : c.expected)
            expected.push_back(expand(e));
        EXPECT_EQ(factory.last()->callTexts(), expected) << c.event;
    }
}

} // namespace
} // namespace snowplow_reporter_table_tests
} // namespace analytics::snowplow_test
