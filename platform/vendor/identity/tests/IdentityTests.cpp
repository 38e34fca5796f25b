/*
 * Checks the Identity client against a loopback HTTP server and a secure store in a temporary
 * folder. The fixture points the identity service address at the server before it creates the
 * client, and call() turns the callback of one request into a blocking result. The tests then look
 * at both ends: the form body the server received, with its signature, and the response or error
 * handed to the callback. The later tests follow the session through storage, refusal and logout.
 */
#include "platform/vendor/identity/Identity.hpp"

#include <filesystem>
#include <future>

#include <gtest/gtest.h>

#include "platform/core/Url.hpp"
#include "platform/core/Uuid.hpp"
#include "platform/crypto/Crypto.hpp"
#include "platform/store/SecureStore.hpp"
#include "testing/LoopbackServer.hpp"
#include "testing/ProcessWide.hpp"

using namespace platform;
using namespace platform::identity;

namespace {

// What one callback delivered. The two fields are independent: an error answer with a JSON body
// fills both, a failed connection only the error.
struct Answer {
    std::optional<IdentityResponse> response;
    std::optional<Error> error;
};

// Splits a form body at each '&' and then at the first '=' of a part, and percent-decodes both
// halves: "a=1&b=x%2Fy" gives a → "1" and b → "x/y". A part without '=' is skipped, and a repeated
// name keeps its last value.
std::map<std::string, std::string> formFields(const std::string& body) {
    std::map<std::string, std::string> fields;
    std::size_t start = 0;
    // The bound is inclusive because start may equal the size: for "a=1&" it becomes 4, substr(4)
    // is a valid empty part, and the loop ends there. An empty body takes the same path once and
    // gives an empty map.
    while (start <= body.size()) {
        auto end = body.find('&', start);
        auto part = body.substr(start, end == std::string::npos ? std::string::npos : end - start);
        auto eq = part.find('=');
        if (eq != std::string::npos)
            fields[*percentDecode(part.substr(0, eq))] = *percentDecode(part.substr(eq + 1));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return fields;
}

class IdentityTest : public ::testing::Test {
protected:
    // The order matters: the store must exist and the service address must point at the loopback
    // server before the client is created and initialized.
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() / ("identity-" + makeUuidString());
        secrets_ = store::SecureStore::openFile(folder_ / "secrets");
        ASSERT_TRUE(secrets_);
        identityURL_.emplace(testing::scopedIdentityService(server_.baseURL()));
        identity_ = Identity::create(secrets_);
        identity_->initialize("key-123", "eu.example");
    }
    void TearDown() override {
        // The address override is ended by hand here rather than left to the fixture's destructor,
        // so it is gone before the folder is deleted.
        identityURL_.reset();
        std::filesystem::remove_all(folder_);
    }

    // Sends one request and blocks the test thread until its callback fulfils the promise, so the
    // callback has to run on another thread or inside send() itself.
    Answer call(const std::string& method, AnyMap parameters = {}) {
        std::promise<Answer> done;
        auto request = identity_->request(method);
        request->parameters = std::move(parameters);
        request->send([&](auto response, auto error) {
            done.set_value({std::move(response), std::move(error)});
        });
        auto future = done.get_future();
        EXPECT_EQ(future.wait_for(std::chrono::seconds(10)), std::future_status::ready);
        return future.get();
    }

    std::filesystem::path folder_;
    std::optional<testing::ScopedAddress> identityURL_;
    std::shared_ptr<store::SecureStore> secrets_;
    testing::LoopbackServer server_;
    // Declared last and so destroyed first, while the server and the store it was set up with
    // still exist.
    std::shared_ptr<Identity> identity_;
};

TEST_F(IdentityTest, SendsTheMethodAsAFormPostWithTheKeyAndASignedSession) {
    server_.route("POST", "/accounts.getAccountInfo",
                  testing::ScriptedResponse::text(200, R"({"errorCode":0,"UID":"u1"})"));
    // The '/' in the token has to be escaped in the form body, which shows that the signature
    // below covers the raw token and not its encoded form.
    identity_->setSession({"tok/1", "s3cret"});

    auto answer = call("accounts.getAccountInfo", {{"include", "profile,data"}});

    ASSERT_TRUE(answer.response);
    EXPECT_FALSE(answer.error);
    EXPECT_EQ(answer.response->value("UID"), AnyValue("u1"));
    auto requests = server_.requests();
    // An assertion rather than an expectation, since the lines below index the first request.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].header("Content-Type"), "application/x-www-form-urlencoded");
    auto fields = formFields(requests[0].body);
    EXPECT_EQ(fields["apiKey"], "key-123");
    EXPECT_EQ(fields["include"], "profile,data");
    EXPECT_EQ(fields["oauth_token"], "tok/1");
    // The secret may only act as the signing key: it must be neither a field name nor appear
    // anywhere else in the body.
    EXPECT_EQ(fields.count("s3cret"), 0u);
    EXPECT_EQ(requests[0].body.find("s3cret"), std::string::npos);
    // The timestamp and nonce differ from run to run, so the expected signature is rebuilt from
    // the values the server received. The signed text is four parts joined by newlines: method,
    // timestamp, nonce and token.
    auto expected = crypto::hexEncode(crypto::hmacSha256(
        "s3cret", "accounts.getAccountInfo\n" + fields["timestamp"] + "\n" + fields["nonce"] + "\ntok/1"));
    EXPECT_EQ(fields["sig"], expected);
}

// The request still goes out without a session; it just carries neither token nor signature.
TEST_F(IdentityTest, WithoutASessionNothingIsSigned) {
    server_.route("POST", "/accounts.getJWT", testing::ScriptedResponse::text(200, R"({"errorCode":0})"));
    call("accounts.getJWT");
    auto fields = formFields(server_.requests().at(0).body);
    EXPECT_EQ(fields.count("oauth_token"), 0u);
    EXPECT_EQ(fields.count("sig"), 0u);
}

// One service answer and what the caller should get from it. No errorCode means that no error is
// expected, and a null description means that the text is not compared.
struct AnswerCase {
    const char* name;
    int status;
    const char* body;
    bool hasResponse;
    std::optional<std::int64_t> errorCode;
    const char* description;
};
// GoogleTest finds this by argument lookup and prints the case name in failures instead of the raw
// bytes of the struct.
void PrintTo(const AnswerCase& c, std::ostream* os) {
    *os << c.name;
}

class IdentityAnswers : public IdentityTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(IdentityAnswers, MapsTheServiceAnswer) {
    const auto& c = GetParam();
    server_.route("POST", "/accounts.verifyLogin", testing::ScriptedResponse::text(c.status, c.body));
    auto answer = call("accounts.verifyLogin");
    EXPECT_EQ(answer.response.has_value(), c.hasResponse);
    // Must stop the test on a mismatch: after it, errorCode being set guarantees that answer.error
    // can be dereferenced.
    ASSERT_EQ(answer.error.has_value(), c.errorCode.has_value());
    if (c.errorCode) {
        EXPECT_EQ(answer.error->code(), *c.errorCode);
        if (c.description) {
            EXPECT_EQ(answer.error->localizedDescription(), c.description);
        }
    }
}

// The code in the JSON body decides, not the HTTP status: 200 with errorCode 206001 is an error,
// and 403 with 403005 reports 403005 rather than 403. Both still hand over the response. A body
// that is not a JSON object counts as a failed connection even with status 200.
INSTANTIATE_TEST_SUITE_P(
    Cases, IdentityAnswers,
    ::testing::Values(
        AnswerCase{"Success", 200, R"({"errorCode":0,"statusCode":200})", true, std::nullopt, nullptr},
        AnswerCase{"NoErrorCodeIsSuccess", 200, R"({"id_token":"x"})", true, std::nullopt, nullptr},
        AnswerCase{"Reconsent", 200, R"({"errorCode":206001,"errorMessage":"Account Pending Registration"})",
                   true, 206001, "Account Pending Registration"},
        AnswerCase{"ErrorStatusWithJson", 403, R"({"errorCode":403005,"errorMessage":"Unauthorized user"})",
                   true, 403005, "Unauthorized user"},
        AnswerCase{"NotJson", 200, "<html>", false, kConnectionFailed, nullptr},
        AnswerCase{"JsonButNotAnObject", 200, "[1,2]", false, kConnectionFailed, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// The client keeps the address it was given in SetUp, where nothing answers once the server has
// stopped.
TEST_F(IdentityTest, AServiceThatIsDownIsAFailedConnection) {
    server_.stop();
    auto answer = call("accounts.getAccountInfo");
    EXPECT_FALSE(answer.response);
    ASSERT_TRUE(answer.error);
    EXPECT_EQ(answer.error->code(), kConnectionFailed);
}

TEST_F(IdentityTest, TheSessionLivesInTheSecureStoreAndARefusedOneIsNoLongerValid) {
    EXPECT_FALSE(identity_->isSessionValid());
    identity_->setSession({"tok", "sec"});
    EXPECT_TRUE(identity_->isSessionValid());

    // A second client over the same file finds the session, so it was written to the store and not
    // just kept in memory by the first client.
    auto again = Identity::create(store::SecureStore::openFile(folder_ / "secrets"));
    EXPECT_TRUE(again->isSessionValid());
    ASSERT_TRUE(again->session());
    EXPECT_EQ(again->session()->secret, "sec");

    server_.route(
        "POST", "/accounts.getAccountInfo",
        testing::ScriptedResponse::text(403, R"({"errorCode":403005,"errorMessage":"Unauthorized user"})"));
    // The refusal with 403005 ends the validity but leaves the session stored, so session() still
    // returns it. Setting a new session makes the client valid again.
    call("accounts.getAccountInfo");
    EXPECT_FALSE(identity_->isSessionValid());
    EXPECT_TRUE(identity_->session());
    identity_->setSession({"tok2", "sec2"});
    EXPECT_TRUE(identity_->isSessionValid());
}

TEST_F(IdentityTest, LogoutEndsTheSessionWhateverTheAnswer) {
    // The body "down" is not JSON, so the logout itself reports an error while the session must go
    // all the same.
    server_.route("POST", "/accounts.logout", testing::ScriptedResponse::text(500, "down"));
    identity_->setSession({"tok", "sec"});
    std::promise<Answer> done;
    identity_->logout([&](auto response, auto error) {
        done.set_value({std::move(response), std::move(error)});
    });
    // The checks below run as soon as the callback has fired, so the session has to be cleared by
    // then.
    auto answer = done.get_future().get();
    EXPECT_TRUE(answer.error);
    EXPECT_FALSE(identity_->isSessionValid());
    EXPECT_FALSE(identity_->session());
    EXPECT_EQ(server_.requests().at(0).path, "/accounts.logout");
}

} // namespace
