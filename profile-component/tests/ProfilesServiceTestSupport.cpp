/*
 * Builds a fresh profiles service for each test over stores in its own temporary folder, with a
 * loopback server answering in place of the identity service. Setup opens the stores first,
 * redirects the identity address to that server, and then creates the identity object and the
 * service that use them. Tests script answers by method name and afterwards read the requests the
 * server recorded. Teardown drops the observers and the service before the address override and
 * the folder go.
 */
#include "profile-component/tests/ProfilesServiceTestSupport.hpp"

#include "platform/core/Uuid.hpp"

namespace profiles::test {

// The signature holds +, / and =, which have meanings of their own in URLs and forms, so a wrong
// encoding step shows up in comparisons.
const char* kAccountAnswer =
    R"({"errorCode":0,"UID":"u-1","UIDSignature":"c2ln+/=","signatureTimestamp":"1700000000",
  "profile":{"email":"ann@example.org"},"data":{"displayName":"Ann","accountType":"Velk_Standard"}})";

void ProfilesServiceTest::SetUp() {
    MainQueueTest::SetUp();
    folder_ = std::filesystem::temp_directory_path() / ("profiles-" + platform::makeUuidString());
    secrets_ = platform::store::SecureStore::openFile(folder_ / "app-secrets");
    librarySecrets_ = platform::store::SecureStore::openFile(folder_ / "library-secrets");
    defaults_ = platform::store::UserDefaults::openFile(folder_ / "defaults.sqlite");
    ASSERT_TRUE(secrets_ && librarySecrets_ && defaults_);
    identityURL_.emplace(::testing::scopedIdentityService(server_.baseURL()));
    identity_ = platform::identity::Identity::create(librarySecrets_);
    identity_->initialize("site-key", "au1.identity.example");
    center_ = platform::notifications::NotificationCenter::create();
    context_ = std::make_shared<TestContext>();
    service_ = makeService(context_);
    // Gives every test a working logout; a test that needs a failing one scripts the same method
    // again.
    answer("accounts.logout", 200, R"({"errorCode":0})");
}

void ProfilesServiceTest::TearDown() {
    tokens_.clear();
    service_.reset();
    identityURL_.reset();
    std::filesystem::remove_all(folder_);
    MainQueueTest::TearDown();
}

std::shared_ptr<ProfilesService> ProfilesServiceTest::makeService(std::shared_ptr<TestContext> context) {
    auto made = ProfilesService::create(context ? context : std::make_shared<TestContext>(),
                                        {identity_, defaults_, secrets_, center_});
    EXPECT_TRUE(made);
    return made ? made.value() : nullptr;
}

std::shared_ptr<std::atomic<int>> ProfilesServiceTest::countPosts(const std::string& name) {
    auto count = std::make_shared<std::atomic<int>>(0);
    // The observer shares ownership of the counter, and its token stays in tokens_ until TearDown.
    tokens_.push_back(center_->addObserver(name, [count](const auto&) { ++*count; }));
    return count;
}

std::size_t ProfilesServiceTest::requestsTo(const std::string& method) const {
    std::size_t n = 0;
    for (const auto& r : server_.requests())
        if (r.path == "/" + method)
            ++n;
    return n;
}

std::map<std::string, std::string> ProfilesServiceTest::lastForm(const std::string& method) const {
    std::map<std::string, std::string> fields;
    for (const auto& r : server_.requests()) {
        if (r.path != "/" + method)
            continue;
        // Drops the fields of an earlier match, so the last request wins.
        fields.clear();
        std::size_t start = 0;
        // For "a=1&b=2" the first part ends at 3, start becomes 4, and the missing second & ends
        // the loop. An empty body gives one empty part, which has no = and is skipped.
        while (start <= r.body.size()) {
            auto end = r.body.find('&', start);
            auto part = r.body.substr(start, end == std::string::npos ? std::string::npos : end - start);
            auto eq = part.find('=');
            if (eq != std::string::npos)
                fields[*platform::percentDecode(part.substr(0, eq))] =
                    *platform::percentDecode(part.substr(eq + 1));
            if (end == std::string::npos)
                break;
            start = end + 1;
        }
    }
    return fields;
}

} // namespace profiles::test
