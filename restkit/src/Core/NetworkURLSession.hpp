#pragma once
// The holder of the kit's one HTTP session, shared by every transport by default.
#include <memory>

#include "platform/dispatch/Dispatch.hpp"
#include "platform/net/URLSession.hpp"
#include "restkit/src/Core/NetworkSession.hpp"

namespace restkit {

struct NetworkURLSession {
    // Protocol caching rules and a 30-second request time-out. The session delivers on
    // its own serial queue; the named queue is kept beside it, not handed to it.
    NetworkURLSession();

    // Created on first use, exactly once, and kept for the life of the process.
    static const NetworkURLSession& sharedInstance();

    std::shared_ptr<NetworkSession> urlSesion;
    platform::net::URLSessionConfiguration sessionURLConfig;
    std::shared_ptr<platform::dispatch::DispatchQueue> sessionQueue;
};

} // namespace restkit
