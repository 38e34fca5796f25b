// End-to-end roads of a state folder that can be written but whose lock cannot be taken: its
// in-use.lock is a folder, another user's file, a loop of links, a socket. Going on without the
// lock would let a second owner in as well (and one of them lose the accounts it made), so both
// programs refuse such a folder as one in use: one line naming the lock file and the reason,
// exit 1, and the folder left exactly as it was. Two started at once on it both refuse.
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "testing/ChildProcess.hpp"
#include "tests/e2e/E2eRunner.hpp"

namespace e2e_state_lock {
namespace {

namespace fs = std::filesystem;

bool asRoot() {
    return ::geteuid() == 0;
}

std::string fileText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Everything the folder holds, itself included: each entry's kind, mode, owner, size, times
// and content (a link's target), so that any file made, removed, replaced or written shows.
std::map<std::string, std::string> snapshot(const fs::path& folder) {
    std::map<std::string, std::string> out;
    const auto note = [&](const fs::path& path) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0) {
            out[path.string()] = "cannot be read";
            return;
        }
        std::ostringstream entry;
        entry << std::oct << st.st_mode << std::dec << " " << st.st_uid << ":" << st.st_gid << " " << st.st_size
              << " m" << st.st_mtim.tv_sec << "." << st.st_mtim.tv_nsec << " c" << st.st_ctim.tv_sec << "."
              << st.st_ctim.tv_nsec;
        if (S_ISREG(st.st_mode)) {
            // A short text as it is; a longer one (a database made) by its digest.
            const auto text = fileText(path);
            if (text.size() <= 80)
                entry << " [" << text << "]";
            else
                entry << " #" << std::hash<std::string>()(text);
        }
        if (S_ISLNK(st.st_mode))
            entry << " -> " << fs::read_symlink(path).string();
        out[path.lexically_relative(folder).string()] = entry.str();
    };
    note(folder);
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        note(it->path());
    return out;
}

// The folder a row spoils. Shared with nobody (run as root, for another user's lock), it lies
// where both users reach it and both may write, as a folder two users share must; otherwise
// below the suite's own temporary folder.
class TriedFolder {
public:
    explicit TriedFolder(bool sharedWithNobody) {
        const fs::path parent = sharedWithNobody ? fs::path("/tmp") : fs::temp_directory_path();
        std::string name = (parent / "velk-e2e-lock-XXXXXX").string();
        if (::mkdtemp(name.data()))
            path_ = name;
        if (sharedWithNobody)
            fs::permissions(path_, fs::perms::all, fs::perm_options::replace);
        std::error_code ec;
        fs::create_directory(data(), ec);
        fs::permissions(data(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                    fs::perms::others_read | fs::perms::others_exec,
                        fs::perm_options::replace, ec);
    }
    ~TriedFolder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
        for (const char* extra : {".data", ".out-1", ".out-2", ".err-1", ".err-2"})
            fs::remove(path_.string() + extra, ec);
    }
    // An empty data folder for the services beside it: the lock comes before any data is read,
    // and nobody may not reach the sample's folder where the build lies.
    fs::path data() const { return path_.string() + ".data"; }
    TriedFolder(const TriedFolder&) = delete;
    TriedFolder& operator=(const TriedFolder&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

struct LockState {
    const char* name;
    // Run as root, the program is tried as nobody on a folder shared with it.
    bool asNobodyWhenRoot;
    // Puts what stands in the lock's place.
    std::function<void(const fs::path& lock)> spoil;
    const char* reason;
};

struct Program {
    const char* name;
    // The command that starts it on the folder.
    std::function<std::vector<std::string>(const TriedFolder& folder)> command;
    // What its line of refusal begins with.
    const char* prefix;
};

struct LockRow {
    LockState state;
    Program program;
};

void PrintTo(const LockRow& row, std::ostream* out) {
    *out << row.state.name << " x " << row.program.name;
}

class E2eUnlockableState : public ::testing::TestWithParam<LockRow> {};

TEST_P(E2eUnlockableState, TwoStartedAtOnceBothRefuseAndLeaveTheFolderAsItWas) {
    const auto& [state, program] = GetParam();
    const bool asNobody = state.asNobodyWhenRoot && asRoot();
    TriedFolder folder(asNobody);
    ASSERT_FALSE(folder.path().empty());
    // What a viewer's earlier run left: the folder is not a fresh one.
    std::ofstream(folder.path() / "notes.txt") << "the viewer's own";
    const auto lock = folder.path() / "in-use.lock";
    state.spoil(lock);
    ASSERT_FALSE(HasFatalFailure());
    const auto before = snapshot(folder.path());

    auto command = program.command(folder);
    if (asNobody)
        command.insert(command.begin(), VELK_AS_NOBODY);
    // Bounded: a program that is not refused would run on.
    command.insert(command.begin(), {"/usr/bin/timeout", "20"});
    auto start = [&](int n) {
        const auto stem = folder.path().string();
        return std::async(std::launch::async, [command, stem, n] {
            const fs::path out = stem + ".out-" + std::to_string(n), err = stem + ".err-" + std::to_string(n);
            const auto run = testing::runChild(command, out, err);
            return std::make_pair(run.status, run.error.empty() ? fileText(err) : run.error);
        });
    };
    auto first = start(1), second = start(2);
    const std::string line = std::string(program.prefix) + "cannot lock " + lock.string() + ": " + state.reason +
                             " (choose another folder with --state DIR)\n";
    for (auto* run : {&first, &second}) {
        const auto [status, errors] = run->get();
        EXPECT_EQ(status, 1) << errors;
        EXPECT_NE(errors.find(line), std::string::npos) << "not in:\n" << errors;
    }
    EXPECT_EQ(snapshot(folder.path()), before);
}

const LockState kStates[] = {
    {"AFolder", false,
     [](const fs::path& lock) {
         fs::create_directories(lock);
         std::ofstream(lock / "kept.txt") << "inside the folder";
     },
     "Is a directory"},
    // As another user sees a lock file of the owner's (0600). The super-user opens any file, so
    // where the road cannot run as nobody, a lock of its own that it may not open stands in.
    {"AnotherUsersFile", true,
     [](const fs::path& lock) {
         std::ofstream(lock) << "4242\n";
         fs::permissions(lock, asRoot() ? fs::perms::owner_read | fs::perms::owner_write : fs::perms::none,
                         fs::perm_options::replace);
     },
     "Permission denied"},
    {"ALoopOfLinks", false, [](const fs::path& lock) { fs::create_symlink(lock.filename(), lock); },
     "Too many levels of symbolic links"},
    {"ASocket", false,
     [](const fs::path& lock) {
         // A socket's address is short: the suite's folders are named through a handle of it.
         const int folder = ::open(lock.parent_path().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
         ASSERT_GE(folder, 0);
         const auto named = "/proc/self/fd/" + std::to_string(folder) + "/" + lock.filename().string();
         sockaddr_un address{};
         address.sun_family = AF_UNIX;
         named.copy(address.sun_path, sizeof address.sun_path - 1);
         const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
         EXPECT_GE(fd, 0);
         EXPECT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0) << std::strerror(errno);
         ::close(fd);
         ::close(folder);
     },
     "No such device or address"},
};

const Program kPrograms[] = {
    {"TheServices",
     [](const TriedFolder& folder) {
         return std::vector<std::string>{VELK_SERVICES_PROGRAM, "--port", "0", "--data", folder.data().string(),
                                         "--state", folder.path().string()};
     },
     "velk-services: "},
    {"TheShell",
     [](const TriedFolder& folder) {
         return std::vector<std::string>{e2e::programPath().string(), "--virtual-time", "--no-service-messages",
                                         "--state", folder.path().string()};
     },
     "Velk tovix: "},
};

std::vector<LockRow> rows() {
    std::vector<LockRow> out;
    for (const auto& state : kStates)
        for (const auto& program : kPrograms)
            out.push_back({state, program});
    return out;
}

INSTANTIATE_TEST_SUITE_P(Rows, E2eUnlockableState, ::testing::ValuesIn(rows()), [](const auto& info) {
    return std::string(info.param.state.name) + "_" + info.param.program.name;
});

} // namespace
} // namespace e2e_state_lock
