/*
 * Keeps typed key-value settings in SQLite files, one row of type name and value per key, and
 * layers in-memory registered defaults beneath them. Opened stores are shared through a
 * process-wide registry keyed by file path, so repeated requests for one path get the same object.
 * Reads go through object(), which prefers the stored row to the registered default; the typed
 * getters then convert or check that value. Writes run under the store's mutex and release it
 * before didWrite() calls the key's observers and posts the general notification. Prepared
 * statements are kept per connection and used only with that mutex held.
 */
#include "platform/store/UserDefaults.hpp"

#include <sqlite3.h>

#include <atomic>
#include <charconv>
#include <climits>
#include <cmath>
#include <limits>
#include <map>
#include <system_error>

#include "platform/core/Environment.hpp"
#include "platform/notifications/NotificationCenter.hpp"
#include "platform/store/ValueCodec.hpp"
#include "platform/store/WriteFaults.hpp"

namespace platform::store {

// Shared between the observation handle, which owns it, and the store, which keeps a weak pointer.
// When the handle goes, the entry dies and the store forgets it at its next sweep.
struct DefaultsObservation::Entry {
    std::string key;
    UserDefaults::ObserverHandler handler;
    // Atomic because didWrite() reads it without the store's lock while another thread may be
    // ending the observation.
    std::atomic<bool> active{true};
};

// The source is left without an entry, so its destructor ends nothing and exactly one handle
// controls the observation.
DefaultsObservation::DefaultsObservation(DefaultsObservation&& other) noexcept
    : entry_(std::move(other.entry_)) {}

// The observation held so far is ended before the new one is taken over; the self check keeps a
// move onto itself from ending it.
DefaultsObservation& DefaultsObservation::operator=(DefaultsObservation&& other) noexcept {
    if (this != &other) {
        invalidate();
        entry_ = std::move(other.entry_);
    }
    return *this;
}

DefaultsObservation::~DefaultsObservation() {
    invalidate();
}

// Clears the flag before letting go of the entry: didWrite() may hold its own strong pointer at
// this moment, and then only the flag stops the handler. A handler call that has already passed
// the check still runs. Calling this twice does nothing more.
void DefaultsObservation::invalidate() {
    if (entry_) {
        entry_->active = false;
        entry_.reset();
    }
}

bool DefaultsObservation::isValid() const {
    return entry_ && entry_->active;
}

namespace {

// ---- process settings: the data folder and the open stores ----

struct Registry {
    // Guards both the folder and the map. It is not recursive, so code holding it must not call
    // dataFolder() or setDataFolder().
    std::mutex mutex;
    std::optional<std::filesystem::path> folder;
    std::map<std::string, std::shared_ptr<UserDefaults>> stores; // by database path
};

// A function-local static is built on first use, and the language makes that safe when several
// threads arrive together.
Registry& registry() {
    static Registry r;
    return r;
}

// Takes the first variable that is set and not empty: the program's own override is used as it
// stands, while the shared locations get a subfolder. With none of them set it settles for the
// system's temporary folder.
std::filesystem::path defaultDataFolder() {
    auto env = ProcessEnvironment::shared();
    auto get = [&](const char* name) {
        auto v = env->value(name);
        return v && !v->empty() ? v : std::nullopt;
    };
    if (auto d = get("VELK_DATA_DIR"))
        return *d;
    if (auto x = get("XDG_DATA_HOME"))
        return std::filesystem::path(*x) / "velk-tovix";
    if (auto h = get("HOME"))
        return std::filesystem::path(*h) / ".local" / "share" / "velk-tovix";
    return std::filesystem::temp_directory_path() / "velk-tovix";
}

// The name becomes part of a file name, so path separators and non-ASCII bytes are refused. At the
// limit of 200 characters "suite-" and ".sqlite" bring the file name to 213 bytes, under the 255
// that common file systems allow.
bool isValidSuiteName(const std::string& name) {
    if (name.empty() || name.size() > 200 || name.front() == '.')
        return false;
    for (char c : name) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                  c == '-' || c == '_';
        if (!ok)
            return false;
    }
    return true;
}

// ---- value <-> row ----

struct Row {
    std::string type;
    int sqlType = SQLITE_NULL;
    std::int64_t i = 0;
    double d = 0;
    std::string bytes;
};

// Binds the type name to parameter 2 and the value to parameter 3; the caller binds the key to 1.
// Returns false for a value it has no row form for, and the statement must then not be run.
bool bindValue(sqlite3_stmt* st, const AnyValue& v) {
    const auto& s = v.storage();
    // The type names are string literals that outlive the statement, so SQLite may keep the
    // pointer instead of copying.
    auto bindType = [&](const char* t) { sqlite3_bind_text(st, 2, t, -1, SQLITE_STATIC); };
    if (auto b = std::get_if<bool>(&s)) {
        bindType("bool");
        sqlite3_bind_int64(st, 3, *b ? 1 : 0);
    } else if (auto i = std::get_if<std::int64_t>(&s)) {
        bindType("integer");
        sqlite3_bind_int64(st, 3, *i);
    } else if (auto u = std::get_if<std::uint64_t>(&s)) {
        bindType("unsigned");
        // An SQLite integer is signed 64-bit, so a value such as 18446744073709551615 would not
        // fit; it is stored as decimal text. The temporary string dies at the end of this line,
        // hence SQLITE_TRANSIENT, which makes SQLite copy it.
        sqlite3_bind_text(st, 3, std::to_string(*u).c_str(), -1, SQLITE_TRANSIENT);
    } else if (auto d = std::get_if<double>(&s)) {
        bindType("double");
        // SQLite keeps NaN as NULL; the reader turns that back into NaN.
        sqlite3_bind_double(st, 3, *d);
    } else if (auto t = std::get_if<std::string>(&s)) {
        bindType("text");
        sqlite3_bind_text(st, 3, t->data(), static_cast<int>(t->size()), SQLITE_TRANSIENT);
    } else if (const Data* data = v.asPtr<Data>()) {
        bindType("data");
        sqlite3_bind_blob(st, 3, data->data(), static_cast<int>(data->size()), SQLITE_TRANSIENT);
    } else if (const Date* date = v.asPtr<Date>()) {
        bindType("date");
        sqlite3_bind_double(st, 3, date->timeIntervalSince1970());
    } else if (v.isList() || v.isMap()) {
        // Containers are encoded to one blob. If the encoder refuses the content, the whole value
        // is refused.
        std::string enc;
        if (!encodeValue(v, enc))
            return false;
        bindType(v.isList() ? "list" : "map");
        sqlite3_bind_blob(st, 3, enc.data(), static_cast<int>(enc.size()), SQLITE_TRANSIENT);
    } else {
        return false;
    }
    return true;
}

// The reverse of bindValue(). The type name and SQLite's storage class must agree, otherwise the
// row reads as absent and object() falls back to the registered default.
std::optional<AnyValue> valueFromRow(const Row& r) {
    const std::string& t = r.type;
    if (t == "bool" && r.sqlType == SQLITE_INTEGER)
        return AnyValue(r.i != 0);
    if (t == "integer" && r.sqlType == SQLITE_INTEGER)
        return AnyValue(static_cast<long long>(r.i));
    if (t == "unsigned" && r.sqlType == SQLITE_TEXT) {
        std::uint64_t u = 0;
        auto [p, ec] = std::from_chars(r.bytes.data(), r.bytes.data() + r.bytes.size(), u);
        // The whole text has to be the number: "12x" stops before its end and is rejected, as is a
        // value beyond 64 bits.
        if (ec != std::errc() || p != r.bytes.data() + r.bytes.size())
            return std::nullopt;
        return AnyValue(static_cast<unsigned long long>(u));
    }
    if (t == "double" || t == "date") {
        double d = 0;
        if (r.sqlType == SQLITE_FLOAT || r.sqlType == SQLITE_INTEGER)
            d = r.sqlType == SQLITE_FLOAT ? r.d : static_cast<double>(r.i);
        else if (r.sqlType == SQLITE_NULL)
            d = std::numeric_limits<double>::quiet_NaN();
        else
            return std::nullopt;
        if (t == "date")
            return AnyValue::box(Date(d));
        return AnyValue(d);
    }
    if (t == "text" && (r.sqlType == SQLITE_TEXT || r.sqlType == SQLITE_BLOB))
        return AnyValue(r.bytes);
    // Binding a null pointer as a blob stores NULL, which can happen for empty data, so NULL reads
    // back as empty data.
    if (t == "data" && (r.sqlType == SQLITE_BLOB || r.sqlType == SQLITE_TEXT || r.sqlType == SQLITE_NULL))
        return AnyValue::box(Data::fromString(r.bytes));
    if ((t == "list" || t == "map") && r.sqlType == SQLITE_BLOB) {
        auto v = decodeValue(r.bytes);
        // The decoded value must also be the kind of container that the type column names.
        if (!v || (t == "list" ? !v->isList() : !v->isMap()))
            return std::nullopt;
        return v;
    }
    // A row this build does not understand (a newer type, a hand edit) reads as absent.
    return std::nullopt;
}

// One use of a kept statement: reset and unbound afterwards.
struct Stmt {
    sqlite3_stmt* st = nullptr;
    explicit Stmt(sqlite3_stmt* s) : st(s) {}
    // Without the reset, a SELECT left on a row would keep its read transaction open. Declare a
    // Stmt after the lock guard, so that it is reset before the mutex is released.
    ~Stmt() {
        if (st) {
            sqlite3_reset(st);
            sqlite3_clear_bindings(st);
        }
    }
    Stmt(const Stmt&) = delete;
    Stmt& operator=(const Stmt&) = delete;
    explicit operator bool() const { return st != nullptr; }
};

constexpr const char* kSelectSql = "SELECT type, value FROM defaults WHERE key = ?1";
constexpr const char* kKeysSql = "SELECT key FROM defaults ORDER BY rowid";
// Updates the row in place when the key exists, so it keeps its rowid and its place in the order
// that kKeysSql lists.
constexpr const char* kUpsertSql =
    "INSERT INTO defaults(key, type, value) VALUES(?1, ?2, ?3)"
    " ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* kDeleteSql = "DELETE FROM defaults WHERE key = ?1";

} // namespace

// ---- process settings ----

void UserDefaults::setDataFolder(std::filesystem::path folder) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    r.folder = std::move(folder);
}

// The default is worked out at the first call and then kept, so later changes to the environment
// have no effect.
std::filesystem::path UserDefaults::dataFolder() {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    if (!r.folder)
        r.folder = defaultDataFolder();
    return *r.folder;
}

namespace {
// Finds the store for a file in the data folder, or opens and registers it. A failed open is not
// recorded, so the next call tries again.
std::shared_ptr<UserDefaults>
sharedStore(const std::string& fileName,
            const std::function<std::shared_ptr<UserDefaults>(const std::filesystem::path&)>& open) {
    // Has to come before the lock below, because dataFolder() takes the same mutex.
    auto folder = UserDefaults::dataFolder();
    auto file = folder / fileName;
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    auto it = r.stores.find(file.string());
    if (it != r.stores.end())
        return it->second;
    // Opened with the registry locked, so two threads asking for the same file cannot end up with
    // two connections. The opener must not use the registry itself.
    auto store = open(file);
    if (store)
        r.stores.emplace(file.string(), store);
    return store;
}
} // namespace

// Does not return null: if the file can't be opened, the caller gets a store without a connection,
// and a later call tries the file again.
std::shared_ptr<UserDefaults> UserDefaults::standard() {
    auto store = sharedStore("defaults.sqlite", [](const auto& p) { return openFile(p); });
    return store ? store : unopened(dataFolder() / "defaults.sqlite");
}

// Null means an invalid name only; a file that fails to open gives an unopened store, as in
// standard().
std::shared_ptr<UserDefaults> UserDefaults::suite(const std::string& name) {
    if (!isValidSuiteName(name))
        return nullptr;
    auto file = "suite-" + name + ".sqlite";
    auto store = sharedStore(file, [](const auto& p) { return openFile(p); });
    return store ? store : unopened(dataFolder() / file);
}

// Opens and registers the stores found in a folder ahead of their first use. Returns the name of
// the first entry that could not be opened, leaving those before it registered, or nothing when
// none failed.
std::optional<std::string> UserDefaults::openStoresIn(const std::filesystem::path& folder) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const auto name = entry.path().filename();
        // Compares the last extension only, so SQLite's companion files such as
        // "defaults.sqlite-wal" are passed over.
        if (name.extension() != ".sqlite")
            continue;
        // The key standard() and suite() look it up by.
        const auto file = folder / name;
        std::error_code typeError;
        if (!entry.is_regular_file(typeError))
            return name.string();
        auto& r = registry();
        std::lock_guard lock(r.mutex);
        if (r.stores.contains(file.string()))
            continue;
        auto store = openFile(file);
        if (!store)
            return name.string();
        r.stores.emplace(file.string(), std::move(store));
    }
    return std::nullopt;
}

// Without a connection statement() returns null: reads then see only registered defaults, and
// writes return false. The object is not put in the registry.
std::shared_ptr<UserDefaults> UserDefaults::unopened(const std::filesystem::path& file) {
    return std::shared_ptr<UserDefaults>(new UserDefaults(file));
}

// An error in creating the folder is not reported here; if the folder is still missing, open()
// fails and the result is null.
std::shared_ptr<UserDefaults> UserDefaults::openFile(const std::filesystem::path& file) {
    std::error_code ec;
    if (file.has_parent_path())
        std::filesystem::create_directories(file.parent_path(), ec);
    std::shared_ptr<UserDefaults> store(new UserDefaults(file));
    if (!store->open())
        return nullptr;
    return store;
}

UserDefaults::UserDefaults(std::filesystem::path path) : path_(std::move(path)) {}

UserDefaults::~UserDefaults() {
    close();
}

// Prepares each SQL text once per connection and hands out the same statement afterwards. The
// store owns it, and close() finalizes it, so callers only reset it, through Stmt. Call with
// mutex_ held, since a statement carries one set of bindings and one position.
sqlite3_stmt* UserDefaults::statement(const char* sql) const {
    if (!db_)
        return nullptr;
    for (const auto& [s, st] : statements_)
        if (s == sql)
            return st;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr) != SQLITE_OK)
        return nullptr;
    statements_.emplace_back(sql, st);
    return st;
}

bool UserDefaults::open() {
    int rc = sqlite3_open_v2(path_.c_str(), &db_,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually hands back a connection even when opening fails, and it has to be closed
        // as well.
        close();
        return false;
    }
    // Another program of the group may hold the file for a moment.
    sqlite3_busy_timeout(db_, 5000);
    // The value column has no declared type, so SQLite keeps the storage class that was bound;
    // valueFromRow() depends on this. FULL syncs the log at each commit, and upsert() returns to
    // this mode after an unsynced write.
    const char* setup = "PRAGMA journal_mode=WAL;"
                        "PRAGMA synchronous=FULL;"
                        "CREATE TABLE IF NOT EXISTS defaults ("
                        " key TEXT PRIMARY KEY NOT NULL,"
                        " type TEXT NOT NULL,"
                        " value);";
    if (sqlite3_exec(db_, setup, nullptr, nullptr, nullptr) == SQLITE_OK)
        return true;
    close();
    return false;
}

// Statements are finalized before their connection is closed. Clearing the list and the pointer
// makes a second call harmless, as when the destructor follows a failed open().
void UserDefaults::close() {
    for (auto& [sql, st] : statements_)
        sqlite3_finalize(st);
    statements_.clear();
    if (db_)
        sqlite3_close_v2(db_);
    db_ = nullptr;
}

// ---- reading ----

std::optional<AnyValue> UserDefaults::storedValue(const std::string& key) const {
    // Called with mutex_ held.
    Stmt q(statement(kSelectSql));
    if (!q)
        return std::nullopt;
    sqlite3_bind_text(q.st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(q.st) != SQLITE_ROW)
        return std::nullopt;
    Row row;
    if (auto t = sqlite3_column_text(q.st, 0))
        row.type = reinterpret_cast<const char*>(t);
    // Asked before the value is fetched, because fetching in another form may convert the column
    // and change the reported type.
    row.sqlType = sqlite3_column_type(q.st, 1);
    switch (row.sqlType) {
    case SQLITE_INTEGER:
        row.i = sqlite3_column_int64(q.st, 1);
        break;
    case SQLITE_FLOAT:
        row.d = sqlite3_column_double(q.st, 1);
        break;
    case SQLITE_TEXT:
    case SQLITE_BLOB: {
        // The pointer is valid only until the statement is stepped or reset, so the bytes are
        // copied into the row. Taking text as a blob with its byte count also keeps embedded zero
        // bytes.
        const void* p = sqlite3_column_blob(q.st, 1);
        int n = sqlite3_column_bytes(q.st, 1);
        if (p && n > 0)
            row.bytes.assign(static_cast<const char*>(p), static_cast<std::size_t>(n));
        break;
    }
    default:
        break;
    }
    return valueFromRow(row);
}

// The lookup behind the typed getters. A registered null counts as absent. The result is a copy,
// so the caller needs no lock to use it.
std::optional<AnyValue> UserDefaults::object(const std::string& key) const {
    std::lock_guard lock(mutex_);
    if (auto v = storedValue(key))
        return v;
    if (const AnyValue* r = registered_.find(key); r && !r->isNull())
        return *r;
    return std::nullopt;
}

bool UserDefaults::contains(const std::string& key) const {
    return object(key).has_value();
}

bool UserDefaults::bool_(const std::string& key) const {
    auto v = object(key);
    return v && conversions::boolFromValue(*v);
}

// A missing key gives 0, the same as a stored 0; use object() or contains() to tell them apart.
std::int64_t UserDefaults::integer(const std::string& key) const {
    auto v = object(key);
    return v ? conversions::integerFromValue(*v) : 0;
}

double UserDefaults::double_(const std::string& key) const {
    auto v = object(key);
    return v ? conversions::doubleFromValue(*v) : 0.0;
}

std::optional<std::string> UserDefaults::string(const std::string& key) const {
    auto v = object(key);
    return v ? conversions::stringFromValue(*v) : std::nullopt;
}

std::optional<AnyList> UserDefaults::array(const std::string& key) const {
    auto v = object(key);
    return v ? v->asList() : std::nullopt;
}

std::optional<std::vector<std::string>> UserDefaults::stringArray(const std::string& key) const {
    auto list = array(key);
    if (!list)
        return std::nullopt;
    std::vector<std::string> out;
    out.reserve(list->size());
    for (const auto& e : *list) {
        // One element that is not a string makes the whole result empty, rather than a shortened
        // list.
        const std::string* s = e.stringPtr();
        if (!s)
            return std::nullopt;
        out.push_back(*s);
    }
    return out;
}

std::optional<AnyMap> UserDefaults::dictionary(const std::string& key) const {
    auto v = object(key);
    return v ? v->asMap() : std::nullopt;
}

std::optional<Data> UserDefaults::data(const std::string& key) const {
    auto v = object(key);
    return v ? v->as<Data>() : std::nullopt;
}

std::optional<Date> UserDefaults::date(const std::string& key) const {
    auto v = object(key);
    return v ? v->as<Date>() : std::nullopt;
}

// The strict getters ask the value itself for the type and skip the conversions namespace, through
// which, for example, bool_() reads the text "yes" as true.
std::optional<bool> UserDefaults::strictBool(const std::string& key) const {
    auto v = object(key);
    return v ? v->asBool() : std::nullopt;
}

std::optional<std::int64_t> UserDefaults::strictInteger(const std::string& key) const {
    auto v = object(key);
    return v ? v->asInt() : std::nullopt;
}

std::optional<double> UserDefaults::strictDouble(const std::string& key) const {
    auto v = object(key);
    return v ? v->asDouble() : std::nullopt;
}

std::optional<std::string> UserDefaults::strictString(const std::string& key) const {
    auto v = object(key);
    return v ? v->asString() : std::nullopt;
}

// Registered defaults go in first and stored values replace them, the same precedence as object().
// Values are read with storedValue(), which takes no lock, since mutex_ is already held here.
AnyMap UserDefaults::dictionaryRepresentation() const {
    std::lock_guard lock(mutex_);
    AnyMap out;
    for (const auto& [k, v] : registered_)
        if (!v.isNull())
            out.set(k, v);
    Stmt q(statement(kKeysSql));
    if (!q)
        return out;
    std::vector<std::string> keys;
    while (sqlite3_step(q.st) == SQLITE_ROW)
        if (auto t = sqlite3_column_text(q.st, 0))
            keys.emplace_back(reinterpret_cast<const char*>(t));
    for (const auto& k : keys)
        if (auto v = storedValue(k))
            out.set(k, *v);
    return out;
}

// ---- writing ----

bool UserDefaults::set(const AnyValue& value, const std::string& key) {
    return upsert(value, key, true);
}

bool UserDefaults::setWithoutSync(const AnyValue& value, const std::string& key) {
    return upsert(value, key, false);
}

// Storing null means removing the key. A false result means that no observer was told; true comes
// only after didWrite() has run.
bool UserDefaults::upsert(const AnyValue& value, const std::string& key, bool synced) {
    if (value.isNull())
        return removeObject(key);
    {
        std::lock_guard lock(mutex_);
        Stmt q(statement(kUpsertSql));
        if (!q)
            return false;
        sqlite3_bind_text(q.st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        if (!bindValue(q.st, value) || writesFail())
            return false;
        // The connection's other writes stay synced: the mode is per connection, and the lock
        // keeps every other write of this store out until it is back.
        if (!synced && sqlite3_exec(db_, "PRAGMA synchronous=OFF;", nullptr, nullptr, nullptr) != SQLITE_OK)
            return false;
        const bool written = sqlite3_step(q.st) == SQLITE_DONE;
        // Runs whether or not the step succeeded, so a failed write does not leave later ones
        // unsynced.
        if (!synced)
            sqlite3_exec(db_, "PRAGMA synchronous=FULL;", nullptr, nullptr, nullptr);
        if (!written)
            return false;
    }
    didWrite(key);
    return true;
}

bool UserDefaults::set(const std::vector<std::string>& value, const std::string& key) {
    AnyList list;
    list.reserve(value.size());
    for (const auto& s : value)
        list.emplace_back(s);
    return set(AnyValue(std::move(list)), key);
}

// Removing a key that has no row also succeeds and still notifies. Observers then receive the
// registered default, if there is one.
bool UserDefaults::removeObject(const std::string& key) {
    {
        std::lock_guard lock(mutex_);
        Stmt q(statement(kDeleteSql));
        if (!q)
            return false;
        sqlite3_bind_text(q.st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        // A full disk refuses the removal of a stored row; removing nothing writes nothing.
        if (writesFail() && storedValue(key))
            return false;
        if (sqlite3_step(q.st) != SQLITE_DONE)
            return false;
    }
    didWrite(key);
    return true;
}

// Registered values live in memory only: nothing is written to the database and no observer is
// called.
void UserDefaults::registerDefaults(const AnyMap& defaults) {
    std::lock_guard lock(mutex_);
    registered_.merge(defaults);
}

AnyMap UserDefaults::registeredDefaults() const {
    std::lock_guard lock(mutex_);
    return registered_;
}

// ---- observation ----

namespace {

// The store holds its observations weakly: one ended, or whose owner let it go, is dropped.
template <typename Observers> void dropEnded(Observers& observers) {
    std::erase_if(observers, [](const auto& w) {
        auto e = w.lock();
        return !e || !e->active;
    });
}

} // namespace

// The returned handle must be kept, since destroying it ends the observation. The handler is not
// called with the present value, only after later writes to this key.
DefaultsObservation UserDefaults::observe(const std::string& key, ObserverHandler handler) {
    auto entry = std::make_shared<DefaultsObservation::Entry>();
    entry->key = key;
    entry->handler = std::move(handler);
    std::lock_guard lock(mutex_);
    // Ended observations are dropped here too, not only at a write: a store that is observed
    // anew by every player screen and seldom written would keep each one's entry.
    dropEnded(observers_);
    observers_.push_back(entry);
    return DefaultsObservation(entry);
}

// Must be called without mutex_. Handlers run on the writing thread, before the general
// notification, which is posted even when nobody observes the key. shared_from_this() needs the
// store to be owned by a shared_ptr, as the factories here ensure.
void UserDefaults::didWrite(const std::string& key) {
    std::vector<std::shared_ptr<DefaultsObservation::Entry>> due;
    {
        std::lock_guard lock(mutex_);
        dropEnded(observers_);
        // Strong pointers are collected under the lock and called after it is released, so a
        // handler may read, write or observe, and its entry survives even if it ends its own
        // observation.
        for (const auto& w : observers_)
            if (auto e = w.lock(); e && e->key == key)
                due.push_back(std::move(e));
    }
    if (!due.empty()) {
        // Read once, so the handlers of this round get the same value. With another write in
        // between, it may already be the newer one.
        auto now = object(key);
        // The flag is checked again for each entry because an earlier handler may have ended a
        // later one's observation.
        for (const auto& e : due)
            if (e->active && e->handler)
                e->handler(key, now);
    }
    notifications::NotificationCenter::defaultCenter()->post(didChangeNotification, shared_from_this());
}

// ---- conversions ----

namespace conversions {

namespace {
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}
} // namespace

// Skips white space, one sign and leading zeros, then judges by the next character alone: " -007"
// reaches 7 and is true, "Yes" is true, while "000" runs out and "0.5" stops at the point, so both
// are false.
bool boolFromText(std::string_view t) {
    std::size_t i = 0;
    while (i < t.size() && isSpace(t[i]))
        ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-'))
        ++i;
    while (i < t.size() && t[i] == '0')
        ++i;
    if (i >= t.size())
        return false;
    char c = t[i];
    return c == 't' || c == 'T' || c == 'y' || c == 'Y' || (c >= '1' && c <= '9');
}

bool boolFromValue(const AnyValue& v) {
    const auto& s = v.storage();
    if (auto b = std::get_if<bool>(&s))
        return *b;
    if (auto i = std::get_if<std::int64_t>(&s))
        return *i != 0;
    if (auto u = std::get_if<std::uint64_t>(&s))
        return *u != 0;
    if (auto d = std::get_if<double>(&s))
        return *d != 0.0;
    if (auto t = std::get_if<std::string>(&s))
        return boolFromText(*t);
    return false;
}

// Reads a leading integer and ignores what follows, so " -42abc" gives -42 and text without digits
// gives 0.
std::int64_t integerFromText(std::string_view t) {
    std::size_t i = 0;
    while (i < t.size() && isSpace(t[i]))
        ++i;
    bool negative = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
        negative = t[i] == '-';
        ++i;
    }
    // Accumulate as a negative number so that INT64_MIN fits; saturate on overflow.
    std::int64_t acc = 0;
    bool overflow = false;
    for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i) {
        int digit = t[i] - '0';
        // Tests before multiplying, as signed overflow is undefined. With acc at
        // -922337203685477580 a digit 8 still fits and gives exactly INT64_MIN; for 9 the bound
        // becomes -922337203685477579 and the check fires.
        if (acc < (std::numeric_limits<std::int64_t>::min() + digit) / 10) {
            overflow = true;
            continue;
        }
        acc = acc * 10 - digit;
    }
    if (overflow)
        return negative ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
    if (negative)
        return acc;
    // Plain "9223372036854775808" lands here: its negated form fits but the positive one doesn't,
    // so it saturates instead of overflowing in the negation below.
    if (acc == std::numeric_limits<std::int64_t>::min())
        return std::numeric_limits<std::int64_t>::max();
    return -acc;
}

namespace {
// Casting a double outside the target's range is undefined, so the ends are clamped first and NaN
// becomes 0. The upper literal rounds to 2^63, the first double that is too large. Other values
// lose their fraction: -2.7 gives -2.
std::int64_t saturatingFromDouble(double d) {
    if (std::isnan(d))
        return 0;
    if (d >= 9223372036854775807.0)
        return std::numeric_limits<std::int64_t>::max();
    if (d <= -9223372036854775808.0)
        return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(d);
}
} // namespace

std::int64_t integerFromValue(const AnyValue& v) {
    const auto& s = v.storage();
    if (auto b = std::get_if<bool>(&s))
        return *b ? 1 : 0;
    if (auto i = std::get_if<std::int64_t>(&s))
        return *i;
    if (auto u = std::get_if<std::uint64_t>(&s))
        return *u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())
                   ? std::numeric_limits<std::int64_t>::max()
                   : static_cast<std::int64_t>(*u);
    if (auto d = std::get_if<double>(&s))
        return saturatingFromDouble(*d);
    if (auto t = std::get_if<std::string>(&s))
        return integerFromText(*t);
    return 0;
}

// Marks off the longest numeric prefix by hand and lets from_chars convert just that: " +2.5e3kg"
// gives 2500. Words such as "inf" have no digits and give 0.
double doubleFromText(std::string_view t) {
    std::size_t i = 0;
    while (i < t.size() && isSpace(t[i]))
        ++i;
    std::size_t start = i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-'))
        ++i;
    std::size_t digits = 0;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9')
        ++i, ++digits;
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9')
            ++i, ++digits;
    }
    if (digits == 0)
        return 0.0;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < t.size() && (t[j] == '+' || t[j] == '-'))
            ++j;
        // The exponent counts only if it has a digit; otherwise i stays before the "e", and "3e+"
        // reads as 3.
        if (j < t.size() && t[j] >= '0' && t[j] <= '9') {
            while (j < t.size() && t[j] >= '0' && t[j] <= '9')
                ++j;
            i = j;
        }
    }
    std::string_view num = t.substr(start, i - start);
    bool negative = !num.empty() && num.front() == '-';
    // from_chars does not accept a leading plus, so either sign is cut off here and a minus is
    // applied to the result at the end.
    if (!num.empty() && (num.front() == '+' || num.front() == '-'))
        num.remove_prefix(1);
    double d = 0.0;
    auto [p, ec] = std::from_chars(num.data(), num.data() + num.size(), d);
    if (ec == std::errc::result_out_of_range) {
        // from_chars leaves d untouched; decide between overflow and underflow by the exponent sign.
        bool tiny = num.find("e-") != std::string_view::npos || num.find("E-") != std::string_view::npos;
        d = tiny ? 0.0 : std::numeric_limits<double>::infinity();
    } else if (ec != std::errc()) {
        return 0.0;
    }
    (void)p;
    return negative ? -d : d;
}

double doubleFromValue(const AnyValue& v) {
    const auto& s = v.storage();
    if (auto b = std::get_if<bool>(&s))
        return *b ? 1.0 : 0.0;
    if (auto i = std::get_if<std::int64_t>(&s))
        return static_cast<double>(*i);
    if (auto u = std::get_if<std::uint64_t>(&s))
        return static_cast<double>(*u);
    if (auto d = std::get_if<double>(&s))
        return *d;
    if (auto t = std::get_if<std::string>(&s))
        return doubleFromText(*t);
    return 0.0;
}

// Only scalars have a text form: true becomes "1", while lists, maps, data and dates give nothing.
std::optional<std::string> stringFromValue(const AnyValue& v) {
    const auto& s = v.storage();
    if (auto t = std::get_if<std::string>(&s))
        return *t;
    if (auto b = std::get_if<bool>(&s))
        return std::string(*b ? "1" : "0");
    if (auto i = std::get_if<std::int64_t>(&s))
        return std::to_string(*i);
    if (auto u = std::get_if<std::uint64_t>(&s))
        return std::to_string(*u);
    if (auto d = std::get_if<double>(&s)) {
        if (std::isnan(*d))
            return std::string("nan");
        if (std::isinf(*d))
            return std::string(*d > 0 ? "inf" : "-inf");
        // Whole numbers below 1e15 are printed as integers, so 42.0 gives "42". The size limit
        // also keeps the cast in range.
        if (*d == std::trunc(*d) && std::fabs(*d) < 1e15)
            return std::to_string(static_cast<std::int64_t>(*d));
        char buf[64];
        // Without a precision, to_chars writes the shortest text that reads back as the same
        // double, such as "0.1"; 64 characters are ample for that.
        auto [p, ec] = std::to_chars(buf, buf + sizeof buf, *d);
        if (ec != std::errc())
            return std::nullopt;
        return std::string(buf, p);
    }
    return std::nullopt;
}

} // namespace conversions

} // namespace platform::store
