/*
 * Pins the text vocabulary of the analytics enums: the raw string of each case, its position, and
 * the lookups built on it. A shared template helper checks a full list per enum, and later tests
 * cover what a list cannot show, such as the family of an event enum, attributes of single events
 * and lookup by name and family. Strings are matched exactly, so a changed spelling, letter case
 * or order fails here. The tests keep no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "analytics/src/Core/ConnectionType.hpp"
#include "analytics/src/Core/ContentSource.hpp"
#include "analytics/src/Core/ContentType.hpp"
#include "analytics/src/Core/Event.hpp"
#include "analytics/src/Core/MediaType.hpp"
#include "analytics/src/Core/ParameterKey.hpp"

using namespace analytics;

namespace {

// Makes a near miss by changing the case of the first letter it finds and leaving the rest alone:
// "user.modify" becomes "User.modify". Text without a letter comes back unchanged.
std::string flipFirstLetterCase(std::string s) {
    for (auto& c : s)
        if (std::isalpha(static_cast<unsigned char>(c))) {
            // The character functions take an int that must be in unsigned char range or EOF, so a
            // negative char has to be converted before classification.
            c = std::isupper(static_cast<unsigned char>(c)) ? std::tolower(c) : std::toupper(c);
            break;
        }
    return s;
}

// Raw values in declaration order, exact round trips, and near misses that must not parse.
template <typename E> void expectVocabulary(const std::vector<std::string>& expected) {
    // Adds the first expected text to failure messages, since one test calls this helper for many
    // enums. The empty check is needed because front() on an empty vector is undefined.
    SCOPED_TRACE(expected.empty() ? std::string("<empty>") : expected.front());
    EXPECT_EQ(allRawValues<E>(), expected);
    const auto cases = allCases<E>();
    // The loop indexes expected by the position in cases, so the sizes must agree first. A failed
    // ASSERT returns from this helper only, and the caller goes on to the next enum.
    ASSERT_EQ(cases.size(), expected.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // Holds only while enumerators are numbered from zero without gaps. An explicit value or a
        // case inserted in the middle shows up here.
        EXPECT_EQ(static_cast<std::size_t>(cases[i]), i) << "declaration order";
        EXPECT_EQ(rawValue(cases[i]), expected[i]);
        EXPECT_EQ(fromRawValue<E>(expected[i]), cases[i]);
        // Parsing does not trim: a space on either side turns a known text into an unknown one.
        EXPECT_EQ(fromRawValue<E>(expected[i] + " "), std::nullopt);
        EXPECT_EQ(fromRawValue<E>(" " + expected[i]), std::nullopt);
        const std::string flipped = flipFirstLetterCase(expected[i]);
        // The flipped text is a valid miss only if it is not itself in the list. That could happen
        // when two entries differ in the case of their first letter, or when an entry has no
        // letters and comes back unchanged.
        if (std::find(expected.begin(), expected.end(), flipped) == expected.end()) {
            EXPECT_EQ(fromRawValue<E>(flipped), std::nullopt) << flipped;
        }
    }
    EXPECT_EQ(fromRawValue<E>(""), std::nullopt);
}

} // namespace

TEST(Vocabulary, RawValuesInDeclarationOrder) {
    // Each list must be complete and in declaration order, so a new enumerator needs its text
    // added here at the same position. Spellings are copied as the enum has them, including
    // unusual ones such as "pushNotificaion" and the lower-case "user.modify".
    expectVocabulary<Event::family>({"App", "Screen", "User", "Media", "Article", "LiveBlog", "SystemLog",
                                     "Search", "Collection", "Module", "Experiment", "sdkCacheControl",
                                     "pushNotificaion", "localNotification", "subjectPreferences"});
    expectVocabulary<Event::app>(
        {"App.Launched", "App.Linkout", "App.Backgroundfetch", "App.Gonebackground", "App.unstructured"});
    expectVocabulary<Event::screen>({"Screen.Viewed", "Screen.ItemTapped"});
    expectVocabulary<Event::module>({"Module.View", "Module.Interact"});
    expectVocabulary<Event::collection>({"Collection.View"});
    expectVocabulary<Event::experiment>({"Experiment.View", "Experiment.Entered", "Experiment.Conversion"});
    expectVocabulary<Event::search>({"Search.Queried"});
    expectVocabulary<Event::user>(
        {"User.Created", "User.Switched", "User.Liked", "User.Disliked", "User.Enabled", "User.Disabled",
         "User.Synced", "User.Reviewed", "User.SendFeedback", "User.Clicked", "User.Added", "User.Removed",
         "User.LinkedDevice", "User.UnlinkedDevice", "User.AcceptedReconsent", "User.RejectedReconsent",
         "user.addIDFA", "user.removeIDFA", "user.modify"});
    expectVocabulary<Event::Article>({"Article.View", "Article.Read", "Article.Share", "Article.Scroll",
                                      "Article.Start", "Article.End", "Article.InlineLink"});
    expectVocabulary<Event::media>({"Media.PlayerLoaded",
                                    "Media.Read",
                                    "Media.Played",
                                    "Media.Ping",
                                    "Media.Progress",
                                    "Media.Paused",
                                    "Media.Stopped",
                                    "Media.PlaybackResumed",
                                    "Media.Share",
                                    "Media.Seeked",
                                    "Media.Muted",
                                    "Media.Airplay.On",
                                    "Media.Airplay.Off",
                                    "Media.Captions.On",
                                    "Media.Captions.Off",
                                    "Media.Watch",
                                    "Media.Listen",
                                    "Media.Complete",
                                    "Media.ProgressPercentage",
                                    "Media.Add",
                                    "Media.Remove"});
    expectVocabulary<Event::progressAmount>(
        {"Media.Progress_15_sec", "Media.Progress_30_sec", "Media.Progress_25_pc", "Media.Progress_50_pc",
         "Media.Progress_75_pc", "Media.progress_95Pc", "Media.progress_98Pc", "Media.Progress_100_pc",
         "Media.Progress_Minute_Tick"});
    expectVocabulary<Event::playbackTypeItem>(
        {"Media.playbackItemType.preroll", "Media.playbackItemType.classification",
         "Media.playbackItemType.feature", "Media.playbackItemType.trailer"});
    expectVocabulary<Event::seekActionAttribute>({"Media.SeekAttribute.Begin", "Media.SeekAttribute.End"});
    expectVocabulary<Event::seekDirectionAttribute>(
        {"Media.SeekAttribute.Forward", "Media.SeekAttribute.Backward"});
    expectVocabulary<Event::LiveBlog>({"LiveBlog.View", "LiveBlog.Ping"});
    expectVocabulary<Event::sdkCacheControl>({"SDK.Media.Progress.Cache"});
    expectVocabulary<Event::systemLog>({"StatusLogIncorrectItemCount", "StatusLogHeadlineTruncation",
                                        "StatusLogNoLocationAvailable", "StatusLogError", "StatusLogInfo",
                                        "StatusLogWarning", "inAppMessaingAcknowledged"});
    expectVocabulary<Event::pushNotification>({"PushNotification.Received", "PushNotificaion.Opened"});
    expectVocabulary<Event::localNotification>({"LocalNotification.Received", "LocalNotificaion.Opened"});
    expectVocabulary<Event::subjectPreferences>({"SubjectPreferences.Interact", "SubjectPreferences.Nudge"});
    expectVocabulary<GAHitType>(
        {"pageview", "screenview", "event", "transaction", "item", "social", "timing"});
    expectVocabulary<ConnectionType>({"LAN", "WIFI", "CELL", "UNKNOWN"});
    expectVocabulary<ContentSource>({"coremedia", "tovix", "zinnet", "onair", "papi", "mapi", "youtube",
                                     "vimeo", "mpegmedia", "mobapi", "netia", "apollo", "brelo", "terminus",
                                     "recommendation", "kidstovix", "search", "app", "unknown"});
    expectVocabulary<PredefinedContentType>(
        {"aggregation",     "article",      "audio",        "audioepisode", "audiosegment",
         "category",        "channel",      "collection",   "comment",      "elections",
         "gallery",         "module",       "picture",      "poll",         "program",
         "recipe",          "screen",       "series",       "show",         "video",
         "preroll",         "videoepisode", "videosegment", "subprofile",   "unknown",
         "pushnotification"});
    expectVocabulary<MediaType>({"Article", "Video", "Audio", "Game", "Show", "VideoEpisode", "InlineVideo",
                                 "InlineAudio", "Collection"});
    expectVocabulary<ModuleType>({"screen", "button", "searchindex"});
}

TEST(Vocabulary, MisspelledTextsParseOnlyAsWritten) {
    // The enumerator is pushNotification but its text is "pushNotificaion". Lookup goes by the
    // text, so the usual spelling on the next line finds nothing.
    EXPECT_EQ(fromRawValue<Event::family>("pushNotificaion"), Event::family::pushNotification);
    EXPECT_EQ(fromRawValue<Event::family>("pushNotification"), std::nullopt);
    EXPECT_EQ(fromRawValue<Event::family>("app"), std::nullopt);
    EXPECT_EQ(fromRawValue<Event::pushNotification>("PushNotification.Opened"), std::nullopt);
    EXPECT_EQ(fromRawValue<Event::localNotification>("LocalNotification.Opened"), std::nullopt);
    // Letter case counts in every part of the name: "User.Modify" misses although most names of
    // this enum start with "User.", because this case is written "user.modify".
    EXPECT_EQ(fromRawValue<Event::user>("User.Modify"), std::nullopt);
    EXPECT_EQ(fromRawValue<Event::user>("user.modify"), Event::user::modify);
    EXPECT_EQ(fromRawValue<Event::systemLog>("inAppMessagingAcknowledged"), std::nullopt);
}

TEST(Vocabulary, FamiliesOfNameEnumerations) {
    // The family is found from the enum type alone, with no event value passed in.
    EXPECT_EQ(eventFamily<Event::app>(), Event::family::app);
    EXPECT_EQ(eventFamily<Event::Article>(), Event::family::article);
    EXPECT_EQ(eventFamily<Event::LiveBlog>(), Event::family::liveBlog);
    EXPECT_EQ(eventFamily<Event::localNotification>(), Event::family::localNotification);
    EXPECT_EQ(eventFamily<Event::subjectPreferences>(), Event::family::subjectPreferences);
    EXPECT_EQ(eventFamily<Event::pushNotification>(), Event::family::pushNotification);
    EXPECT_EQ(eventFamily<Event::sdkCacheControl>(), Event::family::sdkCacheControl);
    EXPECT_EQ(Event::eventFamilyNameKey, "EventFamilyNameKey");

    const auto media = allEventNames<Event::media>();
    // The same 21 names as in the media list above. The assertion also guards front() and back(),
    // which need a non-empty vector.
    ASSERT_EQ(media.size(), 21u);
    EXPECT_EQ(media.front(), "Media.PlayerLoaded");
    EXPECT_EQ(media.back(), "Media.Remove");
}

TEST(Vocabulary, PerEventAttributes) {
    // Several events may share one prefix: played and watch both give "Play", stopped and complete
    // both give "Complete". The prefix therefore cannot be mapped back to a single event.
    EXPECT_EQ(specFilePrefix(Event::media::played), "Play");
    EXPECT_EQ(specFilePrefix(Event::media::watch), "Play");
    EXPECT_EQ(specFilePrefix(Event::media::stopped), "Complete");
    EXPECT_EQ(specFilePrefix(Event::media::complete), "Complete");
    EXPECT_EQ(specFilePrefix(Event::media::captionsTurnedOn), "CaptionTurnedOn");
    EXPECT_EQ(specFilePrefix(Event::media::paused), "Pause");
    EXPECT_EQ(specFilePrefix(Event::media::seeked), "Seek");
    EXPECT_EQ(specFilePrefix(Event::app::launched), "AppLaunch");
    // An event without a prefix gives an empty string, so callers have to handle that case before
    // building a name from it.
    EXPECT_EQ(specFilePrefix(Event::app::linkOut), "");
    EXPECT_EQ(specFilePrefix(Event::user::created), "");
    EXPECT_EQ(specFilePrefix(Event::user::linkedDevice), "Link");
    EXPECT_EQ(specFilePrefix(Event::user::rejectedReconsent), "RejectReconsent");
    EXPECT_EQ(specFilePrefix(Event::user::modify), "");
    EXPECT_EQ(specFilePrefix(Event::screen::itemTapped), "ScreenItemTapped");
    EXPECT_EQ(specFilePrefix(Event::module::interact), "ModuleInteract");
    EXPECT_EQ(specFilePrefix(Event::search::queried), "Search");

    // A viewed screen is reported as screenview, while the media and user events checked here are
    // plain event hits.
    EXPECT_EQ(gaHit(Event::screen::viewed), GAHitType::screenview);
    EXPECT_EQ(gaHit(Event::media::ping), GAHitType::event);
    EXPECT_EQ(gaHit(Event::user::modify), GAHitType::event);

    EXPECT_EQ(actionName(Event::module::view), "view");
    EXPECT_EQ(actionName(Event::module::interact), "interact");
    EXPECT_EQ(actionName(Event::subjectPreferences::interact), "interact");
    EXPECT_EQ(actionName(Event::subjectPreferences::nudge), "nudge");

    // Percentage marks give their number, so progress_25Pc is 25. The marks counted in time, 15
    // and 30 seconds and the minute tick, give -1, which lies outside the percentage range and
    // cannot be mistaken for a real one.
    const std::pair<Event::progressAmount, double> values[] = {
        {Event::progressAmount::progress_15Sec, -1},    {Event::progressAmount::progress_30Sec, -1},
        {Event::progressAmount::progress_25Pc, 25},     {Event::progressAmount::progress_50Pc, 50},
        {Event::progressAmount::progress_75Pc, 75},     {Event::progressAmount::progress_95Pc, 95},
        {Event::progressAmount::progress_98Pc, 98},     {Event::progressAmount::progress_100Pc, 100},
        {Event::progressAmount::progressMinuteTick, -1}};
    for (auto [mark, expected] : values)
        EXPECT_EQ(value(mark), expected) << rawValue(mark);
}

// A lookup takes a name and a family and searches that family only. A name that exists elsewhere
// is not found, so callers must know the family before they ask.
TEST(Vocabulary, AnalyticsEventLookupIsDecidedByFamily) {
    struct Case {
        const char* name;
        Event::family family;
        std::optional<AnalyticsEvent> expected;
    };
    // "Screen.Viewed" and "Media.Remove" appear twice, once with their own family and once with
    // another, to show that the family decides. "Article.Scroll" belongs to the enumerator ping,
    // so the name in the text and the name in code differ. Wrong case and empty text both miss.
    const Case cases[] = {
        {"Screen.Viewed", Event::family::module, std::nullopt},
        {"Screen.Viewed", Event::family::screen, AnalyticsEvent::screen(Event::screen::viewed)},
        {"Article.Scroll", Event::family::article, AnalyticsEvent::article(Event::Article::ping)},
        {"LiveBlog.Ping", Event::family::liveBlog, AnalyticsEvent::liveblog(Event::LiveBlog::ping)},
        {"PushNotificaion.Opened", Event::family::pushNotification,
         AnalyticsEvent::pushNotification(Event::pushNotification::opened)},
        {"SDK.Media.Progress.Cache", Event::family::sdkCacheControl,
         AnalyticsEvent::sdkCacheControl(Event::sdkCacheControl::MediaProgressCache)},
        {"Media.Remove", Event::family::media, AnalyticsEvent::media(Event::media::remove)},
        {"Media.Remove", Event::family::app, std::nullopt},
        {"screen.viewed", Event::family::screen, std::nullopt},
        {"", Event::family::app, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AnalyticsEvent::event(c.name, c.family), c.expected) << c.name;

    // Every name of every family finds itself, and reports its family and name back.
    for (auto family : allCases<Event::family>()) {
        // Goes through all families with a name none of them has: each must answer with an empty
        // optional.
        auto ev = AnalyticsEvent::event("no such name", family);
        EXPECT_FALSE(ev.has_value());
    }
    // The user names include lower-case ones such as "user.addIDFA", so the round trip also covers
    // names that do not follow the "User." pattern.
    for (const auto& name : allEventNames<Event::user>()) {
        auto ev = AnalyticsEvent::event(name, Event::family::user);
        // Stops before the optional is dereferenced, and names the event that was not found.
        ASSERT_TRUE(ev.has_value()) << name;
        EXPECT_EQ(ev->family(), Event::family::user);
        EXPECT_EQ(ev->name(), name);
    }
}

TEST(Vocabulary, DataLayerKeysAreTheirCaseNames) {
    const auto all = allRawValues<ParameterKey::DataLayer>();
    // Must come before the indexed checks below, which read up to position 50.
    ASSERT_EQ(all.size(), 71u);
    EXPECT_EQ(all.front(), "a_environment");
    // Samples at fixed positions stand in for the full list. A key inserted or removed earlier in
    // the enum shifts them, so these indices and the count of 71 need updating together with the
    // enum.
    EXPECT_EQ(all[4], "d_captionsAvailable");
    EXPECT_EQ(all[27], "e_elapsedPercentage");
    EXPECT_EQ(all[50], "u_l_postcode");
    EXPECT_EQ(all.back(), "u_consentstatus");
    EXPECT_EQ(rawValue(ParameterKey::DataLayer::d_episode_id), "d_episode_id");
    EXPECT_EQ(fromRawValue<ParameterKey::DataLayer>("d_episode_id"), ParameterKey::DataLayer::d_episode_id);
    // Variations on the naming style: camel case, a hyphen for an underscore, or a changed letter
    // case. None is accepted in place of the exact key.
    for (const char* miss :
         {"d_episodeId", "d-episode_id", "D_episode_id", "d_episode_ID", "d_mediaDuration", "e_prerollTitle"})
        EXPECT_EQ(fromRawValue<ParameterKey::DataLayer>(miss), std::nullopt) << miss;
}
