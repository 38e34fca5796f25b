#pragma once
// The form parts of the sub-profile screens: the validation state of one input, the text
// field's border modes, the titled input field with its error line, the error line alone,
// the call-to-action look and the back arrow. Views are built in code only (restoring one
// from an archive stops the program). Main thread only; nothing here loads or stores data.
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "design-components/src/common/PlumeTextStyledLabel.hpp"
#include "platform/ui/Color.hpp"
#include "platform/ui/ImageView.hpp"
#include "platform/ui/ConstraintMaker.hpp"
#include "platform/ui/ScrollView.hpp"
#include "platform/ui/TextField.hpp"
#include "platform/ui/View.hpp"
#include "platform/ui/ViewController.hpp"
#include "src/ios/Components/VelkPaddedButton/VelkPaddedButton.hpp"

namespace tovix {

inline constexpr const char* initCoderNotImplemented = "init(coder:) has not been implemented";

// The constraints of a form's scroll view and content view that the screen changes later (the
// keyboard's inset, the content's side insets on a width change).
struct SubprofileFormScrollConstraints {
    std::shared_ptr<platform::ui::BuilderConstraint> scrollBottom, contentLeading, contentTrailing;
};

// Puts a form's scroll view in `root` below the safe area's top and its content view across
// it (as tall as the scroll view, or taller), as every sub-profile form screen lays them out.
SubprofileFormScrollConstraints installSubprofileFormScroll(const std::shared_ptr<platform::ui::View>& root,
                                                            const std::shared_ptr<platform::ui::ScrollView>& scrollView,
                                                            const std::shared_ptr<platform::ui::View>& contentView,
                                                            platform::ui::KeyboardDismissMode keyboardDismissMode);

// The constraints of a form's heading that the screen changes later (the side insets on a
// width change, the description's distance to the title).
struct SubprofileFormHeadingConstraints {
    std::shared_ptr<platform::ui::BuilderConstraint> titleLeading, titleTrailing, descriptionTop;
};

// Puts a form's heading in `contentView` as every sub-profile form screen shows it: a centred
// white title (a header) across the content 40 below its top and, where the screen has one, a
// centred white description 28 below the title.
SubprofileFormHeadingConstraints
installSubprofileFormHeading(const std::shared_ptr<platform::ui::View>& contentView,
                             const std::shared_ptr<plume::PlumeTextStyledLabel>& title,
                             const std::string& titleText,
                             const std::shared_ptr<plume::PlumeTextStyledLabel>& description = nullptr,
                             const std::string& descriptionText = {});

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
