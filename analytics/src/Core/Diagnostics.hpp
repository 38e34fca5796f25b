#pragma once
// Contract breaches by a caller (an interaction without an element, a current profile
// without a profile list). Development builds report them with a fixed message; release
// builds report nothing. In every build the operation carries on with what it was given.
#include <functional>
#include <string>
#include <string_view>

namespace analytics {

struct ContractDiagnostic {
    std::string message;
    std::string file;
    int line = 0;
    bool operator==(const ContractDiagnostic&) const = default;
};

#ifdef NDEBUG
inline constexpr bool developmentDiagnostics = false;
#else
inline constexpr bool developmentDiagnostics = true;
#endif

// Writes the breach to the error stream and hands it to the observer, in development
// builds only.
void reportContractBreach(std::string_view message, std::string_view file, int line);

// Replaces the observer (none by default) and answers the one before; for tests.
using ContractDiagnosticObserver = std::function<void(const ContractDiagnostic&)>;
ContractDiagnosticObserver setContractDiagnosticObserver(ContractDiagnosticObserver observer);

} // namespace analytics
