// velk-services --port N --data DIR --state DIR --latency MS --hold PATH=MS --fault PATH=KIND
// Serves the local services on 127.0.0.1 until interrupted.
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string>
#include <unistd.h>

#include "services/src/Services.hpp"

namespace {

// Set by the signal handler and read by the wait at the end of main. sig_atomic_t makes the write
// whole even when it interrupts other code, and volatile makes the loop read it afresh each time
// round.
volatile std::sig_atomic_t stopping = 0;

// Does nothing but set the flag, since little else is allowed inside a signal handler; the
// shutdown itself runs in main.
void onSignal(int) {
    stopping = 1;
}

// Returns 2 so that callers can write "return usage(...)" and a bad command line differs from a
// failed start, which exits with 1.
int usage(const std::string& problem) {
    std::cerr << "velk-services: " << problem << "\n"
              << "usage: velk-services [--port N] [--data DIR] [--state DIR] [--latency MS]\n"
              << "                    [--hold PATH=MS]... [--fault PATH=500|garbage|reset]...\n";
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    services::Options options;
    options.stateDir = services::defaultStateFolder("velk-services");
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Tested before the value check, so that it works as the last argument; the 2 from usage()
        // is dropped and the exit code is 0.
        if (arg == "--help" || arg == "-h") {
            usage("the local services");
            return 0;
        }
        if (i + 1 >= argc)
            return usage("missing value after " + arg);
        // Takes the next argument whatever it looks like: in "--data --help" the folder is
        // "--help". The extra step of i keeps the value from being read as an option.
        std::string value = argv[++i];
        if (arg == "--port") {
            char* end = nullptr;
            long port = std::strtol(value.c_str(), &end, 10);
            // A number too large for long comes back as LONG_MAX, which the upper bound refuses.
            if (!end || *end || port < 0 || port > 65535)
                return usage("--port takes a number from 0 to 65535");
            options.port = static_cast<int>(port);
        } else if (arg == "--data") {
            options.dataDir = value;
        } else if (arg == "--state") {
            options.stateDir = value;
        } else if (arg == "--latency") {
            char* end = nullptr;
            errno = 0;
            long ms = std::strtol(value.c_str(), &end, 10);
            if (value.empty() || !end || *end || errno == ERANGE || ms < 0 || ms > 60000)
                return usage("--latency takes milliseconds from 0 to 60000");
            options.latency = std::chrono::milliseconds(ms);
        } else if (arg == "--hold") {
            // One route held back: --hold /v2/remap/=25000 (given again for more routes).
            const auto equals = value.rfind('=');
            // Split at the last '=', so the path may hold one itself: "/a=b=250" gives "/a=b" and
            // "250". With no '=' both parts stay empty and the check below refuses them.
            const std::string prefix = equals == std::string::npos ? std::string() : value.substr(0, equals);
            const std::string number = equals == std::string::npos ? std::string() : value.substr(equals + 1);
            char* end = nullptr;
            errno = 0;
            long ms = std::strtol(number.c_str(), &end, 10);
            if (prefix.empty() || prefix.front() != '/' || number.empty() || !end || *end || errno == ERANGE ||
                ms < 0 || ms > 600000)
                return usage("--hold takes a path and milliseconds from 0 to 600000: --hold /v2/remap/=25000");
            options.held.push_back({prefix, std::chrono::milliseconds(ms)});
        } else if (arg == "--fault") {
            // One failing route: --fault /identity/accounts.logout=reset (given again for more).
            const auto equals = value.rfind('=');
            const std::string prefix = equals == std::string::npos ? std::string() : value.substr(0, equals);
            const auto fault = services::faultNamed(equals == std::string::npos ? std::string() : value.substr(equals + 1));
            if (prefix.empty() || prefix.front() != '/' || !fault)
                return usage("--fault takes a path and 500, garbage or reset: --fault /identity/accounts.logout=reset");
            options.faulty.push_back({prefix, *fault});
        } else {
            return usage("unknown option " + arg);
        }
    }
    // With an error code, a folder that cannot be examined counts as missing instead of throwing.
    std::error_code ec;
    if (!std::filesystem::is_directory(options.dataDir, ec))
        return usage("no data folder at " + options.dataDir.string());
    // Logging goes to standard error, which leaves standard output to the base URL.
    options.log = [](const std::string& line) { std::clog << line << std::endl; };

    services::Services running(options);
    std::string error;
    if (!running.start(&error)) {
        std::cerr << "velk-services: " << error << "\n";
        return 1;
    }
    // Printed only once the start has succeeded, and flushed so that a program reading through a
    // pipe gets it at once.
    std::cout << running.baseURL() << std::endl;
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    while (!stopping)
        pause();
    running.stop();
    return 0;
}
