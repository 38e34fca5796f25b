#pragma once
// The A–Z page's coordinator, made from `showIndexAZ` only (none for any other screen type);
// it builds the screen for the requested list and becomes its delegate. start() and every list
// change load the list the screen shows then: each load first cancels the one running, notes
// its start on the clock, asks "v2/shows" (+ "/cc" or "/ad"), with "channel=<ids>" only for a
// child whose joined ids are present and non-empty, and only after the index answered its
// product alert "v2/alert/<id>" (skipped once dismissed). On main: the model for the list
// the screen holds at that moment, its alert, then the screen's model; after more than 3.0 s
// one "Content loaded" announcement queued behind speech. A failed or absent index shows
// "Something went wrong" / "Please try again later" with one "OK" that only closes it,
// presented from the window's root. The audio-description help opens in the in-app browser.
//
// Threads: main only. Answers hop to main and write nothing once the coordinator is gone or a
// newer load began.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Date.hpp"
#include "platform/core/Url.hpp"
#include "platform/dispatch/Reply.hpp"
#include "platform/reactive/Cancellable.hpp"
#include "restkit/src/tovix/ProductAlert/ProductAlert.hpp"
#include "restkit/src/tovix/Show/ShowsIndex.hpp"
#include "src/ios/Screens/ShowIndexAZ/VelkShowIndexAZViewController.hpp"
#include "src/shared/Routing/VelkCoordinator.hpp"

namespace tovix {

class VelkShowIndexAZCoordinator final : public VelkScreenCoordinator,
                                         public VelkCoordinatorDismissable,
                                         public VelkDismissalDelegating,
                                         public VelkShowIndexAZViewControllerDelegate {
public:
    static constexpr const char* contentLoadedAnnouncement = "Content loaded";
    // A load slower than this is announced when it lands.
    static constexpr double announcementThreshold = 3.0;

    struct Environment {
        // The active child's allowed channel ids joined with ","; the shared sub-profile
        // manager's when not given.
        std::function<std::optional<std::string>()> parentalFilterChannelId;
        // The audio-description help page; the configuration's when not given.
        std::function<std::optional<platform::Url>()> audioDescriptionSupportURL;
    };

    static std::shared_ptr<VelkShowIndexAZCoordinator> create(const VelkScreenType& screenType,
                                                              Environment environment = {});
    static void installMaker();

    const std::shared_ptr<VelkShowIndexAZViewController>& vc() const { return vc_; }
    ControllerPtr rootViewController() const override { return vc_; }
    ControllerPtr viewController() const override { return vc_; }
    VelkScreenType screenType() const override { return screenType_; }
    void start() override { fetchSelectedEndpoint(); }

    // ---- the screen's intents
    void didChangeListSelection() override { fetchSelectedEndpoint(); }
    void didSelectNavigationLink(const VelkLink& link) override { performStandardNavigationRouting(link); }
    void didSelectAudioDescriptionFAQ() override;

    struct Token {};
    VelkShowIndexAZCoordinator(Token, VelkScreenType screenType, Environment environment);

private:
    // What one load has gathered so far.
    struct ShowIndexAZLoad {
        std::optional<restkit::ShowsIndex> index;
        platform::TimeInterval startedAt = 0;
    };

    std::shared_ptr<VelkShowIndexAZCoordinator> self();
    std::weak_ptr<VelkShowIndexAZCoordinator> weakSelf() { return self(); }
    std::optional<std::string> channelFilter() const;
    void fetchSelectedEndpoint();
    void fetchAllShowsAZ(restkit::ShowsFilterType type);
    void didLoadIndex(std::optional<restkit::ShowsIndex> index);
    void fetchProductAlert(const std::string& alertId);
    void showIndex(const std::optional<restkit::ProductAlert>& alert);
    void showLoadFailure();

    const std::shared_ptr<VelkShowIndexAZViewController> vc_;
    const VelkScreenType screenType_;
    Environment environment_;
    ShowIndexAZLoad load_;
    std::vector<platform::reactive::AnyCancellable> cancellables_;
    platform::dispatch::Reply reply_;
};

} // namespace tovix
