#pragma once
// A shared object opened at run time, its functions looked up by name: for libraries most
// launches never use, which the dynamic loader would otherwise map and relocate before `main`.
#include <string>

namespace platform {

class SharedLibrary {
public:
    // Opens `name` (a soname or a path) with every symbol bound at once, on the calling thread.
    // A library that opens stays open for the process unless `close()` is called.
    explicit SharedLibrary(const std::string& name);

    bool isOpen() const { return handle_ != nullptr; }
    // Why it is not usable: the loader's message, or the first function missing.
    const std::string& error() const { return error_; }

    // Looks `symbol` up into `slot`; false, with the error said and the library closed, when
    // it is missing (or the library did not open).
    template <typename Function>
    bool find(const char* symbol, Function& slot) {
        void* found = address(symbol);
        if (!found)
            return false;
        slot = reinterpret_cast<Function>(found);
        return true;
    }

    void close();

private:
    void* address(const char* symbol);

    std::string name_;
    void* handle_ = nullptr;
    std::string error_;
};

} // namespace platform
