#pragma once
// What the show screen suites share: the cells' fixture with the screen's layout files, the
// sample catalogue's show pages (decoded from the local services' data), a recording delegate,
// a screen that records which rows it was asked to draw, a user-data facade whose answers the
// test releases, and the screen shown in a navigation controller of the key window.
#include "src/shared/Core/tests/ImmediateUserState.hpp"
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "analytics/src/Core/tests/events/support/PostedEvents.hpp"
#include "platform/json/Decoder.hpp"
#include "platform/ui/NavigationController.hpp"
#include "restkit/src/quillo/Common/Auth.hpp"
#include "restkit/src/quillo/Quillo.hpp"
#include "restkit/src/tovix/ProductAlert/ProductAlert.hpp"
#include "restkit/src/tovix/Series/Series.hpp"
#include "restkit/src/tovix/Show/RelatedShowList.hpp"
#include "restkit/src/tovix/Show/Show.hpp"
#include "services/src/Services.hpp"
#include "src/ios/Components/ProductAlertView/VelkProductAlertView.hpp"
#include "src/ios/Screens/Show/Cells/tests/ShowCellsTestSupport.hpp"
#include "src/ios/Screens/Show/VelkShowViewController.hpp"
#include "src/shared/Core/Profiles.hpp"
#include "src/shared/Core/VelkLocalStorage.hpp"
#include "src/shared/Core/VelkUserStateUpdating.hpp"
#include "src/shared/Core/tests/CoreScopes.hpp"
#include "src/shared/Core/tests/CoreTestSupport.hpp"
#include "testing/Fixtures.hpp"

namespace tovix::showscreentest {

using platform::ui::IndexPath;
namespace ui = platform::ui;

// The positions of the page's 17 sections.
enum Section : std::size_t {
    kAlert = 0,
    kHero,
    kStatus,
    kSummary,
    kMainVideo,
    kUnavailable,
    kBanner,
    kEpisodesTitle,
    kEpisodes,
    kEpisodesMore,
    kExtrasTitle,
    kExtras,
    kFeatureTitle,
    kFeature,
    kExtrasMore,
    kBuy,
    kMoreLikeThis,
};

// A file of the local services' sample catalogue, with the services' address marker filled in.
inline std::string catalogueText(const std::string& relative) {
    auto text = testing::fixtureText(std::string(VELK_SERVICES_DATA_DIR) + "/catalogue/v2", relative);
    const std::string marker = "${SERVICES}";
    for (auto at = text.find(marker); at != std::string::npos; at = text.find(marker, at))
        text.replace(at, marker.size(), "http://127.0.0.1:9");
    return text;
}
template <class T> T decodeCatalogue(const std::string& relative) {
    auto decoded = platform::json::decode<T>(std::string_view(catalogueText(relative)));
    EXPECT_TRUE(decoded) << relative;
    return decoded.value();
}
inline restkit::Show sampleShow(const std::string& slug = "harbour-lights") {
    return decodeCatalogue<restkit::Show>("show/" + slug + ".json");
}
// The sample show's document, to change before decoding.
inline nlohmann::json sampleShowDocument(const std::string& slug = "harbour-lights") {
    return nlohmann::json::parse(catalogueText("show/" + slug + ".json"));
}
inline restkit::Show showFrom(const nlohmann::json& document) {
    auto decoded = platform::json::decode<restkit::Show>(std::string_view(document.dump()));
    EXPECT_TRUE(decoded);
    return decoded.value();
}
// Harbour Lights with a banner, a store link, share addresses and its selected series grown to
// `episodes` rows.
inline restkit::Show richShow(std::size_t episodes = 20) {
    auto doc = sampleShowDocument();
    doc["banner"] = {{"large", "http://127.0.0.1:9/images/l.png"},
                     {"small", "http://127.0.0.1:9/images/s.png"},
                     {"link", "/collection/promo"}};
    doc["buy"] = {{"appleITMS", "https://store.example/harbour-lights"}};
    doc["shareUrl"] = "https://www.tovix.test/show/harbour-lights";
    auto& list = doc["_embedded"]["selectedSeries"]["_embedded"]["videoEpisodes"];
    for (auto& episode : list)
        episode["shareUrl"] = "https://www.tovix.test/video/" + episode["houseNumber"].get<std::string>();
    const auto first = list.at(0);
    while (list.size() < episodes) {
        auto copy = first;
        const auto n = std::to_string(list.size() + 1);
        copy["id"] = "ZW1001B0" + n + "S00";
        copy["houseNumber"] = "ZW1001B0" + n + "S00";
        copy["displaySubtitle"] = "Episode " + n;
        copy["shareUrl"] = "https://www.tovix.test/video/ZW1001B0" + n + "S00";
        list.push_back(copy);
    }
    return showFrom(doc);
}

// Every report, as text ("navigate /video/x"), and the share sheets' anchors.
struct RecordingDelegate : VelkShowViewControllerDelegate {
    std::vector<std::string> calls;
    std::vector<std::shared_ptr<ui::View>> shareSources;
    void didSelectSeries(const VelkLink& link) override { calls.push_back("series " + link.path); }
    void didSelectNavigationLink(const VelkLink& link) override { calls.push_back("navigate " + link.path); }
    void didSelectWatchlistAction(const VelkLink& link) override {
        calls.push_back("watchlist " + link.path);
    }
    void didSelectShareAction(const VelkLink& link, const std::shared_ptr<ui::View>& sourceView) override {
        calls.push_back("share " + link.path);
        shareSources.push_back(sourceView);
    }
    void didSelectBuyAction(const VelkLink& link) override { calls.push_back("buy " + link.path); }
    void didDismissViewController(const std::shared_ptr<ui::ViewController>&) override {
        calls.push_back("dismissed");
    }
};

// The screen's rows, recording what the table asks of them.
class RecordingRows : public ui::TableListDataSource {
public:
    std::vector<IndexPath> drawn;
    int sectionCounts = 0;
    std::size_t numberOfSections(ui::TableView& table) override {
        ++sectionCounts;
        return ui::TableListDataSource::numberOfSections(table);
    }
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, const IndexPath& indexPath) override {
        drawn.push_back(indexPath);
        return ui::TableListDataSource::cellForRow(table, indexPath);
    }
};

// The screen, recording the rows it is asked to draw and how often the table counts sections.
class RecordingShowViewController : public VelkShowViewController {
    // First: the references below are bound to it.
    const std::shared_ptr<RecordingRows> recording_ = std::make_shared<RecordingRows>();

public:
    std::vector<IndexPath>& drawn = recording_->drawn;
    int& sectionCounts = recording_->sectionCounts;
    std::shared_ptr<ui::TableListDataSource> makeRows() const override { return recording_; }
    // The sections of the rows drawn since the last call.
    std::set<std::size_t> takeDrawnSections() {
        std::set<std::size_t> out;
        for (const auto& p : drawn)
            out.insert(p.section);
        drawn.clear();
        return out;
    }
};

using tovix::testsupport::ImmediateUserState;

struct FixedUser final : VelkQuilloUser {
    explicit FixedUser(std::string id) : id(std::move(id)) {}
    std::string userId() const override { return id; }
    std::string id;
};

// The facade over the user-data service with the default operations; signed in when it has a user.
class SignedInFacade : public VelkQuilloInteractable {
public:
    std::shared_ptr<const VelkQuilloUser> user() const override { return user_; }
    std::shared_ptr<const VelkQuilloUser> user_;
};

// Holds every progress request until the test answers it.
class HeldFacade final : public SignedInFacade {
public:
    std::vector<std::int64_t> showIds;
    std::vector<Completion<VelkProgressValuesModel>> pending;
    void listShowVideoProgressTimes(std::int64_t forShowId,
                                    Completion<VelkProgressValuesModel> completion) override {
        showIds.push_back(forShowId);
        pending.push_back(std::move(completion));
    }
    void answer(std::size_t index, std::optional<VelkProgressValuesModel> model) {
        if (model)
            pending.at(index)(
                platform::Result<VelkProgressValuesModel, VelkQuilloInteractError>::success(*model));
        else
            pending.at(index)(platform::Result<VelkProgressValuesModel, VelkQuilloInteractError>::failure(
                VelkQuilloInteractError::general("refused")));
    }
};

class ShowScreenTest : public tests::ShowCellsTest {
protected:
    void SetUp() override {
        ShowCellsTest::SetUp();
        coretest::sharedDataFolder();
        core_.emplace();
        registerVelkProductAlertViewLayout();
        installVelkShowViewController();
        userState_.emplace(coretest::scopedUserState(userState));
        ui::Environment::shared()->set(ui::AccessibilitySetting::voiceOverRunning, false);
    }
    void TearDown() override {
        VelkShowViewControlling::installMaker({});
        userState_.reset();
        core_.reset();
        ShowCellsTest::TearDown();
    }
    std::optional<coretest::ScopedCore> core_;
    std::optional<coretest::ScopedUserState> userState_;

    // A window of the environment's frame, or taller so that every row of the page is drawn.
    void useTallWindow(double height = 9000) {
        auto metrics = ui::Environment::shared()->metrics();
        metrics.windowFrame.size.height = height;
        metrics.screenBounds.size.height = height;
        ui::Environment::shared()->apply(metrics);
        runUntilIdle();
    }
    // A tablet turned to landscape, 1,024 points wide, regular width.
    void useRegularLandscape() {
        useWindow(ui::EnvironmentPreset::tablet);
        auto metrics = ui::Environment::shared()->metrics();
        metrics.screenBounds = {0, 0, 1024, 768};
        metrics.windowFrame = metrics.screenBounds;
        metrics.statusBarFrame = {0, 0, 1024, 24};
        metrics.orientation = ui::InterfaceOrientation::landscapeRight;
        ui::Environment::shared()->apply(metrics);
        runUntilIdle();
    }

    // The sample show's page as its coordinator renders it: related shows, then the alert.
    std::shared_ptr<VelkShowViewModel> page(const std::string& slug = "harbour-lights",
                                            bool withAlert = true) {
        return page(sampleShow(slug), withAlert, slug);
    }
    std::shared_ptr<VelkShowViewModel> page(const restkit::Show& show, bool withAlert = true,
                                            const std::string& slug = "harbour-lights") {
        auto vm = VelkShowViewModel::create(show, std::nullopt);
        vm->updateMoreLikeThis(
            decodeCatalogue<restkit::RelatedShowList>("related/show/" + slug + ".json").items);
        if (withAlert)
            vm->updateProductAlert(decodeCatalogue<restkit::ProductAlert>("alert/7.json"));
        return vm;
    }

    // The screen shown in a navigation controller of a key window; the facade of its progress
    // road (by default a signed-out one, whose refusal reloads the page at once).
    std::shared_ptr<RecordingShowViewController>
    show(std::optional<std::shared_ptr<VelkQuilloInteractable>> facade = std::nullopt) {
        if (!facade)
            facade = std::make_shared<SignedInFacade>();
        auto made = std::make_shared<RecordingShowViewController>();
        made->delegate = delegate;
        made->userManagerOverride = std::move(facade);
        auto nav = ui::NavigationController::create(made);
        auto window = ui::Window::create(ui::Environment::shared()->metrics().windowFrame);
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        auto keeper = std::make_shared<tests::KeptWindowDelegate>();
        keeper->kept = window;
        ui::Application::shared()->setDelegate(keeper);
        keepers_.push_back(keeper);
        navs_.push_back(nav);
        runUntilIdle();
        vc = made;
        return made;
    }
    // The screen shown with the sample page.
    std::shared_ptr<RecordingShowViewController> showPage() {
        show();
        vc->setViewModel(page());
        runUntilIdle();
        return vc;
    }
    template <class Cell> std::shared_ptr<Cell> cellAt(std::size_t section, std::size_t row = 0) {
        return std::dynamic_pointer_cast<Cell>(vc->tableView->cellForRow(IndexPath::forRow(row, section)));
    }
    std::size_t posts(const std::string& name) const {
        auto names = posted.names();
        return static_cast<std::size_t>(std::count(names.begin(), names.end(), name));
    }

    std::shared_ptr<ImmediateUserState> userState = std::make_shared<ImmediateUserState>();
    std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
    std::shared_ptr<RecordingShowViewController> vc;
    analytics::events_test::PostedEvents posted;

private:
    std::vector<std::shared_ptr<tests::KeptWindowDelegate>> keepers_;
    std::vector<std::shared_ptr<ui::NavigationController>> navs_;
};

// The sample viewer of the local identity service.
inline const std::string kViewer = "a1b2c3d4e5f60718293a4b5c6d7e8f90";

// The local services in-process, the catalogue and the user-data service pointed at them, and
// a facade signed in as the sample viewer.
class ShowScreenLocalServices : public ShowScreenTest {
protected:
    void SetUp() override {
        ShowScreenTest::SetUp();
        VelkLocalStorage::shared()->appGroup()->set(std::optional<std::string>("test"),
                                                    "tovix-environment-id");
        restkit::Quillo::shared()->clearAuth();
        services::Options options;
        options.stateDir = folder_.path() / "services";
        local = std::make_unique<services::Services>(options);
        ASSERT_TRUE(local->start());
        const auto host = "127.0.0.1:" + std::to_string(local->port());
        auto settings = coretest::testSettings();
        settings.serviceScheme = "http";
        settings.quilloTestHost = host + "/userdata";
        VelkDeploymentSettings::setCurrent(settings);
        VelkLocalStorage::shared()->appGroup()->set(std::optional<std::string>(host), "tovix-api-base-url");
        Profiles::setUserIdLookup([] { return std::optional<std::string>(kViewer); });
        facade->user_ = std::make_shared<FixedUser>(kViewer);
    }
    void TearDown() override {
        local.reset();
        restkit::Quillo::shared()->clearAuth();
        auto suite = VelkLocalStorage::shared()->appGroup();
        suite->removeObject("tovix-environment-id");
        suite->removeObject("tovix-api-base-url");
        ShowScreenTest::TearDown();
    }
    // Writes one resume point through the facade and waits for it.
    void watch(const std::string& houseNumber, std::uint64_t seconds) {
        bool done = false;
        facade->updateVideoProgress(houseNumber, 1001, seconds, false, [&](auto result) {
            EXPECT_TRUE(result);
            platform::dispatch::DispatchQueue::main()->async([&] { done = true; });
        });
        ASSERT_TRUE(runUntil([&] { return done; }));
    }

    coretest::TempFolder folder_;
    std::unique_ptr<services::Services> local;
    std::shared_ptr<SignedInFacade> facade = std::make_shared<SignedInFacade>();
};

} // namespace tovix::showscreentest
