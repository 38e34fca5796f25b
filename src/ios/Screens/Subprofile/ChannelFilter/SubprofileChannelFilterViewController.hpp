#pragma once
// The last step of creating a child's sub-profile: "Shows we recommend", the Tumbo and Zinnet
// rows (a divider between them on regular widths), the error line, the consent notice,
// "View Policy", NEXT and a loading indicator. The default selection follows the child's age
// (under 7: Tumbo only; else both) and emits nothing; each switch change writes the filter
// (ids in switch-on order), emits one "Module.Interact" and validates. NEXT with a valid
// selection tells the delegate; otherwise VoiceOver moves to the Tumbo row, or the error line
// is scrolled to the bottom. Every appearance reports "recommend-channel-sub-profile". The
// delegate is held weakly. Main thread only.
#include <memory>
#include <vector>

#include "analytics/src/Core/ModuleEventContext.hpp"
#include "analytics/src/Core/ScreenEventContext.hpp"
#include "platform/ui/ActivityIndicatorView.hpp"
#include "platform/ui/ConstraintMaker.hpp"
#include "platform/ui/ScrollView.hpp"
#include "platform/ui/StackView.hpp"
#include "platform/ui/ViewController.hpp"
#include "src/ios/Screens/Subprofile/Components/SubprofileChannelSelectView.hpp"
#include "src/ios/Screens/Subprofile/Components/SubprofileFormComponents.hpp"
#include "src/shared/Core/VelkUserStateUpdating.hpp"
#include "src/shared/Routing/VelkCoordinator.hpp"
#include "src/shared/Subprofiles/EditedSubprofile.hpp"

namespace tovix {

class SubprofileChannelFilterViewControllerDelegate : public VelkViewControllerDismissable {
public:
    virtual void didTapNextButton() = 0;
    virtual void didTapPrivacyButton() = 0;
};

class SubprofileChannelFilterViewController : public platform::ui::ViewController,
                                              public analytics::ModuleEventEmitter,
                                              public VelkViewControllerDismissable {
public:
    static constexpr const char* title = "Shows we recommend";
    static constexpr const char* descriptionText = "Please select at least one option to create a child\u2019s profile";

    static std::shared_ptr<SubprofileChannelFilterViewController>
    create(std::shared_ptr<EditSubprofileViewModel> viewModel);
    [[noreturn]] static std::shared_ptr<SubprofileChannelFilterViewController>
    decode(const platform::ui::Coder& coder);
    explicit SubprofileChannelFilterViewController(std::shared_ptr<EditSubprofileViewModel> viewModel);
    std::string describe() const override { return "SubprofileChannelFilterViewController"; }

    std::weak_ptr<SubprofileChannelFilterViewControllerDelegate> delegate;
    std::shared_ptr<VelkUserStateUpdating> userStateUpdater = VelkUserStateUpdating::shared();

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewDidLayoutSubviews() override;
    void didDismissViewController(const std::shared_ptr<platform::ui::ViewController>& controller) override;

    void setLoadingIndicator(bool animated);
    void setUserInteractionEnabled(bool isEnabled);

    void didTapChannelFilterSwitch(platform::ui::Control& sender);
    void didTapNextButton();
    void didTapPrivacyButton();

    // ---- read by tests
    const std::shared_ptr<EditSubprofileViewModel>& viewModel() const { return viewModel_; }
    const std::shared_ptr<SubprofileChannelSelectView>& zinnetChannelView() const { return zinnetChannelView_; }
    const std::shared_ptr<SubprofileChannelSelectView>& tumboChannelView() const { return tumboChannelView_; }
    const std::shared_ptr<platform::ui::View>& channelDivider() const { return channelDivider_; }
    const std::shared_ptr<SubprofileValidateErrorView>& validateErrorView() const { return validateErrorView_; }
    const std::shared_ptr<VelkPaddedButton>& nextButton() const { return footer_.nextButton(); }
    const std::shared_ptr<VelkPaddedButton>& viewPolicyButton() const { return footer_.viewPolicyButton(); }
    const std::shared_ptr<platform::ui::ActivityIndicatorView>& loadingIndicator() const { return loadingIndicator_; }
    const std::shared_ptr<platform::ui::ScrollView>& scrollView() const { return form_.scrollView(); }
    const std::vector<std::shared_ptr<platform::ui::View>>& userInteractableViews() const {
        return userInteractableViews_;
    }

private:
    void configureUI();
    void refreshContentInset();
    bool validateInput();
    void refreshA11Y(bool isValidInput);
    std::shared_ptr<SubprofileChannelFilterViewController> self();

    std::shared_ptr<EditSubprofileViewModel> viewModel_;
    SubprofileFormScaffold form_;
    std::shared_ptr<platform::ui::StackView> stackView_;
    std::shared_ptr<SubprofileChannelSelectView> zinnetChannelView_;
    std::shared_ptr<SubprofileChannelSelectView> tumboChannelView_;
    std::shared_ptr<platform::ui::View> channelDivider_;
    std::shared_ptr<SubprofileValidateErrorView> validateErrorView_;
    SubprofileConsentFooter footer_;
    std::shared_ptr<platform::ui::ActivityIndicatorView> loadingIndicator_;
    std::vector<std::shared_ptr<platform::ui::View>> userInteractableViews_;

    std::shared_ptr<platform::ui::BuilderConstraint> stackLeading_, stackTrailing_;
    std::shared_ptr<analytics::ScreenAnalyticsEmitter> screenEmitter_ =
        std::make_shared<analytics::ScreenAnalyticsEmitter>();
};

} // namespace tovix
