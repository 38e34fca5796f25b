// Every road into the app ends in one pending deep link: URLs, dynamic links, universal links
// and quick actions, as the platform hands them to the delegate.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <ostream>

#include "platform/dispatch/Dispatch.hpp"
#include "platform/vendor/dynamiclinks/DynamicLinks.hpp"
#include "src/ios/Application/Core/tests/AppTestSupport.hpp"

namespace apptest {
namespace {

using platform::Url;
using platform::dynamiclinks::DynamicLink;
using platform::dynamiclinks::DynamicLinks;
using platform::dynamiclinks::UniversalLinkAnswer;

// The text has to parse, because the result is dereferenced straight away.
Url url(const std::string& text) { return *Url::parse(text); }
// Called from inside the arrange and act lambdas, so the scheme is read while a test runs and not
// when the table of cases is built.
std::string dynamicScheme() { return tovix::VelkConfig::shared()->dynamicLinkProtocolScheme(); }

// One row of the table: what to prepare, what to hand to the application, and the three results to
// compare. The pending link is looked at twice, because some links are known at once and others
// only after an answer from another thread.
struct UrlCase {
    const char* name;
    // May be nullptr when a row needs no preparation; the test checks before calling it.
    std::function<void(RecordingUserManager&)> arrange;
    // Hands the input to the application; answers what the delegate answered.
    std::function<std::optional<bool>(platform::ui::Application&)> act;
    std::optional<bool> answer;
    // The text of the pending link right after act returns, before the main queue is pumped; none
    // means no link is pending.
    std::optional<std::string> deepLinkAtOnce;
    // None here means "the same as deepLinkAtOnce", not "no link". A row therefore cannot expect a
    // link that was pending at once to be gone later.
    std::optional<std::string> deepLinkLater; // after the resolver's thread and the main queue
};
// GoogleTest finds this by argument-dependent lookup and prints the row's name in place of the
// bytes of the struct.
void PrintTo(const UrlCase& c, std::ostream* os) { *os << c.name; }

// Without a page the activity keeps its web-browsing type but has no webpageURL, so such a row
// tests the missing page and not the type.
platform::ui::UserActivity browsing(std::optional<std::string> page) {
    platform::ui::UserActivity a;
    a.activityType = std::string(platform::ui::UserActivity::browsingWebType);
    if (page)
        a.webpageURL = url(*page);
    return a;
}

// The path is an AnyValue so that a row can store a number or a bool under "path" as well as text.
// None leaves the key out altogether, which is a different case from an empty text.
platform::ui::ApplicationShortcutItem quickAction(std::optional<platform::AnyValue> path) {
    platform::ui::ApplicationShortcutItem item;
    item.type = "com.velk.tovix.shortcutItem.player.live";
    if (path)
        item.userInfo.set("path", *path);
    return item;
}

std::vector<UrlCase> urlCases() {
    return {
        {"AccountHandBackIsTakenByTheAccountComponent", [](RecordingUserManager& m) { m.handback = true; },
         [](platform::ui::Application& app) { return std::optional<bool>(app.openURL(url("tovix://gigya/handback"))); },
         true, std::nullopt, std::nullopt},
        {"FailedHandBackIsStillTaken",
         [](RecordingUserManager& m) {
             m.handback = true;
             // The hand-back is claimed and also carries an error. The row still expects true, so
             // the answer follows what handle() returns and not the error given to its completion.
             m.handbackError = profiles::ProfilesError::server("no");
         },
         [](platform::ui::Application& app) { return std::optional<bool>(app.openURL(url("tovix://gigya/handback"))); },
         true, std::nullopt, std::nullopt},
        {"AppLinkBecomesThePendingDeepLink", nullptr,
         [](platform::ui::Application& app) { return std::optional<bool>(app.openURL(url("tovix://show/abc"))); },
         true, "tovix://show/abc", std::nullopt},
        {"DynamicLinkIsReplacedByItsTarget",
         [](RecordingUserManager&) {
             // The link is registered under exactly the text that act opens below; if the two
             // differed, the row would turn into the unresolved case.
             DynamicLinks::shared().setCustomSchemeLink(dynamicScheme() + "google/link/?deep_link_id=1",
                                                        DynamicLink{url("https://www.tovix.test/show/abc")});
         },
         [](platform::ui::Application& app) {
             return std::optional<bool>(app.openURL(url(dynamicScheme() + "google/link/?deep_link_id=1")));
         },
         true, "https://www.tovix.test/show/abc", std::nullopt},
        {"UnresolvedShortLinkIsRefused", nullptr,
         [](platform::ui::Application& app) {
             // Nothing is registered for id 2, so there is no target to open: the answer is false
             // and no link becomes pending.
             return std::optional<bool>(app.openURL(url(dynamicScheme() + "google/link/?deep_link_id=2")));
         },
         false, std::nullopt, std::nullopt},
        {"ShortLinkWithoutTargetIsRefused",
         [](RecordingUserManager&) {
             // Unlike id 2, this link is registered but carries no URL. It has to be refused in
             // the same way.
             DynamicLinks::shared().setCustomSchemeLink(dynamicScheme() + "google/link/?deep_link_id=3", DynamicLink{});
         },
         [](platform::ui::Application& app) {
             return std::optional<bool>(app.openURL(url(dynamicScheme() + "google/link/?deep_link_id=3")));
         },
         false, std::nullopt, std::nullopt},
        {"FileLinkIsRefused", nullptr,
         [](platform::ui::Application& app) { return std::optional<bool>(app.openURL(url("file:///etc/passwd"))); },
         false, std::nullopt, std::nullopt},
        {"ScriptLinkIsRefused", nullptr,
         [](platform::ui::Application& app) { return std::optional<bool>(app.openURL(url("javascript:alert(1)"))); },
         false, std::nullopt, std::nullopt},
        {"AppLinkInCapitalsIsTaken", nullptr,
         [](platform::ui::Application& app) { return std::optional<bool>(app.openURL(url("TOVIX://show/abc"))); },
         true, "TOVIX://show/abc", std::nullopt},
        {"OtherActivityIsDeclined", nullptr,
         [](platform::ui::Application& app) {
             // The page is the one a later row accepts; only the activity type is changed, so the
             // refusal can come from nothing else.
             auto a = browsing("https://www.tovix.test/show/abc");
             a.activityType = "Handoff";
             return std::optional<bool>(app.continueUserActivity(a));
         },
         false, std::nullopt, std::nullopt},
        {"ActivityWithoutPageIsDeclined", nullptr,
         [](platform::ui::Application& app) { return std::optional<bool>(app.continueUserActivity(browsing(std::nullopt))); },
         false, std::nullopt, std::nullopt},
        {"UniversalLinkTheResolverDeclinesIsOpenedAsItIs", nullptr,
         [](platform::ui::Application& app) {
             // No answer is registered for this page, so the page itself becomes the pending link
             // before the call returns.
             return std::optional<bool>(app.continueUserActivity(browsing("https://www.tovix.test/show/abc")));
         },
         true, "https://www.tovix.test/show/abc", std::nullopt},
        {"UniversalLinkAnsweredLaterOffTheMainThread",
         [](RecordingUserManager&) {
             // The answer is a pair of link and error. The call returns true with nothing pending
             // yet; the target shows up after the callback thread and the main queue have run,
             // hence none at once and a value later.
             DynamicLinks::shared().setUniversalLink("https://l.tovix.test/x",
                                                     {DynamicLink{url("https://www.tovix.test/show/xyz")}, std::nullopt});
         },
         [](platform::ui::Application& app) { return std::optional<bool>(app.continueUserActivity(browsing("https://l.tovix.test/x"))); },
         true, std::nullopt, "https://www.tovix.test/show/xyz"},
        {"UniversalLinkAnsweredWithAnErrorOpensNothing",
         [](RecordingUserManager&) {
             // The activity is still answered with true, although the error that follows leaves no
             // link pending.
             DynamicLinks::shared().setUniversalLink("https://l.tovix.test/y", {std::nullopt, std::string("gone")});
         },
         [](platform::ui::Application& app) { return std::optional<bool>(app.continueUserActivity(browsing("https://l.tovix.test/y"))); },
         true, std::nullopt, std::nullopt},
        {"QuickActionOpensItsPath", nullptr,
         [](platform::ui::Application& app) {
             return app.performShortcut(quickAction(platform::AnyValue("tovix://video/h1?play=1")));
         },
         true, "tovix://video/h1?play=1", std::nullopt},
        {"QuickActionWithoutPathOpensNothingAndIsHandled", nullptr,
         [](platform::ui::Application& app) { return app.performShortcut(quickAction(std::nullopt)); }, true,
         std::nullopt, std::nullopt},
        {"QuickActionWhosePathIsNoTextOpensNothing", nullptr,
         [](platform::ui::Application& app) { return app.performShortcut(quickAction(platform::AnyValue(std::int64_t{7}))); },
         true, std::nullopt, std::nullopt},
        {"QuickActionWithEmptyPathOpensNothing", nullptr,
         [](platform::ui::Application& app) { return app.performShortcut(quickAction(platform::AnyValue(""))); }, true,
         std::nullopt, std::nullopt},
    };
}

class DelegateUrlTest : public AppTest, public ::testing::WithParamInterface<UrlCase> {};

// Each row runs against a fresh delegate in a fixed order: prepare, subscribe, act, look at once,
// let the background work finish, look again. The first look must come before any pumping, or a
// late answer could not be told from an immediate one.
TEST_P(DelegateUrlTest, EndsInOnePendingDeepLinkOrNone) {
    const auto& c = GetParam();
    if (c.arrange)
        c.arrange(*provider_->manager);
    // The delegate is built on the same provider whose manager was just arranged, so a row's
    // hand-back settings reach it.
    auto delegate = std::make_shared<tovix::AppDelegate>(provider_);
    auto app = platform::ui::Application::shared();
    app->setDelegate(delegate);
    auto coordinator = delegate->appCoordinator();
    auto offMain = std::make_shared<std::atomic<int>>(0);
    // Counts deliveries made off the main thread. The counter is atomic and shared with the
    // closure because a wrong delivery would come from another thread; the sink is kept in a
    // variable so that the subscription lasts to the end of the test.
    auto sink = coordinator->deepLinkURL.publisher().sink([offMain](const std::optional<platform::Url>&) {
        if (!platform::dispatch::isMainThread())
            ++*offMain;
    });

    EXPECT_EQ(c.act(*app), c.answer);
    auto now = coordinator->deepLinkURL.get();
    EXPECT_EQ(now ? std::optional<std::string>(now->absoluteString()) : std::nullopt, c.deepLinkAtOnce);

    // The order matters: the callbacks finish first, then the main queue is drained. Pumping first
    // could miss work that a callback posts to the main queue afterwards.
    DynamicLinks::shared().waitForCallbacks();
    runUntilIdle();
    auto later = coordinator->deepLinkURL.get();
    EXPECT_EQ(later ? std::optional<std::string>(later->absoluteString()) : std::nullopt,
              c.deepLinkLater ? c.deepLinkLater : c.deepLinkAtOnce);
    EXPECT_EQ(offMain->load(), 0) << "deep-link state is written on the main thread only";
    // The application object is shared, so the delegate is taken off before the next test installs
    // its own.
    app->setDelegate(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Delegate, DelegateUrlTest, ::testing::ValuesIn(urlCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// The reset is published before the URL, so a subscriber that gets the URL finds the rest written.
TEST_F(AppTest, SetDeepLinkWritesOptionsAndResetsBeforePublishingTheUrl) {
    auto coordinator = makeCoordinator();
    // Both values start out set, so the reset is visible: without this, "gate=0 last=none" would
    // hold even if nothing had been cleared.
    coordinator->lastEligibleDeepLink = tovix::VelkLink("/show/old");
    coordinator->didSelectSubprofileForDeepLink.set(true);
    std::vector<std::string> seen;
    auto sink = coordinator->deepLinkURL.publisher().sink([&](const std::optional<platform::Url>& url) {
        if (!url)
            return;
        // The other fields are read during the delivery. Reading them after setDeepLinkURL returns
        // would not show whether they were written before the URL was published.
        seen.push_back(url->absoluteString() + " gate=" + (coordinator->didSelectSubprofileForDeepLink.get() ? "1" : "0") +
                       " last=" + (coordinator->lastEligibleDeepLink ? "set" : "none") +
                       " options=" + (coordinator->launchOptions ? "set" : "none"));
    });
    platform::AnyMap options;
    options.set("launchOptions.sourceApplication", "mail");
    coordinator->setDeepLinkURL(url("tovix://show/new"), options);
    // The gate went from 1 to 0, the last link from set to none, and the options are already
    // there. A single entry also shows that the URL was published once.
    EXPECT_EQ(seen, (std::vector<std::string>{"tovix://show/new gate=0 last=none options=set"}));
}

TEST(QuickActionUrl, ReadsOnlyATextPath) {
    EXPECT_EQ(tovix::AppDelegate::asURL(quickAction(platform::AnyValue("tovix://show/a")))->absoluteString(),
              "tovix://show/a");
    // Three ways to have no usable path, each giving no URL: the key is absent, the value is not
    // text, or the text is empty.
    EXPECT_FALSE(tovix::AppDelegate::asURL(quickAction(std::nullopt)));
    EXPECT_FALSE(tovix::AppDelegate::asURL(quickAction(platform::AnyValue(true))));
    EXPECT_FALSE(tovix::AppDelegate::asURL(quickAction(platform::AnyValue(""))));
}

} // namespace
} // namespace apptest
