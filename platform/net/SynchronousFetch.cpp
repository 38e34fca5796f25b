/*
 * Gives blocking access to a URL's contents on top of the asynchronous session. fetchSynchronously
 * reads file URLs directly from disk; for others it starts a data task and sleeps on a semaphore
 * until the completion handler has stored the result. contentsOfURL adds the step from HTTP error
 * statuses to failures.
 */
#include "platform/net/SynchronousFetch.hpp"

#include <cerrno>
#include <fstream>
#include <iterator>
#include <optional>
#include <sys/stat.h>

#include "platform/core/Fatal.hpp"
#include "platform/dispatch/Dispatch.hpp"
#include "platform/net/URLError.hpp"

namespace platform::net {

namespace {

// A local file's contents; only files of this machine (no host, or "localhost").
Result<DataTaskOutput> readFile(const Url& url) {
    using Out = Result<DataTaskOutput>;
    const auto host = url.host();
    if (host && !host->empty() && *host != "localhost")
        return Out::failure(URLError(URLError::unsupportedURL, url));
    const std::string path = url.path();
    struct stat info {};
    // stat tells a missing file from a path that may not be searched. A file that exists but may
    // not be read passes here and is caught when it is opened.
    if (::stat(path.c_str(), &info) != 0)
        return Out::failure(
            URLError(errno == EACCES ? URLError::noPermissionsToReadFile : URLError::fileDoesNotExist, url));
    // Checked before opening, since on Linux a directory can be opened for reading and fails only
    // at the read.
    if (S_ISDIR(info.st_mode))
        return Out::failure(URLError(URLError::fileIsDirectory, url));
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return Out::failure(URLError(URLError::noPermissionsToReadFile, url));
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        return Out::failure(URLError(URLError::cannotDecodeRawData, url));
    auto response = std::make_shared<const URLResponse>(
        url, std::nullopt, static_cast<std::int64_t>(bytes.size()), std::nullopt);
    return Out::success({Data::fromString(bytes), std::move(response)});
}

} // namespace

Result<DataTaskOutput> fetchSynchronously(const URLRequest& request, std::shared_ptr<URLSession> session) {
    // Both checks come before the file branch, so they apply to file URLs as well. The session is
    // used here too and must not be null even for a local file.
    if (dispatch::isMainThread())
        fatal(kSynchronousFetchOnMainThreadMessage);
    if (session->delegateQueue()->isCurrent())
        fatal(kSynchronousFetchOnDeliveryQueueMessage);
    if (request.url && request.url->isFileUrl())
        return readFile(*request.url);
    auto done = dispatch::DispatchSemaphore::create(0);
    // Shared with the handler, so the storage lives as long as either side holds it.
    auto outcome = std::make_shared<std::optional<Result<DataTaskOutput>>>();
    session->startDataTask(request, [done, outcome](Result<DataTaskOutput> r) {
        *outcome = std::move(r);
        // Signalled only after the result is stored; the other way round, the waiting thread could
        // read an empty optional.
        done->signal();
    });
    done->wait();
    return std::move(**outcome);
}

Result<Data> contentsOfURL(const Url& url, std::shared_ptr<URLSession> session) {
    auto r = fetchSynchronously(URLRequest(url), std::move(session));
    if (r.isFailure())
        return Result<Data>::failure(r.error());
    // A local file's response is a plain URLResponse, so the cast gives null and the status check
    // is skipped.
    const auto* http = dynamic_cast<const HTTPURLResponse*>(r.value().response.get());
    if (http && http->statusCode() >= 400) {
        const int s = http->statusCode();
        // 404 becomes fileDoesNotExist, 403 noPermissionsToReadFile and 500 badServerResponse; the
        // body of such an answer is dropped.
        URLError::Code code = (s == 404 || s == 410)   ? URLError::fileDoesNotExist
                              : (s == 401 || s == 403) ? URLError::noPermissionsToReadFile
                                                       : URLError::badServerResponse;
        return Result<Data>::failure(URLError(code, url));
    }
    return Result<Data>::success(std::move(r).value().data);
}

} // namespace platform::net
