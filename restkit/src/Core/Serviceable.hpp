#pragma once
// What a loader needs of a transport.
#include <functional>

#include "platform/core/Data.hpp"
#include "platform/core/Error.hpp"
#include "platform/core/Result.hpp"
#include "platform/net/URLRequest.hpp"
#include "platform/reactive/Publisher.hpp"
#include "restkit/src/Core/NetworkSession.hpp"

namespace restkit {

class Serviceable {
public:
    using Completion = std::function<void(platform::Result<platform::Data, platform::Error>)>;

    virtual ~Serviceable() = default;
    // Sends the transport's request; the completion is called exactly once.
    virtual void fetch(Completion completion) = 0;
    virtual platform::reactive::AnyPublisher<platform::Data, platform::Error> fetch() = 0;
    virtual platform::reactive::AnyPublisher<DataAndResponse, platform::Error> fetchWithURLResponse() = 0;
    virtual platform::reactive::AnyPublisher<DataAndResponse, platform::Error>
    fetchWithURLResponse(const platform::net::URLRequest& urlRequest) = 0;
};

} // namespace restkit
