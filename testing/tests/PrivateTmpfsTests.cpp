#include "testing/PrivateTmpfs.hpp"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <linux/magic.h>
#include <sys/resource.h>
#include <sys/vfs.h>

#include <gtest/gtest.h>

#include "testing/TempFolder.hpp"

namespace {

namespace fs = std::filesystem;

// A folder of its own on the machine's /dev/shm, removed with what is in it when the object
// goes; none where /dev/shm is no tmpfs.
class MachineTmpfsFolder {
public:
    MachineTmpfsFolder() {
        struct statfs shm {};
        if (::statfs("/dev/shm", &shm) != 0 || shm.f_type != TMPFS_MAGIC)
            return;
        std::string name = "/dev/shm/velk-not-private-XXXXXX";
        if (char* made = ::mkdtemp(name.data()))
            path_ = made;
    }
    ~MachineTmpfsFolder() {
        std::error_code ec;
        if (!path_.empty())
            fs::remove_all(path_, ec);
    }
    MachineTmpfsFolder(const MachineTmpfsFolder&) = delete;
    MachineTmpfsFolder& operator=(const MachineTmpfsFolder&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// No file this process writes grows past `bytes` for the scope: a filler that took a folder it
// should have refused stops there (its write fails) instead of filling a tmpfs of the machine's.
class FileSizeCap {
public:
    explicit FileSizeCap(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &was_);
        rlimit cap = was_;
        cap.rlim_cur = std::min(bytes, was_.rlim_max);
        ::setrlimit(RLIMIT_FSIZE, &cap);
        signal_ = std::signal(SIGXFSZ, SIG_IGN);
    }
    ~FileSizeCap() {
        ::setrlimit(RLIMIT_FSIZE, &was_);
        std::signal(SIGXFSZ, signal_);
    }
    FileSizeCap(const FileSizeCap&) = delete;
    FileSizeCap& operator=(const FileSizeCap&) = delete;

private:
    rlimit was_{};
    void (*signal_)(int) = SIG_DFL;
};

struct FillCase {
    const char* name;
    // The folder given to the filler, made from the private tmpfs and the machine's.
    std::function<fs::path(const fs::path& tmpfs, const fs::path& machine)> folder;
    bool filled;
};

TEST(DiskFiller, FillsThePrivateTmpfsAndNoOther) {
    const MachineTmpfsFolder machine;
    if (machine.path().empty())
        GTEST_SKIP() << "/dev/shm is no tmpfs here: no tmpfs of the machine's to be refused";
    const auto tmpfs = testing::privateTmpfs();
    if (!tmpfs) {
        {
            const FileSizeCap cap(1 << 20);
            testing::DiskFiller filler(machine.path());
            EXPECT_FALSE(filler.fill()) << "a process without a private tmpfs filled /dev/shm";
            EXPECT_FALSE(fs::exists(machine.path() / "filler"));
        }
        const auto run = testing::runOnPrivateTmpfs("256k");
        if (!run.ran)
            GTEST_SKIP() << run.why;
        EXPECT_TRUE(run.passed) << run.output;
        return;
    }
    const FileSizeCap cap(1 << 20);
    const std::vector<FillCase> cases = {
        {"TheMachinesTmpfs", [](const fs::path&, const fs::path& shm) { return shm; }, false},
        {"ALinkToTheMachinesTmpfs",
         [](const fs::path& own, const fs::path& shm) {
             fs::create_directory_symlink(shm, own / "link");
             return own / "link";
         },
         false},
        {"AFillerLinkedToTheMachinesTmpfs",
         [](const fs::path& own, const fs::path& shm) {
             fs::create_directory(own / "linked");
             fs::create_symlink(shm / "filler", own / "linked" / "filler");
             return own / "linked";
         },
         false},
        {"AFolderInThePrivateTmpfs",
         [](const fs::path& own, const fs::path&) {
             fs::create_directory(own / "state");
             return own / "state";
         },
         true},
        {"ThePrivateTmpfs", [](const fs::path& own, const fs::path&) { return own; }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing::DiskFiller filler(c.folder(*tmpfs, machine.path()));
        EXPECT_EQ(filler.fill(), c.filled);
        EXPECT_FALSE(fs::exists(machine.path() / "filler")) << "the filler wrote into /dev/shm";
    }
}

// VELK_PRIVATE_TMPFS and VELK_PRIVATE_TMPFS_MOUNT (none: unset).
using Named = std::pair<fs::path, const char*>;

struct NamedCase {
    const char* name;
    // What is named, given the machine's tmpfs and a folder on a disk.
    std::function<Named(const fs::path& machine, const fs::path& disk)> set;
    const char* said;
};

// A folder named to a process by hand is never taken for its private tmpfs: the process ends
// before anything is written there.
TEST(PrivateTmpfs, AFolderNamedByHandIsNotTakenForIt) {
    const MachineTmpfsFolder machine;
    if (machine.path().empty())
        GTEST_SKIP() << "/dev/shm is no tmpfs here: no tmpfs of the machine's to name";
    const testing::TempFolder disk("not-a-tmpfs");
    const FileSizeCap cap(1 << 20);
    // Forked, so that the child's variables and the folders stay this process's.
    GTEST_FLAG_SET(death_test_style, "fast");
    const std::vector<NamedCase> cases = {
        {"TheMachinesTmpfs", [](const fs::path& shm, const fs::path&) { return Named(shm, nullptr); },
         "is not the private tmpfs this process was started on"},
        {"TheMachinesTmpfsWithAnotherMountsName",
         [](const fs::path& shm, const fs::path&) { return Named(shm, "mnt:[1] 1"); },
         "is not the private tmpfs this process was started on"},
        {"NotATmpfs", [](const fs::path&, const fs::path& folder) { return Named(folder, nullptr); },
         "is not a tmpfs"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto [folder, mount] = c.set(machine.path(), disk.path());
        EXPECT_DEATH(
            {
                ::setenv("VELK_PRIVATE_TMPFS", folder.c_str(), 1);
                if (mount)
                    ::setenv("VELK_PRIVATE_TMPFS_MOUNT", mount, 1);
                else
                    ::unsetenv("VELK_PRIVATE_TMPFS_MOUNT");
                testing::DiskFiller(folder).fill();
            },
            c.said);
        EXPECT_FALSE(fs::exists(folder / "filler")) << "the filler wrote into " << folder;
    }
}

} // namespace
