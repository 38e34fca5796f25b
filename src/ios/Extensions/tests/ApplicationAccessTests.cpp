/*
 * Checks the application-wide helpers: finding the key window, reading the status bar and
 * orientation from its scene, telling a regular width, and running a block on a queue. Environment
 * presets supply the expected geometry, and showRoot supplies a key window where one is needed.
 * The queue tests rely on the main queue running only when the test pumps it, which lets them tell
 * an inline call from a submitted one. The last test pins the packaged image names and needs no
 * application.
 */
#include <atomic>
#include <ostream>
#include <thread>
#include <unordered_set>

#include <gtest/gtest.h>

#include "platform/dispatch/Dispatch.hpp"
#include "platform/ui/Environment.hpp"
#include "src/ios/Extensions/UIApplicationExtensions.hpp"
#include "src/ios/Extensions/tests/AppAccessTestSupport.hpp"
#include "src/ios/Resources/VelkImageAsset.hpp"

using platform::ui::EnvironmentPreset;
using platform::ui::InterfaceOrientation;
using platform::ui::Rect;

namespace {
class ApplicationAccess : public apptest::AppAccessTest {};
} // namespace

TEST_F(ApplicationAccess, WithoutAKeyWindowThereIsNoFrameAndNoOrientation) {
    // Hides the fixture's member of the same name; the local pointer keeps the window alive during
    // the checks.
    auto window = platform::ui::Window::create(); // listed, but not key
    EXPECT_EQ(tovix::keyWindow(), nullptr);
    EXPECT_EQ(tovix::statusBarFrame(), std::nullopt);
    EXPECT_EQ(tovix::interfaceOrientation(), InterfaceOrientation::unknown);
}

TEST_F(ApplicationAccess, TheKeyWindowIsTheOneAmongTheWindowsThatIsKey) {
    auto first = platform::ui::Window::create();
    auto second = platform::ui::Window::create();
    second->makeKeyAndVisible();
    EXPECT_EQ(tovix::keyWindow(), second);
    // Becoming key takes the role from the other window, so the answer must change although both
    // windows still exist.
    first->makeKey();
    EXPECT_EQ(tovix::keyWindow(), first);
}

namespace {

// What a preset must yield: the status bar's frame, the orientation, and whether the root screen
// counts as regular in width.
struct PresetCase {
    EnvironmentPreset preset;
    Rect statusBar;
    InterfaceOrientation orientation;
    bool regularWidth;
};

void PrintTo(const PresetCase& c, std::ostream* os) {
    *os << platform::ui::name(c.preset);
}

class ApplicationAccessPresets : public ApplicationAccess,
                                 public ::testing::WithParamInterface<PresetCase> {};

} // namespace

TEST_P(ApplicationAccessPresets, ReadTheKeyWindowsSceneAndTheScreensWidth) {
    // Applied before showRoot, so the window is created with the preset's geometry already in
    // force.
    platform::ui::Environment::shared()->applyPreset(GetParam().preset);
    auto screen = showRoot();
    EXPECT_EQ(tovix::statusBarFrame(), std::optional<Rect>(GetParam().statusBar));
    EXPECT_EQ(tovix::interfaceOrientation(), GetParam().orientation);
    EXPECT_EQ(tovix::isRegularWidth(*screen), GetParam().regularWidth);
}

// The two tablet presets show that the width decides and not the device: the full screen counts as
// regular, but the split view, with a 320 point status bar, does not.
INSTANTIATE_TEST_SUITE_P(
    Cases, ApplicationAccessPresets,
    ::testing::Values(
        PresetCase{EnvironmentPreset::phonePortrait, {0, 0, 390, 47}, InterfaceOrientation::portrait, false},
        // A hidden status bar reads as a zero frame, as the scene reports it.
        PresetCase{EnvironmentPreset::phoneLandscape, {}, InterfaceOrientation::landscapeRight, false},
        PresetCase{EnvironmentPreset::tablet, {0, 0, 834, 24}, InterfaceOrientation::portrait, true},
        PresetCase{
            EnvironmentPreset::tabletSplitView, {0, 0, 320, 24}, InterfaceOrientation::portrait, false}),
    [](const auto& info) {
        // Preset names contain spaces, which GoogleTest does not accept in test names.
        std::string n(platform::ui::name(info.param.preset));
        std::erase(n, ' ');
        return n;
    });

TEST_F(ApplicationAccess, IsRegularWidthLoadsTheViewAndFollowsAWidthSwitch) {
    auto screen = platform::ui::ViewController::create();
    EXPECT_FALSE(screen->isViewLoaded());
    // Asking the question is what loads the view, even for a screen that is in no window; the
    // answer there is false.
    EXPECT_FALSE(tovix::isRegularWidth(*screen));
    EXPECT_TRUE(screen->isViewLoaded());
    showRoot();
    EXPECT_FALSE(tovix::isRegularWidth(*root));
    platform::ui::Environment::shared()->applyPreset(EnvironmentPreset::tablet);
    // The window already exists when the preset changes, so the queue is pumped before the new
    // width is read.
    runUntilIdle();
    EXPECT_TRUE(tovix::isRegularWidth(*root));
}

TEST_F(ApplicationAccess, SafeAsyncRunsAtOnceOnlyOnTheMainQueueFromTheMainThread) {
    std::vector<std::string> order;
    tovix::safeAsync(*platform::dispatch::DispatchQueue::main(), [&] { order.push_back("block"); });
    order.push_back("returned");
    // "block" ahead of "returned" proves that the block ran inside the call, without the queue
    // being pumped.
    EXPECT_EQ(order, (std::vector<std::string>{"block", "returned"}));

    // Another queue: submitted, never run inline.
    auto queue = platform::dispatch::DispatchQueue::create("tovix.test.safeAsync");
    // The flags are atomic because the block reads and writes them on another thread.
    std::atomic<bool> returned{false};
    std::atomic<bool> ranBeforeReturn{false};
    std::atomic<bool> done{false};
    // The semaphore starts at zero, so the block stops at wait until the signal below. Had
    // safeAsync run it inline, the test would hang there, since the signal comes only after the
    // call.
    auto gate = platform::dispatch::DispatchSemaphore::create(0);
    tovix::safeAsync(*queue, [&] {
        gate->wait(); // held until safeAsync has returned on the main thread
        ranBeforeReturn = !returned.load();
        done = true;
    });
    returned = true;
    gate->signal();
    // done is set last in the block, so waiting for it also keeps the locals captured by reference
    // alive while the block uses them.
    EXPECT_TRUE(runUntil([&] { return done.load(); }));
    EXPECT_FALSE(ranBeforeReturn);
}

TEST_F(ApplicationAccess, SafeAsyncOnTheMainQueueFromABackgroundThreadRunsLaterOnMain) {
    std::atomic<bool> called{false};
    std::atomic<bool> ranOnMain{false};
    std::atomic<bool> returned{false};
    std::thread background([&] {
        tovix::safeAsync(*platform::dispatch::DispatchQueue::main(), [&] {
            ranOnMain = platform::dispatch::isMainThread();
            called = true;
        });
        returned = true;
    });
    // The main thread is blocked in join and pumps nothing, so a block already run at this point
    // could only have run on the background thread.
    background.join();
    EXPECT_TRUE(returned);
    EXPECT_FALSE(called); // nothing ran on the background thread
    EXPECT_TRUE(runUntil([&] { return called.load(); }));
    EXPECT_TRUE(ranOnMain);
}

// ---- the app's packaged image names

TEST(VelkImageAssetTest, EighteenNamesInOrderFoundOnlyExactly) {
    using A = tovix::VelkImageAsset;
    // The order of the rows matters: they are compared by index with allCases, so a new image name
    // has to be added here at its place in the enum.
    const std::vector<std::pair<A, std::string>> table = {
        {A::LogoHeader, "header_logo"},
        {A::IconPlay, "icon_play"},
        {A::IconClose, "icon_close"},
        {A::iconList, "icon_list"},
        {A::iconLive, "icon_live"},
        {A::classificationG, "classification_g"},
        {A::classificationPG, "classification_pg"},
        {A::classificationM, "classification_m"},
        {A::classificationMA, "classification_ma"},
        {A::classificationMA15, "classification_ma15"},
        {A::classificationR, "classification_r"},
        {A::playerPause, "player_pause"},
        {A::playerPlay, "player_play"},
        {A::closedCaptions, "Rating_Closed_Captions"},
        {A::tovixLogo, "tovixLogo"},
        {A::tovixLogoColor, "tovix_transparent"},
        {A::brandShapeBottom, "brand-shape-bottom"},
        {A::brandShapeTop, "brand-shape-top"},
    };
    const auto all = platform::allCases<A>();
    // Stops the test on a length mismatch, which would otherwise let the loop index past the end
    // of all.
    ASSERT_EQ(all.size(), table.size());
    for (std::size_t i = 0; i < table.size(); ++i) {
        EXPECT_EQ(all[i], table[i].first) << table[i].second;
        EXPECT_EQ(platform::rawValue(table[i].first), table[i].second);
        EXPECT_EQ(platform::fromRawValue<A>(table[i].second), table[i].first);
    }
    // These differ from real names only in letter case or a trailing space, apart from the empty
    // string, and must not be found.
    for (std::string other : {"rating_closed_captions", "Header_logo", "tovixlogo", "icon_play ", ""})
        EXPECT_FALSE(platform::fromRawValue<A>(other)) << other;
    std::unordered_set<A> set(all.begin(), all.end());
    EXPECT_EQ(set.size(), 18u);
    // The hash is that of the raw text, not of the enum's number.
    EXPECT_EQ(std::hash<A>{}(A::closedCaptions), std::hash<std::string_view>{}("Rating_Closed_Captions"));
}
