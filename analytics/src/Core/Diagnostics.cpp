/*
 * Prints contract breaches and passes them to one process-wide observer, which a mutex guards. The
 * report copies the observer under the lock, so replacing it meanwhile does not disturb a call in
 * progress.
 */
#include "analytics/src/Core/Diagnostics.hpp"

#include <cstdio>
#include <mutex>

namespace analytics {

namespace {
// Function-local statics are built on first use, so even code running during static initialization
// can report.
std::mutex& observerMutex() {
    static std::mutex m;
    return m;
}
ContractDiagnosticObserver& observer() {
    static ContractDiagnosticObserver o;
    return o;
}
} // namespace

void reportContractBreach(std::string_view message, std::string_view file, int line) {
    if constexpr (!developmentDiagnostics)
        return;
    ContractDiagnostic diagnostic{std::string(message), std::string(file), line};
    std::fprintf(stderr, "%s:%d: %s\n", diagnostic.file.c_str(), line, diagnostic.message.c_str());
    ContractDiagnosticObserver current;
    {
        std::lock_guard lock(observerMutex());
        current = observer();
    }
    // Called outside the lock: an observer may report again.
    if (current)
        current(diagnostic);
}

ContractDiagnosticObserver setContractDiagnosticObserver(ContractDiagnosticObserver o) {
    std::lock_guard lock(observerMutex());
    std::swap(observer(), o);
    return o;
}

} // namespace analytics
