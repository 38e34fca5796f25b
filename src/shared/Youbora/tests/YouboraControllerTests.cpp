// The quality-of-service controller, seen through the library's call recorder: the options in
// their order, each value read once, the plugin and its adapter, updates, and the stop at release.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/media/QueuePlayer.hpp"
#include "platform/vendor/qos/QualityOfService.hpp"
#include "platform/vendor/qos/tests/ScopedDebugLevel.hpp"
#include "src/shared/Youbora/VelkYouboraController.hpp"
#include "src/shared/Youbora/VelkYouboraSettings.hpp"
#include "testing/MainQueuePump.hpp"

namespace {

using namespace tovix;

// Answers fixed values and counts how often each one is read.
class FixedContext : public VelkYouboraContextProvider {
public:
    std::string title() const override { return read("title", std::string("Bluey Flat Pack")); }
    bool isLive() const override { return read("isLive", live); }
    std::optional<std::string> program() const override { return read("program", programValue); }
    std::optional<std::string> season() const override { return read("season", seasonValue); }
    std::string subtitle() const override { return read("subtitle", std::string("Off")); }
    std::string appVersion() const override { return read("appVersion", std::string("5.1 (77)")); }
    std::optional<std::string> initialContentType() const override { return read("initialContentType", type); }

    bool live = false;
    std::optional<std::string> programValue = "Bluey";
    // Left empty so that the options test also covers a missing value, which is recorded as nil.
    std::optional<std::string> seasonValue;
    std::optional<std::string> type = "preroll";
    // Mutable because the getters are const yet have to count. A getter that was never called has
    // no entry at all, rather than a zero.
    mutable std::map<std::string, int> reads;

private:
    template <typename T> T read(const std::string& name, T value) const {
        ++reads[name];
        return value;
    }
};

// Runs each case with the account code "velktest" in force, a recorder for the library's calls and
// a fresh context whose read counts start empty.
class YouboraControllerTest : public testing::MainQueueTest {
protected:
    void SetUp() override {
        MainQueueTest::SetUp();
        VelkYouboraSettings settings;
        settings.accountCode = "velktest";
        // The scope sits in an optional so that it can begin here, after the base class is set up,
        // and not when the fixture is constructed.
        settings_.emplace(testing::scopedCurrent(settings));
    }
    void TearDown() override {
        // Ends the settings scope before the base class is torn down, the reverse of the order in
        // SetUp.
        settings_.reset();
        MainQueueTest::TearDown();
    }
    std::optional<testing::ScopedValue<VelkYouboraSettings>> settings_;
    // The log level the controller sets goes with the case; held before the recorder is made,
    // so putting the level as it is calls nothing the recorder keeps.
    platform::qos::tests::ScopedDebugLevel debugLevel_ =
        platform::qos::tests::scopedDebugLevel(platform::qos::Log::debugLevel());
    // Members are destroyed in reverse order, so the recorder is already gone when debugLevel_ is
    // destroyed.
    platform::qos::QualityOfServiceRecorder recorder;
    FixedContext context;
};

TEST_F(YouboraControllerTest, SetsTheNineOptionsInOrderThenMakesThePluginAndTheLogLevel) {
    auto controller = VelkYouboraController::create(context);
    // Compares the whole list, so an extra, missing or reordered call fails the case. The log
    // level comes last because the plugin is made in the controller's initializer list, before the
    // constructor body runs.
    EXPECT_EQ(recorder.callTexts(), (std::vector<std::string>{
                                        "options#1.init()",
                                        "options#1.setAccountCode(\"velktest\")",
                                        "options#1.setContentTitle(\"Bluey Flat Pack\")",
                                        "options#1.setContentIsLive(false)",
                                        "options#1.setProgram(\"Bluey\")",
                                        "options#1.setContentSeason(nil)",
                                        "options#1.setContentSubtitles(\"Off\")",
                                        "options#1.setAppName(\"tovix\")",
                                        "options#1.setAppReleaseVersion(\"5.1 (77)\")",
                                        "options#1.setContentType(\"preroll\")",
                                        "plugin#1.init(options#1)",
                                        "log.setDebugLevel(1)",
                                    }));
    // This loop sees only the getters that were called, so the size check after it is what catches
    // one that was skipped. Seven names give nine options because accountCode and appName come
    // from the base class and are not counted.
    for (const auto& [name, count] : context.reads)
        EXPECT_EQ(count, 1) << name;
    EXPECT_EQ(context.reads.size(), 7u);
    EXPECT_EQ(platform::qos::Log::debugLevel(), 1);
    // Construction alone attaches nothing; the adapter arrives with startYoubora.
    EXPECT_EQ(controller->plugin()->adapter(), nullptr);
}

TEST_F(YouboraControllerTest, StartAttachesTheTransformedAdapterOfThePlayer) {
    auto player = platform::media::QueuePlayer::create();
    auto controller = VelkYouboraController::create(context);
    // Drops the calls made by construction, so the exact list below holds only what startYoubora
    // causes.
    recorder.clear();
    controller->startYoubora(player);
    EXPECT_EQ(recorder.callTexts(), (std::vector<std::string>{
                                        "adapter#1.init(player)",
                                        "transformer.transformAdapter(adapter#1 -> pluginAdapter#1)",
                                        "plugin#1.setAdapter(pluginAdapter#1)",
                                    }));
    ASSERT_NE(controller->plugin()->adapter(), nullptr);
    // Follows the chain back from the plugin's adapter through the player adapter to the player.
    // Comparing shared pointers compares addresses, so this has to be the very same player.
    EXPECT_EQ(controller->plugin()->adapter()->playerAdapter()->player(), player);
}

TEST_F(YouboraControllerTest, UpdatesChangeThePluginsOwnOptions) {
    auto controller = VelkYouboraController::create(context);
    recorder.clear();
    controller->updateContentType("program");
    controller->updateSubtitle("English");
    // Both calls land on options#1, the object built at construction: an update changes it in
    // place and makes neither new options nor a new plugin.
    EXPECT_EQ(recorder.callTexts(), (std::vector<std::string>{"options#1.setContentType(\"program\")",
                                                              "options#1.setContentSubtitles(\"English\")"}));
    EXPECT_EQ(controller->plugin()->options()->contentType(), "program");
    EXPECT_EQ(controller->plugin()->options()->contentSubtitles(), "English");
}

TEST_F(YouboraControllerTest, ReleaseSendsStopThenRemovesTheAdapter) {
    auto player = platform::media::QueuePlayer::create();
    auto controller = VelkYouboraController::create(context);
    controller->startYoubora(player);
    // A second owner of the plugin, so that its stop count and adapter can still be read after the
    // controller is gone.
    auto plugin = controller->plugin();
    recorder.clear();
    // The controller has no other owner, so the reset runs its destructor right here.
    controller.reset();
    EXPECT_EQ(recorder.callTexts(), (std::vector<std::string>{"plugin#1.fireStop()", "plugin#1.removeAdapter()"}));
    EXPECT_EQ(plugin->stopCount(), 1);
    EXPECT_EQ(plugin->adapter(), nullptr);
}

TEST_F(YouboraControllerTest, ANewPlaybackStopsTheOldPluginBeforeTheNewOneStarts) {
    auto player = platform::media::QueuePlayer::create();
    std::shared_ptr<VelkYouboraController> held = VelkYouboraController::create(context);
    held->startYoubora(player);
    // Cleared after the first playback has started, so the record begins with the making of the
    // second controller.
    recorder.clear();
    // As the player replaces its controller: the new one is made, then the old one released.
    auto next = VelkYouboraController::create(context);
    // Drops the last reference to the first controller, so its destructor sends the stop and
    // removes the adapter here, before the next line starts the second one. Starting the new
    // controller ahead of this assignment would reverse the order checked below.
    held = next;
    held->startYoubora(player);
    const auto texts = recorder.callTexts();
    // Gives the position of the first matching call, or texts.size() if there is none. A stop that
    // was never sent therefore gets the largest possible position and fails the less-than checks.
    auto at = [&](const std::string& text) {
        return std::find(texts.begin(), texts.end(), text) - texts.begin();
    };
    EXPECT_LT(at("plugin#1.fireStop()"), at("plugin#2.setAdapter(pluginAdapter#2)"));
    EXPECT_LT(at("plugin#1.removeAdapter()"), at("plugin#2.setAdapter(pluginAdapter#2)"));
}

TEST_F(YouboraControllerTest, TheAccountCodeIsADeploymentSettingAndTheAppNameFixed) {
    EXPECT_EQ(context.accountCode(), "velktest");
    EXPECT_EQ(context.appName(), "tovix");
    // A fixed environment is passed straight to fromEnvironment, so neither the process's real
    // variables nor the installed settings affect these two checks.
    std::map<std::string, std::string> vars{{"VELK_QOS_ACCOUNT_CODE", "deployed"}};
    EXPECT_EQ(VelkYouboraSettings::fromEnvironment(platform::FixedEnvironment(vars)).accountCode, "deployed");
    // Compares with a default-constructed struct instead of a literal, so the case holds whatever
    // the default account code is.
    EXPECT_EQ(VelkYouboraSettings::fromEnvironment(platform::FixedEnvironment({})).accountCode,
              VelkYouboraSettings{}.accountCode);
}

} // namespace
