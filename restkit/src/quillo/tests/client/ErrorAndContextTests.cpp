// The client's error texts, the bearer-token context and the token records.
#include <gtest/gtest.h>

#include "platform/json/Decoder.hpp"
#include "restkit/src/Core/LoaderError.hpp"
#include "restkit/src/Core/Resource.hpp"
#include "restkit/src/quillo/QuilloContextAuthDecorator.hpp"
#include "restkit/src/quillo/QuilloError.hpp"
#include "restkit/src/quillo/TokenResponse.hpp"
#include "restkit/src/quillo/TokenURI.hpp"
#include "restkit/src/quillo/tests/QuilloTestSupport.hpp"

namespace {

using platform::Error;
using quillotest::TestQuilloContext;
using restkit::QuilloContextAuthDecorator;
using restkit::QuilloError;
using restkit::SourceSystem;

// An error whose description is whatever the test wants.
class DescribedError : public platform::ErrorBase {
public:
    explicit DescribedError(std::string text) : text_(std::move(text)) {}
    std::string domain() const override { return "test"; }
    std::int64_t code() const override { return 1; }
    std::string localizedDescription() const override { return text_; }

private:
    std::string text_;
};

struct DescriptionCase {
    const char* name;
    QuilloError error;
    std::string description;
};
void PrintTo(const DescriptionCase& c, std::ostream* os) {
    *os << c.name;
}

class QuilloErrorDescription : public testing::TestWithParam<DescriptionCase> {};

TEST_P(QuilloErrorDescription, ReadsAsWritten) {
    const auto& c = GetParam();
    EXPECT_EQ(c.error.errorDescription(), c.description);
    // Seen as a plain platform error, the text is the same.
    Error plain(c.error);
    EXPECT_EQ(plain.localizedDescription(), c.description);
    EXPECT_EQ(plain.bridgedDescription(), c.description);
    EXPECT_EQ(plain.domain(), "VelkRestKitQuillo.QuilloError");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QuilloErrorDescription,
    testing::Values(
        DescriptionCase{
            "NoAuthToken", QuilloError::noAuthToken(DescribedError("boom")),
            "No valid auth token was found.  The last call to the token endpoint produced this error: "
            "boom"},
        DescriptionCase{
            "NoAuthTokenWithEmptyInnerText", QuilloError::noAuthToken(DescribedError("")),
            "No valid auth token was found.  The last call to the token endpoint produced this error: "},
        DescriptionCase{
            "NoAuthTokenAroundLoaderError",
            QuilloError::noAuthToken(restkit::LoaderError::failedToDecode(std::nullopt)),
            "No valid auth token was found.  The last call to the token endpoint produced this error: "
            "Unable to decode the server response"},
        DescriptionCase{"MismatchWithBoth", QuilloError::datasetNamespaceMismatch("profile", "other"),
                        "Dataset namespace mismatch. Expected: \"profile\". Actual: \"other\""},
        DescriptionCase{"MismatchWithoutActual",
                        QuilloError::datasetNamespaceMismatch("profile", std::nullopt),
                        "Dataset namespace mismatch. Expected: \"profile\". Actual: \"nil\""},
        DescriptionCase{"MismatchWithNeither",
                        QuilloError::datasetNamespaceMismatch(std::nullopt, std::nullopt),
                        "Dataset namespace mismatch. Expected: \"nil\". Actual: \"nil\""},
        DescriptionCase{"GeneralAroundQuilloError",
                        QuilloError::general(QuilloError::unableToRetrieveSavedData()),
                        "Unable to retrieve saved data"},
        DescriptionCase{"GeneralAroundLoaderError",
                        QuilloError::general(restkit::LoaderError::loaderStateError()),
                        "Loaded in incorrect state"},
        DescriptionCase{"UnknownWithMessage", QuilloError::unknown("Unable to initialize resource "),
                        "Unknown error: Unable to initialize resource "},
        DescriptionCase{"UnknownWithoutMessage", QuilloError::unknown(std::nullopt),
                        "Unknown error: No more information available"},
        DescriptionCase{
            "DatasetDoesNotExist", QuilloError::datasetDoesNotExist(),
            "The requested dataset doesn't exist, either because it was deleted, or hasn't yet been "
            "created."},
        DescriptionCase{"NoUid", QuilloError::noUid(), "Got nil uid from QuilloContext."},
        DescriptionCase{"AccountReconsentRequired", QuilloError::accountReconsentRequired(),
                        "Token request denied because account is unauthorized, likely because reconsent is "
                        "required."},
        DescriptionCase{"UnableToRetrieveHistoryData", QuilloError::unableToRetrieveHistoryData(),
                        "Unable to retrieve history data"},
        DescriptionCase{"UnableToRetrieveSavedData", QuilloError::unableToRetrieveSavedData(),
                        "Unable to retrieve saved data"}),
    [](const testing::TestParamInfo<DescriptionCase>& info) { return std::string(info.param.name); });

TEST(QuilloErrorCases, CodeIsTheDeclarationIndex) {
    EXPECT_EQ(QuilloError::noAuthToken(DescribedError("")).code(), 0);
    EXPECT_EQ(QuilloError::general(DescribedError("")).code(), 2);
    EXPECT_EQ(QuilloError::noUid().code(), 5);
    EXPECT_EQ(QuilloError::unableToRetrieveSavedData().code(), 8);
    EXPECT_EQ(QuilloError::accountReconsentRequired().kind(), QuilloError::Kind::accountReconsentRequired);
    auto wrapped = QuilloError::general(QuilloError::noUid());
    ASSERT_TRUE(wrapped.asGeneral());
    ASSERT_TRUE(wrapped.asGeneral()->error.as<QuilloError>());
    EXPECT_EQ(wrapped.asGeneral()->error.as<QuilloError>()->kind(), QuilloError::Kind::noUid);
}

// ---- the bearer-token context

std::shared_ptr<TestQuilloContext> userAgentContext() {
    auto c = TestQuilloContext::make("https://user.example/base", "u42");
    c->headers = {{"user-agent", "tovix/1"}};
    c->timeout = 12;
    return c;
}

TEST(QuilloContextAuthDecorator, WithATokenAddsExactlyTheTwoHeaders) {
    QuilloContextAuthDecorator d(userAgentContext(), "tok");
    restkit::HTTPHeaders expected{{"user-agent", "tovix/1"},
                                  {"Authorization", "Bearer tok"},
                                  {"Content-Type", "application/x-www-form-urlencoded"}};
    EXPECT_EQ(d.HTTPHeaderFields(), expected);
}

TEST(QuilloContextAuthDecorator, WithoutATokenKeepsTheHeadersUnchanged) {
    QuilloContextAuthDecorator d(userAgentContext(), std::nullopt);
    EXPECT_EQ(d.HTTPHeaderFields(), (restkit::HTTPHeaders{{"user-agent", "tovix/1"}}));
}

TEST(QuilloContextAuthDecorator, ItsTwoHeadersWinOverTheWrappedOnesInTheBuiltRequest) {
    auto c = userAgentContext();
    c->headers["Content-Type"] = "application/json";
    c->headers["Authorization"] = "Basic old";
    QuilloContextAuthDecorator d(c, "tok");
    EXPECT_EQ(d.HTTPHeaderFields().at("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(d.HTTPHeaderFields().at("Authorization"), "Bearer tok");

    restkit::TokenURI uri("u42", SourceSystem::tovix);
    auto request = d.generateURLRequest(uri.path(), uri.queryItems(), d.HTTPHeaderFields(), uri.httpMethod(),
                                        5, uri.postData());
    ASSERT_TRUE(request);
    EXPECT_EQ(request->value("Authorization"), "Bearer tok");
    EXPECT_EQ(request->value("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(request->value("user-agent"), "tovix/1");
}

TEST(QuilloContextAuthDecorator, ReplacesTheTwoFieldsInAnyLetterCase) {
    const std::vector<restkit::HTTPHeaders> wrapped = {
        {{"authorization", "Bearer other"}, {"content-type", "application/json"}},
        {{"AUTHORIZATION", "Basic old"}, {"CONTENT-TYPE", "text/plain"}},
        {{"Authorization", "Bearer other"}, {"aUtHoRiZaTiOn", "Basic two"}, {"Content-type", "a/b"}},
    };
    for (const auto& headers : wrapped) {
        auto c = userAgentContext();
        for (const auto& [name, value] : headers)
            c->headers[name] = value;
        QuilloContextAuthDecorator d(c, "tok");
        const restkit::HTTPHeaders expected{{"user-agent", "tovix/1"},
                                            {"Authorization", "Bearer tok"},
                                            {"Content-Type", "application/x-www-form-urlencoded"}};
        EXPECT_EQ(d.HTTPHeaderFields(), expected) << headers.begin()->first;

        // The built request carries one credential, never two joined.
        restkit::TokenURI uri("u42", SourceSystem::tovix);
        auto request = d.generateURLRequest(uri.path(), uri.queryItems(), d.HTTPHeaderFields(),
                                            uri.httpMethod(), 5, uri.postData());
        ASSERT_TRUE(request);
        EXPECT_EQ(request->value("authorization"), "Bearer tok");
        EXPECT_EQ(request->value("content-type"), "application/x-www-form-urlencoded");
    }
}

TEST(QuilloContextAuthDecorator, PassesTheWrappedContextThrough) {
    auto c = userAgentContext();
    c->logger = [](const Error&) {};
    c->source_ = SourceSystem::news;
    c->account = "acct";
    QuilloContextAuthDecorator d(c, "tok");
    EXPECT_EQ(d.uid(), "u42");
    EXPECT_EQ(d.source(), SourceSystem::news);
    EXPECT_EQ(d.accountId(), "acct");
    EXPECT_EQ(d.baseURL(), c->baseURL());
    EXPECT_EQ(d.requestTimeout(), 12);
    EXPECT_FALSE(d.logError()); // the decorator's own logger is the default, none

    QuilloContextAuthDecorator noUid(TestQuilloContext::make("https://user.example", std::nullopt), "tok");
    EXPECT_EQ(noUid.uid(), std::nullopt);
}

// ---- the token endpoint and its answer

TEST(TokenURI, IsAGetOfTheTokenPathWithUidThenSource) {
    restkit::TokenURI uri("u42", SourceSystem::tovix);
    EXPECT_EQ(uri.path(), "v2/token");
    EXPECT_EQ(uri.queryItems(), (std::vector<restkit::URLQueryItem>{{"UID", "u42"}, {"source", "tovix"}}));
    EXPECT_EQ(uri.httpMethod(), std::nullopt);
    EXPECT_EQ(uri.postData(), std::nullopt);

    auto c = TestQuilloContext::make("https://user.example/base");
    auto request = c->generateURLRequest(uri.path(), uri.queryItems(), {}, uri.httpMethod(), std::nullopt,
                                         uri.postData());
    ASSERT_TRUE(request);
    EXPECT_EQ(request->httpMethod, "GET");
    EXPECT_EQ(request->url->absoluteString(), "https://user.example/base/v2/token?UID=u42&source=tovix");
}

struct TokenBodyCase {
    const char* name;
    std::string body;
    bool decodes;
    bool hasMeta;
    bool hasAuth;
};
void PrintTo(const TokenBodyCase& c, std::ostream* os) {
    *os << c.name;
}

class TokenResponseBody : public testing::TestWithParam<TokenBodyCase> {};

TEST_P(TokenResponseBody, ReadsEachMemberOnItsOwn) {
    const auto& c = GetParam();
    auto r = quillotest::decodeText<restkit::TokenResponse>(c.body);
    ASSERT_EQ(r.isSuccess(), c.decodes);
    if (!c.decodes)
        return;
    EXPECT_EQ(r.value().meta.has_value(), c.hasMeta);
    EXPECT_EQ(r.value().auth.has_value(), c.hasAuth);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TokenResponseBody,
    testing::Values(
        TokenBodyCase{"EmptyObject", "{}", true, false, false},
        TokenBodyCase{"Array", "[]", false, false, false},
        TokenBodyCase{"NotJSON", "nope", false, false, false},
        TokenBodyCase{"Full", R"({"meta":{"count":1},"auth":)" + quillotest::authJson("a", 86400) + "}", true,
                      true, true},
        TokenBodyCase{
            "ExpiryAsText",
            R"({"auth":{"access_token":"a","expiry":"86400","refresh_token":"r","token_type":"Bearer"}})",
            true, false, false},
        TokenBodyCase{"AuthWithoutTokenType",
                      R"({"auth":{"access_token":"a","expiry":1,"refresh_token":"r"}})", true, false, false},
        TokenBodyCase{"MetaMalformedAuthFine", R"({"meta":"x","auth":)" + quillotest::authJson("a", 1) + "}",
                      true, false, true},
        TokenBodyCase{"NullMembers", R"({"meta":null,"auth":null})", true, false, false}),
    [](const testing::TestParamInfo<TokenBodyCase>& info) { return std::string(info.param.name); });

TEST(TokenResponse, AuthCarriesItsFourFields) {
    auto r = quillotest::decodeText<restkit::TokenResponse>(
        R"({"auth":)" + quillotest::authJson("acc", 86400.5, "ref") + "}");
    ASSERT_TRUE(r && r.value().auth);
    const auto& a = *r.value().auth;
    EXPECT_EQ(a.accessToken, "acc");
    EXPECT_EQ(a.refreshToken, "ref");
    EXPECT_EQ(a.tokenType, "Bearer");
    EXPECT_EQ(a.expiry, platform::Date(86400.5));
}

} // namespace
