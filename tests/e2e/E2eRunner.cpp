#include "tests/e2e/E2eRunner.hpp"

#include <httplib.h>

#include <random>
#include <sstream>

#include "platform/core/Url.hpp"
#include "src/shell/Program.hpp"

namespace e2e {

std::optional<Answer> get(const std::string& baseURL, const std::string& path, const std::string& bearer) {
    auto url = platform::Url::parse(baseURL);
    if (!url || !url->host())
        return std::nullopt;
    httplib::Client client(*url->host(), url->port().value_or(80));
    httplib::Headers headers;
    if (!bearer.empty())
        headers.emplace("Authorization", "Bearer " + bearer);
    auto answer = client.Get(path, headers);
    if (!answer)
        return std::nullopt;
    return Answer{answer->status, answer->body};
}

Run play(const std::filesystem::path& state, const std::vector<std::string>& script,
         const std::function<void(const std::string& baseURL)>& beforeStop) {
    std::string text;
    for (const auto& line : script)
        text += line + "\n";
    std::istringstream in(text);
    std::ostringstream out, err;
    shell::ProgramOptions options;
    options.virtualTime = true;
    options.state = state;
    shell::ProgramHooks hooks;
    hooks.beforeStop = beforeStop;
    Run run;
    run.status = shell::runProgram(options, in, out, err, hooks);
    run.output = out.str();
    run.errors = err.str();
    return run;
}

std::vector<std::string> check(const Scenario& scenario, const Run& run, const std::vector<std::string>& readBackFaults) {
    std::vector<std::string> faults = readBackFaults;
    if (run.status != scenario.status)
        faults.push_back("exit status " + std::to_string(run.status) + ", not " + std::to_string(scenario.status));
    std::size_t at = 0;
    for (const auto& excerpt : scenario.excerpts) {
        auto found = run.output.find(excerpt, at);
        if (found == std::string::npos) {
            faults.push_back("missing (after offset " + std::to_string(at) + "): " + excerpt);
            continue;
        }
        at = found + excerpt.size();
    }
    return faults;
}

StateFolder::StateFolder(const std::string& name) {
    std::random_device device;
    path_ = std::filesystem::temp_directory_path() / ("velk-e2e-" + name + "-" + std::to_string(device()));
    std::filesystem::create_directories(path_);
}

StateFolder::~StateFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

} // namespace e2e
