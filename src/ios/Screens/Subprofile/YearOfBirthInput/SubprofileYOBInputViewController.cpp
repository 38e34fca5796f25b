/*
 * Builds the birth-year form and keeps its validation state in step with the text field. Edits
 * first pass the validator's input check, and the changed text then goes through validateYOBInput,
 * which NEXT also calls with a wider set of errors to show. That method sets the state and the
 * stored year that the other methods read: the editing callbacks for the border colour,
 * refreshA11Y for the spoken label and NEXT for deciding whether to go on. Views are wired in
 * viewDidLoad, not in the constructor.
 */
#include "src/ios/Screens/Subprofile/YearOfBirthInput/SubprofileYOBInputViewController.hpp"

#include <algorithm>

#include "design-components/src/VelkFontLoader/PlumeTextProtocol.hpp"
#include "platform/core/Fatal.hpp"
#include "platform/ui/AccessibilityBus.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/LayoutGuide.hpp"
#include "platform/ui/StackView.hpp"
#include "src/ios/Extensions/UIColorExtensions.hpp"
#include "src/ios/Extensions/ViewOperations.hpp"
#include "src/ios/Screens/Aggregation/DoneInputAccessoryView.hpp"
#include "src/ios/Screens/Subprofile/Components/SubprofileComponents.hpp"
#include "src/ios/Screens/Subprofile/Components/SubprofileLayout.hpp"
#include "src/shared/Extensions/ScreenViewAfterUserStateUpdate.hpp"
#include "src/shared/Protocols/SubprofilesScreenAnalyticsGTM.hpp"

namespace tovix {

using platform::ui::Color;
using platform::ui::ConstraintMaker;
using platform::ui::View;

std::shared_ptr<SubprofileYOBInputViewController>
SubprofileYOBInputViewController::create(std::shared_ptr<EditSubprofileViewModel> viewModel) {
    return std::make_shared<SubprofileYOBInputViewController>(std::move(viewModel));
}

// Never returns: the controller cannot be restored from an archive and has to be built through
// create with a view model.
std::shared_ptr<SubprofileYOBInputViewController> SubprofileYOBInputViewController::decode(const platform::ui::Coder&) {
    platform::fatal(initCoderNotImplemented);
}

SubprofileYOBInputViewController::SubprofileYOBInputViewController(
    std::shared_ptr<EditSubprofileViewModel> viewModel)
    : viewModel_(std::move(viewModel)), textFieldContainer_(View::create({})),
      textField_(platform::ui::TextField::create()),
      validateErrorView_(SubprofileValidateErrorView::create()) {}

// Works only once a shared_ptr owns the controller; called from the constructor, shared_from_this
// would throw. That is why delegates and targets are attached from viewDidLoad on.
std::shared_ptr<SubprofileYOBInputViewController> SubprofileYOBInputViewController::self() {
    return std::static_pointer_cast<SubprofileYOBInputViewController>(shared_from_this());
}

void SubprofileYOBInputViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    configureNavigationBackButton(shared_from_this());
    configureUI();
    // configureUI validates only a non-empty field, so this call gives an empty field its spoken
    // label.
    refreshA11Y();
}

void SubprofileYOBInputViewController::viewDidAppear(bool animated) {
    ViewController::viewDidAppear(animated);
    if (!hasPerformedDefaultKeyboardAppearance_) {
        // Set before the validity check, so the one chance is used up even when a valid year keeps
        // the keyboard closed. Coming back to this screen does not open it again.
        hasPerformedDefaultKeyboardAppearance_ = true;
        if (!viewModel_->validator().yob().validate(textField_->text())) {
            textField_->becomeFirstResponder();
        }
    }
    // Outside the first-appearance check, so coming back reports the screen again. A null updater
    // turns the report off.
    if (userStateUpdater) {
        emitScreenViewEventAfterUpdatingUserState(
            screenEmitter_,
            std::make_shared<SubprofilesScreenAnalyticsGTM>(
                SubprofilesScreenAnalytics::screen(SubprofilesScreenAnalytics::Case::createSubprofileBirthYear)),
            userStateUpdater);
    }
}

void SubprofileYOBInputViewController::viewDidLayoutSubviews() {
    ViewController::viewDidLayoutSubviews();
    // Repeated on each layout pass, so the insets follow changes in size and traits.
    refreshContentInset();
}

void SubprofileYOBInputViewController::didDismissViewController(
    const std::shared_ptr<platform::ui::ViewController>& controller) {
    forwardDismissal(delegate, controller);
}

void SubprofileYOBInputViewController::configureUI() {
    // Has to come first: contentView and headingBottom, used below to place the stack, belong to
    // what this installs.
    form_.install(view(), title, descriptionText);
    const auto& content = form_.contentView();

    auto stack = platform::ui::StackView::create();
    stack->setAxis(platform::ui::LayoutAxis::vertical);
    stack->setAlignment(platform::ui::StackViewAlignment::center);
    stack->setSpacing(10);
    content->addSubview(stack);
    auto description = form_.headingBottom();
    stack->makeConstraints([&](ConstraintMaker& make) {
        make.leading().trailing().equalTo(content);
        make.top().equalTo(description->bottomAnchor()).offset(24);
    });

    stack->addArrangedSubview(textFieldContainer_);
    textFieldContainer_->makeConstraints(
        [&](ConstraintMaker& make) { make.size().equalTo(platform::ui::Size{211, 60}); });
    textFieldContainer_->setClipsToBounds(true);
    textFieldContainer_->layer()->setCornerRadius(3);
    textFieldContainer_->layer()->setBorderWidth(1);
    refreshTextFileContainer(false);

    textFieldContainer_->addSubview(textField_);
    auto container = textFieldContainer_;
    textField_->makeConstraints([&](ConstraintMaker& make) {
        make.leading().equalTo(container).offset(16);
        make.trailing().equalTo(container).offset(50);
        make.centerY().equalTo(container);
    });
    // The field by its role: its label gains a validation message.
    textField_->setElementKey("child-s-year-of-birth");
    textField_->setText(viewModel_->yob().value_or(""));
    textField_->setKeyboardType(platform::ui::KeyboardType::numberPad);
    textField_->setAutocorrectionType(platform::ui::TextAutocorrectionType::no);
    textField_->setDelegate(self());
    // If no font is found, the field keeps its default font and gets no placeholder, because the
    // placeholder is built from the same font.
    if (auto font = plume::PlumeFontUtilProtocol{}.font(platform::ui::ContentSizeCategory::large,
                                                        plume::PlumeTextStyleName::headlineLarge, std::nullopt)) {
        textField_->setFont(*font);
        applyAttributedPlaceHolder(*font, 40);
    }
    textField_->setTextColor(Color::white());
    textField_->addTarget(self(), "textFieldDidChange", &SubprofileYOBInputViewController::textFieldDidChange,
                          platform::ui::ControlEvents::editingChanged());
    textField_->setTintColor(UIColor::tovixWhite70());

    stack->addArrangedSubview(validateErrorView_);
    // The text is set while the view is still hidden, because validateYOBInput reads it back from
    // this label for the VoiceOver announcement.
    validateErrorView_->label()->setText(std::string(SubprofileValidateErrorMessage::invalidYOB));
    validateErrorView_->setHidden(true);

    footer_.install(content, stack, "NEXT");
    footer_.viewPolicyButton()->addTarget(self(), "didTapPrivacyButton",
                                          &SubprofileYOBInputViewController::didTapPrivacyButton,
                                          platform::ui::ControlEvents::touchUpInside());
    footer_.nextButton()->addTarget(self(), "didTapNextButton",
                                    &SubprofileYOBInputViewController::didTapNextButton,
                                    platform::ui::ControlEvents::touchUpInside());

    textField_->setInputAccessoryView(doneInputAccessoryView(TargetEvent::make(
        self(), "didTapInputAccessoryDoneButton", [](const std::shared_ptr<void>& target, const auto&) {
            static_cast<SubprofileYOBInputViewController*>(target.get())->didTapInputAccessoryDoneButton();
        })));

    // Done last, since validation touches the error view, the border and the keyboard focus set up
    // above. A year brought along from the record is checked at once, but only a range error is
    // shown; an empty field is left alone so the form does not open with an error.
    if (!textField_->text().empty()) {
        validateYOBInput(textField_->text(), {SubprofileValidateError::invalidYOBRange});
    }
}

void SubprofileYOBInputViewController::applyAttributedPlaceHolder(const platform::ui::Font& font, double kerning) {
    platform::ui::TextAttributes attributes;
    attributes.font = font;
    attributes.kern = kerning;
    attributes.foregroundColor = UIColor::tovixWhite20();
    textField_->setAttributedPlaceholder(platform::ui::AttributedString::fromUtf8("2020", attributes));
}

void SubprofileYOBInputViewController::refreshContentInset() {
    // The form goes first: its refresh returns the value that the footer's refresh needs.
    footer_.refresh(form_.refresh(traitCollection()));
}

bool SubprofileYOBInputViewController::textFieldShouldChangeCharactersIn(platform::ui::TextField& field,
                                                                         platform::ui::TextRange range,
                                                                         const std::string& replacement) {
    // Runs before the edit is applied; returning false leaves the text as it was. The range is
    // copied into the validator's own range type.
    return viewModel_->validator().yob().validateInput(field.text(), TextRange{range.location, range.length},
                                                       replacement);
}

// Validates the text and updates state, stored year, error view, border and spoken label together.
// targetErrors lists the errors that may be shown now. For example, invalidYOBString met while
// typing is not in {invalidYOBRange}, so the state becomes notValidated without a message; NEXT
// passes both errors, so the same text becomes invalid and the message appears.
void SubprofileYOBInputViewController::validateYOBInput(const std::string& text,
                                                        const std::vector<SubprofileValidateError>& targetErrors) {
    auto result = viewModel_->validator().yob().validate(text);
    if (!result) {
        // Dropped on any error, shown or not, so that a year accepted earlier cannot be sent after
        // the text has changed.
        validatedYOB_.reset();
        if (std::find(targetErrors.begin(), targetErrors.end(), result.error()) != targetErrors.end()) {
            validateState_ = SubprofileInputValidateState::invalid(SubprofileValidateErrorMessage::invalidYOB);
            validateErrorView_->setHidden(false);
            textFieldContainer_->layer()->setBorderColor(borderColor(SubprofileEditingMode::error));
            platform::ui::AccessibilityBus::shared().announce(validateErrorView_->label()->text().value_or(""));
        } else {
            validateState_ = SubprofileInputValidateState::notValidated();
        }
    } else {
        validateState_ = SubprofileInputValidateState::valid();
        validatedYOB_ = result.value();
        validateErrorView_->setHidden(true);
        refreshTextFileContainer(textField_->isFirstResponder());
        // Comes after the state is set to valid: when editing ends, textFieldDidEndEditing then
        // finds no error and puts the border back to white.
        textField_->resignFirstResponder();
    }
    // Last, because the label is built from the state chosen above.
    refreshA11Y();
}

void SubprofileYOBInputViewController::refreshTextFileContainer(bool isTextFieldEditing) {
    textFieldContainer_->layer()->setBorderColor(isTextFieldEditing ? UIColor::tovixTovixPrimary() : Color::white());
}

void SubprofileYOBInputViewController::textFieldDidBeginEditing(platform::ui::TextField&) {
    // While an error is showing, the border keeps its error colour; gaining focus must not paint
    // over it.
    if (!validateState_.isInvalid()) {
        refreshTextFileContainer(true);
    }
}

void SubprofileYOBInputViewController::textFieldDidEndEditing(platform::ui::TextField&) {
    // The same rule on leaving the field: closing the keyboard does not clear the mark of an
    // invalid year.
    if (!validateState_.isInvalid()) {
        refreshTextFileContainer(false);
    }
}

bool SubprofileYOBInputViewController::textFieldShouldReturn(platform::ui::TextField&) {
    // The Return key is refused. The keyboard closes through the Done button above it or as soon
    // as a valid year is entered.
    return false;
}

void SubprofileYOBInputViewController::didTapNextButton() {
    // Validates again instead of relying on the state from typing, since errors that were held
    // back then have to be shown now.
    validateYOBInput(textField_->text(),
                     {SubprofileValidateError::invalidYOBRange, SubprofileValidateError::invalidYOBString});
    if (validatedYOB_ && validateState_.isValid()) {
        if (auto d = delegate.lock()) {
            d->didFinishInput(*validatedYOB_);
        }
        // Leaves even when the delegate is gone; a valid year must not fall through to the error
        // handling below.
        return;
    }
    // Leads the user to the field in error: VoiceOver gets its focus moved there, while everyone
    // else sees the box scrolled into view.
    if (platform::ui::Environment::shared()->isVoiceOverRunning()) {
        platform::ui::AccessibilityBus::shared().post(platform::ui::AccessibilityNotification::screenChanged,
                                                      textField_);
    } else {
        scrollTo(*form_.scrollView(), *textFieldContainer_);
    }
}

// Rebuilds the whole label from the plain title each time, so messages do not pile up. With a
// message it reads as title, comma, message; once the state carries none, only the title is left.
void SubprofileYOBInputViewController::refreshA11Y() {
    std::string label = a11yTitle;
    if (auto message = validateState_.message()) {
        label += ", " + *message;
    }
    textField_->setAccessibilityLabel(label);
}

void SubprofileYOBInputViewController::didTapPrivacyButton() {
    if (auto d = delegate.lock()) {
        d->didTapPrivacyButton();
    }
}

void SubprofileYOBInputViewController::textFieldDidChange() {
    // Only range errors, because a year that is still being typed is incomplete and should not be
    // marked as wrong.
    validateYOBInput(textField_->text(), {SubprofileValidateError::invalidYOBRange});
}

void SubprofileYOBInputViewController::didTapInputAccessoryDoneButton() {
    // Only closes the keyboard; the text was already validated at its last change.
    textField_->resignFirstResponder();
}

} // namespace tovix
