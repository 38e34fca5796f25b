// Velk_tovix: the app's entry point on Linux, the device shell. It starts the local services
// (or uses given ones), launches the app through the application delegate the app registers
// and shows its screen in the terminal (src/shell).
#include <iostream>
#include <variant>

#include <unistd.h>

#include "src/ios/Application/Core/AppDelegate.hpp"
#include "src/ios/Application/Screens/VelkAppScreens.hpp"
#include "src/shell/Program.hpp"

int main(int argc, char** argv) {
    // As the device's entry names the app's delegate class.
    shell::registerDelegateMaker([] {
        // Every built screen is installed first (docs/app-startup.md).
        tovix::installAppScreens();
        return tovix::AppDelegate::install();
    });
    auto parsed = shell::parseArguments(argc, argv);
    if (auto error = std::get_if<std::string>(&parsed)) {
        if (*error == "help") {
            std::cout << shell::usage(argv[0]);
            return 0;
        }
        std::cerr << "Velk tovix: " << *error << "\n" << shell::usage(argv[0]);
        return 2;
    }
    auto options = std::get<shell::ProgramOptions>(parsed);
    options.interactive = !options.script && isatty(STDIN_FILENO);
    // Interactive with the output on a terminal too: one screen drawn in place.
    options.inPlace = options.interactive && isatty(STDOUT_FILENO);
    return shell::runProgram(options, std::cin, std::cout, std::cerr);
}
