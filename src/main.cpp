// Velk_tovix: the app's entry point on Linux. Until the screens and the local
// services exist, it reports which parts of the system are built.
#include <cstdio>

#include "platform/core/Clock.hpp"

int main(int argc, char** argv) {
    (void)argc;
    (void)argv;
    std::printf("Velk tovix\n");
    std::printf("Started at %.0f (seconds since 1970).\n", platform::Clock::shared()->now().timeIntervalSince1970());
    std::printf("The device shell arrives with the screens; run ./scripts/test for the built libraries.\n");
    return 0;
}
