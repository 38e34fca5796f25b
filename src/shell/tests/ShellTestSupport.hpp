#pragma once
// A shell over a test's app, as the program starts one.
#include <memory>
#include <sstream>
#include <string>

#include "platform/ui/Application.hpp"
#include "src/shell/Shell.hpp"

namespace shelltest {

inline shell::ShellOptions inVirtualTime() {
    shell::ShellOptions options;
    options.virtualTime = true;
    return options;
}

// The shell printing to out, the app launched and its first screen shown before the first
// command (as the program does); out is then empty, so it holds what the commands print.
inline std::unique_ptr<shell::Shell> launched(std::shared_ptr<platform::ui::ApplicationDelegate> app,
                                              std::ostringstream& out, shell::ShellOptions options = inVirtualTime()) {
    auto shell = std::make_unique<shell::Shell>(std::move(options), out);
    shell->launch(std::move(app));
    shell->show();
    out.str("");
    return shell;
}

// What out holds, taken out of it.
inline std::string taken(std::ostringstream& out) {
    auto text = out.str();
    out.str("");
    return text;
}

} // namespace shelltest
