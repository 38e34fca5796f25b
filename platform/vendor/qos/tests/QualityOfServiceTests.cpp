// The quality-of-service stand-in: what its recorder keeps, in order and per object, and that
// nothing is kept (nor numbered) when no recorder is installed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/media/QueuePlayer.hpp"
#include "platform/vendor/qos/QualityOfService.hpp"
#include "platform/vendor/qos/tests/ScopedDebugLevel.hpp"
#include "testing/MainQueuePump.hpp"

namespace {

using namespace platform::qos;

// Checks the recorder through the public objects: one test drives a whole plugin life and compares
// the complete call list, one checks that the adapter holds its player weakly, and one nests
// recorders. Object names depend on which recorder is on top at construction, so the place where
// each recorder is declared is part of what is tested.
class QualityOfServiceTest : public testing::MainQueueTest {};

TEST_F(QualityOfServiceTest, RecordsEveryCallInOrderWithNumberedObjects) {
    // Declared before the objects below so that their init calls are kept and their numbers start
    // at 1.
    QualityOfServiceRecorder recorder;
    auto player = platform::media::QueuePlayer::create();
    auto options = std::make_shared<Options>();
    options->setAccountCode("acct");
    options->setContentIsLive(true);
    options->setProgram(std::nullopt);
    Plugin plugin(options);
    // The player adapter is built as the argument, so its init entry comes before the transform
    // entry that names both objects.
    auto adapter = AdapterTransformer::transformAdapter(std::make_shared<PlayerAdapter>(player));
    plugin.setAdapter(adapter);
    plugin.options()->setContentType("program");
    plugin.fireStop();
    plugin.removeAdapter();
    // Setting the level adds the last expected entry. The guard is destroyed before the recorder,
    // after the comparison below, so the restoring call does not disturb the list.
    auto level = platform::qos::tests::scopedDebugLevel(1);

    EXPECT_EQ(recorder.callTexts(), (std::vector<std::string>{
                                        "options#1.init()",
                                        "options#1.setAccountCode(\"acct\")",
                                        "options#1.setContentIsLive(true)",
                                        "options#1.setProgram(nil)",
                                        "plugin#1.init(options#1)",
                                        "adapter#1.init(player)",
                                        "transformer.transformAdapter(adapter#1 -> pluginAdapter#1)",
                                        "plugin#1.setAdapter(pluginAdapter#1)",
                                        "options#1.setContentType(\"program\")",
                                        "plugin#1.fireStop()",
                                        "plugin#1.removeAdapter()",
                                        "log.setDebugLevel(1)",
                                    }));
    EXPECT_EQ(options->accountCode(), "acct");
    EXPECT_EQ(options->contentIsLive(), true);
    EXPECT_EQ(options->program(), std::nullopt);
    EXPECT_EQ(options->contentType(), "program");
    EXPECT_EQ(plugin.adapter(), nullptr);
    EXPECT_EQ(plugin.stopCount(), 1);
    // Removing the adapter only dropped the plugin's reference; the local pointer still holds it,
    // and the local player keeps the weak link valid.
    EXPECT_EQ(adapter->playerAdapter()->player(), player);
    EXPECT_EQ(Log::debugLevel(), 1);
}

TEST_F(QualityOfServiceTest, TheAdapterDoesNotKeepThePlayerAlive) {
    auto player = platform::media::QueuePlayer::create();
    PlayerAdapter adapter(player);
    std::weak_ptr<platform::media::QueuePlayer> weak = player;
    player.reset();
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(adapter.player(), nullptr);
}

TEST_F(QualityOfServiceTest, WithoutARecorderNothingIsKeptAndAnInnerRecorderHandsBack) {
    // Made before any recorder exists, hence number 0.
    Options unrecorded;
    EXPECT_EQ(unrecorded.name(), "options#0");
    QualityOfServiceRecorder outer;
    {
        QualityOfServiceRecorder inner;
        Options a;
        // The inner recorder counts for itself and starts at 1.
        EXPECT_EQ(inner.callTexts(), std::vector<std::string>{"options#1.init()"});
    }
    Options b;
    b.setAppName("tovix");
    // The outer recorder saw nothing of the object made in the inner scope, so this later one is
    // its options#1, and the list holds just these two calls.
    EXPECT_EQ(outer.callTexts(), (std::vector<std::string>{"options#1.init()", "options#1.setAppName(\"tovix\")"}));
    outer.clear();
    EXPECT_TRUE(outer.calls().empty());
}

} // namespace
