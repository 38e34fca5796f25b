#include "platform/net/CurlLibrary.hpp"

#include <dlfcn.h>

#include <cstdio>
#include <mutex>
#include <thread>

namespace platform::net {

namespace {

template <typename Function>
bool lookUp(void* handle, const char* symbol, Function& slot, const std::string& library, std::string& error) {
    void* found = ::dlsym(handle, symbol);
    if (!found) {
        error = library + " has no " + symbol;
        return false;
    }
    slot = reinterpret_cast<Function>(found);
    return true;
}

std::string& sharedName() {
    static auto* name = new std::string(CurlLibrary::kName);
    return *name;
}

} // namespace

CurlLibrary CurlLibrary::open(const std::string& name) {
    CurlLibrary library;
    // Bound at once, on the opening thread: a transfer never stops to resolve a function.
    void* handle = ::dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = ::dlerror();
        library.error_ = name + " cannot be loaded: " + (why ? why : "unknown reason");
        return library;
    }
    CurlFunctions& f = library.functions_;
    std::string& e = library.error_;
    const bool complete =
        lookUp(handle, "curl_global_init", f.global_init, name, e) &&
        lookUp(handle, "curl_easy_init", f.easy_init, name, e) &&
        lookUp(handle, "curl_easy_setopt", f.easy_setopt, name, e) &&
        lookUp(handle, "curl_easy_getinfo", f.easy_getinfo, name, e) &&
        lookUp(handle, "curl_easy_reset", f.easy_reset, name, e) &&
        lookUp(handle, "curl_easy_cleanup", f.easy_cleanup, name, e) &&
        lookUp(handle, "curl_slist_append", f.slist_append, name, e) &&
        lookUp(handle, "curl_slist_free_all", f.slist_free_all, name, e) &&
        lookUp(handle, "curl_multi_init", f.multi_init, name, e) &&
        lookUp(handle, "curl_multi_setopt", f.multi_setopt, name, e) &&
        lookUp(handle, "curl_multi_add_handle", f.multi_add_handle, name, e) &&
        lookUp(handle, "curl_multi_remove_handle", f.multi_remove_handle, name, e) &&
        lookUp(handle, "curl_multi_perform", f.multi_perform, name, e) &&
        lookUp(handle, "curl_multi_info_read", f.multi_info_read, name, e) &&
        lookUp(handle, "curl_multi_timeout", f.multi_timeout, name, e) &&
        lookUp(handle, "curl_multi_poll", f.multi_poll, name, e) &&
        lookUp(handle, "curl_multi_wakeup", f.multi_wakeup, name, e) &&
        lookUp(handle, "curl_multi_cleanup", f.multi_cleanup, name, e);
    if (!complete) {
        library.functions_ = {};
        ::dlclose(handle);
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
        return opened;
    }();
    return *library;
}

void CurlLibrary::openInstead(std::string name) {
    sharedName() = std::move(name);
}

void CurlLibrary::openInBackground() {
    static std::once_flag started;
    std::call_once(started, [] { std::thread([] { (void)shared(); }).detach(); });
}

} // namespace platform::net
