#pragma once
// Stand-in of the platform's advertising-identifier manager: every reader in the process asks
// it (the audience meter included). By default it answers the device facts' identifier; once
// an override is installed, the override answers, whatever the facts say. Any thread.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform::adsupport {

class AdvertisingIdentifierManager {
public:
    using Override = std::function<std::string()>;

    static AdvertisingIdentifierManager& shared();

    // Upper-case UUID text; all zeros when the facts give none.
    std::string advertisingIdentifier() const;

    // Replaces what advertisingIdentifier() answers (none restores the facts: tests).
    void setOverride(Override answer);
    bool hasOverride() const;

    // The recorder: one line per read, "advertisingIdentifier <answer>".
    std::vector<std::string> reads() const;
    void clearReads();
};

} // namespace platform::adsupport
