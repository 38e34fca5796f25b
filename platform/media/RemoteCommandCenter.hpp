#pragma once
// The system's remote commands (lock screen, headphones, car): each command keeps the
// handlers the app adds; tests and the device shell invoke a command, which runs every
// handler in the order added. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform::media {

enum class RemoteCommandHandlerStatus {
    success,
    noSuchContent,
    noActionableNowPlayingItem,
    deviceNotFound,
    commandFailed
};

struct RemoteCommandEvent {
    std::string command;
};

class RemoteCommand {
public:
    using Handler = std::function<RemoteCommandHandlerStatus(const RemoteCommandEvent&)>;
    // Names the registration for removeTarget.
    using Target = std::uint64_t;

    explicit RemoteCommand(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }

    Target addTarget(Handler handler);
    void removeTarget(Target target);
    std::size_t targetCount() const { return handlers_.size(); }

    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }

    // Runs every handler; the statuses in order (empty without handlers or when disabled).
    std::vector<RemoteCommandHandlerStatus> invoke();

private:
    std::string name_;
    bool enabled_ = true;
    Target next_ = 1;
    std::vector<std::pair<Target, Handler>> handlers_;
};

class RemoteCommandCenter {
public:
    static const std::shared_ptr<RemoteCommandCenter>& shared();

    RemoteCommand& playCommand() { return play_; }
    RemoteCommand& pauseCommand() { return pause_; }
    RemoteCommand& togglePlayPauseCommand() { return toggle_; }
    RemoteCommand& previousTrackCommand() { return previous_; }
    RemoteCommand& nextTrackCommand() { return next_; }

    // Drops every handler (between tests).
    void reset();

private:
    RemoteCommand play_{"play"};
    RemoteCommand pause_{"pause"};
    RemoteCommand toggle_{"togglePlayPause"};
    RemoteCommand previous_{"previousTrack"};
    RemoteCommand next_{"nextTrack"};
};

} // namespace platform::media
