#pragma once
// Shared by the onboarding prompts' suites: the headless toolkit under the manual clock and
// the main-queue pump, the settings store in a temporary folder, the static-content origins in
// the test's hands, recording account pages and a user-state refresh the test answers.
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/store/UserDefaults.hpp"
#include "platform/ui/LayoutFactories.hpp"
#include "platform/ui/ViewController.hpp"
#include "platform/ui/tests/UiTest.hpp"
#include "platform/vendor/remoteconfig/RemoteConfigOptions.hpp"
#include "platform/vendor/remoteconfig/tests/ScopedRemoteConfigApp.hpp"
#include "src/ios/Screens/LoginUplift/VelkAccountPages.hpp"
#include "src/shared/Core/VelkDeploymentSettings.hpp"
#include "src/shared/Core/VelkUserStateUpdating.hpp"
#include "src/shared/Core/tests/CoreScopes.hpp"
#include "src/shared/Routing/VelkCoordinator.hpp"
#include "src/shared/Routing/VelkCoordinatorMakers.hpp"
#include "testing/ScopedValue.hpp"
#include "testing/TempFolder.hpp"

namespace prompttest {

inline void useTemporaryDataFolder() {
    static const bool done = [] {
        static const ::testing::TempFolder folder("velk-prompt-tests");
        platform::store::UserDefaults::setDataFolder(folder.path());
        return true;
    }();
    (void)done;
}

// The account pages as asked for, with the screen each was asked over.
struct RecordingPages : tovix::VelkAccountPages {
    struct Call {
        std::string page;
        std::shared_ptr<platform::ui::ViewController> over;
    };
    std::vector<Call> calls;
    std::shared_ptr<std::vector<std::string>> log;
    void presentUserLogIn(const std::shared_ptr<platform::ui::ViewController>& withVC) override {
        calls.push_back({"logIn", withVC});
        if (log)
            log->push_back("page logIn");
    }
    void presentUserSignUp(const std::shared_ptr<platform::ui::ViewController>& withVC) override {
        calls.push_back({"signUp", withVC});
        if (log)
            log->push_back("page signUp");
    }
};

// Keeps each refresh's completion until the test answers it (on main, as the user manager does).
struct PendingUserState : tovix::VelkUserStateUpdating {
    using Outcome = platform::Result<std::shared_ptr<const profiles::ProfilesUser>, platform::Error>;
    std::vector<Completion> pending;
    void updateUserState(Completion completion) override { pending.push_back(std::move(completion)); }
    void answerAll() {
        auto now = std::move(pending);
        pending.clear();
        for (auto& c : now)
            c(Outcome::success(nullptr));
    }
};

class PromptTest : public platform::ui::tests::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        useTemporaryDataFolder();
        // Routing reads the remote configuration's fallback map.
        remoteConfigApp_.emplace(platform::remoteconfig::tests::scopedRemoteConfigApp({"velk-prompt-tests", std::nullopt}));
        settings_.emplace(::testing::scopedCurrent(tovix::VelkDeploymentSettings::current()));
        userState_.emplace(coretest::scopedUserState(userState));
    }
    void TearDown() override {
        userState_.reset();
        tovix::VelkCoordinatorMakers::reset();
        platform::ui::LayoutFactories::reset();
        settings_.reset();
        remoteConfigApp_.reset();
        UiTest::TearDown();
    }

    // Every environment's static-content and image-resizing origins, for the rest of the case.
    void setStaticOrigins(const std::string& staticBase, const std::string& resizeBase) {
        auto s = tovix::VelkDeploymentSettings::current();
        s.staticContentProductionBaseUrl = s.staticContentStagingBaseUrl = s.staticContentUatBaseUrl =
            s.staticContentTestBaseUrl = staticBase;
        s.imageResizingProductionBaseUrl = s.imageResizingStagingBaseUrl = s.imageResizingUatBaseUrl =
            s.imageResizingTestBaseUrl = resizeBase;
        settings_->set(s);
    }

    std::shared_ptr<PendingUserState> userState = std::make_shared<PendingUserState>();

private:
    std::optional<platform::remoteconfig::tests::ScopedRemoteConfigApp> remoteConfigApp_;
    std::optional<::testing::ScopedValue<tovix::VelkDeploymentSettings>> settings_;
    std::optional<coretest::ScopedUserState> userState_;
};

// A routing coordinator over a given root, as the app's front coordinators are.
class HostCoordinator : public tovix::VelkCoordinator, public tovix::VelkCoordinatorDismissable {
public:
    explicit HostCoordinator(std::shared_ptr<platform::ui::ViewController> root,
                             std::shared_ptr<std::vector<std::string>> log = nullptr)
        : root_(std::move(root)), log_(std::move(log)) {}
    ControllerPtr rootViewController() const override { return root_; }
    void start() override {}
    void didRequestDismiss(const std::shared_ptr<tovix::VelkCoordinator>& coordinator) override {
        ++dismissRequests;
        if (log_)
            log_->push_back(std::string("didRequestDismiss") +
                            (root_ && root_->presentedViewController() ? " (modal still up)" : ""));
        VelkCoordinatorDismissable::didRequestDismiss(coordinator);
    }
    int dismissRequests = 0;

private:
    std::shared_ptr<platform::ui::ViewController> root_;
    std::shared_ptr<std::vector<std::string>> log_;
};

// The coordinator routing makes for an external web page, recorded.
class WebPageCoordinator : public tovix::VelkScreenCoordinator,
                           public tovix::VelkCoordinatorDismissable,
                           public tovix::VelkDismissalDelegating {
public:
    explicit WebPageCoordinator(tovix::VelkScreenType type) : type_(std::move(type)) {}
    ControllerPtr rootViewController() const override { return vc_; }
    ControllerPtr viewController() const override { return vc_; }
    tovix::VelkScreenType screenType() const override { return type_; }
    void start() override { ++starts; }
    int starts = 0;

private:
    tovix::VelkScreenType type_;
    std::shared_ptr<platform::ui::ViewController> vc_ = platform::ui::ViewController::create();
};

// Installs a maker for external web pages that keeps every coordinator it made.
inline std::shared_ptr<std::vector<std::shared_ptr<WebPageCoordinator>>> installWebPageMaker() {
    auto made = std::make_shared<std::vector<std::shared_ptr<WebPageCoordinator>>>();
    tovix::VelkCoordinatorMakers::install(
        tovix::VelkScreenType::Case::webExternal,
        [made](const tovix::VelkScreenType& type) -> std::shared_ptr<tovix::VelkScreenCoordinator> {
            auto c = std::make_shared<WebPageCoordinator>(type);
            made->push_back(c);
            return c;
        });
    return made;
}

} // namespace prompttest
