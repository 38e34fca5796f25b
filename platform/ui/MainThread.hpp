#pragma once
// The toolkit's one thread-confinement checker. Every toolkit entry point that changes
// state calls it; app code that owns main-queue state may call it too.
namespace platform::ui {

// Debug builds: a fatal error "<object>.<member> called off the main thread" when the
// calling thread is not the main thread. Release builds: nothing.
void requireMainThread(const char* object, const char* member);

} // namespace platform::ui
