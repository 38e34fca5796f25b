#pragma once
// The user-data service: bearer tokens per user id; datasets (a sub-profile is a dataset
// record of namespace "profile" whose parent is the account); the viewing and reading history
// with video progress; saved shows and saved live streams. Kept in SQLite in the state folder,
// so they survive a restart.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/AnyValue.hpp"
#include "services/src/HttpForward.hpp"

struct sqlite3;

namespace services {

class UserDataService {
public:
    struct Settings {
        // Seconds an access token lasts.
        double tokenLife = 3600;
        // Largest size of the state database in pages; 0 leaves it to the disk.
        std::int64_t maxPages = 0;
        // Whether an account with this user id exists; tokens are given to those (and their
        // sub-profiles) only.
        std::function<bool(const std::string&)> knownAccount;
        // Called at named points inside writes ("saved.reorder"); tests stop the process there.
        std::function<void(const char*)> faultPoint;
    };
    // Makes the state folder (owner-only) and opens or creates its database.
    UserDataService(const std::filesystem::path& stateDir, Settings settings);
    ~UserDataService();
    UserDataService(const UserDataService&) = delete;
    UserDataService& operator=(const UserDataService&) = delete;

    bool isOpen() const { return db_ != nullptr; }
    // Why the database could not be opened or written, in SQLite's words.
    const std::string& openError() const { return openError_; }
    void mount(httplib::Server& server);
    // Sample sub-profiles from a file {"<account uid>": [{"uid": …, "dataset": {…}}, …]}, each
    // account's written once per state folder (in the file's order, oldest first): what a
    // viewer later edits or deletes stays so across restarts. A missing file seeds nothing.
    void seedSubprofiles(const std::filesystem::path& file);
    // Sample viewing history from a file {"<uid>": [{"showId": …, "houseNumber": …, "progress":
    // …, "done": …}, …]}, latest first, into the "watchlist" video history; each uid's written
    // once per state folder, like the sub-profiles. A missing file seeds nothing.
    void seedHistory(const std::filesystem::path& file);
    // The services' base URL, which stands for "${SERVICES}" in the datasets handed out.
    void setBaseURL(std::function<std::string()> baseURL) { baseURL_ = std::move(baseURL); }

private:
    void token(const httplib::Request& req, httplib::Response& res);
    void tokenFor(const httplib::Request& req, httplib::Response& res, const std::string& uid);
    void dataset(const httplib::Request& req, httplib::Response& res);
    void datasetFor(const httplib::Request& req, httplib::Response& res, const std::string& ns,
                    const std::string& uid, const std::string& source);
    // Both route on the raw path below "v2/", each segment decoded once.
    void history(const httplib::Request& req, httplib::Response& res, const std::vector<std::string>& path,
                 const std::string& uid);
    void saved(const httplib::Request& req, httplib::Response& res, const std::vector<std::string>& path,
               const std::string& uid);
    // Checks UID, source and the bearer, then hands over to history() or saved().
    void entries(const httplib::Request& req, httplib::Response& res);
    // The user id the bearer token was given for; none when missing or expired.
    std::optional<std::string> bearer(const httplib::Request& req);
    bool mayActFor(const std::string& tokenUid, const std::string& uid);
    // Runs one request's statements in one transaction, the lock held; a statement that fails
    // rolls it all back and answers 507 (disk full) or 500.
    void transact(httplib::Response& res, const std::function<void()>& body);
    void faultPoint(const char* name) const;
    // Reads a file mapping keys to lists and, under the lock, hands each key not yet marked
    // "<markPrefix><key>" to insert, in one transaction with its mark.
    void seedOnce(const std::filesystem::path& file, const std::string& markPrefix,
                  const std::function<void(const std::string&, const platform::AnyList&)>& insert);

    sqlite3* db_ = nullptr;
    std::function<std::string()> baseURL_;
    Settings settings_;
    std::string openError_;
    std::mutex mutex_;
};

} // namespace services
