/*
 * Keeps one process-wide list of messages, which report() appends to after an optional echo to
 * stderr and all() exposes by reference, so callers see later changes.
 */
#include "platform/ui/Diagnostics.hpp"

#include <cstdio>

#include "platform/ui/MainThread.hpp"

namespace platform::ui::diagnostics {

namespace {
struct State {
    std::vector<std::string> records;
    bool echo = true;
};
State& state() {
    // Allocated once and not deleted, so the list still exists during static destruction.
    static auto* s = new State();
    return *s;
}
} // namespace

void report(std::string message) {
    requireMainThread("diagnostics", "report");
    if (state().echo)
        std::fprintf(stderr, "[ui] %s\n", message.c_str());
    state().records.push_back(std::move(message));
}

const std::vector<std::string>& all() {
    return state().records;
}

void clear() {
    state().records.clear();
}

void setEcho(bool echo) {
    state().echo = echo;
}

} // namespace platform::ui::diagnostics
