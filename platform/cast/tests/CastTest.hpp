#pragma once
// The cast suites' fixture: the toolkit's (manual clock, main-queue pump, fresh application),
// a context of its own on its own notification centre, and one simulated device offered.
#include <memory>
#include <string>
#include <vector>

#include "platform/cast/CastContext.hpp"
#include "platform/cast/RemoteMediaClient.hpp"
#include "platform/cast/SimulatedReceiver.hpp"
#include "platform/ui/tests/UiTest.hpp"

namespace platform::cast::tests {

inline const std::string kAppID = "ABCDEF12";

class CastTest : public ui::tests::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        center_ = notifications::NotificationCenter::create();
        context_ = CastContext::create(CastOptions(DiscoveryCriteria(kAppID)), center_);
        device_ = SimulatedReceiver::create("Lounge TV");
    }
    void TearDown() override {
        context_.reset();
        device_.reset();
        UiTest::TearDown();
    }

    // Offers the device, starts a session and lets it connect.
    std::shared_ptr<RemoteMediaClient> connect() {
        context_->addDevice(device_);
        EXPECT_TRUE(context_->sessionManager()->startSession(device_));
        advance(device_->connectionDelay());
        runUntilIdle();
        auto session = context_->sessionManager()->currentSession();
        return session ? session->remoteMediaClient() : nullptr;
    }

    std::shared_ptr<notifications::NotificationCenter> center_;
    std::shared_ptr<CastContext> context_;
    std::shared_ptr<SimulatedReceiver> device_;
};

inline MediaQueueItem bufferedItem(std::string contentID, double duration) {
    MediaQueueItem item;
    item.mediaInformation.contentID = std::move(contentID);
    item.mediaInformation.streamType = MediaStreamType::buffered;
    item.mediaInformation.contentType = "application/xmpegURL";
    item.mediaInformation.streamDuration = duration;
    return item;
}

inline MediaQueueItem liveItem(std::string contentID) {
    MediaQueueItem item = bufferedItem(std::move(contentID), std::numeric_limits<double>::infinity());
    item.mediaInformation.streamType = MediaStreamType::live;
    return item;
}

} // namespace platform::cast::tests
