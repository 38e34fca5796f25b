#pragma once
// Runs one sub-profile's viewing history (made from subprofileViewingHistory only): start loads
// the latest 100 entries of that sub-profile; "Clear" deletes its whole history and progress
// and shows the empty state without asking again. A failed load shows "Something went wrong"
// whose one "Ok" closes the screen; a failed clear the same with "OK", the content kept.
// Without a user manager nothing is asked: the spinner stops, the header is on again and the
// same alerts show. The screen's dismissal is passed on to the dismissal delegate.
//
// Answers run on main while the coordinator lives. Main thread only.
#include <functional>
#include <memory>

#include "platform/dispatch/Reply.hpp"
#include "restkit/src/quillo/Dataset/Subprofile.hpp"
#include "src/ios/Screens/Subprofile/ViewingHistory/SubprofileViewingHistoryViewController.hpp"
#include "src/shared/Protocols/VelkQuilloInteractable.hpp"
#include "src/shared/Routing/VelkCoordinator.hpp"

namespace tovix {

class SubprofileViewingHistoryCoordinator final : public VelkCoordinatorDismissable,
                                                  public VelkScreenCoordinator,
                                                  public VelkDismissalDelegating,
                                                  public SubprofileViewingHistoryViewControllerDelegate {
public:
    static constexpr std::uint64_t historyLimit = 100;
    // The user-data facade; the process-wide user manager by default, none without one.
    using UserManagerProvider = std::function<std::shared_ptr<VelkQuilloInteractable>()>;

    // None for a screen type other than subprofileViewingHistory.
    static std::shared_ptr<SubprofileViewingHistoryCoordinator> create(const VelkScreenType& screenType,
                                                                       UserManagerProvider userManager = {});
    static void installMaker();

    ControllerPtr rootViewController() const override { return viewingHistoryViewController_; }
    ControllerPtr viewController() const override { return viewingHistoryViewController_; }
    VelkScreenType screenType() const override { return screenType_; }
    void start() override { fetchViewingHistory(); }

    const std::shared_ptr<SubprofileViewingHistoryViewController>& viewingHistoryViewController() const {
        return viewingHistoryViewController_;
    }

    void didRequestClearViewingHistory() override;
    void didDismissViewController(const std::shared_ptr<platform::ui::ViewController>& controller) override;

    struct Token {};
    SubprofileViewingHistoryCoordinator(Token, VelkScreenType screenType, restkit::Subprofile subprofile,
                                        UserManagerProvider userManager);

private:
    void fetchViewingHistory();
    void showLoadFailure();
    void showClearFailure();
    std::shared_ptr<VelkQuilloInteractable> userManager() const;
    std::weak_ptr<SubprofileViewingHistoryCoordinator> weakSelf();

    VelkScreenType screenType_;
    std::shared_ptr<SubprofileViewingHistoryViewController> viewingHistoryViewController_;
    restkit::Subprofile subprofile_;
    UserManagerProvider userManager_;
    platform::dispatch::Reply loadReply_;
    platform::dispatch::Reply clearReply_;
};

} // namespace tovix
