#pragma once
// The defaults store: typed persistent values under text keys, one SQLite database
// file per store (the standard defaults and each named suite) in the app's data
// folder. Every read goes to the database (no cache), so a write through another
// instance or another program is seen by the next read. Each write is one
// transaction, durable when the call returns (setWithoutSync: once the store is next
// written or closed). Safe to use from any thread.
//
// Values: booleans, signed and unsigned integers, doubles, text, bytes
// (AnyValue::box(Data)), dates (AnyValue::box(Date)), and lists and maps of those
// (nulls allowed inside). Each reads back with the type it was written with.
//
// Reading modes (see docs/platform-store.md for the conversion tables):
//   object / contains    the stored value, else the registered one (presence test)
//   bool_                the platform's boolean conversion of numbers and text
//   integer / double_    the platform's numeric conversion of booleans, numbers and text
//   string               text, or the text form of a number
//   array / stringArray / dictionary / data / date    that kind only
//   strict…              the stored value must already be of that type
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/AnyValue.hpp"
#include "platform/core/Data.hpp"
#include "platform/core/Date.hpp"

struct sqlite3;
struct sqlite3_stmt;

namespace platform::store {

class UserDefaults;

// Keeps a per-key observation alive; the observation ends when this is destroyed
// or invalidated. Movable, not copyable.
class DefaultsObservation {
public:
    DefaultsObservation() = default;
    DefaultsObservation(DefaultsObservation&& other) noexcept;
    DefaultsObservation& operator=(DefaultsObservation&& other) noexcept;
    DefaultsObservation(const DefaultsObservation&) = delete;
    DefaultsObservation& operator=(const DefaultsObservation&) = delete;
    ~DefaultsObservation();

    void invalidate();
    bool isValid() const;

private:
    friend class UserDefaults;
    struct Entry;
    explicit DefaultsObservation(std::shared_ptr<Entry> entry) : entry_(std::move(entry)) {}
    std::shared_ptr<Entry> entry_;
};

class UserDefaults : public std::enable_shared_from_this<UserDefaults> {
public:
    // Posted on the default notification centre, by the store that was written, after every write.
    static constexpr const char* didChangeNotification = "NSUserDefaultsDidChangeNotification";

    // Called on the writing thread, after the write, with the key and the value it now reads
    // (the registered value, or none, after a removal).
    using ObserverHandler =
        std::function<void(const std::string& key, const std::optional<AnyValue>& newValue)>;

    // The folder that holds the store files: a process setting. Defaults to $VELK_DATA_DIR, else
    // $XDG_DATA_HOME/velk-tovix, else ~/.local/share/velk-tovix. Changing it makes standard() and
    // suite() open the stores of the new folder.
    static void setDataFolder(std::filesystem::path folder);
    static std::filesystem::path dataFolder();

    // The standard defaults of the current data folder (one instance per folder). Never null:
    // when its file cannot be opened (a damaged file, a folder in its place) the store reads
    // nothing and refuses every write, as the device's store does when its file fails, and a
    // later call tries the file again.
    static std::shared_ptr<UserDefaults> standard();
    // The suite of that name in the current data folder (one instance per folder and name), or
    // null when the name is not a plain identifier (letters, digits, '.', '-', '_'; not starting
    // with '.'). A file that cannot be opened gives a store as standard() does.
    static std::shared_ptr<UserDefaults> suite(const std::string& name);
    // A new, independent instance over the given database file; null when it cannot be opened.
    static std::shared_ptr<UserDefaults> openFile(const std::filesystem::path& file);
    // Opens every store file of `folder` (the standard defaults and the suites, "*.sqlite") and
    // keeps each as the store standard() and suite() give while `folder` is the data folder, so
    // a later first use does not open its file again. Gives the name of the first file that
    // cannot be opened (a folder in its place, a damaged file), or none; the ones before it stay.
    static std::optional<std::string> openStoresIn(const std::filesystem::path& folder);

    ~UserDefaults();
    UserDefaults(const UserDefaults&) = delete;
    UserDefaults& operator=(const UserDefaults&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // False for a store whose file could not be opened (see standard()).
    bool isOpen() const { return db_ != nullptr; }

    // --- reading ---
    std::optional<AnyValue> object(const std::string& key) const;
    // Presence test: a stored or a registered value.
    bool contains(const std::string& key) const;
    bool bool_(const std::string& key) const;
    std::int64_t integer(const std::string& key) const;
    double double_(const std::string& key) const;
    std::optional<std::string> string(const std::string& key) const;
    std::optional<AnyList> array(const std::string& key) const;
    // The stored list only when every element is text.
    std::optional<std::vector<std::string>> stringArray(const std::string& key) const;
    std::optional<AnyMap> dictionary(const std::string& key) const;
    std::optional<Data> data(const std::string& key) const;
    std::optional<Date> date(const std::string& key) const;
    // Strict reads: the value must already be of that type (an integer is not a double here).
    std::optional<bool> strictBool(const std::string& key) const;
    std::optional<std::int64_t> strictInteger(const std::string& key) const;
    std::optional<double> strictDouble(const std::string& key) const;
    std::optional<std::string> strictString(const std::string& key) const;
    // Every value that reads: stored values over registered ones.
    AnyMap dictionaryRepresentation() const;

    // --- writing ---
    // Stores value under key. A null value removes the key. False, with nothing changed and no
    // observer called, when the value cannot be stored (a boxed value other than Data or Date)
    // or the database refused the write.
    bool set(const AnyValue& value, const std::string& key);
    // None removes the key; a value is stored as by the overload of its type.
    template <typename T> bool set(const std::optional<T>& value, const std::string& key) {
        if (!value)
            return removeObject(key);
        return set(*value, key);
    }
    bool set(Date value, const std::string& key) { return set(AnyValue::box(value), key); }
    bool set(const Data& value, const std::string& key) { return set(AnyValue::box(value), key); }
    bool set(const std::vector<std::string>& value, const std::string& key);
    // As set(), without waiting for the disk: when the call returns the value is in the store's
    // file for every later read (another instance, another program, a relaunch), and it reaches
    // the disk with the store's next write, its closing or the system's own write-back; only a
    // crash of the whole system before then loses it. For a value written anew at every start.
    bool setWithoutSync(const AnyValue& value, const std::string& key);
    bool removeObject(const std::string& key);

    // --- registration domain: read after the stored values, never written to the file ---
    void registerDefaults(const AnyMap& defaults);
    AnyMap registeredDefaults() const;

    // --- observation ---
    // Fires on every write of key (set and removal, unchanged values included), synchronously on
    // the writing thread, outside every lock of the store.
    [[nodiscard]] DefaultsObservation observe(const std::string& key, ObserverHandler handler);

private:
    explicit UserDefaults(std::filesystem::path path);
    // A store over a file that could not be opened (reads nothing, refuses writes).
    static std::shared_ptr<UserDefaults> unopened(const std::filesystem::path& file);
    bool open();
    void close();
    std::optional<AnyValue> storedValue(const std::string& key) const;
    void didWrite(const std::string& key);
    // set and setWithoutSync: the row written, synced to disk or not.
    bool upsert(const AnyValue& value, const std::string& key, bool synced);
    // A prepared statement kept for the life of the connection (mutex_ held).
    sqlite3_stmt* statement(const char* sql) const;

    std::filesystem::path path_;
    mutable std::mutex mutex_; // the connection, the registration domain and the observer list
    sqlite3* db_ = nullptr;
    mutable std::vector<std::pair<const char*, sqlite3_stmt*>> statements_;
    AnyMap registered_;
    std::vector<std::weak_ptr<DefaultsObservation::Entry>> observers_;
};

// The platform's conversions, as the reading modes use them; exposed for the other stores
// that need the same rules (remote configuration, settings rows).
namespace conversions {
// Text: after white space, an optional sign and leading zeros, true when the first character
// is one of "tTyY" or a digit 1-9 ("YES", "true", "1", " +01" are true; "NO", "0", "", "0.9" false).
bool boolFromText(std::string_view text);
// Booleans as-is, numbers non-zero, text by boolFromText, anything else false.
bool boolFromValue(const AnyValue& value);
// The leading decimal integer of text (white space and sign allowed), saturating; 0 when none.
std::int64_t integerFromText(std::string_view text);
// Booleans 0/1, integers as-is (unsigned saturating), doubles truncated toward zero and
// saturating (NaN 0), text by integerFromText, anything else 0.
std::int64_t integerFromValue(const AnyValue& value);
// The leading decimal number of text ("1.5e3x" → 1500); 0 when none.
double doubleFromText(std::string_view text);
double doubleFromValue(const AnyValue& value);
// Text as-is; integers in decimal; doubles in the shortest text that reads back to the same
// value, without a fraction when integral ("3", "0.1", "1e+20"); booleans "1"/"0"; else none.
std::optional<std::string> stringFromValue(const AnyValue& value);
} // namespace conversions

} // namespace platform::store
