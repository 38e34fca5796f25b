#include "platform/net/SynchronousFetch.hpp"

#include <optional>

#include "platform/core/Fatal.hpp"
#include "platform/dispatch/Dispatch.hpp"
#include "platform/net/URLError.hpp"

namespace platform::net {

Result<DataTaskOutput> fetchSynchronously(const URLRequest& request, std::shared_ptr<URLSession> session) {
    if (dispatch::isMainThread())
        fatal(kSynchronousFetchOnMainThreadMessage);
    if (session->delegateQueue()->isCurrent())
        fatal(kSynchronousFetchOnDeliveryQueueMessage);
    auto done = dispatch::DispatchSemaphore::create(0);
    auto outcome = std::make_shared<std::optional<Result<DataTaskOutput>>>();
    session->startDataTask(request, [done, outcome](Result<DataTaskOutput> r) {
        *outcome = std::move(r);
        done->signal();
    });
    done->wait();
    return std::move(**outcome);
}

Result<Data> contentsOfURL(const Url& url, std::shared_ptr<URLSession> session) {
    auto r = fetchSynchronously(URLRequest(url), std::move(session));
    if (r.isFailure())
        return Result<Data>::failure(r.error());
    const auto* http = dynamic_cast<const HTTPURLResponse*>(r.value().response.get());
    if (http && http->statusCode() >= 400) {
        const int s = http->statusCode();
        URLError::Code code = (s == 404 || s == 410)   ? URLError::fileDoesNotExist
                              : (s == 401 || s == 403) ? URLError::noPermissionsToReadFile
                                                       : URLError::badServerResponse;
        return Result<Data>::failure(URLError(code, url));
    }
    return Result<Data>::success(std::move(r).value().data);
}

} // namespace platform::net
