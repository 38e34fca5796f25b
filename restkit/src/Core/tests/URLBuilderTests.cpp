#include "restkit/src/Core/URLBuilder.hpp"

#include <gtest/gtest.h>

#include "restkit/src/Core/Context.hpp"
#include "restkit/src/Core/HrefURI.hpp"
#include "restkit/src/Core/tests/RestKitTestSupport.hpp"

namespace {

using restkit::HTTPHeaders;
using restkit::URLBuilder;
using restkit::URLQueryItem;
using restkittest::url;

struct AssemblyCase {
    const char* name;
    std::string base;
    std::string path;
    std::vector<URLQueryItem> items;
    std::string expectedURL;
};
void PrintTo(const AssemblyCase& c, std::ostream* os) {
    *os << c.name;
}

class RequestAssembly : public testing::TestWithParam<AssemblyCase> {};

TEST_P(RequestAssembly, BuildsTheURL) {
    const auto& c = GetParam();
    auto request = URLBuilder::urlrequest(url(c.base), c.path, c.items, {}, std::nullopt, std::nullopt, 30);
    ASSERT_TRUE(request);
    ASSERT_TRUE(request->url);
    EXPECT_EQ(request->url->absoluteString(), c.expectedURL);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RequestAssembly,
    testing::Values(
        AssemblyCase{"EmptyPathIsTheBase", "http://h.test/api", "", {}, "http://h.test/api"},
        AssemblyCase{"EmptyPathWithItems", "http://h.test/api", "", {{"a", "1"}}, "http://h.test/api?a=1"},
        AssemblyCase{"PathAppended", "http://h.test/api", "items/7", {}, "http://h.test/api/items/7"},
        AssemblyCase{
            "TrailingSlashGetsNoSecond", "http://h.test/api/", "items/7", {}, "http://h.test/api/items/7"},
        AssemblyCase{"QuestionMarkInPathEncoded",
                     "http://h.test/api",
                     "a?b",
                     {{"q", "1"}},
                     "http://h.test/api/a%3Fb?q=1"},
        AssemblyCase{"SpaceInPathEncoded", "http://h.test/api", "a b", {}, "http://h.test/api/a%20b"},
        AssemblyCase{"HashInPathEncoded", "http://h.test/api", "a#b", {}, "http://h.test/api/a%23b"},
        AssemblyCase{"ItemsAfterBaseQuery",
                     "http://h.test/api?x=1",
                     "",
                     {{"a", "1"}, {"b", std::nullopt}},
                     "http://h.test/api?x=1&a=1&b"},
        AssemblyCase{"BaseQueryKeptWithoutItems", "http://h.test/api?x=1", "", {}, "http://h.test/api?x=1"},
        AssemblyCase{"BaseQueryKeptWithPath",
                     "http://h.test/api?x=1",
                     "v",
                     {{"a", "2"}},
                     "http://h.test/api/v?x=1&a=2"},
        AssemblyCase{"RepeatedNamesInOrder",
                     "http://h.test",
                     "p",
                     {{"a", "1"}, {"a", "2"}, {"a", "1"}},
                     "http://h.test/p?a=1&a=2&a=1"},
        AssemblyCase{
            "QueryValuesEncoded", "http://h.test", "p", {{"q", "a&b c"}}, "http://h.test/p?q=a%26b%20c"}),
    [](const testing::TestParamInfo<AssemblyCase>& info) { return std::string(info.param.name); });

TEST(URLBuilder, SetsTimeoutMethodBodyAndNoHeadersOfItsOwn) {
    auto get = URLBuilder::urlrequest(url("http://h.test"), "p", {}, {}, std::nullopt, std::nullopt, 12);
    ASSERT_TRUE(get);
    EXPECT_EQ(get->httpMethod, "GET");
    EXPECT_FALSE(get->httpBody);
    EXPECT_EQ(get->timeoutInterval, 12);
    EXPECT_TRUE(get->allHTTPHeaderFields.empty());
    EXPECT_EQ(get->cachePolicy, platform::net::CachePolicy::useProtocolCachePolicy);
    EXPECT_EQ(get->attribution, platform::net::RequestAttribution::user);

    auto post = URLBuilder::urlrequest(url("http://h.test"), "p", {}, {}, std::string("POST"),
                                       platform::Data::fromString("{\"a\":1}"), 30);
    ASSERT_TRUE(post);
    EXPECT_EQ(post->httpMethod, "POST");
    EXPECT_EQ(post->httpBody, platform::Data::fromString("{\"a\":1}"));
    EXPECT_FALSE(post->value("Content-Type"));
}

TEST(URLBuilder, HeaderNamesDifferingInCaseBecomeOneField) {
    HTTPHeaders headers{{"content-type", "a"}, {"Content-Type", "b"}, {"X-One", "1"}};
    auto request =
        URLBuilder::urlrequest(url("http://h.test"), "", {}, headers, std::nullopt, std::nullopt, 30);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->allHTTPHeaderFields.size(), 2u);
    // Map order: "Content-Type" sorts before "content-type".
    EXPECT_EQ(request->value("content-type"), "b,a");
    EXPECT_EQ(request->value("x-one"), "1");
}

struct ContextMergeCase {
    const char* name;
    HTTPHeaders context;
    HTTPHeaders additional;
    std::vector<std::pair<std::string, std::string>> expected; // field (any case) -> value
    std::size_t fieldCount;
};
void PrintTo(const ContextMergeCase& c, std::ostream* os) {
    *os << c.name;
}

class ContextHeaderMerge : public testing::TestWithParam<ContextMergeCase> {};

TEST_P(ContextHeaderMerge, AdditionalHeadersWin) {
    const auto& c = GetParam();
    restkittest::TestContext context("http://h.test");
    context.headers = c.context;
    auto request =
        context.generateURLRequest("p", {}, c.additional, std::nullopt, std::nullopt, std::nullopt);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->allHTTPHeaderFields.size(), c.fieldCount);
    for (const auto& [name, value] : c.expected)
        EXPECT_EQ(request->value(name), value) << name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ContextHeaderMerge,
    testing::Values(ContextMergeCase{"SameNameAdditionalWins",
                                     {{"Authorization", "ctx"}},
                                     {{"Authorization", "add"}},
                                     {{"Authorization", "add"}},
                                     1},
                    ContextMergeCase{"CaseDiffersBothJoined",
                                     {{"content-type", "ctx"}},
                                     {{"Content-Type", "add"}},
                                     {{"content-type", "add,ctx"}},
                                     1},
                    ContextMergeCase{
                        "DisjointBothSent", {{"A", "1"}}, {{"B", "2"}}, {{"A", "1"}, {"B", "2"}}, 2},
                    ContextMergeCase{"NoneAtAll", {}, {}, {}, 0}),
    [](const testing::TestParamInfo<ContextMergeCase>& info) { return std::string(info.param.name); });

TEST(Context, DefaultsAndFreshReads) {
    restkittest::TestContext context("http://h.test/api");
    auto request = context.generateURLRequest("", {}, {}, std::nullopt, std::nullopt, std::nullopt);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->timeoutInterval, 30); // not the platform's 60
    EXPECT_FALSE(context.logError());

    auto given = context.generateURLRequest("", {}, {}, std::nullopt, 5.0, std::nullopt);
    EXPECT_EQ(given->timeoutInterval, 5);

    // A member changed after one request reaches the next one.
    context.timeout = 9;
    context.headers = {{"Token", "new"}};
    auto later = context.generateURLRequest("", {}, {}, std::nullopt, std::nullopt, std::nullopt);
    EXPECT_EQ(later->timeoutInterval, 9);
    EXPECT_EQ(later->value("token"), "new");
    EXPECT_FALSE(request->value("token"));
}

TEST(HrefURI, BuildsTheSameRequestAsAPathEndpoint) {
    restkit::HrefURI href("items/7/series/2", {});
    EXPECT_EQ(href.path(), "items/7/series/2");
    EXPECT_TRUE(href.queryItems().empty());
    EXPECT_FALSE(href.postData());
    EXPECT_FALSE(href.httpMethod());

    restkittest::TestContext context("http://h.test/api");
    auto viaHref = context.generateURLRequest(href.path(), href.queryItems(), {}, href.httpMethod(),
                                              std::nullopt, href.postData());
    auto viaPath =
        context.generateURLRequest("items/7/series/2", {}, {}, std::nullopt, std::nullopt, std::nullopt);
    ASSERT_TRUE(viaHref && viaPath);
    EXPECT_EQ(viaHref->urlString(), "http://h.test/api/items/7/series/2");
    EXPECT_EQ(viaHref->urlString(), viaPath->urlString());

    restkit::HrefURI withItems("x", {{"page", "2"}});
    EXPECT_EQ(withItems.queryItems(), (std::vector<URLQueryItem>{{"page", "2"}}));
}

} // namespace
