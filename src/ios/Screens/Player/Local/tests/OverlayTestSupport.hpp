#pragma once
// The overlay as its owner drives it: layouts registered, the overlay created and configured
// with a recording owner's pairs, under the manual clock and the main-queue pump, with the
// outside world (AirPlay, screens, audio hint) reset around each test.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/media/AudioSession.hpp"
#include "platform/media/ExternalPlayback.hpp"
#include "platform/media/tests/ScopedExternalPlayback.hpp"
#include "platform/ui/LayoutFactories.hpp"
#include "platform/ui/tests/UiTest.hpp"
#include "src/ios/Screens/Player/Local/VelkPlayerView.hpp"

namespace tovix::tests {

// The local player screen's side: every pair lands here, named after its action.
struct RecordingOwner : VelkVideoProgressSliderAccessibilityDelegate,
                        std::enable_shared_from_this<RecordingOwner> {
    std::vector<std::string> received;
    TargetEvent pair(const std::string& action) {
        return TargetEvent::make(
            shared_from_this(), action,
            [this, action](const std::shared_ptr<void>&, const Sender&) { received.push_back(action); });
    }
    void didChangeValueByAccessibility(VelkVideoProgressSlider& sender) override {
        received.push_back("didChangeValueByAccessibility:" +
                           std::to_string(static_cast<int>(sender.value())));
    }
};

class OverlayTest : public platform::ui::tests::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        externalPlayback_.emplace();
        platform::media::AudioSession::sharedInstance()->setSecondaryAudioShouldBeSilencedHint(false);
        registerVelkPlayerViewLayout();
        owner = std::make_shared<RecordingOwner>();
        view = VelkPlayerView::create();
        view->setFrame({0, 0, 375, 667});
    }
    void TearDown() override {
        view->clearTimers();
        view->autoPlayView()->hide(false);
        externalPlayback_.reset();
        platform::media::AudioSession::sharedInstance()->setSecondaryAudioShouldBeSilencedHint(false);
        platform::ui::LayoutFactories::reset();
        UiTest::TearDown();
    }
    void configure() {
        view->configureUI(owner->pair("handlePlayPauseTap:"), owner->pair("handleCloseTap:"),
                          owner->pair("handleRewindTap:"), owner->pair("handleForwardTap:"),
                          owner->pair("handleProgressValueSelected:"),
                          owner->pair("handleProgressValueScrubbing:"));
        view->configureFullScreenButton(owner->pair("handleFullScreenTap:"));
        view->configureProgressSliderDelegate(owner);
    }
    const VelkPlayerView::Elements& e() const { return view->elementsForTesting(); }

    std::shared_ptr<RecordingOwner> owner;
    std::shared_ptr<VelkPlayerView> view;
    // No AirPlay and one screen unless a case switches them.
    std::optional<platform::media::tests::ScopedExternalPlayback> externalPlayback_;
};

} // namespace tovix::tests
