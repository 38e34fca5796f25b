#pragma once
// The platform HTTP session as the kit's NetworkSession.
#include <memory>

#include "platform/net/URLSession.hpp"
#include "restkit/src/Core/NetworkSession.hpp"

namespace restkit {

class PlatformNetworkSession final : public NetworkSession {
public:
    explicit PlatformNetworkSession(std::shared_ptr<platform::net::URLSession> session)
        : session_(std::move(session)) {}
    static std::shared_ptr<PlatformNetworkSession>
    create(std::shared_ptr<platform::net::URLSession> session) {
        return std::make_shared<PlatformNetworkSession>(std::move(session));
    }

    void loadData(const platform::net::URLRequest& request, CompletionHandler completionHandler) override;
    platform::reactive::AnyPublisher<DataAndResponse, platform::Error>
    loadDataPublisher(const platform::net::URLRequest& request) override;

    const std::shared_ptr<platform::net::URLSession>& urlSession() const { return session_; }

private:
    std::shared_ptr<platform::net::URLSession> session_;
};

} // namespace restkit
