#pragma once
// Runs the edit screen of one sub-profile (made from subprofileEdit only). A child's start
// reloads the record with its private data (year, channels); a missing record or a failure
// shows "Something went wrong" whose "Ok" pops the screen. DONE with nothing pending pops to
// the root at once; otherwise one update, then the root, or the alert with every change kept.
// The avatar button loads the catalogue's avatars and pushes the list in editing mode ("Uh
// Oh!" when they cannot be had); the history opens full screen in its own navigation
// controller; "TOVIX SUPPORT" opens the support page; delete removes the sub-profile and pops
// to the root, any refusal showing the generic alert.
//
// Each request runs in the busy state (spinner on, the screen's controls off), which ends
// before its answer is read. Answers run on main while the coordinator lives. Main thread only.
#include <memory>
#include <optional>

#include "platform/dispatch/Reply.hpp"
#include "platform/reactive/Cancellable.hpp"
#include "src/ios/Screens/Subprofile/Components/SubprofileComponents.hpp"
#include "src/ios/Screens/Subprofile/EditSubprofile/EditSubprofileViewController.hpp"
#include "src/shared/Routing/VelkCoordinator.hpp"

namespace tovix {

class EditSubprofileCoordinator final : public VelkCoordinatorDismissable,
                                        public VelkScreenCoordinator,
                                        public VelkDismissalDelegating,
                                        public EditSubprofileViewControllerDelegate,
                                        public SubprofilePrivacyLinkDataSource {
public:
    static constexpr const char* avatarsErrorTitle = "Uh Oh!";
    static constexpr const char* avatarsErrorMessage =
        "We\u2019re having trouble fetching images right now. Please try again";

    // None for a screen type other than subprofileEdit.
    static std::shared_ptr<EditSubprofileCoordinator> create(const VelkScreenType& screenType);
    static void installMaker();

    ControllerPtr rootViewController() const override { return editSubprofileViewController_; }
    ControllerPtr viewController() const override { return editSubprofileViewController_; }
    VelkScreenType screenType() const override { return screenType_; }
    void start() override { loadSubprofileIfNeccessary(); }

    const std::shared_ptr<EditSubprofileViewController>& editSubprofileViewController() const {
        return editSubprofileViewController_;
    }
    const std::shared_ptr<EditedSubprofile>& editedSubprofile() const { return editedSubprofile_; }

    void didTapAvatarButton() override;
    void didFinishEditing() override;
    void didTapPrivacyButton() override;
    void didTapHistoryButton() override;
    void didRequestDeleteProfile() override;
    void didDismissViewController(const std::shared_ptr<platform::ui::ViewController>& controller) override;

    struct Token {};
    EditSubprofileCoordinator(Token, VelkScreenType screenType, restkit::Subprofile subprofile);

private:
    void loadSubprofileIfNeccessary();
    void editSubprofile();
    void displayGenericErrorThenDismiss();
    void displayGenericError();
    void setBusy(bool busy);
    void popToRoot();
    std::weak_ptr<EditSubprofileCoordinator> weakSelf();

    VelkScreenType screenType_;
    std::shared_ptr<EditedSubprofile> editedSubprofile_;
    std::shared_ptr<EditSubprofileViewController> editSubprofileViewController_;
    std::optional<platform::reactive::AnyCancellable> subprofileCancellable_;
    platform::dispatch::Reply reloadReply_;
    platform::dispatch::Reply updateReply_;
    platform::dispatch::Reply avatarReply_;
    platform::dispatch::Reply deleteReply_;
};

} // namespace tovix
