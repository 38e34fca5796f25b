// Runs a program as the unprivileged user nobody, for roads run as root that need another user's
// view of a state folder (root reads and writes any file):
//   velk_e2e_as_nobody PROGRAM ARGS...
// The program is opened before the privileges go, so the folder it was built in need not be
// open to nobody. Exit codes of its own: 64 usage, 65 the program cannot be opened, 66 the
// privileges could not be dropped, 67 the program could not be started.
#include <fcntl.h>
#include <grp.h>
#include <unistd.h>

extern "C" char** environ;

int main(int argc, char** argv) {
    if (argc < 2)
        return 64;
    const int program = ::open(argv[1], O_RDONLY | O_CLOEXEC);
    if (program < 0)
        return 65;
    constexpr uid_t nobody = 65534;
    if (::setgroups(0, nullptr) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0)
        return 66;
    ::fexecve(program, argv + 1, environ);
    return 67;
}
