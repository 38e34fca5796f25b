/*
 * Tests the holder that remembers the last emitted and listened contexts and the last value sent
 * to each reporter. Writes replace the earlier value for the same reporter, and the stored set can
 * be rendered as JSON text or handed to a change callback. Instances are created locally, so state
 * does not leak between tests; the shared instance is checked only for identity.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "analytics/src/Core/AnalyticsLastContextHolder.hpp"

using namespace analytics;
using Holder = AnalyticsLastContextHolder;
using platform::AnyValue;

TEST(LastContextHolder, MatchingEmittedAndListened) {
    Holder h;
    // Nothing has been recorded yet, and two absent contexts do not count as a match. One side
    // alone, as after the emitted update below, is not enough either.
    EXPECT_FALSE(h.matchListenContextToEmittedContext());
    const ContextDictionary ctx{{"a", 1}};
    h.updateLastEmittedContext(ctx);
    EXPECT_FALSE(h.matchListenContextToEmittedContext());
    h.updateLastListenedContext(ContextDictionary{{"a", 1}});
    EXPECT_TRUE(h.matchListenContextToEmittedContext());
    // The comparison covers the whole dictionary: one additional key breaks the match, even when
    // its value is an empty list.
    h.updateLastListenedContext(ContextDictionary{{"a", 1}, {"experimentsInfo", platform::AnyList{}}});
    EXPECT_FALSE(h.matchListenContextToEmittedContext());
    EXPECT_EQ(h.lastEmittedContext(), ctx);
}

TEST(LastContextHolder, SentDataRendering) {
    // The time is a parameter, so the expected text is fixed. It is rendered as a JSON string, not
    // a number.
    const auto fresh = nlohmann::json::parse(Holder::renderSentAnalyticsData({}, 1000.0));
    EXPECT_EQ(fresh["timeStamp"], "1000");
    EXPECT_TRUE(fresh["eventEntries"].is_array());
    EXPECT_TRUE(fresh["eventEntries"].empty());

    // "%.0f": to the nearest whole second.
    EXPECT_EQ(nlohmann::json::parse(Holder::renderSentAnalyticsData({}, 1700000000.6))["timeStamp"],
              "1700000001");
    EXPECT_EQ(nlohmann::json::parse(Holder::renderSentAnalyticsData({}, 1700000000.4))["timeStamp"],
              "1700000000");

    Holder h;
    h.setLastReportedValue(Holder::Reporter::tealium, {"Screen.Viewed", {{"a", 1}}});
    // The second Tealium write replaces the first, so three writes leave two entries and
    // "Screen.Viewed" disappears from the output.
    h.setLastReportedValue(Holder::Reporter::tealium, {"Media.Played", {{"b", "x"}}});
    h.setLastReportedValue(Holder::Reporter::firebase, {"App.Launched", {}});
    const std::string text = h.lastSentAnalyticsData();
    EXPECT_NE(text.find('\n'), std::string::npos) << "pretty-printed";
    const auto doc = nlohmann::json::parse(text);
    ASSERT_EQ(doc["eventEntries"].size(), 2u);
    int tealium = 0;
    // Entries are told apart by tool name because their order is not part of the check; the
    // counter proves that Tealium appears exactly once.
    for (const auto& e : doc["eventEntries"])
        if (e["toolname"] == "Tealium") {
            ++tealium;
            EXPECT_EQ(e["eventName"], "Media.Played");
            EXPECT_EQ(e["parameters"], nlohmann::json({{"b", "x"}}));
        } else {
            EXPECT_EQ(e["toolname"], "Firebase (GA)");
        }
    EXPECT_EQ(tealium, 1);

    // A parameter with no JSON form renders the error text instead of failing.
    Holder bad;
    bad.setLastReportedValue(Holder::Reporter::snowplow,
                             {"x", {{"e", AnyValue::box(Holder::Reporter::GFK)}}});
    // rfind with start position 0 can match only at the beginning, so this is a prefix test; the
    // text after the prefix is left open.
    EXPECT_EQ(bad.lastSentAnalyticsData().rfind("Error in pretty printing the data: ", 0), 0u);
}

TEST(LastContextHolder, ChangeCallbackHearsLaterWritesOnly) {
    Holder h;
    h.setLastReportedValue(Holder::Reporter::snowplow, {"early", {}}); // nobody listens: no failure
    std::vector<Holder::HistoryChange> heard;
    h.setEventHistoryModified([&](const Holder::HistoryChange& change) {
        // Called after the lock is released: reading the holder here must not deadlock.
        EXPECT_EQ(h.lastReportedValues(), change.reportedContexts);
        heard.push_back(change);
    });
    h.setLastReportedValue(Holder::Reporter::GFK, {"later", {}});
    h.setLastReportedValues({});
    ASSERT_EQ(heard.size(), 2u);
    // Two entries although the callback heard one write: the early Snowplow value was stored
    // without a listener and is part of the set delivered with the GFK write.
    EXPECT_EQ(heard[0].reportedContexts.size(), 2u);
    EXPECT_EQ(heard[0].reportedContexts.at(Holder::Reporter::GFK).event, "later");
    // Replacing the whole map with an empty one still counts as a change and notifies once.
    EXPECT_TRUE(heard[1].reportedContexts.empty());
    // Other members do not notify.
    h.setReportedContext(Holder::Reporter::GFK, {{"c", 1}});
    h.updateLastEmittedContext({});
    EXPECT_EQ(heard.size(), 2u);
    EXPECT_EQ(h.reportedContexts().at(Holder::Reporter::GFK), (ContextDictionary{{"c", 1}}));

    // Passing null removes the listener. The write that follows is stored but not announced, so
    // the count stays at two.
    h.setEventHistoryModified(nullptr);
    h.setLastReportedValue(Holder::Reporter::GFK, {"silent", {}});
    EXPECT_EQ(heard.size(), 2u);
    EXPECT_EQ(h.lastReportedParams().at(Holder::Reporter::GFK).event, "silent");
}

TEST(LastContextHolder, ReporterLabels) {
    EXPECT_EQ(
        allRawValues<Holder::Reporter>(),
        (std::vector<std::string>{"Flurry", "Facebook", "Firebase (GA)", "Snowplow", "Tealium", "GFK"}));
    EXPECT_EQ(Holder::sharedInstance(), Holder::sharedInstance());
}
