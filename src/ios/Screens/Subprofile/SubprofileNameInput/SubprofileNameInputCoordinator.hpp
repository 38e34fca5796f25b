#pragma once
// The name step of creating a sub-profile. start() prefetches the avatar catalogue (answer on
// main while the coordinator lives; a failure stays silent). NEXT with a valid name: a loaded
// catalogue (even empty) leads to the avatar list; none and a child to the year of birth;
// none and an adult creates the sub-profile with the name alone (not made active), pops to
// the root on success and, on failure, shows "Something went wrong" with one "Ok" that pops
// to the root. Only one direct creation runs at a time: NEXT meanwhile does nothing. Leaving
// the screen stops the delivery of a running creation, not the write (the manager owns it).
// Main thread only.
#include <memory>
#include <optional>
#include <vector>

#include "platform/dispatch/Reply.hpp"
#include "platform/reactive/Cancellable.hpp"
#include "restkit/src/tovix/Image/Image.hpp"
#include "src/ios/Screens/Subprofile/Components/SubprofileComponents.hpp"
#include "src/ios/Screens/Subprofile/SubprofileNameInput/SubprofileNameInputViewController.hpp"
#include "src/shared/Routing/VelkCoordinator.hpp"
#include "src/shared/Subprofiles/EditedSubprofile.hpp"

namespace tovix {

class SubprofileNameInputCoordinator final : public VelkCoordinatorDismissable,
                                             public VelkScreenCoordinator,
                                             public VelkDismissalDelegating,
                                             public SubprofileNameInputViewControllerDelegate,
                                             public SubprofilePrivacyLinkDataSource {
public:
    // None for a screen type other than subprofileNameInput.
    static std::shared_ptr<SubprofileNameInputCoordinator> create(const VelkScreenType& screenType);
    static void installMaker();

    ControllerPtr rootViewController() const override { return subprofileNameInputViewController_; }
    ControllerPtr viewController() const override { return subprofileNameInputViewController_; }
    VelkScreenType screenType() const override { return screenType_; }
    void start() override;

    const std::shared_ptr<SubprofileNameInputViewController>& subprofileNameInputViewController() const {
        return subprofileNameInputViewController_;
    }
    const std::shared_ptr<EditedSubprofile>& editedSubprofile() const { return editedSubprofile_; }
    const std::optional<std::vector<restkit::Image>>& preFetchedAvatars() const { return load_.preFetchedAvatars; }
    bool isCreatingSubprofile() const { return load_.isCreatingSubprofile; }

    void didFinishInput(const std::string& name, bool isChildProfile) override;
    void didTapPrivacyButton() override;
    void didDismissViewController(const std::shared_ptr<platform::ui::ViewController>& controller) override;

    struct Token {};
    SubprofileNameInputCoordinator(Token, VelkScreenType screenType, std::shared_ptr<EditedSubprofile> edited);

private:
    // What the step has loaded and started.
    struct Load {
        std::optional<std::vector<restkit::Image>> preFetchedAvatars;
        bool isCreatingSubprofile = false;
    };
    void createSubprofile(const std::string& name);
    void showCreateFailure();
    std::weak_ptr<SubprofileNameInputCoordinator> weakSelf();

    VelkScreenType screenType_;
    std::shared_ptr<SubprofileNameInputViewController> subprofileNameInputViewController_;
    std::shared_ptr<EditedSubprofile> editedSubprofile_;
    Load load_;
    std::optional<platform::reactive::AnyCancellable> subprofileCancellable_;
    platform::dispatch::Reply avatarReply_;
    platform::dispatch::Reply createReply_;
};

} // namespace tovix
