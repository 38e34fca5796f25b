#include "restkit/src/Core/LoaderError.hpp"
#include "restkit/src/Core/NetworkError.hpp"
#include "restkit/src/Core/NetworkServiceble.hpp"
#include "restkit/src/Core/Redaction.hpp"
#include "restkit/src/Core/RestKitSettings.hpp"

#include <gtest/gtest.h>

#include "platform/net/URLError.hpp"
#include "restkit/src/Core/tests/RestKitTestSupport.hpp"

namespace {

using platform::AnyMap;
using platform::AnyValue;
using platform::Error;
using platform::net::HTTPURLResponse;
using platform::net::URLError;
using platform::net::URLRequest;
using restkit::LoaderError;
using restkit::NetworkError;

URLRequest requestFor(const std::string& text, std::string method = "GET") {
    URLRequest r(restkittest::url(text));
    r.httpMethod = std::move(method);
    return r;
}

std::shared_ptr<const HTTPURLResponse> http(int status, const std::string& text = "http://h.test/a/b") {
    return HTTPURLResponse::create(restkittest::url(text), status);
}

const std::string kDomain = "com.velk.VelkRestKit.networkService";
const std::string kNotHTTP =
    "Unable to cast to http responese for a http request, so unable to check http status codes";

struct TextCase {
    const char* name;
    std::function<NetworkError()> make;
    std::string description;
    std::int64_t code;
    std::string message;
};
void PrintTo(const TextCase& c, std::ostream* os) {
    *os << c.name;
}

class NetworkErrorTexts : public testing::TestWithParam<TextCase> {};

TEST_P(NetworkErrorTexts, DescriptionCodeAndMessage) {
    const auto& c = GetParam();
    NetworkError e = c.make();
    EXPECT_EQ(e.localizedDescription(), c.description);
    EXPECT_EQ(e.errorCode(), c.code);
    EXPECT_EQ(e.errorMessage(), c.message);
    // As a platform error object: the kit's domain and code, and no description of its own.
    Error bridged(e);
    EXPECT_EQ(bridged.domain(), kDomain);
    EXPECT_EQ(bridged.code(), c.code);
    if (!e.isRequestFailed()) {
        EXPECT_EQ(bridged.bridgedDescription(), "The operation couldn\u2019t be completed. (" + kDomain +
                                                    " error " + std::to_string(c.code) + ".)");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NetworkErrorTexts,
    testing::Values(
        TextCase{"InternalSDKError", [] { return NetworkError::internalSDKError("boom"); }, "boom", 1,
                 "Error: 1 : (boom)"},
        TextCase{
            "HttpError400",
            [] { return NetworkError::httpError(requestFor("http://h.test/a/b"), http(400), std::nullopt); },
            "Got response 400", 400, "HttpCode: 400"},
        TextCase{
            "HttpError503",
            [] { return NetworkError::httpError(requestFor("http://h.test/a/b"), http(503), std::nullopt); },
            "Got response 503", 503, "HttpCode: 503"},
        TextCase{
            "NotAHTTPResponse",
            [] { return NetworkError::notAHTTPResponse(requestFor("http://h.test/a/b"), nullptr, kNotHTTP); },
            kNotHTTP, 3, "Error: 3, /a/b : (" + kNotHTTP + ")"},
        TextCase{"DataNotFoundIgnoresMessage",
                 [] {
                     return NetworkError::dataNotFoundInResponse(requestFor("http://h.test/a/b"), http(204),
                                                                 "x");
                 },
                 "Data returned is nil and no error returned", 4,
                 "Error: 4, /a/b : (Data returned is nil and no error returned)"},
        TextCase{"RequestFailedTakesUnderlying",
                 [] {
                     return NetworkError::requestFailed(requestFor("http://h.test/a"), nullptr,
                                                        Error(URLError(URLError::timedOut)));
                 },
                 "The request timed out.", -1001, "Error: -1001, /a : (The request timed out.)"},
        TextCase{"RequestWithoutPath",
                 [] { return NetworkError::notAHTTPResponse(requestFor("http://h.test"), nullptr, "m"); },
                 "m", 3, "Error: 3,  : (m)"}),
    [](const testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

TEST(NetworkError, UserInfoOfInternalSDKErrorHasThreeEntries) {
    AnyMap info = NetworkError::internalSDKError("x").errorUserInfo();
    EXPECT_EQ(info.size(), 3u);
    EXPECT_EQ(info["error_code"].asString(), "1");
    EXPECT_EQ(info["status_code"].asString(), "1");
    EXPECT_EQ(info["domain"].asString(), kDomain);
    EXPECT_FALSE(info.contains(platform::kLocalizedDescriptionKey));
}

TEST(NetworkError, UserInfoOfHttpErrorDescribesTheRequest) {
    NetworkError e =
        NetworkError::httpError(requestFor("http://h.test:8080/a/b", "POST"), http(404), std::nullopt);
    AnyMap info = e.errorUserInfo();
    EXPECT_EQ(info.size(), 7u); // no query: no "url_query"
    EXPECT_EQ(info["error_code"].asString(), "404");
    EXPECT_EQ(info["status_code"].asString(), "404");
    EXPECT_EQ(info["url"].asString(), "http://h.test:8080/a/b");
    EXPECT_EQ(info["url_host"].asString(), "h.test");
    EXPECT_EQ(info["url_path"].asString(), "/a/b");
    EXPECT_EQ(info["http_method"].asString(), "POST");
    EXPECT_FALSE(info.contains("url_query"));
    EXPECT_EQ(e.requestHost(), "h.test");
    EXPECT_EQ(e.requestPath(), "/a/b");
    EXPECT_FALSE(e.requestQuery());
    ASSERT_TRUE(e.response());
    EXPECT_EQ(e.response()->statusCode(), 404);
}

TEST(NetworkError, RequestAndResponseAccessors) {
    EXPECT_EQ(NetworkError::internalSDKError("x").request(), nullptr);
    EXPECT_FALSE(NetworkError::internalSDKError("x").requestPath());
    // requestFailed keeps an HTTP response, but `response` reports it only for two cases.
    auto failed = NetworkError::requestFailed(requestFor("http://h.test/p"), http(500),
                                              Error(URLError(URLError::unknown)));
    EXPECT_EQ(failed.response(), nullptr);
    EXPECT_NE(failed.request(), nullptr);
    auto noData = NetworkError::dataNotFoundInResponse(requestFor("http://h.test/p"), http(200), "");
    EXPECT_NE(noData.response(), nullptr);
    auto noPath = NetworkError::notAHTTPResponse(requestFor("http://h.test"), nullptr, "m");
    EXPECT_EQ(noPath.requestPath(), "");
}

TEST(NetworkError, RequestFailedMergesUnderlyingUserInfoWithoutOverriding) {
    Error underlying = Error::make("Under", 77, {{"domain", "theirs"}, {"extra", "kept"}, {"n", 5}});
    NetworkError e = NetworkError::requestFailed(requestFor("http://h.test/p"), nullptr, underlying);
    AnyMap info = e.errorUserInfo();
    EXPECT_EQ(info["domain"].asString(), kDomain);
    EXPECT_EQ(info["extra"].asString(), "kept");
    EXPECT_EQ(info["n"].asInt(), 5);
    EXPECT_EQ(info["error_code"].asString(), "77");
    EXPECT_EQ(e.errorCode(), 77);
}

struct RedactionCase {
    const char* name;
    std::string url;
    std::string expectedURL;
    std::string expectedQuery;
};
void PrintTo(const RedactionCase& c, std::ostream* os) {
    *os << c.name;
}

class NetworkErrorRedaction : public testing::TestWithParam<RedactionCase> {};

TEST_P(NetworkErrorRedaction, SecretsNeverReachTheUserInfo) {
    const auto& c = GetParam();
    URLRequest request = requestFor(c.url);
    NetworkError e = NetworkError::httpError(request, http(500), std::nullopt);
    AnyMap info = e.errorUserInfo();
    EXPECT_EQ(info["url"].asString(), c.expectedURL);
    EXPECT_EQ(info["url_query"].asString(), c.expectedQuery);
    // The request itself is untouched.
    EXPECT_EQ(e.request()->urlString(), c.url);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NetworkErrorRedaction,
    testing::Values(
        RedactionCase{"ApiKey", "http://h.test/p?a=1&apikey=secret", "http://h.test/p?a=1&apikey=REDACTED",
                      "a=1&apikey=REDACTED"},
        RedactionCase{"UIDAnyCase", "http://h.test/p?uid=42&UID=43&guid=7",
                      "http://h.test/p?uid=REDACTED&UID=REDACTED&guid=7", "uid=REDACTED&UID=REDACTED&guid=7"},
        RedactionCase{"TokenAndKeyInside", "http://h.test/p?access_Token=t&MyKey=k&page=2",
                      "http://h.test/p?access_Token=REDACTED&MyKey=REDACTED&page=2",
                      "access_Token=REDACTED&MyKey=REDACTED&page=2"},
        RedactionCase{"EncodedName", "http://h.test/p?api%4Bey=s", "http://h.test/p?api%4Bey=REDACTED",
                      "api%4Bey=REDACTED"},
        RedactionCase{"NothingSensitive", "http://h.test/p?a=1&b", "http://h.test/p?a=1&b", "a=1&b"},
        RedactionCase{"UserAndPassword", "http://user:pass@h.test/p?a=1", "http://REDACTED@h.test/p?a=1",
                      "a=1"},
        RedactionCase{"UserInfoAndToken", "https://me%40x:p%3Aw@h.test:8443/p?token=t",
                      "https://REDACTED@h.test:8443/p?token=REDACTED", "token=REDACTED"},
        RedactionCase{"AtInThePathIsNoUserInfo", "http://h.test/p/a@b?x=1#f@g", "http://h.test/p/a@b?x=1#f@g",
                      "x=1"}),
    [](const testing::TestParamInfo<RedactionCase>& info) { return std::string(info.param.name); });

TEST(NetworkError, RedactsTheFailingURLOfTheUnderlyingError) {
    auto u = restkittest::url("http://h.test/p?apikey=secret");
    NetworkError e = NetworkError::requestFailed(requestFor("http://h.test/p?apikey=secret"), nullptr,
                                                 Error(URLError(URLError::timedOut, u)));
    AnyMap info = e.errorUserInfo();
    EXPECT_EQ(info[platform::net::kErrorFailingURLStringKey].asString(), "http://h.test/p?apikey=REDACTED");
    const platform::Url* failing = info[platform::net::kErrorFailingURLKey].asPtr<platform::Url>();
    ASSERT_NE(failing, nullptr);
    EXPECT_EQ(failing->absoluteString(), "http://h.test/p?apikey=REDACTED");
    EXPECT_EQ(info[platform::kLocalizedDescriptionKey].asString(), "The request timed out.");
    EXPECT_EQ(e.errorMessage().find("secret"), std::string::npos);
}

TEST(NetworkError, RedactsTheUserInfoOfTheUnderlyingFailingURL) {
    auto u = restkittest::url("http://user:pass@h.test/p?key=k");
    NetworkError e = NetworkError::requestFailed(requestFor("http://user:pass@h.test/p?key=k"), nullptr,
                                                 Error(URLError(URLError::timedOut, u)));
    AnyMap info = e.errorUserInfo();
    EXPECT_EQ(info["url"].asString(), "http://REDACTED@h.test/p?key=REDACTED");
    EXPECT_EQ(info[platform::net::kErrorFailingURLStringKey].asString(),
              "http://REDACTED@h.test/p?key=REDACTED");
    const platform::Url* failing = info[platform::net::kErrorFailingURLKey].asPtr<platform::Url>();
    ASSERT_NE(failing, nullptr);
    EXPECT_EQ(failing->absoluteString(), "http://REDACTED@h.test/p?key=REDACTED");
}

TEST(Redaction, URLsInUserInfo) {
    const AnyMap info{{"link", "https://a:b@h.test/x?apikey=1"},
                      {"relative", "/x?apikey=1"},
                      {"words", "not a url"},
                      {"n", 3},
                      {"object", AnyValue::box(restkittest::url("http://u:p@h.test/?token=t"))}};
    AnyMap out = restkit::redactedURLsIn(info);
    EXPECT_EQ(out["link"].asString(), "https://REDACTED@h.test/x?apikey=REDACTED");
    EXPECT_EQ(out["relative"].asString(), "/x?apikey=1"); // only absolute URLs are taken for URLs
    EXPECT_EQ(out["words"].asString(), "not a url");
    EXPECT_EQ(out["n"].asInt(), 3);
    ASSERT_NE(out["object"].asPtr<platform::Url>(), nullptr);
    EXPECT_EQ(out["object"].asPtr<platform::Url>()->absoluteString(),
              "http://REDACTED@h.test/?token=REDACTED");
}

struct LoaderTextCase {
    const char* name;
    std::function<LoaderError()> make;
    std::string description;
    bool is404;
    bool is401;
};
void PrintTo(const LoaderTextCase& c, std::ostream* os) {
    *os << c.name;
}

class LoaderErrorTexts : public testing::TestWithParam<LoaderTextCase> {};

TEST_P(LoaderErrorTexts, DescriptionAndStatusTests) {
    const auto& c = GetParam();
    LoaderError e = c.make();
    EXPECT_EQ(e.localizedDescription(), c.description);
    EXPECT_EQ(e.is404Error(), c.is404);
    EXPECT_EQ(e.is401Error(), c.is401);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LoaderErrorTexts,
    testing::Values(
        LoaderTextCase{"ServerErrorNothing", [] { return LoaderError::serverError(std::nullopt); },
                       "Unknown server error", false, false},
        LoaderTextCase{"ServerError404",
                       [] {
                           return LoaderError::serverError(Error(NetworkError::httpError(
                               requestFor("http://h.test/x"), http(404), std::nullopt)));
                       },
                       "The operation couldn\u2019t be completed. (" + kDomain + " error 404.)", true, false},
        LoaderTextCase{"ServerError401",
                       [] {
                           return LoaderError::serverError(Error(NetworkError::httpError(
                               requestFor("http://h.test/x"), http(401), std::nullopt)));
                       },
                       "The operation couldn\u2019t be completed. (" + kDomain + " error 401.)", false, true},
        LoaderTextCase{"ServerErrorRequestFailed",
                       [] {
                           return LoaderError::serverError(Error(
                               NetworkError::requestFailed(requestFor("http://h.test/x"), nullptr,
                                                           Error(URLError(URLError::cannotConnectToHost)))));
                       },
                       "Could not connect to the server.", false, false},
        LoaderTextCase{"ServerErrorOtherKind", [] { return LoaderError::serverError(Error::make("D", 404)); },
                       "The operation couldn\u2019t be completed. (D error 404.)", false, false},
        LoaderTextCase{"FailedToDecodeNothing", [] { return LoaderError::failedToDecode(std::nullopt); },
                       "Unable to decode the server response", false, false},
        LoaderTextCase{"FailedToDecode404Error",
                       [] {
                           return LoaderError::failedToDecode(Error(NetworkError::httpError(
                               requestFor("http://h.test/x"), http(404), std::nullopt)));
                       },
                       "Unable to decode the server response", false, false},
        LoaderTextCase{"UnknowError", [] { return LoaderError::unknowError(); }, "Unknown error", false,
                       false},
        LoaderTextCase{"UnknownResponse", [] { return LoaderError::unknownResponse(); }, "Unknown response",
                       false, false},
        LoaderTextCase{"LoaderStateError", [] { return LoaderError::loaderStateError(); },
                       "Loaded in incorrect state", false, false}),
    [](const testing::TestParamInfo<LoaderTextCase>& info) { return std::string(info.param.name); });

TEST(RestKitSettings, PrefixBeginsLabelsAndDomain) {
    EXPECT_EQ(restkit::RestKitSettings::sessionQueueLabel(), "com.velk.NetworkSesionQueue");
    EXPECT_EQ(restkit::RestKitSettings::loaderQueueLabel(), "com.velk.VelkRestKit.Loader");
    EXPECT_EQ(NetworkError::errorDomain(), kDomain);
}

} // namespace
