/*
 * Sends the given descriptors to a log file by duplicating the file's descriptor over them, and
 * puts the originals back on release. capture fills saved_ with each descriptor and a copy of
 * where it pointed; rotateIfFull uses that list to aim the descriptors at the new file, and
 * release walks it to undo the capture. The limit is checked only in rotateIfFull, so the file can
 * grow past it between calls.
 */
#include "src/shell/AppLog.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace shell {

namespace {

// Called before descriptors are switched, so that text still in the buffers goes to the old
// destination and not the new one.
void flushStreams() {
    std::cout.flush();
    std::cerr.flush();
    std::clog.flush();
    std::fflush(nullptr);
}

std::filesystem::path numbered(const std::filesystem::path& file, int n) {
    return file.string() + "." + std::to_string(n);
}

} // namespace

AppLog::AppLog(std::filesystem::path file, std::uintmax_t limit, int kept)
    : file_(std::move(file)), limit_(limit), kept_(kept < 0 ? 0 : kept) {}

AppLog::~AppLog() {
    release();
}

bool AppLog::open(std::string& error) {
    int fd = ::open(file_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        error = "the log " + file_.string() + " cannot be opened: " + std::strerror(errno);
        return false;
    }
    // A file that was there keeps no wider mode than the owner's.
    if (::fchmod(fd, 0600) != 0) {
        error = "the log " + file_.string() + " cannot be made owner-only: " + std::strerror(errno);
        ::close(fd);
        return false;
    }
    // The old descriptor is closed only once the new one is ready, so a failed open leaves the
    // current log in use.
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = fd;
    return true;
}

std::optional<std::string> AppLog::capture(const std::vector<int>& fds) {
    release();
    std::error_code ec;
    const auto folder = file_.parent_path();
    if (!folder.empty() && !std::filesystem::exists(folder, ec)) {
        std::filesystem::create_directories(folder, ec);
        if (!ec)
            std::filesystem::permissions(folder, std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::replace, ec);
        if (ec)
            return "the log folder " + folder.string() + " cannot be made: " + ec.message();
    }
    std::string error;
    if (!open(error))
        return error;
    flushStreams();
    for (int fd : fds) {
        // The copy is numbered 3 or higher, which keeps it off the standard streams, and is closed
        // on exec so child programs do not inherit it.
        int copy = ::fcntl(fd, F_DUPFD_CLOEXEC, 3);
        if (copy < 0 || ::dup2(fd_, fd) < 0) {
            error = std::string("the output cannot be sent to the log: ") + std::strerror(errno);
            if (copy >= 0)
                ::close(copy);
            release();
            return error;
        }
        saved_.emplace_back(fd, copy);
    }
    return std::nullopt;
}

void AppLog::rotateIfFull() {
    if (fd_ < 0)
        return;
    struct stat info {};
    if (::fstat(fd_, &info) != 0 || static_cast<std::uintmax_t>(info.st_size) < limit_)
        return;
    flushStreams();
    std::error_code ec;
    if (kept_ == 0) {
        // Nothing kept: start the file afresh (appending writers follow the new end).
        if (::ftruncate(fd_, 0) != 0)
            std::cerr << "the log " << file_.string() << " cannot be emptied: " << std::strerror(errno) << "\n";
        return;
    }
    std::filesystem::remove(numbered(file_, kept_), ec);
    // Counts down so that no file is overwritten before it has moved. With kept_ at 3, .3 is
    // removed, .2 becomes .3, .1 becomes .2, and the live file then becomes .1.
    for (int n = kept_ - 1; n >= 1; --n)
        if (std::filesystem::exists(numbered(file_, n), ec))
            std::filesystem::rename(numbered(file_, n), numbered(file_, n + 1), ec);
    std::filesystem::rename(file_, numbered(file_, 1), ec);
    std::string error;
    if (!open(error))
        return; // the descriptors keep writing to the renamed file
    for (const auto& [fd, copy] : saved_) {
        (void)copy;
        ::dup2(fd_, fd);
    }
}

void AppLog::release() {
    if (!saved_.empty()) {
        flushStreams();
        // Goes backwards so that a descriptor listed twice ends up right: its second copy already
        // points to the log, and the first, holding the original, is put back last.
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            ::dup2(it->second, it->first);
            ::close(it->second);
        }
        saved_.clear();
    }
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

} // namespace shell
