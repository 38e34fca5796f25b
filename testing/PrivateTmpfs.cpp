/*
 * Reruns a disk-filling test case in a child process on a small tmpfs, and fills that tmpfs on
 * request. In the parent, privateTmpfs() finds no variable set and gives none, so the test body
 * calls runOnPrivateTmpfs(), which starts the same executable filtered to the current case. In the
 * child the same call returns the mounted folder and the body goes on to the case itself.
 * DiskFiller asks privateTmpfs() again on each fill, so it writes only below that mount.
 */
#include "testing/PrivateTmpfs.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "testing/ChildProcess.hpp"
#include "testing/PrivateTmpfsMount.hpp"
#include "testing/TempFolder.hpp"

namespace testing {

namespace {

bool onTmpfs(const std::filesystem::path& folder) {
    struct statfs fs {};
    return ::statfs(folder.c_str(), &fs) == 0 && fs.f_type == TMPFS_MAGIC;
}

// Whether the folder is the tmpfs's own or one in it, on that file system and no other mounted below.
bool within(const std::filesystem::path& folder, const std::filesystem::path& tmpfs) {
    // canonical() resolves links and ".." first, so a path that merely looks to be inside is
    // judged by where it leads; a folder that does not exist counts as outside.
    std::error_code ec;
    const auto at = std::filesystem::canonical(folder, ec);
    if (ec)
        return false;
    const auto root = std::filesystem::canonical(tmpfs, ec);
    if (ec)
        return false;
    struct stat a {};
    struct stat b {};
    // A file system mounted below the tmpfs shares its path prefix but has another device number.
    if (::stat(at.c_str(), &a) != 0 || ::stat(root.c_str(), &b) != 0 || a.st_dev != b.st_dev)
        return false;
    // Compares whole path components, not characters: with root /t/disk, /t/disk/a is inside and
    // /t/disk2 is not.
    return std::mismatch(root.begin(), root.end(), at.begin(), at.end()).first == root.end();
}

std::string fileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

} // namespace

std::optional<std::filesystem::path> privateTmpfs() {
    const char* folder = std::getenv("VELK_PRIVATE_TMPFS");
    if (!folder || !*folder)
        return std::nullopt;
    // A folder that is missing or cannot be queried fails here too, and ends the process.
    if (!onTmpfs(folder)) {
        std::fprintf(stderr, "VELK_PRIVATE_TMPFS=%s is not a tmpfs: the case is not run on it\n", folder);
        std::abort();
    }
    // Any tmpfs passes the test above (/dev/shm, a tmpfs /tmp): only the mount the process was
    // started on, in its own mount namespace, is trusted.
    const char* mount = std::getenv("VELK_PRIVATE_TMPFS_MOUNT");
    const auto here = privateTmpfsMount(folder);
    if (!mount || here.empty() || here != mount) {
        std::fprintf(stderr,
                     "VELK_PRIVATE_TMPFS=%s is not the private tmpfs this process was started on: the case "
                     "is not run on it\n",
                     folder);
        std::abort();
    }
    return std::filesystem::path(folder);
}

PrivateTmpfsRun runOnPrivateTmpfs(const std::string& size) {
    namespace fs = std::filesystem;
    PrivateTmpfsRun run;
    // Null outside a running test, so this must be called from a test body.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const TempFolder folder("private-tmpfs");
    if (folder.path().empty()) {
        // Counts as run but not passed, so the caller reports a failure instead of skipping the
        // case.
        run.ran = true;
        run.output = "no temporary folder for the case's private tmpfs";
        return run;
    }
    const auto& base = folder.path();
    std::error_code ec;
    const auto out = base / "out";
    const auto err = base / "err";
    const auto child =
        runChild({VELK_ON_PRIVATE_TMPFS, (base / "disk").string(), size,
                  fs::read_symlink("/proc/self/exe", ec).string(),
                  std::string("--gtest_filter=") + info->test_suite_name() + "." + info->name()},
                 out, err);
    const auto said = fileText(err);
    run.output = fileText(out) + said;
    // The case could exit with 77 itself; the helper's prefix at the start of standard error tells
    // its refusal apart.
    if (child.status == 77 && said.rfind("velk_on_private_tmpfs:", 0) == 0) {
        run.why = "the machine does not allow a private tmpfs for a full disk (" +
                  said.substr(0, said.find('\n')) + ")";
        return run;
    }
    run.ran = true;
    // A filter that names no case passes too: the one case must have run.
    run.passed = child.status == 0 && run.output.find("[  PASSED  ] 1 test.") != std::string::npos;
    if (!child.error.empty())
        run.output = child.error;
    else if (!run.passed)
        run.output =
            "the case on its private tmpfs ended with " + std::to_string(child.status) + ":\n" + run.output;
    return run;
}

bool DiskFiller::fill() {
    const auto tmpfs = privateTmpfs();
    if (!tmpfs || !within(file_.parent_path(), *tmpfs))
        return false;
    // Nor through a link to a file elsewhere.
    const int fd = ::open(file_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return false;
    // Large pieces first, then ever smaller ones: the last bytes of the last page too.
    std::vector<char> piece(64 * 1024, 'f');
    bool full = false;
    for (std::size_t size = piece.size(); size > 0 && !full;) {
        const auto n = ::write(fd, piece.data(), size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < static_cast<ssize_t>(size)) {
            // With 100 bytes left, the 64 KiB write stores 100, then each half from 32 KiB down is
            // refused; only ENOSPC for a single byte proves the disk full. Any other error also
            // shrinks the size to 0, which ends the loop with false.
            if (size == 1)
                full = n < 0 && errno == ENOSPC;
            size /= 2;
        }
    }
    ::close(fd);
    return full;
}

void DiskFiller::free() {
    // The destructor calls this, so a failed removal goes into ec instead of being thrown; a
    // filler that was never made is no error.
    std::error_code ec;
    std::filesystem::remove(file_, ec);
}

} // namespace testing
