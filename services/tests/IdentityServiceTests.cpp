// The identity service answered through the app's own identity library and account record.
#include <filesystem>
#include <future>

#include <gtest/gtest.h>
#include <httplib.h>

#include "platform/core/Url.hpp"
#include "platform/core/Uuid.hpp"
#include "platform/store/SecureStore.hpp"
#include "platform/vendor/identity/Identity.hpp"
#include "profile-component/ProfilesUser.hpp"
#include "services/src/Services.hpp"
#include "testing/ProcessWide.hpp"
#include "testing/TempFolder.hpp"

namespace {

using platform::identity::Identity;

struct Answer {
    std::optional<platform::identity::IdentityResponse> response;
    std::optional<platform::Error> error;
};

class IdentityServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(services_.start());
        folder_ = std::filesystem::temp_directory_path() / ("identity-service-" + platform::makeUuidString());
        identityURL_.emplace(testing::scopedIdentityService(services_.baseURL() + "/identity"));
        identity_ = Identity::create(platform::store::SecureStore::openFile(folder_ / "secrets"));
        identity_->initialize("site-key", "local");
        client_ = std::make_unique<httplib::Client>("127.0.0.1", services_.port());
    }
    void TearDown() override {
        identityURL_.reset();
        std::filesystem::remove_all(folder_);
    }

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
        auto res = client_->Post("/account/submit",
                                 "screen=login&next=app-tovix&email=" +
                                     platform::percentEncode(email, platform::UrlCharacterSet::unreserved) +
                                     "&password=" + password,
                                 "application/x-www-form-urlencoded");
        if (!res || res->status != 302)
            return std::nullopt;
        return platform::Url::parse(res->get_header_value("Location"));
    }

    std::string item(const platform::Url& url, const std::string& name) {
        auto components = platform::UrlComponents::fromUrl(url, true);
        for (const auto& i : components->queryItems().value_or(std::vector<platform::UrlQueryItem>{}))
            if (i.name == name)
                return i.value.value_or("");
        return {};
    }

    ::testing::TempFolder state_{"velk-services"};
    services::Services services_{::testing::withStateIn(services::Options{}, state_)};
    std::filesystem::path folder_;
    std::optional<testing::ScopedAddress> identityURL_;
    std::shared_ptr<Identity> identity_;
    std::unique_ptr<httplib::Client> client_;
};

TEST_F(IdentityServiceTest, LogInThroughThePageThenActForTheSession) {
    auto handBack = logIn("viewer@example.org", "sample-viewer");
    ASSERT_TRUE(handBack);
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
    identity_->setSession({(*info->mapPtr())["sessionToken"].asString().value(),
                           (*info->mapPtr())["sessionSecret"].asString().value()});

    auto account = call("accounts.getAccountInfo");
    ASSERT_TRUE(account.response);
    auto user = profiles::ProfilesUser::fromGigyaResponse(account.response->json());
    ASSERT_TRUE(user);
    EXPECT_EQ(user->userEmail(), "viewer@example.org");
    EXPECT_EQ(user->userState()->name, "New South Wales");

    auto token = call("accounts.getJWT");
    ASSERT_TRUE(token.response);
    EXPECT_EQ(token.response->value("id_token")->asString()->find('.') != std::string::npos, true);

    auto consent = call("accounts.verifyLogin");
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
    for (char ch : user->userUIDSignature())
        asTheAppSends += ch == '+' ? std::string("%2B") : ch == '/' ? std::string("%2F") : std::string(1, ch);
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
    EXPECT_EQ(handedBack->get_header_value("Location"), "tovix://velkprofiles?from=logout");

    auto logout = call("accounts.logout");
    EXPECT_FALSE(logout.error);
    auto after = call("accounts.getAccountInfo");
    ASSERT_TRUE(after.error);
    EXPECT_EQ(after.error->code(), platform::identity::kUnauthorized);
}

// The sample family account (whose sub-profiles the user-data service holds) logs in too.
TEST_F(IdentityServiceTest, TheSampleFamilyAccountLogsIn) {
    auto handBack = logIn("family@example.org", "sample-family");
    ASSERT_TRUE(handBack);
    EXPECT_EQ(item(*handBack, "UID"), "0a1b2c3d4e5f60718293a4b5c6d7e8f9");
    auto login = call("accounts.notifyLogin", {{"siteUID", item(*handBack, "UID")},
                                               {"UIDSig", item(*handBack, "UIDSignature")},
                                               {"UIDTimestamp", item(*handBack, "UIDTimestamp")}});
    ASSERT_TRUE(login.response);
    ASSERT_FALSE(login.error) << login.error->localizedDescription();
    EXPECT_FALSE(logIn("family@example.org", "sample-viewer"));
}

TEST_F(IdentityServiceTest, RefusalsGetClearAnswers) {
    EXPECT_FALSE(logIn("viewer@example.org", "wrong"));
    EXPECT_EQ(client_
                  ->Post("/account/submit", "screen=login&next=app-other&email=a&password=b",
                         "application/x-www-form-urlencoded")
                  ->status,
              400);
    auto forged =
        call("accounts.notifyLogin",
             {{"siteUID", "a1b2c3d4e5f60718293a4b5c6d7e8f90"}, {"UIDSig", "forged"}, {"UIDTimestamp", "1"}});
    ASSERT_TRUE(forged.error);
    EXPECT_EQ(forged.error->code(), 403042);

    identity_->setSession({"made-up", "secret"});
    auto unknown = call("accounts.getAccountInfo");
    ASSERT_TRUE(unknown.error);
    EXPECT_EQ(unknown.error->code(), platform::identity::kUnauthorized);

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
    auto info = *login.response->value("sessionInfo")->mapPtr();
    identity_->setSession(
        {info["sessionToken"].asString().value(), info["sessionSecret"].asString().value()});
    auto consent = call("accounts.verifyLogin");
    ASSERT_TRUE(consent.response);
    EXPECT_EQ(consent.response->value("errorCode")->asInt(), platform::identity::kReconsentRequired);
    EXPECT_EQ(consent.response->value("statusReason")->asString(), "Partial Content");
}

// A signed-up account must consent before anything else: its first sign-in is answered 206001;
// an address that has an account, or a short password, is refused with the form again.
TEST_F(IdentityServiceTest, ASignedUpAccountMustConsent) {
    auto signUp = [&](const std::string& email, const std::string& password) {
        return client_->Post("/account/submit",
                             "screen=signup&next=app-tovix&email=" +
                                 platform::percentEncode(email, platform::UrlCharacterSet::unreserved) + "&password=" + password,
                             "application/x-www-form-urlencoded");
    };
    EXPECT_EQ(signUp("viewer@example.org", "long-enough")->status, 409);
    EXPECT_EQ(signUp("fresh@example.org", "short")->status, 400);
    ASSERT_EQ(signUp("fresh@example.org", "long-enough")->status, 201);
    auto handBack = logIn("fresh@example.org", "long-enough");
    ASSERT_TRUE(handBack);
    auto login = call("accounts.notifyLogin", {{"siteUID", item(*handBack, "UID")},
                                               {"UIDSig", item(*handBack, "UIDSignature")},
                                               {"UIDTimestamp", item(*handBack, "UIDTimestamp")}});
    ASSERT_TRUE(login.response);
    auto info = *login.response->value("sessionInfo")->mapPtr();
    identity_->setSession({info["sessionToken"].asString().value(), info["sessionSecret"].asString().value()});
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
    const auto folder = std::filesystem::temp_directory_path() / ("identity-restart-" + platform::makeUuidString());
    services::Options options;
    options.stateDir = folder / "services";
    auto identityURL = testing::scopedIdentityService(std::nullopt);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.email);
        auto identity = Identity::create(platform::store::SecureStore::openFile(folder / row.email));
        identity->initialize("site-key", "local");
        auto call = [&](const std::string& method, platform::AnyMap parameters = {}) {
            std::promise<Answer> done;
            auto request = identity->request(method);
            request->parameters = std::move(parameters);
            request->send([&](auto response, auto error) { done.set_value({std::move(response), std::move(error)}); });
            auto future = done.get_future();
            EXPECT_EQ(future.wait_for(std::chrono::seconds(20)), std::future_status::ready);
            return future.get();
        };
        platform::identity::IdentitySession session;
        auto verify = [&](services::Services& services) {
            identityURL.set(services.baseURL() + "/identity");
            return call("accounts.verifyLogin");
        };
        {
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
            EXPECT_EQ(verify(first).response->value("errorCode")->asInt(), row.code);
        }
        {
            services::Services second(options);
            ASSERT_TRUE(second.start());
            auto consent = verify(second);
            ASSERT_TRUE(consent.response);
            EXPECT_EQ(consent.response->value("errorCode")->asInt(), row.code)
                << consent.response->value("errorMessage").value_or(platform::AnyValue()).asString().value_or("");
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

} // namespace
