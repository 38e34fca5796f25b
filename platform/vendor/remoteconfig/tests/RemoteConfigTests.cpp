/*
 * Checks the remote-configuration client from its value conversions and document parser up to
 * whole fetches. The fetch tests run a real client against a loopback server, with its values in a
 * database file in a temporary folder and its completions delivered by pumping the main queue.
 * Clients made within one test open the same file, so what one activates the next can see.
 * Expiration is tested by advancing the fixture's clock, not by waiting.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/crypto/Crypto.hpp"
#include "platform/dispatch/Dispatch.hpp"
#include "platform/vendor/remoteconfig/RemoteConfig.hpp"
#include "platform/vendor/remoteconfig/tests/ScopedRemoteConfigApp.hpp"
#include "testing/LoopbackServer.hpp"
#include "testing/MainQueuePump.hpp"

namespace {

using namespace platform;
using namespace platform::remoteconfig;

// Owns a directory of its own for one test, so files of parallel runs do not collide; the
// directory and its contents go with the object.
class TempFolder {
public:
    TempFolder() {
        // mkdtemp overwrites the six X characters in place, so the template must be a writable
        // string and not a literal.
        std::string tmpl = (std::filesystem::temp_directory_path() / "velk-rc-XXXXXX").string();
        if (char* p = mkdtemp(tmpl.data()))
            path_ = p;
    }
    ~TempFolder() {
        // With an error code remove_all reports a failed deletion there and does not throw, which
        // in a destructor would end the process.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }
    // Creates the parent folders first, so a relative path such as "app/Broken.json" works without
    // preparation. Binary mode writes the contents unchanged.
    void write(const std::string& relative, const std::string& contents) const {
        auto file = path_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << contents;
    }

private:
    std::filesystem::path path_;
};

RemoteConfigValue valueOf(std::string bytes) {
    return RemoteConfigValue(Data::fromString(bytes), RemoteConfigSource::remote);
}

TEST(RemoteConfigValueTest, FormsOfTheBytes) {
    struct Case {
        std::string bytes;
        // Empty optional: the bytes are not UTF-8, so the number must be 0 and the truth value
        // false as well.
        std::optional<std::string> text;
        double number;
        bool boolean;
    };
    // The number and the truth value follow separate rules. "0.9" is 0.9 yet false, because after
    // the leading zero comes a point and not a digit 1-9. " +01" is true, since the space, sign
    // and zero are skipped and 1 remains. "-3e2" reads as -300 and is true through its 3.
    const std::vector<Case> cases = {
        {"", "", 0, false},
        {"true", "true", 0, true},
        {"TRUE", "TRUE", 0, true},
        {"yes", "yes", 0, true},
        {"1", "1", 1, true},
        {" +01", " +01", 1, true},
        {"false", "false", 0, false},
        {"no", "no", 0, false},
        {"0", "0", 0, false},
        {"0.9", "0.9", 0.9, false},
        {"12.5abc", "12.5abc", 12.5, true},
        {"-3e2", "-3e2", -300, true},
        {"abc", "abc", 0, false},
        {"\xff\xfe", std::nullopt, 0, false},     // not UTF-8
        {"\xc0\xaf", std::nullopt, 0, false},     // overlong
        {"\xe2\x82", std::nullopt, 0, false},     // cut short
        {"caf\xc3\xa9", "caf\xc3\xa9", 0, false}, // two-byte letter
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        auto v = valueOf(c.bytes);
        EXPECT_EQ(v.stringValue(), c.text);
        EXPECT_DOUBLE_EQ(v.numberValue(), c.number);
        EXPECT_EQ(v.boolValue(), c.boolean);
        // The raw bytes stay available in full even where the text form is absent.
        EXPECT_EQ(v.dataValue().size(), c.bytes.size());
    }
}

TEST(RemoteConfigValueTest, JsonFormParsesAnyTopLevelOrNothing) {
    EXPECT_EQ(valueOf(R"({"a":"b"})").jsonValue()->asMap()->operator[]("a").asString(), "b");
    EXPECT_TRUE(valueOf("[1,2]").jsonValue()->isList());
    EXPECT_FALSE(valueOf("{oops").jsonValue());
    // Empty bytes give the text "" but no JSON, since an empty text is not a JSON document.
    EXPECT_FALSE(valueOf("").jsonValue());
    EXPECT_EQ(RemoteConfigValue().source(), RemoteConfigSource::static_);
    EXPECT_EQ(rawValue(RemoteConfigSource::default_), "default");
}

TEST(RemoteConfigDocumentTest, EntriesBecomeTheBytesLookupsAnswer) {
    // 0xFF never occurs in UTF-8, so these two bytes cannot travel as a JSON string and go through
    // the base64 member instead. The encoded text is spliced between two raw string literals
    // below.
    const std::string binary = crypto::base64Encode(Data::fromString("\xff\x01"));
    auto entries = parseConfigDocument(Data::fromString(R"({
        "entries": {"text": "hello", "flag": true, "off": false, "count": 42, "ratio": 19.5,
                    "object": {"a": "b"}, "list": [1, "x"], "gone": null},
        "binaryEntries": {"raw": ")" + binary + R"("},
        "comment": "other members are ignored"})"));
    ASSERT_TRUE(entries);
    // at() throws for a missing key, so an entry the parser lost fails the test instead of
    // comparing as an empty string.
    auto text = [&](const std::string& key) { return entries->at(key).toString(); };
    EXPECT_EQ(text("text"), "hello");
    EXPECT_EQ(text("flag"), "true");
    EXPECT_EQ(text("off"), "false");
    EXPECT_EQ(text("count"), "42");
    EXPECT_EQ(text("ratio"), "19.5");
    // Objects and lists are kept as compact JSON text, which jsonValue can parse again.
    EXPECT_EQ(text("object"), R"({"a":"b"})");
    EXPECT_EQ(text("list"), R"([1,"x"])");
    // A null member yields no entry at all, not an empty one, so a lookup of that key can still
    // fall back to the default.
    EXPECT_EQ(entries->count("gone"), 0u);
    EXPECT_EQ(text("raw"), "\xff\x01");
}

TEST(RemoteConfigDocumentTest, MalformedDocumentsAreRefusedWithTheReason) {
    // One case for each stage of the parser: the JSON itself, its top level, the type of a section
    // and a single binary entry. A number and undecodable text share the last message.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"not json", "the document is not JSON"},
        {"[1]", "the document is not a JSON object"},
        {R"({"entries": []})", "\"entries\" is not an object"},
        {R"({"binaryEntries": {"k": 3}})", "binary entry \"k\" is not base64 text"},
        {R"({"binaryEntries": {"k": "***"}})", "binary entry \"k\" is not base64 text"},
    };
    for (const auto& [document, reason] : cases) {
        std::string problem;
        EXPECT_FALSE(parseConfigDocument(Data::fromString(document), &problem)) << document;
        EXPECT_EQ(problem, reason);
    }
    // Both sections may be absent: an empty object is a valid document with no entries, not a
    // refused one.
    EXPECT_TRUE(parseConfigDocument(Data::fromString("{}"))->empty());
}

TEST(RemoteConfigOptionsTest, OptionsComeFromAPropertyList) {
    TempFolder folder;
    folder.write("good.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>APP_ID</key><string>tovix-staging</string>
<key>FETCH_URL</key><string>http://127.0.0.1:9/config</string>
</dict></plist>)");
    // This file is a readable property list, so the refusal comes from the missing "APP_ID";
    // broken.plist is cut off and missing.plist is never written, so those two fail while reading.
    folder.write(
        "noid.plist",
        R"(<plist version="1.0"><dict><key>FETCH_URL</key><string>http://x/</string></dict></plist>)");
    folder.write("broken.plist", "<plist><dict>");

    auto options = RemoteConfigOptions::fromFile(folder.path() / "good.plist");
    ASSERT_TRUE(options);
    EXPECT_EQ(options->appId, "tovix-staging");
    EXPECT_EQ(options->fetchURL->absoluteString(), "http://127.0.0.1:9/config");
    EXPECT_FALSE(RemoteConfigOptions::fromFile(folder.path() / "noid.plist"));
    EXPECT_FALSE(RemoteConfigOptions::fromFile(folder.path() / "broken.plist"));
    EXPECT_FALSE(RemoteConfigOptions::fromFile(folder.path() / "missing.plist"));
}

// Gives each test its own folder, loopback server and session, on top of the base fixture's main
// queue and clock. The members are built anew for each test, so neither routes nor stored values
// carry over.
class RemoteConfigTest : public testing::MainQueueTest {
protected:
    void SetUp() override {
        MainQueueTest::SetUp();
        session_ = net::URLSession::create(net::URLSessionConfiguration::ephemeral());
    }
    // Requests still running are cancelled before the base fixture is taken down, the reverse of
    // the order in SetUp.
    void TearDown() override {
        session_->invalidateAndCancel();
        MainQueueTest::TearDown();
    }

    // Opens the same file on each call. Two clients of one test therefore share their kept values,
    // which the test of a configuration outliving its client depends on.
    std::shared_ptr<store::UserDefaults> storage() const {
        return store::UserDefaults::openFile(folder_.path() / "rc.sqlite");
    }
    // Without an address the client asks the loopback server's /config; a test passes one to aim
    // it elsewhere.
    std::shared_ptr<RemoteConfig> client(std::optional<std::string> url = std::nullopt) {
        RemoteConfigOptions options;
        options.appId = "tests";
        options.fetchURL = Url::parse(url.value_or(server_.url("/config")));
        return RemoteConfig::create(options, session_, storage());
    }

    struct Outcome {
        int calls = 0;
        RemoteConfigFetchStatus status = RemoteConfigFetchStatus::noFetchYet;
        std::optional<Error> error;
        bool onMain = false;
    };
    // Makes the asynchronous fetch look synchronous: it starts the fetch, pumps the main queue
    // until the completion has run, then returns a copy of what it was given.
    Outcome fetch(const std::shared_ptr<RemoteConfig>& rc, TimeInterval expiration) {
        // Shared with the completion, so a call arriving after runUntil has given up writes to
        // live memory and not to a finished stack frame.
        auto out = std::make_shared<Outcome>();
        rc->fetch(expiration, [out](RemoteConfigFetchStatus status, std::optional<Error> error) {
            ++out->calls;
            out->status = status;
            out->error = std::move(error);
            out->onMain = dispatch::isMainThread();
        });
        EXPECT_TRUE(runUntil([&] { return out->calls > 0; }));
        // Lets work still queued on the main queue run before the outcome is copied.
        runUntilIdle();
        return *out;
    }

    TempFolder folder_;
    testing::LoopbackServer server_;
    std::shared_ptr<net::URLSession> session_;
};

// Key "a" has a default and a fetched value, "b" and "c" only defaults, and "z" neither, so the
// three sources can be told apart in one client.
TEST_F(RemoteConfigTest, LookupsAnswerActiveThenDefaultThenStatic) {
    auto rc = client();
    AnyMap defaults;
    defaults.set("a", "default a");
    defaults.set("b", 7);
    defaults.set("c", true);
    rc->setDefaults(defaults);
    server_.route("GET", "/config",
                  testing::ScriptedResponse::text(200, R"({"entries": {"a": "remote a"}})"));

    EXPECT_EQ(rc->configValue("a").stringValue(), "default a");
    EXPECT_EQ(rc->configValue("a").source(), RemoteConfigSource::default_);
    EXPECT_EQ(rc->configValue("b").numberValue(), 7);
    EXPECT_TRUE(rc->configValue("c").boolValue());
    EXPECT_EQ(rc->configValue("z").source(), RemoteConfigSource::static_);
    EXPECT_EQ(rc->configValue("z").stringValue(), "");

    auto out = fetch(rc, 0);
    EXPECT_EQ(out.status, RemoteConfigFetchStatus::success);
    EXPECT_FALSE(out.error);
    EXPECT_TRUE(out.onMain);
    // Fetched values wait for activation.
    EXPECT_EQ(rc->configValue("a").source(), RemoteConfigSource::default_);

    bool changed = false;
    // The new values can be looked up as soon as activate returns, but the completion waits for
    // the main queue. Hence the lookups follow at once, while changed is checked only after
    // runUntilIdle. The lambda refers to a local, so the queue must be drained before the test
    // ends.
    rc->activate([&](bool c, std::optional<Error>) { changed = c; });
    EXPECT_EQ(rc->configValue("a").stringValue(), "remote a");
    EXPECT_EQ(rc->configValue("a").source(), RemoteConfigSource::remote);
    EXPECT_EQ(rc->configValue("b").source(), RemoteConfigSource::default_);
    runUntilIdle();
    EXPECT_TRUE(changed);
    EXPECT_EQ(rc->allKeys(RemoteConfigSource::remote), std::vector<std::string>{"a"});
    // "a" is still listed under the defaults: an active value hides the default in lookups but
    // does not remove it.
    EXPECT_EQ(rc->allKeys(RemoteConfigSource::default_), (std::vector<std::string>{"a", "b", "c"}));

    auto request = server_.requests().at(0);
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.header("Accept"), "application/json");
}

TEST_F(RemoteConfigTest, TheActiveConfigurationOutlivesTheClient) {
    server_.route("GET", "/config", testing::ScriptedResponse::text(200, R"({"entries": {"k": "v1"}})"));
    {
        // The block ends this client before the next one is made, so the second can only learn the
        // values from the file.
        auto rc = client();
        fetch(rc, 0);
        rc->activate();
        runUntilIdle();
    }
    auto next = client();
    EXPECT_EQ(next->configValue("k").stringValue(), "v1");
    EXPECT_EQ(next->configValue("k").source(), RemoteConfigSource::remote);
    EXPECT_EQ(next->lastFetchStatus(), RemoteConfigFetchStatus::success);
    // The clock is not advanced in this test, so the stored fetch time must equal the present time
    // exactly.
    EXPECT_EQ(next->lastFetchTime()->timeIntervalSince1970(), clock_->now().timeIntervalSince1970());
}

TEST_F(RemoteConfigTest, FailedFetchesKeepTheValuesAndSayWhy) {
    struct Case {
        const char* name;
        testing::ScriptedResponse response;
        RemoteConfigFetchStatus status;
        std::string description;
    };
    const std::vector<Case> cases = {
        {"server error", testing::ScriptedResponse::text(500, "oops"), RemoteConfigFetchStatus::failure,
         "The configuration service answered with status 500."},
        {"throttled", testing::ScriptedResponse::text(429, ""), RemoteConfigFetchStatus::throttled,
         "The configuration service asked the client to wait before fetching again."},
        {"malformed", testing::ScriptedResponse::text(200, "[]"), RemoteConfigFetchStatus::failure,
         "The configuration document is malformed: the document is not a JSON object."},
    };
    // Every round first activates a good configuration, then swaps the route for the failing
    // answer. Activating again after the failure must leave "kept" in place, which shows that a
    // failed fetch does not overwrite the kept configuration.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto rc = client();
        server_.route("GET", "/config",
                      testing::ScriptedResponse::text(200, R"({"entries": {"k": "kept"}})"));
        fetch(rc, 0);
        rc->activate();
        server_.route("GET", "/config", c.response);
        // An expiration of 0 is needed here; with a longer one the fetch just made would answer
        // and the failing route would never be asked.
        auto out = fetch(rc, 0);
        EXPECT_EQ(out.status, c.status);
        ASSERT_TRUE(out.error);
        EXPECT_EQ(out.error->localizedDescription(), c.description);
        rc->activate();
        EXPECT_EQ(rc->configValue("k").stringValue(), "kept");
        EXPECT_EQ(rc->lastFetchStatus(), c.status);
    }
}

TEST_F(RemoteConfigTest, UnreachableOrUnconfiguredServiceFails) {
    RemoteConfigOptions options;
    options.appId = "tests";
    auto noURL = RemoteConfig::create(options, session_, storage());
    auto out = fetch(noURL, 0);
    EXPECT_EQ(out.status, RemoteConfigFetchStatus::failure);
    EXPECT_EQ(out.error->localizedDescription(), "No fetch URL is configured.");

    // Taking the address from a running server and then stopping it gives a port where nothing
    // listens any more.
    testing::LoopbackServer gone;
    const std::string url = gone.url("/config");
    gone.stop();
    out = fetch(client(url), 0);
    EXPECT_EQ(out.status, RemoteConfigFetchStatus::failure);
    // Only the presence of an error is checked, as its wording is not the client's own fixed text.
    EXPECT_TRUE(out.error);
}

TEST_F(RemoteConfigTest, ExpirationAnswersFromTheKeptConfiguration) {
    server_.route("GET", "/config", testing::ScriptedResponse::text(200, R"({"entries": {"k": "v"}})"));
    auto rc = client();
    // Nothing has been fetched yet, so even an expiration of 3600 has to ask the service.
    EXPECT_EQ(fetch(rc, 3600).status, RemoteConfigFetchStatus::success);
    EXPECT_EQ(server_.requestCount(), 1u);

    // At an age of 3599 seconds the last success is younger than 3600, so the request count stays
    // at 1.
    advance(3599);
    EXPECT_EQ(fetch(rc, 3600).status, RemoteConfigFetchStatus::success);
    EXPECT_EQ(server_.requestCount(), 1u);
    // Zero always asks the service.
    fetch(rc, 0);
    EXPECT_EQ(server_.requestCount(), 2u);
    // The forced fetch restarted the age, so it is now exactly 3600. That is no longer younger
    // than the expiration, and a third request goes out.
    advance(3600);
    fetch(rc, 3600);
    EXPECT_EQ(server_.requestCount(), 3u);

    // The settings' interval serves the plain fetch.
    rc->setConfigSettings({.minimumFetchInterval = 60, .fetchTimeout = 10});
    auto out = std::make_shared<int>(0);
    rc->fetch([out](RemoteConfigFetchStatus, std::optional<Error>) { ++*out; });
    EXPECT_TRUE(runUntil([&] { return *out == 1; }));
    // The last success is 0 seconds old, below the interval of 60, so the count stays at 3.
    EXPECT_EQ(server_.requestCount(), 3u);
    EXPECT_EQ(rc->configSettings().fetchTimeout, 10);
}

TEST_F(RemoteConfigTest, DefaultsComeFromAPackageResource) {
    // The resource uses the same document format as a fetched configuration, so 25 is kept as the
    // text "25" and the object as compact JSON.
    folder_.write("app/RemoteConfigDefaults.json",
                  R"({"entries": {"flag": "yes", "rail": 25, "map": {"a": "b"}}})");
    folder_.write("app/Broken.json", "{");
    auto bundle = bundle::Bundle::open(folder_.path() / "app");
    ASSERT_TRUE(bundle);
    auto rc = client();
    EXPECT_TRUE(rc->setDefaultsFromResource("RemoteConfigDefaults", bundle));
    EXPECT_TRUE(rc->configValue("flag").boolValue());
    EXPECT_EQ(rc->configValue("rail").numberValue(), 25);
    EXPECT_EQ(rc->configValue("map").stringValue(), R"({"a":"b"})");
    ASSERT_TRUE(rc->defaultValue("flag"));
    EXPECT_EQ(rc->defaultValue("flag")->source(), RemoteConfigSource::default_);
    // Unlike configValue, defaultValue reports an unknown key as absent and gives no empty static
    // value.
    EXPECT_FALSE(rc->defaultValue("absent"));

    EXPECT_FALSE(rc->setDefaultsFromResource("Broken", bundle));
    EXPECT_FALSE(rc->setDefaultsFromResource("Missing", bundle));
    EXPECT_TRUE(rc->configValue("flag").boolValue()) << "a refused resource leaves the defaults";
}

TEST(RemoteConfigAppTest, TheDefaultAppKeepsItsOptionsAndAScopeGivesBackWhatWasThere) {
    // Compared with the state at the end, so the test holds whether or not an application was
    // already configured.
    auto before = RemoteConfigApp::defaultOptions();
    {
        auto configured = tests::scopedRemoteConfigApp({"configured", std::nullopt});
        EXPECT_TRUE(RemoteConfigApp::isConfigured());
        EXPECT_EQ(RemoteConfigApp::defaultOptions()->appId, "configured");
        // A direct configure inside the scope is undone too, because leaving the scope puts back
        // the value from before it.
        RemoteConfigApp::configure({"again", std::nullopt});
        EXPECT_EQ(RemoteConfigApp::defaultOptions()->appId, "again");
    }
    EXPECT_EQ(RemoteConfigApp::isConfigured(), before.has_value());
    if (before) {
        EXPECT_EQ(RemoteConfigApp::defaultOptions()->appId, before->appId);
    }
}

TEST(RemoteConfigAppDeathTest, TheSharedClientNeedsAConfiguredApp) {
    // In this style the child process starts the test binary afresh instead of continuing from a
    // fork, so threads started by other tests cannot disturb it.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Death tests run first and the child runs this test alone: no app is configured there.
    EXPECT_DEATH(RemoteConfig::remoteConfig(), "must be configured before the remote configuration is used");
}

} // namespace
