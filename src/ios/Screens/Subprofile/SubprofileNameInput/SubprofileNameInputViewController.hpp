#pragma once
// The first step of creating a sub-profile: "Create a new profile", the name field (validated
// as the viewer types, trimmed and written back when valid, at most 50 characters), the
// "Is this a child profile?" row, the consent notice, "View Policy", NEXT (always enabled) and
// a loading indicator. NEXT with a valid name tells the delegate; otherwise VoiceOver moves to
// the field, or the field is scrolled to the top. Return only hides the keyboard. Every
// appearance reports the "name-sub-profile" screen view. The delegate is held weakly; every
// call is skipped without one. Main thread only.
#include <memory>

#include "analytics/src/Core/ScreenEventContext.hpp"
#include "platform/ui/ActivityIndicatorView.hpp"
#include "platform/ui/ConstraintMaker.hpp"
#include "platform/ui/ScrollView.hpp"
#include "platform/ui/ViewController.hpp"
#include "src/ios/Screens/Subprofile/Components/SubprofileChannelSelectView.hpp"
#include "src/ios/Screens/Subprofile/Components/SubprofileFormComponents.hpp"
#include "src/shared/Core/VelkUserStateUpdating.hpp"
#include "src/shared/Routing/VelkCoordinator.hpp"
#include "src/shared/Subprofiles/SubprofileValidator.hpp"

namespace tovix {

class SubprofileNameInputViewControllerDelegate : public VelkViewControllerDismissable {
public:
    virtual void didFinishInput(const std::string& name, bool isChildProfile) = 0;
    virtual void didTapPrivacyButton() = 0;
};

class SubprofileNameInputViewController : public platform::ui::ViewController,
                                          public platform::ui::TextFieldDelegate,
                                          public VelkViewControllerDismissable {
public:
    static constexpr const char* title = "Create a new profile";
    static constexpr const char* nameTitle = "Your name";

    static std::shared_ptr<SubprofileNameInputViewController>
    create(std::shared_ptr<const SubprofileNameValidatorProtocol> validator = nullptr);
    [[noreturn]] static std::shared_ptr<SubprofileNameInputViewController> decode(const platform::ui::Coder& coder);
    explicit SubprofileNameInputViewController(std::shared_ptr<const SubprofileNameValidatorProtocol> validator);
    std::string describe() const override { return "SubprofileNameInputViewController"; }

    std::weak_ptr<SubprofileNameInputViewControllerDelegate> delegate;
    // The user record refreshed before each screen view; none sends no screen view.
    std::shared_ptr<VelkUserStateUpdating> userStateUpdater = VelkUserStateUpdating::shared();

    // True starts the indicator (shown, spinning), false stops it (hidden).
    void setLoadingIndicator(bool animated);

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewDidLayoutSubviews() override;
    void didDismissViewController(const std::shared_ptr<platform::ui::ViewController>& controller) override;

    void textFieldDidBeginEditing(platform::ui::TextField& field) override;
    void textFieldDidEndEditing(platform::ui::TextField& field) override;
    bool textFieldShouldReturn(platform::ui::TextField& field) override;
    bool textFieldShouldChangeCharactersIn(platform::ui::TextField& field, platform::ui::TextRange range,
                                           const std::string& replacement) override;

    void didChangeTextField();
    void didTapPrivacyButton();
    void didTapNextButton();

    // ---- read by tests
    const std::shared_ptr<SubprofileInputFieldView>& nameInputView() const { return nameInputView_; }
    const std::shared_ptr<SubprofileChildProfileToggleView>& childProfileToggleView() const {
        return childProfileToggleView_;
    }
    const std::shared_ptr<VelkPaddedButton>& nextButton() const { return footer_.nextButton(); }
    const std::shared_ptr<VelkPaddedButton>& viewPolicyButton() const { return footer_.viewPolicyButton(); }
    const std::shared_ptr<platform::ui::ActivityIndicatorView>& loadingIndicator() const { return loadingIndicator_; }
    const std::shared_ptr<platform::ui::ScrollView>& scrollView() const { return form_.scrollView(); }
    const std::shared_ptr<plume::PlumeTextStyledLabel>& titleLabel() const { return form_.titleLabel(); }

private:
    void configureUI();
    void refreshContentInset();
    void refreshLabels();
    void validateNameInput();
    std::shared_ptr<SubprofileNameInputViewController> self();

    SubprofileFormScaffold form_;
    std::shared_ptr<SubprofileInputFieldView> nameInputView_;
    SubprofileConsentFooter footer_;
    std::shared_ptr<platform::ui::ActivityIndicatorView> loadingIndicator_;
    std::shared_ptr<SubprofileChildProfileToggleView> childProfileToggleView_;
    std::shared_ptr<const SubprofileNameValidatorProtocol> validator_;
    // The keyboard comes up on the first appearance only: the toolkit refuses the focus to a
    // view outside a window, and a viewer coming back from a later step keeps the keyboard down.
    bool hasPerformedDefaultKeyboardAppearance_ = false;

    std::shared_ptr<platform::ui::BuilderConstraint> nameLeading_, nameTrailing_, nameTop_;
    std::shared_ptr<analytics::ScreenAnalyticsEmitter> screenEmitter_ =
        std::make_shared<analytics::ScreenAnalyticsEmitter>();
};

} // namespace tovix
