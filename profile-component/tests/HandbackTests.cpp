/*
 * Tests how the service takes addresses that come back to the app: custom-scheme hand-backs from
 * the hosted pages, and web links from e-mails. The hand-back tests mostly open a page, offer an
 * address and then compare the result, the posted notifications, the requests the scripted server
 * saw and what is left in the stores. Parameterised suites run the same steps against a full disk
 * and against failing server answers. The last fixture checks the search for the topmost screen,
 * on which a page can be presented.
 */
#include "profile-component/tests/ProfilesServiceTestSupport.hpp"

#include "profile-component/Constants.hpp"
#include "profile-component/ProfilesSettings.hpp"

#include "platform/dispatch/Dispatch.hpp"
#include "platform/store/WriteFaults.hpp"
#include "platform/ui/Application.hpp"
#include "platform/ui/NavigationController.hpp"
#include "platform/ui/TabBarController.hpp"
#include "platform/ui/Window.hpp"

using namespace profiles;
using namespace profiles::test;
using platform::Url;
using platform::browser::DismissButtonStyle;
using platform::browser::Screen;
using platform::ui::NavigationController;
using platform::ui::TabBarController;
using platform::ui::ViewController;

namespace {

// Starts each test with a working log-in: both the session answer and the account answer succeed.
// A test for a failure replaces just the answer it is about.
class Handback : public ProfilesServiceTest {
protected:
    void SetUp() override {
        ProfilesServiceTest::SetUp();
        answer("accounts.notifyLogin", 200,
               R"({"errorCode":0,"sessionInfo":{"sessionToken":"new-tok","sessionSecret":"new-sec"}})");
        answer("accounts.getAccountInfo", 200, kAccountAnswer);
    }

    // The address is the same for each page set, so only the screen argument, kept as fromScreen,
    // tells the pages apart. The empty token makes launchWebview leave the query as it is.
    void open(ScreenSet screen) {
        service_->profileWebView->launchWebview(screen_,
                                                *Url::parse("https://login.example:8443/account/index.html"),
                                                screen, "", std::nullopt, std::nullopt);
    }

    // Offers the address; when taken, waits for the completion and notes whether the browser
    // was gone by then.
    std::optional<HandbackResult> offer(const std::string& address) {
        // The completion writes to these locals by reference, so a taken hand-back has to finish
        // before this method returns. The flag is atomic because the wait polls it.
        std::atomic<bool> done{false};
        std::optional<HandbackResult> result;
        bool browserGone = false;
        bool taken = service_->handle(Url::parse(address), {}, [&](HandbackResult r) {
            // Sampled inside the completion, not after the wait, because the order is what
            // matters: the browser must already be gone when the app is told the result.
            browserGone =
                service_->profileWebView->safariVC == nullptr && !screen_->presentedViewController();
            result = std::move(r);
            done = true;
        });
        // An empty return means the address was refused. A hand-back that was taken but failed
        // comes back as a result holding an error, so callers check two levels.
        if (!taken)
            return std::nullopt;
        // The non-fatal form is needed here, as the fatal assertions only work in functions that
        // return void.
        EXPECT_TRUE(::testing::MainQueuePump::runUntil([&] { return done.load(); })) << address;
        EXPECT_TRUE(browserGone);
        return result;
    }

    std::shared_ptr<Screen> screen_ = Screen::create();
};

TEST_F(Handback, ALoginHandbackInstallsAndStoresTheSessionAndReadsTheAccount) {
    auto updates = countPosts(VelkProfilesAccountUpdate);
    // The account answer comes on a network thread; its observers still hear it on main.
    auto offMain = std::make_shared<std::atomic<int>>(0);
    // The counter is captured by value as a shared pointer, so it stays valid for as long as the
    // observer exists.
    tokens_.push_back(center_->addObserver(VelkProfilesAccountUpdate, [offMain](const auto&) {
        if (!platform::dispatch::isMainThread())
            ++*offMain;
    }));
    open(ScreenSet::login);
    // The values are percent-encoded to show that they are decoded once on the way in: "u%2B1"
    // becomes "u+1" and "sig%3D" becomes "sig=", as the form below expects.
    auto result = offer("tovix://velkprofiles?from=login&UID=u%2B1&UIDSignature=sig%3D&UIDTimestamp=170");
    ASSERT_TRUE(result);
    ASSERT_TRUE(*result) << result->error().localizedDescription();
    auto user = result->value()->as<std::shared_ptr<const ProfilesUserProtocol>>();
    ASSERT_TRUE(user);
    // The id differs from the "u+1" in the address, which shows that the user comes from the
    // account answer and not from the hand-back.
    EXPECT_EQ((*user)->userId(), "u-1");
    EXPECT_EQ(*updates, 1);
    EXPECT_EQ(*offMain, 0);

    auto form = lastForm("accounts.notifyLogin");
    const std::map<std::string, std::string> expected = {
        {"siteUID", "u+1"}, {"UID", "u+1"},          {"targetEnv", "mobile"}, {"newUser", "false"},
        {"UIDSig", "sig="}, {"UIDTimestamp", "170"}, {"apiKey", "site-key"},  {"sessionExpiration", "-2"}};
    // Only the listed fields are compared, so the request may carry others without failing the
    // test.
    for (const auto& [key, value] : expected)
        EXPECT_EQ(form[key], value) << key;
    EXPECT_EQ(identity_->session()->token, "new-tok");
    EXPECT_EQ(secrets_->string(Constants::userProfileuserSessionSecretKey), "new-sec");
    EXPECT_EQ(secrets_->string(Constants::userProfileuserSessionTokenKey), "new-tok");
    // The account read already uses the token that the log-in answer has just delivered.
    EXPECT_EQ(lastForm("accounts.getAccountInfo")["oauth_token"], "new-tok");
}

// One refused address, with the page set that is open when it is offered; an empty value means
// that no page is open.
struct RefusedCase {
    const char* name;
    std::optional<ScreenSet> opened;
    const char* address;
};

TEST_F(Handback, OnlyAHandbackThisAppAskedForIsTaken) {
    // Each row breaks one condition. The repeated "from" is refused even though both values agree,
    // and the host in the last row lacks only the final "s".
    const RefusedCase cases[] = {
        {"another scheme", ScreenSet::login,
         "evil://velkprofiles?from=login&UID=a&UIDSignature=b&UIDTimestamp=c"},
        {"no page open", std::nullopt, "tovix://velkprofiles?from=logout"},
        {"another page open", ScreenSet::login, "tovix://velkprofiles?from=logout"},
        {"a log-in from the settings page", ScreenSet::settings,
         "tovix://velkprofiles?from=login&UID=a&UIDSignature=b&UIDTimestamp=c"},
        {"from given twice", ScreenSet::logout, "tovix://velkprofiles?from=logout&from=logout"},
        {"no from", ScreenSet::logout, "tovix://velkprofiles"},
        {"other host", ScreenSet::logout, "tovix://velkprofile?from=logout"},
    };
    auto loggedOut = countPosts(VelkProfilesAccountLoggedOut);
    for (const auto& c : cases) {
        // A refused address leaves its page open, so each row begins by closing the one before.
        // Without this the "no page open" row would still find the log-in page of the first row.
        service_->profileWebView->dismissWebview({});
        if (c.opened)
            open(*c.opened);
        EXPECT_FALSE(offer(c.address)) << c.name;
    }
    // Lets queued work run first, so that a late request or post would be seen by the zero counts
    // below.
    runUntilIdle();
    EXPECT_EQ(server_.requestCount(), 0u);
    EXPECT_EQ(*loggedOut, 0);
    EXPECT_FALSE(service_->handle(std::nullopt, {}, [](auto) { FAIL(); }));
}

TEST_F(Handback, LoginValuesAreMatchedByExactName) {
    open(ScreenSet::login);
    // "siteUID" is not "UID", and a name given twice is refused.
    auto site = offer("tovix://velkprofiles?from=login&UID=y&UIDSignature=s&UIDTimestamp=t&siteUID=x");
    ASSERT_TRUE(site && *site);
    // The value is "y" from UID, although siteUID=x comes later in the same address.
    EXPECT_EQ(lastForm("accounts.notifyLogin")["UID"], "y");

    open(ScreenSet::login);
    auto twice = offer("tovix://velkprofiles?from=login&UID=y&UID=z&UIDSignature=s&UIDTimestamp=t");
    ASSERT_TRUE(twice);
    EXPECT_EQ(twice->error(), ProfilesError::decode("unable to extract UID values from url string."));

    open(ScreenSet::login);
    // The scheme in capitals is still accepted, so the failure comes from the missing timestamp
    // and not from a refusal.
    auto noTime = offer("TOVIX://velkprofiles?from=login&UID=y&UIDSignature=s");
    ASSERT_TRUE(noTime);
    EXPECT_EQ(noTime->error(), ProfilesError::decode("unable to extract UID values from url string."));
    // Only the first log-in reached the server; the two with unusable values failed before a
    // request was sent.
    EXPECT_EQ(requestsTo("accounts.notifyLogin"), 1u);
}

TEST_F(Handback, LoginFailures) {
    open(ScreenSet::login);
    answer("accounts.notifyLogin", 200, R"({"errorCode":403042,"errorMessage":"Invalid LoginID"})");
    auto refused = offer("tovix://velkprofiles?from=login&UID=y&UIDSignature=s&UIDTimestamp=t");
    EXPECT_EQ(refused->error(), ProfilesError::server("Invalid LoginID"));

    open(ScreenSet::login);
    // This answer reports success but has a token without a secret. Half a session counts as a
    // failure, and the token must not be stored either.
    answer("accounts.notifyLogin", 200, R"({"errorCode":0,"sessionInfo":{"sessionToken":"t"}})");
    auto noSecret = offer("tovix://velkprofiles?from=login&UID=y&UIDSignature=s&UIDTimestamp=t");
    EXPECT_EQ(noSecret->error(), ProfilesError::decode("unable to retrieve sessionInfo values."));
    EXPECT_FALSE(secrets_->contains(Constants::userProfileuserSessionTokenKey));
}

// A log-in on a full disk. When the session cannot be kept the hand-back fails with a storage
// error and nothing looks signed in. When only the account record (a cache) cannot be kept, the
// kept session holds and the answer's account is passed on.
struct FullDiskCase {
    // Becomes the end of the generated test name, so it has to be unique in its suite and made of
    // letters, digits or underscores.
    const char* name;
    bool fullBeforeTheSession; // else the disk fills once the session is kept
    // The expected storage error; when empty, the log-in is expected to succeed.
    std::optional<const char*> storageError;
    // Zero when the session could not be kept, because the log-in then stops before it reads the
    // account.
    std::size_t accountReads;
    bool sessionKept;
};

class HandbackOnAFullDisk : public Handback, public ::testing::WithParamInterface<FullDiskCase> {};

// Runs one log-in while writes fail from a chosen moment, then checks that the result, the post
// and the stores agree on whether the user is signed in.
TEST_P(HandbackOnAFullDisk, SignsInOnlyWithAKeptSession) {
    const auto& c = GetParam();
    auto updates = countPosts(VelkProfilesAccountUpdate);
    // Full from the start, or filling as the account answer is written; empty again after.
    auto full = std::make_shared<std::optional<platform::store::ScopedWritesFail>>();
    if (c.fullBeforeTheSession)
        full->emplace();
    else
        server_.handle("POST", "/accounts.getAccountInfo", [full](const auto&) {
            // By the time the account is requested the session has been stored, so a fault that
            // starts here hits only the account record.
            full->emplace();
            return ::testing::ScriptedResponse::text(200, kAccountAnswer);
        });
    open(ScreenSet::login);
    auto result = offer("tovix://velkprofiles?from=login&UID=u&UIDSignature=s&UIDTimestamp=t");
    // Ended explicitly, since the handler's copy of the pointer would otherwise keep the fault in
    // force beyond this test's steps.
    full->reset();
    ASSERT_TRUE(result);
    if (c.storageError) {
        ASSERT_FALSE(*result);
        EXPECT_EQ(result->error(), ProfilesError::storage(*c.storageError));
    } else {
        ASSERT_TRUE(*result) << result->error().localizedDescription();
        auto user = result->value()->as<std::shared_ptr<const ProfilesUserProtocol>>();
        ASSERT_TRUE(user);
        EXPECT_EQ((*user)->userId(), "u-1");
    }
    // An update is announced only for a completed log-in, so the row with a storage error expects
    // none.
    EXPECT_EQ(*updates, c.storageError ? 0 : 1);
    EXPECT_EQ(requestsTo("accounts.getAccountInfo"), c.accountReads);
    EXPECT_EQ(identity_->isSessionValid(), c.sessionKept);
    EXPECT_EQ(secrets_->contains(Constants::userProfileuserSessionTokenKey), c.sessionKept);
    EXPECT_EQ(secrets_->contains(Constants::userProfileuserSessionSecretKey), c.sessionKept);
    // Holds for both rows: in one the log-in stops before there is a record, in the other the
    // record itself cannot be written.
    EXPECT_FALSE(defaults_->contains(Constants::userProfileuserDefaultKey)) << "no account record";
}

// The first row fails at the session and so expects no account read and no session. The second
// loses only the cached record, so it expects one read, a kept session and success.
INSTANTIATE_TEST_SUITE_P(
    Rows, HandbackOnAFullDisk,
    ::testing::Values(FullDiskCase{"TheSessionIsRefused", true, "unable to keep the session on this device.", 0, false},
                      FullDiskCase{"TheAccountRecordIsRefused", false, std::nullopt, 1, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Walks through several log-outs and settings hand-backs in one test. The two counters are never
// reset, so each expected number includes the posts of the steps before it.
TEST_F(Handback, LogoutAndSettings) {
    auto loggedOut = countPosts(VelkProfilesAccountLoggedOut);
    auto updates = countPosts(VelkProfilesAccountUpdate);
    identity_->setSession({"tok", "sec"});
    // The session is placed both in the identity library and in the app's own store. Note the
    // order of the values: secret first here, token first in the call above.
    service_->storeSessionInfo("sec", "tok");

    open(ScreenSet::logout);
    auto out = offer("tovix://velkprofiles?from=logout");
    ASSERT_TRUE(out && *out);
    // A confirmed log-out carries the value true, which sets it apart from the unauthorised one
    // below, whose success has no value.
    EXPECT_EQ(*out->value(), platform::AnyValue(true));
    EXPECT_EQ(*loggedOut, 1);
    EXPECT_FALSE(secrets_->contains(Constants::userProfileuserSessionTokenKey));

    answer("accounts.logout", 403, R"({"errorCode":403005,"errorMessage":"Unauthorized user"})");
    open(ScreenSet::logout);
    // The extra path shows that the path of a hand-back address plays no part in whether it is
    // taken.
    auto unauthorised = offer("tovix://velkprofiles/any/path?from=logout");
    ASSERT_TRUE(unauthorised && *unauthorised);
    // Being unauthorised means there was no session left to end at the service, so it counts as
    // success, but with an empty value.
    EXPECT_FALSE(unauthorised->value());
    EXPECT_EQ(*loggedOut, 2);

    // A failed log-out has still ended the session here: it is announced too.
    answer("accounts.logout", 200, R"({"errorCode":500001,"errorMessage":"General Server Error"})");
    open(ScreenSet::logout);
    auto failed = offer("tovix://velkprofiles?from=logout");
    EXPECT_EQ(failed->error(), ProfilesError::general("General Server Error"));
    EXPECT_EQ(*loggedOut, 3);

    identity_->setSession({"tok", "sec"});
    open(ScreenSet::settings);
    auto settings = offer("tovix://velkprofiles?from=settings");
    ASSERT_TRUE(settings && *settings);
    // The single update belongs to the settings hand-back. The log-outs before it post only the
    // logged-out notification, and dismissWebview posts nothing itself.
    EXPECT_EQ(*updates, 1);

    // The settings page's own log-out.
    answer("accounts.logout", 200, R"({"errorCode":0})");
    identity_->setSession({"tok", "sec"});
    open(ScreenSet::settings);
    // An open settings page accepts "from=logout" as well as "from=settings", whereas the refusal
    // table shows that it does not accept "from=login".
    auto fromSettings = offer("tovix://velkprofiles?from=logout");
    ASSERT_TRUE(fromSettings && *fromSettings);
    EXPECT_EQ(*loggedOut, 4);
}

// Whatever the identity service answers a log-out with, the session ends on the device, the
// browser closes and "VelkProfilesAccountLoggedOut" is posted once, so that the app follows the
// emptied store; a failure is still reported as one.
struct LogoutAnswerCase {
    const char* name;
    ::testing::ScriptedResponse answer;
    // Success and its value, or the failure's kind (and text, where it is fixed).
    bool succeeds;
    // Compared only when the row succeeds; an empty value is then a real expectation, as in the
    // unauthorised row.
    std::optional<platform::AnyValue> value;
    // Used only when the row fails; rows that succeed carry it merely to fill the field.
    ProfilesError::Kind failure = ProfilesError::Kind::general;
    // Left empty where the text is not fixed, in which case only the kind of the failure is
    // compared.
    std::optional<std::string> description;
};

class HandbackLogoutAnswer : public Handback, public ::testing::WithParamInterface<LogoutAnswerCase> {};

// The checks after the result are the same for each row, because the answer may change what is
// reported but not what happens on the device.
TEST_P(HandbackLogoutAnswer, EndsTheSessionAndAnnouncesIt) {
    const auto& c = GetParam();
    auto loggedOut = countPosts(VelkProfilesAccountLoggedOut);
    identity_->setSession({"tok", "sec"});
    service_->storeSessionInfo("sec", "tok");
    server_.route("POST", "/accounts.logout", c.answer);
    open(ScreenSet::logout);
    auto result = offer("tovix://velkprofiles?from=logout");
    ASSERT_TRUE(result);
    if (c.succeeds) {
        ASSERT_TRUE(*result) << result->error().localizedDescription();
        // Both sides are optional, so an empty expected value matches only an empty result.
        EXPECT_EQ(result->value(), c.value);
    } else {
        ASSERT_FALSE(*result);
        EXPECT_EQ(result->error().kind(), c.failure);
        if (c.description) {
            EXPECT_EQ(result->error(), ProfilesError::general(*c.description));
        }
    }
    // Exactly one post: none would leave the app showing a signed-in user, and a second would make
    // it react twice.
    EXPECT_EQ(*loggedOut, 1);
    EXPECT_EQ(requestsTo("accounts.logout"), 1u);
    EXPECT_FALSE(identity_->session());
    EXPECT_FALSE(secrets_->contains(Constants::userProfileuserSessionTokenKey));
    EXPECT_FALSE(secrets_->contains(Constants::userProfileuserSessionSecretKey));
}

::testing::ScriptedResponse dropped() {
    auto response = ::testing::ScriptedResponse::text(200, R"({"errorCode":0})");
    // The body would count as a successful log-out if it arrived, so the failure expected in the
    // dropped row can only come from the lost connection.
    response.drop = ::testing::ScriptedResponse::Drop::beforeResponse;
    return response;
}

// Two rows succeed and three fail. A service error keeps the service's own message, an answer that
// is not JSON gets the component's fixed text, and a dropped connection is checked by its kind
// alone.
INSTANTIATE_TEST_SUITE_P(
    Rows, HandbackLogoutAnswer,
    ::testing::Values(
        LogoutAnswerCase{"Answered", ::testing::ScriptedResponse::text(200, R"({"errorCode":0})"), true,
                         platform::AnyValue(true), ProfilesError::Kind::general, std::nullopt},
        LogoutAnswerCase{"Unauthorised",
                         ::testing::ScriptedResponse::text(
                             403, R"({"errorCode":403005,"errorMessage":"Unauthorized user"})"),
                         true, std::nullopt, ProfilesError::Kind::general, std::nullopt},
        LogoutAnswerCase{"ServiceError",
                         ::testing::ScriptedResponse::text(
                             200, R"({"errorCode":500001,"errorMessage":"General Server Error"})"),
                         false, std::nullopt, ProfilesError::Kind::general, "General Server Error"},
        LogoutAnswerCase{"NotJSON",
                         ::testing::ScriptedResponse::text(200, "<html><body>Service unavailable</body></html>"),
                         false, std::nullopt, ProfilesError::Kind::general,
                         "The identity service answer is not valid."},
        LogoutAnswerCase{"ConnectionDropped", dropped(), false, std::nullopt, ProfilesError::Kind::general,
                         std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// A log-in whose identity answers fail it: "accounts.notifyLogin" or "accounts.getAccountInfo"
// answering 500 with a refusal of another shape, a service error, a body that is not JSON, or
// no answer at all. Each fails the hand-back with the failure as the component reports it, posts
// nothing, and leaves nothing of the session: none in the library's store nor in the app's, no
// account record, and a session the service opened is logged out there.
struct UnfinishedLoginCase {
    const char* name;
    // Names the request to break; the other one keeps the successful answer from the fixture.
    const char* method;
    ::testing::ScriptedResponse answer;
    ProfilesError::Kind failure;
    // The failure's text where it is fixed (a dropped connection's is the transfer library's).
    std::optional<std::string> payload;
    // The service had opened a session (the account read failed): it is logged out there.
    bool loggedOutAtTheService;
};

// GoogleTest finds this function by argument-dependent lookup and prints the row's name in failure
// messages instead of its raw bytes.
void PrintTo(const UnfinishedLoginCase& c, std::ostream* os) { *os << c.name; }

class HandbackUnfinishedLogin : public Handback, public ::testing::WithParamInterface<UnfinishedLoginCase> {};

TEST_P(HandbackUnfinishedLogin, FailsAndForgetsTheSession) {
    const auto& c = GetParam();
    auto updates = countPosts(VelkProfilesAccountUpdate);
    // Replaces the successful answer that SetUp scripted for this one method.
    server_.route("POST", std::string("/") + c.method, c.answer);
    open(ScreenSet::login);
    auto result = offer("tovix://velkprofiles?from=login&UID=u-1&UIDSignature=s&UIDTimestamp=t");
    ASSERT_TRUE(result);
    ASSERT_FALSE(*result);
    EXPECT_EQ(result->error().kind(), c.failure) << result->error().localizedDescription();
    if (c.payload) {
        EXPECT_EQ(result->error().payload(), *c.payload);
    }
    EXPECT_EQ(*updates, 0);

    EXPECT_FALSE(identity_->session());
    // These are the identity library's own keys, kept in a separate store from the app's keys
    // checked next. A session left in either place could come back later.
    for (const auto& key : {"identity.sessionToken", "identity.sessionSecret"})
        EXPECT_FALSE(librarySecrets_->contains(key)) << key;
    for (const auto& key : {Constants::userProfileuserSessionTokenKey, Constants::userProfileuserSessionSecretKey,
                            Constants::userProfileuserSignatureKey})
        EXPECT_FALSE(secrets_->contains(key)) << key;
    EXPECT_FALSE(defaults_->contains(Constants::userProfileuserDefaultKey));

    // A log-out is sent only if the service had opened a session. When the first request fails
    // there is nothing to end, so a log-out request would be an error too.
    EXPECT_EQ(requestsTo("accounts.logout"), c.loggedOutAtTheService ? 1u : 0u);
    if (c.loggedOutAtTheService) {
        // The token is the one from the fixture's log-in answer, so the log-out ends the very
        // session that this log-in opened.
        EXPECT_EQ(lastForm("accounts.logout")["oauth_token"], "new-tok");
    }

    // Signed out for the next launch: a service over the same stores finds no session.
    auto relaunched = makeService(context_);
    // Checks the result from the outside as well: the new service has no memory of the failed
    // log-in and can judge only by what the stores contain.
    auto validated = await<UserResult>([&](auto done) { relaunched->validateUser(done); });
    ASSERT_FALSE(validated);
    EXPECT_EQ(validated.error(), ProfilesError::secretKeyNotSet());
}

::testing::ScriptedResponse refusedWith500() {
    // The body is valid JSON but has none of the usual error fields, so the failure shows up
    // later, when the expected values are missing.
    return ::testing::ScriptedResponse::text(500, R"({"error":"the identity service failed"})");
}

::testing::ScriptedResponse htmlPage() {
    return ::testing::ScriptedResponse::text(200, "<html><body>Service unavailable</body></html>");
}

// The three rows that break the log-in request expect no log-out, and the four that break the
// account read expect one. The same bad answer is reported differently at each step: the HTML page
// gives a server error for the log-in but an invalid user for the account.
INSTANTIATE_TEST_SUITE_P(
    Rows, HandbackUnfinishedLogin,
    ::testing::Values(
        UnfinishedLoginCase{"NotifyServerError", "accounts.notifyLogin", refusedWith500(), ProfilesError::Kind::decode,
                            "unable to retrieve sessionInfo values.", false},
        UnfinishedLoginCase{"NotifyNotJSON", "accounts.notifyLogin", htmlPage(), ProfilesError::Kind::server,
                            "The identity service answer is not valid.", false},
        UnfinishedLoginCase{"NotifyConnectionDropped", "accounts.notifyLogin", dropped(),
                            ProfilesError::Kind::server, std::nullopt, false},
        UnfinishedLoginCase{"AccountServerError", "accounts.getAccountInfo", refusedWith500(),
                            ProfilesError::Kind::decode, "unable to read the account information.", true},
        UnfinishedLoginCase{"AccountServiceError", "accounts.getAccountInfo",
                            ::testing::ScriptedResponse::text(
                                200, R"({"errorCode":500001,"errorMessage":"General Server Error"})"),
                            ProfilesError::Kind::general, "General Server Error", true},
        UnfinishedLoginCase{"AccountNotJSON", "accounts.getAccountInfo", htmlPage(),
                            ProfilesError::Kind::invalidUser, "failed to unarchive user profile object.", true},
        UnfinishedLoginCase{"AccountConnectionDropped", "accounts.getAccountInfo", dropped(),
                            ProfilesError::Kind::invalidUser, "failed to unarchive user profile object.", true}),
    [](const auto& info) { return std::string(info.param.name); });

// The log-out that forgets an unfinished log-in may fail too: the device forgets it all the same.
TEST_F(Handback, AnUnfinishedLoginIsForgottenOnTheDeviceWhenItsLogOutFails) {
    server_.route("POST", "/accounts.getAccountInfo", dropped());
    // With both connections dropped, the service cannot confirm anything, so the checks below
    // depend on the device clearing its own stores.
    server_.route("POST", "/accounts.logout", dropped());
    open(ScreenSet::login);
    auto result = offer("tovix://velkprofiles?from=login&UID=u-1&UIDSignature=s&UIDTimestamp=t");
    ASSERT_TRUE(result);
    // The reported error is that of the account read; the later failure of the log-out does not
    // replace it.
    EXPECT_EQ(result->error(), ProfilesError::invalidUser("failed to unarchive user profile object."));
    // One attempt is made and not repeated, although it failed.
    EXPECT_EQ(requestsTo("accounts.logout"), 1u);
    EXPECT_FALSE(identity_->session());
    EXPECT_FALSE(secrets_->contains(Constants::userProfileuserSessionTokenKey));
    EXPECT_FALSE(secrets_->contains(Constants::userProfileuserSessionSecretKey));
}

// What the app reads of a hand-back address before offering it: the page set it names.
TEST_F(Handback, AHandbackAddressNamesItsPageSet) {
    // The position of "from" does not matter, as the second row shows. A repeated, unknown or
    // missing name gives no page set, even when the repeated values agree.
    const std::pair<const char*, std::optional<ScreenSet>> rows[] = {
        {"tovix://velkprofiles?from=login&UID=a", ScreenSet::login},
        {"tovix://velkprofiles?UID=a&from=settings", ScreenSet::settings},
        {"tovix://velkprofiles?from=login&from=login", std::nullopt},
        {"tovix://velkprofiles?from=nowhere", std::nullopt},
        {"tovix://velkprofiles", std::nullopt},
    };
    for (const auto& [address, screen] : rows)
        EXPECT_EQ(ProfilesService::handbackScreenset(*Url::parse(address)), screen) << address;
}

// Holds the first log-in at the server while a second is offered, then checks that a third is
// accepted once the first has ended.
TEST_F(Handback, OneHandbackOfAKindAtATime) {
    auto slow = ::testing::ScriptedResponse::text(
        200, R"({"errorCode":0,"sessionInfo":{"sessionToken":"new-tok","sessionSecret":"new-sec"}})");
    // Keeps the answer back until releaseDelayed is called, so the first hand-back is certain to
    // be unfinished when the second arrives.
    slow.delay = 60;
    server_.route("POST", "/accounts.notifyLogin", slow);
    const auto login = *Url::parse("tovix://velkprofiles?from=login&UID=y&UIDSignature=s&UIDTimestamp=t");
    std::atomic<int> finished{0};
    std::optional<HandbackResult> first, second, third;
    // Called directly and not through handle, so no page has to be open for it.
    service_->handbackFromWebView(login, [&](HandbackResult r) {
        first = std::move(r);
        ++finished;
    });
    // Waits until the request has reached the server; before that the second call might not yet
    // compete with a running one.
    ASSERT_TRUE(server_.waitForRequests(1));
    service_->handbackFromWebView(login, [&](HandbackResult r) { second = std::move(r); });
    // There is no waiting here on purpose: the refusal has to arrive during the call itself.
    ASSERT_TRUE(second) << "refused at once";
    EXPECT_EQ(second->error(), ProfilesError::general("A login hand-back is already being processed"));

    server_.releaseDelayed();
    ASSERT_TRUE(::testing::MainQueuePump::runUntil([&] { return finished.load() == 1; }));
    ASSERT_TRUE(*first) << first->error().localizedDescription();
    // Still one request, so the refused hand-back never reached the server.
    EXPECT_EQ(requestsTo("accounts.notifyLogin"), 1u);

    // Once the first has ended, the next is taken.
    answer("accounts.notifyLogin", 200,
           R"({"errorCode":0,"sessionInfo":{"sessionToken":"new-tok","sessionSecret":"new-sec"}})");
    service_->handbackFromWebView(login, [&](HandbackResult r) {
        third = std::move(r);
        ++finished;
    });
    // The counter goes to 2 and not 3, because the refused hand-back's completion does not
    // increase it.
    ASSERT_TRUE(::testing::MainQueuePump::runUntil([&] { return finished.load() == 2; }));
    EXPECT_TRUE(*third);
    EXPECT_EQ(requestsTo("accounts.notifyLogin"), 2u);
}

// These page sets differ from the refused addresses above: the hand-back is taken and the browser
// closes, but the result is an error. For signup the text is "Unsupported screenset:signup", with
// no space after the colon.
TEST_F(Handback, PagesWithoutAHandback) {
    for (auto screen : {ScreenSet::signup, ScreenSet::pwreset, ScreenSet::reconsent}) {
        open(screen);
        auto result = offer("tovix://velkprofiles?from=" + caseName(screen));
        ASSERT_TRUE(result);
        EXPECT_EQ(result->error(), ProfilesError::general("Unsupported screenset:" + caseName(screen)));
    }
    EXPECT_EQ(server_.requestCount(), 0u);
}

// Gives the service a key window with a navigation controller, so that it can find a screen to
// present on without being handed one.
class EmailLinks : public ProfilesServiceTest {
protected:
    void SetUp() override {
        ProfilesServiceTest::SetUp();
        // This setting is shared beyond the fixture, so TearDown resets it to keep it out of other
        // tests.
        ProfilesSettings::setAccountsHost("accounts.identity.example");
        window_ = platform::ui::Window::create();
        window_->setRootViewController(root_);
        window_->makeKey();
    }
    void TearDown() override {
        window_.reset();
        platform::ui::Application::resetShared();
        ProfilesSettings::reset();
        ProfilesServiceTest::TearDown();
    }
    bool take(const std::string& address) {
        // A link may be taken without being a hand-back, so the completion must never run. The
        // non-fatal failure still marks the test as failed if it does.
        return service_->handle(Url::parse(address), {}, [](auto) { ADD_FAILURE() << "no hand-back"; });
    }
    std::shared_ptr<NavigationController> root_ = NavigationController::create(ViewController::create());
    std::shared_ptr<platform::ui::Window> window_;
};

TEST_F(EmailLinks, WhichLinksAreTaken) {
    // Both the outer and the inner address must be on an expected host. A verification link has to
    // lead to the accounts host set above, and a reset link to the log-in host. A name without a
    // value and the broken escape "%ZZ" are refused as well.
    const std::pair<const char*, bool> cases[] = {
        {"https://login.example:8443/verify?emailVerificationLink=https://accounts.identity.example/v?t=1",
         true},
        {"https://login.example:8443/verify?emailVerificationLink=https://other.example/v", false},
        {"https://elsewhere.example/verify?emailVerificationLink=https://accounts.identity.example/v", false},
        {"https://login.example:8443/verify?emailVerificationLink", false},
        {"https://login.example:8443/reset?resetPwlink=https%3A%2F%2Flogin.example%3A8443%2Freset%3Fk%3D1",
         true},
        {"https://login.example:8443/reset?resetPwlink=https%3A%2F%2Fother.example%2Freset", false},
        {"https://login.example:8443/reset?resetPwlink=https%3A%2F%2Flogin.example%ZZ", false},
        {"https://login.example:8443/plain", false},
    };
    for (const auto& [address, taken] : cases)
        EXPECT_EQ(take(address), taken) << address;
}

TEST_F(EmailLinks, ASignupLinkClosesTheOpenPageAndOpensTheInnerLinkOnTop) {
    auto topmost = root_->viewControllers()[0];
    // Serves only to supply an address and is never presented; launchWebview creates the browser
    // that is shown.
    auto old = platform::browser::InAppBrowser::create(*Url::parse("https://login.example:8443/account"));
    service_->profileWebView->launchWebview(topmost, old->url(), ScreenSet::login, "sp", std::nullopt,
                                            std::nullopt);
    // Keeps the first browser alive after the controller lets go of it, so that its state can
    // still be examined.
    auto first = service_->profileWebView->safariVC;

    ASSERT_TRUE(take(
        "https://login.example:8443/verify?emailVerificationLink=https://accounts.identity.example/v?t=1"));
    // Closing the old page and opening the new one may need queued work, so the queue is emptied
    // before looking.
    runUntilIdle();
    auto shown = service_->profileWebView->safariVC;
    ASSERT_TRUE(shown);
    EXPECT_NE(shown, first);
    EXPECT_FALSE(first->isPresented());
    // launchWebview presents with animation and dismissWebview closes without, so a false value
    // here shows that the last change was the dismissal.
    EXPECT_FALSE(first->lastPresentationAnimated());
    // The second "?" does not end the outer value, so the inner address arrives whole with its
    // "t=1".
    EXPECT_EQ(shown->url().absoluteString(), "https://accounts.identity.example/v?t=1");
    // The new page is recorded as signup, and only settings gets the close button.
    EXPECT_EQ(shown->dismissButtonStyle, DismissButtonStyle::cancel);
    // The navigation controller presents for its child.
    EXPECT_EQ(shown->presenter(), root_);
    EXPECT_EQ(shown->preferredBarTintColor, platform::browser::Color::white());
    EXPECT_EQ(service_->profileWebView->fromScreen, ScreenSet::signup);
}

TEST_F(EmailLinks, APasswordResetLinkOpensTheDecodedPage) {
    ASSERT_TRUE(take(
        "https://login.example:8443/reset?resetPwlink=https%3A%2F%2Flogin.example%3A8443%2Freset%3Fk%3D1"));
    runUntilIdle();
    auto shown = service_->profileWebView->safariVC;
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->url().absoluteString(), "https://login.example:8443/reset?k=1&mode=chromeless");
    EXPECT_EQ(service_->profileWebView->fromScreen, ScreenSet::pwreset);
}

class TopmostScreen : public ::testing::MainQueueTest {};

// Checks the walk down from a given controller: through the last one of a navigation stack, the
// chosen tab and whatever is presented on top.
TEST_F(TopmostScreen, FollowsContainersAndPresentations) {
    platform::ui::Application::resetShared();
    auto leaf = ViewController::create();
    auto presenter = ViewController::create();
    auto tabs = TabBarController::create();
    tabs->setViewControllers({presenter}, false);
    auto nav = NavigationController::create(ViewController::create());
    // The tab controller is last in the stack, so the path is navigation controller, tabs, then
    // presenter.
    nav->setViewControllers({nav->viewControllers()[0], tabs}, false);
    EXPECT_EQ(ProfilesService::getTopViewController(nav), presenter);
    presenter->present(leaf, false);
    EXPECT_EQ(ProfilesService::getTopViewController(nav), leaf);
    // An empty navigation controller yields no screen, while an empty tab controller, checked at
    // the end, yields itself.
    EXPECT_EQ(ProfilesService::getTopViewController(NavigationController::create()), nullptr);
    // Without an argument the search starts from the application, which was reset at the top and
    // has no window to offer.
    EXPECT_EQ(ProfilesService::getTopViewController(), nullptr);
    auto unselected = TabBarController::create();
    EXPECT_EQ(ProfilesService::getTopViewController(unselected), unselected);
}

} // namespace
