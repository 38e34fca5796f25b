#include "restkit/src/Core/NetworkURLSession.hpp"

#include "restkit/src/Core/PlatformNetworkSession.hpp"
#include "restkit/src/Core/RestKitSettings.hpp"

namespace restkit {

NetworkURLSession::NetworkURLSession() {
    sessionQueue = platform::dispatch::DispatchQueue::create(RestKitSettings::sessionQueueLabel());
    sessionURLConfig = platform::net::URLSessionConfiguration::default_();
    sessionURLConfig.requestCachePolicy = platform::net::CachePolicy::useProtocolCachePolicy;
    sessionURLConfig.timeoutIntervalForRequest = 30;
    urlSesion = PlatformNetworkSession::create(platform::net::URLSession::create(sessionURLConfig));
}

const NetworkURLSession& NetworkURLSession::sharedInstance() {
    // Never destroyed: transports may still deliver while the process exits.
    static const NetworkURLSession* instance = new NetworkURLSession();
    return *instance;
}

} // namespace restkit
