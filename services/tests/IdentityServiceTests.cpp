// The identity service answered through the app's own identity library and account record.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <mutex>
#include <sstream>

#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include "platform/core/Url.hpp"
#include "platform/core/Uuid.hpp"
#include "platform/json/Decoder.hpp"
#include "platform/store/SecureStore.hpp"
#include "platform/vendor/identity/Identity.hpp"
#include "profile-component/ProfilesUser.hpp"
#include "services/src/PasswordHash.hpp"
#include "services/src/Services.hpp"
#include "testing/ChildProcess.hpp"
#include "testing/ProcessWide.hpp"
#include "testing/TempFolder.hpp"

namespace {

using platform::identity::Identity;

// Both halves of the client's callback. Which one is set is part of what the tests look at: the
// refusals below come back as an error with a code, while a consent still owed comes back as a
// response with its code inside.
struct Answer {
    std::optional<platform::identity::IdentityResponse> response;
    std::optional<platform::Error> error;
};

// One call of the identity client, waited for (its answer comes on the client's own thread).
Answer callIdentity(Identity& identity, const std::string& method, platform::AnyMap parameters = {}) {
    // The callback runs on another thread and refers to this local promise. get() waits until the
    // value is there, so the function does not return while the callback could still need it. An
    // answer that takes more than 20 seconds is recorded as a failure before that wait goes on.
    std::promise<Answer> done;
    auto request = identity.request(method);
    request->parameters = std::move(parameters);
    request->send([&](auto response, auto error) { done.set_value({std::move(response), std::move(error)}); });
    auto future = done.get_future();
    EXPECT_EQ(future.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    return future.get();
}

// Runs real services on a temporary state folder, with two ways to reach them: the app's identity
// library for the signed account methods, and a plain HTTP client for the pages. A test usually
// logs in through the page, passes the hand-back to accounts.notifyLogin and gives the session to
// the library.
class IdentityServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // First, because the address and the port used below are asked of the running services. A
        // failed assertion here keeps GoogleTest from running the test's body.
        ASSERT_TRUE(services_.start());
        folder_ = std::filesystem::temp_directory_path() / ("identity-service-" + platform::makeUuidString());
        // Points the identity library at this instance for the length of one test. It sits in an
        // optional so that SetUp can fill it once the address is known and TearDown can end it.
        identityURL_.emplace(testing::scopedIdentityService(services_.baseURL() + "/identity"));
        // The library's own secrets go in a file of this test's folder, apart from the services'
        // state, so no session is carried from one test to another.
        identity_ = Identity::create(platform::store::SecureStore::openFile(folder_ / "secrets"));
        identity_->initialize("site-key", "local");
        client_ = std::make_unique<httplib::Client>("127.0.0.1", services_.port());
        // A sign-up or log-in derives a password key (some 200,000 rounds): on a loaded machine
        // that outlasts the client's default five seconds.
        client_->set_read_timeout(std::chrono::seconds(60));
    }
    void TearDown() override {
        // The override ends here rather than with the fixture's destruction, so the address of
        // services about to stop is not left in force.
        identityURL_.reset();
        std::filesystem::remove_all(folder_);
    }

    // The fixture's form of callIdentity, bound to its own client. After setSession the calls act
    // for that session; before it, only methods that bring their own proof, such as
    // accounts.notifyLogin, get anywhere.
    Answer call(const std::string& method, platform::AnyMap parameters = {}) {
        std::promise<Answer> done;
        auto request = identity_->request(method);
        request->parameters = std::move(parameters);
        request->send([&](auto response, auto error) {
            done.set_value({std::move(response), std::move(error)});
        });
        auto future = done.get_future();
        EXPECT_EQ(future.wait_for(std::chrono::seconds(20)), std::future_status::ready);
        return future.get();
    }

    // Submits the log-in form; answers the hand-back address it redirects to.
    std::optional<platform::Url> logIn(const std::string& email, const std::string& password) {
        // The e-mail is encoded but the password goes in as it is, so callers must pass passwords
        // without characters that mean something in a form; "sample-viewer" is fine. logInItems
        // below encodes both.
        auto res = client_->Post("/account/submit",
                                 "screen=login&next=app-tovix&email=" +
                                     platform::percentEncode(email, platform::UrlCharacterSet::unreserved) +
                                     "&password=" + password,
                                 "application/x-www-form-urlencoded");
        // A refusal shows the form again with an error status, and only a success redirects. A
        // request without an answer is treated as a refusal too.
        if (!res || res->status != 302)
            return std::nullopt;
        return platform::Url::parse(res->get_header_value("Location"));
    }

    // Expects an address that parsed, as the tests assert beforehand. A missing item gives an
    // empty text, which then fails a comparison or is refused by the services.
    std::string item(const platform::Url& url, const std::string& name) {
        auto components = platform::UrlComponents::fromUrl(url, true);
        for (const auto& i : components->queryItems().value_or(std::vector<platform::UrlQueryItem>{}))
            if (i.name == name)
                return i.value.value_or("");
        return {};
    }

    ::testing::TempFolder state_{"velk-services"};
    // Declared after state_, so its folder exists when it is built and is removed only after the
    // services are destroyed.
    services::Services services_{::testing::withStateIn(services::Options{}, state_)};
    // Holds the identity library's secrets and not the services' state, which is in state_.
    std::filesystem::path folder_;
    std::optional<testing::ScopedAddress> identityURL_;
    std::shared_ptr<Identity> identity_;
    std::unique_ptr<httplib::Client> client_;
};

TEST_F(IdentityServiceTest, LogInThroughThePageThenActForTheSession) {
    auto handBack = logIn("viewer@example.org", "sample-viewer");
    ASSERT_TRUE(handBack);
    // The app recognises its hand-back by scheme and host, and "from" tells it which page sent it;
    // the log-out further down comes back with from=logout.
    EXPECT_EQ(handBack->scheme(), "tovix");
    EXPECT_EQ(handBack->host(), "velkprofiles");
    EXPECT_EQ(item(*handBack, "from"), "login");

    auto login = call("accounts.notifyLogin", {{"siteUID", item(*handBack, "UID")},
                                               {"UIDSig", item(*handBack, "UIDSignature")},
                                               {"UIDTimestamp", item(*handBack, "UIDTimestamp")}});
    ASSERT_TRUE(login.response);
    ASSERT_FALSE(login.error) << login.error->localizedDescription();
    auto info = login.response->value("sessionInfo");
    ASSERT_TRUE(info && info->mapPtr());
    // From here on the library signs its calls with this token and secret. The value() calls throw
    // when a field is missing, which ends the test with a failure.
    identity_->setSession({(*info->mapPtr())["sessionToken"].asString().value(),
                           (*info->mapPtr())["sessionSecret"].asString().value()});

    auto account = call("accounts.getAccountInfo");
    ASSERT_TRUE(account.response);
    // Parsed with the app's own account record, so the test fails when the services' JSON no
    // longer fits what the app reads, not only when a status changes.
    auto user = profiles::ProfilesUser::fromGigyaResponse(account.response->json());
    ASSERT_TRUE(user);
    EXPECT_EQ(user->userEmail(), "viewer@example.org");
    EXPECT_EQ(user->userState()->name, "New South Wales");

    auto token = call("accounts.getJWT");
    ASSERT_TRUE(token.response);
    // Only the form is checked: the parts of a JWT are separated by dots, so a token without one
    // cannot be a JWT.
    EXPECT_EQ(token.response->value("id_token")->asString()->find('.') != std::string::npos, true);

    auto consent = call("accounts.verifyLogin");
    // 0 means that the account owes no consent. The newcomer account in a later test gets another
    // code from the same call.
    EXPECT_EQ(consent.response->value("errorCode")->asInt(), 0);

    // The settings page opens with the account's signed values.
    auto settings = client_->Get(
        "/settings/index.html?mode=chromeless&siteUID=" + user->userId() + "&UIDSig=" +
        platform::percentEncode(user->userUIDSignature(), platform::UrlCharacterSet::unreserved) +
        "&UIDTimestamp=" + user->usersignatureTimestamp() + "&next=app-tovix");
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->status, 200);
    EXPECT_NE(settings->body.find("Sam Viewer"), std::string::npos);
    // The app leaves the signature's closing "=" as it is in the query: the page still opens.
    std::string asTheAppSends;
    // Only "+" and "/" are escaped, so "a+b/c=" becomes "a%2Bb%2Fc=". A bare "+" would be read as
    // a space and spoil the signature, whereas the closing "=" must be accepted although it also
    // separates names from values.
    for (char ch : user->userUIDSignature())
        asTheAppSends += ch == '+' ? std::string("%2B") : ch == '/' ? std::string("%2F") : std::string(1, ch);
    // Makes sure the case is really tried: with a signature that did not end in "=" the request
    // below would prove nothing about it.
    ASSERT_EQ(asTheAppSends.back(), '=');
    auto fromTheApp = client_->Get("/settings/index.html?mode=chromeless&siteUID=" + user->userId() +
                                   "&UIDSig=" + asTheAppSends + "&UIDTimestamp=" + user->usersignatureTimestamp() +
                                   "&next=app-tovix");
    ASSERT_TRUE(fromTheApp);
    EXPECT_EQ(fromTheApp->status, 200) << fromTheApp->body;
    // Its "Log out" form posts the log-out page set to the account page, which hands it back.
    const auto logoutForm = settings->body.substr(settings->body.rfind("<form"));
    EXPECT_NE(logoutForm.find("action=\"/account/submit\""), std::string::npos) << logoutForm;
    EXPECT_NE(logoutForm.find("name=\"screen\" value=\"logout\""), std::string::npos) << logoutForm;
    EXPECT_NE(logoutForm.find("name=\"next\" value=\"app-tovix\""), std::string::npos) << logoutForm;
    EXPECT_NE(logoutForm.find(">Log out</button>"), std::string::npos) << logoutForm;
    auto handedBack =
        client_->Post("/account/submit", "screen=logout&next=app-tovix", "application/x-www-form-urlencoded");
    ASSERT_TRUE(handedBack);
    EXPECT_EQ(handedBack->status, 302);
    // The whole address is compared, so the log-out hand-back carries no UID or signature.
    EXPECT_EQ(handedBack->get_header_value("Location"), "tovix://velkprofiles?from=logout");

    auto logout = call("accounts.logout");
    EXPECT_FALSE(logout.error);
    // The same call that succeeded earlier in this test, now refused as unauthorised, so the
    // change is due to the log-out.
    auto after = call("accounts.getAccountInfo");
    ASSERT_TRUE(after.error);
    EXPECT_EQ(after.error->code(), platform::identity::kUnauthorized);
}

// The sample family account (whose sub-profiles the user-data service holds) logs in too.
TEST_F(IdentityServiceTest, TheSampleFamilyAccountLogsIn) {
    auto handBack = logIn("family@example.org", "sample-family");
    ASSERT_TRUE(handBack);
    // The UID is compared as a fixed text because the account's data elsewhere is filed under it;
    // another value would part the account from its sub-profiles.
    EXPECT_EQ(item(*handBack, "UID"), "0a1b2c3d4e5f60718293a4b5c6d7e8f9");
    auto login = call("accounts.notifyLogin", {{"siteUID", item(*handBack, "UID")},
                                               {"UIDSig", item(*handBack, "UIDSignature")},
                                               {"UIDTimestamp", item(*handBack, "UIDTimestamp")}});
    ASSERT_TRUE(login.response);
    ASSERT_FALSE(login.error) << login.error->localizedDescription();
    // The password of another sample account must not open this one.
    EXPECT_FALSE(logIn("family@example.org", "sample-viewer"));
}

// Goes through the ways a request can be wrong: password, page set, hand-back signature, session
// token, page name and expired settings values. Each has its own answer, which the test pins down
// so that the app can tell them apart.
TEST_F(IdentityServiceTest, RefusalsGetClearAnswers) {
    EXPECT_FALSE(logIn("viewer@example.org", "wrong"));
    // The refusal is for "app-other", a page set the services do not know: a wrong password with
    // "app-tovix" shows the form again, while this is answered 400.
    EXPECT_EQ(client_
                  ->Post("/account/submit", "screen=login&next=app-other&email=a&password=b",
                         "application/x-www-form-urlencoded")
                  ->status,
              400);
    // The UID is the viewer's real one, so the refusal is about the signature and the timestamp
    // and not about an unknown account.
    auto forged =
        call("accounts.notifyLogin",
             {{"siteUID", "a1b2c3d4e5f60718293a4b5c6d7e8f90"}, {"UIDSig", "forged"}, {"UIDTimestamp", "1"}});
    ASSERT_TRUE(forged.error);
    EXPECT_EQ(forged.error->code(), 403042);

    // A token that no log-in handed out. The library signs with the made-up secret as it would
    // with a real one, and the services answer the same code as for a session that has logged out.
    identity_->setSession({"made-up", "secret"});
    auto unknown = call("accounts.getAccountInfo");
    ASSERT_TRUE(unknown.error);
    EXPECT_EQ(unknown.error->code(), platform::identity::kUnauthorized);

    // A page set the page does not offer leads back to the log-in page, not to a dead end.
    auto unknownPage =
        client_->Post("/account/submit", "screen=nowhere&next=app-tovix", "application/x-www-form-urlencoded");
    ASSERT_TRUE(unknownPage);
    EXPECT_EQ(unknownPage->status, 400);
    // The link is looked for as HTML source, in which the "&" between the items is written
    // "&amp;".
    EXPECT_NE(unknownPage->body.find("<a href=\"/account/index.html#screen=login&amp;next=app-tovix\">Log in</a>"),
              std::string::npos)
        << unknownPage->body;

    // Timestamp 1 lies decades back. The page answers 403, where the genuine signed values in the
    // first test gave 200.
    auto expired = client_->Get("/settings/index.html?siteUID=x&UIDSig=y&UIDTimestamp=1&next=app-tovix");
    ASSERT_TRUE(expired);
    EXPECT_EQ(expired->status, 403);
}

TEST_F(IdentityServiceTest, AnAccountThatMustConsentAgainSaysSo) {
    auto handBack = logIn("newcomer@example.org", "sample-newcomer");
    ASSERT_TRUE(handBack);
    auto login = call("accounts.notifyLogin", {{"siteUID", item(*handBack, "UID")},
                                               {"UIDSig", item(*handBack, "UIDSignature")},
                                               {"UIDTimestamp", item(*handBack, "UIDTimestamp")}});
    // value() returns its result by value, so the map is copied out within this one statement; a
    // pointer kept from it would dangle afterwards.
    auto info = *login.response->value("sessionInfo")->mapPtr();
    identity_->setSession(
        {info["sessionToken"].asString().value(), info["sessionSecret"].asString().value()});
    auto consent = call("accounts.verifyLogin");
    // Consent that is owed arrives as a response and not as an error. The app must read the
    // errorCode inside it to learn that the account has to consent.
    ASSERT_TRUE(consent.response);
    EXPECT_EQ(consent.response->value("errorCode")->asInt(), platform::identity::kReconsentRequired);
    EXPECT_EQ(consent.response->value("statusReason")->asString(), "Partial Content");
}

// A signed-up account must consent before anything else: its first sign-in is answered 206001;
// an address that has an account, or a short password, is refused with the form again.
TEST_F(IdentityServiceTest, ASignedUpAccountMustConsent) {
    // The answer's status, or -1 when none came (a time-out fails the case, not the process).
    auto signUp = [&](const std::string& email, const std::string& password) {
        auto answer = client_->Post("/account/submit",
                                    "screen=signup&next=app-tovix&email=" +
                                        platform::percentEncode(email, platform::UrlCharacterSet::unreserved) + "&password=" + password,
                                    "application/x-www-form-urlencoded");
        return answer ? answer->status : -1;
    };
    // Refusals come first and the success last. The same fresh address is refused for a
    // five-letter password and then accepted, which shows that a refused sign-up does not occupy
    // the address.
    EXPECT_EQ(signUp("viewer@example.org", "long-enough"), 409);
    EXPECT_EQ(signUp("fresh@example.org", "short"), 400);
    ASSERT_EQ(signUp("fresh@example.org", "long-enough"), 201);
    auto handBack = logIn("fresh@example.org", "long-enough");
    ASSERT_TRUE(handBack);
    auto login = call("accounts.notifyLogin", {{"siteUID", item(*handBack, "UID")},
                                               {"UIDSig", item(*handBack, "UIDSignature")},
                                               {"UIDTimestamp", item(*handBack, "UIDTimestamp")}});
    ASSERT_TRUE(login.response);
    auto info = *login.response->value("sessionInfo")->mapPtr();
    identity_->setSession({info["sessionToken"].asString().value(), info["sessionSecret"].asString().value()});
    // The log-in itself worked and a session was handed out; consent is asked for only when the
    // app checks it.
    EXPECT_EQ(call("accounts.verifyLogin").response->value("errorCode")->asInt(), platform::identity::kReconsentRequired);
}

// A signed-in app keeps its session over a restart of the services on the same state folder:
// the consent check answers on the wire as before (200 with code 0, or code 206001), and a
// session that logged out stays refused.
TEST(IdentityServiceRestart, ASessionOutlivesARestartUntilItLogsOut) {
    struct Row {
        const char* email;
        const char* password;
        std::int64_t code;
    };
    const Row rows[] = {{"viewer@example.org", "sample-viewer", 0},
                        {"newcomer@example.org", "sample-newcomer", platform::identity::kReconsentRequired}};
    // Holds both sides of the test: the services' state in "services", and one secrets file per
    // row named by its e-mail, so the rows share the state folder but not a client's session.
    const auto folder = std::filesystem::temp_directory_path() / ("identity-restart-" + platform::makeUuidString());
    services::Options options;
    options.stateDir = folder / "services";
    // Starts without an address. Each instance has its own, so it is set anew after every start,
    // by `verify` or directly.
    auto identityURL = testing::scopedIdentityService(std::nullopt);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.email);
        auto identity = Identity::create(platform::store::SecureStore::openFile(folder / row.email));
        identity->initialize("site-key", "local");
        auto call = [&](const std::string& method, platform::AnyMap parameters = {}) {
            return callIdentity(*identity, method, std::move(parameters));
        };
        // Outside the blocks because it is needed after the log-out, when the test sets it again
        // as a client with an old copy would.
        platform::identity::IdentitySession session;
        // Moves the client to the given instance before asking. Without that, the call would go to
        // the address of an instance that has stopped.
        auto verify = [&](services::Services& services) {
            identityURL.set(services.baseURL() + "/identity");
            return call("accounts.verifyLogin");
        };
        {
            // Each instance has a block of its own: a state folder has one owner at a time, so the
            // first must be destroyed before the second can start on it.
            services::Services first(options);
            ASSERT_TRUE(first.start());
            identityURL.set(first.baseURL() + "/identity");
            httplib::Client client("127.0.0.1", first.port());
            auto res = client.Post("/account/submit",
                                   std::string("screen=login&next=app-tovix&email=") +
                                       platform::percentEncode(row.email, platform::UrlCharacterSet::unreserved) +
                                       "&password=" + row.password,
                                   "application/x-www-form-urlencoded");
            ASSERT_TRUE(res && res->status == 302);
            auto handBack = platform::Url::parse(res->get_header_value("Location"));
            ASSERT_TRUE(handBack);
            std::map<std::string, std::string> items;
            for (const auto& i : platform::UrlComponents::fromUrl(*handBack, true)->queryItems().value_or(
                     std::vector<platform::UrlQueryItem>{}))
                items[i.name] = i.value.value_or("");
            auto login = call("accounts.notifyLogin", {{"siteUID", items["UID"]},
                                                       {"UIDSig", items["UIDSignature"]},
                                                       {"UIDTimestamp", items["UIDTimestamp"]}});
            ASSERT_TRUE(login.response);
            auto info = *login.response->value("sessionInfo")->mapPtr();
            session = {info["sessionToken"].asString().value(), info["sessionSecret"].asString().value()};
            identity->setSession(session);
            // The code before the restart, asked of the same session. It gives the comparison
            // after the restart something to be equal to.
            EXPECT_EQ(verify(first).response->value("errorCode")->asInt(), row.code);
        }
        {
            // No log-in takes place here. The client still holds the session from the first
            // instance, so the second one can accept it only from what the folder kept.
            services::Services second(options);
            ASSERT_TRUE(second.start());
            auto consent = verify(second);
            ASSERT_TRUE(consent.response);
            EXPECT_EQ(consent.response->value("errorCode")->asInt(), row.code)
                << consent.response->value("errorMessage").value_or(platform::AnyValue()).asString().value_or("");
            // Logged out on the second instance and checked on the third, so the log-out itself
            // has to reach the folder. Were it only in memory, the third instance would load the
            // session as open.
            EXPECT_FALSE(call("accounts.logout").error);
        }
        services::Services third(options);
        ASSERT_TRUE(third.start());
        identity->setSession(session); // the logged-out session, kept by a stale copy
        auto after = verify(third);
        ASSERT_TRUE(after.error);
        EXPECT_EQ(after.error->code(), platform::identity::kUnauthorized);
    }
    std::filesystem::remove_all(folder);
}

// ---------------------------------------------------------------- what the state folder keeps

std::string form(const std::string& text) {
    return platform::percentEncode(text, platform::UrlCharacterSet::unreserved);
}

// A file that is missing or cannot be opened reads as an empty text, so the comparisons below fail
// with a plain difference instead of an exception.
std::string fileText(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The query items of the log-in page's hand-back (UID, UIDSignature, UIDTimestamp), or none.
std::optional<std::map<std::string, std::string>> logInItems(httplib::Client& client, const std::string& email,
                                                             const std::string& password) {
    // Works with any client, not only the fixture's, which the restart tests need because they
    // talk to several instances. Both e-mail and password are encoded, so the addresses below with
    // unusual characters arrive byte for byte.
    auto res = client.Post("/account/submit", "screen=login&next=app-tovix&email=" + form(email) + "&password=" + form(password),
                           "application/x-www-form-urlencoded");
    // Anything but the redirect counts as refused, including a request that got no answer.
    if (!res || res->status != 302)
        return std::nullopt;
    auto handBack = platform::Url::parse(res->get_header_value("Location"));
    if (!handBack)
        return std::nullopt;
    std::map<std::string, std::string> items;
    for (const auto& i : platform::UrlComponents::fromUrl(*handBack, true)->queryItems().value_or(
             std::vector<platform::UrlQueryItem>{}))
        items[i.name] = i.value.value_or("");
    return items;
}

// Gives the bare status, so callers can tell 201 (made), 400 (not acceptable) and 409 (mailbox
// taken) apart; 0 stands for no answer and matches none of them.
int signUp(httplib::Client& client, const std::string& email, const std::string& password) {
    auto res = client.Post("/account/submit", "screen=signup&next=app-tovix&email=" + form(email) + "&password=" + form(password),
                           "application/x-www-form-urlencoded");
    return res ? res->status : 0;
}

// The consent page asks for the e-mail and password again instead of a session. Given consent is
// answered with 302, like a log-in.
int consent(httplib::Client& client, const std::string& email, const std::string& password) {
    auto res = client.Post("/account/submit",
                           "screen=incomplete-profile&next=app-tovix&email=" + form(email) + "&password=" + form(password),
                           "application/x-www-form-urlencoded");
    return res ? res->status : 0;
}

// The settings page's submit, signed with a log-in's hand-back values.
std::optional<httplib::Result> saveDisplayName(httplib::Client& client, const std::map<std::string, std::string>& signedBy,
                                               const std::string& name) {
    // signedBy must hold the three hand-back items, as at() throws for a missing one. Callers
    // check the result twice, `res && *res`: the optional first, then whether the request got an
    // answer.
    return client.Post("/settings/submit",
                       "next=app-tovix&siteUID=" + form(signedBy.at("UID")) + "&UIDSig=" + form(signedBy.at("UIDSignature")) +
                           "&UIDTimestamp=" + signedBy.at("UIDTimestamp") + "&displayName=" + form(name),
                       "application/x-www-form-urlencoded");
}

// What a viewer sees of an account after a restart: its display name and the consent check's code.
struct Seen {
    std::string displayName;
    // The same -1 is used when an answer carries no code, so a missing code never equals the 0 or
    // 206001 a row expects.
    std::int64_t consentCode = -1;
    bool operator==(const Seen&) const = default;
};
// Lets a failed comparison show the name and the code, in the way the rows write them.
std::ostream& operator<<(std::ostream& out, const Seen& seen) {
    return out << "{\"" << seen.displayName << "\", " << seen.consentCode << "}";
}

// Accounts made by sign-up, a given consent and a changed display name are in the state folder
// after a restart, each password as a salted hash; a sample account nobody changed is not written.
struct KeptRow {
    const char* name;
    const char* email;
    const char* password;
    // Runs against the first instance only. What it did must then be found in the file and by the
    // second instance.
    std::function<void(httplib::Client&)> act;
    Seen expected;
};

void PrintTo(const KeptRow& row, std::ostream* out) {
    *out << row.name;
}

class IdentityServiceKeeps : public ::testing::TestWithParam<KeptRow> {};

// Looks at one change from both ends: first at the accounts file as it lies on disk after the
// first instance is gone, then at what a second instance answers a viewer who logs in again.
TEST_P(IdentityServiceKeeps, WhatAViewerDidAcrossARestart) {
    const auto& row = GetParam();
    ::testing::TempFolder state("identity-keeps");
    const auto options = ::testing::withStateIn(services::Options{}, state);
    {
        services::Services first(options);
        ASSERT_TRUE(first.start());
        httplib::Client client("127.0.0.1", first.port());
        row.act(client);
    }
    const auto file = options.stateDir / "identity-accounts.json";
    const auto stored = fileText(file);
    // Filled with the entry whose e-mail is the row's. Each level of the JSON is checked on the
    // way, so a file of another shape leaves it empty and the assertion below prints the whole
    // file.
    std::optional<platform::AnyMap> record;
    if (auto document = platform::json::parseAnyValue(stored); document && document.value().mapPtr())
        if (auto list = document.value().mapPtr()->find("accounts"); list && list->listPtr())
            for (const auto& entry : *list->listPtr())
                if (entry.mapPtr() && (*entry.mapPtr())["email"].asString() == row.email)
                    record = *entry.mapPtr();
    ASSERT_TRUE(record) << stored;
    // rfind with position 0 tests only the beginning, so it answers 0 when the record starts with
    // the scheme and the number of rounds. Changing the rounds for new records means changing this
    // text too.
    EXPECT_EQ((*record)["passwordHash"].asString().value_or("").rfind("pbkdf2-sha512$210000$", 0), 0u) << stored;
    EXPECT_FALSE(record->contains("password")) << stored;
    // Searches the whole file, not just the record, so the clear password may not turn up under
    // another field either.
    EXPECT_EQ(stored.find(row.password), std::string::npos) << stored;
    EXPECT_EQ(stored.find("lists@example.org"), std::string::npos) << "an unchanged sample account was written: " << stored;
    // Readable and writable by the owner alone, compared exactly: one more bit for group or others
    // fails. The mask limits the comparison to the owner, group and other bits.
    EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

    services::Services second(options);
    ASSERT_TRUE(second.start());
    httplib::Client client("127.0.0.1", second.port());
    // A wrong password is tried first, so the log-in below shows that the stored record was
    // checked and not merely that the account exists.
    EXPECT_FALSE(logInItems(client, row.email, "not-the-password"));
    auto items = logInItems(client, row.email, row.password);
    ASSERT_TRUE(items) << "the same e-mail and password are refused after the restart";

    auto identityURL = testing::scopedIdentityService(second.baseURL() + "/identity");
    auto identity = Identity::create(platform::store::SecureStore::openFile(state.path() / "secrets"));
    identity->initialize("site-key", "local");
    auto call = [&](const std::string& method, platform::AnyMap parameters = {}) {
        return callIdentity(*identity, method, std::move(parameters));
    };
    auto login = call("accounts.notifyLogin",
                      {{"siteUID", (*items)["UID"]}, {"UIDSig", (*items)["UIDSignature"]}, {"UIDTimestamp", (*items)["UIDTimestamp"]}});
    ASSERT_TRUE(login.response);
    auto info = *login.response->value("sessionInfo")->mapPtr();
    identity->setSession({info["sessionToken"].asString().value(), info["sessionSecret"].asString().value()});
    auto user = profiles::ProfilesUser::fromGigyaResponse(call("accounts.getAccountInfo").response->json());
    ASSERT_TRUE(user);
    auto verified = call("accounts.verifyLogin");
    ASSERT_TRUE(verified.response);
    // The additional parentheses are needed: the macro would otherwise take the comma inside the
    // braces as the start of another argument.
    EXPECT_EQ((Seen{user->userDisplayName(), verified.response->value("errorCode")->asInt().value_or(-1)}), row.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, IdentityServiceKeeps,
    ::testing::Values(
        KeptRow{"SignUp", "fresh@example.org", "fresh-password",
                [](httplib::Client& c) { EXPECT_EQ(signUp(c, "fresh@example.org", "fresh-password"), 201); },
                {"fresh", platform::identity::kReconsentRequired}},
        KeptRow{"SignUpThenConsent", "fresh@example.org", "fresh-password",
                [](httplib::Client& c) {
                    EXPECT_EQ(signUp(c, "fresh@example.org", "fresh-password"), 201);
                    // The only difference from the row before is this consent, and the expected
                    // code goes from 206001 to 0 with it. The name "fresh" is the part of the
                    // address before the "@".
                    EXPECT_EQ(consent(c, "fresh@example.org", "fresh-password"), 302);
                },
                {"fresh", 0}},
        KeptRow{"NewcomerConsents", "newcomer@example.org", "sample-newcomer",
                [](httplib::Client& c) { EXPECT_EQ(consent(c, "newcomer@example.org", "sample-newcomer"), 302); },
                {"Nia Newcomer", 0}},
        KeptRow{"ViewerRenames", "viewer@example.org", "sample-viewer",
                [](httplib::Client& c) {
                    // The settings form takes the signed values of a page log-in, so renaming
                    // needs no session and no notifyLogin.
                    auto items = logInItems(c, "viewer@example.org", "sample-viewer");
                    ASSERT_TRUE(items);
                    auto res = saveDisplayName(c, *items, "Samantha Viewer");
                    ASSERT_TRUE(res && *res);
                    EXPECT_EQ((*res)->status, 302);
                },
                {"Samantha Viewer", 0}},
        KeptRow{"SignedUpAccountRenamed", "fresh@example.org", "fresh-password",
                [](httplib::Client& c) {
                    EXPECT_EQ(signUp(c, "fresh@example.org", "fresh-password"), 201);
                    auto items = logInItems(c, "fresh@example.org", "fresh-password");
                    ASSERT_TRUE(items);
                    // Renaming does not count as consent: the row expects the new name together
                    // with the code for consent still owed.
                    auto res = saveDisplayName(c, *items, "Frederike");
                    ASSERT_TRUE(res && *res);
                    EXPECT_EQ((*res)->status, 302);
                },
                {"Frederike", platform::identity::kReconsentRequired}}),
    [](const auto& info) { return std::string(info.param.name); });

// A state file that is not what the services write (unreadable, or JSON of another shape) is
// put aside whole under a numbered name, never over a copy put aside before, with a line in the
// services' log naming it; the sample's accounts answer meanwhile and a sign-up is kept.
struct AsideRow {
    const char* name;
    const char* file;
    // Written after one or two spaces by the test. Leading spaces are allowed in JSON, so they
    // mark the two rounds without changing why the content is not accepted.
    std::string content;
};

void PrintTo(const AsideRow& row, std::ostream* out) {
    *out << row.name;
}

class IdentityStateFileAside : public ::testing::TestWithParam<AsideRow> {};

// Two rounds in the same folder. In the second the broken file is written again over the good one,
// so the services have to find a new name for it while the copy of the first round stays as it
// was.
TEST_P(IdentityStateFileAside, IsPutAsideWholeEachTimeUnderANewName) {
    const auto& row = GetParam();
    ::testing::TempFolder state("identity-aside");
    auto options = ::testing::withStateIn(services::Options{}, state);
    // The services may log from their own threads, so the lines are gathered under a lock. Both
    // the lock and the list are declared before the loop and outlive each instance that refers to
    // them.
    std::mutex mutex;
    std::vector<std::string> log;
    options.log = [&](const std::string& line) {
        std::lock_guard lock(mutex);
        log.push_back(line);
    };
    // The broken file has to be there before the first start, so the test makes the folder itself.
    std::filesystem::create_directories(options.stateDir);
    const auto file = options.stateDir / row.file;
    for (int time = 1; time <= 2; ++time) {
        SCOPED_TRACE(time);
        {
            // Emptied for each round; otherwise the search at the end of the second round would
            // also look through the lines of the first.
            std::lock_guard lock(mutex);
            log.clear();
        }
        // Each time's file told apart by its leading spaces.
        std::ofstream(file) << std::string(time, ' ') << row.content;
        services::Services services(options);
        ASSERT_TRUE(services.start());
        httplib::Client client("127.0.0.1", services.port());
        // A sample account answers although the file could not be used, so the broken file costs
        // the accounts it held but not the service.
        EXPECT_TRUE(logInItems(client, "viewer@example.org", "sample-viewer"));
        const std::string email = "fresh" + std::to_string(time) + "@example.org";
        EXPECT_EQ(signUp(client, email, "fresh-password"), 201);
        // The accounts file under its usual name takes the new account. For the rows that break
        // the sessions file it is the same file in both rounds; for the others it was just put
        // aside and is written anew.
        EXPECT_NE(fileText(options.stateDir / "identity-accounts.json").find(email), std::string::npos);
        // Stopped before the files and the log are read: from here no request changes either, and
        // the log can be read without the lock.
        services.stop();
        // In round 2 this reads both copies: ".unreadable.1" must still begin with one space and
        // ".unreadable.2" with two. A copy written over would show the wrong number of spaces.
        for (int n = 1; n <= time; ++n)
            EXPECT_EQ(fileText(file.string() + ".unreadable." + std::to_string(n)), std::string(n, ' ') + row.content);
        const auto aside = file.string() + ".unreadable." + std::to_string(time);
        EXPECT_TRUE(std::any_of(log.begin(), log.end(),
                                [&](const std::string& line) { return line.find(aside) != std::string::npos; }))
            << ::testing::PrintToString(log);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, IdentityStateFileAside,
    ::testing::Values(
        AsideRow{"AccountsCutShort", "identity-accounts.json", "{\"accounts\": ["},
        AsideRow{"AccountsNotAList", "identity-accounts.json",
                 R"({"accounts": {"UID": "u1", "email": "kept@example.org", "displayName": "K", "accountType": "Velk_Standard"}})"},
        AsideRow{"AccountLacksAField", "identity-accounts.json",
                 R"({"accounts": [{"UID": "u1", "email": "kept@example.org", "displayName": "K"}]})"},
        AsideRow{"AccountFieldOfAnotherKind", "identity-accounts.json",
                 R"({"accounts": [{"UID": "u1", "email": "kept@example.org", "displayName": 7, "accountType": "Velk_Standard"}]})"},
        AsideRow{"AccountsNotAnObject", "identity-accounts.json", "[]"},
        AsideRow{"SessionsCutShort", "identity-sessions.json", "{\"token\": "},
        AsideRow{"SessionOfAnotherShape", "identity-sessions.json", R"({"token": {"uid": "u1"}})"}),
    [](const auto& info) { return std::string(info.param.name); });

// One owner of a state folder at a time: a second one, the program in another process or another
// instance in this one, is refused with the folder named, who holds it and how to choose another,
// and touches nothing; every account the first made logs in after a restart.
struct SecondOwnerRow {
    // The two rows cover different kinds of rival, another process and another instance in this
    // one. A lock known only to one process would miss the first, and one that lets the same
    // process in twice would miss the second.
    const char* name;
    // Tries to start a second owner of the options' folder: whether it started, and what it said.
    std::function<std::pair<bool, std::string>(const services::Options&)> start;
};

void PrintTo(const SecondOwnerRow& row, std::ostream* out) {
    *out << row.name;
}

class StateFolderOwner : public ::testing::TestWithParam<SecondOwnerRow> {};

TEST_P(StateFolderOwner, ASecondOneIsRefusedAndTheFirstKeepsEveryAccount) {
    ::testing::TempFolder state("identity-owner");
    const auto options = ::testing::withStateIn(services::Options{}, state);
    services::Services first(options);
    ASSERT_TRUE(first.start());
    httplib::Client client("127.0.0.1", first.port());
    // An account made before the rival tries, and another after it, so that a rival which replaced
    // the folder's contents or broke the first instance's writing would lose one of them.
    ASSERT_EQ(signUp(client, "before@example.org", "fresh-password"), 201);

    const auto [started, said] = GetParam().start(options);
    EXPECT_FALSE(started) << said;
    // The process named is this test's own, since the first instance runs in it. That holds for
    // the child program as well: it has to name the holder, not itself.
    for (const auto& part : {options.stateDir.string(), std::string("in use by process ") + std::to_string(::getpid()),
                             std::string("--state")})
        EXPECT_NE(said.find(part), std::string::npos) << part << " not in: " << said;

    // The owner must still be able to write after the refused start.
    ASSERT_EQ(signUp(client, "after@example.org", "fresh-password"), 201);
    // Stopped so that the next instance can own the folder; it then reads both accounts from disk.
    first.stop();
    services::Services again(options);
    ASSERT_TRUE(again.start());
    httplib::Client later("127.0.0.1", again.port());
    for (const char* email : {"before@example.org", "after@example.org"})
        EXPECT_TRUE(logInItems(later, email, "fresh-password")) << email;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, StateFolderOwner,
    ::testing::Values(
        SecondOwnerRow{"TheProgram",
                       [](const services::Options& options) {
                           ::testing::TempFolder out("identity-owner-err");
                           // Bounded: a program that is not refused would serve until stopped.
                           const auto run = ::testing::runChild({"/usr/bin/timeout", "20", VELK_SERVICES_PROGRAM, "--port", "0",
                                                                 "--state", options.stateDir.string()},
                                                                std::filesystem::path(), out.path() / "err");
                           // 124 is what the timeout command answers when it had to end the
                           // program, which means it was serving, so that counts as started just
                           // as a normal end with 0 does. The reason is read from what the child
                           // wrote to its error output.
                           return std::make_pair(run.status == 0 || run.status == 124, fileText(out.path() / "err"));
                       }},
        SecondOwnerRow{"AnotherInstance",
                       [](const services::Options& options) {
                           services::Services second(options);
                           std::string error;
                           // The error text is copied into the pair before the refused instance is
                           // destroyed.
                           const bool started = second.start(&error);
                           return std::make_pair(started, error);
                       }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PasswordRecord, IsSaltedAndChecksOnlyItsOwnPassword) {
    // The same password is recorded twice and the two must differ; equal records would let anyone
    // reading the file see which accounts share a password.
    auto one = services::passwordRecord("sample-newcomer");
    auto two = services::passwordRecord("sample-newcomer");
    ASSERT_TRUE(one && two);
    EXPECT_NE(*one, *two) << "no salt";
    EXPECT_TRUE(services::passwordMatchesRecord(*one, "sample-newcomer"));
    // Differs only in the case of the last letter, so a comparison that folds case or stops early
    // would accept it.
    EXPECT_FALSE(services::passwordMatchesRecord(*one, "sample-newcomeR"));
    EXPECT_FALSE(services::passwordMatchesRecord(*one, ""));
    // Records that must match nothing: an empty one, the bare password, one without its last
    // field, one naming another digest, and one with zero rounds. For the last, "pbkdf2-sha512" is
    // 13 characters with "$" at 13, so the search from 14 finds the "$" after 210000 and the
    // result reads "pbkdf2-sha512$0$...".
    for (const auto& bad : {std::string(), std::string("sample-newcomer"), one->substr(0, one->rfind('$')),
                            "pbkdf2-sha256" + one->substr(one->find('$')), "pbkdf2-sha512$0" + one->substr(one->find('$', 14))})
        EXPECT_FALSE(services::passwordMatchesRecord(bad, "sample-newcomer")) << bad;
}

// A refused display name keeps the settings form (the name as submitted, the signed values,
// Save) with its own reason above it; names are counted in characters, not bytes.
struct DisplayNameRow {
    const char* name;
    // The name as raw bytes, encoded only when it is sent. A std::string takes text that is not
    // valid UTF-8, which one of the rows needs.
    std::string displayName;
    // 302 for a name that is kept and 400 for one that is refused; the test takes a different path
    // for each.
    int status;
    // The reason shown above the form; none for a name that is kept.
    const char* message;
};

void PrintTo(const DisplayNameRow& row, std::ostream* out) {
    *out << row.name;
}

// Adds the parameter through WithParamInterface because the fixture is already a Test;
// TestWithParam would bring in a second one.
class SettingsDisplayName : public IdentityServiceTest, public ::testing::WithParamInterface<DisplayNameRow> {};

// Submits the name once and then follows one of two paths. A kept name is looked for on the page
// opened anew; a refused one is looked for in the form that came back, while the page opened anew
// must still show the old name.
TEST_P(SettingsDisplayName, IsRefusedWithTheFormKept) {
    const auto& row = GetParam();
    auto items = logInItems(*client_, "viewer@example.org", "sample-viewer");
    ASSERT_TRUE(items);
    auto res = saveDisplayName(*client_, *items, row.displayName);
    ASSERT_TRUE(res && *res);
    ASSERT_EQ((*res)->status, row.status) << (*res)->body;
    // Opens the settings page again with the same signed values, which stay usable after a submit.
    // It shows what was stored, whereas the submit's own answer only echoes what was sent.
    auto page = [&] {
        auto opened = client_->Get("/settings/index.html?siteUID=" + (*items)["UID"] + "&UIDSig=" +
                                   form(((*items)["UIDSignature"])) + "&UIDTimestamp=" + (*items)["UIDTimestamp"] +
                                   "&next=app-tovix");
        return opened ? opened->body : std::string();
    };
    if (row.status != 400) {
        EXPECT_NE(page().find("value=\"" + row.displayName + "\""), std::string::npos) << "not kept";
        return;
    }
    const auto& body = (*res)->body;
    // The sentence is searched with its surrounding tags, so it must be the page's error line and
    // the whole of it.
    const auto message = body.find(std::string("<p class=\"error\">") + row.message + "</p>");
    const auto formAt = body.find("<form method=\"post\" action=\"/settings/submit\">");
    ASSERT_NE(message, std::string::npos) << body;
    ASSERT_NE(formAt, std::string::npos) << body;
    EXPECT_LT(message, formAt);
    // From the settings form to the end of the page. The log-out button belongs to a form further
    // down and is still within this part.
    const auto settings = body.substr(formAt);
    for (const auto& part : {"name=\"siteUID\" value=\"" + (*items)["UID"] + "\"", std::string("name=\"UIDSig\""),
                             "name=\"UIDTimestamp\" value=\"" + (*items)["UIDTimestamp"] + "\"",
                             std::string("name=\"next\" value=\"app-tovix\""),
                             std::string("<input name=\"displayName\""), std::string(">Save</button>"),
                             std::string(">Log out</button>")})
        EXPECT_NE(settings.find(part), std::string::npos) << part << "\n" << body;
    // The name comes back exactly as sent, spaces, control characters and malformed bytes
    // included, so that the viewer can correct it instead of typing it again.
    EXPECT_NE(settings.find("<input name=\"displayName\" value=\"" + row.displayName + "\">"), std::string::npos)
        << "not the name as submitted: " << body;
    // Nothing was changed: the page opened again shows the old name.
    EXPECT_NE(page().find("value=\"Sam Viewer\""), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, SettingsDisplayName,
    ::testing::Values(
        DisplayNameRow{"Empty", "", 400, "A display name has 1 to 200 characters."},
        DisplayNameRow{"TwoHundredAndOneLetters", std::string(201, 'x'), 400,
                       "A display name has 1 to 200 characters."},
        DisplayNameRow{"MalformedText", "Sam\xff", 400, "A display name must be UTF-8 text."},
        DisplayNameRow{"EscapeSequence", "Sam\x1b[31m", 400,
                       "A display name cannot hold control characters."},
        DisplayNameRow{"Tab", "Sam\tViewer", 400, "A display name cannot hold control characters."},
        DisplayNameRow{"C1Control", "Sam\u0085", 400, "A display name cannot hold control characters."},
        DisplayNameRow{"OnlySpaces", "   ", 400, "A display name needs at least one visible character."},
        DisplayNameRow{"OnlyInvisibleCharacters", "\u00a0\u200b\u3164\u2060", 400,
                       "A display name needs at least one visible character."},
        // Blank-looking characters of every other kind, each alone.
        DisplayNameRow{"OnlySeparators", "\u2028\u2029\u3000\u202f\u1680", 400,
                       "A display name needs at least one visible character."},
        DisplayNameRow{"OnlyFillers", "\u115f\u1160\uffa0", 400,
                       "A display name needs at least one visible character."},
        DisplayNameRow{"OnlyIgnorableMarksAndTags", "\u034f\ufe0f\U000E0041\u180e", 400,
                       "A display name needs at least one visible character."},
        DisplayNameRow{"OnlyBrailleBlanks", "\u2800\u2800", 400,
                       "A display name needs at least one visible character."},
        DisplayNameRow{"OnlyUnassigned", "\u0378\U00050000", 400,
                       "A display name needs at least one visible character."},
        DisplayNameRow{"OnlyNonCharacters", "\ufdd0\uffff\U0010FFFF", 400,
                       "A display name needs at least one visible character."},
        // Private use, in each of its three areas: no glyph of its own.
        DisplayNameRow{"OnlyPrivateUse", "\ue000\ue000\ue000", 400,
                       "A display name needs at least one visible character."},
        DisplayNameRow{"OnlySupplementaryPrivateUse", "\U000F0000\U000F0000\U000F0000", 400,
                       "A display name needs at least one visible character."},
        DisplayNameRow{"OnlyPrivateUseAtPlaneEnd", "\U0010FFFD\U0010FFFD\U0010FFFD", 400,
                       "A display name needs at least one visible character."},
        DisplayNameRow{"PrivateUseAmongBlanks", " \ue000\u200b\U000F0000\u3000\U0010FFFD ", 400,
                       "A display name needs at least one visible character."},
        DisplayNameRow{"PrivateUseBesideALetter", "\ue000S\U0010FFFD", 302, nullptr},
        DisplayNameRow{"BrailleBlankBesideADot", "\u2800\u2801", 302, nullptr},
        DisplayNameRow{"TwoHundredLetters", std::string(200, 'x'), 302, nullptr},
        DisplayNameRow{"SpacesAround", " Sam ", 302, nullptr},
        DisplayNameRow{"JoinedEmoji", "Sam \U0001F469\u200D\U0001F4BB", 302, nullptr},
        // 600 bytes, 200 characters
        DisplayNameRow{"TwoHundredCharactersOfThreeBytes",
                       [] {
                           // U+540D takes three bytes in UTF-8, so 200 of them are 600 bytes. A
                           // limit counted in bytes would refuse this name; counted in characters
                           // it is just within 200.
                           std::string name;
                           for (int i = 0; i < 200; ++i)
                               name += "\u540d";
                           return name;
                       }(),
                       302, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// One mailbox, one account, on every page: an address is compared case-folded and composed, so a
// sign-up for another spelling of a mailbox that has an account is refused and a log-in in that
// spelling finds the account. An address holding a character that shows nothing (a space or
// separator of any kind, a control, format or default-ignorable character, an unassigned or
// non-character) or a private-use one is no address: sign-up and forgot-password refuse it with
// the form kept (the address as submitted, the page set), no account is made of it, and a log-in
// with it finds none.
struct MailboxHolder {
    // Null means that nobody has the mailbox, and the test then skips what it checks about a
    // holder.
    const char* email = nullptr;
    const char* password = nullptr;
    // Signed up in this spelling before the row's sign-up; else a sample account.
    bool signedUp = false;
};

// A sample account is there from the start, so it is not signed up; only its UID is looked up for
// the later comparison.
const MailboxHolder kSampleFamily{"family@example.org", "sample-family", false};

// The password differs from the one the row's sign-up uses, so a later log-in shows whose account
// was opened.
MailboxHolder signedUpAs(const char* email) {
    return {email, "first-password", true};
}

struct AddressRow {
    const char* name;
    // A std::string because one row holds a NUL in the middle and gives its length: "sam", NUL,
    // "x", "@" and "example.org" are 3 + 1 + 1 + 1 + 11 = 17 bytes.
    std::string email;
    // The sign-up's status, and the reason above the form it shows again (none: 201).
    int status;
    // Null only for rows that expect 201; the test puts it into the text it searches for whenever
    // the sign-up is refused.
    const char* message;
    // Who has the mailbox already; nobody by default.
    MailboxHolder holder = {};
};

void PrintTo(const AddressRow& row, std::ostream* out) {
    *out << row.name;
}

class SignUpAddress : public IdentityServiceTest, public ::testing::WithParamInterface<AddressRow> {
protected:
    // One helper for the sign-up, log-in and forgot-password screens, which share an address and
    // differ in "screen". Everything typed is encoded, so control characters and NUL reach the
    // services as the row has them.
    httplib::Result submit(const std::string& screen, const std::string& email, const std::string& password) {
        return client_->Post("/account/submit",
                             "screen=" + screen + "&next=app-tovix&email=" + form(email) +
                                 "&password=" + form(password),
                             "application/x-www-form-urlencoded");
    }
};

// Sends one address through three screens in turn: the sign-up, the log-in and forgot-password.
// The three have to agree on whether it is an address at all and on whose mailbox it names.
TEST_P(SignUpAddress, IsRefusedWithItsReasonOrMakesAnAccount) {
    const auto& row = GetParam();
    const auto& holder = row.holder;
    if (holder.signedUp) {
        ASSERT_EQ(signUp(*client_, holder.email, holder.password), 201);
    }
    std::string holderUID;
    if (holder.email) {
        // Logged in with the holder's own spelling, before the row's sign-up. The UID is compared
        // later with the one reached through the row's spelling.
        auto items = logInItems(*client_, holder.email, holder.password);
        ASSERT_TRUE(items);
        holderUID = (*items)["UID"];
    }

    auto res = submit("signup", row.email, "long-enough");
    ASSERT_TRUE(res);
    ASSERT_EQ(res->status, row.status) << res->body;
    if (row.status != 201) {
        // The page must show the row's own reason, in its error line and above the form, so a
        // refusal with the wrong sentence fails even when the status is right.
        const auto message = res->body.find(std::string("<p class=\"error\">") + row.message + "</p>");
        const auto formAt = res->body.find("<form method=\"post\" action=\"/account/submit\">");
        ASSERT_NE(message, std::string::npos) << res->body;
        EXPECT_LT(message, formAt);
        // A held address is offered the log-in instead.
        EXPECT_NE(res->body.find(row.status == 409 ? "value=\"login\"" : "value=\"signup\""),
                  std::string::npos)
            << res->body;
        EXPECT_NE(res->body.find("<input name=\"email\" type=\"email\" value=\"" + row.email + "\">"),
                  std::string::npos)
            << res->body;
    }

    // The sign-up's password opens only an account it made; the holder's opens the holder's.
    auto mine = submit("login", row.email, "long-enough");
    ASSERT_TRUE(mine);
    // After a refused sign-up its password must open nothing, even where the mailbox has an
    // account, which shows that the holder's password was not replaced. 401 with one common
    // sentence does not tell whether the address or the password was wrong.
    EXPECT_EQ(mine->status, row.status == 201 ? 302 : 401) << mine->body;
    if (mine->status == 401) {
        EXPECT_NE(mine->body.find("<p class=\"error\">The e-mail address or the password is not right.</p>"),
                  std::string::npos)
            << mine->body;
    }
    if (holder.email) {
        auto theirs = logInItems(*client_, row.email, holder.password);
        ASSERT_TRUE(theirs) << "the holder's account is not found in this spelling";
        EXPECT_EQ((*theirs)["UID"], holderUID);
    }

    // Forgot-password says the same of every address, and refuses what is no address.
    auto forgot = submit("forgot-password", row.email, "");
    ASSERT_TRUE(forgot);
    // Decided by the sign-up's status: 400 means that the text is no address, and this screen must
    // say so too. 201 and 409 are both addresses and get the same answer here.
    if (row.status == 400) {
        EXPECT_EQ(forgot->status, 400) << forgot->body;
        EXPECT_NE(forgot->body.find("<p class=\"error\">Enter the e-mail address of your account.</p>"),
                  std::string::npos)
            << forgot->body;
        // The form shown again must still be the forgot-password one, so the corrected address
        // goes to the same screen.
        EXPECT_NE(forgot->body.find("value=\"forgot-password\""), std::string::npos) << forgot->body;
    } else {
        EXPECT_EQ(forgot->status, 200) << forgot->body;
        // Worded with "If", and repeating the address as typed, so the sentence does not say
        // whether an account exists.
        EXPECT_NE(
            forgot->body.find("<p>If " + row.email +
                              " has a Velk Account, a link to choose a new password is on its way.</p>"),
            std::string::npos)
            << forgot->body;
    }
}

// Shared by the rows so that the wording is written once; it has to match the page's sentence to
// the letter.
constexpr const char* kNoAddress = "Enter a valid e-mail address.";
constexpr const char* kHeld = "This e-mail address already has an account: log in.";

// An address with one character put in its local part: "sam<c>@example.org".
std::string samWith(const char* c) {
    return std::string("sam") + c + "@example.org";
}

// The length rows sit on either side of the limit: "@example.org" is 12 bytes, so 240 letters give
// 252, within 254, and 243 give 255, one too many. Rows with a holder use 409 where the spelling
// is a proper address and 400 where it is none, whoever has the mailbox.
INSTANTIATE_TEST_SUITE_P(
    Rows, SignUpAddress,
    ::testing::Values(AddressRow{"EscapeSequence", "sam\x1b[31m@example.org", 400, kNoAddress},
                      AddressRow{"RightToLeftOverride", samWith("\u202e"), 400, kNoAddress},
                      AddressRow{"ZeroWidthSpace", samWith("\u200b"), 400, kNoAddress},
                      AddressRow{"Nul", std::string("sam\0x@example.org", 17), 400, kNoAddress},
                      AddressRow{"Delete", "sam\x7f@example.org", 400, kNoAddress},
                      AddressRow{"NoAt", "sam.example.org", 400, kNoAddress},
                      // A domain is labels parted by single dots: one at an end or a doubled one
                      // is no domain, and a trailing one spells a held mailbox a second way.
                      AddressRow{"DomainEndsInADot", "sam@example.org.", 400, kNoAddress},
                      AddressRow{"HeldDomainEndsInADot", "dot@example.org.", 400, kNoAddress,
                                 signedUpAs("dot@example.org")},
                      AddressRow{"SampleFamilyDomainEndsInADot", "family@example.org.", 400, kNoAddress,
                                 kSampleFamily},
                      AddressRow{"DomainBeginsWithADot", "sam@.example.org", 400, kNoAddress},
                      AddressRow{"DomainHoldsTwoDots", "sam@example..org", 400, kNoAddress},
                      AddressRow{"DomainOnlyADot", "sam@.", 400, kNoAddress},
                      AddressRow{"DomainOnlyDots", "sam@...", 400, kNoAddress},
                      AddressRow{"NoDomain", "sam@", 400, kNoAddress},
                      AddressRow{"DomainWithoutADot", "sam@example", 400, kNoAddress},
                      AddressRow{"DottedDomain", "sam@mail.example.org", 201, nullptr},
                      // The local part is the mailbox host's: its dots are taken as they are.
                      AddressRow{"DotsInLocalPart", "sam.viewer@example.org", 201, nullptr},
                      AddressRow{"LocalPartEndsInADot", "sam.@example.org", 201, nullptr},
                      AddressRow{"LocalPartBeginsWithADot", ".sam@example.org", 201, nullptr},
                      AddressRow{"LocalPartHoldsTwoDots", "sam..viewer@example.org", 201, nullptr},
                      AddressRow{"Plain", "sam@example.org", 201, nullptr},
                      AddressRow{"OtherScript", "\u540d\u524d@example.org", 201, nullptr},
                      // The sample family's mailbox in other cases.
                      AddressRow{"FamilyInCapitals", "FAMILY@EXAMPLE.ORG", 409, kHeld, kSampleFamily},
                      AddressRow{"FamilyMixedCase", "family@EXAMPLE.org", 409, kHeld, kSampleFamily},
                      AddressRow{"FamilyTitleCase", "Family@Example.Org", 409, kHeld, kSampleFamily},
                      // Full case folding: the sharp s is "ss".
                      AddressRow{"SharpSInCapitals", "STRASSE@example.org", 409, kHeld,
                                 signedUpAs("stra\u00dfe@example.org")},
                      // Composed and decomposed, both ways round, and with capitals.
                      AddressRow{"DecomposedOfComposed", "zoe\u0301@example.org", 409, kHeld,
                                 signedUpAs("zo\u00e9@example.org")},
                      AddressRow{"ComposedOfDecomposed", "zo\u00e9@example.org", 409, kHeld,
                                 signedUpAs("zoe\u0301@example.org")},
                      AddressRow{"ComposedCapitalOfDecomposed", "ZO\u00c9@example.org", 409, kHeld,
                                 signedUpAs("zoe\u0301@example.org")},
                      // Each space and separator class.
                      AddressRow{"Space", samWith(" "), 400, kNoAddress},
                      AddressRow{"Tab", samWith("\t"), 400, kNoAddress},
                      AddressRow{"NextLine", samWith("\u0085"), 400, kNoAddress},
                      AddressRow{"NoBreakSpace", samWith("\u00a0"), 400, kNoAddress},
                      AddressRow{"NarrowNoBreakSpace", samWith("\u202f"), 400, kNoAddress},
                      AddressRow{"EnSpace", samWith("\u2002"), 400, kNoAddress},
                      AddressRow{"OghamSpace", samWith("\u1680"), 400, kNoAddress},
                      AddressRow{"IdeographicSpace", samWith("\u3000"), 400, kNoAddress},
                      AddressRow{"LineSeparator", samWith("\u2028"), 400, kNoAddress},
                      AddressRow{"ParagraphSeparator", samWith("\u2029"), 400, kNoAddress},
                      AddressRow{"BrailleBlank", samWith("\u2800"), 400, kNoAddress},
                      // Default-ignorables: format characters, marks and letters alike.
                      AddressRow{"ZeroWidthJoiner", samWith("\u200d"), 400, kNoAddress},
                      AddressRow{"WordJoiner", samWith("\u2060"), 400, kNoAddress},
                      AddressRow{"SoftHyphen", samWith("\u00ad"), 400, kNoAddress},
                      AddressRow{"CombiningGraphemeJoiner", samWith("\u034f"), 400, kNoAddress},
                      AddressRow{"VariationSelector", samWith("\ufe0f"), 400, kNoAddress},
                      AddressRow{"HangulFiller", samWith("\u3164"), 400, kNoAddress},
                      AddressRow{"HangulChoseongFiller", samWith("\u115f"), 400, kNoAddress},
                      AddressRow{"HangulJungseongFiller", samWith("\u1160"), 400, kNoAddress},
                      AddressRow{"HalfwidthHangulFiller", samWith("\uffa0"), 400, kNoAddress},
                      AddressRow{"TagLetter", samWith("\U000E0041"), 400, kNoAddress},
                      // Unassigned, non-characters and private use.
                      AddressRow{"Unassigned", samWith("\u0378"), 400, kNoAddress},
                      AddressRow{"UnassignedPlane", samWith("\U00050000"), 400, kNoAddress},
                      AddressRow{"NonCharacter", samWith("\ufdd0"), 400, kNoAddress},
                      AddressRow{"NonCharacterAtPlaneEnd", samWith("\U0010FFFF"), 400, kNoAddress},
                      AddressRow{"PrivateUse", samWith("\ue000"), 400, kNoAddress},
                      AddressRow{"SupplementaryPrivateUse", samWith("\U000F0000"), 400, kNoAddress},
                      // A long local part makes an account (its display name is cut, below); past 254
                      // bytes in all the address is refused.
                      AddressRow{"LongLocalPart", std::string(240, 'x') + "@example.org", 201, nullptr},
                      AddressRow{"TooLong", std::string(243, 'x') + "@example.org", 400, kNoAddress}),
    [](const auto& info) { return std::string(info.param.name); });

// The display name sign-up makes of the address's local part is one the settings page takes: cut
// to its 200 characters, counted as it counts them (a letter and its accent are one).
struct MadeNameRow {
    const char* name;
    std::string localPart;
    // What the settings page must show, equal to localPart unless that is longer than 200
    // characters.
    std::string displayName;
};

void PrintTo(const MadeNameRow& row, std::ostream* out) {
    *out << row.name;
}

// Needed for text of more than one byte per letter, as the std::string constructor can repeat only
// a single char.
std::string repeated(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i)
        out += text;
    return out;
}

class SignUpDisplayName : public IdentityServiceTest, public ::testing::WithParamInterface<MadeNameRow> {};

// Checks the name at both ends: the page must show it cut as expected, and saving it unchanged
// must be accepted. If sign-up and the settings page counted differently, a viewer could not save
// the settings without first changing a name they never chose.
TEST_P(SignUpDisplayName, IsCutToTheSettingsPagesLimit) {
    const auto& row = GetParam();
    const auto email = row.localPart + "@example.org";
    ASSERT_EQ(signUp(*client_, email, "long-enough"), 201);
    auto items = logInItems(*client_, email, "long-enough");
    ASSERT_TRUE(items);
    auto opened = client_->Get("/settings/index.html?siteUID=" + (*items)["UID"] +
                               "&UIDSig=" + form((*items)["UIDSignature"]) +
                               "&UIDTimestamp=" + (*items)["UIDTimestamp"] + "&next=app-tovix");
    ASSERT_TRUE(opened);
    // Closed by the quotation mark, so a name that is longer or shorter than expected does not
    // match.
    EXPECT_NE(opened->body.find("<input name=\"displayName\" value=\"" + row.displayName + "\">"),
              std::string::npos)
        << opened->body;
    // Saved again as it is, the settings page takes it.
    auto saved = saveDisplayName(*client_, *items, row.displayName);
    ASSERT_TRUE(saved && *saved);
    EXPECT_EQ((*saved)->status, 302) << (*saved)->body;
}

// The accent row has 199 letters, then "e" with U+0301 as the 200th character, then "yz". Cutting
// by code points would stop between the "e" and its accent; the expected name keeps both and drops
// only "yz". 80 letters of three bytes are 240 bytes, and with the domain 252, still an address
// that is accepted.
INSTANTIATE_TEST_SUITE_P(
    Rows, SignUpDisplayName,
    ::testing::Values(
        MadeNameRow{"Short", "sam", "sam"},
        MadeNameRow{"TwoHundredLetters", std::string(200, 'x'), std::string(200, 'x')},
        MadeNameRow{"TwoHundredFortyLetters", std::string(240, 'x'), std::string(200, 'x')},
        // The 200th character is "e" and its accent: both stay.
        MadeNameRow{"AccentAtTheCut", std::string(199, 'x') + "e\u0301yz", std::string(199, 'x') + "e\u0301"},
        // 240 bytes, 80 characters: nothing is cut.
        MadeNameRow{"EightyLettersOfThreeBytes", repeated("\u540d", 80), repeated("\u540d", 80)}),
    [](const auto& info) { return std::string(info.param.name); });

// Accounts an older run made for one mailbox in several spellings (it compared addresses byte for
// byte, and took a domain's trailing dot) are all kept: each logs in with its own password, in its
// own spelling or another; the spelling typed picks its own account when two share a password;
// the mailbox takes no further sign-up; and the file keeps every address as written, also once an
// account is changed.
TEST(IdentityOlderAccounts, TwoAccountsOfOneMailboxEachLogInWithTheirOwnPassword) {
    // One account as the older file holds it, with the password in clear here only so that the
    // test can make its record and log in.
    struct Kept {
        const char* uid;
        std::string email;
        const char* password;
    };
    const Kept kept[] = {
        // Beside the sample's family@example.org, which the file does not hold.
        {"older-family", "FAMILY@EXAMPLE.ORG", "older-family-password"},
        {"older-composed", "zo\u00e9@example.org", "composed-password"},
        {"older-decomposed", "zoe\u0301@example.org", "decomposed-password"},
        {"older-twin", "twin@example.org", "twin-password"},
        {"older-twin-capital", "Twin@Example.org", "twin-password"},
        {"older-trailing-dot", "dot@example.org.", "trailing-dot-password"},
    };
    ::testing::TempFolder state("identity-older");
    const auto options = ::testing::withStateIn(services::Options{}, state);
    // The file has to lie there before the services start for the first time, as if an earlier run
    // had left it.
    std::filesystem::create_directories(options.stateDir);
    const auto file = options.stateDir / "identity-accounts.json";
    {
        std::string text = "{\"accounts\": [";
        // By reference, because the comma is decided by comparing the element's address with the
        // start of the array; a copy would never be the first element.
        for (const auto& k : kept) {
            // Made by the services' own function, so the records have the current form. Only the
            // spellings of the addresses are out of the ordinary.
            auto record = services::passwordRecord(k.password);
            ASSERT_TRUE(record);
            // Written by hand in the shape the services read. The e-mails and names hold nothing
            // that JSON would have to escape.
            text += std::string(&k == kept ? "" : ",") + "\n{\"UID\": \"" + k.uid + "\", \"email\": \"" +
                    k.email + "\", \"passwordHash\": \"" + *record +
                    "\", \"displayName\": \"Older\", \"accountType\": \"Velk_Standard\", \"needsReconsent\": "
                    "true}";
        }
        std::ofstream(file) << text << "\n]}\n";
    }
    // Read back right after writing, to be compared byte for byte once the services have loaded
    // the file and refused some sign-ups.
    const auto original = fileText(file);

    struct LogInRow {
        const char* name;
        std::string email;
        const char* password;
        // The account it opens; none: refused.
        const char* uid;
    };
    const LogInRow rows[] = {
        {"SampleFamilyAsWritten", "family@example.org", "sample-family", "0a1b2c3d4e5f60718293a4b5c6d7e8f9"},
        {"OlderFamilyAsWritten", "FAMILY@EXAMPLE.ORG", "older-family-password", "older-family"},
        {"SampleFamilyInTheOlderSpelling", "FAMILY@EXAMPLE.ORG", "sample-family",
         "0a1b2c3d4e5f60718293a4b5c6d7e8f9"},
        {"OlderFamilyInAThirdSpelling", "Family@example.org", "older-family-password", "older-family"},
        {"ComposedAsWritten", "zo\u00e9@example.org", "composed-password", "older-composed"},
        {"DecomposedAsWritten", "zoe\u0301@example.org", "decomposed-password", "older-decomposed"},
        {"DecomposedInTheComposedSpelling", "zo\u00e9@example.org", "decomposed-password",
         "older-decomposed"},
        {"ComposedInCapitals", "ZO\u00c9@EXAMPLE.ORG", "composed-password", "older-composed"},
        {"TwinAsWritten", "twin@example.org", "twin-password", "older-twin"},
        {"OtherTwinAsWritten", "Twin@Example.org", "twin-password", "older-twin-capital"},
        {"TrailingDotAsWritten", "dot@example.org.", "trailing-dot-password", "older-trailing-dot"},
        {"TrailingDotWithoutIt", "dot@example.org", "trailing-dot-password", "older-trailing-dot"},
        {"TrailingDotInCapitals", "DOT@EXAMPLE.ORG.", "trailing-dot-password", "older-trailing-dot"},
        {"TrailingDotWrongPassword", "dot@example.org.", "not-the-password", nullptr},
        {"WrongPassword", "ZOE\u0301@example.org", "not-the-password", nullptr},
    };
    // Used on both instances, so the log-ins have to come out the same before the file is
    // rewritten and after it.
    const auto logInEach = [&](httplib::Client& client) {
        for (const auto& row : rows) {
            SCOPED_TRACE(row.name);
            auto items = logInItems(client, row.email, row.password);
            // A row without a uid must be refused; the others must reach that very account, since
            // a log-in into the wrong one of two accounts would also give items.
            if (!row.uid) {
                EXPECT_FALSE(items);
                continue;
            }
            ASSERT_TRUE(items);
            EXPECT_EQ((*items)["UID"], row.uid);
        }
    };
    {
        services::Services services(options);
        ASSERT_TRUE(services.start());
        httplib::Client client("127.0.0.1", services.port());
        // Checking a password derives a key, and a mailbox with more than one account may need
        // that more than once for a single log-in.
        client.set_read_timeout(std::chrono::seconds(60));
        logInEach(client);
        for (const char* email :
             {"family@Example.org", "ZOE\u0301@example.org", "TWIN@example.org", "dot@example.org"})
            EXPECT_EQ(signUp(client, email, "long-enough"), 409) << email;
        // The older spelling itself is no address a sign-up takes now.
        EXPECT_EQ(signUp(client, "dot@example.org.", "long-enough"), 400);
        // Reached after all the log-ins and refused sign-ups, so none of these may write. The file
        // changes for the first time with the consent below.
        EXPECT_EQ(fileText(file), original) << "loading or a refusal rewrote the file";
        // A consent given in another spelling changes that account only.
        EXPECT_EQ(consent(client, "ZO\u00c9@example.org", "decomposed-password"), 302);
    }
    const auto document = platform::json::parseAnyValue(fileText(file));
    ASSERT_TRUE(document && document.value().mapPtr());
    const auto* list = document.value().mapPtr()->find("accounts");
    ASSERT_TRUE(list && list->listPtr());
    // The count stays at the six accounts that were written: rewriting neither merges the
    // spellings of a mailbox nor adds the sample accounts.
    ASSERT_EQ(list->listPtr()->size(), std::size(kept)) << fileText(file);
    for (std::size_t i = 0; i < std::size(kept); ++i) {
        // Compared by position, so the order of the file is kept as well as its contents.
        const auto& record = *(*list->listPtr())[i].mapPtr();
        SCOPED_TRACE(kept[i].uid);
        EXPECT_EQ(record["UID"].asString(), kept[i].uid);
        EXPECT_EQ(record["email"].asString(), kept[i].email) << "not kept as written";
        // All six began with consent owed. Only older-decomposed gave it, so it must now read
        // false and the other five true.
        EXPECT_EQ(record["needsReconsent"].asBool(), std::string(kept[i].uid) != "older-decomposed");
    }

    services::Services again(options);
    ASSERT_TRUE(again.start());
    httplib::Client client("127.0.0.1", again.port());
    client.set_read_timeout(std::chrono::seconds(60));
    // The same log-ins against the rewritten file, which shows that the password records and the
    // spellings survived the change of one account.
    logInEach(client);
}

} // namespace
