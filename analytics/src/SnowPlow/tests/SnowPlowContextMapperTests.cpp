/*
 * Checks how SnowPlowContextMapper turns loosely typed context dictionaries into tracker values
 * and records. Each test builds a dictionary, passes it to one shared const mapper, and compares
 * either the returned value or the JSON dump of the returned record. Much of the coverage concerns
 * absent keys and values of the wrong type, where the expected answer is a default, an empty
 * optional or a null pointer depending on the method. Tests that expect development-time reports
 * install a spy before calling the mapper and compare the messages it gathered.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analytics/src/Core/AnalyticsEmitter.hpp"
#include "analytics/src/Core/CollectionEventContext.hpp"
#include "analytics/src/Core/Diagnostics.hpp"
#include "analytics/src/Core/Experiment.hpp"
#include "analytics/src/Core/ShareEventContext.hpp"
#include "analytics/src/Core/UserConsent.hpp"
#include "analytics/src/SnowPlow/SnowPlowContextMapper.hpp"

namespace analytics {
namespace {

using namespace platform::tracker;
using platform::AnyValue;

// Collects the development-time reports made while it lives.
class DiagnosticsSpy {
public:
    // The callback captures this, so the spy has to stay at the same address for as long as it is
    // installed. The earlier observer is kept for the destructor.
    DiagnosticsSpy() {
        previous_ = setContractDiagnosticObserver(
            [this](const ContractDiagnostic& d) { messages.push_back(d.message); });
    }
    // Putting the earlier observer back stops later reports from reaching a destroyed vector.
    // Nested spies unwind correctly because locals are destroyed in reverse order.
    ~DiagnosticsSpy() { setContractDiagnosticObserver(previous_); }
    std::vector<std::string> messages;

private:
    ContractDiagnosticObserver previous_;
};

// Lets one assertion serve both build kinds: with developmentDiagnostics off, the expected list
// collapses to empty, so the test then demands silence.
std::vector<std::string> expectedReports(std::vector<std::string> messages) {
    return developmentDiagnostics ? messages : std::vector<std::string>{};
}

// Being const, it limits the tests to const methods, so they can share one instance.
const SnowPlowContextMapper mapper;

// Launch method and info are read as a pair: if either is unusable, both fall back together and
// one report is made.
TEST(SnowPlowContextMapper, LaunchDetails) {
    struct Case {
        ContextDictionary context;
        VelkAppLaunchSource source;
        std::string info;
        // True when the case must produce the missing-launch-data report.
        bool reported;
    };
    // Both notification kinds share source 2. An unrecognised method such as "carrierPigeon"
    // yields source 0 but keeps its info "x" and makes no report. A numeric LaunchInfo of 3 counts
    // as missing, so "widget" is dropped too and the answer is source 0 with "appIconTapped".
    const std::vector<Case> cases = {
        {{{"LaunchMethod", "appIcon"}, {"LaunchInfo", "i"}}, VelkAppLaunchSource{0}, "i", false},
        {{{"LaunchMethod", "widget"}, {"LaunchInfo", "i"}}, VelkAppLaunchSource{1}, "i", false},
        {{{"LaunchMethod", "pushNotification"}, {"LaunchInfo", "i"}}, VelkAppLaunchSource{2}, "i", false},
        {{{"LaunchMethod", "localNotification"}, {"LaunchInfo", "i"}}, VelkAppLaunchSource{2}, "i", false},
        {{{"LaunchMethod", "deepLink"}, {"LaunchInfo", "tovix://x"}},
         VelkAppLaunchSource{3},
         "tovix://x",
         false},
        {{{"LaunchMethod", "handoff"}, {"LaunchInfo", "i"}}, VelkAppLaunchSource{6}, "i", false},
        {{{"LaunchMethod", "carrierPigeon"}, {"LaunchInfo", "x"}}, VelkAppLaunchSource{0}, "x", false},
        {{{"LaunchInfo", "x"}}, VelkAppLaunchSource{0}, "appIconTapped", true},
        {{{"LaunchMethod", "widget"}, {"LaunchInfo", 3}}, VelkAppLaunchSource{0}, "appIconTapped", true},
    };
    for (const auto& c : cases) {
        // A fresh spy for each case keeps one case's report from showing up in the next
        // comparison.
        DiagnosticsSpy spy;
        auto details = mapper.launchDetails(c.context);
        EXPECT_EQ(details, (SnowPlowContextMapper::LaunchDetails{c.source, c.info})) << c.info;
        // The message is compared letter for letter, including the spelling
        // "AnalyticsEventcContextDictionary".
        EXPECT_EQ(spy.messages,
                  expectedReports(
                      c.reported ? std::vector<std::string>{"launchInfo and launchMethod is missing from "
                                                            "AnalyticsEventcContextDictionary"}
                                 : std::vector<std::string>{}));
    }
}

// Missing names become "__" and are reported. Item details are all or nothing: "home" without a
// tapped item gives "__" for both parts, not "home" and "__".
TEST(SnowPlowContextMapper, ScreenNamesFallBackAfterAReport) {
    DiagnosticsSpy spy;
    EXPECT_EQ(mapper.screenName({{"ScreenNameKey", "home"}}), "home");
    EXPECT_EQ(mapper.screenItemDetails({{"ScreenNameKey", "home"}, {"screenItemTappedNameKey", "hero"}}),
              (SnowPlowContextMapper::ScreenItemDetails{"home", "hero"}));
    // Checked before the failing reads, so the two messages compared at the end can come only from
    // those reads, in call order.
    EXPECT_TRUE(spy.messages.empty());
    EXPECT_EQ(mapper.screenName({}), "__");
    EXPECT_EQ(mapper.screenItemDetails({{"ScreenNameKey", "home"}}),
              (SnowPlowContextMapper::ScreenItemDetails{"__", "__"}));
    EXPECT_EQ(spy.messages,
              expectedReports({"screenname not found", "Screenname or tapped Item name not found"}));
}

// Pins the number sent for each content source. The numbers are not in declaration order and not
// unique: netia, brelo and unknown all become 17.
TEST(SnowPlowContextMapper, ContentSourceTranslation) {
    const std::vector<std::pair<ContentSource, int>> table = {
        {ContentSource::coremedia, 0},  {ContentSource::tovix, 1},     {ContentSource::zinnet, 2},
        {ContentSource::onAir, 3},      {ContentSource::papi, 4},      {ContentSource::mapi, 5},
        {ContentSource::youtube, 7},    {ContentSource::vimeo, 8},     {ContentSource::mpegMedia, 9},
        {ContentSource::mobAPI, 10},    {ContentSource::netia, 17},    {ContentSource::apollo, 11},
        {ContentSource::brelo, 17},     {ContentSource::terminus, 12}, {ContentSource::recommendation, 13},
        {ContentSource::kidstovix, 14}, {ContentSource::search, 16},   {ContentSource::app, 15},
        {ContentSource::unknown, 17},
    };
    // Makes the test fail when a ContentSource case is added without a row here. It compares
    // counts only, so a duplicated row could hide a missing one.
    ASSERT_EQ(table.size(), caseCount<ContentSource>());
    for (auto [source, number] : table)
        EXPECT_EQ(static_cast<int>(velkContentSource(source)), number) << rawValue(source);
}

// Several media types collapse into one number: the three video kinds give 0 and the two audio
// kinds give 1. Module types pass through the same function, so Screen gives 8 and Button 17.
// There is no size check here, so a new type does not force a new row.
TEST(SnowPlowContextMapper, ContentTypeTranslation) {
    const std::vector<std::pair<LinkReferrerContentType, int>> table = {
        {LinkReferrerContentType::mediaType(MediaType::Video), 0},
        {LinkReferrerContentType::mediaType(MediaType::VideoEpisode), 0},
        {LinkReferrerContentType::mediaType(MediaType::InlineVideo), 0},
        {LinkReferrerContentType::mediaType(MediaType::Audio), 1},
        {LinkReferrerContentType::mediaType(MediaType::InlineAudio), 1},
        {LinkReferrerContentType::mediaType(MediaType::Game), 2},
        {LinkReferrerContentType::mediaType(MediaType::Article), 3},
        {LinkReferrerContentType::moduleType(ModuleType::Screen), 8},
        {LinkReferrerContentType::mediaType(MediaType::Collection), 9},
        {LinkReferrerContentType::mediaType(MediaType::Show), 14},
        {LinkReferrerContentType::moduleType(ModuleType::Button), 17},
        {LinkReferrerContentType::moduleType(ModuleType::SearchIndex), 18},
    };
    for (const auto& [type, number] : table)
        EXPECT_EQ(static_cast<int>(velkContentType(type)), number) << type.hashValue();
}

// A custom source keeps its text, while a predefined one goes through the number table, so tovix
// becomes 1.
TEST(SnowPlowContextMapper, ScreenContentSource) {
    auto read = [](ContextDictionary c) { return mapper.contentSource(c); };
    EXPECT_EQ(read({{"screenContentSource", AnyValue::box(ContentSourceType::custom("news"))}}),
              SnowplowContentSource::custom("news"));
    EXPECT_EQ(
        read({{"screenContentSource", AnyValue::box(ContentSourceType::predefined(ContentSource::brelo))}}),
        SnowplowContentSource::predefined(VelkContentSource{17}));
    EXPECT_EQ(
        read({{"screenContentSource", AnyValue::box(ContentSourceType::predefined(ContentSource::tovix))}}),
        SnowplowContentSource::predefined(VelkContentSource{1}));
    // A missing key and a bare string both end as 17. The text "tovix" is not looked up by name,
    // otherwise it would give 1.
    EXPECT_EQ(read({}), SnowplowContentSource::predefined(VelkContentSource{17}));
    EXPECT_EQ(read({{"screenContentSource", "tovix"}}),
              SnowplowContentSource::predefined(VelkContentSource{17}));
}

// Base dictionary for a playable episode. Entries in extra have to replace base entries with the
// same key, because later cases swap MediaType or MediaSource for a plain string and expect the
// lookup to fail.
ContextDictionary media(ContextDictionary extra = {}) {
    ContextDictionary c{{"MediaType", enumValue(MediaType::VideoEpisode)},
                        {"MediaId", "ep1"},
                        {"MediaSource", enumValue(ContentSource::tovix)}};
    c.merge(extra);
    return c;
}

// The elapsed time depends on the event: play and preroll report 0 even when the dictionary says
// 12.5, whereas stop reports the 12.5.
TEST(SnowPlowContextMapper, MediaPlayDetailsAndElapsedSeconds) {
    using M = SnowplowEvent::Media;
    using D = SnowPlowContextMapper::MediaPlayDetails;
    const VelkContentType video{0};
    const VelkContentSource tovix{1};
    EXPECT_EQ(mapper.mediaPlayDetails(M::play, media({{"MediaElapsedSeconds", 12.5}})),
              (D{video, "ep1", tovix, 0}));
    EXPECT_EQ(mapper.mediaPlayDetails(M::preroll, media({{"MediaElapsedSeconds", 12.5}})),
              (D{video, "ep1", tovix, 0}));
    EXPECT_EQ(mapper.mediaPlayDetails(M::stop, media({{"MediaElapsedSeconds", 12.5}})),
              (D{video, "ep1", tovix, 12.5}));
    // With no MediaElapsedSeconds, ElapsedSeconds is used instead; with neither key the time is 0
    // and the details are still returned.
    EXPECT_EQ(mapper.mediaPlayDetails(M::stop, media({{"ElapsedSeconds", 7.0}})),
              (D{video, "ep1", tovix, 7}));
    EXPECT_EQ(mapper.mediaPlayDetails(M::stop, media()), (D{video, "ep1", tovix, 0}));
    // Id, type and source are all required. Type and source must hold the enum values themselves,
    // so the strings "Video" and "tovix" give no details at all.
    auto noId = media();
    noId.erase("MediaId");
    EXPECT_EQ(mapper.mediaPlayDetails(M::stop, noId), std::nullopt);
    EXPECT_EQ(mapper.mediaPlayDetails(M::stop, media({{"MediaType", "Video"}})), std::nullopt);
    EXPECT_EQ(mapper.mediaPlayDetails(M::stop, media({{"MediaSource", "tovix"}})), std::nullopt);

    // MediaElapsedSeconds wins when both keys are present, so 3.0 is returned rather than 9.0. The
    // string "3" is not parsed as a number.
    EXPECT_EQ(mapper.elapsedSeconds({{"MediaElapsedSeconds", 3.0}, {"ElapsedSeconds", 9.0}}), 3.0);
    EXPECT_EQ(mapper.elapsedSeconds({{"ElapsedSeconds", 9.0}}), 9.0);
    EXPECT_EQ(mapper.elapsedSeconds({{"MediaElapsedSeconds", "3"}}), std::nullopt);
}

// Covers the texts derived from a user event, where the event decides which dictionary key is
// consulted.
TEST(SnowPlowContextMapper, UserCategoryElementAndAction) {
    ContextDictionary both{{"UserEventValue", "v"}, {"UserEventElement", "e"}};
    ContextDictionary elementOnly{{"UserEventElement", "e"}};
    // Both reconsent events have the fixed category "reconsent", whatever the dictionary holds.
    // For added, the category is UserEventValue, and with no event and no value it is "app".
    EXPECT_EQ(mapper.category(Event::user::acceptedReconsent, both), "reconsent");
    EXPECT_EQ(mapper.category(Event::user::rejectedReconsent, {}), "reconsent");
    EXPECT_EQ(mapper.category(Event::user::added, both), "v");
    EXPECT_EQ(mapper.category(std::nullopt, {}), "app");
    // For rejectedReconsent the value "v" is preferred and the element "e" is the fallback. For
    // liked the element is taken even though a value is present, and a value alone does not stand
    // in for it when there is no event.
    EXPECT_EQ(mapper.userElementProperty(Event::user::rejectedReconsent, both), "v");
    EXPECT_EQ(mapper.userElementProperty(Event::user::rejectedReconsent, elementOnly), "e");
    EXPECT_EQ(mapper.userElementProperty(Event::user::liked, both), "e");
    EXPECT_EQ(mapper.userElementProperty(std::nullopt, {{"UserEventValue", "v"}}), std::nullopt);

    // Opposite events pair up as "set" and "unset", or "login" and "logout". The last three rows
    // have no action of their own and share the placeholder text. The table is not exhaustive:
    // added, used above, has no row.
    const std::vector<std::pair<Event::user, std::string>> actions = {
        {Event::user::liked, "set"},
        {Event::user::enabled, "set"},
        {Event::user::disliked, "unset"},
        {Event::user::disabled, "unset"},
        {Event::user::synced, "sync"},
        {Event::user::linkedDevice, "login"},
        {Event::user::unlinkedDevice, "logout"},
        {Event::user::acceptedReconsent, "accept"},
        {Event::user::rejectedReconsent, "reject"},
        {Event::user::created, "_UNKNOWN_Action"},
        {Event::user::modify, "_UNKNOWN_Action"},
        {Event::user::addIDFA, "_UNKNOWN_Action"},
    };
    for (const auto& [event, action] : actions)
        EXPECT_EQ(mapper.userAction(event), action) << rawValue(event);
}

// A string that spells a status is not accepted in place of the enum value, and the two readers
// differ in what they answer then.
TEST(SnowPlowContextMapper, ConsentAndAccountTypeReadOnlyTheValuesThemselves) {
    auto consent = [](AnyValue v) { return static_cast<int>(mapper.consentStatus({{"consented", v}})); };
    EXPECT_EQ(consent(enumValue(ConsentStatus::authenticated)), 2);
    EXPECT_EQ(consent(enumValue(ConsentStatus::authenticatedNoConsent)), 1);
    EXPECT_EQ(consent(enumValue(ConsentStatus::guest)), 0);
    // Text and a missing key both give 0, the same number as guest, so unreadable consent counts
    // as the lowest level.
    EXPECT_EQ(consent("authenticated"), 0);
    EXPECT_EQ(static_cast<int>(mapper.consentStatus({})), 0);

    EXPECT_EQ(mapper.accountType({{"accountType", enumValue(UserDetails::AccountType::standard)}}),
              VelkAccountType{0});
    EXPECT_EQ(mapper.accountType({{"accountType", enumValue(UserDetails::AccountType::kid)}}),
              VelkAccountType{1});
    // Account type has no default: unreadable input gives an empty optional instead of a number.
    EXPECT_EQ(mapper.accountType({{"accountType", "Velk_Kid"}}), std::nullopt);
}

// Reads that mostly pass a value straight through. Nearly every entry has a distinct value, so a
// method reading the wrong key would show up.
TEST(SnowPlowContextMapper, PlainReadsAndDefaults) {
    ContextDictionary c{{"ModuleLabelKey", "l"},
                        {"ModulePropertyKey", "p"},
                        {"ModuleSubCategoryKey", "sub"},
                        {"ModuleCategoryKey", "cat"},
                        {"ModuleActionKey", "a"},
                        {"ModuleValueKey", 2.5},
                        {"SearchLabelKey", "sl"},
                        {"SearchPropertyKey", "sp"},
                        {"accountId", "acc"},
                        {"ue_label", "ul"},
                        {"ue_action", "ua"},
                        {"TotalTime", 2400.0},
                        {"StreamType", enumValue(StreamType::vod)},
                        {"LiveBlogId", "b"},
                        {"ExperimentId", "e"},
                        {"VariantId", "v"},
                        {"ShareContext", AnyValue::box(ShareEventContext("mail"))}};
    EXPECT_EQ(mapper.moduleLabel(c), "l");
    EXPECT_EQ(mapper.moduleProperty(c), "p");
    // The category comes from ModuleSubCategoryKey. ModuleCategoryKey is filled with "cat" to show
    // that it is not the one read.
    EXPECT_EQ(mapper.moduleCategory(c), "sub");
    EXPECT_EQ(mapper.moduleAction(c), "a");
    EXPECT_EQ(mapper.moduleValue(c), 2.5);
    EXPECT_EQ(mapper.searchLabel(c), "sl");
    EXPECT_EQ(mapper.searchProperty(c), "sp");
    EXPECT_EQ(mapper.userId(c), "acc");
    EXPECT_EQ(mapper.ueLabel(c), "ul");
    EXPECT_EQ(mapper.ueAction(c), "ua");
    EXPECT_EQ(mapper.totalMediaDuration(c), 2400.0);
    EXPECT_EQ(mapper.mediaStreamType(c), StreamType::vod);
    EXPECT_EQ(mapper.liveBlogId(c), "b");
    // LiveBlogMinute is not set in the dictionary; the answer is an empty string rather than an
    // empty optional.
    EXPECT_EQ(mapper.liveBlogMinute(c), "");
    EXPECT_EQ(mapper.experimentId(c), "e");
    EXPECT_EQ(mapper.variantId(c), "v");
    EXPECT_EQ(mapper.mediaShareInfo(c), "mail");
    EXPECT_EQ(mapper.articleShareInfo(c), "mail");
    // Share info needs a boxed ShareEventContext. The bare string "mail" is ignored and yields
    // empty text.
    EXPECT_EQ(mapper.articleShareInfo({{"ShareContext", "mail"}}), "");
    // Values are not converted between types: text "3" is no number, "vod" is no stream type, and
    // the number 7 is no account id. Each gives an empty optional.
    EXPECT_EQ(mapper.moduleValue({{"ModuleValueKey", "3"}}), std::nullopt);
    EXPECT_EQ(mapper.mediaStreamType({{"StreamType", "vod"}}), std::nullopt);
    EXPECT_EQ(mapper.userId({{"accountId", 7}}), std::nullopt);

    EXPECT_TRUE(
        mapper.isPlaybackItemPreroll({{"PlaybackItemKey", enumValue(Event::playbackTypeItem::preroll)}}));
    EXPECT_FALSE(
        mapper.isPlaybackItemPreroll({{"PlaybackItemKey", enumValue(Event::playbackTypeItem::trailer)}}));
    // The dotted text is refused as well; only the enum value preroll counts, and a missing item
    // reads as false.
    EXPECT_FALSE(mapper.isPlaybackItemPreroll({{"PlaybackItemKey", "Media.playbackItemType.preroll"}}));
    EXPECT_FALSE(mapper.isPlaybackItemPreroll({}));
}

// A referrer with two optional values left out, moduleContext and varientId, so the JSON
// comparison below covers nulls as well as filled fields. Item position 3 and list position 5
// differ so that swapping them would be noticed.
LinkReferrer buttonReferrer() {
    return LinkReferrer(ModuleType::Button, "c1", ContentSource::zinnet, 3, "Rail", std::string("m1"),
                        std::nullopt, std::string("r1"), std::nullopt, 5, std::string("home/rail"));
}

// Records are built from boxed values; a missing key or a plain string in place of the box gives a
// null pointer.
TEST(SnowPlowContextMapper, LinkReferrerAndRenderContextRecords) {
    auto referrer = mapper.linkReferrer({{"LinkReferrer", AnyValue::box(buttonReferrer())}});
    ASSERT_NE(referrer, nullptr);
    // Comparing the whole dump pins key order, explicit nulls and numeric codes together: zinnet
    // appears as 2 and Button as 17.
    EXPECT_EQ(
        referrer->json().dump(),
        R"({"contentId":"c1","contentSource":2,"contentType":17,"itemPosition":3,"moduleLabel":"Rail","moduleId":"m1","moduleContext":null,"listPosition":5,"recipeId":"r1","varientId":null,"modulepath":"home/rail"})");
    auto show = LinkReferrer(MediaType::Show, "s", ContentSource::tovix, 0, "", std::nullopt, std::nullopt,
                             std::nullopt, std::nullopt, 0, std::nullopt);
    EXPECT_EQ(mapper.linkReferrer({{"LinkReferrer", AnyValue::box(show)}})->contentType, VelkContentType{14});
    EXPECT_EQ(mapper.linkReferrer({{"LinkReferrer", "c1"}}), nullptr);

    auto render = mapper.renderContext(
        {{"RenderContext",
          AnyValue::box(RenderContext(ContentSource::recommendation, MediaType::Show, "id1", "gen"))}});
    ASSERT_NE(render, nullptr);
    EXPECT_EQ(render->json().dump(),
              R"({"contentID":"id1","generator":"gen","contentSource":13,"contentType":14})");
    EXPECT_EQ(mapper.renderContext({}), nullptr);

    // Only the id is required for article info. Without a referrer the article is still returned
    // with a null linkReferrer, but an id of 1 instead of text gives no article.
    auto article =
        mapper.articleInfo({{"ArticleId", "a1"}, {"LinkReferrer", AnyValue::box(buttonReferrer())}});
    ASSERT_TRUE(article);
    EXPECT_EQ(article->id, "a1");
    EXPECT_NE(article->linkReferrer, nullptr);
    EXPECT_EQ(mapper.articleInfo({{"ArticleId", "a1"}})->linkReferrer, nullptr);
    EXPECT_FALSE(mapper.articleInfo({{"ArticleId", 1}}));
}

// Fixes everything except launch context, type and items, the three inputs the next test varies.
// List position is 2 here so that it can be told apart from the launch position.
CollectionEventContext collection(std::optional<CollectionLaunchContext> launch,
                                  std::optional<std::string> type, std::vector<CollectionItem> items) {
    return CollectionEventContext(ContentSource::recommendation, "col1", "var1", "mod1", "Rail", "home", 2,
                                  std::move(items), std::move(launch), std::move(type));
}

// One boxed collection can produce two records: the collection itself, and a link referrer that
// exists only when a launch context is present.
TEST(SnowPlowContextMapper, CollectionViewRecords) {
    auto launched =
        collection(CollectionLaunchContext("home", 4), std::nullopt,
                   {CollectionItem("i1", std::nullopt, MediaType::Show, ContentSource::tovix),
                    CollectionItem("i2", std::string("rec"), MediaType::Video, ContentSource::search)});
    auto answer =
        mapper.collectionEventContext({{"CollectionEventContext.Key.Info", AnyValue::box(launched)}});
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->contentId(), "col1");
    EXPECT_EQ(answer->contentSource(), VelkContentSource{13});
    // With no type given, contentType falls back to "collection". The items keep their order, and
    // each has its source and type translated, so Show from tovix becomes 14 and 1.
    EXPECT_EQ(
        answer->collectionContext()->json().dump(),
        R"({"variantId":"var1","moduleId":"mod1","moduleLabel":"Rail","moduleContext":"home","listPosition":2,"contentSource":13,"contentId":"col1","contentType":"collection","items":[{"contentId":"i1","recipeId":null,"contentSource":1,"contentType":14},{"contentId":"i2","recipeId":"rec","contentSource":16,"contentType":0}]})");
    ASSERT_NE(answer->linkReferer(), nullptr);
    // The referrer describes the collection as a content item of type 9 at item position 0. Its
    // listPosition is 4, taken from the launch context, while the collection record above keeps
    // its own 2.
    EXPECT_EQ(
        answer->linkReferer()->json().dump(),
        R"({"contentId":"col1","contentSource":13,"contentType":9,"itemPosition":0,"moduleLabel":"Rail","moduleId":"mod1","moduleContext":"home","listPosition":4,"recipeId":null,"varientId":"var1","modulepath":"home"})");

    // The opposite case: an explicit type "shows" is kept, an absent variant stays absent, and an
    // empty item list remains a present list of size 0. Without a launch context there is no
    // referrer.
    auto plain = collection(std::nullopt, std::string("shows"), {});
    plain.variantId = std::nullopt;
    auto second = mapper.collectionEventContext({{"CollectionEventContext.Key.Info", AnyValue::box(plain)}});
    ASSERT_TRUE(second);
    EXPECT_EQ(second->linkReferer(), nullptr);
    EXPECT_EQ(second->collectionContext()->contentType, "shows");
    EXPECT_EQ(second->collectionContext()->variantId, std::nullopt);
    EXPECT_EQ(second->collectionContext()->items->size(), 0u);
    EXPECT_FALSE(mapper.collectionEventContext({{"CollectionEventContext.Key.Info", "col1"}}));
}

// The profile data is withheld unless consent is exactly authenticated, even if all its fields are
// filled in.
TEST(SnowPlowContextMapper, SubprofileRecordOnlyWithFullConsent) {
    ContextDictionary full{{"consented", enumValue(ConsentStatus::authenticated)},
                           {"subProfileId", "p1"},
                           {"subProfileType", "kid"},
                           {"subProfileDisplayName", "Ann"},
                           {"subProfileYOB", 2015},
                           {"subProfileTotalCount", 3}};
    auto record = mapper.subprofileInfo(full);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(
        record->json().dump(),
        R"({"subprofileType":"kid","subprofileId":"p1","subprofileName":"Ann","subprofileYearOfBirth":2015,"totalSubprofileCount":3})");

    // Only the consent value changes in this copy, so the null result can be due to nothing else.
    auto noConsent = full;
    noConsent.set("consented", enumValue(ConsentStatus::authenticatedNoConsent));
    EXPECT_EQ(mapper.subprofileInfo(noConsent), nullptr);

    // With consent and an id the record is still built from sparse data. Missing fields get
    // different fillers: empty text for type and name, -1 for the birth year, and null for the
    // total count.
    ContextDictionary sparse{{"consented", enumValue(ConsentStatus::authenticated)}, {"subProfileId", "p1"}};
    EXPECT_EQ(
        mapper.subprofileInfo(sparse)->json().dump(),
        R"({"subprofileType":"","subprofileId":"p1","subprofileName":"","subprofileYearOfBirth":-1,"totalSubprofileCount":null})");
    // The id is the one profile field that cannot be missing; without it there is no record
    // despite full consent.
    EXPECT_EQ(mapper.subprofileInfo({{"consented", enumValue(ConsentStatus::authenticated)}}), nullptr);
}

// Experiments come out in list order as id and variant pairs.
TEST(SnowPlowContextMapper, ExperimentList) {
    platform::AnyList two{AnyValue::box(Experiment("e1", "v1")), AnyValue::box(Experiment("e2", "v2"))};
    auto experiments = mapper.generateExperimentContexts({{"experimentsInfo", two}});
    ASSERT_TRUE(experiments);
    EXPECT_EQ(toJson(experiments).dump(),
              R"([{"experimentId":"e1","variantId":"v1"},{"experimentId":"e2","variantId":"v2"}])");
    // An empty list gives an empty optional, not an empty array, just as a missing key does. A
    // list holding plain text instead of a boxed Experiment is treated likewise.
    EXPECT_EQ(mapper.generateExperimentContexts({{"experimentsInfo", platform::AnyList{}}}), std::nullopt);
    EXPECT_EQ(mapper.generateExperimentContexts({}), std::nullopt);
    EXPECT_EQ(mapper.generateExperimentContexts({{"experimentsInfo", platform::AnyList{"e1"}}}),
              std::nullopt);
}

// Covers three audio-related records, each of which is null when the entry it depends on is
// missing or, for the preference, not a boolean.
TEST(SnowPlowContextMapper, AudioRecords) {
    // Dereferences both the record and its audio list, so it suits only dictionaries where the
    // text is present, even if empty.
    auto pieces = [](const char* text) {
        return *mapper.mediaMetaDataForEvent({{"AudioDescAvailable", text}})->audio;
    };
    // The separator is a comma followed by a space, so "English,Audio description" stays in one
    // piece. Empty pieces are kept: "a, , b, " splits into "a", "", "b" and "", and empty text
    // gives one empty piece.
    EXPECT_EQ(pieces("English, Audio description"),
              (std::vector<std::string>{"English", "Audio description"}));
    EXPECT_EQ(pieces("English,Audio description"), (std::vector<std::string>{"English,Audio description"}));
    EXPECT_EQ(pieces(""), (std::vector<std::string>{""}));
    EXPECT_EQ(pieces("a, , b, "), (std::vector<std::string>{"a", "", "b", ""}));
    EXPECT_EQ(mapper.mediaMetaDataForEvent({}), nullptr);

    // The boolean is turned into the text "true" or "false", yet the text "true" is not accepted
    // as input.
    EXPECT_EQ(mapper.userTracksPreference({{"AudioDescriptionEnabled", true}})->tracksAudio, "true");
    EXPECT_EQ(mapper.userTracksPreference({{"AudioDescriptionEnabled", false}})->tracksAudio, "false");
    EXPECT_EQ(mapper.userTracksPreference({{"AudioDescriptionEnabled", "true"}}), nullptr);

    // The stream type is translated for the record: vod becomes "on-demand", while live stays
    // "live".
    ContextDictionary playing{{"AudioDescTrackEnabled", true},
                              {"MediaType", enumValue(MediaType::InlineAudio)},
                              {"StreamType", enumValue(StreamType::vod)}};
    EXPECT_EQ(mapper.mediaContextInfo(playing)->json().dump(),
              R"({"audioDesCon":true,"mediaType":"InlineAudio","playType":"on-demand"})");
    playing.set("StreamType", enumValue(StreamType::live));
    EXPECT_EQ(mapper.mediaContextInfo(playing)->playType, "live");
    // Type and stream are still present here, so the null shows that the track flag alone decides
    // whether there is a record.
    playing.erase("AudioDescTrackEnabled");
    EXPECT_EQ(mapper.mediaContextInfo(playing), nullptr);
}

} // namespace
} // namespace analytics
