#include "platform/core/SharedLibrary.hpp"

#include <dlfcn.h>

namespace platform {

namespace {

// The loader's message of the last failure on this thread, copied; none when there is none.
// glibc keeps the message (and its own record of it) in the calling thread's state until the next
// dlerror() call: the second call frees it here, so no block waits for the thread's end (a thread
// still ending as the process exits shows it to the leak checker as lost).
std::string takeLoaderError() {
    const char* why = ::dlerror();
    std::string message = why ? why : "";
    (void)::dlerror();
    return message;
}

} // namespace

SharedLibrary::SharedLibrary(const std::string& name) : name_(name) {
    handle_ = ::dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        const std::string why = takeLoaderError();
        error_ = name + " cannot be loaded: " + (why.empty() ? "unknown reason" : why);
    }
}

void* SharedLibrary::address(const char* symbol) {
    if (!handle_)
        return nullptr;
    void* found = ::dlsym(handle_, symbol);
    if (!found) {
        (void)takeLoaderError();
        error_ = name_ + " has no " + symbol;
        close();
    }
    return found;
}

void SharedLibrary::close() {
    if (handle_)
        ::dlclose(handle_);
    handle_ = nullptr;
}

} // namespace platform
