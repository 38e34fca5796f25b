#include "testing/ChildProcess.hpp"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

extern "C" char** environ;

namespace testing {

ChildRun runChild(const std::vector<std::string>& args, const std::optional<std::filesystem::path>& out,
                  const std::optional<std::filesystem::path>& err) {
    ChildRun run;
    if (args.empty()) {
        run.error = "no program given";
        return run;
    }
    std::vector<std::string> owned = args;
    std::vector<char*> argv;
    for (auto& a : owned)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    const auto redirect = [&](int fd, const std::optional<std::filesystem::path>& file) {
        if (!file)
            return;
        if (file->empty())
            posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", O_WRONLY, 0);
        else
            posix_spawn_file_actions_addopen(&actions, fd, file->c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    };
    redirect(1, out);
    redirect(2, err);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, owned[0].c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        run.error = "cannot start " + owned[0] + ": " + std::strerror(spawned);
        return run;
    }
    int wstatus = 0;
    while (waitpid(child, &wstatus, 0) < 0 && errno == EINTR) {
    }
    run.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
    return run;
}

} // namespace testing
