#pragma once
// The sender library's entry point: set up once with the options (the receiver application's
// id), it offers the devices found, the session manager, the cast state with its
// notification, the one-time instructions overlay and the ready-made media controls.
//
// Threads: main only. A state change posts kCastStateDidChangeNotification (CastState.hpp) on
// the context's notification centre in a later main turn, with the context as object.
//
// The devices are simulated receivers offered by tests and the device shell (addDevice).
#include <memory>
#include <vector>

#include "platform/cast/CastOptions.hpp"
#include "platform/cast/CastState.hpp"
#include "platform/cast/SessionManager.hpp"
#include "platform/notifications/NotificationCenter.hpp"

namespace platform::cast {

class ExpandedMediaControlsViewController;
class MiniMediaControlsViewController;
class SimulatedReceiver;

class CastContext : public std::enable_shared_from_this<CastContext> {
public:
    // The shared context: set up once; a second set-up is a programming fault, as reading the
    // context before it.
    static void setSharedInstance(CastOptions options);
    static bool isSharedInstanceInitialized();
    static std::shared_ptr<CastContext> sharedInstance();
    // Tests and the shell: forget the shared context (a new device).
    static void resetSharedInstance();
    // Tests: the shared context as it is (null before set-up), and one put in its place (null
    // forgets it), so a case's context can go and the one from before come back.
    static std::shared_ptr<CastContext> installedSharedInstance();
    static void installSharedInstance(std::shared_ptr<CastContext> context);
    // A context of its own (tests inject one), posting on the given centre (default: the
    // process default centre).
    static std::shared_ptr<CastContext>
    create(CastOptions options, std::shared_ptr<notifications::NotificationCenter> center = nullptr);

    const CastOptions& options() const { return options_; }
    const std::shared_ptr<notifications::NotificationCenter>& notificationCenter() const { return center_; }
    const std::shared_ptr<SessionManager>& sessionManager() const { return sessionManager_; }
    // Read afresh from the devices and the session: no devices, not connected, connecting, connected.
    CastState castState() const;

    // ---- devices on the network (tests and the shell)
    void addDevice(const std::shared_ptr<SimulatedReceiver>& device);
    // A device that goes away while connected drops its session.
    void removeDevice(const std::shared_ptr<SimulatedReceiver>& device);
    const std::vector<std::shared_ptr<SimulatedReceiver>>& devices() const { return devices_; }

    // ---- the instructions overlay: shown at most once in the context's life, and only while
    // a device is available. True when this call showed it. A record: nothing is presented.
    bool presentCastInstructionsViewControllerOnce();
    bool castInstructionsShown() const { return instructionsShown_; }

    // ---- the ready-made controls
    // The one expanded controls controller of this context.
    std::shared_ptr<ExpandedMediaControlsViewController> defaultMediaControlsViewController();
    void setUseDefaultExpandedMediaControls(bool use) { useDefaultExpanded_ = use; }
    bool useDefaultExpandedMediaControls() const { return useDefaultExpanded_; }
    // Presents the expanded controls full screen over the key window's top-most controller.
    // False when there is no key window with a root, or when they are already presented.
    bool presentDefaultExpandedMediaControls();
    // A new mini controller following this context's sessions.
    std::shared_ptr<MiniMediaControlsViewController> createMiniMediaControlsViewController();

private:
    CastContext(CastOptions options, std::shared_ptr<notifications::NotificationCenter> center);
    friend class SessionManager;
    void stateMayHaveChanged();
    // After the session events of a connection or an end: the mini controllers follow.
    void sessionsChanged();
    bool offers(const std::shared_ptr<SimulatedReceiver>& device) const;

    CastOptions options_;
    std::shared_ptr<notifications::NotificationCenter> center_;
    std::shared_ptr<SessionManager> sessionManager_;
    std::vector<std::shared_ptr<SimulatedReceiver>> devices_;
    CastState lastState_ = CastState::noDevicesAvailable;
    bool instructionsShown_ = false;
    bool useDefaultExpanded_ = false;
    std::shared_ptr<ExpandedMediaControlsViewController> expanded_;
    std::vector<std::weak_ptr<MiniMediaControlsViewController>> minis_;
};

} // namespace platform::cast
