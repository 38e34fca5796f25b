#pragma once
// The identity service: the account methods the identity library calls (see
// docs/identity.md) and the hosted account pages as plain HTML forms whose submit sends
// the browser to the app's hand-back address.
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "platform/core/AnyValue.hpp"
#include "services/src/HttpForward.hpp"

namespace services {

class IdentityService {
public:
    // accounts: a JSON file with "accounts"; key signs the user ids and tokens it hands out.
    // sessions: where the open sessions are kept between runs (none: only in memory), so that
    // an app signed in before a restart keeps acting for its session. Only the tokens and
    // their accounts are written: a session's secret is derived from the key and its token.
    IdentityService(const std::filesystem::path& accounts, std::string key,
                    std::filesystem::path sessions = {});
    void mount(httplib::Server& server);

    // The signature of a user id at a time stamp, as the pages hand it back.
    std::string uidSignature(const std::string& uid, const std::string& timestamp) const;
    // Whether an account with this user id exists.
    bool holds(const std::string& uid) const { return account(uid).has_value(); }

private:
    struct Session {
        std::string secret;
        std::string uid;
    };
    std::string sessionSecret(const std::string& token) const;
    void loadSessions();
    void saveSessions() const; // under mutex_
    void method(const httplib::Request& req, httplib::Response& res);
    void accountPage(const httplib::Request& req, httplib::Response& res);
    void accountSubmit(const httplib::Request& req, httplib::Response& res);
    void settingsPage(const httplib::Request& req, httplib::Response& res);
    void settingsSubmit(const httplib::Request& req, httplib::Response& res);
    std::optional<platform::AnyMap> account(const std::string& uid) const;
    platform::AnyMap accountAnswer(const platform::AnyMap& account) const;
    bool signedAccess(const std::string& uid, const std::string& signature,
                      const std::string& timestamp) const;

    std::string key_;
    std::filesystem::path sessionsFile_;
    mutable std::mutex mutex_;
    std::vector<platform::AnyMap> accounts_;
    std::map<std::string, Session> sessions_;
};

} // namespace services
