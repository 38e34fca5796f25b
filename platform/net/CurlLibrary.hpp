#pragma once
// libcurl, opened at run time. With its own dependencies it is about half of the shared
// objects the dynamic loader would map and relocate before `main`, and nothing needs it until
// the first transfer: a program opens it on a thread of its own as it starts
// (`openInBackground`), the session's transfer thread waits for it there. The build takes only
// libcurl's headers; the functions come from this table.
#include <curl/curl.h>

#include <string>
#include <thread>

namespace platform::net {

// The libcurl functions the session uses, with libcurl's own signatures.
struct CurlFunctions {
    decltype(&::curl_global_init) global_init = nullptr;
    decltype(&::curl_easy_init) easy_init = nullptr;
    decltype(&::curl_easy_setopt) easy_setopt = nullptr;
    decltype(&::curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&::curl_easy_reset) easy_reset = nullptr;
    decltype(&::curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&::curl_slist_append) slist_append = nullptr;
    decltype(&::curl_slist_free_all) slist_free_all = nullptr;
    decltype(&::curl_multi_init) multi_init = nullptr;
    decltype(&::curl_multi_setopt) multi_setopt = nullptr;
    decltype(&::curl_multi_add_handle) multi_add_handle = nullptr;
    decltype(&::curl_multi_remove_handle) multi_remove_handle = nullptr;
    decltype(&::curl_multi_perform) multi_perform = nullptr;
    decltype(&::curl_multi_info_read) multi_info_read = nullptr;
    decltype(&::curl_multi_timeout) multi_timeout = nullptr;
    decltype(&::curl_multi_poll) multi_poll = nullptr;
    decltype(&::curl_multi_wakeup) multi_wakeup = nullptr;
    decltype(&::curl_multi_cleanup) multi_cleanup = nullptr;
};

class CurlLibrary {
public:
    // The soname of the libcurl ABI the headers describe.
    static constexpr const char* kName = "libcurl.so.4";

    // The process's libcurl, opened and initialised (`curl_global_init`) on the first call; a
    // call while another thread opens it waits for that thread. Never closed. Any thread.
    static const CurlLibrary& shared();
    // Starts opening the process's libcurl on a thread of its own and returns at once; the thread
    // given back is joined as it goes, so keep it until the program returns: a process that exits
    // while libcurl and its TLS library still initialise there has their exit handlers race that
    // thread. Later calls start nothing and give an empty thread. Any thread.
    [[nodiscard]] static std::jthread openInBackground();
    // Whether the process's libcurl is opened and initialised, or found unusable; never waits.
    static bool opened();
    // Names another library to open as the process's libcurl; only before the first `shared()`
    // or `openInBackground()` (tests of a machine without libcurl).
    static void openInstead(std::string name);
    // Opens the library `name` (a soname or a path) and looks up every function of the table;
    // does not initialise it. A library that loads stays open for the process.
    static CurlLibrary open(const std::string& name);

    // Whether every function was found.
    bool usable() const { return error_.empty(); }
    // The table; only when usable.
    const CurlFunctions& functions() const { return functions_; }
    // Why it is not usable: the loader's message, or the first function missing.
    const std::string& error() const { return error_; }

private:
    CurlFunctions functions_;
    std::string error_;
};

} // namespace platform::net
