#pragma once
// The edit screen of one existing sub-profile: the avatar (a tap asks for another), the name
// and, for a child, the year of birth and the two channel rows; "VIEWING HISTORY", DONE, "For
// help" with "TOVIX SUPPORT", and "DELETE PROFILE" for every sub-profile but the account's own.
// The rows are chosen once, from the first view model; a later one changes the values only.
// Every appearance shows the view model's values and validates them; DONE with an invalid
// input moves to the first one (name, year, channels: VoiceOver focus or a scroll), otherwise
// tells the delegate. Delete asks first ("Cancel", then "Delete"). The keyboard's height
// becomes the scroll view's bottom inset. Screen views: "edit-sub-profile" on every
// appearance and after Cancel, "delete-sub-profile" when the alert shows.
// The screen loads and stores nothing; the delegate is held weakly. Main thread only.
#include <memory>
#include <optional>
#include <vector>

#include "analytics/src/Core/ModuleEventContext.hpp"
#include "analytics/src/Core/ScreenEventContext.hpp"
#include "design-components/src/common/PlumeTextStyledLabel.hpp"
#include "platform/ui/ActivityIndicatorView.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/ConstraintMaker.hpp"
#include "platform/ui/ScrollView.hpp"
#include "platform/ui/StackView.hpp"
#include "platform/ui/ViewController.hpp"
#include "src/ios/Extensions/VelkAlertDisplayable.hpp"
#include "src/ios/Screens/Subprofile/Components/SubprofileChannelSelectView.hpp"
#include "src/ios/Screens/Subprofile/Components/SubprofileFormComponents.hpp"
#include "src/shared/Core/VelkUserStateUpdating.hpp"
#include "src/shared/Routing/VelkCoordinator.hpp"
#include "src/shared/Subprofiles/EditedSubprofile.hpp"
#include "src/shared/Subprofiles/SubprofilesScreenAnalytics.hpp"

namespace tovix {

class EditSubprofileViewControllerDelegate : public VelkViewControllerDismissable {
public:
    virtual void didTapAvatarButton() = 0;
    virtual void didFinishEditing() = 0;
    virtual void didTapPrivacyButton() = 0;
    virtual void didTapHistoryButton() = 0;
    virtual void didRequestDeleteProfile() = 0;
};

class EditSubprofileViewController : public platform::ui::ViewController,
                                     public platform::ui::TextFieldDelegate,
                                     public analytics::ModuleEventEmitter,
                                     public VelkAlertDisplayable,
                                     public VelkViewControllerDismissable {
public:
    static constexpr const char* adultTitle = "Edit Profile";
    static constexpr const char* childTitle = "Edit Child\u2019s Profile";
    static constexpr const char* avatarHint = "Double tap to change avatar image";
    static constexpr const char* historyTitle = "VIEWING HISTORY";
    static constexpr const char* doneTitle = "DONE";
    static constexpr const char* supportTitle = "TOVIX SUPPORT";
    static constexpr const char* helpText = "For help";
    static constexpr const char* deleteTitle = "DELETE PROFILE";
    static constexpr const char* deleteAlertTitle = "Delete profile";
    static constexpr const char* editImageName = "subprofile_edit";
    static constexpr const char* historyImageName = "subprofile_history";
    static constexpr const char* trashImageName = "subprofile_trash";
    static constexpr int avatarImageWidth = 100;

    static std::shared_ptr<EditSubprofileViewController> create(std::shared_ptr<EditSubprofileViewModel> viewModel);
    [[noreturn]] static std::shared_ptr<EditSubprofileViewController> decode(const platform::ui::Coder& coder);
    explicit EditSubprofileViewController(std::shared_ptr<EditSubprofileViewModel> viewModel);
    std::string describe() const override { return "EditSubprofileViewController"; }

    std::weak_ptr<EditSubprofileViewControllerDelegate> delegate;
    std::shared_ptr<VelkUserStateUpdating> userStateUpdater = VelkUserStateUpdating::shared();

    // The values of another record; the rows stay as first built.
    void updateViewModel(std::shared_ptr<EditSubprofileViewModel> viewModel);
    void setLoadingIndicator(bool animated);
    // The nine controls of userInteractableViews().
    void setUserInteractionEnabled(bool isEnabled);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewDidLayoutSubviews() override;
    void didDismissViewController(const std::shared_ptr<platform::ui::ViewController>& controller) override;

    void textFieldDidBeginEditing(platform::ui::TextField& field) override;
    void textFieldDidEndEditing(platform::ui::TextField& field) override;
    bool textFieldShouldReturn(platform::ui::TextField& field) override;
    bool textFieldShouldChangeCharactersIn(platform::ui::TextField& field, platform::ui::TextRange range,
                                           const std::string& replacement) override;

    void didTapAvatarButton();
    void didTapHistoryButton();
    void didTapDoneButton();
    void didTapPrivacyButton();
    void didTapDeleteButton();
    void didTapChannelFilterSwitch(platform::ui::Control& toogleSwitch);
    void textFieldDidChange(platform::ui::Control& textField);
    void didTapInputAccessoryDoneButton();

    // ---- read by tests
    const std::shared_ptr<EditSubprofileViewModel>& viewModel() const { return viewModel_; }
    const std::shared_ptr<platform::ui::ScrollView>& scrollView() const { return form_.scrollView(); }
    const std::shared_ptr<plume::PlumeTextStyledLabel>& titleLabel() const { return form_.titleLabel(); }
    const std::shared_ptr<platform::ui::Button>& avatarButton() const { return avatarButton_; }
    const std::shared_ptr<platform::ui::StackView>& inputFormStackView() const { return inputFormStackView_; }
    const std::shared_ptr<SubprofileInputFieldView>& nameInputView() const { return nameInputView_; }
    const std::shared_ptr<SubprofileInputFieldView>& yobInputView() const { return yobInputView_; }
    const std::shared_ptr<SubprofileChannelSelectView>& tumboChannelView() const { return tumboChannelView_; }
    const std::shared_ptr<SubprofileChannelSelectView>& zinnetChannelView() const { return zinnetChannelView_; }
    const std::shared_ptr<SubprofileValidateErrorView>& channelValidateErrorView() const {
        return channelValidateErrorView_;
    }
    const std::shared_ptr<VelkPaddedButton>& viewingHistoryButton() const { return viewingHistoryButton_; }
    const std::shared_ptr<VelkPaddedButton>& doneButton() const { return doneButton_; }
    const std::shared_ptr<VelkPaddedButton>& deleteProfileButton() const { return deleteProfileButton_; }
    const std::shared_ptr<VelkPaddedButton>& viewPolicyButton() const { return viewPolicyButton_; }
    const std::shared_ptr<plume::PlumeTextStyledLabel>& privacyHelpLabel() const { return privacyHelpLabel_; }
    const std::shared_ptr<platform::ui::ActivityIndicatorView>& loadingIndicator() const { return loadingIndicator_; }
    const std::vector<std::shared_ptr<platform::ui::View>>& userInteractableViews() const {
        return userInteractableViews_;
    }
    // The top distance of "For help" below DONE (main profile) or of the delete button (others).
    const std::shared_ptr<platform::ui::BuilderConstraint>& belowDoneConstraint() const {
        return belowDoneConstraint_;
    }

private:
    enum class TextFiledType { name, yob };
    enum class SwitchType { tumbo, zinnet };

    void configureUI();
    void configureInputForm();
    void refreshLayout();
    void refreshContents();
    void validateUserInput();
    void validateName();
    void validateYOB();
    void validateChannelFilter();
    TextFiledType typeOf(const platform::ui::TextField& field) const;
    void emitScreenView(SubprofilesScreenAnalytics::Case screen);
    std::shared_ptr<EditSubprofileViewController> self();
    std::weak_ptr<EditSubprofileViewController> weakSelf() { return self(); }

    SubprofileFormScaffold form_;
    std::shared_ptr<platform::ui::Button> avatarButton_;
    std::shared_ptr<platform::ui::StackView> inputFormStackView_;
    std::shared_ptr<SubprofileInputFieldView> nameInputView_;
    std::shared_ptr<SubprofileInputFieldView> yobInputView_;
    std::shared_ptr<SubprofileChannelSelectView> tumboChannelView_;
    std::shared_ptr<SubprofileChannelSelectView> zinnetChannelView_;
    std::shared_ptr<SubprofileValidateErrorView> channelValidateErrorView_;
    std::shared_ptr<VelkPaddedButton> viewingHistoryButton_;
    std::shared_ptr<VelkPaddedButton> doneButton_;
    std::shared_ptr<VelkPaddedButton> deleteProfileButton_;
    std::shared_ptr<VelkPaddedButton> viewPolicyButton_;
    std::shared_ptr<plume::PlumeTextStyledLabel> privacyHelpLabel_;
    std::shared_ptr<EditSubprofileViewModel> viewModel_;
    std::shared_ptr<platform::ui::ActivityIndicatorView> loadingIndicator_;
    std::vector<std::shared_ptr<platform::ui::View>> userInteractableViews_;

    // Fixed at first load.
    bool isMainProfile_ = false;
    bool isChild_ = false;

    struct Refreshed {
        std::shared_ptr<platform::ui::BuilderConstraint> avatarWidth, avatarHeight, avatarTop, formLeading,
            formTrailing, formTop, doneWidth, helpLeading, helpTrailing;
    } refreshed_;
    std::shared_ptr<platform::ui::BuilderConstraint> belowDoneConstraint_;
    std::shared_ptr<analytics::ScreenAnalyticsEmitter> screenEmitter_ =
        std::make_shared<analytics::ScreenAnalyticsEmitter>();
};

} // namespace tovix
