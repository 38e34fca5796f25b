/*
 * Exercises the profiles service from session restore through account validation, caching and
 * logout to the identity token and reconsent calls. A test puts a session in the identity object
 * or in the stores, scripts the server's answer, and awaits the completion. It then compares the
 * result with what was sent and with what the stores hold. The identity object's session and the
 * saved secret and token are separate state, so several tests set or check both.
 */
#include "profile-component/tests/ProfilesServiceTestSupport.hpp"

#include "platform/json/Decoder.hpp"
#include "platform/reactive/Operators.hpp"
#include "platform/store/KeyedArchive.hpp"
#include "platform/store/WriteFaults.hpp"
#include "profile-component/Constants.hpp"

using namespace profiles;
using namespace profiles::test;

namespace {

class AccountSession : public ProfilesServiceTest {};

// The session is set on the identity object alone, with nothing saved through storeSessionInfo,
// and that is enough for validation.
TEST_F(AccountSession, AValidLibrarySessionReadsStoresAndReadsBackTheAccount) {
    identity_->setSession({"tok", "sec"});
    answer("accounts.getAccountInfo", 200, kAccountAnswer);

    auto result = await<UserResult>([&](auto done) { service_->validateUser(done); });

    ASSERT_TRUE(result) << result.error().localizedDescription();
    EXPECT_EQ(result.value()->userId(), "u-1");
    EXPECT_EQ(result.value()->userUIDSignature(), "c2ln+/=");
    EXPECT_EQ(lastForm("accounts.getAccountInfo")["oauth_token"], "tok");
    auto cached = service_->getLastCachedAccountInfo();
    ASSERT_TRUE(cached);
    // Compares the records by value through a downcast; comparing the pointers would ask whether
    // both are the same object.
    EXPECT_EQ(*std::dynamic_pointer_cast<const ProfilesUser>(cached.value()),
              *std::dynamic_pointer_cast<const ProfilesUser>(result.value()));

    // The signature and its time stamp are kept apart, in the secure store.
    EXPECT_EQ(secrets_->string(Constants::userProfileuserSignatureKey), "c2ln+/=");
    EXPECT_EQ(secrets_->string(Constants::userProfileuserSignatureTimestampKey), "1700000000");
    auto stored = defaults_->data(Constants::userProfileuserDefaultKey);
    ASSERT_TRUE(stored);
    // Searches for the plain letters at the start of the signature, so an escaped +, / or = in the
    // archive could not hide it.
    EXPECT_EQ(stored->toString().find("c2ln"), std::string::npos);
    EXPECT_EQ(stored->toString().find("1700000000"), std::string::npos);
}

TEST_F(AccountSession, ARestorableSessionIsSetBeforeTheRequest) {
    // The secret comes first here and the token second, the reverse of the pair given to
    // setSession. Swapping them would send "sec" as oauth_token.
    service_->storeSessionInfo("sec", "tok-9");
    answer("accounts.getAccountInfo", 200, kAccountAnswer);
    auto result = await<UserResult>([&](auto done) { service_->validateUser(done); });
    ASSERT_TRUE(result);
    EXPECT_TRUE(identity_->isSessionValid());
    EXPECT_EQ(lastForm("accounts.getAccountInfo")["oauth_token"], "tok-9");
}

TEST_F(AccountSession, MissingSessionItems) {
    // A token without a secret: nothing is asked and nothing removed.
    secrets_->set(std::string("tok"), Constants::userProfileuserSessionTokenKey);
    // The parsed value is a temporary that lives until the end of this statement, so the pointer
    // from mapPtr must not be kept beyond the call. The stored record gives both halves of the
    // test something to keep or remove.
    service_->storeUserDetail(
        *ProfilesUser::fromGigyaResponse(*platform::json::parseAnyValue(kAccountAnswer).value().mapPtr()));
    auto noSecret = await<UserResult>([&](auto done) { service_->validateUser(done); });
    ASSERT_FALSE(noSecret);
    EXPECT_EQ(noSecret.error(), ProfilesError::secretKeyNotSet());
    EXPECT_TRUE(secrets_->contains(Constants::userProfileuserSessionTokenKey));
    EXPECT_TRUE(service_->getLastCachedAccountInfo());

    // A secret without a token: everything goes.
    secrets_->remove(Constants::userProfileuserSessionTokenKey);
    // The record stored above is still present, so the checks below show that the account and its
    // signature go together with the lone secret.
    secrets_->set(std::string("sec"), Constants::userProfileuserSessionSecretKey);
    auto noToken = await<UserResult>([&](auto done) { service_->validateUser(done); });
    ASSERT_FALSE(noToken);
    EXPECT_EQ(noToken.error(), ProfilesError::invalidUser("invalid key or missing token."));
    EXPECT_FALSE(secrets_->contains(Constants::userProfileuserSessionSecretKey));
    EXPECT_FALSE(defaults_->contains(Constants::userProfileuserDefaultKey));
    EXPECT_FALSE(secrets_->contains(Constants::userProfileuserSignatureKey));
    // Covers both halves: neither validation reached the server, not even to log out.
    EXPECT_EQ(server_.requestCount(), 0u);
}

TEST_F(AccountSession, ItemsOfAnEarlierVersionMoveToTheSecureStore) {
    defaults_->set(platform::AnyValue("old-secret"), Constants::userProfileuserSessionSecretKey);
    defaults_->set(platform::AnyValue("old-token"), Constants::userProfileuserSessionTokenKey);
    // One call does both steps: it moves the two items from the defaults to the secure store, then
    // sets the session from them. No server answer is scripted because the check is local.
    EXPECT_TRUE(service_->validateGigyaSession());
    EXPECT_EQ(secrets_->string(Constants::userProfileuserSessionSecretKey), "old-secret");
    EXPECT_EQ(secrets_->string(Constants::userProfileuserSessionTokenKey), "old-token");
    EXPECT_FALSE(defaults_->contains(Constants::userProfileuserSessionSecretKey));
    EXPECT_FALSE(defaults_->contains(Constants::userProfileuserSessionTokenKey));
    ASSERT_TRUE(identity_->session());
    EXPECT_EQ(identity_->session()->token, "old-token");

    // A record archived with its signature in the clear.
    auto user =
        ProfilesUser::fromGigyaResponse(*platform::json::parseAnyValue(kAccountAnswer).value().mapPtr());
    // Archiving the user directly writes the signature into the record, while storeUserDetail
    // keeps it apart. The first read below must return the signature, copy it to the secure store
    // and rewrite the record without it.
    defaults_->set(platform::store::KeyedArchiver::archivedData(*user), Constants::userProfileuserDefaultKey);
    auto cached = service_->getLastCachedAccountInfo();
    ASSERT_TRUE(cached);
    EXPECT_EQ(cached.value()->userUIDSignature(), "c2ln+/=");
    EXPECT_EQ(secrets_->string(Constants::userProfileuserSignatureKey), "c2ln+/=");
    EXPECT_EQ(defaults_->data(Constants::userProfileuserDefaultKey)->toString().find("c2ln"),
              std::string::npos);
    // The record no longer holds the signature at this point, so this second read has to join it
    // again from the secure store.
    EXPECT_EQ(service_->getLastCachedAccountInfo().value()->userUIDSignature(), "c2ln+/=");
}

// A missing record, a value that is not data and an archive of another class share one error.
// Bytes that cannot be read as an archive give the same kind with a different message, so callers
// should test the kind to catch them all.
TEST_F(AccountSession, CachedRecordFailures) {
    const ProfilesError notARecord = ProfilesError::invalidUser("failed to unarchive user profile object.");
    auto none = service_->getLastCachedAccountInfo();
    ASSERT_FALSE(none);
    EXPECT_EQ(none.error(), notARecord);

    defaults_->set(platform::AnyValue("text"), Constants::userProfileuserDefaultKey);
    EXPECT_EQ(service_->getLastCachedAccountInfo().error(), notARecord);

    defaults_->set(platform::Data::fromString("not an archive"), Constants::userProfileuserDefaultKey);
    auto damaged = service_->getLastCachedAccountInfo();
    ASSERT_FALSE(damaged);
    EXPECT_EQ(damaged.error().kind(), ProfilesError::Kind::invalidUser);
    EXPECT_NE(damaged.error(), notARecord);

    // A well-formed archive whose root is another class, which tests the type check and not the
    // parsing.
    defaults_->set(platform::store::KeyedArchiver::archivedData(ProfilesUserState("a", "b")),
                   Constants::userProfileuserDefaultKey);
    EXPECT_EQ(service_->getLastCachedAccountInfo().error(), notARecord);
    // The second call finds nothing left to remove and must still return normally.
    service_->removeUserDetail();
    service_->removeUserDetail();
}

TEST_F(AccountSession, AFailedConnectionKeepsTheCachedAccount) {
    identity_->setSession({"tok", "sec"});
    auto port = server_.port();
    // With the server stopped the request fails at the connection, which is handled apart from an
    // error answer: the cached account is used and the session stays.
    server_.stop();
    (void)port;
    // With no record to fall back on, the caller gets the error of the cache lookup and not one
    // about the connection.
    auto nothingCached = await<UserResult>([&](auto done) { service_->getAccountInfo(done); });
    ASSERT_FALSE(nothingCached);
    EXPECT_EQ(nothingCached.error(), ProfilesError::invalidUser("failed to unarchive user profile object."));

    auto user =
        ProfilesUser::fromGigyaResponse(*platform::json::parseAnyValue(kAccountAnswer).value().mapPtr());
    service_->storeUserDetail(*user);
    service_->storeSessionInfo("sec", "tok");
    auto cached = await<UserResult>([&](auto done) { service_->getAccountInfo(done); });
    ASSERT_TRUE(cached);
    EXPECT_EQ(cached.value()->userEmail(), "ann@example.org");
    // A lost connection says nothing about the session, so the saved token must survive it.
    // Contrast the server error below, which removes it.
    EXPECT_TRUE(secrets_->contains(Constants::userProfileuserSessionTokenKey));
}

// A validation on a full disk: the account record cannot be kept, and the answer's account
// is passed on, not an older record, nor a missing one (which would end the session).
TEST_F(AccountSession, AValidationOnAFullDiskAnswersTheAccountItCouldNotKeep) {
    identity_->setSession({"tok", "sec"});
    answer("accounts.getAccountInfo", 200, kAccountAnswer);
    // Created after setSession so that failing writes begin with the validation; it stays in force
    // until the test ends.
    platform::store::ScopedWritesFail full;
    auto result = await<UserResult>([&](auto done) { service_->validateUser(done); });
    ASSERT_TRUE(result) << result.error().localizedDescription();
    EXPECT_EQ(result.value()->userId(), "u-1");
    EXPECT_EQ(result.value()->userUIDSignature(), "c2ln+/=");
    // Shows that the write really failed, so the account in the result came from the answer and
    // not from the cache.
    EXPECT_FALSE(defaults_->contains(Constants::userProfileuserDefaultKey));
    EXPECT_TRUE(identity_->isSessionValid());
}

TEST_F(AccountSession, AnyOtherFailureEndsTheSessionEvenWhenTheLogoutFails) {
    identity_->setSession({"tok", "sec"});
    service_->storeSessionInfo("sec", "tok");
    // The HTTP status is 200, so the failure has to be recognised from errorCode in the body.
    answer("accounts.getAccountInfo", 200, R"({"errorCode":500001,"errorMessage":"General Server Error"})");
    answer("accounts.logout", 500, "down");
    auto result = await<UserResult>([&](auto done) { service_->validateUser(done); });
    ASSERT_FALSE(result);
    // The caller sees the error that ended the session, not the one from the failed logout that
    // followed.
    EXPECT_EQ(result.error(), ProfilesError::general("General Server Error"));
    EXPECT_EQ(requestsTo("accounts.logout"), 1u);
    // Local state is cleared although the server answered the logout with 500; otherwise a session
    // already given up would be restored on the next validation.
    EXPECT_FALSE(identity_->session());
    EXPECT_FALSE(secrets_->contains(Constants::userProfileuserSessionTokenKey));
}

TEST_F(AccountSession, AnAnswerWithoutAnAccountStoresNothing) {
    identity_->setSession({"tok", "sec"});
    // errorCode 0 marks the call as successful, but the required signature, e-mail and data are
    // absent, so the failure is one of decoding and no partial record is written.
    answer("accounts.getAccountInfo", 200, R"({"errorCode":0,"UID":"u"})");
    auto result = await<UserResult>([&](auto done) { service_->getAccountInfo(done); });
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().kind(), ProfilesError::Kind::decode);
    EXPECT_FALSE(defaults_->contains(Constants::userProfileuserDefaultKey));
}

TEST_F(AccountSession, LoggingOut) {
    using LogoutResult = ProfilesService::LogoutResult;
    identity_->setSession({"tok", "sec"});
    service_->storeSessionInfo("sec", "tok");
    // Uses the successful logout answer scripted in SetUp.
    auto ok = await<LogoutResult>([&](auto done) { service_->userLoggedOut(done); });
    ASSERT_TRUE(ok);
    EXPECT_TRUE(ok.value());
    EXPECT_FALSE(identity_->session());
    EXPECT_FALSE(secrets_->contains(Constants::userProfileuserSessionSecretKey));

    // The session is already gone after the first logout, yet this call and the next still report
    // what the server answers. Code 403005 has an error of its own, while other codes pass on
    // errorMessage as a general error.
    answer("accounts.logout", 403, R"({"errorCode":403005,"errorMessage":"Unauthorized user"})");
    auto unauthorised = await<LogoutResult>([&](auto done) { service_->userLoggedOut(done); });
    EXPECT_EQ(unauthorised.error(), ProfilesError::unauthorizedUserLogout());

    answer("accounts.logout", 200, R"({"errorCode":500001,"errorMessage":"General Server Error"})");
    auto other = await<LogoutResult>([&](auto done) { service_->userLoggedOut(done); });
    EXPECT_EQ(other.error(), ProfilesError::general("General Server Error"));
}

struct TestContextEmptyKey : TestContext {
    TestContextEmptyKey() { key = ""; }
};

TEST_F(AccountSession, TheSharedInstanceIsMadeOnce) {
    // The shared instance is process-wide and can outlast a test, so it is reset at both ends.
    // This first reset also covers a run in which an earlier assertion returned before the last
    // line.
    ProfilesService::resetSharedInstance();
    // The environment has to be in place before initSharedInstance, so that the shared service
    // works on this fixture's stores.
    ProfilesService::setSharedEnvironment({identity_, defaults_, secrets_, center_});
    const auto notYet =
        ProfilesError::initialization("A shared Profiles service instance has not been initialised.");
    EXPECT_EQ(ProfilesService::shared().error(), notYet);

    auto empty = ProfilesService::initSharedInstance(std::make_shared<TestContextEmptyKey>());
    EXPECT_EQ(empty.error(), ProfilesError::initialization("Velk Profiles api key cannot not be an empty."));
    // A refused initialisation must leave no instance behind, or the valid attempt below would be
    // rejected as a second one.
    EXPECT_EQ(ProfilesService::shared().error(), notYet);

    auto context = std::make_shared<TestContext>();
    context->key = "the-key";
    auto first = ProfilesService::initSharedInstance(context);
    ASSERT_TRUE(first);
    EXPECT_EQ(first.value()->context()->apiKey(), "the-key");
    EXPECT_EQ(ProfilesService::shared().value(), first.value());

    auto again = ProfilesService::initSharedInstance(std::make_shared<TestContext>());
    EXPECT_EQ(again.error(),
              ProfilesError::initialization("Velk Profiles shared instance is already initialised."));
    // The refused context carried "site-key"; still reading "the-key" shows that the first
    // instance was not altered.
    EXPECT_EQ(ProfilesService::shared().value()->context()->apiKey(), "the-key");
    ProfilesService::resetSharedInstance();
}

// Identity token and reconsent.

struct TokenCase {
    const char* name;
    const char* body;
    // The expected token, or nullopt when the call must fail.
    std::optional<std::string> token;
};

TEST_F(AccountSession, IdentityTokenAnswers) {
    identity_->setSession({"tok", "sec"});
    // A token counts only when errorCode is present and 0 and id_token is text. The row with code
    // 400006 carries a usable token and must still fail, and every failing row gives the same
    // error.
    const TokenCase cases[] = {
        {"token", R"({"errorCode":0,"id_token":"jwt.abc"})", "jwt.abc"},
        {"no token", R"({"errorCode":0})", std::nullopt},
        {"token not text", R"({"errorCode":0,"id_token":5})", std::nullopt},
        {"no error code", R"({"id_token":"jwt.abc"})", std::nullopt},
        {"error code", R"({"errorCode":400006,"id_token":"jwt.abc"})", std::nullopt},
        {"not json", "oops", std::nullopt},
    };
    for (const auto& c : cases) {
        answer("accounts.getJWT", 200, c.body);
        auto result = await<TokenResult>([&](auto done) { service_->getUserJWT(done); });
        if (c.token) {
            EXPECT_EQ(result.value(), *c.token) << c.name;
        } else {
            ASSERT_FALSE(result) << c.name;
            EXPECT_EQ(result.error(), ProfilesError::server("fail to get jwt token in response")) << c.name;
        }
    }
}

TEST_F(AccountSession, IdentityTokenWithoutASession) {
    auto result = await<TokenResult>([&](auto done) { service_->getUserJWT(done); });
    EXPECT_EQ(result.error(), ProfilesError::invalidUser("Invalid user"));
    // The missing session is noticed before anything is sent.
    EXPECT_EQ(server_.requestCount(), 0u);
}

TEST_F(AccountSession, EachSubscriptionToTheTokenPublisherAsksAnew) {
    identity_->setSession({"tok", "sec"});
    answer("accounts.getJWT", 200, R"({"errorCode":0,"id_token":"jwt.abc"})");
    auto publisher = service_->getUserJWT();
    // Building the publisher sends nothing; the request belongs to the subscription, which is why
    // two subscriptions make two requests below.
    EXPECT_EQ(requestsTo("accounts.getJWT"), 0u);
    // Holds the subscriptions beyond the starting lambda, which may return before the value
    // arrives.
    std::vector<platform::reactive::AnyCancellable> subscriptions;
    for (int i = 0; i < 2; ++i) {
        auto value = await<std::string>([&](auto done) {
            // The completion handler is left empty because await's promise can be set once;
            // calling done again on completion would throw.
            subscriptions.push_back(publisher.sink([](auto) {}, [done](const std::string& v) { done(v); }));
        });
        EXPECT_EQ(value, "jwt.abc");
    }
    EXPECT_EQ(requestsTo("accounts.getJWT"), 2u);

    // The publisher is still held here, so it must not keep the service alive. A subscription made
    // after the service is gone fails instead of sending.
    service_.reset();
    auto failure = await<std::string>([&](auto done) {
        // Here the completion handler alone calls done, so a wrongly delivered value is ignored
        // and the wait ends with the failure text or "finished".
        subscriptions.push_back(publisher.sink(
            [done](const platform::reactive::Completion<ProfilesError>& c) {
                done(c.isFailure() ? c.error().localizedDescription() : "finished");
            },
            [](const std::string&) {}));
    });
    // The capital U matters: this message differs from the "Invalid user" given when there is no
    // session.
    EXPECT_EQ(failure, ProfilesError::invalidUser("Invalid User").localizedDescription());
}

struct ReconsentCase {
    const char* name;
    const char* body;
    // Each row sets either answer or error. The loop reads error whenever answer is empty, so a
    // row with neither would dereference an empty optional.
    std::optional<ReconsentAnswer> answer;
    std::optional<ProfilesError> error;
};

TEST_F(AccountSession, ReconsentAnswers) {
    identity_->setSession({"tok", "sec"});
    // Code 206001 is an answer, not a failure: it sets the consent flag to true. A statusCode
    // given as the text "200" is dropped and not converted, and a body that is not JSON fails just
    // like one without a code.
    const ReconsentCase cases[] = {
        {"must consent",
         R"({"errorCode":206001,"errorDetails":"Missing consent","statusCode":206,"statusReason":"Partial"})",
         ReconsentAnswer{true, "Missing consent", 206, "Partial"}, std::nullopt},
        {"fine", R"({"errorCode":0,"statusCode":200,"statusReason":"OK"})",
         ReconsentAnswer{false, std::nullopt, 200, "OK"}, std::nullopt},
        {"no reason", R"({"errorCode":0,"statusCode":"200"})",
         ReconsentAnswer{false, std::nullopt, std::nullopt, std::nullopt}, std::nullopt},
        {"other code", R"({"errorCode":400006})", std::nullopt,
         ProfilesError::server("unexpected error code 400006")},
        {"no code", R"({"statusCode":200})", std::nullopt,
         ProfilesError::server("fail to get error code in response")},
        {"no answer", "oops", std::nullopt, ProfilesError::server("fail to get error code in response")},
    };
    for (const auto& c : cases) {
        answer("accounts.verifyLogin", 200, c.body);
        auto result = await<ReconsentResult>([&](auto done) { service_->checkReconsent(done); });
        if (c.answer) {
            ASSERT_TRUE(result) << c.name;
            EXPECT_EQ(result.value(), *c.answer) << c.name;
        } else {
            ASSERT_FALSE(result) << c.name;
            EXPECT_EQ(result.error(), *c.error) << c.name;
        }
    }
    // None of the failing rows ended the session, unlike a failed validateUser.
    EXPECT_TRUE(identity_->session());

    // The identity service refuses the session (its account removed, say): an invalid user.
    answer("accounts.verifyLogin", 200, R"({"errorCode":403005,"errorMessage":"Unauthorized user","statusCode":403})");
    auto refused = await<ReconsentResult>([&](auto done) { service_->checkReconsent(done); });
    ASSERT_FALSE(refused);
    // Code 403005 is singled out here; the general rule would have given "unexpected error code
    // 403005".
    EXPECT_EQ(refused.error(), ProfilesError::invalidUser("the session was refused"));

    identity_->clearSessions();
    auto noSession = await<ReconsentResult>([&](auto done) { service_->checkReconsent(done); });
    // Without a session this call reports a general error, where getUserJWT reports an invalid
    // user.
    EXPECT_EQ(noSession.error(), ProfilesError::general("fail to set gigya session"));
}

} // namespace
