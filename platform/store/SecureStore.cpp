#include "platform/store/SecureStore.hpp"
#include "platform/store/WriteFaults.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

#include "platform/core/AnyValue.hpp"
#include "platform/store/UserDefaults.hpp"
#include "platform/store/ValueCodec.hpp"

namespace platform::store {

namespace {

constexpr std::string_view kMagic = "VSS1";

class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }

private:
    int fd_;
};

// The folder must be a real directory of ours; narrowed to 0700 when laxer.
bool makePrivateFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    if (!std::filesystem::exists(folder, ec)) {
        auto parent = folder.parent_path();
        if (!parent.empty())
            std::filesystem::create_directories(parent, ec);
        if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
    }
    struct stat st {};
    if (::lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
        return false;
    if ((st.st_mode & 0777) != 0700 && ::chmod(folder.c_str(), 0700) != 0)
        return false;
    return true;
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// An exclusive lock on "<file>.lock", shared with other processes using the same store.
class FileLock {
public:
    explicit FileLock(const std::filesystem::path& file)
        : fd_(::open((file.string() + ".lock").c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600)) {
        if (fd_)
            while (::flock(fd_.get(), LOCK_EX) != 0 && errno == EINTR) {
            }
    }
    ~FileLock() {
        if (fd_)
            ::flock(fd_.get(), LOCK_UN);
    }
    explicit operator bool() const { return static_cast<bool>(fd_); }

private:
    Fd fd_;
};

} // namespace

struct SecureStore::Items {
    AnyMap map; // key -> text or boxed Data
};

std::shared_ptr<SecureStore> SecureStore::standard() {
    static std::mutex mutex;
    static std::shared_ptr<SecureStore> store;
    auto file = UserDefaults::dataFolder() / "secure" / "secrets";
    std::lock_guard lock(mutex);
    if (!store || store->path() != file || store->refused_)
        store = openFile(file);
    if (!store)
        store = std::shared_ptr<SecureStore>(new SecureStore(file, true));
    return store;
}

std::shared_ptr<SecureStore> SecureStore::openFile(const std::filesystem::path& file) {
    auto folder = file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path();
    if (!makePrivateFolder(folder))
        return nullptr;
    return std::shared_ptr<SecureStore>(new SecureStore(file));
}

std::optional<SecureStore::Items> SecureStore::load() const {
    if (refused_)
        return std::nullopt;
    Items items;
    Fd fd(::open(path_.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (!fd)
        return errno == ENOENT ? std::optional<Items>(items) : std::nullopt;
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid())
        return std::nullopt;
    if ((st.st_mode & 077) != 0 && ::fchmod(fd.get(), 0600) != 0)
        return std::nullopt;
    std::string bytes;
    char buf[4096];
    for (;;) {
        ssize_t n = ::read(fd.get(), buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return std::nullopt;
        }
        if (n == 0)
            break;
        bytes.append(buf, static_cast<std::size_t>(n));
    }
    // A file that is not ours to read (wrong header, damaged) holds no items we can use.
    if (bytes.size() < kMagic.size() || std::string_view(bytes).substr(0, kMagic.size()) != kMagic)
        return items;
    auto value = decodeValue(std::string_view(bytes).substr(kMagic.size()));
    if (value && value->isMap())
        items.map = *value->mapPtr();
    return items;
}

bool SecureStore::write(const Items& items) const {
    std::string bytes(kMagic);
    if (!encodeValue(AnyValue(items.map), bytes))
        return false;
    std::string tmpl = path_.string() + ".tmp-XXXXXX";
    // mkstemp creates the file with mode 0600.
    Fd fd(::mkstemp(tmpl.data()));
    if (!fd)
        return false;
    bool ok = ::fchmod(fd.get(), 0600) == 0 && !writesFail() && writeAll(fd.get(), bytes) &&
              ::fsync(fd.get()) == 0;
    if (ok)
        ok = ::rename(tmpl.c_str(), path_.c_str()) == 0;
    if (!ok) {
        ::unlink(tmpl.c_str());
        return false;
    }
    Fd dir(::open(path_.parent_path().empty() ? "." : path_.parent_path().c_str(),
                  O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir)
        ::fsync(dir.get());
    return true;
}

template <typename F> bool SecureStore::update(F&& change) {
    std::lock_guard lock(mutex_);
    FileLock fileLock(path_);
    if (!fileLock)
        return false;
    auto items = load();
    if (!items)
        return false;
    // Nothing to change (a missing item removed): no write, so no failure on a full disk.
    if (!change(*items))
        return true;
    return write(*items);
}

std::optional<std::string> SecureStore::string(const std::string& key) const {
    std::lock_guard lock(mutex_);
    auto items = load();
    if (!items)
        return std::nullopt;
    const AnyValue* v = items->map.find(key);
    return v ? v->asString() : std::nullopt;
}

std::optional<Data> SecureStore::data(const std::string& key) const {
    std::lock_guard lock(mutex_);
    auto items = load();
    if (!items)
        return std::nullopt;
    const AnyValue* v = items->map.find(key);
    if (!v)
        return std::nullopt;
    if (const std::string* s = v->stringPtr())
        return Data::fromString(*s);
    return v->as<Data>();
}

bool SecureStore::contains(const std::string& key) const {
    std::lock_guard lock(mutex_);
    auto items = load();
    return items && items->map.contains(key);
}

std::vector<std::string> SecureStore::keys() const {
    std::lock_guard lock(mutex_);
    auto items = load();
    return items ? items->map.keys() : std::vector<std::string>{};
}

bool SecureStore::set(const std::string& secret, const std::string& key) {
    return update([&](Items& items) {
        items.map.set(key, AnyValue(secret));
        return true;
    });
}

bool SecureStore::set(const Data& secret, const std::string& key) {
    return update([&](Items& items) {
        items.map.set(key, AnyValue::box(secret));
        return true;
    });
}

bool SecureStore::remove(const std::string& key) {
    return update([&](Items& items) { return items.map.erase(key); });
}

bool SecureStore::removeAll() {
    return update([](Items& items) {
        if (items.map.empty())
            return false;
        items.map = AnyMap();
        return true;
    });
}

} // namespace platform::store
