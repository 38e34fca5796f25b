#pragma once
// The channel-filter step: NEXT creates the child's sub-profile from the shared record (name,
// avatar, year of birth, this filter; not made active). Meanwhile the spinner turns and the
// two rows, "View Policy" and NEXT are off (the back arrow stays on); a second NEXT sends
// nothing. Success pops to the root; a failure gives the controls back and shows "Something
// went wrong" with "OK", and NEXT retries. A record without a valid pending name or year is
// refused with that alert and no request. Answers run on main while the coordinator lives.
// Main thread only.
#include <memory>
#include <optional>

#include "platform/dispatch/Reply.hpp"
#include "platform/reactive/Cancellable.hpp"
#include "src/ios/Screens/Subprofile/ChannelFilter/SubprofileChannelFilterViewController.hpp"
#include "src/ios/Screens/Subprofile/Components/SubprofileComponents.hpp"
#include "src/shared/Routing/VelkCoordinator.hpp"

namespace tovix {

class SubprofileChannelFilterCoordinator final : public VelkCoordinatorDismissable,
                                                 public VelkScreenCoordinator,
                                                 public VelkDismissalDelegating,
                                                 public SubprofileChannelFilterViewControllerDelegate,
                                                 public SubprofilePrivacyLinkDataSource {
public:
    // None for a screen type other than subprofileChannelFilter.
    static std::shared_ptr<SubprofileChannelFilterCoordinator> create(const VelkScreenType& screenType);
    static void installMaker();

    ControllerPtr rootViewController() const override { return channelFilterViewController_; }
    ControllerPtr viewController() const override { return channelFilterViewController_; }
    VelkScreenType screenType() const override { return screenType_; }
    void start() override {}

    const std::shared_ptr<SubprofileChannelFilterViewController>& channelFilterViewController() const {
        return channelFilterViewController_;
    }
    const std::shared_ptr<EditedSubprofile>& editedSubprofile() const { return editedSubprofile_; }
    bool isCreatingSubprofile() const { return load_.isCreatingSubprofile; }

    void didTapNextButton() override;
    void didTapPrivacyButton() override;
    void didDismissViewController(const std::shared_ptr<platform::ui::ViewController>& controller) override;

    struct Token {};
    SubprofileChannelFilterCoordinator(Token, VelkScreenType screenType, std::shared_ptr<EditedSubprofile> edited);

private:
    struct Load {
        bool isCreatingSubprofile = false;
    };
    void setBusy(bool busy);
    void showFailure();
    std::weak_ptr<SubprofileChannelFilterCoordinator> weakSelf();

    VelkScreenType screenType_;
    std::shared_ptr<EditedSubprofile> editedSubprofile_;
    std::shared_ptr<SubprofileChannelFilterViewController> channelFilterViewController_;
    Load load_;
    std::optional<platform::reactive::AnyCancellable> subprofileCancellable_;
    platform::dispatch::Reply reply_;
};

} // namespace tovix
