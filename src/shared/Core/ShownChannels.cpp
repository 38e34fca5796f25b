/*
 * Keeps one process-wide source function behind a mutex, and turns the channels it reports into a
 * query value.
 */
#include "src/shared/Core/ShownChannels.hpp"

#include <mutex>
#include <utility>

namespace tovix {

namespace {
// The manager installs itself from whichever thread first asks for it.
struct Slot {
    std::mutex mutex;
    ShownChannelsSource::Read source;
};
Slot& slot() {
    static Slot s;
    return s;
}
} // namespace

std::optional<std::string> channelQuery(const ShownChannels& channels) {
    if (!channels)
        return std::nullopt;
    // Kept apart from no value, because joining an empty list would give "" and not a filter.
    if (channels->empty())
        return std::string("none");
    std::string joined;
    for (const auto& id : *channels)
        joined += (joined.empty() ? "" : ",") + id;
    return joined;
}

ShownChannels ShownChannelsSource::current() {
    // Works on a copy taken under the lock and calls it after the release; a source that itself
    // calls installed would otherwise lock the mutex twice.
    const auto source = installed();
    return source ? source() : ShownChannels();
}

ShownChannelsSource::Read ShownChannelsSource::install(Read source) {
    auto& s = slot();
    std::lock_guard lock(s.mutex);
    return std::exchange(s.source, std::move(source));
}

ShownChannelsSource::Read ShownChannelsSource::installed() {
    auto& s = slot();
    std::lock_guard lock(s.mutex);
    return s.source;
}

} // namespace tovix
