/*
 * Loads libcurl at run time and keeps one shared instance for the process. The first call to
 * shared() opens the library, binds its functions and runs curl's global initialisation; later
 * calls return the same object, even if that failed. The name may be replaced before then, and the
 * opening can be started early on a background thread.
 */
#include "platform/net/CurlLibrary.hpp"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <thread>

#include "platform/core/SharedLibrary.hpp"

namespace platform::net {

namespace {

// Built on first use, so it can be set even while other static objects are being initialised.
std::string& sharedName() {
    static auto* name = new std::string(CurlLibrary::kName);
    return *name;
}

std::atomic<bool> sharedOpened{false};

} // namespace

CurlLibrary CurlLibrary::open(const std::string& name) {
    CurlLibrary library;
    // Bound at once, on the opening thread: a transfer never stops to resolve a function.
    SharedLibrary opened(name);
    CurlFunctions& f = library.functions_;
    // The chain stops at the first function not found, so a library lacking even one of them is
    // refused as a whole.
    const bool complete = opened.find("curl_global_init", f.global_init) && opened.find("curl_easy_init", f.easy_init) &&
                          opened.find("curl_easy_setopt", f.easy_setopt) &&
                          opened.find("curl_easy_getinfo", f.easy_getinfo) &&
                          opened.find("curl_easy_reset", f.easy_reset) &&
                          opened.find("curl_easy_cleanup", f.easy_cleanup) &&
                          opened.find("curl_slist_append", f.slist_append) &&
                          opened.find("curl_slist_free_all", f.slist_free_all) &&
                          opened.find("curl_multi_init", f.multi_init) &&
                          opened.find("curl_multi_setopt", f.multi_setopt) &&
                          opened.find("curl_multi_add_handle", f.multi_add_handle) &&
                          opened.find("curl_multi_remove_handle", f.multi_remove_handle) &&
                          opened.find("curl_multi_perform", f.multi_perform) &&
                          opened.find("curl_multi_info_read", f.multi_info_read) &&
                          opened.find("curl_multi_timeout", f.multi_timeout) &&
                          opened.find("curl_multi_poll", f.multi_poll) &&
                          opened.find("curl_multi_wakeup", f.multi_wakeup) &&
                          opened.find("curl_multi_cleanup", f.multi_cleanup);
    if (!complete) {
        // A partly filled table must not get out, so the functions already found are dropped too.
        library.functions_ = {};
        library.error_ = opened.error();
    }
    return library;
}

const CurlLibrary& CurlLibrary::shared() {
    // Never destroyed: transfer threads may still use it while the process exits.
    static const CurlLibrary* const library = [] {
        auto* opened = new CurlLibrary(open(sharedName()));
        if (opened->usable())
            if (const CURLcode code = opened->functions_.global_init(CURL_GLOBAL_ALL); code != CURLE_OK) {
                opened->error_ = sharedName() + " could not be initialised (error " +
                                 std::to_string(static_cast<int>(code)) + ")";
                opened->functions_ = {};
            }
        // Said once: from here on every request fails as the network being out of reach.
        if (!opened->usable())
            std::fprintf(stderr, "[net] %s; every request fails\n", opened->error_.c_str());
        // Set after a failure as well: it says that opening was attempted, not that requests can
        // work.
        sharedOpened.store(true);
        return opened;
    }();
    return *library;
}

// Has an effect only before the first shared() call, which reads the name once. The string has no
// lock, so this must not run alongside that call.
void CurlLibrary::openInstead(std::string name) {
    sharedName() = std::move(name);
}

bool CurlLibrary::opened() {
    return sharedOpened.load();
}

std::jthread CurlLibrary::openInBackground() {
    static std::once_flag started;
    std::jthread opening;
    // Only the first call starts a thread; later ones return an empty jthread. Destroying the
    // first one joins it, so a caller that drops the result waits for the opening to finish.
    std::call_once(started, [&] { opening = std::jthread([] { (void)shared(); }); });
    return opening;
}

} // namespace platform::net
