#include "services/src/StateFolder.hpp"

#include "platform/core/Environment.hpp"

namespace services {

std::filesystem::path defaultStateFolder(const std::string& name) {
    auto env = platform::ProcessEnvironment::shared();
    // The base directory rules: a relative XDG path is ignored.
    if (auto x = env->value("XDG_STATE_HOME"); x && !x->empty() && std::filesystem::path(*x).is_absolute())
        return std::filesystem::path(*x) / name;
    if (auto home = env->value("HOME"); home && !home->empty())
        return std::filesystem::path(*home) / ".local" / "state" / name;
    return std::filesystem::temp_directory_path() / (name + "-state");
}

} // namespace services
