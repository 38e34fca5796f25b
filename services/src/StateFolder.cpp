#include "services/src/StateFolder.hpp"

#include <cerrno>
#include <cstdio>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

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

bool writeOwnerOnly(const std::filesystem::path& file, const std::string& text) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (fs::create_directories(file.parent_path(), ec))
        fs::permissions(file.parent_path(), fs::perms::owner_all, ec);
    if (ec)
        return false;
    auto part = file;
    part += ".part";
    // Made 0600 from the start: the content is never readable by others, not even for a moment.
    int fd = ::open(part.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    bool written = ::fchmod(fd, 0600) == 0; // a .part left by another umask keeps its mode
    for (std::size_t done = 0; written && done < text.size();) {
        auto n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        written = n > 0;
        done += n > 0 ? static_cast<std::size_t>(n) : 0;
    }
    // On the disk before it replaces the old file: a crash after the rename must not leave an
    // empty file where the accounts or sessions were.
    written = written && ::fdatasync(fd) == 0;
    written = ::close(fd) == 0 && written;
    if (written)
        fs::rename(part, file, ec);
    if (!written || ec) {
        fs::remove(part, ec);
        return false;
    }
    // The rename itself is kept once the folder is.
    if (int dir = ::open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

std::optional<std::filesystem::path> putAside(const std::filesystem::path& file) {
    for (int n = 1; n < 100000; ++n) {
        auto aside = file;
        aside += ".unreadable." + std::to_string(n);
        // No-replace is the point: an earlier copy may hold what nothing else does.
        if (::renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0)
            return aside;
        if (errno != EEXIST)
            return std::nullopt;
    }
    return std::nullopt;
}

namespace {

// A folder this process may make files in. Only such a folder needs its lock: in any other the
// first write fails anyway.
bool writableFolder(const std::filesystem::path& folder) {
    struct stat st {};
    return ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) &&
           ::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

} // namespace

FolderLock::~FolderLock() {
    release();
}

FolderLock::Taken FolderLock::take(const std::filesystem::path& folder, std::string* holder) {
    namespace fs = std::filesystem;
    release();
    refusal_.clear();
    std::error_code ec;
    if (fs::create_directories(folder, ec))
        fs::permissions(folder, fs::perms::owner_all, ec);
    const auto file = folder / "in-use.lock";
    // Whatever stands in the lock's place stays as it is: it may be the viewer's own.
    const auto notTaken = [&](int error) {
        if (!writableFolder(folder))
            return Taken::unlockable;
        refusal_ = "cannot lock " + file.string() + ": " + std::generic_category().message(error);
        return Taken::refused;
    };
    // Close-on-exec: a program this process starts does not hold the folder after it ends.
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return notTaken(errno);
    int locked;
    do {
        locked = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        const int error = errno;
        const bool inUse = error == EWOULDBLOCK;
        if (inUse && holder) {
            char text[32] = {};
            const auto n = ::pread(fd, text, sizeof text - 1, 0);
            *holder = n > 0 ? std::string(text, static_cast<std::size_t>(n)) : std::string();
            while (!holder->empty() && (holder->back() == '\n' || holder->back() == ' '))
                holder->pop_back();
        }
        ::close(fd);
        return inUse ? Taken::inUse : notTaken(error);
    }
    const auto pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, pid.data(), pid.size(), 0) != static_cast<ssize_t>(pid.size())) {
        // The lock holds all the same; only the message of a refused second owner lacks the id.
    }
    fd_ = fd;
    return Taken::taken;
}

void FolderLock::release() {
    if (fd_ < 0)
        return;
    // The file stays: removing it would let a newcomer lock a fresh file while another waits on
    // the old one.
    ::flock(fd_, LOCK_UN);
    ::close(fd_);
    fd_ = -1;
}

} // namespace services
