#pragma once
// Runs a program as a child process to its end, for suites and benchmarks that need a fresh
// process (the app's stores are made once per process).
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace testing {

struct ChildRun {
    // The exit status, 128 + the signal that ended it, or -1 when it could not start.
    int status = -1;
    // Why it could not start; empty otherwise.
    std::string error;
};

// args[0] is the program. Standard input reads nothing; output and errors go to the given
// files (truncated, or created readable by the owner only), to nothing with an empty path, or
// stay the caller's with no path.
ChildRun runChild(const std::vector<std::string>& args, const std::optional<std::filesystem::path>& out,
                  const std::optional<std::filesystem::path>& err);

} // namespace testing
