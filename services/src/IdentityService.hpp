#pragma once
// The identity service: the account methods the identity library calls (see
// docs/identity.md) and the hosted account pages as plain HTML forms whose submit sends
// the browser to the app's hand-back address.
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/AnyValue.hpp"
#include "services/src/HttpForward.hpp"

namespace services {

class IdentityService {
public:
    // accounts: the sample, a JSON file with "accounts" (passwords in clear); key signs the
    // user ids and tokens it hands out. state: the folder that keeps, between runs (none: only
    // in memory), the open sessions ("identity-sessions.json": tokens and their accounts only, a
    // session's secret is derived from the key and its token) and the accounts made or changed
    // here ("identity-accounts.json": whole records, each password as a salted hash), which win
    // over the sample's of the same id or address; the sample gives every other account.
    // A state file that is not what the service writes is put aside whole (StateFolder's
    // putAside), never read in part nor overwritten; log is told its new name.
    IdentityService(const std::filesystem::path& accounts, std::string key, std::filesystem::path state = {},
                    std::function<void(const std::string&)> log = {});
    void mount(httplib::Server& server);

    // The signature of a user id at a time stamp, as the pages hand it back.
    std::string uidSignature(const std::string& uid, const std::string& timestamp) const;
    // Whether an account with this user id exists.
    bool holds(const std::string& uid) const { return account(uid).has_value(); }
    // How many sessions of the account are open now.
    std::size_t sessionsOf(const std::string& uid) const;

private:
    struct Session {
        std::string secret;
        std::string uid;
    };
    std::string sessionSecret(const std::string& token) const;
    void loadSessions();
    // Moves a state file that cannot be taken as it is out of the way, and says so.
    void putFileAside(const std::filesystem::path& file, const std::string& why) const;
    // Writes the open sessions whole; false when the state folder could not take them (the
    // file keeps what it held). Under mutex_.
    bool saveSessions() const;
    void loadAccounts(const std::filesystem::path& sample);
    // Files the account at this position of accounts_ under its mailbox; under mutex_.
    void indexMailbox(std::size_t at);
    bool saveAccounts() const; // under mutex_
    // The account of the address whose password this is: of the accounts of its mailbox, the one
    // spelled as typed is tried first.
    std::optional<platform::AnyMap> signIn(const std::string& email, const std::string& password) const;
    // Changes the account and keeps it in the state folder; a sample password still in clear is
    // hashed first. False when there is no such account or it could not be written.
    bool change(const std::string& uid, const std::function<void(platform::AnyMap&)>& edit);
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
    std::function<void(const std::string&)> log_;
    std::filesystem::path sessionsFile_;
    std::filesystem::path accountsFile_;
    mutable std::mutex mutex_;
    std::vector<platform::AnyMap> accounts_;
    // The positions in accounts_ of each mailbox's accounts, by the folded form of their addresses:
    // more than one where an older run made two for one mailbox. accounts_ grows and shrinks at its
    // end only, and no address is ever changed.
    std::unordered_map<std::string, std::vector<std::size_t>> byMailbox_;
    // The ids of the accounts the state folder keeps.
    std::set<std::string> kept_;
    std::map<std::string, Session> sessions_;
};

} // namespace services
