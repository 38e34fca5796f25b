#pragma once
// The one source of the channels the active profile may be shown, below every catalogue request
// (TovixAPIContext sends them as the "channel" query of each request that names none itself),
// the search's parental filter and the child's gate: what one of them is told, the others are.
// The shared sub-profile manager installs itself when it is made; before that nobody is active.
// Read on the main queue, at every request and every ask, so a switch of profile applies to the
// next one at once.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tovix {

// None while every channel may show (an adult, nobody active); for a child its channels, an
// empty list when none is valid.
using ShownChannels = std::optional<std::vector<std::string>>;

// The "channel" query of a child's requests: its channels joined with ","; none for an adult.
// A child without a valid channel asks for "none", which no entry has.
std::optional<std::string> channelQuery(const ShownChannels& channels);

class ShownChannelsSource {
public:
    using Read = std::function<ShownChannels()>;
    // The active profile's channels, as the installed source reads them now.
    static ShownChannels current();
    // None restores the default (nobody active). Returns the source it replaced.
    static Read install(Read source);
    // The installed source itself (a scope in a test puts it back).
    static Read installed();
};

} // namespace tovix
