// The reporter: which events send which records, the advertising-identifier flows,
// the family filter and the debug history.
#include <gtest/gtest.h>

#include "analytics/src/Core/AnalyticsLastContextHolder.hpp"
#include "analytics/src/Core/Diagnostics.hpp"
#include "analytics/src/Core/ShareEventContext.hpp"
#include "analytics/src/Core/tests/support/Recorders.hpp"
#include "analytics/src/Tealium/TealiumReporter.hpp"
#include "analytics/src/Tealium/tests/TealiumTestSupport.hpp"

using namespace analytics;
using namespace analytics::tealium_test;
using nlohmann::json;
using platform::AnyValue;
using HistoryReporter = AnalyticsLastContextHolder::Reporter;

namespace {

// Fixture that pairs a recording collector with the contract diagnostics raised while a test runs.
// The last-context holder is shared by the whole process, so lastContext and lastSent describe the
// current test only because SetUp drops what earlier tests left there.
class TealiumReporterTest : public TealiumEnvironment {
protected:
    void SetUp() override {
        TealiumEnvironment::SetUp();
        test_support::forgetLastReports();
        // The observer captures this fixture, so TearDown has to put the previous one back; a
        // diagnostic raised after the fixture is destroyed would otherwise write into a dead
        // object. The lock pairs with the one in diagnostics().
        previous_ = setContractDiagnosticObserver([this](const ContractDiagnostic& d) {
            std::lock_guard lock(mutex_);
            diagnostics_.push_back(d.message);
        });
    }
    void TearDown() override {
        setContractDiagnosticObserver(previous_);
        TealiumEnvironment::TearDown();
    }

    // Hands over whichever collector the fixture holds at the time of the call. A test that wants
    // a fresh one must replace the member first, as the table test does.
    std::shared_ptr<TealiumReporter> reporter(bool sendUserID = true, std::optional<std::string> idfa = {}) {
        return std::make_shared<TealiumReporter>(TealiumDataSource::tovixSandbox, sendUserID, std::move(idfa),
                                                 collector);
    }
    // Converts a snapshot of the records on each call. A vector taken earlier does not grow, so
    // tests call this again after reporting more events.
    std::vector<json> sent() const {
        std::vector<json> out;
        for (const auto& r : collector->records())
            out.push_back(asJSON(r));
        return out;
    }
    // The context of the last reported event as it came in, not the record made from it. It is
    // kept for events that send nothing as well.
    static std::optional<ContextDictionary> lastContext() {
        auto contexts = AnalyticsLastContextHolder::sharedInstance()->reportedContexts();
        if (auto it = contexts.find(HistoryReporter::tealium); it != contexts.end())
            return it->second;
        return std::nullopt;
    }
    // The last record filed in the history together with its event name. Events that are dropped
    // leave it alone, so an empty result means that nothing was sent since the history was
    // cleared.
    static std::optional<AnalyticsLastContextHolder::ReportedValue> lastSent() {
        auto values = AnalyticsLastContextHolder::sharedInstance()->lastReportedValues();
        if (auto it = values.find(HistoryReporter::tealium); it != values.end())
            return it->second;
        return std::nullopt;
    }
    std::vector<std::string> diagnostics() const {
        std::lock_guard lock(mutex_);
        return diagnostics_;
    }

    std::shared_ptr<RecordingCollector> collector = std::make_shared<RecordingCollector>();

private:
    mutable std::mutex mutex_;
    std::vector<std::string> diagnostics_;
    ContractDiagnosticObserver previous_;
};

// The context is taken by value, so the dictionaries shared between table rows stay free of a
// family.
ContextDictionary withFamily(const char* family, ContextDictionary context) {
    context.set("EventFamilyNameKey", family);
    return context;
}

} // namespace

// The one table: (event name, context) to the records sent and the name in the history.
TEST_F(TealiumReporterTest, EventsToRecords) {
    const ContextDictionary screen{{"ScreenNameKey", "home"}, {"Id", "page-1"}};
    // The numbers are chosen to give a whole percentage: 30 of 120 seconds is 25, which
    // mediaRecord expects as the text "25" beside "30" for the elapsed seconds.
    const ContextDictionary media{{"Id", "ep-1"},
                                  {"MediaElapsedSeconds", 30.0},
                                  {"TotalTime", 120.0},
                                  {"PlaybackItemKey", AnyValue::box(Event::playbackTypeItem::feature)},
                                  {"CanonicalUrl", "https://tovix.velk.example/ep-1"},
                                  {"InfoSource", "catalogue"}};
    // Differs from media in the playback item alone, so the empty result expected for its row can
    // only come from the item being a preroll.
    auto preroll = media;
    preroll.set("PlaybackItemKey", AnyValue::box(Event::playbackTypeItem::preroll));
    const ContextDictionary share{{"ArticleId", "a-1"},
                                  {"ShareContext", AnyValue::box(ShareEventContext("mail"))}};
    // The same authenticated status goes into the accept, reject and unlink rows, yet the expected
    // u_consentstatus is "true" for the first and "false" for the other two. The event decides it,
    // not this value.
    const ContextDictionary reconsent{{"UserEventElement", "banner"},
                                      {"consented", consent(ConsentStatus::authenticated)},
                                      {"accountId", "acc-1"}};
    // An account in the context changes the visitor from the platform identifier form, the default
    // of base(), to this user form.
    const std::string userVisitor = "velk:sandbox:userid:acc-1";

    const json screenRecord =
        with(base(), {{"tealium_event", "screenview"}, {"d_id", "page-1"}, {"e_screentype", "home"}});
    // Has no tealium_event of its own; each media row adds the name it expects.
    const json mediaRecord = with(base(), {{"d_id", "ep-1"},
                                           {"d_canonicalurl", "https://tovix.velk.example/ep-1"},
                                           {"e_elapsedseconds", "30"},
                                           {"e_elapsedpercentage", "25"}});
    // An empty historyName means that the history must stay empty. The name is listed apart from
    // the record because the two can differ: the unlink row sends "logout" but is filed as
    // "unlinkedDevice".
    struct Case {
        const char* event;
        const char* family;
        ContextDictionary context;
        std::vector<json> records;
        std::optional<std::string> historyName;
    };
    const Case cases[] = {
        {"Screen.Viewed", "Screen", screen, {screenRecord}, "screenview"},
        {"Article.View", "Article", screen, {screenRecord}, "screenview"},
        {"Article.Share",
         "Article",
         share,
         {with(base(), {{"tealium_event", "share"}, {"d_id", "a-1"}, {"e_socialnetwork", "mail"}})},
         "share"},
        {"Media.Played", "Media", media, {with(mediaRecord, {{"tealium_event", "play"}})}, "play"},
        {"Media.Played", "Media", preroll, {}, std::nullopt},
        // The reporter sends the plain media record for adds and removes (no target or info source).
        {"Media.Add", "Media", media, {with(mediaRecord, {{"tealium_event", "add"}})}, "add"},
        {"Media.Remove", "Media", media, {with(mediaRecord, {{"tealium_event", "remove"}})}, "remove"},
        {"User.UnlinkedDevice",
         "User",
         reconsent,
         {with(base(userVisitor), {{"tealium_event", "logout"}, {"u_consentstatus", "false"}})},
         "unlinkedDevice"},
        {"User.AcceptedReconsent",
         "User",
         reconsent,
         {with(base(userVisitor), {{"tealium_event", "interact"},
                                   {"e_uri", "banner"},
                                   {"e_action", "accept"},
                                   {"u_userid", "acc-1"},
                                   {"u_consentstatus", "true"}})},
         "acceptedReconsent"},
        {"User.RejectedReconsent",
         "User",
         reconsent,
         {with(base(userVisitor), {{"tealium_event", "interact"},
                                   {"e_uri", "banner"},
                                   {"e_action", "reject"},
                                   {"u_consentstatus", "false"}})},
         "rejectedReconsent"},
        {"user.removeIDFA",
         "User",
         {{"UserEventElement", "switch"}},
         {with(base(), {{"tealium_event", "interact"}, {"e_target", "switch"}})},
         "interact"},
        // No identifier in the context: exactly the remove flow.
        {"user.addIDFA",
         "User",
         {{"UserEventElement", "switch"}, {"deviceIDFA", 9}},
         {with(base(), {{"tealium_event", "interact"}, {"e_target", "switch"}})},
         "interact"},
        {"user.addIDFA",
         "User",
         {{"deviceIDFA", "AD-9"}},
         {with(base(), {{"tealium_event", "interact"}, {"u_advertisingid", "AD-9"}})},
         "interact"},
        // Named by the collector, yet not sent.
        {"Article.Read", "Article", share, {}, std::nullopt},
        {"User.LinkedDevice", "User", reconsent, {}, std::nullopt},
        {"Media.Progress", "Media", media, {}, std::nullopt},
        {"Media.ProgressPercentage", "Media", media, {}, std::nullopt},
        // Without a collector name.
        {"Screen.ItemTapped", "Screen", screen, {}, std::nullopt},
        {"Media.Paused", "Media", media, {}, std::nullopt},
        {"User.Created", "User", reconsent, {}, std::nullopt},
        {"Article.Scroll", "Article", share, {}, std::nullopt},
        {"SDK.Media.Progress.Cache", "sdkCacheControl", {}, {}, std::nullopt},
        // A name of another family, or none at all.
        {"Screen.Viewed", "Media", screen, {}, std::nullopt},
        {"Media.Played", "Screen", media, {}, std::nullopt},
        {"Screen.Viewd", "Screen", screen, {}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.event) + " in " + c.family);
        // Replaced before reporter() is called, since that passes on the current collector. With
        // the history cleared as well, each row is judged alone and a row that sends nothing
        // cannot see the record of the row before.
        collector = std::make_shared<RecordingCollector>();
        AnalyticsLastContextHolder::sharedInstance()->setLastReportedValues({});
        auto r = reporter();
        const auto context = withFamily(c.family, c.context);
        r->report(c.event, context);
        // Whole records are compared, so an unexpected extra key fails a row just as a missing one
        // does.
        EXPECT_EQ(sent(), c.records);
        // Holds for the rows without records too: the incoming context is kept whether or not the
        // event is sent.
        EXPECT_EQ(lastContext(), context);
        auto history = lastSent();
        if (c.historyName) {
            // The optional is dereferenced below, so this has to stop the test. It ends the whole
            // loop, and later rows are not run after such a failure.
            ASSERT_TRUE(history);
            EXPECT_EQ(history->event, *c.historyName);
            // The history must hold the very record the collector received, not one that was built
            // a second time.
            EXPECT_EQ(history->context, collector->records().back());
        } else {
            EXPECT_EQ(history, std::nullopt);
        }
    }
    // Diagnostics pile up over all rows, so one check here covers them. Event names that are
    // unknown or belong to another family are dropped without a diagnostic.
    EXPECT_TRUE(diagnostics().empty());
}

TEST_F(TealiumReporterTest, OtherFamiliesAreIgnored) {
    auto r = reporter();
    const std::pair<const char*, const char*> events[] = {
        {"App.Launched", "App"},
        {"LiveBlog.View", "LiveBlog"},
        {"StatusLogError", "SystemLog"},
        {"Search.Queried", "Search"},
        {"Collection.View", "Collection"},
        {"Module.View", "Module"},
        {"Experiment.View", "Experiment"},
        {"PushNotification.Received", "pushNotificaion"},
        {"LocalNotification.Received", "localNotification"},
        {"SubjectPreferences.Interact", "subjectPreferences"},
    };
    for (const auto& [event, family] : events) {
        // The screen name would be enough for a record in the Screen family, so only the family
        // keeps these events from being sent.
        const auto context = withFamily(family, {{"ScreenNameKey", "home"}, {"URI", "velk://x"}});
        r->report(event, context);
        EXPECT_EQ(lastContext(), context) << event;
    }
    EXPECT_TRUE(collector->records().empty());
    EXPECT_EQ(lastSent(), std::nullopt);
    EXPECT_TRUE(diagnostics().empty());
}

TEST_F(TealiumReporterTest, UndecodableFamilyIsDroppedAfterTheContextIsKept) {
    auto r = reporter();
    // Four ways for the family to be unreadable: no key, a number, a text in the wrong case, and
    // the enumeration value itself where its text is expected. The count matches the four messages
    // expected below.
    const ContextDictionary contexts[] = {
        {{"ScreenNameKey", "home"}},
        {{"EventFamilyNameKey", 3}},
        {{"EventFamilyNameKey", "screen"}},
        {{"EventFamilyNameKey", AnyValue::box(Event::family::screen)}},
    };
    for (const auto& context : contexts) {
        r->report("Screen.Viewed", context);
        // The context is stored before the family is decoded, so even a dropped event shows up
        // here.
        EXPECT_EQ(lastContext(), context);
    }
    EXPECT_TRUE(collector->records().empty());
    EXPECT_EQ(lastSent(), std::nullopt);
    // The message is expected only where development diagnostics are on; the drop itself is
    // checked in every build.
    if (developmentDiagnostics) {
        EXPECT_EQ(diagnostics(), std::vector<std::string>(4, "Cannot decode eventFamily from Context"));
    }
}

TEST_F(TealiumReporterTest, ValidForEveryName) {
    auto r = reporter();
    // valid() turns no name away, not even an empty or unknown one. The filtering happens later,
    // inside report().
    for (const char* name : {"", "Screen.Viewed", "No.Such.Event"})
        EXPECT_TRUE(r->valid(name)) << name;
    EXPECT_EQ(r->eventFamily("Media"), Event::family::media);
    EXPECT_EQ(r->eventFamily("media"), std::nullopt);
}

TEST_F(TealiumReporterTest, AdvertisingIdentifierFlows) {
    // User identifiers must be on here, because an add is refused without them, as the next test
    // shows.
    auto r = reporter(true);
    const auto screen = withFamily("Screen", {{"ScreenNameKey", "home"}});
    r->report("user.addIDFA", withFamily("User", {{"deviceIDFA", "AD-1"}}));
    r->report("Screen.Viewed", screen);
    r->report("user.removeIDFA", withFamily("User", {}));
    r->report("Screen.Viewed", screen);
    auto records = sent();
    ASSERT_EQ(records.size(), 4u);
    // The add stores the identifier before its own record is built, so that record already carries
    // AD-1. The remove works the same way round: its own record, at index 2, is already without
    // it.
    EXPECT_EQ(records[0]["tealium_event"], "interact");
    EXPECT_EQ(records[0]["u_advertisingid"], "AD-1");
    EXPECT_EQ(records[1]["u_advertisingid"], "AD-1");
    EXPECT_EQ(records[2]["tealium_event"], "interact");
    EXPECT_FALSE(records[2].contains("u_advertisingid"));
    EXPECT_FALSE(records[3].contains("u_advertisingid"));

    // An add without an identifier clears a stored one, as a remove does.
    r->report("user.addIDFA", withFamily("User", {{"deviceIDFA", "AD-2"}}));
    // Three more events make seven records: index 4 is the add of AD-2, index 5 this add without
    // an identifier and index 6 the screen after it.
    r->report("user.addIDFA", withFamily("User", {}));
    r->report("Screen.Viewed", screen);
    records = sent();
    ASSERT_EQ(records.size(), 7u);
    EXPECT_FALSE(records[5].contains("u_advertisingid"));
    EXPECT_FALSE(records[6].contains("u_advertisingid"));
    // Reads the context it is given and not the stored identifier, which has been cleared by now.
    EXPECT_EQ(r->mapper().idfa({{"deviceIDFA", "x"}}), "x");
    EXPECT_TRUE(diagnostics().empty());
}

TEST_F(TealiumReporterTest, WithoutUserIdAnAddIsRefusedButARemoveStillClears) {
    // Created with an identifier: it is sent from the first record on, whatever sendUserID says.
    auto r = reporter(false, std::string("AD-0"));
    const auto screen = withFamily("Screen", {{"ScreenNameKey", "home"}});
    r->report("Screen.Viewed", screen);
    r->report("user.addIDFA", withFamily("User", {{"deviceIDFA", "AD-1"}}));
    r->report("Screen.Viewed", screen);
    auto records = sent();
    // Three events but two records: the refused add sends nothing and leaves AD-0 in place for the
    // second screen.
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0]["u_advertisingid"], "AD-0");
    EXPECT_EQ(records[1]["u_advertisingid"], "AD-0");
    if (developmentDiagnostics) {
        EXPECT_EQ(diagnostics(), std::vector<std::string>{"Invalid config, sendUserId is set to false"});
    }
    EXPECT_EQ(lastSent()->event, "screenview");

    // Clearing is not tied to sendUserID, so the remove sends its record and takes away the
    // identifier given at construction.
    r->report("user.removeIDFA", withFamily("User", {}));
    r->report("Screen.Viewed", screen);
    records = sent();
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[2]["tealium_event"], "interact");
    EXPECT_FALSE(records[2].contains("u_advertisingid"));
    EXPECT_FALSE(records[3].contains("u_advertisingid"));
}

TEST_F(TealiumReporterTest, NullCollectorStillKeepsTheHistory) {
    // The record is still built and filed in the history when there is no collector to hand it to.
    auto r = std::make_shared<TealiumReporter>(TealiumDataSource::tovixSandbox, false, std::nullopt, nullptr);
    r->report("Screen.Viewed", withFamily("Screen", {{"ScreenNameKey", "home"}}));
    ASSERT_TRUE(lastSent());
    EXPECT_EQ(lastSent()->event, "screenview");
}

// A reporter whose collector emits again, as a debug tool might: the nested event is
// handled at once on the same thread, with nothing held.
TEST_F(TealiumReporterTest, EventReportedFromInsideTheCollectorIsHandledInline) {
    // The back reference is weak because the reporter is handed this collector; a shared pointer
    // in both directions could keep the two alive for ever.
    struct Reentrant : TealiumCollector {
        std::weak_ptr<TealiumReporter> reporter;
        std::vector<std::string> events;
        void collectEvent(const TealiumEventRecord& record) override {
            events.push_back(*record["tealium_event"].stringPtr());
            // Only the first record triggers a nested event. Without this check the record of the
            // remove would cause another remove, and so on without end.
            if (events.size() == 1)
                if (auto r = reporter.lock())
                    r->report("user.removeIDFA", withFamily("User", {}));
        }
    };
    auto inner = std::make_shared<Reentrant>();
    auto r =
        std::make_shared<TealiumReporter>(TealiumDataSource::tovixSandbox, true, std::string("AD-1"), inner);
    // Set afterwards because the reporter needs its collector at construction, so the link back
    // can only be made once both exist.
    inner->reporter = r;
    r->report("Screen.Viewed", withFamily("Screen", {}));
    EXPECT_EQ(inner->events, (std::vector<std::string>{"screenview", "interact"}));
    // The nested remove has taken full effect by the time the outer report returns: AD-1 is gone
    // from the base parameters.
    EXPECT_EQ(r->mapper().baseEventParameters({}).find("u_advertisingid"), nullptr);
}
