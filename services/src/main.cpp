// velk-services --port N --data DIR --state DIR --latency MS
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

volatile std::sig_atomic_t stopping = 0;

void onSignal(int) {
    stopping = 1;
}

int usage(const std::string& problem) {
    std::cerr << "velk-services: " << problem << "\n"
              << "usage: velk-services [--port N] [--data DIR] [--state DIR] [--latency MS]\n";
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    services::Options options;
    options.stateDir = std::filesystem::temp_directory_path() / "velk-services-state";
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            usage("the local services");
            return 0;
        }
        if (i + 1 >= argc)
            return usage("missing value after " + arg);
        std::string value = argv[++i];
        if (arg == "--port") {
            char* end = nullptr;
            long port = std::strtol(value.c_str(), &end, 10);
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
        } else {
            return usage("unknown option " + arg);
        }
    }
    std::error_code ec;
    if (!std::filesystem::is_directory(options.dataDir, ec))
        return usage("no data folder at " + options.dataDir.string());
    std::filesystem::create_directories(options.stateDir, ec);
    if (ec)
        return usage("cannot make the state folder " + options.stateDir.string());
    options.log = [](const std::string& line) { std::clog << line << std::endl; };

    services::Services running(options);
    std::string error;
    if (!running.start(&error)) {
        std::cerr << "velk-services: " << error << "\n";
        return 1;
    }
    std::cout << running.baseURL() << std::endl;
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    while (!stopping)
        pause();
    running.stop();
    return 0;
}
