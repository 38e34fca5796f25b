/*
 * Covers the application object: shortcut items and the file that keeps them, the order of
 * life-cycle calls, opening addresses, key windows, values taken from the environment, and
 * appearance records. The file tests build Application objects of their own, so that two of them
 * can stand for two launches over one file; later tests use Application::shared().
 * UiApplicationTest installs a recording delegate and notification observers that write to the
 * same log, so comparing that log checks the order between delegate calls and posts as well as
 * their content.
 */
#include "platform/ui/Application.hpp"

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include <gtest/gtest.h>

using platform::ui::Application;
using platform::ui::ApplicationShortcutItem;

TEST(ApplicationTest, ShortcutItemsKeepAbsentApartFromEmpty) {
    Application app;
    EXPECT_FALSE(app.shortcutItems().has_value());
    app.setShortcutItems(std::vector<ApplicationShortcutItem>{});
    ASSERT_TRUE(app.shortcutItems().has_value());
    EXPECT_TRUE(app.shortcutItems()->empty());
    app.setShortcutItems({{{"a", "A", std::nullopt, {}}}});
    ASSERT_EQ(app.shortcutItems()->size(), 1u);
    EXPECT_EQ(app.shortcutItems()->front().type, "a");
    // Setting nullopt goes back to absent, a state distinct from the empty list set above.
    app.setShortcutItems(std::nullopt);
    EXPECT_FALSE(app.shortcutItems().has_value());
}

namespace {
// A scratch folder that lasts as long as the object. The random suffix keeps test runs on one
// machine from sharing a folder.
struct KeptFile {
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("velk-shortcuts-" + std::to_string(std::random_device{}()));
    // Built from folder, so it must stay declared after it: members are initialized in declaration
    // order.
    std::filesystem::path file = folder / "quick-actions.json";
    // Creates the folder but not the file, so a file found later was written by the test or by an
    // Application.
    KeptFile() { std::filesystem::create_directories(folder); }
    ~KeptFile() { std::filesystem::remove_all(folder); }
};
} // namespace

// A list kept in a file is what the next launch's application starts with.
TEST(ApplicationTest, AKeptListIsWhatTheNextLaunchStartsWith) {
    KeptFile kept;
    // The user info mixes a string, a number and a boolean, so the comparison after reloading also
    // checks that value types survive the file. The second item covers a missing subtitle and
    // empty user info.
    const ApplicationShortcutItem vod{
        "app.vod", "Harbour Lights", std::string("Series 2 Episode 1"),
        platform::AnyMap{{"path", platform::AnyValue("tovix://video/ZW1001B001S00")},
                         {"rank", platform::AnyValue(2)},
                         {"fresh", platform::AnyValue(true)}}};
    const ApplicationShortcutItem live{"app.live", "Tovix One", std::nullopt, {}};
    struct Row {
        const char* name;
        std::optional<std::vector<ApplicationShortcutItem>> written;
    };
    // The rows run in order over one file. The last can show a removal because the row before it
    // leaves a file behind, holding an empty list.
    const Row rows[] = {
        {"two entries, user info and subtitle kept", std::vector{vod, live}},
        {"an empty list stays empty", std::vector<ApplicationShortcutItem>{}},
        {"absent removes the file", std::nullopt},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        {
            // The inner scope ends this object before the next one starts, so the list has to
            // travel through the file. The file is named before the items are set, which is what
            // gets them written.
            Application first;
            first.keepShortcutItemsIn(kept.file);
            first.setShortcutItems(row.written);
        }
        Application next;
        next.keepShortcutItemsIn(kept.file);
        EXPECT_EQ(next.shortcutItems(), row.written);
        // An empty list still has a file; having no file is how absent is kept. That is what lets
        // the next launch tell the two apart.
        EXPECT_EQ(std::filesystem::exists(kept.file), row.written.has_value());
    }
    // Without a file named nothing is written.
    Application unkept;
    // The last row above removed the file, so one found now could have come just from this call.
    unkept.setShortcutItems(std::vector{vod});
    EXPECT_FALSE(std::filesystem::exists(kept.file));
}

TEST(ApplicationTest, AnUnreadableKeptListStartsAbsent) {
    KeptFile kept;
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // application reads it.
    std::ofstream(kept.file) << "{not json";
    Application app;
    app.keepShortcutItemsIn(kept.file);
    // Text that does not parse gives absent, not an empty list, and loading does not throw.
    EXPECT_FALSE(app.shortcutItems().has_value());
}

TEST(ApplicationTest, SharedIsOneObject) {
    EXPECT_EQ(Application::shared().get(), Application::shared().get());
}

#include "platform/notifications/NotificationCenter.hpp"
#include "platform/ui/NavigationController.hpp"
#include "platform/ui/Window.hpp"
#include "platform/ui/tests/UiTest.hpp"

namespace {

using namespace platform::ui;
using platform::Url;
using Strings = std::vector<std::string>;

// Logs the calls it receives and answers from the fields below, which a test changes before it
// makes the call.
class RecordingDelegate : public ApplicationDelegate {
public:
    Strings log;
    bool launchAnswer = true;
    bool openAnswer = true;
    // With no value the completion is not called at all, which stands for a delegate that does not
    // answer.
    std::optional<bool> shortcutAnswer = true;
    bool willFinishLaunching(Application&, const LaunchOptions&) override {
        log.push_back("willFinishLaunching");
        return true;
    }
    bool didFinishLaunching(Application& app, const LaunchOptions& options) override {
        // Records the state seen from inside the callback, so the log proves that the application
        // is still inactive at this point, and whether an address came with the launch.
        log.push_back(std::string("didFinishLaunching ") +
                      (app.applicationState() == ApplicationState::inactive ? "inactive" : "not inactive") +
                      (options.url ? " url" : ""));
        return launchAnswer;
    }
    void didBecomeActive(Application&) override { log.push_back("didBecomeActive"); }
    void willResignActive(Application&) override { log.push_back("willResignActive"); }
    void didEnterBackground(Application&) override { log.push_back("didEnterBackground"); }
    void willEnterForeground(Application&) override { log.push_back("willEnterForeground"); }
    bool open(Application&, const Url& url, const OpenURLOptions& options) override {
        log.push_back("open " + url.absoluteString() +
                      (options.sourceApplication ? " from " + *options.sourceApplication : ""));
        return openAnswer;
    }
    bool
    continueUserActivity(Application&, const UserActivity& activity,
                         const std::function<void(const std::vector<std::shared_ptr<void>>&)>&) override {
        log.push_back("continue " + activity.activityType + " " +
                      (activity.webpageURL ? activity.webpageURL->absoluteString() : "-"));
        return true;
    }
    void performActionFor(Application&, const ApplicationShortcutItem& item,
                          const std::function<void(bool)>& completion) override {
        log.push_back("shortcut " + item.type);
        if (shortcutAnswer)
            completion(*shortcutAnswer);
    }
};

class UiApplicationTest : public platform::ui::tests::UiTest {
protected:
    void SetUp() override {
        // GoogleTest does not call an overridden SetUp by itself. The base runs first, so the
        // shared application is asked for after the base has set things up.
        UiTest::SetUp();
        delegate = std::make_shared<RecordingDelegate>();
        app = Application::shared();
        app->setDelegate(delegate);
        // The observers write to the delegate's log with a "posted" prefix, which puts both kinds
        // of event in one sequence. They capture this, and their tokens are kept in the fixture.
        for (auto name :
             {Application::didFinishLaunchingNotification, Application::didBecomeActiveNotification,
              Application::willResignActiveNotification, Application::didEnterBackgroundNotification,
              Application::willEnterForegroundNotification})
            tokens.push_back(platform::notifications::NotificationCenter::defaultCenter()->addObserver(
                std::string(name), [this](const auto& n) { delegate->log.push_back("posted " + n.name); }));
    }
    std::shared_ptr<RecordingDelegate> delegate;
    std::shared_ptr<Application> app;
    std::vector<platform::notifications::NotificationToken> tokens;
};

TEST_F(UiApplicationTest, LifeCycleCallsTheDelegateThenPostsInThePlatformsOrder) {
    LaunchOptions options;
    options.url = Url::parse("tovix://show/1");
    options.sourceApplication = "com.example.mail";
    app->launch(options);
    // Adds nothing to the log: the launch entries in the list below appear once.
    app->launch(options); // once only
    app->activate();
    // Going to the background from active first resigns active, so this one call yields four
    // entries: two delegate calls, each followed by its notification.
    app->enterBackground();
    EXPECT_EQ(app->applicationState(), ApplicationState::background);
    // From the background, activate first announces the return to the foreground and then becomes
    // active; the earlier activate, straight after launch, has no foreground step.
    app->activate(); // back through the foreground
    // The address is opened after the launch notification and before the application becomes
    // active. willFinishLaunching has no post beside it.
    EXPECT_EQ(delegate->log,
              (Strings{"willFinishLaunching", "didFinishLaunching inactive url",
                       "posted ApplicationDidFinishLaunching", "open tovix://show/1 from com.example.mail",
                       "didBecomeActive", "posted ApplicationDidBecomeActive", "willResignActive",
                       "posted ApplicationWillResignActive", "didEnterBackground",
                       "posted ApplicationDidEnterBackground", "willEnterForeground",
                       "posted ApplicationWillEnterForeground", "didBecomeActive",
                       "posted ApplicationDidBecomeActive"}));
    EXPECT_EQ(app->applicationState(), ApplicationState::active);
}

TEST_F(UiApplicationTest, ALaunchAnsweredNoLeavesTheAddressUnopened) {
    delegate->launchAnswer = false;
    LaunchOptions options;
    options.url = Url::parse("tovix://show/1");
    app->launch(options);
    // The three entries are the two launch calls and the launch notification; an "open" entry
    // would make a fourth.
    EXPECT_EQ(delegate->log.size(), 3u);
    EXPECT_EQ(delegate->log.back(), "posted ApplicationDidFinishLaunching");
}

TEST_F(UiApplicationTest, OpenContinueAndShortcutAnswerWhatTheDelegateSays) {
    delegate->openAnswer = false;
    EXPECT_FALSE(app->openURL(*Url::parse("tovix://x")));
    UserActivity activity{
        std::string(UserActivity::browsingWebType), Url::parse("https://example.org/a"), {}, {}};
    EXPECT_TRUE(app->continueUserActivity(activity));
    // The result is what the delegate passed to its completion, so there are three outcomes: true,
    // false, or nullopt when the completion was not called, as two lines below.
    EXPECT_EQ(app->performShortcut({"search", "Search", std::nullopt, {}}), true);
    delegate->shortcutAnswer = std::nullopt; // never completes
    EXPECT_EQ(app->performShortcut({"live", "Live", std::nullopt, {}}), std::nullopt);
    EXPECT_EQ(delegate->log, (Strings{"open tovix://x", "continue BrowsingWeb https://example.org/a",
                                      "shortcut search", "shortcut live"}));
    // With no delegate to ask, the address is answered false.
    Application::shared()->setDelegate(nullptr);
    EXPECT_FALSE(app->openURL(*Url::parse("tovix://x")));
}

TEST_F(UiApplicationTest, ExternalAddressesAreRecordedAndCompleteInALaterTurn) {
    std::vector<bool> results;
    // The web address reports true and the mail address false, but both are recorded as opened, as
    // is the third call, which has no completion.
    app->open(*Url::parse("https://example.org/help"), {}, [&](bool ok) { results.push_back(ok); });
    app->open(*Url::parse("mailto:help@example.org"), {}, [&](bool ok) { results.push_back(ok); });
    app->open(*Url::parse("https://example.org/no-completion"));
    // Even the refused address is not reported inline, so callers can rely on open returning
    // before their completion runs.
    EXPECT_TRUE(results.empty());
    runUntilIdle();
    EXPECT_EQ(results, (std::vector<bool>{true, false}));
    ASSERT_EQ(app->openedExternalURLs().size(), 3u);
    EXPECT_EQ(app->openedExternalURLs()[1].url.absoluteString(), "mailto:help@example.org");
    // The test's own function now decides, which turns the answer for a mail address to true.
    app->setCanOpenURL([](const Url&) { return true; });
    EXPECT_TRUE(app->canOpenURL(*Url::parse("mailto:a@b.c")));
}

TEST_F(UiApplicationTest, OneKeyWindowAtATime) {
    // Reports key changes to a log shared by both windows. The pointer starts null and the
    // overrides dereference it, so it must be set before a window is made key.
    struct KeyLog : Window {
        using Window::Window;
        Strings* log = nullptr;
        std::string name;
        void becomeKey() override { log->push_back(name + " becomes key"); }
        void resignKey() override { log->push_back(name + " resigns key"); }
    };
    Strings log;
    auto first = std::make_shared<KeyLog>(Rect{0, 0, 10, 10});
    auto second = std::make_shared<KeyLog>(Rect{0, 0, 10, 10});
    first->log = second->log = &log;
    first->name = "first";
    second->name = "second";
    first->makeKeyAndVisible();
    second->makeKeyAndVisible();
    EXPECT_TRUE(second->isKeyWindow());
    EXPECT_FALSE(first->isKeyWindow());
    EXPECT_EQ(app->keyWindow(), second);
    // Losing key status does not take a window off the list: both are still there while one is
    // key.
    EXPECT_EQ(app->windows().size(), 2u);
    // The old window resigns before the new one becomes key, so at no moment in the log do two
    // hold it.
    EXPECT_EQ(log, (Strings{"first becomes key", "first resigns key", "second becomes key"}));
}

} // namespace

namespace {

using namespace platform::ui;

// Has no recording delegate, since its test reads values and not calls.
class UiApplicationValuesTest : public platform::ui::tests::UiTest {};

TEST_F(UiApplicationValuesTest, OrientationStatusBarAndTextSizeComeFromTheEnvironment) {
    auto app = Application::shared();
    auto env = Environment::shared();
    EXPECT_EQ(app->interfaceOrientation(), InterfaceOrientation::unknown); // no key window yet
    // The test keeps no pointer to this window, so the values below must not depend on the caller
    // holding it.
    Window::create()->makeKeyAndVisible();
    EXPECT_EQ(app->interfaceOrientation(), InterfaceOrientation::portrait);
    EXPECT_EQ(app->statusBarFrame(), (Rect{0, 0, 390, 47}));
    env->applyPreset(EnvironmentPreset::phoneLandscape);
    EXPECT_EQ(app->interfaceOrientation(), InterfaceOrientation::landscapeRight);
    // Landscape gives no status bar frame at all, as opposed to a rectangle of zero size.
    EXPECT_EQ(app->statusBarFrame(), std::nullopt);
    env->setPreferredContentSizeCategory(ContentSizeCategory::extraSmall);
    // The change was made on the environment alone; the application reads it from there.
    EXPECT_EQ(app->preferredContentSizeCategory(), ContentSizeCategory::extraSmall);
}

TEST_F(UiApplicationTest, AppearanceInAContainerIsARecordOfItsOwn) {
    app->appearance("NavigationBar").set("isTranslucent", platform::AnyValue(true));
    app->appearance("NavigationBar", "VelkNavigationController").set("isTranslucent", platform::AnyValue(false));
    EXPECT_EQ(app->appearance("NavigationBar")["isTranslucent"].asBool(), true);
    // The container becomes part of the record's key, "bar in container", so the false set there
    // leaves the plain bar's true untouched.
    EXPECT_EQ(app->appearances().at("NavigationBar in VelkNavigationController")["isTranslucent"].asBool(), false);
}

TEST_F(UiApplicationTest, NavigationBarBackgroundImageStartsEmptyAndIsKept) {
    auto nav = NavigationController::create(ViewController::create());
    EXPECT_EQ(nav->navigationBar()->backgroundImage, nullptr);
    auto image = Image::empty();
    nav->navigationBar()->backgroundImage = image;
    // Compares pointers, so the bar must hand back the very same image; an empty image also
    // differs from having none.
    EXPECT_EQ(nav->navigationBar()->backgroundImage, image);
}

} // namespace
