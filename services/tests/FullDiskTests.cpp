// Every write the services answer, on a state folder whose disk is full: each answers an error
// (or is kept), and after space is freed and the services restart, what they hold is what they
// last answered; the same write tried again then is kept. Each case runs as a child process on a
// small tmpfs of its own (testing/PrivateTmpfs.hpp), skipped where the machine allows no mount.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <httplib.h>

#include "platform/core/Clock.hpp"
#include "platform/core/Url.hpp"
#include "platform/core/Uuid.hpp"
#include "platform/crypto/Crypto.hpp"
#include "platform/json/Decoder.hpp"
#include "services/src/Services.hpp"
#include "testing/PrivateTmpfs.hpp"

namespace fulldisk_tests {
namespace {

namespace fs = std::filesystem;
using platform::AnyMap;

// Sample accounts: one that has consented, one that must consent at its next sign-in.
const std::string kViewer = "a1b2c3d4e5f60718293a4b5c6d7e8f90";
const std::string kNewcomer = "f0e1d2c3b4a5968778695a4b3c2d1e0f";

std::string enc(const std::string& text) {
    return platform::percentEncode(text, platform::UrlCharacterSet::unreserved);
}

// No answer at all, text that is not JSON, and JSON that is not an object give the same empty map,
// so callers can index it without checking first. Where the difference matters they look at
// statusOf() as well. The map is a copy and does not depend on the answer afterwards.
AnyMap bodyOf(const httplib::Result& res) {
    auto parsed = platform::json::parseAnyValue(res ? res->body : std::string());
    return parsed && parsed.value().mapPtr() ? *parsed.value().mapPtr() : AnyMap{};
}

// The -1 for a request that got no answer equals no status a row expects, and done() counts it as
// not done, so a dropped connection fails a comparison instead of dereferencing an empty result.
int statusOf(const httplib::Result& res) {
    return res ? res->status : -1;
}

// The bearer header of a user-data token answer, when it holds a token.
std::optional<httplib::Headers> bearerOf(const httplib::Result& res) {
    // Kept in a local because `auth` points into it; a pointer taken from a temporary map would
    // dangle on the next line.
    auto body = bodyOf(res);
    const auto* auth = body["auth"].mapPtr();
    // A refused token request has no "auth" object, and that becomes "no bearer" here. The
    // UserDataToken row depends on it: its `held` says "none answered" exactly when this gave
    // nothing.
    if (!auth || !auth->find("access_token"))
        return std::nullopt;
    return httplib::Headers{
        {"Authorization", "Bearer " + auth->find("access_token")->asString().value_or("")}};
}

// An account method's status. The identity library reads only the answer's errorCode: an error
// answered without one would be taken as done.
int methodStatus(const httplib::Result& res) {
    // An errorCode that is missing reads as 0 and fails the expectation: a 500 with an empty
    // object gives value_or(0) = 0. The check is non-fatal, so the status still goes back to the
    // row and is compared there too. A request without an answer (-1) is below 400 and skips the
    // check.
    if (statusOf(res) >= 400) {
        EXPECT_NE(bodyOf(res)["errorCode"].asInt().value_or(0), 0) << res->body;
    }
    return statusOf(res);
}

// A query item of a hand-back address.
std::string itemOf(const std::string& location, const std::string& name) {
    // Each step that fails, whether the address does not parse or has no components, ends in an
    // empty text, the same as an item that is absent or has no value. A write built from a broken
    // hand-back is therefore sent with empty fields and refused by the services, and the row shows
    // it as a wrong status.
    const auto url = platform::Url::parse(location);
    const auto components = url ? platform::UrlComponents::fromUrl(*url, true) : std::nullopt;
    if (!components)
        return {};
    // value_or hands back a vector by value, which the range-for keeps alive for the whole loop;
    // the first item of that name wins.
    for (const auto& item : components->queryItems().value_or(std::vector<platform::UrlQueryItem>{}))
        if (item.name == name)
            return item.value.value_or("");
    return {};
}

// What accounts.notifyLogin hands out. The token is sent with each signed method to name the
// session; the secret is only the HMAC key in Harness::call and does not travel with the request.
struct Session {
    std::string token;
    std::string secret;
};

// The services over a state folder that outlives them, restarted on it as a process would be,
// with the calls the rows make.
class Harness {
public:
    // Only remembers the folder. Nothing runs until start(), and the accessors below dereference
    // pointers that start() fills, so a successful start must come before any call.
    explicit Harness(fs::path state) : state_(std::move(state)) {}

    // The client is made last because the port is asked of services that are already running. When
    // the start fails there is no client, and `error` holds what the services said, so the caller
    // must stop there.
    bool start(std::string* error) {
        services::Options options;
        options.stateDir = state_;
        services_ = std::make_unique<services::Services>(options);
        if (!services_->start(error))
            return false;
        client_ = std::make_unique<httplib::Client>("127.0.0.1", services_->port());
        // A log-in or sign-up derives a password key: on a loaded machine that takes a while.
        client_->set_read_timeout(std::chrono::seconds(60));
        return true;
    }
    // Stops the services and starts them again on the same folder: only what was kept stays.
    bool restart(std::string* error) {
        // The client goes first, since it is bound to the old instance's port. The services must
        // be gone before start() runs: its assignment builds the new instance before it lets go of
        // the old one, which would leave two of them alive on one folder for a moment.
        client_.reset();
        services_.reset();
        return start(error);
    }
    // Lets a row count open sessions inside the process, without a request that might itself need
    // the disk. The reference is good only until the next restart(), which replaces the instance.
    const services::Services& services() const { return *services_; }
    httplib::Client& client() { return *client_; }

    httplib::Result form(const std::string& path, const std::string& body) {
        return client_->Post(path, body, "application/x-www-form-urlencoded");
    }
    // The account page's log-in; its hand-back address (none when refused).
    std::optional<std::string> pageLogIn(const std::string& email, const std::string& password) {
        // The client does not follow redirects unless told to, so the 302 and its Location are
        // seen here as they were sent. That address is the app's own and carries the signed UID,
        // UIDSignature and UIDTimestamp that notifyLogin and the settings page ask for.
        auto res = form("/account/submit",
                        "screen=login&next=app-tovix&email=" + enc(email) + "&password=" + enc(password));
        if (!res || res->status != 302)
            return std::nullopt;
        return res->get_header_value("Location");
    }
    // accounts.notifyLogin with a page's hand-back; its status and the session it handed out.
    std::pair<int, std::optional<Session>> notifyLogin(const std::string& handBack) {
        // The hand-back and the method name the same values differently: UID is sent as siteUID
        // and UIDSignature as UIDSig, while UIDTimestamp keeps its name. The values are decoded by
        // itemOf and encoded again here, because a signature may hold "+", "/" or "=".
        auto res = form("/identity/accounts.notifyLogin",
                        "siteUID=" + enc(itemOf(handBack, "UID")) +
                            "&UIDSig=" + enc(itemOf(handBack, "UIDSignature")) +
                            "&UIDTimestamp=" + enc(itemOf(handBack, "UIDTimestamp")));
        auto body = bodyOf(res);
        const auto* info = body["sessionInfo"].mapPtr();
        // Without both halves no session is given, only the status. methodStatus still runs on
        // that path, so a refusal that lacks an errorCode fails the row here too.
        if (!info || !info->find("sessionToken") || !info->find("sessionSecret"))
            return {methodStatus(res), std::nullopt};
        return {methodStatus(res), Session{info->find("sessionToken")->asString().value_or(""),
                                           info->find("sessionSecret")->asString().value_or("")}};
    }
    // Page log-in and notifyLogin in one step, for rows that need a session but do not test how it
    // is made. The reason of a refusal is dropped; signedIn() turns the empty result into a fatal
    // failure.
    std::optional<Session> logIn(const std::string& email, const std::string& password) {
        auto handBack = pageLogIn(email, password);
        return handBack ? notifyLogin(*handBack).second : std::nullopt;
    }
    // An account method signed with the session's secret, as the identity library signs it.
    httplib::Result call(const Session& session, const std::string& method) {
        // Whole seconds as plain digits: 1700000000.75 is floored to 1700000000 before the cast.
        // The same text goes into the signature and into the form, so it is made once and used
        // twice.
        const auto timestamp = std::to_string(
            static_cast<std::int64_t>(std::floor(platform::Clock::shared()->now().timeIntervalSince1970())));
        // A new nonce for each call keeps two calls of one method in the same second from having
        // the same signed text.
        const auto nonce = platform::makeUuidString();
        // Four parts joined by newlines in this order: method, timestamp, nonce, token. The raw
        // token is signed, although the form carries it percent-encoded, because the services see
        // it decoded. The hex digest and the UUID need no encoding of their own.
        const auto sig = platform::crypto::hexEncode(platform::crypto::hmacSha256(
            session.secret, method + "\n" + timestamp + "\n" + nonce + "\n" + session.token));
        return form("/identity/" + method, "oauth_token=" + enc(session.token) + "&timestamp=" + timestamp +
                                               "&nonce=" + nonce + "&sig=" + sig);
    }

    // Static so that kViewerQuery can be built from it at namespace scope, before any Harness
    // exists.
    static std::string who(const std::string& uid) { return "UID=" + uid + "&source=tovix"; }
    // A user-data access token for the account (written to the state: taken before the disk fills).
    std::optional<httplib::Headers> bearer(const std::string& uid) {
        return bearerOf(client_->Get("/userdata/v2/token?" + who(uid)));
    }
    // The method must be "POST", "PATCH" or "DELETE": whatever is not one of the first two is sent
    // as a DELETE. A call without a body is labelled as JSON and one with a body as a form, so a
    // body has to be percent-encoded fields such as kKit.
    int userData(const std::string& method, const std::string& path, const httplib::Headers& bearer,
                 const std::string& body = "") {
        const auto type = body.empty() ? "application/json" : "application/x-www-form-urlencoded";
        httplib::Result res = method == "POST"    ? client_->Post(path, bearer, body, type)
                              : method == "PATCH" ? client_->Patch(path, bearer, body, type)
                                                  : client_->Delete(path, bearer, body, type);
        return statusOf(res);
    }
    // The keys of a user-data list, in the order answered, or the refusal's status.
    std::string keys(const std::string& path, const httplib::Headers& bearer, const char* field = "key") {
        // A refusal becomes part of the text instead of a failure, since for some rows it is the
        // expected state: a viewer without sub-profiles is listed as "status 404", and the rows
        // that make or remove one compare with exactly that.
        auto res = client_->Get(path, bearer);
        if (!res || res->status != 200)
            return "status " + std::to_string(statusOf(res));
        auto body = bodyOf(res);
        std::string out;
        if (auto data = body["data"].listPtr())
            for (const auto& entry : *data)
                if (auto map = entry.mapPtr()) {
                    // The field may be a plain value or an object. For "dataset" it is an object
                    // and its displayName stands for the entry, giving "Kit"; for "key" it is the
                    // id itself, such as "HL101"; for "progress" it is a number, printed as "30".
                    // A value of another kind prints as "?".
                    auto value = (*map)[field];
                    if (auto inner = value.mapPtr())
                        value = (*inner)["displayName"];
                    const auto number = value.asInt();
                    out += (out.empty() ? "" : ",") +
                           (number ? std::to_string(*number) : value.asString().value_or("?"));
                }
        // An empty list reads as "none", which keeps it apart from a refusal ("status 404") and
        // from entries without a readable value ("?").
        return out.empty() ? "none" : out;
    }

private:
    // Kept for the life of the harness so that each restart opens the same folder; the harness
    // does not remove it.
    fs::path state_;
    std::unique_ptr<services::Services> services_;
    // Declared after the services, so it is destroyed before them and no connection outlives the
    // instance it talks to.
    std::unique_ptr<httplib::Client> client_;
};

// What a row takes before the disk fills, and what its write answered.
struct Context {
    // The context lives through both restarts of a case. A session or bearer taken at the start is
    // used again afterwards, so the rows also show that the services still know it then.
    std::optional<Session> session;
    std::optional<httplib::Headers> bearer;
    // The uid of the sub-profile that kitMade creates. The change and removal rows address it by
    // this uid while still using the viewer's own bearer.
    std::string child;
    // The log-in page's redirect address, whose signed values the write presents. The same one is
    // presented again after the restart, so its signature must still be accepted then.
    std::optional<std::string> handBack;
    // The session that the write itself handed out, empty when it was refused. The second try
    // overwrites it, so `held` looks at the latest answer only.
    std::optional<Session> answered;
};

// One write described as three steps and the texts they must give. The test calls `write` twice,
// once on the full disk and once with room, and calls `held` after each step, so `held` must not
// change what it reports and `write` must be repeatable after a refusal.
struct WriteCase {
    // Also the last part of the test's name, so it must be unique among the rows and hold only
    // letters and digits.
    const char* name;
    // Done while the disk has room.
    std::function<void(Harness&, Context&)> prepare;
    // The write; its status.
    std::function<int(Harness&, Context&)> write;
    // What the services hold of it, read without writing.
    std::function<std::string(Harness&, Context&)> held;
    // What a full disk answers.
    int fullDiskStatus;
    // What is held before the write, and after one that is kept.
    std::string before;
    // Equal to `before` for rows that leave nothing to see, such as the reads and the page log-in.
    // For a row that succeeds on a full disk, this is what must be held while the disk is still
    // full.
    std::string after;
};

// Found by GoogleTest through the argument's namespace; without it a failing row would be printed
// as the raw bytes of the struct.
void PrintTo(const WriteCase& c, std::ostream* os) {
    *os << c.name;
}

// Redirects count as done because the account and settings pages answer a success with 302. 500
// and 507 do not, and neither does the -1 of a request without an answer.
bool done(int status) {
    return status >= 200 && status < 400;
}

// Rows of one account's session, signed in before the disk fills.
void signedIn(Harness& h, Context& c, const std::string& email, const std::string& password) {
    c.session = h.logIn(email, password);
    // A fatal assertion returns from this helper only. The test looks at HasFatalFailure() after
    // `prepare` and stops there, before `write` could dereference the empty session.
    ASSERT_TRUE(c.session) << "no session for " << email;
}

void viewerSignedIn(Harness& h, Context& c) {
    signedIn(h, c, "viewer@example.org", "sample-viewer");
}

// Asks with a signed method, so it shows two things at once: whether the session is still accepted
// and which name the account has. A refusal becomes text, and the Logout row expects "refused 403"
// once the session is gone.
std::string displayName(Harness& h, const Session& session) {
    auto res = h.call(session, "accounts.getAccountInfo");
    if (statusOf(res) != 200)
        return "refused " + std::to_string(statusOf(res));
    auto body = bodyOf(res);
    const auto* data = body["data"].mapPtr();
    return data ? (*data)["displayName"].asString().value_or("?") : "?";
}

// A read that keeps nothing: the same answer before and after.
WriteCase identityRead(const char* name, const char* method, const char* answered) {
    // `write` and `held` call the same method, and `held` joins the status and errorCode to a text
    // such as "200 0". An answer without an errorCode would read "200 -1" and fail. 200 is
    // expected on the full disk as well, so a method that began to need the disk would show up
    // here.
    return {name,
            viewerSignedIn,
            [method](Harness& h, Context& c) { return methodStatus(h.call(*c.session, method)); },
            [method](Harness& h, Context& c) {
                auto res = h.call(*c.session, method);
                return std::to_string(statusOf(res)) + " " +
                       std::to_string(bodyOf(res)["errorCode"].asInt().value_or(-1));
            },
            200,
            answered,
            answered};
}

void withBearer(Harness& h, Context& c) {
    c.bearer = h.bearer(kViewer);
    ASSERT_TRUE(c.bearer);
}

const std::string kViewerQuery = Harness::who(kViewer);

// A user-data write of the viewer's, with what is listed at `list` before and after it.
WriteCase userDataWrite(const char* name, std::function<void(Harness&, Context&)> prepare, std::string method,
                        std::string path, std::string list, std::string before, std::string after,
                        std::string body = "", const char* field = "key") {
    // Builds a row around the viewer's bearer, which is taken before the row's own `prepare`
    // because `first` and the like already write with it. Each of these rows expects 507 on a full
    // disk, unlike the identity rows, which expect 500.
    return {
        name,
        [prepare](Harness& h, Context& c) {
            withBearer(h, c);
            if (prepare)
                prepare(h, c);
        },
        [method, path, body](Harness& h, Context& c) { return h.userData(method, path, *c.bearer, body); },
        [list, field](Harness& h, Context& c) { return h.keys(list, *c.bearer, field); },
        507,
        std::move(before),
        std::move(after)};
}

// Writes done while the disk has room, each expected to be kept.
std::function<void(Harness&, Context&)> first(std::vector<std::pair<std::string, std::string>> writes) {
    // The list is captured by value because the returned function runs long after the caller's
    // vector is gone. The writes run in the order given, and that matters for lists: saving 1001
    // and then 1002 is answered as "1002,1001".
    return [writes](Harness& h, Context& c) {
        for (const auto& [method, path] : writes)
            ASSERT_EQ(h.userData(method, path, *c.bearer), 200) << method << " " << path;
    };
}

const std::string kProfiles = "/userdata/v2/dataset/profile?" + kViewerQuery + "&include=family";
// A JSON object carried inside one form field, so its braces, quotes and colon have to be
// percent-encoded.
const std::string kKit = "dataset=" + enc(R"({"displayName":"Kit"})");

// progressPath("HL101", 30) gives ".../video/HL101/progress/30?UID=...&source=tovix&done=0". Two
// calls that differ only in the seconds address the same resume point, which is how
// ResumePointMoved changes 30 to 90.
std::string progressPath(const std::string& hn, int seconds) {
    return "/userdata/v2/history/show/1001/video/" + hn + "/progress/" + std::to_string(seconds) + "?" +
           kViewerQuery + "&done=0";
}

std::vector<WriteCase> writeCases() {
    std::vector<WriteCase> cases;
    // The identity methods.
    cases.push_back({"NotifyLogin",
                     [](Harness& h, Context& c) {
                         c.handBack = h.pageLogIn("viewer@example.org", "sample-viewer");
                         ASSERT_TRUE(c.handBack);
                     },
                     [](Harness& h, Context& c) {
                         // The hand-back is made while there is room, so the only thing the full
                         // disk can refuse is the session. A refusal must leave "0 open", and the
                         // second try must reach exactly "1 open": a session left over from the
                         // refused try would count as 2.
                         auto [status, session] = h.notifyLogin(*c.handBack);
                         c.answered = session;
                         return status;
                     },
                     [](Harness& h, Context& c) {
                         return std::to_string(h.services().identity().sessionsOf(kViewer)) + " open, " +
                                (c.answered ? "answered " + displayName(h, *c.answered) : "none answered");
                     },
                     500, "0 open, none answered", "1 open, answered Sam Viewer"});
    cases.push_back(
        {"Logout", viewerSignedIn,
         [](Harness& h, Context& c) { return methodStatus(h.call(*c.session, "accounts.logout")); },
         [](Harness& h, Context& c) {
             // Checks the count and the session itself. After a refused log-out the session has to
             // work as before ("1 open, Sam Viewer"), also because the second try is signed with
             // it.
             return std::to_string(h.services().identity().sessionsOf(kViewer)) + " open, " +
                    displayName(h, *c.session);
         },
         500, "1 open, Sam Viewer", "0 open, refused 403"});
    cases.push_back(identityRead("GetAccountInfo", "accounts.getAccountInfo", "200 0"));
    cases.push_back(identityRead("GetJWT", "accounts.getJWT", "200 0"));
    cases.push_back(identityRead("VerifyLogin", "accounts.verifyLogin", "200 0"));

    // The account pages.
    cases.push_back({"PageLogIn", nullptr,
                     [](Harness& h, Context&) {
                         // The page only signs a hand-back and opens no session; notifyLogin does
                         // that. So 302 is expected even on the full disk, and the session count
                         // stays 0 throughout.
                         return statusOf(h.form("/account/submit", "screen=login&next=app-tovix&email=" +
                                                                       enc("viewer@example.org") +
                                                                       "&password=sample-viewer"));
                     },
                     [](Harness& h, Context&) {
                         return std::to_string(h.services().identity().sessionsOf(kViewer)) + " open";
                     },
                     302, "0 open", "0 open"});
    cases.push_back({"ForgotPassword", nullptr,
                     [](Harness& h, Context&) {
                         return statusOf(
                             h.form("/account/submit", "screen=forgot-password&next=app-tovix&email=" +
                                                           enc("viewer@example.org")));
                     },
                     [](Harness& h, Context&) {
                         // A page log-in serves as the probe because it needs no room, as the
                         // PageLogIn row shows. It proves that asking for a new password leaves
                         // the old one in force.
                         return h.pageLogIn("viewer@example.org", "sample-viewer") ? "logs in" : "refused";
                     },
                     200, "logs in", "logs in"});
    cases.push_back({"SignUp", nullptr,
                     [](Harness& h, Context&) {
                         // The second try signs up the same address, so a refused sign-up must
                         // leave no trace: a half-made account would turn the retry into a refusal
                         // because the address is taken.
                         return statusOf(h.form("/account/submit", "screen=signup&next=app-tovix&email=" +
                                                                       enc("full@example.org") +
                                                                       "&password=full-disk-password"));
                     },
                     [](Harness& h, Context&) {
                         return h.pageLogIn("full@example.org", "full-disk-password") ? "logs in"
                                                                                      : "no account";
                     },
                     500, "no account", "logs in"});
    cases.push_back(
        {"Reconsent",
         [](Harness& h, Context& c) { signedIn(h, c, "newcomer@example.org", "sample-newcomer"); },
         [](Harness& h, Context&) {
             return statusOf(h.form("/account/submit", "screen=incomplete-profile&next=app-tovix&email=" +
                                                           enc("newcomer@example.org") +
                                                           "&password=sample-newcomer"));
         },
         [](Harness& h, Context& c) {
             // The consent state is read through the account's session: errorCode 206001 while
             // consent is owed, 0 once it is given. The session was opened before the consent and
             // is not renewed, so the change has to reach sessions that already exist.
             return std::to_string(
                 bodyOf(h.call(*c.session, "accounts.verifyLogin"))["errorCode"].asInt().value_or(-1));
         },
         500, "206001", "0"});
    cases.push_back(
        {"Rename",
         [](Harness& h, Context& c) {
             // Needs both ways in: the session to read the name back, and a page hand-back because
             // the settings form is authorised by those signed values and not by a session.
             viewerSignedIn(h, c);
             c.handBack = h.pageLogIn("viewer@example.org", "sample-viewer");
             ASSERT_TRUE(c.handBack);
         },
         [](Harness& h, Context& c) {
             return statusOf(
                 h.form("/settings/submit", "siteUID=" + enc(itemOf(*c.handBack, "UID")) +
                                                "&UIDSig=" + enc(itemOf(*c.handBack, "UIDSignature")) +
                                                "&UIDTimestamp=" + enc(itemOf(*c.handBack, "UIDTimestamp")) +
                                                "&next=app-tovix&displayName=Sam%20Renamed"));
         },
         [](Harness& h, Context& c) { return displayName(h, *c.session); }, 500, "Sam Viewer",
         "Sam Renamed"});

    // The user data: tokens, sub-profiles, history and resume points, saved lists.
    cases.push_back({"UserDataToken", nullptr,
                     [](Harness& h, Context& c) {
                         auto res = h.client().Get("/userdata/v2/token?" + kViewerQuery);
                         c.bearer = bearerOf(res);
                         return statusOf(res);
                     },
                     [](Harness& h, Context& c) {
                         // The token is tried on a list, so "answered, none" means that it was
                         // accepted and the list is empty. A token that was answered but not kept
                         // would read "answered, status ..." after the restart.
                         return c.bearer
                                    ? "answered, " + h.keys("/userdata/v2/saved?" + kViewerQuery, *c.bearer)
                                    : std::string("none answered");
                     },
                     507, "none answered", "answered, none"});
    cases.push_back(userDataWrite("SubprofileMade", nullptr, "POST",
                                  "/userdata/v2/dataset/profile?" + kViewerQuery, kProfiles, "status 404",
                                  "Kit", kKit, "dataset"));
    // The viewer's token, and the sub-profile Kit made with it.
    const auto kitMade = [](Harness& h, Context& c) {
        // An assertion inside withBearer returns from withBearer only. This wrapper carries the
        // failure over, so that the next line does not dereference an empty bearer.
        ASSERT_NO_FATAL_FAILURE(withBearer(h, c));
        auto res = h.client().Post("/userdata/v2/dataset/profile?" + kViewerQuery, *c.bearer, kKit,
                                   "application/x-www-form-urlencoded");
        ASSERT_EQ(statusOf(res), 200);
        auto body = bodyOf(res);
        // Takes the uid of the first entry without checking the shape on the way; the status
        // asserted above is what makes the entry expected.
        c.child = (*(*body["data"].listPtr())[0].mapPtr())["uid"].asString().value_or("");
    };
    cases.push_back({"SubprofileChanged", kitMade,
                     [](Harness& h, Context& c) {
                         return h.userData("PATCH", "/userdata/v2/dataset/profile?" + Harness::who(c.child),
                                           *c.bearer, "dataset=" + enc(R"({"displayName":"Kim"})"));
                     },
                     [](Harness& h, Context& c) { return h.keys(kProfiles, *c.bearer, "dataset"); }, 507,
                     "Kit", "Kim"});
    cases.push_back({"SubprofileRemoved", kitMade,
                     [](Harness& h, Context& c) {
                         // Kit is the viewer's only sub-profile, so removing it brings the list
                         // back to "status 404", the state from which SubprofileMade starts.
                         return h.userData("DELETE", "/userdata/v2/dataset/profile?" + Harness::who(c.child),
                                           *c.bearer);
                     },
                     [](Harness& h, Context& c) { return h.keys(kProfiles, *c.bearer, "dataset"); }, 507,
                     "Kit", "status 404"});
    const std::string resumeList = "/userdata/v2/history/video?" + kViewerQuery;
    cases.push_back(userDataWrite("ResumePointMade", nullptr, "PATCH", progressPath("HL101", 30), resumeList,
                                  "none", "HL101"));
    cases.push_back(
        {"ResumePointMoved",
         [](Harness& h, Context& c) {
             withBearer(h, c);
             ASSERT_EQ(h.userData("PATCH", progressPath("HL101", 30), *c.bearer), 200);
         },
         [](Harness& h, Context& c) { return h.userData("PATCH", progressPath("HL101", 90), *c.bearer); },
         [](Harness& h, Context& c) {
             // Lists the "progress" field, because the key is HL101 both before and after and
             // would not show the move.
             return h.keys("/userdata/v2/history/video?" + kViewerQuery, *c.bearer, "progress");
         },
         507, "30", "90"});
    cases.push_back(userDataWrite("ArticleRead", nullptr, "POST",
                                  "/userdata/v2/history/watchlist/newsroom/article/4711?" + kViewerQuery,
                                  "/userdata/v2/history/watchlist/newsroom/article?" + kViewerQuery, "none",
                                  "4711"));
    cases.push_back(userDataWrite("HistoryCleared", first({{"PATCH", progressPath("HL101", 30)}}), "DELETE",
                                  "/userdata/v2/history?" + kViewerQuery + "&slug=watchlist", resumeList,
                                  "HL101", "none"));
    const std::string watchlist = "/userdata/v2/saved/watchlist/show?" + kViewerQuery;
    const auto show = [](const char* id) {
        return "/userdata/v2/saved/watchlist/show/" + std::string(id) + "?" + kViewerQuery;
    };
    cases.push_back(userDataWrite("ShowSaved", nullptr, "POST", show("1001"), watchlist, "none", "1001"));
    // Two shows are saved and one is removed, so the row tells removing one entry from clearing
    // the list: "1002,1001" must become "1002", not "none".
    cases.push_back(userDataWrite("ShowRemoved", first({{"POST", show("1001")}, {"POST", show("1002")}}),
                                  "DELETE", show("1001"), watchlist, "1002,1001", "1002"));
    cases.push_back(userDataWrite("WatchlistCleared", first({{"POST", show("1001")}}), "DELETE",
                                  "/userdata/v2/saved/watchlist?" + kViewerQuery, watchlist, "1001", "none"));
    // `order` is query text added as it stands: empty, or with its own leading "&" as in
    // "&order=2".
    const auto live = [](const char* hn, const char* order) {
        return "/userdata/v2/saved/livestreams/video/" + std::string(hn) + "?" + kViewerQuery + order;
    };
    // Each stream watched without an order goes to the front, giving LIVE3,LIVE2,LIVE1. LIVE4
    // comes with order=2 and takes the second place, so the result is LIVE3,LIVE4,LIVE2,LIVE1. A
    // position that was ignored would put LIVE4 first and fail the row.
    cases.push_back(userDataWrite(
        "LiveStreamWatched",
        first({{"PATCH", live("LIVE1", "")}, {"PATCH", live("LIVE2", "")}, {"PATCH", live("LIVE3", "")}}),
        "PATCH", live("LIVE4", "&order=2"), "/userdata/v2/saved/livestreams/video?" + kViewerQuery,
        "LIVE3,LIVE2,LIVE1", "LIVE3,LIVE4,LIVE2,LIVE1"));
    // One entry of each kind is saved, a show and a live stream, so that a removal reaching only
    // one of the two lists would still leave a key behind.
    cases.push_back(userDataWrite(
        "EverythingSavedRemoved", first({{"POST", show("1001")}, {"PATCH", live("LIVE1", "")}}), "DELETE",
        "/userdata/v2/saved?" + kViewerQuery, "/userdata/v2/saved?" + kViewerQuery, "LIVE1,1001", "none"));
    return cases;
}

class FullStateFolder : public ::testing::TestWithParam<WriteCase> {};

TEST_P(FullStateFolder, AnswersAnErrorOrKeepsTheWriteAndARestartHoldsWhatWasAnswered) {
    // Empty in the outer process, which runs the case again as a child on its own mount and only
    // passes on the verdict. In the child it holds the mount point, and the rest of the test runs
    // there.
    const auto tmpfs = ::testing::privateTmpfs();
    if (!tmpfs) {
        const auto run = ::testing::runOnPrivateTmpfs("4m");
        // No mount allowed is a skip with its reason, not a failure. A child that ran and failed
        // is reported with its whole output, since its own messages are otherwise not seen here.
        if (!run.ran)
            GTEST_SKIP() << run.why;
        EXPECT_TRUE(run.passed) << run.output;
        return;
    }
    const auto& c = GetParam();
    Harness h(*tmpfs / "state");
    std::string error;
    ASSERT_TRUE(h.start(&error)) << error;
    Context context;
    if (c.prepare)
        c.prepare(h, context);
    // Assertions in `prepare` end only the helper they stand in, so the test has to stop itself
    // before using a context that is half filled.
    if (HasFatalFailure())
        return;
    // Fixes the starting point. Without it, a row whose `before` is wrong could look like a write
    // that was kept or lost.
    ASSERT_EQ(c.held(h, context), c.before) << "before the write";

    ::testing::DiskFiller disk(*tmpfs);
    ASSERT_TRUE(disk.fill()) << "the disk never filled";
    const int status = c.write(h, context);
    EXPECT_EQ(status, c.fullDiskStatus) << "on a full disk";
    // Chosen by the status that actually came, not by the one expected. If a write unexpectedly
    // succeeds, the line above reports the status and the checks below still hold the services to
    // their word: a 2xx or 3xx must be kept, anything else must have changed nothing.
    const auto answered = done(status) ? c.after : c.before;
    EXPECT_EQ(c.held(h, context), answered) << "as answered on a full disk";

    disk.free();
    ASSERT_TRUE(h.restart(&error)) << error;
    // The same text as on the full disk is expected from a new instance that knows only the
    // folder. A difference between the two means that memory and disk had drifted apart when the
    // write was answered.
    EXPECT_EQ(c.held(h, context), answered) << "after space is freed and a restart";

    // With room again, the write is kept, through a restart too.
    const int again = c.write(h, context);
    EXPECT_TRUE(done(again)) << "tried again with room: " << again;
    EXPECT_EQ(c.held(h, context), c.after) << "tried again with room";
    // A second restart, because the check just above could be met from memory alone.
    ASSERT_TRUE(h.restart(&error)) << error;
    EXPECT_EQ(c.held(h, context), c.after) << "tried again with room, after a restart";
}

INSTANTIATE_TEST_SUITE_P(Writes, FullStateFolder, ::testing::ValuesIn(writeCases()),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace fulldisk_tests
