#pragma once
// The parental filter: restricts an active child sub-profile's results to its channels.
// It reads the one channel source (ShownChannelsSource, the shared sub-profile manager's) each
// time it is asked, so a change of the active sub-profile applies from the next search on, and
// the search cannot disagree with the catalogue requests or the child's gate.
#include <optional>
#include <string>

#include "core-search/App.hpp"

namespace tovix {

class ParentFilter : public coresearch::ParentalFilterProvider {
public:
    ParentFilter() = default;
    // Absent unless the active sub-profile is a child. A child's search is always
    // restricted: to its channels (the manager falls back to the configuration's children's
    // channels), else to a group that matches nothing.
    std::optional<std::string> parentalFilterQuery() const override;

    // The tag of the group that matches nothing.
    static constexpr const char* kNoChannelTag = "no-channel-allowed";
};

} // namespace tovix
