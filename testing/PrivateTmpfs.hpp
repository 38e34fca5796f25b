#pragma once
// A test case that needs a full disk runs again as a child process on a small tmpfs of its own
// (testing/OnPrivateTmpfs.cpp), mounted in a mount namespace of its own, so that filling it fills
// nothing of the machine's. In the test body:
//
//     const auto tmpfs = testing::privateTmpfs();
//     if (!tmpfs) {
//         const auto run = testing::runOnPrivateTmpfs("1m");
//         if (!run.ran)
//             GTEST_SKIP() << run.why;
//         EXPECT_TRUE(run.passed) << run.output;
//         return;
//     }
//     ... the case itself, its files below *tmpfs ...
#include <filesystem>
#include <optional>
#include <string>

namespace testing {

// The folder of the tmpfs this process was started on by runOnPrivateTmpfs; none in any other
// process. A process whose VELK_PRIVATE_TMPFS names a folder that is not that tmpfs (not a
// tmpfs, or another one such as /dev/shm, or set by hand) ends with a fatal error: filling it
// would fill a disk of the machine's.
std::optional<std::filesystem::path> privateTmpfs();

struct PrivateTmpfsRun {
    // False where the machine does not allow the mount (no namespace of its own, no tmpfs):
    // why says so.
    bool ran = false;
    bool passed = false;
    std::string why;
    // The child's output, for the report of a failure.
    std::string output;
};

// Runs the current test case again in a child process with a tmpfs of this size ("400k",
// "2m") as its private folder, and waits for it.
PrivateTmpfsRun runOnPrivateTmpfs(const std::string& size);

// Fills the file system of the folder (a tmpfs of this process's, never another) with a file
// "filler" there, until no byte more fits; free() removes it. A folder that is not privateTmpfs()
// nor in it is refused: fill() writes nothing there and answers false.
class DiskFiller {
public:
    explicit DiskFiller(std::filesystem::path folder) : file_(std::move(folder) / "filler") {}
    ~DiskFiller() { free(); }
    DiskFiller(const DiskFiller&) = delete;
    DiskFiller& operator=(const DiskFiller&) = delete;
    // True once the disk refused a byte more.
    bool fill();
    void free();

private:
    std::filesystem::path file_;
};

} // namespace testing
