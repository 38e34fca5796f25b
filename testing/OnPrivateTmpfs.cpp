// Runs a program in a mount namespace of its own with a small tmpfs at a folder, so that a test
// can fill a disk without filling the machine's:
//   velk_on_private_tmpfs FOLDER SIZE PROGRAM ARGS...
// The folder is made when missing; the mount is seen by the program and its children only, and
// goes with them. The program finds the folder in VELK_PRIVATE_TMPFS, and in
// VELK_PRIVATE_TMPFS_MOUNT what tells that mount from any other (testing/PrivateTmpfsMount.hpp).
// Without the privilege to mount (not root), a user namespace of its own is tried, mapped to the
// same user. Exit codes of its own: 64 usage, 67 the program could not be started, 77 the machine
// does not allow the mount (the reason on standard error).
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>

#include "testing/PrivateTmpfsMount.hpp"

namespace {

int refused(const char* what) {
    std::fprintf(stderr, "velk_on_private_tmpfs: %s: %s\n", what, std::strerror(errno));
    return 77;
}

bool writeFile(const char* file, const std::string& text) {
    const int fd = ::open(file, O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    return ::close(fd) == 0 && written;
}

// A user namespace where this user may mount, mapped to the same user and group.
bool ownUserNamespace() {
    const auto uid = ::geteuid();
    const auto gid = ::getegid();
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
        return false;
    return writeFile("/proc/self/setgroups", "deny") &&
           writeFile("/proc/self/uid_map", std::to_string(uid) + " " + std::to_string(uid) + " 1") &&
           writeFile("/proc/self/gid_map", std::to_string(gid) + " " + std::to_string(gid) + " 1");
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4)
        return 64;
    const char* folder = argv[1];
    if (::unshare(CLONE_NEWNS) != 0 && !ownUserNamespace())
        return refused("no mount namespace of its own");
    // Nothing mounted here reaches the machine's namespace.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return refused("cannot make the mounts private");
    if (::mkdir(folder, 0700) != 0 && errno != EEXIST)
        return refused("cannot make the folder");
    const std::string options = std::string("size=") + argv[2] + ",mode=0700";
    if (::mount("tmpfs", folder, "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0)
        return refused("cannot mount a tmpfs");
    const auto mount = testing::privateTmpfsMount(folder);
    if (mount.empty())
        return refused("cannot name the mount");
    if (::setenv("VELK_PRIVATE_TMPFS", folder, 1) != 0 ||
        ::setenv("VELK_PRIVATE_TMPFS_MOUNT", mount.c_str(), 1) != 0)
        return refused("cannot set VELK_PRIVATE_TMPFS");
    ::execv(argv[3], argv + 3);
    std::fprintf(stderr, "velk_on_private_tmpfs: cannot start %s: %s\n", argv[3], std::strerror(errno));
    return 67;
}
