#pragma once
// The HTTP session under the kit's transport. The platform HTTP session conforms
// (PlatformNetworkSession); any other object meeting the two requirements may stand in.
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "platform/core/Data.hpp"
#include "platform/core/Error.hpp"
#include "platform/net/URLRequest.hpp"
#include "platform/net/URLResponse.hpp"
#include "platform/reactive/Publisher.hpp"

namespace restkit {

using URLResponsePtr = std::shared_ptr<const platform::net::URLResponse>;
// Body bytes and the response, as a publisher of the session delivers them.
using DataAndResponse = std::pair<platform::Data, URLResponsePtr>;

class NetworkSession {
public:
    // Each of the three may be absent.
    using CompletionHandler =
        std::function<void(std::optional<platform::Data>, URLResponsePtr, std::optional<platform::Error>)>;

    virtual ~NetworkSession() = default;
    // Starts a data task at once; the task is not kept, so it cannot be cancelled.
    virtual void loadData(const platform::net::URLRequest& request, CompletionHandler completionHandler) = 0;
    // One pair (body, response) or a failure; the request goes out on subscription.
    virtual platform::reactive::AnyPublisher<DataAndResponse, platform::Error>
    loadDataPublisher(const platform::net::URLRequest& request) = 0;
};

} // namespace restkit
