#include "services/src/IdentityService.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string_view>

#include <httplib.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include "platform/core/Clock.hpp"
#include "platform/core/Text.hpp"
#include "platform/core/Url.hpp"
#include "platform/core/Uuid.hpp"
#include "platform/crypto/Crypto.hpp"
#include "platform/json/Decoder.hpp"
#include "platform/json/Encoder.hpp"
#include "services/src/PasswordHash.hpp"
#include "services/src/RequestBody.hpp"
#include "services/src/StateFolder.hpp"

namespace services {

using platform::AnyMap;
using platform::AnyValue;

namespace {

constexpr std::int64_t kUnauthorized = 403005;
constexpr std::int64_t kReconsent = 206001;
// How far a signed call's clock may be off, and how long a page's signed access lasts.
constexpr std::int64_t kCallWindow = 300;
constexpr std::int64_t kLoginWindow = 600;
constexpr std::int64_t kPageWindow = 24 * 3600;

std::int64_t identityNow() {
    return static_cast<std::int64_t>(std::floor(platform::Clock::shared()->now().timeIntervalSince1970()));
}

std::map<std::string, std::string> formFields(const std::string& body) {
    std::map<std::string, std::string> fields;
    std::size_t start = 0;
    while (start < body.size()) {
        auto end = body.find('&', start);
        auto part = body.substr(start, end == std::string::npos ? std::string::npos : end - start);
        start = end == std::string::npos ? body.size() : end + 1;
        for (auto& c : part)
            if (c == '+')
                c = ' ';
        auto eq = part.find('=');
        auto name = platform::percentDecode(part.substr(0, eq));
        auto value = platform::percentDecode(eq == std::string::npos ? "" : part.substr(eq + 1));
        if (name && value)
            fields.emplace(*name, *value);
    }
    return fields;
}

// The query of a request, read as form fields: a value keeps every "=" after the first (a
// base64 signature ends with one, which the server library's own reader drops).
std::map<std::string, std::string> queryFields(const httplib::Request& req) {
    auto mark = req.target.find('?');
    return mark == std::string::npos ? std::map<std::string, std::string>{} : formFields(req.target.substr(mark + 1));
}

std::string field(const std::map<std::string, std::string>& fields, const std::string& name) {
    auto it = fields.find(name);
    return it == fields.end() ? std::string() : it->second;
}

std::optional<std::int64_t> wholeNumber(const std::string& text) {
    if (text.empty() || text.size() > 18 || text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    return std::stoll(text);
}

void answer(httplib::Response& res, int status, AnyMap body) {
    if (!body.contains("errorCode"))
        body.set("errorCode", 0);
    res.status = status;
    res.set_content(platform::json::jsonString(AnyValue(body)).value_or("{}"), "application/json");
}

void refuse(httplib::Response& res, int status, std::int64_t code, const std::string& message) {
    AnyMap body;
    body.set("errorCode", code);
    body.set("errorMessage", message);
    answer(res, status, body);
}

// A change the state folder could not keep (a full disk): none of it was made. The error code
// is the identity service's general server error, which its clients take as a failed call.
void notKept(httplib::Response& res, const std::string& message) {
    refuse(res, 500, 500001, message);
}

std::string escapeHTML(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// The app a page returns to, from the "next" token the app passed; none for strangers.
std::optional<std::string> handbackScheme(const std::string& next) {
    static const std::map<std::string, std::string> apps = {{"app-tovix", "tovix"},
                                                            {"app-zinnet", "zinnet"},
                                                            {"app-kestra", "kestra"},
                                                            {"app-solva", "solva"},
                                                            {"app-brelo", "brelo"}};
    auto it = apps.find(next);
    if (it == apps.end())
        return std::nullopt;
    return it->second;
}

std::string q(const std::string& value) {
    return platform::percentEncode(value, platform::UrlCharacterSet::unreserved);
}

void page(httplib::Response& res, int status, const std::string& title, const std::string& body) {
    res.status = status;
    res.set_content("<!doctype html>\n<html><head><meta charset=\"utf-8\"><title>" + escapeHTML(title) +
                        "</title></head><body>\n<h1>" + escapeHTML(title) + "</h1>\n" + body +
                        "\n</body></html>\n",
                    "text/html; charset=utf-8");
}

// The scheme of the app that opened the page, or a refusal page.
std::optional<std::string> appScheme(const std::string& next, httplib::Response& res) {
    auto scheme = handbackScheme(next);
    if (!scheme)
        page(res, 400, "Unknown app", "<p>This page was not opened by a known app.</p>");
    return scheme;
}

void expired(httplib::Response& res) {
    page(res, 403, "Settings", "<p>This link has expired. Open the settings from the app again.</p>");
}

void handBack(httplib::Response& res, const std::string& scheme, const std::string& query) {
    res.status = 302;
    res.set_header("Location", scheme + "://velkprofiles?" + query);
}

// A JSON document of the identity's files; none when it cannot be read or parsed.
std::optional<AnyValue> readIdentityFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in)
        return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    auto parsed = platform::json::parseAnyValue(text.str());
    if (!parsed || !parsed.value().mapPtr())
        return std::nullopt;
    return parsed.value();
}

// The records of a document's "accounts" that have an id (the sample's reader).
std::vector<AnyMap> accountList(const std::optional<AnyValue>& document) {
    std::vector<AnyMap> accounts;
    if (auto list = document ? document->mapPtr()->find("accounts") : nullptr; list && list->listPtr())
        for (const auto& entry : *list->listPtr())
            if (auto map = entry.mapPtr(); map && !(*map)["UID"].asString().value_or("").empty())
                accounts.push_back(*map);
    return accounts;
}

// Whether a record is one the service writes: every field an account is read by, of its kind.
bool wellShapedAccount(const AnyValue& entry) {
    const auto* map = entry.mapPtr();
    if (!map || (*map)["UID"].asString().value_or("").empty())
        return false;
    for (const char* text : {"email", "displayName", "accountType"})
        if (!(*map)[text].asString())
            return false;
    if (map->contains("passwordHash") && !(*map)["passwordHash"].asString())
        return false;
    if (map->contains("needsReconsent") && !(*map)["needsReconsent"].asBool())
        return false;
    return !map->contains("velkprofile") || (*map)["velkprofile"].mapPtr();
}

// The accounts of a kept accounts file; none when the file is not wholly what the service
// writes (a list of "accounts", each of them whole), so that nothing of it is dropped unseen.
std::optional<std::vector<AnyMap>> keptAccounts(const std::optional<AnyValue>& document) {
    const auto* list = document ? document->mapPtr()->find("accounts") : nullptr;
    if (!list || !list->listPtr())
        return std::nullopt;
    std::vector<AnyMap> accounts;
    for (const auto& entry : *list->listPtr()) {
        if (!wellShapedAccount(entry))
            return std::nullopt;
        accounts.push_back(*entry.mapPtr());
    }
    return accounts;
}

// Malformed UTF-8 would make the accounts file unwritable: ICU reads a bad byte as U+FFFD.
bool wellFormedText(const std::string& text) {
    return platform::fromUtf16(platform::toUtf16(text)) == text;
}

// A domain's one trailing dot names the same host ("example.org." is example.org). Sign-up takes
// no such address, but an older run did: its account is the mailbox's without the dot.
std::string withoutRootDot(std::string key) {
    const auto at = key.rfind('@');
    if (at != std::string::npos && key.size() > at + 2 && key.back() == '.')
        key.pop_back();
    return key;
}

// What every spelling of one mailbox comes to: decomposed, fully case-folded ("STRASSE" and
// "straße" alike), then composed, so "FAMILY@EXAMPLE.ORG" is family@example.org and a composed
// "é" the decomposed one. Malformed text is its own key: no well-formed address folds to it.
std::string mailboxKey(const std::string& email) {
    if (!wellFormedText(email))
        return email;
    UErrorCode status = U_ZERO_ERROR;
    const auto* decomposed = icu::Normalizer2::getNFDInstance(status);
    const auto* composed = icu::Normalizer2::getNFCInstance(status);
    if (U_FAILURE(status))
        return withoutRootDot(email);
    auto text = decomposed->normalize(icu::UnicodeString::fromUTF8(email), status);
    text = composed->normalize(text.foldCase(U_FOLD_CASE_DEFAULT), status);
    std::string key;
    return withoutRootDot(U_SUCCESS(status) ? text.toUTF8String(key) : email);
}

// The account's password against its hash, or against the sample's clear text (an account of
// the sample file nobody has changed yet); an account with neither takes no password.
bool passwordOf(const AnyMap& account, const std::string& password) {
    if (auto record = account["passwordHash"].asString())
        return passwordMatchesRecord(*record, password);
    if (auto clear = account["password"].asString(); clear && !clear->empty())
        return platform::crypto::constantTimeEquals(platform::Data::fromString(*clear),
                                                    platform::Data::fromString(password));
    return false;
}

} // namespace

IdentityService::IdentityService(const std::filesystem::path& accounts, std::string key, std::filesystem::path state,
                                 std::function<void(const std::string&)> log)
    : key_(std::move(key)), log_(std::move(log)),
      sessionsFile_(state.empty() ? state : state / "identity-sessions.json"),
      accountsFile_(state.empty() ? state : state / "identity-accounts.json") {
    loadAccounts(accounts);
    loadSessions();
}

void IdentityService::putFileAside(const std::filesystem::path& file, const std::string& why) const {
    const auto aside = putAside(file);
    if (!log_)
        return;
    log_(aside ? "identity: " + file.string() + " " + why + ": put aside as " + aside->string()
               : "identity: " + file.string() + " " + why + " and could not be put aside");
}

void IdentityService::loadAccounts(const std::filesystem::path& sample) {
    std::vector<AnyMap> kept;
    std::error_code ec;
    if (!accountsFile_.empty() && std::filesystem::exists(accountsFile_, ec)) {
        // Put aside whole rather than read in part and overwritten by the next change: none of
        // its accounts is lost.
        if (auto accounts = keptAccounts(readIdentityFile(accountsFile_)))
            kept = std::move(*accounts);
        else
            putFileAside(accountsFile_, "is not an accounts file the services write");
    }
    std::lock_guard lock(mutex_);
    for (auto& account : kept) {
        kept_.insert(account["UID"].asString().value_or(""));
        accounts_.push_back(std::move(account));
    }
    // Shadowed by the same spelling only: a sample account stays beside one an older run made for
    // its mailbox in another spelling, each with its own password.
    for (auto& account : accountList(readIdentityFile(sample))) {
        bool shadowed = false;
        for (const auto& a : accounts_)
            shadowed = shadowed || a["UID"].asString() == account["UID"].asString() ||
                       (account.contains("email") && a["email"].asString() == account["email"].asString());
        if (!shadowed)
            accounts_.push_back(std::move(account));
    }
    for (std::size_t at = 0; at < accounts_.size(); ++at)
        indexMailbox(at);
}

void IdentityService::indexMailbox(std::size_t at) {
    if (auto email = accounts_[at]["email"].asString(); email && !email->empty())
        byMailbox_[mailboxKey(*email)].push_back(at);
}

bool IdentityService::saveAccounts() const {
    if (accountsFile_.empty())
        return true;
    platform::AnyList list;
    for (const auto& account : accounts_)
        if (kept_.count(account["UID"].asString().value_or(""))) {
            auto record = account;
            record.erase("password"); // never written in clear
            list.push_back(AnyValue(std::move(record)));
        }
    AnyMap document;
    document.set("accounts", std::move(list));
    platform::json::WriteOptions options;
    options.prettyPrinted = true;
    auto text = platform::json::jsonString(AnyValue(document), options);
    return text && writeOwnerOnly(accountsFile_, *text + "\n");
}

std::optional<AnyMap> IdentityService::signIn(const std::string& email, const std::string& password) const {
    if (email.empty())
        return std::nullopt;
    const auto key = mailboxKey(email);
    std::vector<AnyMap> candidates;
    {
        std::lock_guard lock(mutex_);
        if (auto it = byMailbox_.find(key); it != byMailbox_.end())
            for (auto at : it->second)
                candidates.push_back(accounts_[at]);
    }
    // Where an older run made two accounts for one mailbox, the spelling typed picks its own even
    // when both have the same password; another spelling finds whichever the password opens.
    std::stable_partition(candidates.begin(), candidates.end(),
                          [&](const AnyMap& a) { return a["email"].asString() == email; });
    // Checked outside the lock: a hash takes a while, and other requests go on meanwhile.
    for (auto& candidate : candidates)
        if (passwordOf(candidate, password))
            return std::move(candidate);
    return std::nullopt;
}

bool IdentityService::change(const std::string& uid, const std::function<void(AnyMap&)>& edit) {
    const auto find = [&]() -> AnyMap* {
        for (auto& a : accounts_)
            if (a["UID"].asString() == uid)
                return &a;
        return nullptr;
    };
    std::optional<std::string> clear;
    {
        std::lock_guard lock(mutex_);
        auto* account = find();
        if (!account)
            return false;
        if (!account->contains("passwordHash"))
            clear = (*account)["password"].asString();
    }
    std::optional<std::string> record;
    if (clear && !clear->empty() && !(record = passwordRecord(*clear)))
        return false;
    std::lock_guard lock(mutex_);
    auto* account = find();
    if (!account)
        return false;
    const auto before = *account;
    const bool wasKept = kept_.count(uid) > 0;
    if (record && !account->contains("passwordHash")) {
        account->set("passwordHash", *record);
        account->erase("password");
    }
    edit(*account);
    kept_.insert(uid);
    if (saveAccounts())
        return true;
    // Not kept: the change is not made either, so what the pages say stays true after a restart.
    *account = before;
    if (!wasKept)
        kept_.erase(uid);
    return false;
}

std::string IdentityService::sessionSecret(const std::string& token) const {
    return platform::crypto::base64Encode(platform::crypto::hmacSha256(key_, "session\n" + token));
}

void IdentityService::loadSessions() {
    std::error_code ec;
    if (sessionsFile_.empty() || !std::filesystem::exists(sessionsFile_, ec))
        return;
    auto parsed = readIdentityFile(sessionsFile_);
    const AnyMap* map = parsed ? parsed->mapPtr() : nullptr;
    bool whole = map != nullptr;
    if (map)
        for (const auto& [token, uid] : *map)
            whole = whole && !token.empty() && !uid.asString().value_or("").empty();
    if (!whole)
        return putFileAside(sessionsFile_, "is not a sessions file the services write");
    std::lock_guard lock(mutex_);
    for (const auto& [token, uid] : *map)
        sessions_[token] = Session{sessionSecret(token), *uid.asString()};
}

bool IdentityService::saveSessions() const {
    if (sessionsFile_.empty())
        return true;
    AnyMap map;
    for (const auto& [token, session] : sessions_)
        map.set(token, session.uid);
    auto text = platform::json::jsonString(AnyValue(map));
    return text && writeOwnerOnly(sessionsFile_, *text);
}

std::size_t IdentityService::sessionsOf(const std::string& uid) const {
    std::lock_guard lock(mutex_);
    return static_cast<std::size_t>(
        std::count_if(sessions_.begin(), sessions_.end(), [&](const auto& s) { return s.second.uid == uid; }));
}

std::string IdentityService::uidSignature(const std::string& uid, const std::string& timestamp) const {
    return platform::crypto::base64Encode(platform::crypto::hmacSha256(key_, timestamp + "_" + uid));
}

bool IdentityService::signedAccess(const std::string& uid, const std::string& signature,
                                   const std::string& timestamp) const {
    auto at = wholeNumber(timestamp);
    if (!at || std::llabs(identityNow() - *at) > kPageWindow)
        return false;
    return platform::crypto::constantTimeEquals(platform::Data::fromString(uidSignature(uid, timestamp)),
                                                platform::Data::fromString(signature));
}

std::optional<AnyMap> IdentityService::account(const std::string& uid) const {
    std::lock_guard lock(mutex_);
    for (const auto& a : accounts_)
        if (a["UID"].asString() == uid)
            return a;
    return std::nullopt;
}

AnyMap IdentityService::accountAnswer(const AnyMap& account) const {
    auto uid = account["UID"].asString().value_or("");
    auto timestamp = std::to_string(identityNow());
    AnyMap out;
    out.set("UID", uid);
    out.set("UIDSignature", uidSignature(uid, timestamp));
    out.set("signatureTimestamp", timestamp);
    AnyMap profile;
    profile.set("email", account["email"]);
    out.set("profile", profile);
    AnyMap data;
    data.set("displayName", account["displayName"]);
    data.set("accountType", account["accountType"]);
    if (account.contains("velkprofile"))
        data.set("velkprofile", account["velkprofile"]);
    out.set("data", data);
    return out;
}

void IdentityService::mount(httplib::Server& server) {
    onBody(server, "POST", R"(/identity/([A-Za-z.]+))",
           [this](const auto& req, auto& res) { method(req, res); });
    server.Get("/account/index.html", [this](const auto& req, auto& res) { accountPage(req, res); });
    onBody(server, "POST", "/account/submit",
           [this](const auto& req, auto& res) { accountSubmit(req, res); });
    server.Get("/settings/index.html", [this](const auto& req, auto& res) { settingsPage(req, res); });
    onBody(server, "POST", "/settings/submit",
           [this](const auto& req, auto& res) { settingsSubmit(req, res); });
}

void IdentityService::method(const httplib::Request& req, httplib::Response& res) {
    const auto name = req.matches[1].str();
    const auto fields = formFields(req.body);

    if (name == "accounts.notifyLogin") {
        auto uid = field(fields, "siteUID");
        auto at = wholeNumber(field(fields, "UIDTimestamp"));
        if (uid.empty() || !at || std::llabs(identityNow() - *at) > kLoginWindow ||
            !platform::crypto::constantTimeEquals(
                platform::Data::fromString(uidSignature(uid, field(fields, "UIDTimestamp"))),
                platform::Data::fromString(field(fields, "UIDSig"))) ||
            !account(uid))
            return refuse(res, 403, 403042, "Invalid LoginID");
        auto token = platform::makeUuidString();
        Session session{sessionSecret(token), uid};
        {
            std::lock_guard lock(mutex_);
            sessions_[token] = session;
            // A session the state folder cannot keep is not handed out: after a restart it would
            // be refused while the app holds it as signed in.
            if (!saveSessions()) {
                sessions_.erase(token);
                return notKept(res, "The session could not be kept. Try again.");
            }
        }
        AnyMap info;
        info.set("sessionToken", token);
        info.set("sessionSecret", session.secret);
        AnyMap body;
        body.set("sessionInfo", info);
        return answer(res, 200, body);
    }

    // Every other method acts for a session and must be signed with its secret.
    auto token = field(fields, "oauth_token");
    std::optional<Session> session;
    {
        std::lock_guard lock(mutex_);
        if (auto it = sessions_.find(token); it != sessions_.end())
            session = it->second;
    }
    auto at = wholeNumber(field(fields, "timestamp"));
    auto expected = session ? platform::crypto::hexEncode(platform::crypto::hmacSha256(
                                  session->secret, name + "\n" + field(fields, "timestamp") + "\n" +
                                                       field(fields, "nonce") + "\n" + token))
                            : std::string();
    if (!session || !at || std::llabs(identityNow() - *at) > kCallWindow ||
        !platform::crypto::constantTimeEquals(platform::Data::fromString(expected),
                                              platform::Data::fromString(field(fields, "sig"))))
        return refuse(res, 403, kUnauthorized, "Unauthorized user");
    auto who = account(session->uid);
    if (!who)
        return refuse(res, 403, kUnauthorized, "Unauthorized user");

    if (name == "accounts.getAccountInfo")
        return answer(res, 200, accountAnswer(*who));
    if (name == "accounts.getJWT") {
        AnyMap header;
        header.set("alg", "HS256");
        header.set("typ", "JWT");
        AnyMap claims;
        claims.set("sub", session->uid);
        claims.set("iat", identityNow());
        claims.set("exp", identityNow() + 300);
        auto head = platform::crypto::base64UrlEncode(
            platform::Data::fromString(platform::json::jsonString(AnyValue(header)).value_or("{}")));
        auto payload = platform::crypto::base64UrlEncode(
            platform::Data::fromString(platform::json::jsonString(AnyValue(claims)).value_or("{}")));
        auto signature =
            platform::crypto::base64UrlEncode(platform::crypto::hmacSha256(key_, head + "." + payload));
        AnyMap body;
        body.set("id_token", head + "." + payload + "." + signature);
        return answer(res, 200, body);
    }
    if (name == "accounts.verifyLogin") {
        AnyMap body;
        if ((*who)["needsReconsent"].asBool().value_or(false)) {
            body.set("errorCode", kReconsent);
            body.set("errorDetails", "Account Pending Registration");
            body.set("errorMessage", "Account Pending Registration");
            body.set("statusCode", 206);
            body.set("statusReason", "Partial Content");
        } else {
            body.set("statusCode", 200);
            body.set("statusReason", "OK");
        }
        return answer(res, 200, body);
    }
    if (name == "accounts.logout") {
        std::lock_guard lock(mutex_);
        auto closed = sessions_.extract(token);
        // A removal the state folder cannot keep is answered as failed and the session stays
        // open, as the kept file has it: a restart never opens again what was answered as closed.
        if (!saveSessions()) {
            sessions_.insert(std::move(closed));
            return notKept(res, "The log-out could not be kept. Try again.");
        }
        return answer(res, 200, {});
    }
    refuse(res, 400, 400006, "Unknown account method: " + name);
}

namespace {

std::string errorLine(const std::string& error) {
    return error.empty() ? std::string() : "<p class=\"error\">" + escapeHTML(error) + "</p>\n";
}

std::string hiddenNext(const std::string& next) {
    return "<input type=\"hidden\" name=\"next\" id=\"next\" value=\"" + escapeHTML(next.empty() ? "app-tovix" : next) +
           "\">\n";
}

// The log-out page set: it asks before handing the log-out back to the app.
std::string logoutForm(const std::string& next) {
    return "<h2>Log out</h2>\n"
           "<p>Log out of your Velk Account in this app? Your profiles, lists and progress stay with the "
           "account for when you log in again.</p>\n"
           "<form method=\"post\" action=\"/account/submit\">\n"
           "<input type=\"hidden\" name=\"screen\" value=\"logout\">\n" +
           hiddenNext(next) + "<button type=\"submit\">Log out</button>\n</form>";
}

// The reconsent page set: the account's e-mail and password confirm the consent.
std::string consentForm(const std::string& next, const std::string& email, const std::string& error) {
    return "<h2>Your consent</h2>\n"
           "<p>The terms of use and the privacy policy of Velk Accounts have changed. To keep watching with "
           "your account, agree to them: confirm with your e-mail address and password.</p>\n" +
           errorLine(error) +
           "<form method=\"post\" action=\"/account/submit\">\n"
           "<input type=\"hidden\" name=\"screen\" value=\"incomplete-profile\">\n" +
           hiddenNext(next) + "<label>E-mail <input name=\"email\" type=\"email\" value=\"" + escapeHTML(email) +
           "\"></label>\n"
           "<label>Password <input name=\"password\" type=\"password\"></label>\n"
           "<button type=\"submit\">I agree</button>\n</form>";
}

// The account form: the page set and the app token travel in the fragment, which the page's
// script copies into the hidden fields; a form shown again after a refusal carries them as
// submitted, with the reason above it.
std::string accountForm(const std::string& screen, const std::string& next, const std::string& email,
                        const std::string& error) {
    if (screen == "incomplete-profile")
        return consentForm(next, email, error);
    const auto pageSet = [&](const std::string& name) {
        return "/account/index.html#screen=" + name + "&next=" + q(next.empty() ? "app-tovix" : next);
    };
    return errorLine(error) +
           "<form method=\"post\" action=\"/account/submit\">\n"
           "<input type=\"hidden\" name=\"screen\" id=\"screen\" value=\"" +
           escapeHTML(screen) +
           "\">\n" +
           hiddenNext(next) + "<label>E-mail <input name=\"email\" type=\"email\" value=\"" + escapeHTML(email) +
           "\"></label>\n"
           "<label>Password <input name=\"password\" type=\"password\"></label>\n"
           "<button type=\"submit\">Continue</button>\n</form>\n"
           "<p><a href=\"" +
           escapeHTML(pageSet("signup")) + "\">Create a Velk Account</a></p>\n<p><a href=\"" +
           escapeHTML(pageSet("forgot-password")) +
           "\">Forgot password?</a></p>\n"
           "<script>\nvar p = new URLSearchParams(location.hash.slice(1));\n"
           "p.forEach(function(v, k) { var e = document.getElementById(k); if (e) e.value = v; });\n"
           "var sections = document.querySelectorAll('[data-screen]');\n"
           "var screen = p.get('screen') || (sections.length ? sections[0].dataset.screen.split(' ')[0] : '');\n"
           "sections.forEach(function(s) { s.hidden = s.dataset.screen.split(' ').indexOf(screen) < 0; });\n"
           "</script>";
}

// The settings form, with the page's signed values carried as they came; after a refusal it
// shows the submitted name and the reason above it, as a web form does.
std::string settingsForm(const std::map<std::string, std::string>& values, const std::string& displayName,
                         const std::string& error) {
    const auto hidden = [&](const std::string& name) {
        return "<input type=\"hidden\" name=\"" + name + "\" value=\"" + escapeHTML(field(values, name)) + "\">\n";
    };
    return errorLine(error) + "<form method=\"post\" action=\"/settings/submit\">\n" + hidden("siteUID") +
           hidden("UIDSig") + hidden("UIDTimestamp") + hidden("next") +
           "<label>Display name <input name=\"displayName\" value=\"" + escapeHTML(displayName) +
           "\"></label>\n"
           "<button type=\"submit\">Save</button>\n</form>\n"
           // The web log-out: the account page hands it back to the app.
           "<form method=\"post\" action=\"/account/submit\">\n"
           "<input type=\"hidden\" name=\"screen\" value=\"logout\">\n" +
           hidden("next") + "<button type=\"submit\">Log out</button>\n</form>";
}

// The settings page's most characters in a display name.
constexpr std::size_t kDisplayNameMost = 200;

// Characters as a viewer counts them, so a name in any script has the same room.
bool lengthWithin(const std::string& text, std::size_t least, std::size_t most) {
    const auto count = platform::graphemeCount(text);
    return count >= least && count <= most;
}

// Whether any code point of well-formed text is of one of the general categories (a mask of
// U_GC_…_MASK).
bool holdsCategory(const std::string& text, std::uint32_t categories) {
    for (std::int32_t i = 0, length = static_cast<std::int32_t>(text.size()); i < length;) {
        UChar32 c;
        U8_NEXT(text.data(), i, length, c);
        if (c >= 0 && (U_GET_GC_MASK(c) & categories))
            return true;
    }
    return false;
}

// A character that shows nothing a viewer could read: a space or separator of any kind, a
// control or format character, one ignored in display (a joiner alone, a filler such as U+3164),
// the braille blank, or one Unicode has not assigned (a non-character among them), which fonts
// draw as nothing or as a box.
bool showsNothing(UChar32 c) {
    constexpr std::uint32_t kBlank = U_GC_Z_MASK | U_GC_CC_MASK | U_GC_CF_MASK | U_GC_CN_MASK;
    return c < 0 || (U_GET_GC_MASK(c) & kBlank) || u_isUWhiteSpace(c) || U_IS_UNICODE_NONCHAR(c) ||
           u_hasBinaryProperty(c, UCHAR_DEFAULT_IGNORABLE_CODE_POINT) || c == 0x2800;
}

// A private-use character has no glyph of its own: it shows only where a font maps it, and
// differently from font to font.
bool privateUse(UChar32 c) {
    return c >= 0 && (U_GET_GC_MASK(c) & U_GC_CO_MASK);
}

// Whether some character of well-formed text shows on any device.
bool holdsVisible(const std::string& text) {
    for (std::int32_t i = 0, length = static_cast<std::int32_t>(text.size()); i < length;) {
        UChar32 c;
        U8_NEXT(text.data(), i, length, c);
        if (!showsNothing(c) && !privateUse(c))
            return true;
    }
    return false;
}

// A domain as the mail standard writes one: labels parted by single dots, none empty, so none
// begins or ends in a dot ("example.org." would be a second spelling of example.org). The local
// part is the mailbox host's own: dots at its ends or doubled are taken, as some hosts give them.
bool plausibleDomain(std::string_view domain) {
    return domain.find('.') != std::string_view::npos && domain.front() != '.' && domain.back() != '.' &&
           domain.find("..") == std::string_view::npos;
}

// An address is typed back as it reads: one holding a character that shows nothing (an escape
// sequence, a no-break space, a direction override, a zero-width joiner) or a private-use one,
// which shows differently from font to font, names no mailbox anyone could give. Every
// character showing, the display name sign-up makes of it shows too.
bool plausibleEmail(const std::string& email) {
    auto at = email.find('@');
    if (email.size() > 254 || !wellFormedText(email) || at == std::string::npos || at == 0 ||
        !plausibleDomain(std::string_view(email).substr(email.rfind('@') + 1)) ||
        email.find_first_of(" <>\"'") != std::string::npos)
        return false;
    for (std::int32_t i = 0, length = static_cast<std::int32_t>(email.size()); i < length;) {
        UChar32 c;
        U8_NEXT(email.data(), i, length, c);
        if (showsNothing(c) || privateUse(c))
            return false;
    }
    return true;
}

// Why a display name is refused; none for a name that is kept.
std::optional<std::string> displayNameRefusal(const std::string& name) {
    if (!wellFormedText(name))
        return "A display name must be UTF-8 text.";
    if (!lengthWithin(name, 1, kDisplayNameMost))
        return "A display name has 1 to 200 characters.";
    if (holdsCategory(name, U_GC_CC_MASK))
        return "A display name cannot hold control characters.";
    if (!holdsVisible(name))
        return "A display name needs at least one visible character.";
    return std::nullopt;
}

} // namespace

// Every page set in one page: its script shows the section the fragment's screen names.
void IdentityService::accountPage(const httplib::Request&, httplib::Response& res) {
    page(res, 200, "Account",
         "<section data-screen=\"login signup forgot-password\">\n" + accountForm("login", "app-tovix", "", "") +
             "\n</section>\n<section data-screen=\"logout\">\n" + logoutForm("app-tovix") +
             "\n</section>\n<section data-screen=\"incomplete-profile\">\n" + consentForm("app-tovix", "", "") +
             "\n</section>");
}

void IdentityService::accountSubmit(const httplib::Request& req, httplib::Response& res) {
    const auto fields = formFields(req.body);
    auto scheme = appScheme(field(fields, "next"), res);
    if (!scheme)
        return;
    const auto screen = field(fields, "screen");
    const auto next = field(fields, "next");
    const auto email = field(fields, "email");
    const auto password = field(fields, "password");
    if (screen == "logout")
        return handBack(res, *scheme, "from=logout");
    if (screen == "forgot-password") {
        if (!plausibleEmail(email))
            return page(res, 400, "Account", accountForm(screen, next, email, "Enter the e-mail address of your account."));
        // Says the same whether or not the address has an account.
        return page(res, 200, "Account",
                    "<p>If " + escapeHTML(email) +
                        " has a Velk Account, a link to choose a new password is on its way.</p>\n<p><a href=\"" +
                        escapeHTML("/account/index.html#screen=login&next=" + q(next)) + "\">Log in</a></p>");
    }
    if (screen == "signup") {
        if (!plausibleEmail(email))
            return page(res, 400, "Account", accountForm(screen, next, email, "Enter a valid e-mail address."));
        if (!wellFormedText(password) || !lengthWithin(password, 8, 200))
            return page(res, 400, "Account", accountForm(screen, next, email, "A password has 8 to 200 characters."));
        // Any spelling of a mailbox that has an account.
        const auto key = mailboxKey(email);
        const auto taken = [&] { return byMailbox_.count(key) > 0; };
        const auto refuseTaken = [&] {
            page(res, 409, "Account", accountForm("login", next, email, "This e-mail address already has an account: log in."));
        };
        {
            std::lock_guard lock(mutex_);
            if (taken())
                return refuseTaken();
        }
        // Hashed before the lock is taken again: a hash takes a while.
        auto record = passwordRecord(password);
        std::lock_guard lock(mutex_);
        if (taken())
            return refuseTaken();
        // A new account has not consented yet: its first sign-in asks for it.
        AnyMap made;
        made.set("UID", platform::makeUuidString());
        made.set("email", email);
        made.set("passwordHash", record.value_or(""));
        // Cut as the settings page counts, never inside a character a viewer sees as one.
        made.set("displayName",
                 platform::prefixGraphemes(email.substr(0, email.find('@')), kDisplayNameMost));
        made.set("accountType", "Velk_Standard");
        made.set("needsReconsent", true);
        const auto uid = made["UID"].asString().value_or("");
        accounts_.push_back(made);
        byMailbox_[key].push_back(accounts_.size() - 1);
        kept_.insert(uid);
        if (!record || !saveAccounts()) {
            accounts_.pop_back();
            byMailbox_.erase(key); // it held no account before
            kept_.erase(uid);
            return page(res, 500, "Account", accountForm(screen, next, email, "The account could not be made. Try again."));
        }
        return page(res, 201, "Account",
                    "<p>Your Velk Account is made. Log in to give your consent and start watching.</p>\n<p><a href=\"" +
                        escapeHTML("/account/index.html#screen=login&next=" + q(next)) + "\">Log in</a></p>");
    }
    if (screen != "login" && screen != "incomplete-profile")
        return page(res, 400, "Unknown page",
                    "<p>This page set is not offered here.</p>\n<p><a href=\"" +
                        escapeHTML("/account/index.html#screen=login&next=" + q(next)) + "\">Log in</a></p>");
    auto found = signIn(email, password);
    if (!found)
        return page(res, 401, "Account",
                    accountForm(screen, next, email, "The e-mail address or the password is not right."));
    auto uid = (*found)["UID"].asString().value_or("");
    if (screen == "incomplete-profile") {
        // The reconsent page: confirming the account's password gives the consent, kept.
        if ((*found)["needsReconsent"].asBool().value_or(false) &&
            !change(uid, [](AnyMap& a) { a.set("needsReconsent", false); }))
            return page(res, 500, "Account",
                        accountForm(screen, next, email, "Your consent could not be saved. Try again."));
        return handBack(res, *scheme, "from=reconsent");
    }
    auto timestamp = std::to_string(identityNow());
    handBack(res, *scheme,
             "from=login&UID=" + q(uid) + "&UIDSignature=" + q(uidSignature(uid, timestamp)) +
                 "&UIDTimestamp=" + timestamp);
}

void IdentityService::settingsPage(const httplib::Request& req, httplib::Response& res) {
    const auto query = queryFields(req);
    auto uid = field(query, "siteUID");
    if (!signedAccess(uid, field(query, "UIDSig"), field(query, "UIDTimestamp")))
        return expired(res);
    auto who = account(uid);
    if (!who)
        return page(res, 404, "Settings", "<p>No such account.</p>");
    page(res, 200, "Settings", settingsForm(query, (*who)["displayName"].asString().value_or(""), ""));
}

void IdentityService::settingsSubmit(const httplib::Request& req, httplib::Response& res) {
    const auto fields = formFields(req.body);
    auto scheme = appScheme(field(fields, "next"), res);
    if (!scheme)
        return;
    auto uid = field(fields, "siteUID");
    if (!signedAccess(uid, field(fields, "UIDSig"), field(fields, "UIDTimestamp")))
        return expired(res);
    auto name = field(fields, "displayName");
    if (auto refusal = displayNameRefusal(name))
        return page(res, 400, "Settings", settingsForm(fields, name, *refusal));
    auto who = account(uid);
    if (!who)
        return page(res, 404, "Settings", "<p>No such account.</p>");
    if ((*who)["displayName"].asString() != name &&
        !change(uid, [&](AnyMap& a) { a.set("displayName", name); }))
        return page(res, 500, "Settings", settingsForm(fields, name, "The display name could not be saved. Try again."));
    handBack(res, *scheme, "from=settings");
}

} // namespace services
