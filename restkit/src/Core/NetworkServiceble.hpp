#pragma once
// The kit's transport: sends one prepared request on a session, checks the status and
// reports every failure as a NetworkError.
#include <functional>
#include <memory>
#include <optional>

#include "platform/core/Url.hpp"
#include "restkit/src/Core/NetworkError.hpp"
#include "restkit/src/Core/NetworkSession.hpp"
#include "restkit/src/Core/Serviceable.hpp"

namespace restkit {

// Empty means nothing is logged.
using ErrorLogger = std::function<void(const platform::Error&)>;

class NetworkServiceble : public Serviceable, public std::enable_shared_from_this<NetworkServiceble> {
public:
    using NetworkError = restkit::NetworkError;

    // A null session means the kit's shared session.
    static std::shared_ptr<NetworkServiceble> create(platform::net::URLRequest urlRequest,
                                                     std::shared_ptr<NetworkSession> session,
                                                     ErrorLogger logError);
    // A plain GET for the URL, with the protocol's caching rules and a 60-second time-out.
    static std::shared_ptr<NetworkServiceble>
    create(const platform::Url& url, std::shared_ptr<NetworkSession> session, ErrorLogger logError);

    const platform::net::URLRequest urlRequest;
    const std::shared_ptr<NetworkSession> session;
    const ErrorLogger logError;

    void fetch(Completion completion) override;
    platform::reactive::AnyPublisher<platform::Data, platform::Error> fetch() override;
    platform::reactive::AnyPublisher<DataAndResponse, platform::Error> fetchWithURLResponse() override;
    platform::reactive::AnyPublisher<DataAndResponse, platform::Error>
    fetchWithURLResponse(const platform::net::URLRequest& request) override;

    static constexpr const char* kLostReferenceMessage =
        "Lost reference to self when escaping closure for fetch returned";
    static constexpr const char* kNotAHTTPResponseMessage =
        "Unable to cast to http responese for a http request, so unable to check http status codes";

    NetworkServiceble(platform::net::URLRequest urlRequest, std::shared_ptr<NetworkSession> session,
                      ErrorLogger logError);

private:
    platform::Result<platform::Data, platform::Error>
    validate(const std::optional<platform::Data>& data, const URLResponsePtr& response,
             const std::optional<platform::Error>& error, const platform::net::URLRequest& request) const;
};

} // namespace restkit
