#pragma once
// The year-of-birth step of creating a child's sub-profile: "Child’s year of birth", a
// bordered four-digit field (digits only, at most four), its error line, the consent notice,
// "View Policy" and NEXT. Range errors show while typing, "not four digits" only on NEXT; a
// valid year closes the keyboard. NEXT with a valid year tells the delegate; otherwise
// VoiceOver moves to the field, or the field's box is scrolled to the top. The keyboard opens
// on the first appearance only, and only without a valid year. Every appearance reports the
// "birth-year-sub-profile" screen view. The delegate is held weakly. Main thread only.
#include <memory>
#include <optional>
#include <vector>

#include "analytics/src/Core/ScreenEventContext.hpp"
#include "platform/ui/ConstraintMaker.hpp"
#include "platform/ui/ScrollView.hpp"
#include "platform/ui/ViewController.hpp"
#include "src/ios/Screens/Subprofile/Components/SubprofileFormComponents.hpp"
#include "src/shared/Core/VelkUserStateUpdating.hpp"
#include "src/shared/Routing/VelkCoordinator.hpp"
#include "src/shared/Subprofiles/EditedSubprofile.hpp"

namespace tovix {

class SubprofileYOBInputViewControllerDelegate : public VelkViewControllerDismissable {
public:
    virtual void didFinishInput(std::int64_t yob) = 0;
    virtual void didTapPrivacyButton() = 0;
};

class SubprofileYOBInputViewController : public platform::ui::ViewController,
                                         public platform::ui::TextFieldDelegate,
                                         public VelkViewControllerDismissable {
public:
    static constexpr const char* title = "Child\u2019s year of birth";
    static constexpr const char* a11yTitle = "Child's year of birth";
    static constexpr const char* descriptionText =
        "Knowing your child\u2019s age will help us recommend appropriate shows. Ie. 2020";

    static std::shared_ptr<SubprofileYOBInputViewController> create(std::shared_ptr<EditSubprofileViewModel> viewModel);
    [[noreturn]] static std::shared_ptr<SubprofileYOBInputViewController> decode(const platform::ui::Coder& coder);
    explicit SubprofileYOBInputViewController(std::shared_ptr<EditSubprofileViewModel> viewModel);
    std::string describe() const override { return "SubprofileYOBInputViewController"; }

    std::weak_ptr<SubprofileYOBInputViewControllerDelegate> delegate;
    std::shared_ptr<VelkUserStateUpdating> userStateUpdater = VelkUserStateUpdating::shared();

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewDidLayoutSubviews() override;
    void didDismissViewController(const std::shared_ptr<platform::ui::ViewController>& controller) override;

    void textFieldDidBeginEditing(platform::ui::TextField& field) override;
    void textFieldDidEndEditing(platform::ui::TextField& field) override;
    bool textFieldShouldReturn(platform::ui::TextField& field) override;
    bool textFieldShouldChangeCharactersIn(platform::ui::TextField& field, platform::ui::TextRange range,
                                           const std::string& replacement) override;

    void didTapNextButton();
    void didTapPrivacyButton();
    void textFieldDidChange();
    void didTapInputAccessoryDoneButton();

    // ---- read by tests
    const std::shared_ptr<platform::ui::TextField>& textField() const { return textField_; }
    const std::shared_ptr<platform::ui::View>& textFieldContainer() const { return textFieldContainer_; }
    const std::shared_ptr<SubprofileValidateErrorView>& validateErrorView() const { return validateErrorView_; }
    const std::shared_ptr<VelkPaddedButton>& nextButton() const { return footer_.nextButton(); }
    const std::shared_ptr<platform::ui::ScrollView>& scrollView() const { return form_.scrollView(); }
    const SubprofileInputValidateState& validateState() const { return validateState_; }
    std::optional<std::int64_t> validatedYOB() const { return validatedYOB_; }

private:
    void configureUI();
    void refreshA11Y();
    void refreshContentInset();
    void refreshTextFileContainer(bool isTextFieldEditing);
    void applyAttributedPlaceHolder(const platform::ui::Font& font, double kerning);
    void validateYOBInput(const std::string& text, const std::vector<SubprofileValidateError>& targetErrors);
    std::shared_ptr<SubprofileYOBInputViewController> self();

    std::shared_ptr<EditSubprofileViewModel> viewModel_;
    SubprofileFormScaffold form_;
    std::shared_ptr<platform::ui::View> textFieldContainer_;
    std::shared_ptr<platform::ui::TextField> textField_;
    std::shared_ptr<SubprofileValidateErrorView> validateErrorView_;
    SubprofileConsentFooter footer_;
    SubprofileInputValidateState validateState_ = SubprofileInputValidateState::notValidated();
    std::optional<std::int64_t> validatedYOB_;
    bool hasPerformedDefaultKeyboardAppearance_ = false;

    std::shared_ptr<analytics::ScreenAnalyticsEmitter> screenEmitter_ =
        std::make_shared<analytics::ScreenAnalyticsEmitter>();
};

} // namespace tovix
