/*
 * Tests the recorder, the shared instance with its scoped replacement, and the HTTP reporter
 * against a local server. The tests that touch the shared reporter hold a scope object, so
 * whatever was installed before them returns when they end. The HTTP test reads the request as the
 * server received it, and the last test checks the body builder without any network.
 */
#include <gtest/gtest.h>

#include <thread>

#include "platform/vendor/crashreporter/CrashReporter.hpp"
#include "platform/vendor/crashreporter/tests/ScopedCrashReporter.hpp"
#include "testing/LoopbackServer.hpp"

namespace platform::crashreporter {
namespace {

TEST(CrashReporterRecorder, KeepsEveryRecordInOrder) {
    CrashReporterRecorder recorder;
    recorder.record(Error::make("A", 1, {{"k", "v"}}));
    recorder.record(Error::make("B", -2));
    EXPECT_EQ(recorder.records(),
              (std::vector<NonFatalRecord>{{"A", 1, AnyMap{{"k", "v"}}}, {"B", -2, AnyMap{}}}));
    // Four threads add 100 records apiece to the two already there, which gives 402; a lost append
    // under contention would lower the count.
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 100; ++i)
                recorder.record(Error::make("T", i));
        });
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(recorder.count(), 402u);
}

TEST(CrashReporterShared, DefaultsToARecorderAndCanBeReplaced) {
    // Starting from null forces the default to be made here, even if an earlier use in the process
    // left a reporter installed.
    auto reporter = tests::scopedCrashReporter(nullptr);
    auto first = CrashReporter::sharedInstance();
    EXPECT_TRUE(std::dynamic_pointer_cast<CrashReporterRecorder>(first));
    EXPECT_EQ(CrashReporter::sharedInstance(), first);
    auto mine = std::make_shared<CrashReporterRecorder>();
    reporter.set(mine);
    EXPECT_EQ(CrashReporter::sharedInstance(), mine);
}

// What is installed reads back without making a default, so a scope puts back the reporter
// from before, also over one set inside it.
TEST(CrashReporterShared, AScopedReporterGivesBackTheOneFromBefore) {
    auto outer = tests::scopedCrashReporter(nullptr);
    EXPECT_EQ(CrashReporter::installedReporter(), nullptr);
    const auto made = CrashReporter::sharedInstance();
    EXPECT_EQ(CrashReporter::installedReporter(), made);
    {
        // This scope remembers the recorder made above, since that one is installed when the scope
        // begins.
        auto inner = tests::scopedCrashReporter(std::make_shared<CrashReporterRecorder>());
        EXPECT_NE(CrashReporter::sharedInstance(), made);
        // Clearing inside the scope must not disturb what the scope remembered; the check after
        // the block proves it.
        inner.set(nullptr);
        EXPECT_EQ(CrashReporter::installedReporter(), nullptr);
    }
    EXPECT_EQ(CrashReporter::sharedInstance(), made);
}

TEST(HTTPCrashReporter, PostsEachNonFatalAsJson) {
    testing::LoopbackServer server;
    server.route("POST", "/collect/crashbox/nonfatals", testing::ScriptedResponse::text(200, "{}"));
    // The base ends in a slash while the route has a single one before "nonfatals", so this also
    // covers the trimming in the constructor.
    HTTPCrashReporter reporter(server.url("/collect/crashbox/"));
    reporter.record(Error::make("com.velk.tovix.Player", 7,
                                {{"reason", "no rendition"}, {"count", 2}, {"box", AnyValue::box(3.5f)}}));
    // record() returns without waiting for the transfer, so the request list may still be empty
    // until this wait succeeds.
    ASSERT_TRUE(server.waitForRequests(1));
    const auto request = server.requests()[0];
    EXPECT_EQ(request.header("Content-Type"), "application/json");
    // The keys appear in insertion order, not sorted: "box" would otherwise come first. The
    // expected text stops before the boxed float's value, and the comparison with body() below
    // covers the rest.
    const std::string expectedStart = "{\"domain\":\"com.velk.tovix.Player\",\"code\":7,\"userInfo\":{"
                                      "\"reason\":\"no rendition\",\"count\":2,"
                                      "\"box\":";
    EXPECT_EQ(request.body.substr(0, expectedStart.size()), expectedStart);
    EXPECT_EQ(request.body, HTTPCrashReporter::body(Error::make(
                                "com.velk.tovix.Player", 7,
                                {{"reason", "no rendition"}, {"count", 2}, {"box", AnyValue::box(3.5f)}})));
}

TEST(HTTPCrashReporter, BodyOfAnErrorWithoutUserInfo) {
    // Without user info the key is still written, as an empty object.
    EXPECT_EQ(HTTPCrashReporter::body(Error::make("D", -1)),
              "{\"domain\":\"D\",\"code\":-1,\"userInfo\":{}}");
}

} // namespace
} // namespace platform::crashreporter
