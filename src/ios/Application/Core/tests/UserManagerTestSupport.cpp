/*
 * Runs the user manager against a real account component whose identity requests go to a loopback
 * server. SetUp builds the stores, identity client, component and probe from the bottom up;
 * makeManager() then puts the manager on top of the probe, which forwards validations but records
 * pages. Tests script the server's answers with signIn() or answerAccountError() and drive the
 * manager with refresh() or a posted notification. TearDown releases the manager first and
 * restores the process environment only after pending work has finished.
 */
#include "src/ios/Application/Core/tests/UserManagerTestSupport.hpp"

#include <future>

#include "platform/core/Environment.hpp"
#include "platform/core/Uuid.hpp"
#include "platform/dispatch/Dispatch.hpp"
#include "restkit/src/quillo/Dataset/DatasetContainer.hpp"
#include "src/shared/Core/VelkConfig.hpp"
#include "testing/MainQueuePump.hpp"
#include "testing/ProcessWide.hpp"
#include "testing/Quiet.hpp"

namespace usermanagertest {

// Bodies for accounts.getAccountInfo, passed to signIn(). The two accounts have different UIDs, so
// changing from one to the other is a change of user and not only of account type.
const char* kAccountAnswer =
    R"({"errorCode":0,"UID":"u-1","UIDSignature":"c2ln","signatureTimestamp":"1700000000",
  "profile":{"email":"ann@example.org"},"data":{"displayName":"Ann","accountType":"Velk_Standard"}})";
const char* kKidAccountAnswer =
    R"({"errorCode":0,"UID":"u-2","UIDSignature":"c2ln","signatureTimestamp":"1700000000",
  "profile":{"email":"kid@example.org"},"data":{"displayName":"Kid","accountType":"Velk_Kid"}})";

void ProfilesProbe::validateUser(profiles::UserCompletion onCompletion) {
    ++validations_;
    // The exchange makes the hold work once: even with calls from several threads, a single one
    // takes it and the others go to the real component. The counter above includes the held call.
    if (hold_.exchange(false)) {
        std::lock_guard lock(mutex_);
        held_ = std::move(onCompletion);
        return;
    }
    real_->validateUser(std::move(onCompletion));
}

void ProfilesProbe::answerHeld(profiles::UserResult result) {
    profiles::UserCompletion held;
    {
        std::lock_guard lock(mutex_);
        // Taken out under the lock but called after it is released. The completion may lead back
        // into the probe, and locking this non-recursive mutex twice on one thread would hang.
        held = std::move(held_);
    }
    ASSERT_TRUE(held);
    held(std::move(result));
}

void ProfilesProbe::presentSFWebViewController(const std::shared_ptr<platform::browser::Screen>& viewController,
                                               profiles::ScreenSet screen, const std::string&,
                                               std::optional<platform::browser::Color> barTintColor,
                                               std::optional<platform::browser::Color> controlTintColor) {
    std::lock_guard lock(mutex_);
    // The thread is noted at the moment of the call, since it could not be determined later when a
    // test reads the page.
    pages_.push_back({screen, viewController, platform::dispatch::isMainThread(), barTintColor, controlTintColor});
}

std::vector<ProfilesProbe::Page> ProfilesProbe::pages() const {
    // Returns a copy made under the lock, so a test can poll while another thread adds pages.
    std::lock_guard lock(mutex_);
    return pages_;
}

void UserManagerTest::SetUp() {
    UiTest::SetUp();
    // Set before anything else is created, so that the code under test finds the variable from its
    // first read on.
    environment_.emplace(::testing::scopedSuiteEnvironment(
        {{tovix::kRunningTestsVariable, "/tmp/tests.xctestconfiguration"}}));
    // A fresh name for each test keeps stored sessions and settings from leaking into the next
    // one.
    folder_ = std::filesystem::temp_directory_path() / ("usermanager-" + platform::makeUuidString());
    secrets_ = platform::store::SecureStore::openFile(folder_ / "app-secrets");
    librarySecrets_ = platform::store::SecureStore::openFile(folder_ / "library-secrets");
    defaults_ = platform::store::UserDefaults::openFile(folder_ / "defaults.sqlite");
    storageDefaults_ = platform::store::UserDefaults::openFile(folder_ / "storage.sqlite");
    ASSERT_TRUE(secrets_ && librarySecrets_ && defaults_ && storageDefaults_);
    // The address has to point to the loopback server before the identity client is created and
    // begins to use it.
    identityURL_.emplace(::testing::scopedIdentityService(server_.baseURL()));
    identity_ = platform::identity::Identity::create(librarySecrets_);
    identity_->initialize("site-key", "au1.identity.example");
    center_ = platform::notifications::NotificationCenter::create();
    auto made = profiles::ProfilesService::create(std::make_shared<TestProfileContext>(),
                                                  {identity_, defaults_, secrets_, center_});
    ASSERT_TRUE(made);
    service_ = made.value();
    probe_ = std::make_shared<ProfilesProbe>(service_);
    storage_ = tovix::VelkLocalStorage::create(storageDefaults_, storageDefaults_, std::string("group.test"));
    answer("accounts.logout", 200, R"({"errorCode":0})");
    listener_ = analytics::EventListener::create({reporter_}, nullptr);
    platform::ui::Application::shared()->setDelegate(delegate_);
}

void UserManagerTest::TearDown() {
    tokens_.clear();
    // Null when a test never called makeManager(). Otherwise the link made there is undone before
    // either object is released.
    if (subprofiles_)
        subprofiles_->setUserUpdater(nullptr);
    manager_.reset();
    subprofiles_.reset();
    listener_.reset();
    // Lets refreshes still queued or on the transfer threads finish against the (gone)
    // manager before the environment goes back: one that reads it afterwards would take
    // the process for the app and ask for the remote configuration the tests never set up.
    ::testing::runUntilQuiet();
    probe_.reset();
    service_.reset();
    identityURL_.reset();
    std::filesystem::remove_all(folder_);
    environment_.reset();
    UiTest::TearDown();
}

void UserManagerTest::makeManager() {
    tovix::VelkUserManager::Environment env;
    env.notificationCenter = center_;
    env.postingCenter = center_;
    env.localStorage = storage_;
    env.uiApplication = application_;
    env.subscriptionCenter = subscriptions_;
    env.willWaitForTurn = [waits = waits_] { ++*waits; };
    // The two managers need each other: this one wants a way to reach the sub-profiles, which can
    // only be created from the finished manager. The holder starts empty, so early calls get null,
    // and is filled at the end. Being weak, it adds no ownership cycle.
    auto holder = std::make_shared<std::weak_ptr<tovix::SubprofilesManager>>();
    env.subprofiles = [holder] { return holder->lock(); };
    manager_ = tovix::VelkUserManager::create(probe_, std::move(env));
    subprofiles_ = tovix::SubprofilesManager::create(manager_, nullptr);
    subprofiles_->setUserUpdater(manager_);
    *holder = subprofiles_;
}

// Only prepares the session and the answer. The manager learns of them at its next validation,
// through refresh() or a posted update.
void UserManagerTest::signIn(const char* account) {
    service_->storeSessionInfo("secret-1", "token-1");
    answer("accounts.getAccountInfo", 200, account);
}

void UserManagerTest::answerAccountError(int code, const std::string& message) {
    // The HTTP status stays 200 because the error travels in the body. The message is inserted
    // without escaping, so it must not contain quotes or backslashes.
    answer("accounts.getAccountInfo", 200,
           R"({"errorCode":)" + std::to_string(code) + R"(,"errorMessage":")" + message + R"("})");
}

std::size_t UserManagerTest::requestsTo(const std::string& method) const {
    std::size_t n = 0;
    for (const auto& r : server_.requests())
        if (r.path == "/" + method)
            ++n;
    return n;
}

void UserManagerTest::setLastCheck(double secondsAgo) {
    // A positive number lies in the past: 61 stores a check made 61 seconds before the current
    // time.
    storage_->setLastLoginStatusCheckTime(platform::Date::now().addingTimeInterval(-secondsAgo));
}

tovix::VelkUserManager::UserResult UserManagerTest::refresh() {
    // Shared with the completion, so an answer that arrives after the wait has given up still
    // writes to live memory and not to a finished stack frame.
    auto result = std::make_shared<std::optional<tovix::VelkUserManager::UserResult>>();
    manager_->updateUserState([result](tovix::VelkUserManager::UserResult r) {
        EXPECT_TRUE(platform::dispatch::isMainThread());
        *result = std::move(r);
    });
    EXPECT_TRUE(runUntil([&] { return result->has_value(); }));
    runUntilIdle();
    // The failed wait above does not stop the test, so a failure is returned here to avoid reading
    // an empty optional.
    if (!result->has_value())
        return tovix::VelkUserManager::UserResult::failure(profiles::ProfilesError::general("no answer"));
    return **result;
}

std::shared_ptr<std::atomic<int>> UserManagerTest::countPosts(const std::string& name) {
    // Atomic and shared, since the observer may run on another thread while the test reads the
    // count.
    auto count = std::make_shared<std::atomic<int>>(0);
    tokens_.push_back(center_->addObserver(name, [count](const auto&) { ++*count; }));
    return count;
}

std::shared_ptr<platform::ui::ViewController> UserManagerTest::showRoot() {
    window_ = platform::ui::Window::create();
    root_ = platform::ui::ViewController::create();
    window_->setRootViewController(root_);
    window_->makeKeyAndVisible();
    // The application's delegate was registered in SetUp without a window; from here on it reports
    // this one.
    delegate_->window_ = window_;
    runUntilIdle();
    return root_;
}

restkit::Subprofile UserManagerTest::subprofile(const std::string& uid, std::optional<std::string> name,
                                                std::optional<std::string> avatar) const {
    restkit::DatasetContainer c;
    c.uid = uid;
    c.namespace_ = "profile";
    // A missing name or avatar leaves its key out of the dataset altogether, which is not the same
    // as storing an empty text.
    if (name)
        c.dataset.emplace("displayName", restkit::DatasetValue::text(*name));
    if (avatar)
        c.dataset.emplace("avatar", restkit::DatasetValue::text(*avatar));
    return *restkit::Subprofile::make(std::move(c));
}

} // namespace usermanagertest
