#include "services/src/UserDataService.hpp"

#include <cmath>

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

double now() {
    return platform::Clock::shared()->now().timeIntervalSince1970();
}

void send(httplib::Response& res, int status, const AnyValue& body) {
    res.status = status;
    res.set_content(platform::json::jsonString(body).value_or("{}"), "application/json");
}

void refuse(httplib::Response& res, int status, const std::string& message) {
    AnyMap body;
    body.set("error", message);
    send(res, status, body);
}

AnyMap meta() {
    AnyMap m;
    m.set("generated", platform::formatRfc3339(platform::Clock::shared()->now()));
    return m;
}

// One prepared statement, finalised when it goes.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement& bind(int i, const std::string& text) {
        sqlite3_bind_text(stmt_, i, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& bind(int i, double value) {
        sqlite3_bind_double(stmt_, i, value);
        return *this;
    }
    bool step() { return stmt_ && sqlite3_step(stmt_) == SQLITE_ROW; }
    bool run() { return stmt_ && sqlite3_step(stmt_) == SQLITE_DONE; }
    std::string text(int column) const {
        auto p = sqlite3_column_text(stmt_, column);
        return p ? reinterpret_cast<const char*>(p) : "";
    }
    double number(int column) const { return sqlite3_column_double(stmt_, column); }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

// The dataset of a form body "dataset=<encoded JSON object>".
std::optional<AnyMap> formDataset(const std::string& body) {
    const std::string prefix = "dataset=";
    if (body.rfind(prefix, 0) != 0)
        return std::nullopt;
    auto decoded = platform::percentDecode(body.substr(prefix.size()));
    if (!decoded)
        return std::nullopt;
    auto parsed = platform::json::parseAnyValue(*decoded);
    if (!parsed || !parsed.value().mapPtr())
        return std::nullopt;
    return *parsed.value().mapPtr();
}

} // namespace

UserDataService::UserDataService(const std::filesystem::path& stateDir, double tokenLife)
    : tokenLife_(tokenLife) {
    std::error_code ec;
    std::filesystem::create_directories(stateDir, ec);
    auto path = (stateDir / "user-data.sqlite").string();
    if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK) {
        sqlite3_close(db_);
        db_ = nullptr;
        return;
    }
    sqlite3_busy_timeout(db_, 2000);
    sqlite3_exec(
        db_,
        "CREATE TABLE IF NOT EXISTS tokens (token TEXT PRIMARY KEY, uid TEXT NOT NULL, kind TEXT NOT NULL,"
        " expiry REAL NOT NULL);"
        "CREATE TABLE IF NOT EXISTS datasets (uid TEXT NOT NULL, parent_uid TEXT, namespace TEXT NOT NULL,"
        " oid TEXT NOT NULL, source TEXT NOT NULL, dataset TEXT NOT NULL, created REAL NOT NULL,"
        " updated REAL NOT NULL, PRIMARY KEY (uid, namespace));",
        nullptr, nullptr, nullptr);
}

UserDataService::~UserDataService() {
    if (db_)
        sqlite3_close(db_);
}

void UserDataService::mount(httplib::Server& server) {
    server.Get("/userdata/v2/token", [this](const auto& req, auto& res) { token(req, res); });
    auto dataset = [this](const auto& req, auto& res) { this->dataset(req, res); };
    server.Get(R"(/userdata/v2/dataset/([A-Za-z0-9_-]+))", dataset);
    server.Post(R"(/userdata/v2/dataset/([A-Za-z0-9_-]+))", dataset);
    server.Patch(R"(/userdata/v2/dataset/([A-Za-z0-9_-]+))", dataset);
    server.Delete(R"(/userdata/v2/dataset/([A-Za-z0-9_-]+))", dataset);
}

std::optional<std::string> UserDataService::bearer(const httplib::Request& req) {
    auto header = req.get_header_value("Authorization");
    const std::string prefix = "Bearer ";
    if (header.rfind(prefix, 0) != 0)
        return std::nullopt;
    Statement find(db_, "SELECT uid, expiry FROM tokens WHERE token = ?1 AND kind = 'access'");
    find.bind(1, header.substr(prefix.size()));
    if (!find.step() || find.number(1) <= now())
        return std::nullopt;
    return find.text(0);
}

bool UserDataService::mayActFor(const std::string& tokenUid, const std::string& uid) {
    if (tokenUid == uid)
        return true;
    Statement child(db_, "SELECT 1 FROM datasets WHERE uid = ?1 AND parent_uid = ?2");
    child.bind(1, uid).bind(2, tokenUid);
    return child.step();
}

void UserDataService::token(const httplib::Request& req, httplib::Response& res) {
    auto uid = req.get_param_value("UID");
    if (uid.empty() || !req.has_param("source"))
        return refuse(res, 400, "UID and source are required");
    std::lock_guard lock(mutex_);
    // A refresh token, when sent, must be this user's.
    auto header = req.get_header_value("Authorization");
    if (header.rfind("Bearer ", 0) == 0) {
        Statement find(db_, "SELECT uid FROM tokens WHERE token = ?1 AND kind = 'refresh'");
        find.bind(1, header.substr(7));
        if (!find.step() || find.text(0) != uid)
            return refuse(res, 401, "refresh token not valid for this user");
    }
    auto access = platform::makeUuidString();
    auto refresh = platform::makeUuidString();
    auto expiry = std::floor(now() + tokenLife_);
    Statement(db_, "INSERT INTO tokens VALUES (?1, ?2, 'access', ?3)")
        .bind(1, access)
        .bind(2, uid)
        .bind(3, expiry)
        .run();
    Statement(db_, "INSERT INTO tokens VALUES (?1, ?2, 'refresh', ?3)")
        .bind(1, refresh)
        .bind(2, uid)
        .bind(3, now() + 30 * 24 * 3600.0)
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
    const auto ns = req.matches[1].str();
    const auto uid = req.get_param_value("UID");
    const auto source = req.get_param_value("source");
    if (uid.empty() || source.empty())
        return refuse(res, 400, "UID and source are required");
    std::lock_guard lock(mutex_);
    auto who = bearer(req);
    if (!who)
        return refuse(res, 401, "a valid bearer token is required");
    if (!mayActFor(*who, uid))
        return refuse(res, 403, "the token does not allow acting for this user");

    auto record = [&](const Statement& row) {
        AnyMap c;
        c.set("uid", row.text(0));
        if (!row.text(1).empty())
            c.set("parent_uid", row.text(1));
        c.set("oid", row.text(3));
        c.set("source", row.text(4));
        c.set("namespace", row.text(2));
        auto parsed = platform::json::parseAnyValue(row.text(5));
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
        Statement rows(db_, (std::string(columns) +
                             (family ? "WHERE namespace = ?1 AND (uid = ?2 OR parent_uid = ?2)"
                                     : "WHERE namespace = ?1 AND uid = ?2") +
                             " ORDER BY created, uid")
                                .c_str());
        rows.bind(1, ns).bind(2, uid);
        AnyList data;
        while (rows.step())
            data.push_back(record(rows));
        return answer(data);
    }
    if (req.method == "DELETE") {
        Statement(db_, "DELETE FROM datasets WHERE namespace = ?1 AND uid = ?2")
            .bind(1, ns)
            .bind(2, uid)
            .run();
        return answer({});
    }
    auto content = formDataset(req.body);
    if (!content)
        return refuse(res, 400, "the body must be dataset=<JSON object>");
    auto text = platform::json::jsonString(AnyValue(*content)).value_or("{}");
    std::string target = uid;
    if (req.method == "POST") {
        // A new record: for the "profile" namespace, a new sub-profile of this account.
        target = platform::makeUuidString();
        Statement(db_, "INSERT INTO datasets VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?7)")
            .bind(1, target)
            .bind(2, uid)
            .bind(3, ns)
            .bind(4, platform::makeUuidString())
            .bind(5, source)
            .bind(6, text)
            .bind(7, now())
            .run();
    } else {
        Statement update(db_,
                         "UPDATE datasets SET dataset = ?1, updated = ?2 WHERE namespace = ?3 AND uid = ?4");
        update.bind(1, text).bind(2, now()).bind(3, ns).bind(4, uid).run();
        if (sqlite3_changes(db_) == 0)
            return refuse(res, 404, "no dataset " + ns + " for this user");
    }
    Statement row(db_, (std::string(columns) + "WHERE namespace = ?1 AND uid = ?2").c_str());
    row.bind(1, ns).bind(2, target);
    AnyList data;
    if (row.step())
        data.push_back(record(row));
    answer(data);
}

} // namespace services
