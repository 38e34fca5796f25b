// Every screen a viewer opens gives back what it held once closed. One launch of the app on the
// local services plays the rows one after the other: each opens its screen type on a viewer's road
// (menu, card, link, button), holds its coordinator, view controller and view model weakly, closes
// it as a viewer does (back, close, cancel, another front view, log-out) and lets the main queue
// run; each must be gone and the parent's children must no longer hold the coordinator.
// Not rows: the main menu's container and coordinator (the window's root for the app's life), the
// support case (no maker is installed for it: routing it opens no screen) and the analytics debug overlay
// (no road of the app shows it).
#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/Application.hpp"
#include "platform/ui/NavigationController.hpp"
#include "platform/ui/Window.hpp"
#include "src/ios/Application/Core/AppCoordinator.hpp"
#include "src/ios/Application/Core/AppDelegate.hpp"
#include "src/ios/Application/Screens/VelkAppScreens.hpp"
#include "src/ios/Components/AggregationlLayout/AggregationViewController.hpp"
#include "src/ios/Screens/Collection/VelkCollectionViewController.hpp"
#include "src/ios/Screens/ContinueWatching/VelkContinueWatchingViewController.hpp"
#include "src/ios/Screens/Player/Local/MediaSelection/MediaSelectionUIHostingController.hpp"
#include "src/ios/Screens/Player/Local/VelkLocalPlayerViewController.hpp"
#include "src/ios/Screens/Search/Browse/VelkBrowseViewController.hpp"
#include "src/ios/Screens/Search/Filter/VelkSearchFilterViewHostingController.hpp"
#include "src/ios/Screens/Search/VelkAlgoliaSearchViewController.hpp"
#include "src/ios/Screens/Settings/VelkSettingsCoordinator.hpp"
#include "src/ios/Screens/Show/VelkShowViewController.hpp"
#include "src/ios/Screens/ShowIndexAZ/VelkShowIndexAZViewController.hpp"
#include "src/ios/Screens/Subprofile/AvatarList/SubprofileAvatarList.hpp"
#include "src/ios/Screens/Subprofile/ChannelFilter/SubprofileChannelFilterViewController.hpp"
#include "src/ios/Screens/Subprofile/EditSubprofile/EditSubprofileViewController.hpp"
#include "src/ios/Screens/Subprofile/ViewingHistory/SubprofileViewingHistoryViewController.hpp"
#include "src/ios/Screens/Your_tovix/VelkWatchViewController.hpp"
#include "src/shared/Routing/VelkCoordinator.hpp"
#include "src/shared/Routing/VelkMainMenuContainer.hpp"
#include "src/shared/Routing/VelkRootCoordinator.hpp"
#include "src/shell/Program.hpp"
#include "tests/e2e/E2eInProcess.hpp"
#include "tests/e2e/E2eRunner.hpp"

namespace {

using tovix::VelkCoordinator;
using tovix::VelkScreenCoordinator;
using Case = tovix::VelkScreenType::Case;
using ControllerPtr = std::shared_ptr<platform::ui::ViewController>;

std::shared_ptr<tovix::AppCoordinator> rootCoordinator() {
    auto delegate =
        std::dynamic_pointer_cast<tovix::AppDelegate>(platform::ui::Application::shared()->delegate());
    return delegate ? delegate->appCoordinator() : nullptr;
}

std::string describe(const std::shared_ptr<VelkCoordinator>& c) {
    const auto& object = *c;
    int status = 0;
    char* name = abi::__cxa_demangle(typeid(object).name(), nullptr, nullptr, &status);
    std::string text = name ? name : typeid(object).name();
    std::free(name);
    if (auto screen = std::dynamic_pointer_cast<VelkScreenCoordinator>(c))
        text += std::string(" (") + tovix::VelkScreenType::caseName(screen->screenType().kind()) + ")";
    return text;
}

// Every coordinator of the app: the root's children and the main menu's tree, depth first.
void collect(const std::shared_ptr<VelkCoordinator>& c, std::vector<std::shared_ptr<VelkCoordinator>>& all) {
    if (!c)
        return;
    all.push_back(c);
    for (const auto& child : c->childCoordinators())
        collect(child, all);
}
std::vector<std::shared_ptr<VelkCoordinator>> everyCoordinator() {
    std::vector<std::shared_ptr<VelkCoordinator>> all;
    if (auto root = rootCoordinator()) {
        collect(root, all);
        collect(root->mainMenuCoordinator(), all);
    }
    return all;
}

// What the open screen holds, as found in the app.
struct Held {
    std::shared_ptr<VelkCoordinator> coordinator;
    ControllerPtr controller;
    std::shared_ptr<const void> viewModel;
};
using Find = std::function<Held()>;

template <typename Controller, typename Accessor>
bool viewModelOf(const ControllerPtr& controller, Accessor accessor, std::shared_ptr<const void>& out) {
    auto typed = std::dynamic_pointer_cast<Controller>(controller);
    if (!typed)
        return false;
    out = accessor(*typed);
    return true;
}

// The screen's own view model, by the controller's type (the settings coordinator keeps its own).
std::shared_ptr<const void> viewModelOf(const std::shared_ptr<VelkCoordinator>& coordinator,
                                        const ControllerPtr& controller) {
    std::shared_ptr<const void> vm;
    if (auto settings = std::dynamic_pointer_cast<tovix::VelkSettingsCoordinator>(coordinator))
        return settings->settingsViewModel();
    const auto get = [](const auto& c) -> std::shared_ptr<const void> { return c.viewModel(); };
    viewModelOf<tovix::AggregationViewController>(controller, get, vm) ||
        viewModelOf<tovix::VelkCollectionViewController>(controller, get, vm) ||
        viewModelOf<tovix::VelkShowViewController>(controller, get, vm) ||
        viewModelOf<tovix::VelkShowIndexAZViewController>(controller, get, vm) ||
        viewModelOf<tovix::VelkWatchViewController>(controller, get, vm) ||
        viewModelOf<tovix::VelkContinueWatchingViewController>(controller, get, vm) ||
        viewModelOf<tovix::VelkAlgoliaSearchViewController>(controller, get, vm) ||
        viewModelOf<tovix::VelkLocalPlayerViewController>(controller, get, vm) ||
        viewModelOf<tovix::EditSubprofileViewController>(controller, get, vm) ||
        viewModelOf<tovix::SubprofileViewingHistoryViewController>(controller, get, vm) ||
        viewModelOf<tovix::SubprofileAvatarListViewController>(controller, get, vm) ||
        viewModelOf<tovix::SubprofileChannelFilterViewController>(controller, get, vm) ||
        viewModelOf<tovix::MediaSelectionUIHostingController>(controller, get, vm) ||
        viewModelOf<tovix::VelkSearchFilterViewHostingController>(
            controller, [](const auto& c) -> std::shared_ptr<const void> { return c.viewModel; }, vm);
    return vm;
}

// A screen coordinator with its controller and view model; nothing without one.
Held heldBy(const std::shared_ptr<VelkScreenCoordinator>& s) {
    if (!s)
        return {};
    auto controller = s->viewController();
    auto viewModel = viewModelOf(s, controller);
    return {s, std::move(controller), std::move(viewModel)};
}

// The newest coordinator of the screen type (the last one of a depth-first walk).
Find screen(Case c) {
    return [c] {
        std::shared_ptr<VelkScreenCoordinator> newest;
        for (const auto& coordinator : everyCoordinator())
            if (auto s = std::dynamic_pointer_cast<VelkScreenCoordinator>(coordinator);
                s && s->screenType().is(c))
                newest = s;
        return heldBy(newest);
    };
}

// The main menu's front view, whatever its screen type.
Find frontView() {
    return [] {
        auto root = rootCoordinator();
        auto children = root && root->mainMenuCoordinator() ? root->mainMenuCoordinator()->childCoordinators()
                                                            : std::vector<std::shared_ptr<VelkCoordinator>>{};
        return heldBy(children.empty() ? nullptr
                                       : std::dynamic_pointer_cast<VelkScreenCoordinator>(children.back()));
    };
}

// The controller in front (presented ones first, then a navigation's top, the menu's front view):
// a sheet or a page without a coordinator of its own.
Find inFront() {
    return [] {
        Held held;
        auto window = platform::ui::Application::shared()->keyWindow();
        auto front = window ? window->rootViewController() : nullptr;
        while (front) {
            ControllerPtr next;
            if (auto presented = front->presentedViewController())
                next = presented;
            else if (auto nav = std::dynamic_pointer_cast<platform::ui::NavigationController>(front))
                next = nav->topViewController();
            else if (auto menu = std::dynamic_pointer_cast<tovix::VelkMainMenuContainer>(front))
                next = menu->navController();
            if (!next)
                break;
            front = next;
        }
        held.controller = front;
        held.viewModel = viewModelOf(nullptr, front);
        return held;
    };
}

// The browse page search shows while nothing is typed (its view model is a value of the page).
Find browsePage() {
    return [] {
        Held held;
        auto search = screen(Case::search)();
        if (auto vc = std::dynamic_pointer_cast<tovix::VelkAlgoliaSearchViewController>(search.controller))
            held.controller = vc->browseViewController();
        return held;
    };
}

// One screen type: the road that opens it from where the row before left the app (the last
// command leaves it on screen; "screen" when it already is), the road that closes it, how it is
// found, whether it has a coordinator and a view model of its own to hold (some have none, some
// keep theirs by value in the controller).
struct Row {
    std::string name;
    std::vector<std::string> open;
    std::vector<std::string> close;
    Find find;
    bool coordinator = true;
    bool viewModel = true;
    // Run once the screen is open, before it is looked at.
    std::vector<std::string> settle = {"wait 2"};
};

const std::vector<std::string> kSignIn = e2e::signIn("family@example.org", "sample-family");
// A child's name typed on the new profile's first step, then its picture step.
const std::vector<std::string> kChildName = {"tap create-a-new-profile", "type your-name Pip", "tap is-this-a-child-profile",
                                             "tap next"};

using e2e::then;

const std::string kEpisode = "tap highlightVideoPlayButton.button1";

const std::vector<Row>& rows() {
    // One row a screen type, its roads a line each.
    // clang-format off
    static const std::vector<Row> table = {
        // The start: the log-in prompt, who's watching, the splash screen.
        {"onboarding log-in prompt (loginUplift)", {"screen"}, kSignIn, screen(Case::loginUplift), true, false},
        {"who's watching at start (subprofileWhosWatching)", {"screen"}, {"tap fran-avatar-2-image", "wait 5"},
         screen(Case::subprofileWhosWatching), true, false},
        // Pushed from home and popped with back.
        {"show page (show)", {"select harbour-lights", "wait 2"}, {"back"}, screen(Case::show)},
        {"player's audio and captions sheet",
         {"select harbour-lights", "wait 2", kEpisode, "wait 5", "tap show-player-controls",
          "tap captionsButton"},
         {"tap close"}, inFront(), false},
        {"player (player)", {"wait 60"}, {"tap show-player-controls", "tap closeButton", "wait 2", "back"},
         screen(Case::player)},
        // The filter sheet pushed over search and closed with its back button, search still open;
        // then search itself, and the browse page it shows while nothing is typed.
        {"search filter sheet", {"tap searchButton", "wait 2", "tap filter"}, {"tap back"}, inFront(), false},
        {"search (search)", {"screen"}, {"tap back"}, screen(Case::search)},
        {"browse page (in search)", {"tap searchButton"}, {"tap back"}, browsePage(), false, false},
        {"category page from the browse page (category)", {"tap searchButton", "wait 1", "tap drama"},
         {"back", "wait 1", "tap back"}, screen(Case::category)},
        {"show page from a search result (show)",
         {"tap searchButton", "wait 1", "type search_textfield har", "wait 1", "select harbour-lights"},
         {"back", "wait 1", "tap back"}, screen(Case::show)},
        // Front views from the menu, closed by another front view (home again).
        {"home (home)", {"screen"}, {"tap mainMenuButton", "tap menu.a\u2013z"}, screen(Case::home)},
        {"A–Z index (showIndexAZ)", {"screen"}, {"tap mainMenuButton", "tap menu.home"}, screen(Case::showIndexAZ)},
        {"channel page (channel)", {"tap mainMenuButton", "tap menu.tovix-one"}, {"tap mainMenuButton", "tap menu.home"},
         screen(Case::channel)},
        {"watchlist (watchlist)", {"tap mainMenuButton", "tap menu.watchlist"}, {"tap mainMenuButton", "tap menu.home"},
         screen(Case::watchlist)},
        {"more apps (velkApps)", {"tap mainMenuButton", "tap menu.more", "tap menu.more-velk-apps"},
         {"tap mainMenuButton", "tap menu.more", "tap menu.home"}, screen(Case::velkApps), true, false},
        // Pushed from a category's rail ("View All" at the rail's end) and popped; then the category.
        {"collection page from a category's rail (collection)",
         {"tap mainMenuButton", "tap menu.categories", "tap menu.drama", "wait 5", "scroll down",
          "scroll latest-in-drama.zw1001a002s00 right",
          "scroll latest-in-drama.zw1001a003s00 right",
          "scroll latest-in-drama.zw1001a005s00 right",
          "scroll latest-in-drama.zw1002a003s00 right", "select latest-in-drama.view-all"},
         {"back"}, screen(Case::collection)},
        {"category page (category)", {"screen"}, {"tap mainMenuButton", "tap menu.categories", "tap menu.home"},
         screen(Case::category)},
        // Presented from the menu and dismissed.
        {"settings (settings)", {"tap mainMenuButton", "tap menu.settings"}, {"tap bar.close"}, screen(Case::settings)},
        // Through a link, past who's watching, as the front view.
        {"continue watching (continueWatching)",
         {"open tovix://continue-watching", "wait 1", "tap fran-avatar-2-image"},
         {"tap mainMenuButton", "tap menu.home"}, screen(Case::continueWatching)},
        {"collection page (collection)", {"open tovix://collection/402", "wait 1", "tap fran-avatar-2-image"},
         {"tap mainMenuButton", "tap menu.home"}, screen(Case::collection)},
        // Who's watching from the account button; the splash screen shown while a child's home loads,
        // the child's first screen left by switching back.
        {"who's watching to switch profile (subprofileWhosWatching)", {"tap loginButton", "alert Switch profile"},
         {"tap fran-avatar-2-image", "wait 5"}, screen(Case::subprofileWhosWatching), true, false},
        {"splash (splash)", {"tap loginButton", "alert Switch profile", "wait 1", "tap kit-avatar-5-image"},
         {"wait 5"}, screen(Case::splash), true, false, {}},
        {"a child's first screen (front view)", {"screen"},
         {"tap loginButton", "alert Switch profile", "wait 1", "tap fran-avatar-2-image", "wait 5"}, frontView()},
        // Who's watching's own screens, from the account button: the policy page, a new profile's
        // steps (each left with back), editing a child and its viewing history; then the adult's home.
        {"external web page (webExternal)", {"tap loginButton", "alert Switch profile", "wait 1", "tap view-policy"},
         {"back"}, screen(Case::webExternal), true, false},
        {"profile name (subprofileNameInput)", {"tap create-a-new-profile"}, {"back"},
         screen(Case::subprofileNameInput), true, false},
        {"profile picture (subprofileAvatarList)", kChildName, {"back", "back"}, screen(Case::subprofileAvatarList)},
        {"child's year of birth (subprofileYOBInput)", then(kChildName, {"tap avatar-7"}), {"back", "back", "back"},
         screen(Case::subprofileYOBInput), true, false},
        {"child's channels (subprofileChannelFilter)",
         then(kChildName, {"tap avatar-7", "type child-s-year-of-birth 2020", "tap next"}),
         {"back", "back", "back", "back"}, screen(Case::subprofileChannelFilter)},
        {"edit profile (subprofileEdit)", {"tap edit-profiles", "tap kit-avatar-5-image"}, {"back", "tap edit-profiles"},
         screen(Case::subprofileEdit)},
        {"viewing history (subprofileViewingHistory)",
         {"tap edit-profiles", "tap kit-avatar-5-image", "tap viewing-history"},
         {"tap bar.close", "back", "tap edit-profiles", "tap fran-avatar-2-image", "wait 5"},
         screen(Case::subprofileViewingHistory)},
        // A prompt over home through its link (past who's watching), closed with its close button.
        {"sign-up prompt (signUpPrompt)",
         {"open tovix://signup-prompt/onboarding", "wait 1", "tap fran-avatar-2-image"},
         {"tap sign-up-prompt.close"}, screen(Case::signUpPrompt), true, false},
        // The account's page over home, from the account button.
        {"account page (browser)", {"tap loginButton", "alert Manage Velk Account"}, {"back"}, inFront(), false,
         false},
        // The account button's action sheet, cancelled.
        {"account action sheet", {"tap loginButton"}, {"alert Cancel"}, inFront(), false, false},
        // Log-out and log-in again: the home of the signed-in viewer goes, and the log-in prompt after.
        {"home at log-out (home)", {"screen"},
         {"tap loginButton", "tap alert.logout", "wait 1", "tap page.log-out", "wait 3"}, screen(Case::home)},
        {"log-in prompt after log-out (loginUplift)", {"screen"},
         then(kSignIn, {"tap fran-avatar-2-image", "wait 5"}),
         screen(Case::loginUplift), true, false},
    };
    // clang-format on
    return table;
}

struct Watch {
    std::weak_ptr<VelkCoordinator> coordinator;
    std::weak_ptr<platform::ui::ViewController> controller;
    std::weak_ptr<const void> viewModel;
    std::weak_ptr<VelkCoordinator> parent;
    std::string parentName;
};

TEST(E2eScreenRelease, EveryScreenAViewerClosesIsReleased) {
    E2E_SKIP_IF_THE_APP_RAN();
    e2e::appLaunchedInThisProcess = true;
    shell::registerDelegateMaker([] {
        tovix::installAppScreens();
        return tovix::AppDelegate::install();
    });
    // The script: each row's road there and back, each followed by a pause in which the main
    // queue runs; the checks run after the last command of each.
    std::vector<std::string> script;
    std::vector<std::pair<std::size_t, std::size_t>> marks; // (opened, closed) command numbers
    for (const auto& row : rows()) {
        script.insert(script.end(), row.open.begin(), row.open.end());
        script.insert(script.end(), row.settle.begin(), row.settle.end());
        const auto opened = script.size();
        script.insert(script.end(), row.close.begin(), row.close.end());
        script.push_back("wait 2");
        marks.emplace_back(opened, script.size());
    }
    std::vector<Watch> watches(rows().size());
    std::vector<std::vector<std::string>> faults(rows().size());
    std::size_t done = 0;
    shell::ProgramHooks hooks;
    hooks.afterCommand = [&](const std::string&) {
        ++done;
        for (std::size_t i = 0; i < rows().size(); ++i) {
            const auto& row = rows()[i];
            auto& watch = watches[i];
            if (done == marks[i].first) {
                const auto held = row.find();
                if (row.coordinator && !held.coordinator)
                    faults[i].push_back("no coordinator of the screen once opened");
                if (!held.controller)
                    faults[i].push_back("no view controller of the screen once opened");
                if (row.viewModel && !held.viewModel)
                    faults[i].push_back("no view model of the screen once opened");
                watch.coordinator = held.coordinator;
                watch.controller = held.controller;
                watch.viewModel = held.viewModel;
                if (held.coordinator) {
                    watch.parent = held.coordinator->parentCoordinator();
                    if (auto parent = watch.parent.lock())
                        watch.parentName = describe(parent);
                }
            }
            if (done == marks[i].second) {
                if (auto c = watch.coordinator.lock()) {
                    auto parent = watch.parent.lock();
                    const auto children =
                        parent ? parent->childCoordinators() : decltype(parent->childCoordinators()){};
                    const bool child = std::find(children.begin(), children.end(), c) != children.end();
                    faults[i].push_back("the coordinator " + describe(c) + " is still held (" +
                                        std::to_string(c.use_count() - 1) + " owners)" +
                                        (child ? ", still a child of " + watch.parentName : ""));
                }
                if (auto vc = watch.controller.lock())
                    faults[i].push_back("the view controller is still held (" +
                                        std::to_string(vc.use_count() - 1) + " owners)");
                if (auto vm = watch.viewModel.lock())
                    faults[i].push_back("the view model is still held (" +
                                        std::to_string(vm.use_count() - 1) + " owners)");
            }
        }
    };
    e2e::StateFolder state("screen-release");
    auto run = e2e::play(state.path(), script, hooks);
    shell::registerDelegateMaker(nullptr);
    EXPECT_EQ(run.status, 0) << "the script ran to its end\n--- output\n"
                             << run.output << "--- errors\n"
                             << run.errors;
    EXPECT_EQ(done, script.size());
    for (std::size_t i = 0; i < rows().size(); ++i) {
        std::string text;
        for (const auto& f : faults[i])
            text += "  " + f + "\n";
        EXPECT_TRUE(faults[i].empty()) << rows()[i].name << ":\n" << text;
    }
}

} // namespace
