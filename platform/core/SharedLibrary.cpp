#include "platform/core/SharedLibrary.hpp"

#include <dlfcn.h>

namespace platform {

SharedLibrary::SharedLibrary(const std::string& name) : name_(name) {
    handle_ = ::dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        const char* why = ::dlerror();
        error_ = name + " cannot be loaded: " + (why ? why : "unknown reason");
    }
}

void* SharedLibrary::address(const char* symbol) {
    if (!handle_)
        return nullptr;
    void* found = ::dlsym(handle_, symbol);
    if (!found) {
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
