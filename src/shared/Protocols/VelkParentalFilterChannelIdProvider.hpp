#pragma once
// How the app reads a child sub-profile's channel restriction: the allowed channel ids,
// the same ids comma-joined for catalogue queries, and the filter's kind. The adopter (the
// sub-profile manager) supplies the two base values for the active sub-profile; the rest
// is computed from them and the configuration on every read, on the caller's thread.
#include <optional>
#include <string>
#include <vector>

#include "src/shared/Core/VelkParentalFilterType.hpp"

namespace tovix {

class VelkParentalFilterChannelIdProvider {
public:
    virtual ~VelkParentalFilterChannelIdProvider() = default;

    // None when no sub-profile is active.
    virtual std::optional<bool> isActiveSubprofileChild() const { return std::nullopt; }
    // None for adult sub-profiles.
    virtual std::optional<std::vector<std::string>> parentalFilterChannelIds() const { return std::nullopt; }
    // The ids joined with "," and nothing between them; none without a list.
    virtual std::optional<std::string> parentalFilterChannelId() const;
    // allChannels unless an active child has ids; then by the two children's channels it
    // holds (a list of neither counts as tumboOnly).
    virtual VelkParentalFilterType parentalFilterType() const;

    // A stored filter text split at every ",", each piece trimmed of spaces and tabs at both
    // ends, keeping (in order, repeats kept) the pieces that are children's channels of the
    // shared configuration; none for no text or when nothing is kept.
    static std::optional<std::vector<std::string>> validatedChanneldIds(const std::optional<std::string>& channelId);
};

} // namespace tovix
