#pragma once
// What tells the private tmpfs of a process from any other tmpfs (/dev/shm, a tmpfs /tmp): the
// mount namespace the process is in and the device of the folder. velk_on_private_tmpfs puts the
// pair for its fresh mount in VELK_PRIVATE_TMPFS_MOUNT beside the folder in VELK_PRIVATE_TMPFS;
// a folder named by anyone else, or outside that namespace, gives another pair.
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace testing {

// Empty when either cannot be read.
inline std::string privateTmpfsMount(const char* folder) {
    char ns[64];
    const auto n = ::readlink("/proc/self/ns/mnt", ns, sizeof ns);
    struct stat st {};
    if (n <= 0 || n >= static_cast<ssize_t>(sizeof ns) || ::stat(folder, &st) != 0)
        return {};
    return std::string(ns, static_cast<std::size_t>(n)) + " " + std::to_string(st.st_dev);
}

} // namespace testing
