// The dynamic-link resolver stand-in: table look-ups, answers off the caller's thread, the record.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>

#include "platform/vendor/dynamiclinks/DynamicLinks.hpp"

namespace {

using platform::dynamiclinks::DynamicLink;
using platform::dynamiclinks::DynamicLinks;

// For text known to parse: the result is dereferenced without a check.
platform::Url url(const char* text) { return *platform::Url::parse(text); }

// The resolver is one object for the whole process, so rows and log lines would leak from test to
// test. reset() also waits for running completions, which keeps a late one out of the next test.
class DynamicLinksTest : public ::testing::Test {
protected:
    void SetUp() override { DynamicLinks::shared().reset(); }
    void TearDown() override { DynamicLinks::shared().reset(); }
};

TEST_F(DynamicLinksTest, CustomSchemeLinksComeFromTheTable) {
    auto& links = DynamicLinks::shared();
    links.setCustomSchemeLink("app.test://link?id=1", DynamicLink{url("https://www.example.test/a")});
    // A row without a target differs from no row at all: id=2 gives a link whose url is absent,
    // id=3 gives no link.
    links.setCustomSchemeLink("app.test://link?id=2", DynamicLink{});
    auto one = links.dynamicLinkFromCustomSchemeURL(url("app.test://link?id=1"));
    ASSERT_TRUE(one && one->url);
    EXPECT_EQ(one->url->absoluteString(), "https://www.example.test/a");
    auto two = links.dynamicLinkFromCustomSchemeURL(url("app.test://link?id=2"));
    ASSERT_TRUE(two);
    EXPECT_FALSE(two->url);
    EXPECT_FALSE(links.dynamicLinkFromCustomSchemeURL(url("app.test://link?id=3")));
    // Three look-ups leave three lines in call order, the failed one included.
    EXPECT_EQ(links.calls(), (std::vector<std::string>{"customScheme app.test://link?id=1", "customScheme app.test://link?id=2",
                                                       "customScheme app.test://link?id=3"}));
}

TEST_F(DynamicLinksTest, UniversalLinksAnswerAtOnceThenLaterOnAnotherThread) {
    auto& links = DynamicLinks::shared();
    links.setUniversalLink("https://l.example.test/a", {DynamicLink{url("https://www.example.test/a")}, std::nullopt});
    links.setUniversalLink("https://l.example.test/b", {std::nullopt, std::string("expired")});
    const auto caller = std::this_thread::get_id();
    // The two completions may run at the same time on different queue threads, hence atomic
    // counters. The plain string is written by the first link's answer alone, and
    // waitForCallbacks() orders that write before the read below.
    std::atomic<int> answers{0}, otherThread{0}, errors{0};
    std::string target;
    // Captures locals by reference, so the test must wait for the callbacks before those locals go
    // out of scope.
    auto completion = [&](std::optional<DynamicLink> link, std::optional<platform::Error> error) {
        ++answers;
        if (std::this_thread::get_id() != caller)
            ++otherThread;
        if (error)
            ++errors;
        if (link && link->url)
            target = link->url->absoluteString();
    };
    EXPECT_TRUE(links.handleUniversalLink(url("https://l.example.test/a"), completion));
    EXPECT_TRUE(links.handleUniversalLink(url("https://l.example.test/b"), completion));
    // This URL has no row, so its completion must not run; that is why two answers are expected
    // from three calls.
    EXPECT_FALSE(links.handleUniversalLink(url("https://l.example.test/c"), completion));
    links.waitForCallbacks();
    EXPECT_EQ(answers, 2);
    EXPECT_EQ(otherThread, 2);
    // The "expired" row accounts for the one error, and it leaves the target untouched.
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(target, "https://www.example.test/a");
    auto calls = links.calls();
    // Lines are counted instead of comparing the whole list, because an answer to the first link
    // may be logged before or after the second call's line.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "universalLink https://l.example.test/c declined"), 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "universalLinkAnswered https://l.example.test/a"), 1);
}

} // namespace
