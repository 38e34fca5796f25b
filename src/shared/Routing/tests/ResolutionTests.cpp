/*
 * Checks how the text of a link becomes a screen type. Table rows go through the synchronous
 * resolver on a worker thread, with a loopback server in place of the remap service, so that both
 * the result and the number of requests can be compared. Further tests cover the fallback map, the
 * remap answer, the ten-second wait under a manual clock, the asynchronous call with its kept
 * answers, and the host comparison. The last groups turn resolved screens into sub-profile
 * destinations and landing screens into screen types.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "src/shared/Routing/SubprofileRouting.hpp"
#include "src/shared/Routing/tests/RoutingTestSupport.hpp"
#include "testing/LoopbackServer.hpp"
#include "testing/MainQueuePump.hpp"

using tovix::VelkLink;
using tovix::VelkScreenType;
using S = VelkScreenType;
using Opt = std::optional<VelkScreenType>;

namespace {

// expected and remaps are independent of each other. productHostRemaps makes a request, gets the
// 404 and still ends at webExternal, while notAUrl gives none without asking the server.
struct ResolveCase {
    // Also serves as the GoogleTest parameter name, so it must be unique in the table and hold
    // just letters, digits and underscores.
    std::string name;
    // One leading slash is optional: show/garden and /show/garden give the same screen, but
    // //show/garden gives none and makes no request.
    std::string path;
    // Some actions need a payload of the right kind. /subprofile-edit gives a screen with a boxed
    // sub-profile and none without a payload; /subprofile-name-input with a bool gives none. In
    // neither failing case is the server asked.
    std::optional<platform::AnyValue> userInfo;
    bool external = false;
    // Left empty when the link names no screen. That alone does not tell whether the server was
    // asked, which is why the request count is compared too.
    Opt expected;
    // Whether one remap request reaches the server.
    bool remaps = false;
};
void PrintTo(const ResolveCase& c, std::ostream* os) {
    *os << c.name;
}

// Synchronous resolution that may remap runs off the main thread (on main it never waits).
template <typename F> Opt offMain(F&& resolve) {
    // The worker writes to this local by reference. Joining before the return keeps the reference
    // valid and makes the write visible here.
    Opt result;
    std::thread worker([&] { result = resolve(); });
    worker.join();
    return result;
}

// Doubles as a payload of the wrong kind: whosWatchingWithoutFlag passes it where a bool is needed
// and expects none.
std::optional<platform::AnyValue> ref() {
    return platform::AnyValue::box(routingtest::referrer());
}

// Every request answers 404: a remap attempt shows up as a request and resolves to none.
class Resolution : public testing::TestWithParam<ResolveCase> {
protected:
    // The address comes from the running server object, so it can be filled in only once the
    // fixture has been built.
    void SetUp() override { resolver.remapBase = server.baseURL(); }
    // Declared ahead of the resolver, so it is destroyed after it. Each test gets a new fixture,
    // and the request count starts again at zero.
    testing::LoopbackServer server;
    routingtest::TestResolver resolver;
};

} // namespace

TEST_P(Resolution, FollowsTheActionTable) {
    const auto& c = GetParam();
    VelkLink link(c.path, std::nullopt, std::nullopt, std::nullopt, c.userInfo);
    // Remapping is allowed for every row, so a count of 0 below means that the link did not need
    // it and not that it was switched off.
    EXPECT_EQ(offMain([&] { return resolver.resolveLinkToScreenType(link, true, c.external); }), c.expected);
    // The exact count works both ways: a stray request fails a row that expects 0, and a repeated
    // one fails a row that expects 1.
    EXPECT_EQ(server.requestCount(), c.remaps ? 1u : 0u);
}

// Shared by the rows that spell the same link in different ways, with no query and no payload.
const auto garden = S::show({"garden"});

INSTANTIATE_TEST_SUITE_P(
    Table, Resolution,
    testing::Values(
        ResolveCase{"empty", "", {}, false, {}},
        ResolveCase{"barePathWithSlash", "/show/garden", {}, false, garden},
        ResolveCase{"barePath", "show/garden", {}, false, garden},
        ResolveCase{"appScheme", "tovix://show/garden", {}, false, garden},
        ResolveCase{"upperCase", "TOVIX://Show/Garden", {}, false, S::show({"Garden"})},
        ResolveCase{"onlyOneSlashDropped", "//show/garden", {}, false, {}, false},
        ResolveCase{"webLinkWithQuery",
                    "https://www.tovix.test/show/garden?x=1",
                    {},
                    false,
                    S::show({"garden"}, "x=1")},
        ResolveCase{"webRoot", "https://www.tovix.test/", {}, false, S::home()},
        ResolveCase{"webNoPath", "http://www.tovix.test", {}, false, S::home()},
        ResolveCase{"homeKeepsCase", "tovix://home/garden/Rec7", {}, false, S::home("garden", "Rec7")},
        ResolveCase{
            "homeKeepsQuery", "tovix://home/garden/Rec7?x=1", {}, false, S::home("garden", "Rec7?x=1")},
        ResolveCase{"homeThree", "tovix://home/a/b/c", {}, false, S::home()},
        ResolveCase{"video", "tovix://video/ZW1234A001S00?play=1&resumeTime=30", ref(), false,
                    S::player("ZW1234A001S00", "play=1&resumetime=30", routingtest::referrer())},
        ResolveCase{"videoTwoComponents", "tovix://video/a/b", {}, false, {}, true},
        ResolveCase{"showReferrer", "/show/garden", ref(), false,
                    S::show({"garden"}, {}, routingtest::referrer())},
        ResolveCase{"showVideoInside",
                    "tovix://show/garden/video/zw1",
                    {},
                    false,
                    S::show({"garden", "video", "zw1"})},
        ResolveCase{"showVideoExternal", "tovix://show/garden/video/zw1", ref(), true,
                    S::player("zw1", {}, routingtest::referrer())},
        ResolveCase{"showOneExternal", "tovix://show/video", {}, true, S::show({"video"})},
        ResolveCase{"webShowVideoExternal",
                    "https://www.tovix.test/show/garden/video/ZW1001B001S00",
                    {},
                    true,
                    S::player("ZW1001B001S00", {})},
        ResolveCase{"showsCc",
                    "tovix://shows/cc",
                    {},
                    false,
                    S::showIndexAZ(tovix::VelkShowIndexAZType::closedCaptions)},
        ResolveCase{"showsAd",
                    "tovix://shows/ad",
                    {},
                    false,
                    S::showIndexAZ(tovix::VelkShowIndexAZType::allPrograms)},
        ResolveCase{
            "shows", "tovix://shows", {}, false, S::showIndexAZ(tovix::VelkShowIndexAZType::allPrograms)},
        ResolveCase{"supportOne", "tovix://support/a", {}, false, {}, true},
        ResolveCase{"supportTwo", "tovix://support/a/b", {}, false, S::support({"a", "b"})},
        ResolveCase{"signupPrompt",
                    "tovix://signup-prompt",
                    {},
                    false,
                    S::signUpPrompt(tovix::VelkSignUpPromptType::onboarding)},
        ResolveCase{"signupOther",
                    "tovix://signup-prompt/other",
                    {},
                    false,
                    S::signUpPrompt(tovix::VelkSignUpPromptType::onboarding)},
        ResolveCase{"signupWatchlist",
                    "/signup-prompt/add-to-watchlist",
                    {},
                    false,
                    S::signUpPrompt(tovix::VelkSignUpPromptType::addToWatchlist)},
        ResolveCase{"userWatched",
                    "tovix://user/watchlist/watched",
                    {},
                    false,
                    S::watchlist(tovix::VelkWatchListType::viewingHistory)},
        ResolveCase{"userWatchlist",
                    "tovix://user/watchlist",
                    {},
                    false,
                    S::watchlist(tovix::VelkWatchListType::watchlist)},
        ResolveCase{"savedWatchlist",
                    "tovix://saved/watchlist",
                    {},
                    false,
                    S::watchlist(tovix::VelkWatchListType::watchlist)},
        ResolveCase{"historyVideo",
                    "tovix://history/video",
                    {},
                    false,
                    S::watchlist(tovix::VelkWatchListType::viewingHistory)},
        ResolveCase{"userAlone", "tovix://user", {}, false, {}, true},
        ResolveCase{"channel", "/channel/ABC", {}, false, S::channel("ABC")},
        // Only the action word and the table's own words are matched in any case; the values keep theirs.
        ResolveCase{"mixedCaseVideo", "Tovix://VIDEO/Zw1001b001S00", {}, false, S::player("Zw1001b001S00")},
        ResolveCase{"showVideoWordInCapitals",
                    "tovix://show/Garden/VIDEO/ZW1001B001S00",
                    {},
                    true,
                    S::player("ZW1001B001S00")},
        ResolveCase{"webActionInCapitals",
                    "https://WWW.TOVIX.TEST/SHOW/garden/video/ZW1001B001S00",
                    {},
                    true,
                    S::player("ZW1001B001S00")},
        ResolveCase{"wordsOfTheTableInCapitals",
                    "tovix://USER/WATCHLIST/Watched",
                    {},
                    false,
                    S::watchlist(tovix::VelkWatchListType::viewingHistory)},
        ResolveCase{"queryReadInLowerCase",
                    "tovix://video/ZW1?Play=1&ResumeTime=30",
                    {},
                    false,
                    S::player("ZW1", "play=1&resumetime=30")},
        ResolveCase{"category", "/category/drama", {}, false, S::category("drama")},
        ResolveCase{"collection", "/collection/c1", {}, false, S::collection("c1")},
        ResolveCase{"simpleRows", "/search", {}, false, S::search()},
        ResolveCase{"splash", "/splash_screen", {}, false, S::splash()},
        ResolveCase{"settings", "/settings", {}, false, S::settings()},
        ResolveCase{"moreApps", "/more-velk", {}, false, S::velkApps()},
        ResolveCase{"continueWatching", "/continue-watching", {}, false, S::continueWatching()},
        ResolveCase{"loginUplift", "loginuplift", {}, false, S::loginUplift()},
        ResolveCase{"whosWatching", "subprofilewhoswatching", platform::AnyValue(true), false,
                    S::subprofileWhosWatching(true)},
        ResolveCase{"subprofileWithoutInfo", "/subprofile-edit", {}, false, {}, false},
        ResolveCase{
            "subprofileWrongInfo", "/subprofile-name-input", platform::AnyValue(true), false, {}, false},
        ResolveCase{"whosWatchingWithoutFlag", "subprofilewhoswatching", ref(), false, {}, false},
        ResolveCase{"subprofileEdit", "/subprofile-edit",
                    platform::AnyValue::box(routingtest::subprofile("u1")), false,
                    S::subprofileEdit(routingtest::subprofile("u1"))},
        ResolveCase{"generatedPlayerLink", "/videos/zw1", {}, false, {}, true},
        ResolveCase{"otherWebHost",
                    "https://example.org/a?b=1",
                    {},
                    false,
                    S::webExternal(*platform::Url::parse("https://example.org/a?b=1"))},
        ResolveCase{"productHostRemaps",
                    "https://shop.www.tovix.test/item",
                    {},
                    false,
                    S::webExternal(*platform::Url::parse("https://shop.www.tovix.test/item")),
                    true},
        ResolveCase{"lookalikeHostIsNotRemapped",
                    "https://watch.www.tovix.test.evil.example/item",
                    {},
                    false,
                    S::webExternal(*platform::Url::parse("https://watch.www.tovix.test.evil.example/item")),
                    false},
        ResolveCase{"notAUrl", "tovix://show/a b", {}, false, {}, false},
        // Other schemes name no screen and make no request.
        ResolveCase{"fileScheme", "file:///etc/passwd", {}, false, {}, false},
        ResolveCase{"fileSchemeExternal", "file:///etc/passwd", {}, true, {}, false},
        ResolveCase{"ftpScheme", "ftp://tovix.example/show/garden", {}, false, {}, false},
        ResolveCase{"javascriptScheme", "javascript:alert(1)", {}, false, {}, false},
        ResolveCase{"dataScheme", "data:text/html,hi", {}, false, {}, false},
        ResolveCase{"mixedCaseFileScheme", "FILE:/etc/passwd", {}, false, {}, false}),
    [](const auto& info) { return info.param.name; });

// In an app link the action sits where a web address has its host; in a web link of the product it
// is the first path component. Both forms therefore split into "show" and the rest.
TEST(ResolutionDetails, SplitsActionAndComponents) {
    routingtest::TestResolver r;
    using AC = tovix::VelkScreenTypeResolver::ActionComponents;
    EXPECT_EQ(r.actionWithComponentsFrom(*platform::Url::parse("tovix://show/garden/extra")),
              (AC{"show", {"garden", "extra"}}));
    // An action with nothing after it gives an empty component list, not a missing result.
    EXPECT_EQ(r.actionWithComponentsFrom(*platform::Url::parse("tovix://home")), (AC{"home", {}}));
    EXPECT_EQ(r.actionWithComponentsFrom(*platform::Url::parse("https://www.tovix.test/show/garden")),
              (AC{"show", {"garden"}}));
    // Scheme and host must both fit: another host over https gives nothing, and neither does the
    // product's host over ftp.
    EXPECT_FALSE(r.actionWithComponentsFrom(*platform::Url::parse("https://example.org/show/garden")));
    EXPECT_FALSE(r.actionWithComponentsFrom(*platform::Url::parse("ftp://www.tovix.test/show")));
    EXPECT_TRUE(
        tovix::VelkScreenTypeResolver::pathStartsWithProtocolScheme("HTTPS://x", {"tovix://", "https://"}));
    EXPECT_FALSE(
        tovix::VelkScreenTypeResolver::pathStartsWithProtocolScheme("/show", {"tovix://", "https://"}));
}

TEST(ResolutionFallback, ReplacementStandsForTheWholeLink) {
    routingtest::TestResolver r;
    r.fallback = {{"promo", "/show/garden"}};
    // The entry is found by the action word "promo" alone. The rest, x/y?q=1, is dropped and not
    // added to the replacement. The map yields a screen here, so the call needs no server and can
    // run on this thread.
    EXPECT_EQ(r.resolveLinkToScreenType(VelkLink("tovix://promo/x/y?q=1")), S::show({"garden"}));
    // A condition that fails falls through to the default row, and so to the map.
    r.fallback = {{"video", "/search"}};
    // video takes one component, so a/b fails its condition, and the entry for "video" then leads
    // to the search screen.
    EXPECT_EQ(r.resolveLinkToScreenType(VelkLink("tovix://video/a/b")), S::search());
}

TEST(ResolutionFallback, ChainsAndSelfReferencesEnd) {
    testing::LoopbackServer server;
    routingtest::TestResolver r;
    r.remapBase = server.baseURL();
    // The first entry names itself. The other two form a chain that would reach the garden show if
    // replacements were looked up in the map again.
    r.fallback = {{"loop", "/loop"}, {"first", "/second"}, {"second", "/show/garden"}};
    // The replacement is resolved without the map: it ends at its own remap step (404), then
    // the original link takes its remap step. Two requests each, and both end.
    EXPECT_EQ(offMain([&] { return r.resolveLinkToScreenType(VelkLink("/loop")); }), std::nullopt);
    // /second has an entry of its own, yet it is not consulted, so the chain stops after one step
    // and the result is none.
    EXPECT_EQ(offMain([&] { return r.resolveLinkToScreenType(VelkLink("/first")); }), std::nullopt);
    // Two links with two requests each make 4. A higher count would mean that a replacement had
    // gone round again.
    EXPECT_EQ(server.requestCount(), 4u);
}

TEST(ResolutionFallback, ReplacementKeepsTheCallersRemappingChoice) {
    testing::LoopbackServer server;
    routingtest::TestResolver r;
    r.remapBase = server.baseURL();
    // The replacement is itself an unknown link, so it would reach the remap step if the caller's
    // choice were not passed along.
    r.fallback = {{"promo", "tovix://unknown/x"}};
    // With false, neither the replacement nor the original link may ask the server.
    EXPECT_EQ(offMain([&] { return r.resolveLinkToScreenType(VelkLink("/promo"), false); }), std::nullopt);
    EXPECT_EQ(server.requestCount(), 0u);
    // With remapping: the replacement's request, then the original link's.
    EXPECT_EQ(offMain([&] { return r.resolveLinkToScreenType(VelkLink("/promo"), true); }), std::nullopt);
    EXPECT_EQ(server.requestCount(), 2u);
}

TEST(ResolutionFallback, NoRequestWithoutRemapping) {
    testing::LoopbackServer server;
    routingtest::TestResolver r;
    r.remapBase = server.baseURL();
    // An unknown app link can be settled only by a remap answer, so with remapping off it gives
    // none.
    EXPECT_EQ(offMain([&] { return r.resolveLinkToScreenType(VelkLink("tovix://unknown/x"), false); }), std::nullopt);
    // A web address of another site is a screen in its own right and comes out the same with
    // remapping off.
    EXPECT_EQ(offMain([&] { return r.resolveLinkToScreenType(VelkLink("https://other.tovix.example/x"), false); }),
              S::webExternal(*platform::Url::parse("https://other.tovix.example/x")));
    EXPECT_EQ(server.requestCount(), 0u);
}

namespace {
// Both texts go into the JSON unescaped, so they must not contain quotes or backslashes. The api
// link is fixed; the tests expect the deeplink to be the one that is followed.
std::string remapBody(const std::string& status, const std::string& deeplink) {
    return R"({"status":")" + status + R"(","_links":{"api":{"href":"/v2/x"},"deeplink":{"href":")" +
           deeplink + R"("}}})";
}
} // namespace

// Holds the same pair as Resolution, but these tests script answers for the paths they care about.
class Remapping : public testing::Test {
protected:
    void SetUp() override { resolver.remapBase = server.baseURL(); }
    testing::LoopbackServer server;
    routingtest::TestResolver resolver;
};

TEST_F(Remapping, OkAnswerIsResolvedWithoutRemapping) {
    // The request path is the link's path placed after /v2/remap. The route names no query, yet it
    // also answers the request that carries one.
    server.route("GET", "/v2/remap/videos/zw1",
                 testing::ScriptedResponse::text(200, remapBody("ok", "/show/garden"))
                     .header("Content-Type", "application/json"));
    EXPECT_EQ(offMain([&] { return resolver.resolveLinkToScreenType(VelkLink("/videos/zw1?a=1&B=2")); }), S::show({"garden"}));
    // Stops the test when the count is wrong, because the first request is indexed next.
    ASSERT_EQ(server.requestCount(), 1u);
    const auto request = server.requests()[0];
    EXPECT_EQ(request.method, "GET");
    // The link was lower-cased before the table; the remap step gets the text as received.
    EXPECT_EQ(request.query, std::optional<std::string>("a=1&B=2"));
}

// The answer's link is resolved with remapping off. If it were allowed, /unknown/thing would cause
// a second request and the count would be 2.
TEST_F(Remapping, OkAnswerNamingAnotherUnknownLinkMakesNoSecondRequest) {
    server.route("GET", "/v2/remap/videos/zw1",
                 testing::ScriptedResponse::text(200, remapBody("ok", "/unknown/thing")));
    EXPECT_EQ(offMain([&] { return resolver.resolveLinkToScreenType(VelkLink("/videos/zw1")); }), std::nullopt);
    EXPECT_EQ(server.requestCount(), 1u);
}

// Covers a remap answer and a fallback entry together: /videos/zw1 is answered with /promo, which
// the map turns into another unknown link.
TEST_F(Remapping, AnswerReachingAFallbackEntryMakesNoSecondRemapOnTheDeliveryQueue) {
    // The answer's link has no row; its fallback entry names another unknown link. Resolved with
    // remapping allowed, that would wait on the delivery queue for an answer only it delivers.
    resolver.fallback = {{"promo", "tovix://unknown/x"}};
    server.route("GET", "/v2/remap/videos/zw1",
                 testing::ScriptedResponse::text(200, remapBody("ok", "/promo")));
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(offMain([&] { return resolver.resolveLinkToScreenType(VelkLink("/videos/zw1")); }), std::nullopt);
    // Measured in real time. The remap wait lasts up to ten seconds, so finishing in under five
    // shows that no wait ran to its end.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_EQ(server.requestCount(), 1u);
}

// foo is not an action of the table, so the link goes to the remap step. Its path /foo/bar is sent
// as /v2/remap/foo/bar, without the news host in it.
TEST_F(Remapping, WebLinkOfAProductHostSendsItsPath) {
    server.route("GET", "/v2/remap/foo/bar",
                 testing::ScriptedResponse::text(200, remapBody("ok", "/search")));
    EXPECT_EQ(offMain([&] { return resolver.resolveLinkToScreenType(VelkLink("https://news.www.tovix.test/foo/bar")); }),
              S::search());
}

// An HTTP 200 is not enough. With a body status other than "ok" the deeplink is ignored, although
// /search would resolve. The count of 2 shows one request for each link and no retry after the
// 500.
TEST_F(Remapping, OtherStatusOrServerErrorGivesNone) {
    server.route("GET", "/v2/remap/videos/a",
                 testing::ScriptedResponse::text(200, remapBody("error", "/search")));
    server.route("GET", "/v2/remap/videos/b", testing::ScriptedResponse::text(500, "{}"));
    EXPECT_EQ(offMain([&] { return resolver.resolveLinkToScreenType(VelkLink("/videos/a")); }), std::nullopt);
    EXPECT_EQ(offMain([&] { return resolver.resolveLinkToScreenType(VelkLink("/videos/b")); }), std::nullopt);
    EXPECT_EQ(server.requestCount(), 2u);
}

// A ".." component stops the link before a request is made, whether written plainly or as %2e%2e.
// Otherwise the request path could climb out of the /v2/remap prefix.
TEST_F(Remapping, UnsafePathMakesNoRequest) {
    EXPECT_EQ(offMain([&] { return resolver.resolveLinkToScreenType(VelkLink("tovix://videos/../../admin")); }), std::nullopt);
    EXPECT_EQ(offMain([&] { return resolver.resolveLinkToScreenType(VelkLink("tovix://videos/%2e%2e/admin")); }), std::nullopt);
    EXPECT_EQ(server.requestCount(), 0u);
}

// Built on the main queue fixture so that time moves by advance() and the ten seconds need not
// pass for real.
class RemapTimeout : public testing::MainQueueTest {};

TEST_F(RemapTimeout, NoAnswerWithinTenSecondsGivesNoneAndALateAnswerWritesNothing) {
    testing::LoopbackServer server;
    routingtest::TestResolver resolver;
    resolver.remapBase = server.baseURL();
    auto body = remapBody("ok", "/search");
    testing::ScriptedResponse slow = testing::ScriptedResponse::text(200, body);
    // Longer than the ten-second limit and than the 10.1 seconds advanced below, so the answer
    // stays held until the test releases it.
    slow.delay = 30;
    server.route("GET", "/v2/remap/videos/zw1", slow);

    // Atomic because this thread reads it while the caller is still running. result can be a plain
    // variable, since it is read only after the join.
    std::atomic<bool> done{false};
    // Starts as a real screen, so finding none at the end proves that the call wrote its result.
    Opt result = S::home();
    std::thread caller([&] {
        result = resolver.resolveLinkToScreenType(VelkLink("/videos/zw1"));
        done = true;
    });
    // Makes sure the request is under way before the clock is moved; otherwise the time could pass
    // before the wait had begun.
    ASSERT_TRUE(server.waitForRequests(1));
    // 9.9 seconds is just short of the limit, and the further 0.2 makes 10.1, just past it. The
    // two checks pin the limit between those values.
    advance(9.9);
    EXPECT_FALSE(done.load());
    advance(0.2);
    caller.join();
    EXPECT_EQ(result, std::nullopt);
    // The answer arrives after the caller has returned; it must change nothing.
    server.releaseDelayed();
}

// One opening, one request: the link is resolved asynchronously while the main queue goes on
// (the manual clock advances with the answer held), and the later steps read the kept answer.
class AsyncResolution : public testing::MainQueueTest {
protected:
    void SetUp() override {
        // This override replaces the base's SetUp, so the base version has to be called by hand.
        MainQueueTest::SetUp();
        resolver->remapBase = server.baseURL();
    }
    // done is kept apart from screen because an empty screen is a valid final answer and would
    // otherwise look like a call still waiting.
    struct Outcome {
        bool done = false;
        Opt screen;
    };
    // Starts a new opening with remapping allowed. The callback shares ownership of the outcome,
    // so one that runs after the test has let go of it still writes to live memory. The last
    // argument of the call is left at its default, which asks the server anew.
    std::shared_ptr<Outcome> open(const std::string& path, bool external = true) {
        auto outcome = std::make_shared<Outcome>();
        resolver->resolveLinkToScreenTypeAsync(VelkLink(path), true, external, [outcome](Opt screen) {
            outcome->done = true;
            outcome->screen = std::move(screen);
        });
        return outcome;
    }
    testing::LoopbackServer server;
    // Held by shared_ptr because makeSubprofileLinkResolver takes one; the fixture and that
    // function then use the same object and the same kept answers.
    std::shared_ptr<routingtest::TestResolver> resolver = std::make_shared<routingtest::TestResolver>();
};

TEST_F(AsyncResolution, AHeldRemapLeavesTheMainQueueFreeAndIsAskedOnce) {
    testing::ScriptedResponse held = testing::ScriptedResponse::text(200, remapBody("ok", "/search"));
    held.delay = 30;
    server.route("GET", "/v2/remap/videos/held", held);
    auto outcome = open("tovix://videos/held");
    ASSERT_TRUE(server.waitForRequests(1));
    // Five seconds is inside the ten-second limit, so the opening must still be waiting and not
    // have given up.
    advance(5);
    EXPECT_FALSE(outcome->done);
    server.releaseDelayed();
    ASSERT_TRUE(runUntil([&] { return outcome->done; }));
    EXPECT_EQ(outcome->screen, S::search());
    // The later steps of the opening, on main and elsewhere, read the kept answer.
    EXPECT_EQ(resolver->resolveLinkToScreenType(VelkLink("tovix://videos/held")), S::search());
    // The kept answer belongs to the link and does not depend on the external flag, which is true
    // here and left at its default in the call above.
    EXPECT_EQ(offMain([&] { return resolver->resolveLinkToScreenType(VelkLink("tovix://videos/held"), true, true); }),
              S::search());
    // Built over the same resolver object, so it finds the kept answer as well and adds no request
    // to the count below.
    auto subprofiles = tovix::makeSubprofileLinkResolver(resolver);
    ASSERT_TRUE(subprofiles("tovix://videos/held"));
    EXPECT_EQ(server.requestCount(), 1u);
}

// A later step of an opening (routing) reads the kept answer at once; a new opening asks afresh.
TEST_F(AsyncResolution, ALaterStepReadsTheKeptAnswerAndANewOpeningAsksAgain) {
    server.route("GET", "/v2/remap/videos/kept", testing::ScriptedResponse::text(200, remapBody("ok", "/search")));
    auto first = open("tovix://videos/kept");
    ASSERT_TRUE(runUntil([&] { return first->done; }));
    EXPECT_EQ(first->screen, S::search());
    Opt later;
    bool laterDone = false;
    // The callback may capture locals by reference here because with reuse it is expected to run
    // before the call returns.
    resolver->resolveLinkToScreenTypeAsync(
        VelkLink("tovix://videos/kept"), true, false,
        [&](Opt screen) {
            laterDone = true;
            later = std::move(screen);
        },
        tovix::VelkScreenTypeResolver::KeptAnswers::reuse);
    // Checked without running the main queue in between, which proves that the callback came at
    // once.
    EXPECT_TRUE(laterDone);
    EXPECT_EQ(later, S::search());
    EXPECT_EQ(server.requestCount(), 1u);
    // The same link opened without reuse goes back to the server, which brings the count to 2.
    auto again = open("tovix://videos/kept");
    ASSERT_TRUE(runUntil([&] { return again->done; }));
    EXPECT_EQ(server.requestCount(), 2u);
}

TEST_F(AsyncResolution, NoAnswerWithinTenSecondsGivesNone) {
    testing::ScriptedResponse held = testing::ScriptedResponse::text(200, remapBody("ok", "/search"));
    held.delay = 30;
    server.route("GET", "/v2/remap/videos/late", held);
    auto outcome = open("tovix://videos/late");
    ASSERT_TRUE(server.waitForRequests(1));
    advance(9.9);
    EXPECT_FALSE(outcome->done);
    advance(0.2);
    // There is no runUntil here: advancing past the limit must itself deliver the result on this
    // thread.
    ASSERT_TRUE(outcome->done);
    EXPECT_EQ(outcome->screen, std::nullopt);
    // The kept answer is the wait's none; the answer arriving after it writes nothing.
    EXPECT_EQ(resolver->resolveLinkToScreenType(VelkLink("tovix://videos/late")), std::nullopt);
    server.releaseDelayed();
}

TEST_F(AsyncResolution, LinksThatNeedNoAnswerAreResolvedAtOnceWithoutARequest) {
    // The last four rows use schemes that name no screen. open() passes external as true by
    // default, and that does not change their result.
    const std::vector<std::pair<std::string, Opt>> rows = {
        {"tovix://show/garden", S::show({"garden"})},
        {"file:///etc/passwd", std::nullopt},
        {"ftp://tovix.example/show/garden", std::nullopt},
        {"javascript:alert(1)", std::nullopt},
        {"data:text/html,hi", std::nullopt},
    };
    for (const auto& [path, expected] : rows) {
        auto outcome = open(path);
        // The main queue is not run after open(), so the callback must have been called inside it.
        // The path is printed because the rows share one test.
        EXPECT_TRUE(outcome->done) << path;
        EXPECT_EQ(outcome->screen, expected) << path;
    }
    EXPECT_EQ(server.requestCount(), 0u);
}

// Called directly on the test's own thread and not through offMain. With no kept answer to read,
// the call gives none and does not even send a request. In the held-remap test the same call finds
// a kept answer and returns the search screen.
TEST_F(AsyncResolution, OnTheMainThreadAnUnansweredLinkNeverWaits) {
    testing::ScriptedResponse held = testing::ScriptedResponse::text(200, remapBody("ok", "/search"));
    held.delay = 30;
    server.route("GET", "/v2/remap/videos/never", held);
    EXPECT_EQ(resolver->resolveLinkToScreenType(VelkLink("tovix://videos/never")), std::nullopt);
    EXPECT_EQ(server.requestCount(), 0u);
}

// Only the product host and its subdomains are the product's: a lookalike is another site.
struct HostCase {
    const char* name;
    const char* host;
    bool product;
};
void PrintTo(const HostCase& c, std::ostream* os) {
    *os << c.name;
}
class ProductHost : public ::testing::TestWithParam<HostCase> {};

TEST_P(ProductHost, IsTheHostOrEndsWithADotAndIt) {
    const auto& c = GetParam();
    EXPECT_EQ(tovix::VelkScreenTypeResolver::isProductHost(c.host, "www.tovix.test"), c.product);
    // A lookalike's web address is no screen of ours: it opens in the browser, never remapped.
    auto resolved = routingtest::TestResolver().resolveLinkToScreenType(
        tovix::VelkLink(std::string("https://") + c.host + "/show/garden"), true, true);
    // Both kinds of host resolve to some screen, so the kind has to be compared next.
    ASSERT_TRUE(resolved);
    // /show/garden on the product's host or a subdomain is read through the table and gives the
    // show. On another host the whole address becomes an external web screen. The kind is printed
    // as a number on failure.
    EXPECT_EQ(resolved->is(tovix::VelkScreenType::Case::show), c.product) << static_cast<int>(resolved->kind());
}

INSTANTIATE_TEST_SUITE_P(Hosts, ProductHost,
                         ::testing::Values(HostCase{"TheProductHost", "www.tovix.test", true},
                                           HostCase{"InAnyCase", "WWW.Tovix.Test", true},
                                           HostCase{"ASubdomain", "m.www.tovix.test", true},
                                           HostCase{"ALookalikeAround", "watch.www.tovix.test.evil.example", false},
                                           HostCase{"ALookalikePrefix", "evilwww.tovix.test", false},
                                           HostCase{"AnotherHost", "example.org", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The app's resolver answers every kind the sub-profile manager tells apart; the main menu's
// custom-event values read the same mapping (subprofileLinkDestination).
struct DestinationCase {
    const char* name;
    const char* path;
    std::optional<tovix::SubprofileLinkDestination::Kind> kind; // none: resolves to no screen
    // Rows that leave this out expect an empty id. Shows do so as well, because their slug travels
    // in showId.
    std::string id = {};
    // True for /show/garden/series/2 and false for /show/garden/extra: a further component alone
    // is not enough.
    bool hasShowIds = false;
};
void PrintTo(const DestinationCase& c, std::ostream* os) {
    *os << c.name;
}
class SubprofileDestinations : public ::testing::TestWithParam<DestinationCase> {};

// Goes two ways for one path: through the sub-profile resolver, and through a plain resolution
// whose screen is then mapped by subprofileLinkDestination. Both must agree on the kind.
TEST_P(SubprofileDestinations, ResolverGivesTheKindsEligibilityTellsApart) {
    const auto& c = GetParam();
    auto resolver = tovix::makeSubprofileLinkResolver(std::make_shared<routingtest::TestResolver>());
    auto destination = resolver(c.path);
    // The row without a kind is /subprofile-edit, which needs a sub-profile as payload. A bare
    // path cannot carry one, so there is no screen and no destination.
    if (!c.kind) {
        EXPECT_FALSE(destination);
        return;
    }
    ASSERT_TRUE(destination);
    EXPECT_EQ(destination->kind, *c.kind);
    EXPECT_EQ(destination->id, c.id);
    EXPECT_EQ(destination->hasShowIds, c.hasShowIds);
    // Uses a new resolver, so nothing kept by the first one can influence this result.
    auto screenType = routingtest::TestResolver().resolveLinkToScreenType(tovix::VelkLink(c.path));
    ASSERT_TRUE(screenType);
    EXPECT_EQ(tovix::subprofileLinkDestination(*screenType).kind, *c.kind);
}

using DK = tovix::SubprofileLinkDestination::Kind;
// "other" is not the same as no destination: /settings resolves to a screen that has no kind of
// its own, while the last row resolves to nothing. /home/preschool still counts as home.
INSTANTIATE_TEST_SUITE_P(
    Kinds, SubprofileDestinations,
    ::testing::Values(DestinationCase{"Channel", "/channel/velk4kids", DK::channel, "velk4kids"},
                      DestinationCase{"Player", "/video/ZW1", DK::player, "ZW1"},
                      DestinationCase{"ShowWithIds", "/show/garden/series/2", DK::show, "", true},
                      DestinationCase{"ShowWithoutIds", "/show/garden/extra", DK::show},
                      DestinationCase{"Search", "/search", DK::search},
                      DestinationCase{"Home", "/home", DK::home},
                      DestinationCase{"HomeCategory", "/home/preschool", DK::home},
                      DestinationCase{"Watchlist", "/saved/watchlist", DK::watchlist},
                      DestinationCase{"ViewingHistory", "/history/video", DK::viewingHistory},
                      DestinationCase{"Settings", "/settings", DK::other},
                      DestinationCase{"NoScreen", "/subprofile-edit", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// Complements the table, which compares just the flag: for /show/garden/series/2 the slug arrives
// as showId and the series as the text "2", not as a number.
TEST(SubprofileRouting, AShowsIdsTravelWithIt) {
    auto show = tovix::makeSubprofileLinkResolver(std::make_shared<routingtest::TestResolver>())("/show/garden/series/2");
    ASSERT_TRUE(show);
    EXPECT_EQ(show->showId, "garden");
    EXPECT_EQ(show->series, std::optional<std::string>("2"));
}

// The values must keep their order: "preschool" comes first and "mod-1" second in both home forms.
// A home landing screen without values must equal the plain home screen.
TEST(SubprofileRouting, LandingScreensBecomeScreenTypes) {
    EXPECT_EQ(tovix::toScreenType(tovix::SubprofileLandingScreen::home()), S::home());
    EXPECT_EQ(tovix::toScreenType(tovix::SubprofileLandingScreen::home("preschool", "mod-1")),
              S::home("preschool", "mod-1"));
    EXPECT_EQ(tovix::toScreenType(tovix::SubprofileLandingScreen::channel("velk4kids")),
              S::channel("velk4kids"));
}
