// The loopback server runs on the system's HTTP server library, which is not built with
// ThreadSanitizer: its inner copies between its own worker threads are reported without
// the locks that order them. Races in our code are still reported.
extern "C" const char* __tsan_default_suppressions() {
    return "race:libcpp-httplib.so\n";
}
