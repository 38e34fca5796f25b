#pragma once
// The secure store: secrets (an account session, a signature) as keyed items in one
// file that only its owner can read (mode 0600, in a folder of mode 0700). Every
// read goes to the file; every write replaces the file atomically (written beside it,
// flushed, renamed) under an exclusive lock, so a crash leaves the old or the new
// items, never half of them. Nothing here logs a key's value, and values never
// appear in descriptions or errors.
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Data.hpp"

namespace platform::store {

class SecureStore {
public:
    // The store in "<data folder>/secure/secrets" (UserDefaults::dataFolder()). Never null:
    // when its folder cannot be made private the store holds nothing and refuses every write,
    // and a later call tries the folder again.
    static std::shared_ptr<SecureStore> standard();
    // A store over the given file. Its folder is created with mode 0700 when missing, and a
    // folder or file left readable by others is narrowed to the owner. Null when the folder is
    // not ours or cannot be made private.
    static std::shared_ptr<SecureStore> openFile(const std::filesystem::path& file);

    const std::filesystem::path& path() const { return path_; }

    std::optional<std::string> string(const std::string& key) const;
    std::optional<Data> data(const std::string& key) const;
    bool contains(const std::string& key) const;
    std::vector<std::string> keys() const;

    // False when the file could not be written; the old items then stay.
    bool set(const std::string& secret, const std::string& key);
    bool set(const Data& secret, const std::string& key);
    // Removing a missing item is no failure.
    bool remove(const std::string& key);
    bool removeAll();

private:
    explicit SecureStore(std::filesystem::path path, bool refused = false)
        : path_(std::move(path)), refused_(refused) {}
    struct Items;
    std::optional<Items> load() const;
    bool write(const Items& items) const;
    template <typename F> bool update(F&& change);

    std::filesystem::path path_;
    bool refused_ = false; // the folder could not be made private: nothing read or written
    mutable std::mutex mutex_;
};

} // namespace platform::store
