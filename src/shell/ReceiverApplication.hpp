#pragma once
// The broadcaster's receiver application as the shell's simulated cast device runs it. The app
// sends a programme reference ("tovix://video/<house number>?resumeTime=N&…"), not a stream;
// the receiver reads it as the real one does: it looks the video up in the catalogue of the
// services, plays it from the reference's resume time, names it by the catalogue's title,
// marks it a "program" and offers its tracks (captions "English"; audio "English" and, for an
// audio-described video, "English (audio description)" with the role "alternate").
// Main thread only; the look-up is a plain GET of the services' video record.
#include <memory>
#include <optional>
#include <string>

#include "platform/cast/MediaQueueItem.hpp"

namespace platform::cast {
class SimulatedReceiver;
}

namespace shell {

// The house number and resume time of a programme reference; none for another address.
struct ProgrammeReference {
    std::string houseNumber;
    std::optional<double> resumeTime;
};
std::optional<ProgrammeReference> readProgrammeReference(const std::string& contentID);

// Reads one item as the receiver does; an item that is no programme reference, or whose video
// the services do not know, plays as sent.
void readReceiverItem(platform::cast::MediaQueueItem& item, const std::string& servicesBaseURL);

// Installs the reading on the device (the services' base URL is where it looks videos up).
void installReceiverApplication(platform::cast::SimulatedReceiver& receiver, std::string servicesBaseURL);

} // namespace shell
