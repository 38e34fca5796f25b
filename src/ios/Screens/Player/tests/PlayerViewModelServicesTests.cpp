// The live-stream record of the player view model against the local user-data service.
#include <gtest/gtest.h>

#include <mutex>

#include "src/ios/Screens/Player/VelkPlayerViewModel.hpp"
#include "src/ios/Screens/Player/tests/PlayerServicesSupport.hpp"
#include "src/ios/Screens/Player/tests/PlayerTestSupport.hpp"

namespace {

using namespace tovix;
using playertest::item;
using playertest::Json;
using playertest::ladder;
using playertest::VideoSpec;
using ItemType = restkit::PlaylistItem::ItemType;

// Runs the view model against the fixture's local services: liveVideo() wires in the user manager,
// updateLiveStreamProgress() sends, and the helpers read back the request log and the saved list.
class LiveStreamRecord : public playertest::LocalServicesFixture {
protected:
    std::shared_ptr<VelkPlayerViewModel> liveVideo(bool withShow) {
        VideoSpec spec;
        spec.houseNumber = "LIVETOVIX1";
        spec.duration = std::nullopt;
        spec.subtype = "livestream";
        if (withShow)
            spec.links = Json{{"show", Json{{"href", "/show/live", }, {"id", 9001}}}};
        spec.playlist = std::vector<Json>{item("livestream", ladder("http://" + host + "/hls/LIVETOVIX1"))};
        auto vm = VelkPlayerViewModel::create(playertest::makeVideo(spec), 0, "token", config());
        vm->userManager = facade;
        vm->localStorage = storage();
        return vm;
    }
    std::vector<std::string> savedLiveStreams() {
        // The callbacks may run on another thread, so they and the waiting condition share this
        // lock. Waiting for completion instead of for a value lets an empty list end the wait too.
        std::mutex mutex;
        std::vector<std::string> keys;
        bool finished = false;
        auto c = facade->listLivestreams().sink(
            [&](const auto&) {
                std::lock_guard lock(mutex);
                finished = true;
            },
            [&](const std::vector<restkit::SavedData>& list) {
                std::lock_guard lock(mutex);
                for (const auto& s : list)
                    keys.push_back(s.key());
            });
        EXPECT_TRUE(runUntil([&] {
            std::lock_guard lock(mutex);
            return finished;
        }));
        std::lock_guard lock(mutex);
        return keys;
    }
    // The user-data requests the services answered, token requests left out.
    std::vector<std::string> userDataRequests() {
        std::vector<std::string> out;
        // Each line is cut at its "?", so the query does not matter; without one, find() gives
        // npos and substr() keeps the whole line.
        for (const auto& line : takeLog())
            if (line.find("/userdata/") != std::string::npos && line.find("/token") == std::string::npos)
                out.push_back(line.substr(0, line.find('?')));
        return out;
    }
};

TEST_F(LiveStreamRecord, ALiveItemRecordsTheStreamAndADoneProgressOfZero) {
    auto vm = liveVideo(true);
    vm->updateLiveStreamProgress(ItemType::livestream);
    ASSERT_TRUE(logged("/saved/"));
    ASSERT_TRUE(logged("/history/"));
    // The log is read before savedLiveStreams(), because that call makes a request of its own
    // through the same facade and could be counted as a third.
    auto requests = userDataRequests();
    EXPECT_EQ(requests.size(), 2u) << ::testing::PrintToString(requests);
    EXPECT_EQ(savedLiveStreams(), (std::vector<std::string>{"LIVETOVIX1"}));
}

// Takes away one condition at a time: the live item, the show link, the user manager.
TEST_F(LiveStreamRecord, NothingForOtherItemsOrWithoutAShowOrAUserManager) {
    liveVideo(true)->updateLiveStreamProgress(ItemType::program);
    liveVideo(true)->updateLiveStreamProgress(std::nullopt);
    liveVideo(false)->updateLiveStreamProgress(ItemType::livestream);
    auto noManager = liveVideo(true);
    noManager->userManager = nullptr;
    noManager->updateLiveStreamProgress(ItemType::livestream);
    // Nothing is expected, so there is no event to wait for. Running until idle gives a wrongly
    // sent request time to show up before the log is checked.
    runUntilIdle();
    EXPECT_TRUE(userDataRequests().empty());
    EXPECT_TRUE(savedLiveStreams().empty());
}

} // namespace
