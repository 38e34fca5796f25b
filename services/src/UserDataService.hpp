#pragma once
// The user-data service: bearer tokens per user id; datasets (a sub-profile is a dataset
// record of namespace "profile" whose parent is the account); the viewing and reading history
// with video progress; saved shows and saved live streams. Kept in SQLite in the state folder,
// so they survive a restart.
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace httplib {
class Server;
struct Request;
struct Response;
} // namespace httplib

namespace services {

class UserDataService {
public:
    // tokenLife: seconds an access token lasts.
    UserDataService(const std::filesystem::path& stateDir, double tokenLife);
    ~UserDataService();
    UserDataService(const UserDataService&) = delete;
    UserDataService& operator=(const UserDataService&) = delete;

    bool isOpen() const { return db_ != nullptr; }
    void mount(httplib::Server& server);
    // Sample sub-profiles from a file {"<account uid>": [{"uid": …, "dataset": {…}}, …]}, each
    // account's written once per state folder (in the file's order, oldest first): what a
    // viewer later edits or deletes stays so across restarts. A missing file seeds nothing.
    void seedSubprofiles(const std::filesystem::path& file);
    // The services' base URL, which stands for "${SERVICES}" in the datasets handed out.
    void setBaseURL(std::function<std::string()> baseURL) { baseURL_ = std::move(baseURL); }

private:
    void token(const httplib::Request& req, httplib::Response& res);
    void dataset(const httplib::Request& req, httplib::Response& res);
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

    sqlite3* db_ = nullptr;
    double tokenLife_;
    std::function<std::string()> baseURL_;
    std::mutex mutex_;
};

} // namespace services
