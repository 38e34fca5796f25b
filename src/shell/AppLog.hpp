#pragma once
// The app's log in interactive mode: what the app writes to standard error (and the console
// lines it prints on standard output) goes to a file instead of over the in-place screen. The
// descriptors themselves point at the file, so lines from any thread, the toolkit's warnings
// and a sanitizer's report on a crash all land there. Main thread only.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace shell {

class AppLog {
public:
    static constexpr std::uintmax_t kLimit = 10 * 1024 * 1024;
    static constexpr int kKept = 3;

    // Rotated once it has reached `limit` bytes: file → file.1 → … → file.<kept>, the oldest dropped.
    explicit AppLog(std::filesystem::path file, std::uintmax_t limit = kLimit, int kept = kKept);
    ~AppLog();
    AppLog(const AppLog&) = delete;
    AppLog& operator=(const AppLog&) = delete;

    // Opens the file (owner-only; its folder made owner-only when new) and points each of the
    // descriptors at it; the one-line reason when it cannot (nothing is redirected then).
    std::optional<std::string> capture(const std::vector<int>& fds);
    // Rotates when the file has reached the limit (called between turns of the shell).
    void rotateIfFull();
    // The descriptors point where they did before capture().
    void release();
    const std::filesystem::path& path() const { return file_; }

private:
    bool open(std::string& error);
    std::filesystem::path file_;
    std::uintmax_t limit_;
    int kept_;
    int fd_ = -1;
    // Each captured descriptor and a copy of what it was.
    std::vector<std::pair<int, int>> saved_;
};

} // namespace shell
