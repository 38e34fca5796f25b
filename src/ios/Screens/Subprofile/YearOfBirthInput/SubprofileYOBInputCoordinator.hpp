#pragma once
// The year-of-birth step: writes the accepted year as the pending birth year of the shared
// record and pushes the channel filter with the same record. It loads nothing and shows no
// alert. Main thread only.
#include <memory>

#include "src/ios/Screens/Subprofile/Components/SubprofileComponents.hpp"
#include "src/ios/Screens/Subprofile/YearOfBirthInput/SubprofileYOBInputViewController.hpp"
#include "src/shared/Routing/VelkCoordinator.hpp"

namespace tovix {

class SubprofileYOBInputCoordinator final : public VelkCoordinatorDismissable,
                                            public VelkScreenCoordinator,
                                            public VelkDismissalDelegating,
                                            public SubprofileYOBInputViewControllerDelegate,
                                            public SubprofilePrivacyLinkDataSource {
public:
    // None for a screen type other than subprofileYOBInput.
    static std::shared_ptr<SubprofileYOBInputCoordinator> create(const VelkScreenType& screenType);
    static void installMaker();

    ControllerPtr rootViewController() const override { return subprofileYOBInputViewController_; }
    ControllerPtr viewController() const override { return subprofileYOBInputViewController_; }
    VelkScreenType screenType() const override { return screenType_; }
    void start() override {}

    const std::shared_ptr<SubprofileYOBInputViewController>& subprofileYOBInputViewController() const {
        return subprofileYOBInputViewController_;
    }
    const std::shared_ptr<EditedSubprofile>& editedSubprofile() const { return editedSubprofile_; }

    void didFinishInput(std::int64_t yob) override;
    void didTapPrivacyButton() override;
    void didDismissViewController(const std::shared_ptr<platform::ui::ViewController>& controller) override;

    struct Token {};
    SubprofileYOBInputCoordinator(Token, VelkScreenType screenType, std::shared_ptr<EditedSubprofile> edited);

private:
    VelkScreenType screenType_;
    std::shared_ptr<EditedSubprofile> editedSubprofile_;
    std::shared_ptr<SubprofileYOBInputViewController> subprofileYOBInputViewController_;
};

} // namespace tovix
