#pragma once
// The failure of a channel page's content provider (also of the shared watchlist load when no
// user manager exists). It has no text of its own: the platform's generic description stands.
#include <cstdint>
#include <string>

#include "platform/core/Error.hpp"

namespace tovix {

class VelkChannelContentProviderProtocolError : public platform::ErrorBase {
public:
    enum class Case { unableToCreateEndpointResource };

    static VelkChannelContentProviderProtocolError unableToCreateEndpointResource() {
        return VelkChannelContentProviderProtocolError(Case::unableToCreateEndpointResource);
    }

    Case value() const { return case_; }
    std::string domain() const override { return "tovix.VelkChannelContentProviderProtocolError"; }
    std::int64_t code() const override { return static_cast<std::int64_t>(case_); }

    bool operator==(const VelkChannelContentProviderProtocolError& other) const { return case_ == other.case_; }

private:
    explicit VelkChannelContentProviderProtocolError(Case c) : case_(c) {}
    Case case_;
};

} // namespace tovix
