// Header fields, responses, URL errors and the synchronous fetch helper.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/net/SynchronousFetch.hpp"
#include "platform/net/tests/NetTestSupport.hpp"

using namespace nettest;
using testing::LoopbackServer;
using testing::ScriptedResponse;

namespace {

TEST(HTTPHeaderFields, NamesIgnoreCaseAndAddJoinsWithComma) {
    HTTPHeaderFields h;
    h.setValue("a", "Content-Type");
    h.addValue("b", "content-type");
    h.addValue("1", "X-One");
    // The second spelling finds the first entry, so "a" and "b" join into one value; with X-One
    // that makes two entries, not three.
    EXPECT_EQ(h.value("CONTENT-TYPE"), "a,b");
    EXPECT_EQ(h.size(), 2u);
    EXPECT_EQ(h.fields()[0].first, "Content-Type"); // first spelling kept
    // Setting replaces the joined "a,b" instead of extending it, and the entry count stays at 2.
    h.setValue("c", "CONTENT-type");
    EXPECT_EQ(h.value("content-type"), "c");
    EXPECT_EQ(h.size(), 2u);
    // Setting an absent value removes the field, again whatever the case of its name.
    h.setValue(std::nullopt, "x-one");
    EXPECT_FALSE(h.contains("X-One"));
    // Equality ignores the order of the fields and the case of their names, but not their values.
    EXPECT_EQ((HTTPHeaderFields{{"A", "1"}, {"b", "2"}}), (HTTPHeaderFields{{"B", "2"}, {"a", "1"}}));
    EXPECT_NE((HTTPHeaderFields{{"A", "1"}}), (HTTPHeaderFields{{"a", "2"}}));
}

TEST(URLRequest, DefaultsAndFieldHelpers) {
    auto r = URLRequest::fromString("http://example.test/a?b=1");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->httpMethod, "GET");
    EXPECT_EQ(r->cachePolicy, CachePolicy::useProtocolCachePolicy);
    // An absent time-out leaves the session configuration's request time-out in force.
    EXPECT_FALSE(r->timeoutInterval);
    EXPECT_FALSE(r->httpBody);
    r->addValue("x", "Accept");
    r->addValue("y", "accept");
    EXPECT_EQ(r->value("ACCEPT"), "x,y");
    EXPECT_FALSE(URLRequest::fromString("not a url with spaces"));
}

// The type and the charset both come out trimmed and in lower case, and the charset loses its
// quotes. In the third row the parameter format=flowed is passed over and "Charset" is still
// recognised, giving text/plain and iso-8859-1. An empty header value gives neither.
TEST(HTTPURLResponse, ContentTypeGivesMimeTypeAndEncoding) {
    const std::vector<std::tuple<std::string, std::optional<std::string>, std::optional<std::string>>> cases =
        {
            {"application/JSON; charset=\"UTF-8\"", "application/json", "utf-8"},
            {"text/html", "text/html", std::nullopt},
            {" text/plain ;format=flowed; Charset=iso-8859-1", "text/plain", "iso-8859-1"},
            {"", std::nullopt, std::nullopt},
        };
    for (const auto& [value, mime, charset] : cases) {
        SCOPED_TRACE(value);
        HTTPURLResponse r(Url::parse("http://h/"), 200,
                          HTTPHeaderFields{{"content-type", value}, {"Content-Length", "12"}});
        EXPECT_EQ(r.mimeType(), mime);
        EXPECT_EQ(r.textEncodingName(), charset);
        EXPECT_EQ(r.expectedContentLength(), 12);
    }
    // Without a Content-Length field the length is -1, which keeps "unknown" apart from an empty
    // body of length 0.
    EXPECT_EQ(HTTPURLResponse(std::nullopt, 200, {}).expectedContentLength(), -1);
    EXPECT_EQ(HTTPURLResponse::localizedString(404), "not found");
}

TEST(URLError, CodesDescriptionsAndUserInfo) {
    const std::vector<std::tuple<URLError::Code, std::int64_t, std::string>> cases = {
        {URLError::cancelled, -999, "cancelled"},
        {URLError::badURL, -1000, "bad URL"},
        {URLError::timedOut, -1001, "The request timed out."},
        {URLError::cannotFindHost, -1003, "A server with the specified hostname could not be found."},
        {URLError::cannotConnectToHost, -1004, "Could not connect to the server."},
        {URLError::networkConnectionLost, -1005, "The network connection was lost."},
        {URLError::notConnectedToInternet, -1009, "The Internet connection appears to be offline."},
        {URLError::noPermissionsToReadFile, -1102,
         "You do not have permission to access the requested resource."},
    };
    const auto url = Url::parse("http://h.test/p?q=1");
    for (const auto& [code, number, text] : cases) {
        SCOPED_TRACE(number);
        // Converting to the general Error must lose nothing: domain, number, text and user info
        // are all read back through it below.
        Error e = URLError(code, url);
        EXPECT_EQ(e.domain(), "NSURLErrorDomain");
        EXPECT_EQ(e.code(), number);
        EXPECT_EQ(e.localizedDescription(), text);
        EXPECT_EQ(e.bridgedDescription(), text);
        const AnyMap info = e.userInfo();
        EXPECT_EQ(info[kLocalizedDescriptionKey].asString(), text);
        EXPECT_EQ(info[kErrorFailingURLStringKey].asString(), "http://h.test/p?q=1");
        // The failing URL is carried twice, as a string and as a Url object; a fatal check is used
        // for the pointer.
        ASSERT_NE(info[kErrorFailingURLKey].asPtr<Url>(), nullptr);
        EXPECT_TRUE(isURLError(e, code));
    }
    // An error made without a URL leaves the key out altogether instead of storing an empty
    // string.
    EXPECT_FALSE(URLError(URLError::badURL).userInfo().contains(kErrorFailingURLStringKey));
}

// Each test gets a new server and an uncached session. The session is declared last, so the
// fixture lets go of it before the server is destroyed.
class SynchronousFetchTest : public ::testing::Test {
protected:
    LoopbackServer server;
    std::shared_ptr<URLSession> session = freshSession(false);
};

TEST_F(SynchronousFetchTest, WaitsForTheAnswerOffTheMainThread) {
    server.route("GET", "/vtt", ScriptedResponse::text(200, "WEBVTT\n"));
    server.route("GET", "/gone", ScriptedResponse::text(404, "missing"));
    server.route("GET", "/secret", ScriptedResponse::text(403, "no"));
    std::optional<Result<DataTaskOutput>> full;
    std::optional<Result<Data>> ok, gone, secret, refused;
    // The helper refuses to run on the main thread, so the calls are made on a worker. The results
    // are optionals declared outside it, filled by reference and read only after the join.
    std::thread worker([&] {
        full = fetchSynchronously(requestFor(server.url("/gone")), session);
        ok = contentsOfURL(*Url::parse(server.url("/vtt")), session);
        gone = contentsOfURL(*Url::parse(server.url("/gone")), session);
        secret = contentsOfURL(*Url::parse(server.url("/secret")), session);
        // Nothing is expected to listen on port 1 of the loopback address, so the connection is
        // refused without any outside network.
        refused = contentsOfURL(*Url::parse("http://127.0.0.1:1/x"), session);
    });
    worker.join();
    ASSERT_TRUE(full->isSuccess()); // any status is an answer
    EXPECT_EQ(full->value().data.toString(), "missing");
    ASSERT_TRUE(ok->isSuccess());
    EXPECT_EQ(ok->value().toString(), "WEBVTT\n");
    // Unlike fetchSynchronously, which returned the same 404 as a success with its body,
    // contentsOfURL turns the status into an error: 404 into a missing file, 403 into missing
    // permission.
    EXPECT_EQ(gone->error().code(), URLError::fileDoesNotExist);
    EXPECT_EQ(secret->error().code(), URLError::noPermissionsToReadFile);
    EXPECT_EQ(refused->error().code(), URLError::cannotConnectToHost);
}

TEST_F(SynchronousFetchTest, FileUrlsAreReadFromDisk) {
    const std::string dir = ::testing::TempDir() + "velk-sync-fetch";
    std::filesystem::create_directories(dir);
    // The space and the '#' have to be escaped in the file URL; a bare '#' would start a fragment
    // and cut the path short.
    const std::string file = dir + "/captions #1.vtt";
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // anything reads the file. Binary mode keeps the byte count exact.
    std::ofstream(file, std::ios::binary) << "WEBVTT\n\n00:00.000 --> 00:01.000\nhi\n";
    struct Case {
        const char* name;
        Url url;
        std::int64_t code; // 0: read
    };
    // An empty host and "localhost" both mean this machine; another host is refused as
    // unsupported, not looked up on the local disk.
    const std::vector<Case> cases = {
        {"file", Url::fileUrl(file), 0},
        {"localhost", *Url::parse("file://localhost" + Url::fileUrl(file).parts().path), 0},
        {"missing", Url::fileUrl(dir + "/none.vtt"), URLError::fileDoesNotExist},
        {"folder", Url::fileUrl(dir, true), URLError::fileIsDirectory},
        {"other host", *Url::parse("file://elsewhere/tmp/x.vtt"), URLError::unsupportedURL},
    };
    // Sized up front so that the worker fills existing slots by index, and the assertions run on
    // the test's own thread after the join.
    std::vector<std::optional<Result<Data>>> results(cases.size());
    std::optional<Result<DataTaskOutput>> full;
    std::thread worker([&] {
        for (std::size_t i = 0; i < cases.size(); ++i)
            results[i] = contentsOfURL(cases[i].url, session);
        full = fetchSynchronously(URLRequest(Url::fileUrl(file)), session);
    });
    worker.join();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        if (cases[i].code == 0) {
            ASSERT_TRUE(results[i]->isSuccess());
            EXPECT_EQ(results[i]->value().toString(), "WEBVTT\n\n00:00.000 --> 00:01.000\nhi\n");
        } else {
            ASSERT_TRUE(results[i]->isFailure());
            EXPECT_EQ(results[i]->error().code(), cases[i].code);
        }
    }
    ASSERT_TRUE(full->isSuccess());
    ASSERT_NE(full->value().response, nullptr);
    EXPECT_EQ(full->value().response->url(), Url::fileUrl(file));
    // The length is the file's size in bytes: 8 for "WEBVTT" and two newlines, 24 for the timing
    // line, 3 for "hi" and its newline, 35 in all.
    EXPECT_EQ(full->value().response->expectedContentLength(), 35);
    // A file has no status or header fields, so its response is a plain URLResponse.
    EXPECT_EQ(dynamic_cast<const HTTPURLResponse*>(full->value().response.get()), nullptr);
    std::filesystem::remove_all(dir);
}

TEST_F(SynchronousFetchTest, OnTheMainThreadOrTheDeliveryQueueItIsAFault) {
    // The fixture already has threads running, and a plain fork would copy only the calling one;
    // this style starts the test binary afresh for each death check.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    server.route("GET", "/x", ScriptedResponse::text(200, "x"));
    const auto url = *Url::parse(server.url("/x"));
    // The statement runs on the child process's main thread, which is what sets off the first
    // fault. The route exists, so a missing server answer cannot be mistaken for it.
    EXPECT_DEATH(contentsOfURL(url, session), kSynchronousFetchOnMainThreadMessage);
    EXPECT_DEATH(
        {
            std::thread([&] {
                std::promise<void> done;
                // Completions run on this same serial queue, so a block waiting here for an answer
                // would hold up the very completion it waits for; the helper has to stop at once
                // instead.
                session->delegateQueue()->async([&] {
                    contentsOfURL(url, session);
                    done.set_value();
                });
                // Keeps `done` alive while the block uses it by reference. If the call did return,
                // the wait would end, the statement would finish normally and the death check
                // would fail.
                done.get_future().wait();
            }).join();
        },
        kSynchronousFetchOnDeliveryQueueMessage);
}

} // namespace
