// The services' remote configuration, read by the remote-configuration client the app uses.
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "platform/core/Uuid.hpp"
#include "platform/json/Decoder.hpp"
#include "platform/vendor/remoteconfig/RemoteConfig.hpp"
#include "services/src/Services.hpp"
#include "testing/MainQueuePump.hpp"

namespace {

using namespace platform;
using namespace platform::remoteconfig;
namespace fs = std::filesystem;

// A file that cannot be opened yields empty text rather than an error, so callers have to check
// the parsed result.
std::string readText(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The client reports through callbacks, so the cases build on the main-queue fixture and wait with
// runUntil. That fixture is set up before everything else here and torn down after it.
class RemoteConfiguration : public testing::MainQueueTest {
protected:
    void SetUp() override {
        MainQueueTest::SetUp();
        // The unique name keeps runs side by side apart, and a new folder means the client starts
        // with no values stored by an earlier run.
        folder_ = fs::temp_directory_path() / ("remote-config-" + makeUuidString());
        fs::create_directories(folder_);
        services::Options options;
        options.stateDir = folder_ / "state";
        services_ = std::make_unique<services::Services>(options);
        ASSERT_TRUE(services_->start());
        session_ = net::URLSession::create(net::URLSessionConfiguration::ephemeral());
    }
    void TearDown() override {
        // Requests are cancelled while the server is still there to be disconnected from. The
        // folder goes after both, since it holds the services' state and the client's database.
        session_->invalidateAndCancel();
        services_.reset();
        fs::remove_all(folder_);
        MainQueueTest::TearDown();
    }
    // A client of its own that has fetched and activated the services' configuration.
    std::shared_ptr<RemoteConfig> activated() {
        // Fetching and activating are two steps, and the second may start only after the first has
        // reported. The callbacks write to locals of this function by reference, so each step is
        // waited for before moving on.
        RemoteConfigOptions options;
        options.appId = "velk-local";
        options.fetchURL = Url::parse(services_->baseURL() + "/remote-config");
        auto rc =
            RemoteConfig::create(options, session_, store::UserDefaults::openFile(folder_ / "rc.sqlite"));
        // Empty until the callback runs, so it serves as both the result and the sign that the
        // fetch has finished.
        std::optional<RemoteConfigFetchStatus> status;
        std::optional<Error> error;
        rc->fetch(0, [&](RemoteConfigFetchStatus s, std::optional<Error> e) {
            status = s;
            error = std::move(e);
        });
        EXPECT_TRUE(runUntil([&] { return status.has_value(); }));
        EXPECT_EQ(status, RemoteConfigFetchStatus::success) << (error ? error->localizedDescription() : "");
        bool done = false;
        // The flag passed to the callback is ignored; only completion matters here, and the cases
        // check the source of the values themselves.
        rc->activate([&](bool, std::optional<Error>) { done = true; });
        EXPECT_TRUE(runUntil([&] { return done; }));
        return rc;
    }

    fs::path folder_;
    std::unique_ptr<services::Services> services_;
    std::shared_ptr<net::URLSession> session_;
};

TEST_F(RemoteConfiguration, TheClientFetchesAndActivatesTheServicesValues) {
    auto rc = activated();
    EXPECT_EQ(rc->configValue("childChannels").stringValue(), "velk4kids");
    // The source tells a served value from a fallback, which the value alone could not.
    EXPECT_EQ(rc->configValue("childChannels").source(), RemoteConfigSource::remote);
    EXPECT_EQ(rc->configValue("playerInactionDuration").numberValue(), 36000);
    EXPECT_TRUE(rc->configValue("nowNextEnabled").boolValue());
    EXPECT_FALSE(rc->configValue("liveRewindEnabled").boolValue());
    // The id is served as text, not as a number, because it is used to build a file name.
    EXPECT_EQ(rc->configValue("tumboFavouriteCollectionID").stringValue(), "419");
    // Structured values are read as JSON. The kind is checked before the map is dereferenced, so a
    // wrong shape fails the case instead of crashing it.
    auto colours = rc->configValue("channelColours").jsonValue();
    ASSERT_TRUE(colours && colours->mapPtr());
    EXPECT_TRUE((*colours->mapPtr())["channelAccentColours"].mapPtr());
    auto playlists = rc->configValue("playlistConfigs").jsonValue();
    ASSERT_TRUE(playlists);
    EXPECT_TRUE(playlists->listPtr());
}

// Each of the app's in-app defaults has a served value of the same JSON kind, and the
// collections the configuration names are in the sample catalogue.
TEST_F(RemoteConfiguration, EveryKeyOfTheAppsDefaultsIsServedWithItsKind) {
    // The data folder is fixed at build time. Two levels up from it is the root under which the
    // app's sources lie, so moving either tree breaks the path below.
    const fs::path data = VELK_SERVICES_DATA_DIR;
    auto defaults = json::parseAnyValue(readText(data.parent_path().parent_path() / "src" / "shared" /
                                                 "Core" / "Resources" / "RemoteConfigDefaults.json"));
    ASSERT_TRUE(defaults && defaults.value().mapPtr());
    // This points into the parsed defaults, so that object must outlive the loop; the same holds
    // for the served values further down.
    const auto* entries = (*defaults.value().mapPtr())["entries"].mapPtr();
    // An empty map has to fail here, because the loop would otherwise pass without checking a
    // single key.
    ASSERT_TRUE(entries && !entries->empty());
    auto served = json::parseAnyValue(readText(data / "remote-config.json"));
    ASSERT_TRUE(served && served.value().mapPtr());
    const auto* values = (*served.value().mapPtr())["entries"].mapPtr();
    ASSERT_TRUE(values);
    // Kinds become words so that a failure prints both, for example "text" against "number". They
    // are compared by content, not by pointer.
    auto kind = [](const AnyValue& v) {
        return v.isBool()     ? "bool"
               : v.isNumber() ? "number"
               : v.isString() ? "text"
               : v.isMap()    ? "object"
               : v.isList()   ? "list"
                              : "other";
    };
    auto rc = activated();
    // The check runs one way: every default needs a served value, while the services may serve
    // further keys.
    for (const auto& [key, value] : *entries) {
        SCOPED_TRACE(key);
        const auto* mine = values->find(key);
        // Fatal, because the pointer is dereferenced on the next line.
        ASSERT_TRUE(mine);
        EXPECT_STREQ(kind(*mine), kind(value));
        // The file was compared above; this shows that the key also reaches the client through the
        // running services.
        EXPECT_EQ(rc->configValue(key).source(), RemoteConfigSource::remote);
    }
    // An id is turned into a file name, so 419 needs catalogue/v2/collection/419.json to exist.
    for (const char* key : {"tumboFavouriteCollectionID", "watchliveCollectionID"}) {
        auto id = rc->configValue(key).stringValue().value_or("");
        EXPECT_TRUE(fs::is_regular_file(data / "catalogue" / "v2" / "collection" / (id + ".json")))
            << key << " " << id;
    }
}

} // namespace
