#pragma once
// The form parts of the sub-profile screens: the frame of a form screen and the create steps'
// foot, the validation state of one input, the text field's border modes, the titled input
// field with its error line, the error line alone, the call-to-action look and the back arrow. Views are
// built in code only (restoring one from an archive stops the program). Main thread only; nothing here loads
// or stores data.
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "design-components/src/common/PlumeTextStyledLabel.hpp"
#include "platform/notifications/NotificationCenter.hpp"
#include "platform/ui/ActivityIndicatorView.hpp"
#include "platform/ui/Color.hpp"
#include "platform/ui/ConstraintMaker.hpp"
#include "platform/ui/ImageView.hpp"
#include "platform/ui/ScrollView.hpp"
#include "platform/ui/TextField.hpp"
#include "platform/ui/TraitCollection.hpp"
#include "platform/ui/View.hpp"
#include "platform/ui/ViewController.hpp"
#include "src/ios/Components/VelkPaddedButton/VelkPaddedButton.hpp"
#include "src/ios/Screens/Subprofile/Components/SubprofileLayout.hpp"
#include "src/shared/Subprofiles/SubprofileValidator.hpp"

namespace tovix {

inline constexpr const char* initCoderNotImplemented = "init(coder:) has not been implemented";

// The frame every sub-profile form screen shares: the screens' background, a scroll view below
// the safe area's top with its content view across it (as tall as the scroll view, or taller),
// and the heading in the content: a centred white title (a header) 40 below the content's top
// and, where the screen has one, a centred white description below the title. A title alone
// lines up with the form's fields; one with a description spans the content, and the layout's
// title spacing sets the description's distance to it. refresh() applies the layout's side and
// bottom insets at every layout; with keyboardInsets the keyboard's height becomes the scroll
// view's bottom inset while it shows. Main thread only.
struct SubprofileFormOptions {
    platform::ui::KeyboardDismissMode keyboardDismissMode = platform::ui::KeyboardDismissMode::onDrag;
    bool keyboardInsets = false;
};

class SubprofileFormScaffold {
public:
    SubprofileFormScaffold();

    // Lays the frame out in `root`; a description of nullopt shows none.
    void install(const std::shared_ptr<platform::ui::View>& root, const std::string& title,
                 const std::optional<std::string>& description = std::nullopt,
                 SubprofileFormOptions options = {});
    // The layout for the scroll view's width, with the frame's insets and title style applied.
    SubprofileLayout refresh(const platform::ui::TraitCollection& traits);

    const std::shared_ptr<platform::ui::ScrollView>& scrollView() const { return scrollView_; }
    const std::shared_ptr<platform::ui::View>& contentView() const { return contentView_; }
    const std::shared_ptr<plume::PlumeTextStyledLabel>& titleLabel() const { return titleLabel_; }
    // Null on a screen without a description.
    const std::shared_ptr<plume::PlumeTextStyledLabel>& descriptionLabel() const { return descriptionLabel_; }
    // The lowest part of the heading, for the screen's first row to hang from.
    std::shared_ptr<platform::ui::View> headingBottom() const;

private:
    void observeKeyboard();

    std::shared_ptr<platform::ui::ScrollView> scrollView_;
    std::shared_ptr<platform::ui::View> contentView_;
    std::shared_ptr<plume::PlumeTextStyledLabel> titleLabel_;
    std::shared_ptr<plume::PlumeTextStyledLabel> descriptionLabel_;
    std::shared_ptr<platform::ui::BuilderConstraint> scrollBottom_, contentLeading_, contentTrailing_,
        titleLeading_, titleTrailing_, descriptionTop_;
    std::vector<platform::notifications::NotificationToken> keyboardObservers_;
};

// The foot of the create steps: the consent notice at least 40 below the screen's last row,
// "View Policy" 8 below it and the filled call to action at the content's bottom, its width and
// its distance to the link set by the layout. The screen attaches the buttons' actions.
class SubprofileConsentFooter {
public:
    SubprofileConsentFooter();

    void install(const std::shared_ptr<platform::ui::View>& contentView,
                 const std::shared_ptr<platform::ui::View>& above, const std::string& callToAction);
    void refresh(const SubprofileLayout& layout);

    const std::shared_ptr<plume::PlumeTextStyledLabel>& privacyLabel() const { return privacyLabel_; }
    const std::shared_ptr<VelkPaddedButton>& viewPolicyButton() const { return viewPolicyButton_; }
    const std::shared_ptr<VelkPaddedButton>& nextButton() const { return nextButton_; }

private:
    std::shared_ptr<plume::PlumeTextStyledLabel> privacyLabel_;
    std::shared_ptr<VelkPaddedButton> viewPolicyButton_;
    std::shared_ptr<VelkPaddedButton> nextButton_;
    std::shared_ptr<platform::ui::BuilderConstraint> nextWidth_, nextTop_;
};

// Starts the indicator (shown, spinning) or stops it (hidden).
void setLoadingIndicator(platform::ui::ActivityIndicatorView& indicator, bool animated);
// A centred white header of any number of lines, in the large headline style.
void styleSubprofileHeadline(plume::PlumeTextStyledLabel& label, const std::string& text);
// Turns the user interaction of every one of the views on or off.
void setUserInteractionEnabled(const std::vector<std::shared_ptr<platform::ui::View>>& views, bool isEnabled);

// Hands a dismissal on to the screen's delegate, when it still has one.
template <class Delegate>
void forwardDismissal(const std::weak_ptr<Delegate>& delegate,
                      const std::shared_ptr<platform::ui::ViewController>& controller) {
    if (auto d = delegate.lock())
        d->didDismissViewController(controller);
}

// The validation state of one form input.
class SubprofileInputValidateState {
public:
    enum class Case { invalid, notValidated, valid };
    static SubprofileInputValidateState invalid(std::string message) { return {Case::invalid, std::move(message)}; }
    static SubprofileInputValidateState notValidated() { return {Case::notValidated, {}}; }
    static SubprofileInputValidateState valid() { return {Case::valid, {}}; }

    Case kind() const { return case_; }
    bool isInvalid() const { return case_ == Case::invalid; }
    bool isValid() const { return case_ == Case::valid; }
    // The message of an invalid state; none otherwise.
    std::optional<std::string> message() const {
        return case_ == Case::invalid ? std::optional<std::string>(message_) : std::nullopt;
    }
    bool shouldHideError() const { return case_ != Case::invalid; }
    bool operator==(const SubprofileInputValidateState& other) const {
        return case_ == other.case_ && (case_ != Case::invalid || message_ == other.message_);
    }

private:
    SubprofileInputValidateState(Case c, std::string m) : case_(c), message_(std::move(m)) {}
    Case case_;
    std::string message_;
};
std::ostream& operator<<(std::ostream& os, const SubprofileInputValidateState& state);

// The border modes of a text field.
enum class SubprofileEditingMode { idle, editing, error };
// White, #2EBDBA, #FF6868.
platform::ui::Color borderColor(SubprofileEditingMode mode);
// Border width 1 in the mode's colour; a new 16 x 48 left view (with an 8-point bar in the
// editing colour for editing only), so no bar survives a change.
void setEditingMode(platform::ui::TextField& textField, SubprofileEditingMode mode);

// The error line: an error icon and white text.
class SubprofileValidateErrorView : public platform::ui::View {
public:
    static std::shared_ptr<SubprofileValidateErrorView> create();
    [[noreturn]] static std::shared_ptr<SubprofileValidateErrorView> decode(const platform::ui::Coder& coder);
    SubprofileValidateErrorView();
    const char* kindName() const override { return "SubprofileValidateErrorView"; }

    const std::shared_ptr<plume::PlumeTextStyledLabel>& label() const { return label_; }
    const std::shared_ptr<platform::ui::ImageView>& iconImageView() const { return iconImageView_; }

private:
    void build();
    std::shared_ptr<plume::PlumeTextStyledLabel> label_;
    std::shared_ptr<platform::ui::ImageView> iconImageView_;
};

// A titled single-line text field with a validation state and an inline error line.
class SubprofileInputFieldView : public platform::ui::View {
public:
    static constexpr double textFieldHeight = 48;

    static std::shared_ptr<SubprofileInputFieldView> create(const std::string& title);
    [[noreturn]] static std::shared_ptr<SubprofileInputFieldView> decode(const platform::ui::Coder& coder);
    explicit SubprofileInputFieldView(const std::string& title);
    const char* kindName() const override { return "SubprofileInputFieldView"; }

    const SubprofileInputValidateState& validateState() const { return validateState_; }
    // An equal state changes nothing; otherwise the border, the error line and the spoken label.
    void setValidateState(SubprofileInputValidateState state);

    const std::shared_ptr<plume::PlumeTextStyledLabel>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::ui::TextField>& textField() const { return textField_; }
    const std::shared_ptr<SubprofileValidateErrorView>& errorView() const { return errorView_; }

    // Builds the subviews; create() calls it.
    void build(const std::string& title);

    // Validates the field's text as a name: an invalid one shows the invalid-name error, a valid
    // one is written back as the validator gives it and answered.
    std::optional<std::string> validateName(const SubprofileNameValidatorProtocol& validator);

private:
    void refreshA11Y();
    SubprofileInputValidateState validateState_ = SubprofileInputValidateState::notValidated();
    std::shared_ptr<plume::PlumeTextStyledLabel> titleLabel_;
    std::shared_ptr<platform::ui::TextField> textField_;
    std::shared_ptr<SubprofileValidateErrorView> errorView_;
};

// The filled call-to-action look.
enum class SubprofileTheme { enabled, disabled };
// Title colour, enabled flag, background and a corner radius of 4.
void setSubprofileTheme(VelkPaddedButton& button, SubprofileTheme theme, const std::string& title);

// The back arrow ("back", chevron image) as the left bar item, installed without animation;
// pressing it pops the top screen of the controller's navigation controller, animated.
void configureNavigationBackButton(const std::shared_ptr<platform::ui::ViewController>& controller);
// What the arrow does; nothing without a navigation controller.
void didTapNavigationBackButton(platform::ui::ViewController& controller);

// The screens' background (#1E2124).
platform::ui::Color subprofileBackgroundColor();

} // namespace tovix
