/*
 * Checks how screen types are turned into links and what those links resolve to when read back.
 * Each table row gives a screen type, the path it must produce and the screen type expected from
 * resolving that link, which may differ from the original or be absent. One parameterised test
 * runs both directions with the same resolver. Separate tests cover toLink on the screen type
 * itself and the helper that puts a scheme in front of a path.
 */
#include <gtest/gtest.h>

#include "src/shared/Routing/tests/RoutingTestSupport.hpp"

using tovix::VelkScreenType;
using S = VelkScreenType;
using AZ = tovix::VelkShowIndexAZType;

namespace {

// The read-back value is kept apart from the input because the trip can lose detail. For example,
// azAd writes "/shows/ad" but comes back as allPrograms, while azCc comes back unchanged.
struct GenCase {
    std::string name;
    VelkScreenType screenType;
    std::string path;
    // Read back through resolution (none: it takes the road of unrecognised actions).
    std::optional<VelkScreenType> readBack;
};
// GoogleTest finds this overload by its name and argument type and uses it to print the row's name
// when a case fails.
void PrintTo(const GenCase& c, std::ostream* os) {
    *os << c.name;
}

class Generation : public testing::TestWithParam<GenCase> {};

// Must stay above avatarInfo, which is built from it; objects at namespace scope in one source
// file are initialised in the order they are defined.
const auto edited = routingtest::editedSubprofile();
const auto avatarInfo =
    tovix::SubprofileAvatarListInfo{tovix::SubprofileScreenContext::editting(edited), true, {}};

} // namespace

TEST_P(Generation, WritesThePathAndReadsBack) {
    const auto& c = GetParam();
    routingtest::TestResolver resolver;
    auto link = resolver.generateLink(c.screenType);
    EXPECT_EQ(link.path, c.path);
    // Generation fills in the path but none of the presentation fields, for every row of the
    // table.
    EXPECT_FALSE(link.title || link.imageResource || link.accessibilityText);
    // Without remapping: a generated path either reads back or gives none (no request).
    EXPECT_EQ(resolver.resolveLinkToScreenType(link, false), c.readBack);
}

// Several rows record losses. A second home value without a first is dropped, so homeSecondDropped
// writes plain "/home", and a first value alone is written but reads back as plain home; only the
// pair survives. The show referrer is absent from both path and result. Player and support paths
// resolve to nothing. The subprofile rows read back equal although their paths hold no profile
// data, so the path alone is not enough to rebuild them. The whosWatching and loginUplift paths
// have no leading slash, and webExternal uses the whole URL as its path.
INSTANTIATE_TEST_SUITE_P(
    Table, Generation,
    testing::Values(
        GenCase{"homePlain", S::home(), "/home", S::home()},
        GenCase{"homeSecondDropped", S::home(std::nullopt, "recsA"), "/home", S::home()},
        GenCase{"homeCategory", S::home("featured"), "/home/featured", S::home()},
        GenCase{"homeBoth", S::home("featured", "recsA"), "/home/featured/recsA",
                S::home("featured", "recsA")},
        GenCase{"azAll", S::showIndexAZ(AZ::allPrograms), "/shows", S::showIndexAZ(AZ::allPrograms)},
        GenCase{"azCc", S::showIndexAZ(AZ::closedCaptions), "/shows/cc", S::showIndexAZ(AZ::closedCaptions)},
        GenCase{"azAd", S::showIndexAZ(AZ::audioDescriptions), "/shows/ad", S::showIndexAZ(AZ::allPrograms)},
        GenCase{"channel", S::channel("abc"), "/channel/abc", S::channel("abc")},
        GenCase{"category", S::category("drama"), "/category/drama", S::category("drama")},
        GenCase{"collection", S::collection("c1"), "/collection/c1", S::collection("c1")},
        GenCase{"showDropsReferrer", S::show({"garden", "series", "2"}, "play=1", routingtest::referrer()),
                "/show/garden/series/2?play=1", S::show({"garden", "series", "2"}, "play=1")},
        GenCase{"showEmpty", S::show({}), "/show", S::show({})},
        GenCase{"showEmptyQuery", S::show({"garden"}, ""), "/show/garden?", S::show({"garden"}, "")},
        GenCase{"player", S::player("ZW1234A001S00"), "/videos/ZW1234A001S00", std::nullopt},
        GenCase{"playerQuery", S::player("ZW1", "play=1&resumeTime=30"), "/videos/ZW1?play=1&resumeTime=30",
                std::nullopt},
        GenCase{"support", S::support({"a", "b"}), "/supportNotYetImplemented", std::nullopt},
        GenCase{"watchlist", S::watchlist(tovix::VelkWatchListType::watchlist), "/saved/watchlist",
                S::watchlist(tovix::VelkWatchListType::watchlist)},
        GenCase{"history", S::watchlist(tovix::VelkWatchListType::viewingHistory), "/history/video",
                S::watchlist(tovix::VelkWatchListType::viewingHistory)},
        GenCase{"promptOnboarding", S::signUpPrompt(tovix::VelkSignUpPromptType::onboarding),
                "/signup-prompt/onboarding", S::signUpPrompt(tovix::VelkSignUpPromptType::onboarding)},
        GenCase{"promptWatchlist", S::signUpPrompt(tovix::VelkSignUpPromptType::addToWatchlist),
                "/signup-prompt/add-to-watchlist",
                S::signUpPrompt(tovix::VelkSignUpPromptType::addToWatchlist)},
        GenCase{"webExternal", S::webExternal(*platform::Url::parse("https://example.org/A?b=1")),
                "https://example.org/A?b=1",
                S::webExternal(*platform::Url::parse("https://example.org/A?b=1"))},
        GenCase{"whosWatching", S::subprofileWhosWatching(true), "subprofilewhoswatching",
                S::subprofileWhosWatching(true)},
        GenCase{"nameInput", S::subprofileNameInput(edited), "/subprofile-name-input",
                S::subprofileNameInput(edited)},
        GenCase{"avatarList", S::subprofileAvatarList(avatarInfo.context, true, {}),
                "/subprofile-avatar-list", S::subprofileAvatarList(avatarInfo.context, true, {})},
        GenCase{"edit", S::subprofileEdit(routingtest::subprofile("u1")), "/subprofile-edit",
                S::subprofileEdit(routingtest::subprofile("u1"))},
        GenCase{"viewingHistory", S::subprofileViewingHistory(routingtest::subprofile("u1")),
                "/subprofile-viewing-history", S::subprofileViewingHistory(routingtest::subprofile("u1"))},
        GenCase{"yob", S::subprofileYOBInput(edited), "/subprofile-yob-input", S::subprofileYOBInput(edited)},
        GenCase{"channelFilter", S::subprofileChannelFilter(edited), "/subprofile-channel-filter",
                S::subprofileChannelFilter(edited)},
        GenCase{"splash", S::splash(), "/splash_screen", S::splash()},
        GenCase{"search", S::search(), "/search", S::search()},
        GenCase{"settings", S::settings(), "/settings", S::settings()},
        GenCase{"velkApps", S::velkApps(), "/more-velk", S::velkApps()},
        GenCase{"continueWatching", S::continueWatching(), "/continue-watching", S::continueWatching()},
        GenCase{"loginUplift", S::loginUplift(), "loginuplift", S::loginUplift()}),
    [](const auto& info) { return info.param.name; });

TEST(Generation, ToLinkIsGenerationOnItself) {
    EXPECT_EQ(S::channel("x").toLink().path, "/channel/x");
    auto link = S::subprofileWhosWatching(false).toLink();
    // An assertion that stops the test, because the next line dereferences userInfo. The flag
    // given to subprofileWhosWatching travels there, as the path has no place for it.
    ASSERT_TRUE(link.userInfo);
    EXPECT_EQ(link.userInfo->asBool(), false);
}

TEST(InsertScheme, DropsOneLeadingSlash) {
    EXPECT_EQ(tovix::insertScheme("/video/ZW1", "tovix"), "tovix://video/ZW1");
    EXPECT_EQ(tovix::insertScheme("show/x", "tovix"), "tovix://show/x");
    EXPECT_EQ(tovix::insertScheme("//x", "tovix"), "tovix:///x");
    EXPECT_EQ(tovix::insertScheme("", "tovix"), "tovix://");
}
