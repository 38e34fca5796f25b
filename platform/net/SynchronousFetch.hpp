#pragma once
// Fetching a URL's contents and waiting for them, for code that already runs on a
// queue of its own (a caption loader). Calling it on the main thread, or on the
// session's delivery queue (where it could never be answered), is a programming fault.
#include <memory>

#include "platform/core/Data.hpp"
#include "platform/core/Result.hpp"
#include "platform/core/Url.hpp"
#include "platform/net/URLRequest.hpp"
#include "platform/net/URLSession.hpp"

namespace platform::net {

inline constexpr const char* kSynchronousFetchOnMainThreadMessage =
    "Synchronous URL loading must not run on the main thread";
inline constexpr const char* kSynchronousFetchOnDeliveryQueueMessage =
    "Synchronous URL loading must not run on the session's delivery queue";

// The body and response, or the transport's error. Any HTTP status counts as an answer.
// A file URL is read from this machine's disk (a plain response, no status): a missing
// file is "file does not exist", a folder "file is directory", an unreadable one "no
// permissions"; a file URL naming another host is unsupported.
Result<DataTaskOutput> fetchSynchronously(const URLRequest& request,
                                          std::shared_ptr<URLSession> session = URLSession::shared());

// The body of a plain GET; a status of 400 or more is an error (file does not exist
// for 404 and 410, no permission for 401 and 403, bad server response otherwise).
Result<Data> contentsOfURL(const Url& url, std::shared_ptr<URLSession> session = URLSession::shared());

} // namespace platform::net
