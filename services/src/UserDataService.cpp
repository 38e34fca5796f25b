/*
 * Answers the user-data HTTP calls (tokens, profile datasets, viewing history and saved lists)
 * from one SQLite file. The constructor opens the file and writes the schema, the seeding methods
 * may then fill it, and mount routes requests to the handlers. A handler checks what it can from
 * the request alone, takes the mutex and runs the rest inside transact, which commits or rolls
 * back. Within that transaction the dataset, history and saved calls check the bearer token before
 * touching rows. Store errors travel as a StoreFailure up to transact, so code in between does not
 * handle them.
 */
#include "services/src/UserDataService.hpp"
#include "services/src/HouseNumber.hpp"
#include "services/src/RequestBody.hpp"
#include "services/src/Responses.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <ctime>
#include <functional>

#include <httplib.h>
#include <sqlite3.h>

#include "platform/core/Clock.hpp"
#include "platform/core/Locale.hpp"
#include "platform/core/Url.hpp"
#include "platform/core/Uuid.hpp"
#include "platform/json/Decoder.hpp"
#include "platform/json/Encoder.hpp"

namespace services {

using platform::AnyList;
using platform::AnyMap;
using platform::AnyValue;

namespace {

// Seconds since 1970 with a fraction, from the shared platform clock. Token expiry and the
// created, updated and last_accessed columns use this one scale, so they can be compared and
// sorted as plain numbers.
double userDataNow() {
    return platform::Clock::shared()->now().timeIntervalSince1970();
}

// A body that cannot be encoded goes out as an empty object, still with the given status.
void send(httplib::Response& res, int status, const AnyValue& body) {
    res.status = status;
    res.set_content(platform::json::jsonString(body).value_or("{}"), "application/json");
}

AnyMap meta() {
    AnyMap m;
    m.set("generated", platform::formatRfc3339(platform::Clock::shared()->now()));
    return m;
}

// A list answer: the entries under "data", their count in "meta".
void sendList(httplib::Response& res, AnyList data) {
    // The count is taken here, before data is moved into the body below; after the move the list
    // could no longer be relied on for its size.
    AnyMap m = meta();
    m.set("count", static_cast<std::uint64_t>(data.size()));
    AnyMap body;
    body.set("meta", m);
    body.set("data", std::move(data));
    send(res, 200, body);
}

// A statement that did not run; the request's transaction is rolled back.
struct StoreFailure {
    // The extended SQLite code: its low byte is the primary code, which transact masks out to
    // choose the HTTP status.
    int code;
    std::string message;
};

// Must be called straight after the failing call, because SQLite keeps only the latest error of a
// connection. The message is copied into a std::string, so it outlives later calls on the handle.
[[noreturn]] void storeFailed(sqlite3* db) {
    throw StoreFailure{sqlite3_extended_errcode(db), sqlite3_errmsg(db)};
}

// For fixed SQL without values, such as BEGIN and COMMIT; SQL that carries values goes through
// Statement.
void exec(sqlite3* db, const char* sql) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        storeFailed(db);
}

// One prepared statement, finalised when it goes. Every failure throws a StoreFailure, so no
// write that did not happen is answered as done.
class Statement {
public:
    // SQL without any statement in it prepares with success but leaves a null handle, hence the
    // second test. When this throws, the destructor does not run; stmt_ is then null, so nothing
    // leaks.
    Statement(sqlite3* db, const char* sql) : db_(db) {
        if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK || !stmt_)
            storeFailed(db);
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    // The object owns its handle; a copy would finalise the same statement twice.
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    Statement& bind(int i, const std::string& text) {
        // SQLITE_TRANSIENT makes SQLite copy the text at once, so callers can bind a temporary,
        // such as a substr of a header, and step later. The explicit length keeps the text from
        // being cut at an embedded NUL.
        return check(
            sqlite3_bind_text(stmt_, i, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT));
    }
    Statement& bind(int i, double value) { return check(sqlite3_bind_double(stmt_, i, value)); }
    // A separate name from bind keeps the integer and the double binding apart: with one
    // overloaded name, an int argument would be ambiguous between the two.
    Statement& bindInt(int i, std::int64_t value) { return check(sqlite3_bind_int64(stmt_, i, value)); }
    // True with a row, false at the end.
    bool step() {
        auto rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW)
            return true;
        if (rc == SQLITE_DONE)
            return false;
        storeFailed(db_);
    }
    // Steps until the end, dropping any rows. Meant for writes; used on a temporary, the statement
    // is finalised at the end of the same full expression, before the next one is prepared.
    void run() {
        while (step()) {
        }
    }
    // NULL reads as an empty string, which callers use to tell a missing parent_uid or show_id.
    // The text is fetched before its byte count, since the count refers to the converted text.
    std::string text(int column) const {
        auto p = sqlite3_column_text(stmt_, column);
        return p ? std::string(reinterpret_cast<const char*>(p),
                               static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)))
                 : std::string();
    }
    double number(int column) const { return sqlite3_column_double(stmt_, column); }
    std::int64_t integer(int column) const { return sqlite3_column_int64(stmt_, column); }

private:
    // Returning the statement itself is what lets bind calls be chained; a failed one throws and
    // ends the chain.
    Statement& check(int rc) {
        if (rc != SQLITE_OK)
            storeFailed(db_);
        return *this;
    }
    // Borrowed from the service, used here only to read the error of a failed call. The connection
    // must outlive the statement.
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

// The dataset of a form body "dataset=<encoded JSON object>".
std::optional<AnyMap> formDataset(const std::string& body) {
    const std::string prefix = "dataset=";
    // The prefix must open the body, so another field in front of it makes the body unreadable
    // here. What follows is taken whole to the end: it is not split at "&".
    if (body.rfind(prefix, 0) != 0)
        return std::nullopt;
    auto decoded = platform::percentDecode(body.substr(prefix.size()));
    if (!decoded)
        return std::nullopt;
    auto parsed = platform::json::parseAnyValue(*decoded);
    // Valid JSON that is not an object, such as a list or a number, is refused as well.
    if (!parsed || !parsed.value().mapPtr())
        return std::nullopt;
    // Returned by copy, since the pointer leads into parsed, which ends with this function.
    return *parsed.value().mapPtr();
}

} // namespace

// Does not throw for a store it cannot open: it leaves db_ null and the reason in openError_. The
// service then still mounts, seeding does nothing, and transact answers each request with a 500
// that names the reason.
UserDataService::UserDataService(const std::filesystem::path& stateDir, Settings settings)
    : settings_(std::move(settings)) {
    namespace fs = std::filesystem;
    // One error code serves both calls below. create_directories returns true only when it made
    // the folder, so the permissions of a folder that already existed are left as they are.
    std::error_code ec;
    // Viewers' histories and tokens: the folder and the files are the owner's only.
    if (fs::create_directories(stateDir, ec))
        fs::permissions(stateDir, fs::perms::owner_all, ec);
    if (ec) {
        openError_ = "cannot make the state folder " + stateDir.string() + ": " + ec.message();
        return;
    }
    const auto path = stateDir / "user-data.sqlite";
    // The reason comes in as a std::string, so it is already copied when the close below frees
    // SQLite's own message. Closing also applies after a failed open, which can still hand back a
    // handle, and closing null does nothing.
    auto refuse = [&](const std::string& why) {
        openError_ = "cannot use the state database " + path.string() + ": " + why;
        sqlite3_close(db_);
        db_ = nullptr;
    };
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        refuse(db_ ? sqlite3_errmsg(db_) : "out of memory");
        return;
    }
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write, ec);
    // A lock held by another connection is waited for up to 2000 ms before a statement fails as
    // busy.
    sqlite3_busy_timeout(db_, 2000);
    // Caps the file at this many pages; 0 or less sets no cap. A write that needs more then fails
    // with SQLITE_FULL, which transact answers with 507.
    if (settings_.maxPages > 0)
        sqlite3_exec(db_, ("PRAGMA max_page_count = " + std::to_string(settings_.maxPages)).c_str(), nullptr,
                     nullptr, nullptr);
    // The schema, and a write that proves the folder and the file take writes: a read-only
    // state fails here rather than on the first viewer's request.
    const char* schema =
        "BEGIN IMMEDIATE;"
        "CREATE TABLE IF NOT EXISTS tokens (token TEXT PRIMARY KEY, uid TEXT NOT NULL, kind TEXT NOT NULL,"
        " expiry REAL NOT NULL);"
        "CREATE TABLE IF NOT EXISTS datasets (uid TEXT NOT NULL, parent_uid TEXT, namespace TEXT NOT NULL,"
        " oid TEXT NOT NULL, source TEXT NOT NULL, dataset TEXT NOT NULL, created REAL NOT NULL,"
        " updated REAL NOT NULL, PRIMARY KEY (uid, namespace));"
        // kind: video, article or audio; a video's namespace is "video" and its key the house number.
        "CREATE TABLE IF NOT EXISTS history (uid TEXT NOT NULL, slug TEXT NOT NULL, kind TEXT NOT NULL,"
        " namespace TEXT NOT NULL, key TEXT NOT NULL, show_id INTEGER, oid TEXT NOT NULL, source TEXT NOT "
        "NULL,"
        " progress INTEGER NOT NULL, done INTEGER NOT NULL, last_accessed REAL NOT NULL,"
        " PRIMARY KEY (uid, slug, kind, namespace, key));"
        // A watchlist show: slug "watchlist", namespace "show", key the show id; a live stream:
        // slug "livestreams", namespace "video", key the house number. ord counts from 1.
        "CREATE TABLE IF NOT EXISTS saved (uid TEXT NOT NULL, slug TEXT NOT NULL, namespace TEXT NOT NULL,"
        " key TEXT NOT NULL, oid TEXT NOT NULL, source TEXT NOT NULL, ord INTEGER NOT NULL,"
        " created REAL NOT NULL, updated REAL NOT NULL, PRIMARY KEY (uid, slug, namespace, key));"
        "CREATE TABLE IF NOT EXISTS opened (id INTEGER PRIMARY KEY CHECK (id = 1), at REAL NOT NULL);"
        "INSERT OR REPLACE INTO opened VALUES (1, julianday('now'));"
        "COMMIT;";
    if (sqlite3_exec(db_, schema, nullptr, nullptr, nullptr) != SQLITE_OK) {
        // Copied before the ROLLBACK, which would replace the connection's error message with its
        // own result.
        std::string why = sqlite3_errmsg(db_);
        // A schema that fails halfway leaves its transaction open, so it is ended before the
        // handle is closed. If BEGIN itself failed, this has nothing to undo and its error is
        // ignored.
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        refuse(why);
    }
}

// Reads an object of the form key to list of records and hands each list to insert, once for the
// lifetime of the database. A missing file, unreadable JSON or a store that did not open makes it
// return quietly. The insert callback runs with the mutex held and inside an open transaction, so
// it must neither lock nor begin one itself.
void UserDataService::seedOnce(const std::filesystem::path& file, const std::string& markPrefix,
                               const std::function<void(const std::string&, const AnyList&)>& insert) {
    if (!db_)
        return;
    auto text = readFile(file);
    if (!text)
        return;
    auto parsed = platform::json::parseAnyValue(*text);
    const AnyMap* accounts = parsed ? parsed.value().mapPtr() : nullptr;
    if (!accounts)
        return;
    std::lock_guard lock(mutex_);
    sqlite3_exec(db_, "CREATE TABLE IF NOT EXISTS seeded (uid TEXT PRIMARY KEY);", nullptr, nullptr, nullptr);
    // Each key gets its own transaction, so a failure in one leaves the keys before it in place
    // and the loop goes on with the next.
    for (const auto& [key, value] : *accounts) {
        const AnyList* records = value.listPtr();
        if (!records)
            continue;
        // Both kinds of seed share the one table, so the prefix keeps their marks apart: account
        // "abc" is marked "abc" for sub-profiles and "history:abc" for history.
        const std::string mark = markPrefix + key;
        // One key's records and its mark go in together or not at all; a store that refuses
        // them leaves the key unseeded, to be tried again at the next start.
        try {
            Statement done(db_, "SELECT 1 FROM seeded WHERE uid = ?1");
            done.bind(1, mark);
            // The mark counts, not the rows: records a viewer has deleted since the first seeding
            // do not come back at the next start.
            if (done.step())
                continue;
            Statement(db_, "BEGIN IMMEDIATE").run();
            insert(key, *records);
            Statement(db_, "INSERT INTO seeded VALUES (?1)").bind(1, mark).run();
            Statement(db_, "COMMIT").run();
        } catch (const StoreFailure&) {
            // Errors of the rollback are ignored on purpose of flow: when the failure came before
            // BEGIN, there is no transaction to end.
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        }
    }
}

void UserDataService::seedSubprofiles(const std::filesystem::path& file) {
    // The sub-profiles' mark is the bare account uid.
    seedOnce(file, "", [this](const std::string& account, const AnyList& records) {
        const double created = userDataNow();
        // Added to the creation time one second per stored record. With a start of 1000, three
        // records get 1000, 1001 and 1002, so the "ORDER BY created" of the dataset query returns
        // them in file order.
        double order = 0;
        for (const auto& record : records) {
            const AnyMap* r = record.mapPtr();
            const std::string* uid = r ? (*r)["uid"].stringPtr() : nullptr;
            const AnyValue* dataset = r ? r->find("dataset") : nullptr;
            auto json = dataset && dataset->mapPtr() ? platform::json::jsonString(*dataset) : std::nullopt;
            // A record without a uid, or whose dataset is not an object, is skipped without
            // stopping the rest, and takes no place in the order.
            if (!uid || !json)
                continue;
            // ?1 stands for both uid and oid, and ?4 for both created and updated. An existing row
            // for the same uid and namespace is kept untouched by the IGNORE.
            Statement(db_, "INSERT OR IGNORE INTO datasets VALUES (?1, ?2, 'profile', ?1, 'tovix', ?3, ?4, ?4)")
                .bind(1, *uid)
                .bind(2, account)
                .bind(3, *json)
                .bind(4, created + order++)
                .run();
        }
    });
}

void UserDataService::seedHistory(const std::filesystem::path& file) {
    // The history's mark beside the sub-profiles' one: "history:" and the uid.
    seedOnce(file, "history:", [this](const std::string& uid, const AnyList& entries) {
        // Latest first: each entry a second before the one above it.
        double accessed = userDataNow();
        for (const auto& entry : entries) {
            const AnyMap* e = entry.mapPtr();
            const std::string* houseNumber = e ? (*e)["houseNumber"].stringPtr() : nullptr;
            auto show = e ? (*e)["showId"].asInt() : std::nullopt;
            auto progress = e ? (*e)["progress"].asInt() : std::nullopt;
            // The null entry case ends here too, because houseNumber is then null; the line below
            // may therefore use e without a test.
            if (!houseNumber || !show || !progress || *progress < 0)
                continue;
            const bool finished = e->find("done") && (*e)["done"].asBool().value_or(false);
            // The house number is stored as the file has it, while the video routes look it up in
            // the form canonicalHouseNumber gives, so the file must already hold that form.
            Statement(db_, "INSERT OR IGNORE INTO history VALUES (?1, 'watchlist', 'video', 'video', ?2, ?3, ?4,"
                           " 'tovix', ?5, ?6, ?7)")
                .bind(1, uid)
                .bind(2, *houseNumber)
                .bindInt(3, *show)
                .bind(4, platform::makeUuidString())
                .bindInt(5, *progress)
                .bindInt(6, finished ? 1 : 0)
                .bind(7, accessed)
                .run();
            // Only entries that reach the insert move the time back, so skipped ones leave no gap.
            accessed -= 1;
        }
    });
}

// Statements are locals of the methods above and below, so none is left to keep the connection
// from closing.
UserDataService::~UserDataService() {
    if (db_)
        sqlite3_close(db_);
}

// A named spot where the settings may hook in a callback; without one this does nothing. Inside
// transact, an exception from the callback rolls the request back.
void UserDataService::faultPoint(const char* name) const {
    if (settings_.faultPoint)
        settings_.faultPoint(name);
}

// Runs body between BEGIN IMMEDIATE and COMMIT; the caller must hold the mutex, as all requests
// share one connection. Only an exception undoes writes: a body that calls fail and returns is
// still committed, so handlers must make their checks before they write.
void UserDataService::transact(httplib::Response& res, const std::function<void()>& body) {
    auto refuse = [&](const StoreFailure& failure) {
        // Nothing of the request was kept: never a 2xx.
        res.headers.clear();
        // The mask turns an extended code into its primary one, so the variants of SQLITE_FULL are
        // matched too. The answer body may have written a success before the COMMIT failed, which
        // is why headers are cleared and the status set anew.
        fail(res, (failure.code & 0xff) == SQLITE_FULL ? 507 : 500,
             "the user data could not be kept: " + failure.message);
    };
    if (!db_)
        return fail(res, 500, "the user data is not available: " + openError_);
    try {
        // IMMEDIATE takes the write lock up front, so a busy database shows here, before any work,
        // rather than at the first write. A failure needs no rollback, as no transaction has
        // begun.
        exec(db_, "BEGIN IMMEDIATE");
    } catch (const StoreFailure& failure) {
        return refuse(failure);
    }
    try {
        body();
        // The commit sits inside the try because it can fail as well, for instance on a full disk,
        // and may then leave the transaction open. Statements made in body are already finalised
        // by now.
        exec(db_, "COMMIT");
    } catch (const StoreFailure& failure) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        refuse(failure);
    } catch (...) {
        // Any other exception also has to end the transaction, or the next request's BEGIN would
        // fail on the shared connection. It is then passed on to the server.
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

void UserDataService::mount(httplib::Server& server) {
    // The handlers capture this, so the service must outlive the server it is mounted on.
    server.Get("/userdata/v2/token", [this](const auto& req, auto& res) { token(req, res); });
    auto dataset = [this](const auto& req, auto& res) { this->dataset(req, res); };
    server.Get(R"(/userdata/v2/dataset/([A-Za-z0-9_-]+))", dataset);
    // The same handler serves all four methods and tells them apart by req.method.
    for (const char* method : {"POST", "PATCH", "DELETE"})
        onBody(server, method, R"(/userdata/v2/dataset/([A-Za-z0-9_-]+))", dataset);
    auto entries = [this](const auto& req, auto& res) { this->entries(req, res); };
    // [\s\S]: a decoded line break must reach the segment check, not miss the route.
    for (const char* family : {R"(/userdata/v2/history(/[\s\S]*)?)", R"(/userdata/v2/saved(/[\s\S]*)?)"}) {
        server.Get(family, entries);
        for (const char* method : {"POST", "PATCH", "DELETE"})
            onBody(server, method, family, entries);
    }
}

// Gives the uid an access token belongs to, or none when the header is missing, is not a bearer
// header, or names an unknown or expired token. Needs the mutex and an open db_, so it is called
// inside transact.
std::optional<std::string> UserDataService::bearer(const httplib::Request& req) {
    auto header = req.get_header_value("Authorization");
    const std::string prefix = "Bearer ";
    if (header.rfind(prefix, 0) != 0)
        return std::nullopt;
    Statement find(db_, "SELECT uid, expiry FROM tokens WHERE token = ?1 AND kind = 'access'");
    find.bind(1, header.substr(prefix.size()));
    // A token counts as expired at its very expiry second: with expiry 1000 it works at 999.9 and
    // no longer at 1000.0.
    if (!find.step() || find.number(1) <= userDataNow())
        return std::nullopt;
    return find.text(0);
}

// An account may act for itself and for uids whose dataset row names it as parent. The rule goes
// one way and one level: a sub-profile's token does not reach its parent or a sibling.
bool UserDataService::mayActFor(const std::string& tokenUid, const std::string& uid) {
    if (tokenUid == uid)
        return true;
    Statement child(db_, "SELECT 1 FROM datasets WHERE uid = ?1 AND parent_uid = ?2");
    child.bind(1, uid).bind(2, tokenUid);
    return child.step();
}

void UserDataService::token(const httplib::Request& req, httplib::Response& res) {
    auto uid = req.get_param_value("UID");
    // Here source only has to be present and may be empty, unlike the dataset and list calls,
    // which refuse an empty one.
    if (uid.empty() || !req.has_param("source"))
        return fail(res, 400, "UID and source are required");
    std::lock_guard lock(mutex_);
    transact(res, [&] { tokenFor(req, res, uid); });
}

void UserDataService::tokenFor(const httplib::Request& req, httplib::Response& res, const std::string& uid) {
    // The call carries no proof of its own: knowing an account's user id (random, 128 bits) is
    // what the protocol trusts, so only ids of held accounts and of their sub-profiles get tokens.
    bool known = settings_.knownAccount && settings_.knownAccount(uid);
    // With no knownAccount callback set, no uid is known and every token request ends in 401.
    if (!known && settings_.knownAccount) {
        Statement parent(db_, "SELECT parent_uid FROM datasets WHERE uid = ?1 AND namespace = 'profile'");
        parent.bind(1, uid);
        // The parent has to be a known account itself, so a sub-profile of a sub-profile gets no
        // token through this path.
        known = parent.step() && !parent.text(0).empty() && settings_.knownAccount(parent.text(0));
    }
    if (!known)
        return fail(res, 401, "no such account");
    // A refresh token, when sent, must be this user's.
    auto header = req.get_header_value("Authorization");
    // A header of another scheme, or none, skips this check. The 7 below is the length of "Bearer
    // " with its space.
    if (header.rfind("Bearer ", 0) == 0) {
        Statement find(db_, "SELECT uid FROM tokens WHERE token = ?1 AND kind = 'refresh'");
        find.bind(1, header.substr(7));
        if (!find.step() || find.text(0) != uid)
            return fail(res, 401, "refresh token not valid for this user");
    }
    auto access = platform::makeUuidString();
    auto refresh = platform::makeUuidString();
    // Rounded down to a whole second; the same value is stored and sent, so the client and the
    // bearer check work with one expiry.
    auto expiry = std::floor(userDataNow() + settings_.tokenLife);
    Statement(db_, "INSERT INTO tokens VALUES (?1, ?2, 'access', ?3)")
        .bind(1, access)
        .bind(2, uid)
        .bind(3, expiry)
        .run();
    Statement(db_, "INSERT INTO tokens VALUES (?1, ?2, 'refresh', ?3)")
        .bind(1, refresh)
        .bind(2, uid)
        .bind(3, userDataNow() + 30 * 24 * 3600.0)
        .run();
    AnyMap auth;
    auth.set("access_token", access);
    auth.set("refresh_token", refresh);
    auth.set("token_type", "Bearer");
    auth.set("expiry", expiry);
    AnyMap body;
    body.set("meta", meta());
    body.set("auth", auth);
    send(res, 200, body);
}

void UserDataService::dataset(const httplib::Request& req, httplib::Response& res) {
    // The namespace is the route's only capture group, already limited there to letters, digits,
    // "_" and "-".
    const auto ns = req.matches[1].str();
    const auto uid = req.get_param_value("UID");
    const auto source = req.get_param_value("source");
    if (uid.empty() || source.empty())
        return fail(res, 400, "UID and source are required");
    std::lock_guard lock(mutex_);
    transact(res, [&] { datasetFor(req, res, ns, uid, source); });
}

// Checks the token first, then the right to act for uid, and only then branches by method; every
// write below relies on that order. GET and DELETE return early, so the body is read only for POST
// and PATCH.
void UserDataService::datasetFor(const httplib::Request& req, httplib::Response& res, const std::string& ns,
                                 const std::string& uid, const std::string& source) {
    auto who = bearer(req);
    if (!who)
        return fail(res, 401, "a valid bearer token is required");
    if (!mayActFor(*who, uid))
        return fail(res, 403, "the token does not allow acting for this user");

    // Reads its columns by position, so it depends on the order in the columns text below: uid,
    // parent_uid, namespace, oid, source, dataset, created, updated.
    auto record = [&](const Statement& row) {
        AnyMap c;
        c.set("uid", row.text(0));
        if (!row.text(1).empty())
            c.set("parent_uid", row.text(1));
        c.set("oid", row.text(3));
        c.set("source", row.text(4));
        c.set("namespace", row.text(2));
        const std::string stored = row.text(5);
        // The counterpart of withBaseURLMarked on the write path: stored text passes through
        // withBaseURL before parsing. Both are skipped when no baseURL_ callback is set.
        auto parsed = platform::json::parseAnyValue(baseURL_ ? withBaseURL(stored, baseURL_()) : stored);
        // A stored text that no longer parses shows as an empty object, so one bad record does not
        // fail the whole list.
        c.set("dataset", parsed ? parsed.value() : AnyValue(AnyMap{}));
        c.set("created", platform::formatRfc3339(platform::Date(row.number(6))));
        c.set("updated", platform::formatRfc3339(platform::Date(row.number(7))));
        return c;
    };
    auto answer = [&](AnyList data) {
        AnyMap body;
        body.set("meta", meta());
        body.set("data", data);
        send(res, 200, body);
    };
    const char* columns =
        "SELECT uid, parent_uid, namespace, oid, source, dataset, created, updated FROM datasets ";

    if (req.method == "GET") {
        bool family = req.get_param_value("include").find("family") != std::string::npos;
        // Both variants use the same two numbered parameters, ?2 twice in the family form, so one
        // pair of binds fits either. The uid breaks ties between equal creation times and keeps
        // the order stable.
        Statement rows(db_, (std::string(columns) +
                             (family ? "WHERE namespace = ?1 AND (uid = ?2 OR parent_uid = ?2)"
                                     : "WHERE namespace = ?1 AND uid = ?2") +
                             " ORDER BY created, uid")
                                .c_str());
        rows.bind(1, ns).bind(2, uid);
        AnyList data;
        while (rows.step())
            data.push_back(record(rows));
        // An account without records of the namespace has no dataset: the app reads the 404
        // as "none yet" and makes the first one (an empty list would leave it with nothing).
        if (data.empty())
            return fail(res, 404, "no dataset " + ns + " for this user");
        return answer(data);
    }
    if (req.method == "DELETE") {
        // Deleting a dataset that does not exist is no error: the answer is a 200 with an empty
        // list either way.
        Statement(db_, "DELETE FROM datasets WHERE namespace = ?1 AND uid = ?2")
            .bind(1, ns)
            .bind(2, uid)
            .run();
        return answer({});
    }
    auto content = formDataset(req.body);
    if (!content)
        return fail(res, 400, "the body must be dataset=<JSON object>");
    // The object is encoded again rather than stored as sent, so the table holds the encoder's own
    // form of the JSON.
    auto text = platform::json::jsonString(AnyValue(*content)).value_or("{}");
    if (baseURL_)
        text = withBaseURLMarked(std::move(text), baseURL_());
    // The uid whose row is read back at the end: the caller's own for PATCH, the newly made one
    // for POST.
    std::string target = uid;
    if (req.method == "POST") {
        // A new record: for the "profile" namespace, a new sub-profile of this account.
        target = platform::makeUuidString();
        // The calling uid becomes parent_uid of the new record, which is what later lets mayActFor
        // accept the parent's token for it. ?7 fills created and updated alike.
        Statement(db_, "INSERT INTO datasets VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?7)")
            .bind(1, target)
            .bind(2, uid)
            .bind(3, ns)
            .bind(4, platform::makeUuidString())
            .bind(5, source)
            .bind(6, text)
            .bind(7, userDataNow())
            .run();
    } else {
        Statement update(db_,
                         "UPDATE datasets SET dataset = ?1, updated = ?2 WHERE namespace = ?3 AND uid = ?4");
        update.bind(1, text).bind(2, userDataNow()).bind(3, ns).bind(4, uid).run();
        // PATCH does not create: no matching row means 404. Nothing was written then, so the
        // commit that follows keeps nothing. The count must be read before another write on this
        // connection changes it.
        if (sqlite3_changes(db_) == 0)
            return fail(res, 404, "no dataset " + ns + " for this user");
    }
    // Reads the record back within the same transaction, so the answer shows exactly what was
    // stored, including the generated ids.
    Statement row(db_, (std::string(columns) + "WHERE namespace = ?1 AND uid = ?2").c_str());
    row.bind(1, ns).bind(2, target);
    AnyList data;
    if (row.step())
        data.push_back(record(row));
    answer(data);
}

namespace {

// The first five columns of a history or saved row: uid, oid, slug, namespace and key.
AnyMap listEntry(const Statement& row) {
    // Both list queries must select these five columns first and in this order; their own columns
    // follow from index 5.
    AnyMap e;
    e.set("uid", row.text(0));
    e.set("oid", row.text(1));
    e.set("slug", row.text(2));
    e.set("namespace", row.text(3));
    e.set("key", row.text(4));
    return e;
}

// History and saved-item time stamps: "yyyy-MM-dd'T'HH:mm:ssZ" in UTC, as the app reads them.
std::string apiDate(double seconds) {
    // Fractions of a second are dropped: 0.9 gives "1970-01-01T00:00:00+0000". Since gmtime_r
    // yields UTC, the fixed "+0000" in the format is correct, and a four-digit year takes 24
    // characters, well inside the buffer.
    std::time_t t = static_cast<std::time_t>(std::floor(seconds));
    std::tm tm{};
    gmtime_r(&t, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S+0000", &tm);
    return text;
}

std::optional<std::int64_t> wholeNumber(const std::string& text) {
    std::int64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be the number: "12a", " 12", "+12", an empty text and values beyond 64
    // bits all give none. A leading minus is accepted, so callers that need 0 or more test for it
    // themselves.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

// The lists a client may name itself. "livestreams" is not among them; the saved calls handle it
// separately.
bool isSlug(const std::string& text) {
    return text == "watchlist" || text == "feed";
}

bool isHistoryType(const std::string& text) {
    return text == "article" || text == "video" || text == "audio";
}

// The path below "/userdata/v2/" from the raw target, one decoded text per segment; none when
// a segment is empty or does not decode.
std::optional<std::vector<std::string>> segments(const std::string& target) {
    // Split before decoding, so an encoded slash stays inside its segment:
    // "/userdata/v2/saved/watchlist/show/12?UID=a" gives "saved", "watchlist", "show", "12", while
    // "a%2Fb" remains one segment "a/b".
    auto raw = target.substr(0, target.find('?'));
    const std::string prefix = "/userdata/v2/";
    if (raw.rfind(prefix, 0) != 0)
        return std::nullopt;
    std::vector<std::string> out;
    std::size_t at = prefix.size();
    while (true) {
        auto next = raw.find('/', at);
        auto piece = raw.substr(at, next == std::string::npos ? std::string::npos : next - at);
        auto decoded = platform::percentDecode(piece);
        // A doubled or trailing slash yields an empty piece and so makes the whole path invalid.
        if (piece.empty() || !decoded || decoded->empty())
            return std::nullopt;
        out.push_back(*decoded);
        // The last piece has no slash after it, so a successful result holds at least one segment;
        // the handlers rely on that when they read path[0].
        if (next == std::string::npos)
            return out;
        at = next + 1;
    }
}

// A query item that must be "0" or "1" when present; *bad is set when it is neither.
std::optional<bool> flag(const httplib::Request& req, const char* name, bool* bad) {
    if (!req.has_param(name))
        return std::nullopt;
    auto text = req.get_param_value(name);
    // *bad is only ever raised, never reset, so the caller sets it to false first and must test it
    // before using the result: a bad text still returns false here.
    if (text != "0" && text != "1")
        *bad = true;
    return text == "1";
}

} // namespace

// Shared entry of the history and saved routes. The path is taken from the raw target rather than
// the decoded req.path, so that segments can tell an encoded slash from a separator.
void UserDataService::entries(const httplib::Request& req, httplib::Response& res) {
    const auto uid = req.get_param_value("UID");
    if (uid.empty() || req.get_param_value("source").empty())
        return fail(res, 400, "UID and source are required");
    auto path = segments(req.target);
    if (!path)
        return fail(res, 404, "no such user-data endpoint: " + req.path);
    // A key with a control character (NUL above all) would not read back as it was stored.
    for (const auto& segment : *path)
        if (std::any_of(segment.begin(), segment.end(),
                        [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }))
            return fail(res, 400, "a path segment holds a control character");
    std::lock_guard lock(mutex_);
    transact(res, [&] {
        auto who = bearer(req);
        if (!who)
            return fail(res, 401, "a valid bearer token is required");
        if (!mayActFor(*who, uid))
            return fail(res, 403, "the token does not allow acting for this user");
        // The route only lets these two families through, so anything but history is saved.
        if ((*path)[0] == "history")
            history(req, res, *path, uid);
        else
            saved(req, res, *path, uid);
    });
}

// Validates the query items first, then matches the path by its segment count, where path[0] is
// "history" itself: "history/show/12/video/x/progress/30" has n = 7. Branches return as soon as
// they answer; a path or method that fits none falls through to the 404 at the end.
void UserDataService::history(const httplib::Request& req, httplib::Response& res,
                              const std::vector<std::string>& path, const std::string& uid) {
    const auto& method = req.method;
    const auto source = req.get_param_value("source");
    bool badFlag = false;
    // Stays an optional, since an absent done means something different per route: no filter,
    // unfinished, an error, or a read article.
    auto done = flag(req, "done", &badFlag);
    if (badFlag)
        return fail(res, 400, "done must be 0 or 1");
    std::optional<std::int64_t> limit;
    if (req.has_param("limit")) {
        limit = wholeNumber(req.get_param_value("limit"));
        if (!limit || *limit < 0)
            return fail(res, 400, "limit must be a whole number of 0 or more");
    }
    const auto slug = req.has_param("slug") ? req.get_param_value("slug") : std::string("watchlist");
    if (!isSlug(slug))
        return fail(res, 400, "slug must be watchlist or feed");

    // Indexes follow the select list in list below, after the five columns of listEntry.
    auto entry = [](const Statement& row) {
        AnyMap e = listEntry(row);
        e.set("progress", row.integer(5));
        e.set("done", row.integer(6) != 0);
        e.set("lastAccessed", apiDate(row.number(7)));
        e.set("source", row.text(8));
        e.set("type", row.text(9));
        // Article rows have a NULL show_id, which reads as empty text; integer alone would show it
        // as 0, so the text decides whether showId is sent.
        if (!row.text(10).empty())
            e.set("showId", row.integer(10));
        return e;
    };
    // Conditions are fixed texts; every value is bound.
    auto list = [&](const std::string& where, const std::function<void(Statement&)>& bind,
                    std::int64_t rowLimit) {
        // ?1 is the uid and ?9 the row limit; a condition may use ?2 to ?8. Because ?9 is the
        // highest number, SQLite accepts binds for the ones a condition does not mention, and
        // those left unbound are NULL.
        Statement rows(db_,
                       ("SELECT uid, oid, slug, namespace, key, progress, done, last_accessed, source, kind,"
                        " show_id FROM history WHERE uid = ?1 AND " +
                        where + " ORDER BY last_accessed DESC, key LIMIT ?9")
                           .c_str());
        rows.bind(1, uid).bindInt(9, rowLimit);
        bind(rows);
        AnyList data;
        while (rows.step())
            data.push_back(entry(rows));
        sendList(res, std::move(data));
    };
    // Without a limit, at most 1000 rows are returned; a limit of 0 gives an empty list.
    const auto all = limit.value_or(1000);
    const auto doneValue = static_cast<std::int64_t>(done.value_or(false));
    auto showId = [&](const std::string& text) { return wholeNumber(text); };
    const auto n = path.size();

    // DELETE v2/history?slug=…: clears one list.
    if (n == 1 && method == "DELETE") {
        // Slug defaults to "watchlist" for reading, but clearing a list requires it to be named,
        // so a bare DELETE removes nothing.
        if (!req.has_param("slug"))
            return fail(res, 400, "slug is required");
        Statement(db_, "DELETE FROM history WHERE uid = ?1 AND slug = ?2").bind(1, uid).bind(2, slug).run();
        AnyMap body;
        body.set("meta", meta());
        body.set("data", AnyList{});
        return send(res, 200, body);
    }
    if (n >= 2 && path[1] == "video" && method == "GET") {
        if (n == 2) // the viewing history
            return list(
                "slug = ?2 AND kind = 'video'", [&](Statement& s) { s.bind(2, slug); }, all);
        // A missing done counts as 0 here, so the plain call lists videos that are not finished.
        if (n == 3 && path[2] == "recent")
            return list(
                "slug = ?2 AND kind = 'video' AND done = ?3",
                [&](Statement& s) { s.bind(2, slug).bindInt(3, doneValue); }, all);
    }
    if (n >= 3 && path[1] == "show") {
        auto show = showId(path[2]);
        if (!show)
            return fail(res, 400, "the show id must be a whole number");
        // Here a missing done means no filter at all. Parameter 3 is bound in both cases, which is
        // harmless when the condition leaves it out.
        if (n == 3 && method == "GET")
            return list(
                done ? "slug = ?2 AND kind = 'video' AND show_id = ?4 AND done = ?3"
                     : "slug = ?2 AND kind = 'video' AND show_id = ?4",
                [&](Statement& s) { s.bind(2, slug).bindInt(3, doneValue).bindInt(4, *show); }, all);
        // The show id in the path is not part of the lookup: an entry is found by house number
        // alone, and the show id is only stored by the PATCH.
        if (n >= 5 && path[3] == "video") {
            // The player asks with the house number of its link, lower-cased; one entry per video.
            const auto houseNumber = canonicalHouseNumber(path[4]);
            auto one = [&] {
                return list(
                    "slug = 'watchlist' AND kind = 'video' AND namespace = 'video' AND key = ?2",
                    [&](Statement& s) { s.bind(2, houseNumber); }, 1);
            };
            if (n == 5 && method == "GET") {
                // Tested first because list would answer an unknown video with a 200 and an empty
                // list, where this route answers 404.
                Statement exists(db_, "SELECT 1 FROM history WHERE uid = ?1 AND slug = 'watchlist' AND"
                                      " kind = 'video' AND namespace = 'video' AND key = ?2");
                exists.bind(1, uid).bind(2, houseNumber);
                if (!exists.step())
                    return fail(res, 404, "no progress for this video");
                return one();
            }
            if (n == 7 && path[5] == "progress" && method == "PATCH") {
                auto progress = wholeNumber(path[6]);
                if (!progress || *progress < 0)
                    return fail(res, 400, "progress must be a whole number of seconds, 0 or more");
                // Unlike the listing routes, a write has no default for done: leaving it out is
                // refused rather than stored as unfinished.
                if (!done)
                    return fail(res, 400, "done is required");
                // One row per user and video: a second report updates it in place. The oid
                // generated for ?4 is used only for a new row, since the update part leaves oid
                // alone, so an entry keeps its first id.
                Statement(db_,
                          "INSERT INTO history VALUES (?1, 'watchlist', 'video', 'video', ?2, ?3, ?4, ?5,"
                          " ?6, ?7, ?8) ON CONFLICT (uid, slug, kind, namespace, key) DO UPDATE SET"
                          " show_id = ?3, source = ?5, progress = ?6, done = ?7, last_accessed = ?8")
                    .bind(1, uid)
                    .bind(2, houseNumber)
                    .bindInt(3, *show)
                    .bind(4, platform::makeUuidString())
                    .bind(5, source)
                    .bindInt(6, *progress)
                    .bindInt(7, doneValue)
                    .bind(8, userDataNow())
                    .run();
                return one();
            }
        }
    }
    if (n >= 2 && isSlug(path[1])) {
        const auto& listSlug = path[1];
        // POST v2/history/<slug>/<content source>/article/<id>: an article read.
        if (n == 5 && path[3] == "article" && method == "POST") {
            auto article = wholeNumber(path[4]);
            if (!article)
                return fail(res, 400, "the article id must be a whole number");
            // Progress is fixed at 0 and show_id at NULL for articles. The key is the id as
            // written in the path, so "7" and "007" pass the number check but are stored as two
            // entries.
            Statement(db_, "INSERT INTO history VALUES (?1, ?2, 'article', ?3, ?4, NULL, ?5, ?6, 0, ?7, ?8)"
                           " ON CONFLICT (uid, slug, kind, namespace, key) DO UPDATE SET source = ?6,"
                           " done = ?7, last_accessed = ?8")
                .bind(1, uid)
                .bind(2, listSlug)
                .bind(3, path[2])
                .bind(4, path[4])
                .bind(5, platform::makeUuidString())
                .bind(6, source)
                .bindInt(7, doneValue || !done)
                .bind(8, userDataNow())
                .run();
            return list(
                "slug = ?2 AND kind = 'article' AND namespace = ?3 AND key = ?4",
                [&](Statement& s) { s.bind(2, listSlug).bind(3, path[2]).bind(4, path[4]); }, 1);
        }
        // GET v2/history/<slug>[/<content source>][/<type>]; one segment names a type when it is one.
        if (n <= 4 && method == "GET") {
            std::optional<std::string> contentSource, type;
            if (n == 4) {
                contentSource = path[2];
                type = path[3];
            } else if (n == 3) {
                (isHistoryType(path[2]) ? type : contentSource) = path[2];
            }
            if (type && !isHistoryType(*type))
                return fail(res, 400, "the history type must be article, video or audio");
            return list(
                "slug = ?2 AND (?3 IS NULL OR namespace = ?3) AND (?4 IS NULL OR kind = ?4)",
                [&](Statement& s) {
                    // A filter that is not given stays unbound and so NULL, which makes its "IS
                    // NULL" half true and lets all rows pass.
                    s.bind(2, listSlug);
                    if (contentSource)
                        s.bind(3, *contentSource);
                    if (type)
                        s.bind(4, *type);
                },
                all);
        }
    }
    fail(res, 404, "no such history endpoint: " + method + " " + req.path);
}

// Every branch that changes a list ends by answering with the list as it now stands, so a client
// need not ask again. Positions run from 1, and place and compact renumber them in the same
// transaction as the change.
void UserDataService::saved(const httplib::Request& req, httplib::Response& res,
                            const std::vector<std::string>& path, const std::string& uid) {
    const auto& method = req.method;
    const auto source = req.get_param_value("source");
    const auto n = path.size();

    auto item = [](const Statement& row) {
        AnyMap e = listEntry(row);
        e.set("order", row.integer(5));
        e.set("created", apiDate(row.number(6)));
        e.set("updated", apiDate(row.number(7)));
        e.set("source", row.text(8));
        return e;
    };
    // The items of one list (all lists when slug is empty), by position or newest update first.
    auto answer = [&](const std::string& slug, bool byUpdate) {
        // An empty slug turns the list condition off. By position, rows are grouped by slug first,
        // because each list counts its positions on its own.
        Statement rows(db_, byUpdate ? "SELECT uid, oid, slug, namespace, key, ord, created, updated, source"
                                       " FROM saved WHERE uid = ?1 AND (?2 = '' OR slug = ?2)"
                                       " ORDER BY updated DESC, ord"
                                     : "SELECT uid, oid, slug, namespace, key, ord, created, updated, source"
                                       " FROM saved WHERE uid = ?1 AND (?2 = '' OR slug = ?2)"
                                       " ORDER BY slug, ord");
        rows.bind(1, uid).bind(2, slug);
        AnyList data;
        while (rows.step())
            data.push_back(item(rows));
        sendList(res, std::move(data));
    };
    // Puts the item at position `order` of its list (1 is first), the others keeping their sequence.
    auto place = [&](const std::string& slug, const std::string& ns, const std::string& key,
                     std::int64_t order) {
        auto t = userDataNow();
        // A new row starts at position 0, a value no reader sees, as the UPDATE below sets the
        // real one before the commit. An existing row keeps its oid and created time and only gets
        // the new source and update time.
        Statement(db_, "INSERT INTO saved VALUES (?1, ?2, ?3, ?4, ?5, ?6, 0, ?7, ?7) ON CONFLICT"
                       " (uid, slug, namespace, key) DO UPDATE SET source = ?6, updated = ?7")
            .bind(1, uid)
            .bind(2, slug)
            .bind(3, ns)
            .bind(4, key)
            .bind(5, platform::makeUuidString())
            .bind(6, source)
            .bind(7, t)
            .run();
        std::vector<std::string> others;
        {
            // The inner block finalises this query before the updates start, so no rows are being
            // read from the table while ord changes.
            Statement rows(db_,
                           "SELECT key FROM saved WHERE uid = ?1 AND slug = ?2 AND NOT (namespace = ?3 AND"
                           " key = ?4) ORDER BY ord, created");
            rows.bind(1, uid).bind(2, slug).bind(3, ns).bind(4, key);
            while (rows.step())
                others.push_back(rows.text(0));
        }
        // Limits the position to the list's range: with two other items, an order of 9 becomes 3,
        // and a first item gets 1.
        auto position = std::clamp<std::int64_t>(order, 1, static_cast<std::int64_t>(others.size()) + 1);
        Statement(db_,
                  "UPDATE saved SET ord = ?5 WHERE uid = ?1 AND slug = ?2 AND namespace = ?3 AND key = ?4")
            .bind(1, uid)
            .bind(2, slug)
            .bind(3, ns)
            .bind(4, key)
            .bindInt(5, position)
            .run();
        std::int64_t next = 1;
        // Hands out 1, 2, 3 and so on to the others, skipping the taken position. With A, B, C and
        // C moved to 1, the others are A and B: next is 1 and taken, so A gets 2 and B gets 3.
        // Their updated time is left alone, so the order by update reflects only the item placed.
        for (const auto& other : others) {
            // Lies between the single position updates; an exception here makes transact undo the
            // ones already made, so a half-renumbered list is not kept.
            faultPoint("saved.reorder");
            if (next == position)
                ++next;
            Statement(db_, "UPDATE saved SET ord = ?4 WHERE uid = ?1 AND slug = ?2 AND key = ?3")
                .bind(1, uid)
                .bind(2, slug)
                .bind(3, other)
                .bindInt(4, next++)
                .run();
        }
    };
    // Positions 1, 2, … again after a removal.
    auto compact = [&](const std::string& slug) {
        // The keys are collected first and the query finalised before the rows are rewritten.
        // After removing the middle of 1, 2, 3, the remaining 1 and 3 become 1 and 2.
        std::vector<std::string> keys;
        {
            Statement rows(db_, "SELECT key FROM saved WHERE uid = ?1 AND slug = ?2 ORDER BY ord, created");
            rows.bind(1, uid).bind(2, slug);
            while (rows.step())
                keys.push_back(rows.text(0));
        }
        std::int64_t next = 1;
        for (const auto& key : keys)
            Statement(db_, "UPDATE saved SET ord = ?4 WHERE uid = ?1 AND slug = ?2 AND key = ?3")
                .bind(1, uid)
                .bind(2, slug)
                .bind(3, key)
                .bindInt(4, next++)
                .run();
    };

    // The segment count includes "saved" itself, so past this block path[1] exists and can be read
    // without a check.
    if (n == 1) {
        // v2/saved: every list of the user.
        if (method == "GET")
            return answer("", false);
        if (method == "DELETE") {
            Statement(db_, "DELETE FROM saved WHERE uid = ?1").bind(1, uid).run();
            return answer("", false);
        }
        return fail(res, 400, "name a list and a show: v2/saved/<list>/show/<show id>");
    }
    if (path[1] == "livestreams" && n >= 3 && path[2] == "video") {
        // Only this route can sort by newest update; another orderBy value, or none, sorts by
        // position.
        if (n == 3 && method == "GET")
            return answer("livestreams", req.get_param_value("orderBy") == "updated");
        if (n == 4 && method == "PATCH") {
            // Without an order the stream goes to the front. An order past the end is not refused:
            // place pulls it back to the last position.
            std::int64_t order = 1;
            if (req.has_param("order")) {
                auto given = wholeNumber(req.get_param_value("order"));
                if (!given || *given < 1)
                    return fail(res, 400, "order must be a whole number of 1 or more");
                order = *given;
            }
            place("livestreams", "video", path[3], order);
            return answer("livestreams", false);
        }
    }
    if (isSlug(path[1])) {
        const auto& slug = path[1];
        if (n == 2 && method == "DELETE") {
            Statement(db_, "DELETE FROM saved WHERE uid = ?1 AND slug = ?2").bind(1, uid).bind(2, slug).run();
            return answer(slug, false);
        }
        if (n == 3 && path[2] == "show" && method == "GET")
            return answer(slug, false);
        if (n == 4 && path[2] == "show" && (method == "POST" || method == "DELETE")) {
            auto show = wholeNumber(path[3]);
            if (!show)
                return fail(res, 400, "the show id must be a whole number");
            // Formatted again from the number, so "012" and "12" in the path name the same saved
            // show.
            const auto key = std::to_string(*show);
            if (method == "POST") {
                Statement exists(db_,
                                 "SELECT 1 FROM saved WHERE uid = ?1 AND slug = ?2 AND namespace = 'show'"
                                 " AND key = ?3");
                exists.bind(1, uid).bind(2, slug).bind(3, key);
                // A show saved again keeps its place; a new one comes first.
                if (!exists.step())
                    place(slug, "show", key, 1);
            } else {
                Statement(
                    db_, "DELETE FROM saved WHERE uid = ?1 AND slug = ?2 AND namespace = 'show' AND key = ?3")
                    .bind(1, uid)
                    .bind(2, slug)
                    .bind(3, key)
                    .run();
                // Also runs when the DELETE matched nothing; the positions are then simply written
                // again, and the answer is still a 200 with the list.
                compact(slug);
            }
            return answer(slug, false);
        }
    }
    // Reached by paths and methods no branch above accepted, including a PATCH of a watchlist
    // show.
    fail(res, 404, "no such saved-items endpoint: " + method + " " + req.path);
}

} // namespace services
