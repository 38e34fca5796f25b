#pragma once
// The cast manager suites' fixture: the player suites' configuration with remote values the
// test sets, a fresh headless application whose delegate keeps a key window with a root screen
// (the manager's host and the presenter of its alerts), a cast context of its own on its own
// notification centre with one simulated receiver, recording hosts, and a journal of the
// manager's notifications and the hosts' insets in one list, so that their order shows.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/cast/CastContext.hpp"
#include "platform/cast/SimulatedReceiver.hpp"
#include "platform/cast/UIStyle.hpp"
#include "platform/media/AudioSession.hpp"
#include "platform/ui/AlertController.hpp"
#include "platform/ui/Animation.hpp"
#include "platform/ui/Application.hpp"
#include "platform/ui/ApplicationDelegate.hpp"
#include "platform/ui/Diagnostics.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/Window.hpp"
#include "src/ios/Extensions/tests/AppAccessTestSupport.hpp"
#include "src/ios/Screens/Player/Chromecast/VelkCastManager.hpp"
#include "src/ios/Screens/Player/VelkPlayerViewModel.hpp"
#include "src/ios/Screens/Player/tests/PlayerTestSupport.hpp"
#include "src/shared/Core/Profiles.hpp"
#include "platform/ui/tests/ShownAlert.hpp"
#include "platform/ui/tests/ScopedEnvironment.hpp"
#include "platform/cast/tests/ScopedCastContext.hpp"

namespace casttest {

using ItemType = restkit::PlaylistItem::ItemType;
using Ids = std::vector<std::int64_t>;

inline const std::string kToken = "st=1767225600~exp=1767229200~acl=/hls/ZW1/*~hmac=0a1b";
inline const std::string kCdn = "https://cdn.test/hls";

using Journal = std::vector<std::string>;

// A screen above the docked mini controller: writes each inset it is given into the journal.
class RecordingHost final : public tovix::VelkEmbbededChromeCastMiniplayer {
public:
    RecordingHost(std::string name, std::shared_ptr<Journal> journal)
        : name(std::move(name)), journal(std::move(journal)) {}
    void activateConstraintForTableView(double withBottomInset) override {
        insets.push_back(withBottomInset);
        std::ostringstream line;
        line << name << " " << withBottomInset;
        journal->push_back(line.str());
    }
    std::string name;
    std::shared_ptr<Journal> journal;
    std::vector<double> insets;
};


class CastManagerTest : public playertest::RemoteValuesFixture {
protected:
    void SetUp() override {
        RemoteValuesFixture::SetUp();
        platform::ui::Application::resetShared();
        uiEnvironment_.emplace(platform::ui::tests::scopedEnvironment());
        platform::ui::diagnostics::clear();
        platform::ui::diagnostics::setEcho(false);
        platform::ui::ViewAnimation::clearRecords();
        castContext_.emplace(platform::cast::tests::scopedCastContext());
        platform::cast::UIStyle::reset();
        platform::media::AudioSession::sharedInstance()->reset();
        platform::ui::Application::shared()->setDelegate(delegate);
        window = platform::ui::Window::create();
        root = platform::ui::ViewController::create();
        window->setRootViewController(root);
        window->makeKeyAndVisible();
        delegate->window_ = window;
        center = platform::notifications::NotificationCenter::create();
        context = platform::cast::CastContext::create(
            platform::cast::CastOptions(platform::cast::DiscoveryCriteria("ABCDEF12")), center);
        device = platform::cast::SimulatedReceiver::create("Lounge TV");
        for (const char* name : {tovix::VelkCastManager::castDidConnectNotification,
                                 tovix::VelkCastManager::castInProgressNotification})
            tokens.push_back(
                center->addObserver(name, [this](const platform::notifications::Notification& n) {
                    journal->push_back(n.name + (n.object.isNull() ? "" : " (with an object)") +
                                       (n.userInfo.empty() ? "" : " (with user info)"));
                }));
        runUntilIdle();
    }
    void TearDown() override {
        tokens.clear();
        manager.reset();
        runUntilIdle();
        context.reset();
        device.reset();
        castContext_.reset();
        platform::media::AudioSession::sharedInstance()->reset();
        platform::ui::Application::resetShared();
        uiEnvironment_.reset();
        platform::ui::diagnostics::setEcho(true);
        RemoteValuesFixture::TearDown();
    }
    std::optional<platform::ui::tests::ScopedEnvironment> uiEnvironment_;
    // No shared context until the manager sets one up.
    std::optional<platform::cast::tests::ScopedCastContext> castContext_;

    // The manager over the fixture's host, centre, context, configuration and stores.
    std::shared_ptr<tovix::VelkCastManager> make() {
        manager = tovix::VelkCastManager::create(root, center, context, velkConfig, storage());
        return manager;
    }
    std::shared_ptr<RecordingHost> host(std::string name) {
        return std::make_shared<RecordingHost>(name, journal);
    }

    void offerDevice() {
        context->addDevice(device);
        runUntilIdle();
    }
    // Offers the device, starts a session and lets it connect.
    void connect() {
        context->addDevice(device);
        ASSERT_TRUE(context->sessionManager()->startSession(device));
        advance(device->connectionDelay());
        runUntilIdle();
        ASSERT_TRUE(context->sessionManager()->hasConnectedSession());
    }
    std::shared_ptr<platform::cast::RemoteMediaClient> mediaClient() const {
        auto session = context->sessionManager()->currentSession();
        return session ? session->remoteMediaClient() : nullptr;
    }
    Journal take() { return std::exchange(*journal, {}); }

    // A video of the sample catalogue's shape: preroll, rating and programme, or a live stream.
    std::shared_ptr<tovix::VelkPlayerViewModel> viewModel(const playertest::VideoSpec& spec,
                                                          std::int64_t start = 0) {
        auto vm = tovix::VelkPlayerViewModel::create(playertest::makeVideo(spec), start, kToken, velkConfig);
        vm->localStorage = storage();
        vm->userManager = nullptr;
        return vm;
    }
    static playertest::VideoSpec episode() {
        playertest::VideoSpec spec;
        spec.playlist = std::vector<playertest::Json>{
            playertest::item("preroll", playertest::ladder(kCdn + "/pre")),
            playertest::item("rating", playertest::ladder(kCdn + "/rating"), std::nullopt, "Mild themes"),
            playertest::item("program", playertest::ladder(kCdn + "/ep"), kCdn + "/ep.vtt")};
        return spec;
    }
    static playertest::VideoSpec liveStream() {
        playertest::VideoSpec spec;
        spec.houseNumber = "LIVE-CH1";
        spec.duration = std::nullopt;
        spec.subtype = "livestream";
        spec.playlist =
            std::vector<playertest::Json>{playertest::item("livestream", playertest::ladder(kCdn + "/live"))};
        return spec;
    }

    std::shared_ptr<platform::ui::AlertController> alert() const {
        return std::dynamic_pointer_cast<platform::ui::AlertController>(root->presentedViewController());
    }
    // "title / message [buttons]" of the alert on screen, or "" without one.
    std::string shownAlert() const { return platform::ui::tests::shownAlertText(root); }

    std::shared_ptr<apptest::WindowDelegate> delegate = std::make_shared<apptest::WindowDelegate>();
    std::shared_ptr<platform::ui::Window> window;
    std::shared_ptr<platform::ui::ViewController> root;
    std::shared_ptr<platform::notifications::NotificationCenter> center;
    std::shared_ptr<platform::cast::CastContext> context;
    std::shared_ptr<platform::cast::SimulatedReceiver> device;
    std::shared_ptr<tovix::VelkCastManager> manager;
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
    std::vector<platform::notifications::NotificationToken> tokens;
};

} // namespace casttest
