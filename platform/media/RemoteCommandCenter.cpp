/*
 * Registers handlers for remote commands and runs them on request. Each command numbers its own
 * registrations, and invoke() collects one status per handler in the order they were added.
 */
#include "platform/media/RemoteCommandCenter.hpp"

#include <algorithm>

#include "platform/media/MainThread.hpp"

namespace platform::media {

RemoteCommand::Target RemoteCommand::addTarget(Handler handler) {
    detail::requireMainThread("RemoteCommand::addTarget");
    // Ids count up from 1 and are not reused after removal, so a stale one matches nothing until
    // reset() restarts the count.
    auto id = next_++;
    handlers_.emplace_back(id, std::move(handler));
    return id;
}

void RemoteCommand::removeTarget(Target target) {
    detail::requireMainThread("RemoteCommand::removeTarget");
    handlers_.erase(std::remove_if(handlers_.begin(), handlers_.end(),
                                   [target](const auto& h) { return h.first == target; }),
                    handlers_.end());
}

std::vector<RemoteCommandHandlerStatus> RemoteCommand::invoke() {
    detail::requireMainThread("RemoteCommand::invoke");
    std::vector<RemoteCommandHandlerStatus> out;
    if (!enabled_)
        return out;
    // A copy: a handler may add or remove targets.
    auto handlers = handlers_;
    RemoteCommandEvent event{name_};
    for (const auto& [id, handler] : handlers)
        out.push_back(handler ? handler(event) : RemoteCommandHandlerStatus::commandFailed);
    return out;
}

const std::shared_ptr<RemoteCommandCenter>& RemoteCommandCenter::shared() {
    static const auto center = std::make_shared<RemoteCommandCenter>();
    return center;
}

// Assigns into the existing objects, so references from playCommand() and the others stay valid.
// Commands also become enabled again.
void RemoteCommandCenter::reset() {
    for (auto* c : {&play_, &pause_, &toggle_, &previous_, &next_})
        *c = RemoteCommand(c->name());
}

} // namespace platform::media
