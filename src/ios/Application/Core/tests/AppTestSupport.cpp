/*
 * Sets up application tests and supplies doubles that record what the code under test asks of
 * them. The menu, the user manager and the factories write to one shared journal, so a test can
 * check the order of calls across objects, while the reporter keeps its own locked list of events.
 * The fixture swaps process-wide settings, managers and factories for test ones before each test
 * and drops them afterwards. The user manager answers re-consent checks from real threads, which
 * must be joined before the objects they use go away.
 */
#include "src/ios/Application/Core/tests/AppTestSupport.hpp"

#include "platform/dispatch/Dispatch.hpp"
#include "platform/vendor/dynamiclinks/DynamicLinks.hpp"
#include "src/ios/Application/Core/VelkAppStartupHooks.hpp"
#include "src/shared/Routing/VelkNavigationController.hpp"

namespace apptest {

// One journal lives for the whole process, so entries outlast a test until SetUp clears them.
Journal& journal() {
    static Journal j;
    return j;
}

// The sink holds a bare pointer to this menu, so the subscription must not outlive it. An empty
// link is skipped and leaves no trace in either record.
RecordingMainMenu::RecordingMainMenu() : root_(tovix::VelkNavigationController::create()) {
    sink_ = link_.publisher().sink([this](const std::optional<tovix::VelkLink>& link) {
        if (!link)
            return;
        links_.push_back(link->path);
        journal().add("frontViewLink " + link->path);
    });
}

std::vector<std::string> RecordingMainMenu::links() const { return links_; }

// Destroying a std::thread that is still joinable ends the process, and the threads also use this
// object, so they are joined first.
RecordingUserManager::~RecordingUserManager() { join(); }

void RecordingUserManager::isUserLoggedIn(std::function<void(bool)> completion) {
    ++loginChecks;
    // Read now rather than in the queued block: changing signedIn after the call does not alter an
    // answer already on its way.
    const bool value = signedIn;
    platform::dispatch::DispatchQueue::main()->async([completion, value] { completion(value); });
}

platform::reactive::AnyPublisher<bool, platform::reactive::Never> RecordingUserManager::isUserLoggedIn() {
    ++loginChecks;
    return platform::reactive::Just<bool>(signedIn.load());
}

// Answers from a new thread, so callers meet a completion off the main queue. The answer is copied
// before the thread starts, and an unset one yields a failure instead of a result.
void RecordingUserManager::updateReconsentState(profiles::ReconsentCompletion completion) {
    auto answer = reconsentAnswer;
    threads_.emplace_back([this, completion, answer] {
        reconsentAnsweredOffMain = !platform::dispatch::isMainThread();
        if (answer)
            completion(profiles::ReconsentResult::success(profiles::ReconsentAnswer{*answer, std::nullopt, std::nullopt, std::nullopt}));
        else
            completion(profiles::ReconsentResult::failure(profiles::ProfilesError::server("down")));
    });
}

void RecordingUserManager::presentUserReconsent(const std::shared_ptr<platform::ui::ViewController>& withVC) {
    reconsentPages.push_back(withVC);
    journal().add("reconsentPage");
}

// The URL is journalled even when it is declined. Declining returns false without calling the
// completion; otherwise the completion has already run, with the error or an empty success, by the
// time true is returned.
bool RecordingUserManager::handle(const platform::Url& url, const profiles::OpenURLOptions&,
                                  profiles::HandbackCompletion completion) {
    journal().add("handback? " + url.absoluteString());
    if (!handback)
        return false;
    if (handbackError)
        completion(profiles::HandbackResult::failure(*handbackError));
    else
        completion(profiles::HandbackResult::success(std::nullopt));
    return true;
}

// Clearing the list makes a second call harmless, which matters because both TearDown and the
// destructor call this. It must not run on one of these threads, as a thread cannot join itself.
void RecordingUserManager::join() {
    for (auto& t : threads_)
        if (t.joinable())
            t.join();
    threads_.clear();
}

void RecordingReporter::report(const std::string& event, const analytics::ContextDictionary& context) {
    std::lock_guard lock(mutex_);
    events_.emplace_back(event, context);
}

std::vector<std::string> RecordingReporter::events() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (const auto& e : events_)
        out.push_back(e.first);
    return out;
}

// Keeps report order and repeats: after events A, B, A, asking for A gives two contexts, and an
// unreported name gives an empty list.
std::vector<analytics::ContextDictionary> RecordingReporter::contexts(const std::string& event) const {
    std::lock_guard lock(mutex_);
    std::vector<analytics::ContextDictionary> out;
    for (const auto& e : events_)
        if (e.first == event)
            out.push_back(e.second);
    return out;
}

void AppTest::SetUp() {
    UiTest::SetUp();
    coretest::sharedDataFolder();
    auto settings = coretest::testSettings();
    settings.serviceScheme = "http";
    settings_.emplace(tovix::VelkDeploymentSettings::current, tovix::VelkDeploymentSettings::setCurrent, settings);
    environment_.emplace(coretest::ScopedEnvironment::restoring(platform::ProcessEnvironment::setShared,
                                                                          nullptr, nullptr));
    coretest::setRunningTests(true);
    sharedManagers_.emplace();
    journal().clear();
    storage_ = tovix::VelkLocalStorage::create(
        platform::store::UserDefaults::openFile(folder_.path() / "standard.sqlite"),
        platform::store::UserDefaults::openFile(folder_.path() / "group.sqlite"));
    config_ = tovix::VelkConfig::create(storage_);
    // The catalogue (server time, videos) is the loopback server.
    tovix::VelkLocalStorage::shared()->appGroup()->set(
        std::optional<std::string>("127.0.0.1:" + std::to_string(server_.port())), "tovix-api-base-url");
    // The setter receives one value, so the account and its companion travel as a pair and are
    // unpacked here.
    subprofileDefaults_.emplace(ScopedSubprofileDefaults::restoring(
        [](SubprofileDefaults d) { tovix::SubprofilesManager::setSharedDefaults(d.first, d.second); },
        {std::make_shared<subprofiletest::FixedAccount>(), nullptr}, {nullptr, nullptr}));
    subprofiles_ = tovix::SubprofilesManager::create(std::make_shared<subprofiletest::FixedAccount>(), config_);
    // The factory captures the fixture, so TearDown has to drop it while the fixture is still
    // alive.
    mainMenuFactory_.emplace(scopedMainMenuFactory([this] {
        auto menu = std::make_shared<RecordingMainMenu>();
        menus_.push_back(menu);
        journal().add("mainMenu.made");
        return menu;
    }));
    // Supplies no cast manager, yet the journal still shows that one was requested.
    castManagerFactory_.emplace(scopedCastManagerFactory(
        [](const std::shared_ptr<platform::ui::ViewController>&) -> std::shared_ptr<tovix::VelkCastManaging> {
            journal().add("castManager.made");
            return nullptr;
        }));
    settingsDefaults_.emplace(scopedSettingsDefaultsRegistration([] { journal().add("settingsDefaults"); }));
    platform::dynamiclinks::DynamicLinks::shared().reset();
}

// Joining comes first, so no re-consent completion is still running while the state it may touch
// is taken apart. The base fixture, set up first, goes last.
void AppTest::TearDown() {
    provider_->manager->join();
    platform::dynamiclinks::DynamicLinks::shared().reset();
    tokens_.clear();
    sharedManagers_.reset();
    settingsDefaults_.reset();
    castManagerFactory_.reset();
    mainMenuFactory_.reset();
    subprofileDefaults_.reset();
    environment_.reset();
    settings_.reset();
    UiTest::TearDown();
}

std::shared_ptr<tovix::AppCoordinator> AppTest::makeCoordinator() {
    return tovix::AppCoordinator::create(storage_, subprofiles_, config_, provider_);
}

void AppTest::choose(std::optional<restkit::Subprofile> subprofile) {
    subprofiles_->setActiveSubprofile(std::move(subprofile));
    runUntilIdle();
}

void AppTest::showFront(const tovix::VelkScreenType& screenType) {
    menu().currentFrontView().set(tovix::VelkFrontViewType::screen(screenType));
}

std::shared_ptr<RecordingReporter> AppTest::listen(const std::shared_ptr<tovix::AppCoordinator>& coordinator) {
    auto reporter = std::make_shared<RecordingReporter>("test");
    coordinator->analyticsEventListener()->addReporter(reporter);
    return reporter;
}

// One entry per launch, so the size of the result tells a single launch from a repeated one.
std::vector<std::string> AppTest::launchEvents(const RecordingReporter& reporter) const {
    std::vector<std::string> out;
    for (const auto& e : reporter.events())
        if (e == "App.Launched")
            out.push_back(e);
    return out;
}

} // namespace apptest
