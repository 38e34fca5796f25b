/*
 * Builds the name form, keeps its layout and validation state up to date, and reports a valid name
 * to the delegate. viewDidLoad() sets up the view tree once, and each layout pass then adjusts the
 * saved constraints and refreshes the labels. An edit first passes the character limit and then
 * triggers validation, whose outcome is held by nameInputView_. The editing callbacks and NEXT
 * both read that state, so the field's look and the decision to go on rest on the same result.
 */
#include "src/ios/Screens/Subprofile/SubprofileNameInput/SubprofileNameInputViewController.hpp"

#include <utility>

#include "platform/core/Fatal.hpp"
#include "platform/ui/AccessibilityBus.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/LayoutGuide.hpp"
#include "src/ios/Extensions/ViewOperations.hpp"
#include "src/ios/Protocols/TextSizeScaling.hpp"
#include "src/ios/Screens/Subprofile/Components/SubprofileComponents.hpp"
#include "src/ios/Screens/Subprofile/Components/SubprofileLayout.hpp"
#include "src/shared/Extensions/ScreenViewAfterUserStateUpdate.hpp"
#include "src/shared/Protocols/SubprofilesScreenAnalyticsGTM.hpp"

namespace tovix {

using platform::ui::Color;
using platform::ui::ConstraintMaker;
using platform::ui::View;

std::shared_ptr<SubprofileNameInputViewController>
SubprofileNameInputViewController::create(std::shared_ptr<const SubprofileNameValidatorProtocol> validator) {
    // A null validator is replaced by the standard one, so validator_ can be dereferenced without
    // a check in the methods below.
    return std::make_shared<SubprofileNameInputViewController>(
        validator ? std::move(validator) : std::make_shared<SubprofileNameValidator>());
}

std::shared_ptr<SubprofileNameInputViewController>
SubprofileNameInputViewController::decode(const platform::ui::Coder&) {
    platform::fatal(initCoderNotImplemented);
}

// The subviews are made here and not in viewDidLoad(), so the coordinator can switch the loading
// indicator even before the view is loaded.
SubprofileNameInputViewController::SubprofileNameInputViewController(
    std::shared_ptr<const SubprofileNameValidatorProtocol> validator)
    : nameInputView_(SubprofileInputFieldView::create(nameTitle)),
      loadingIndicator_(
          platform::ui::ActivityIndicatorView::create(platform::ui::ActivityIndicatorStyle::large)),
      childProfileToggleView_(SubprofileChildProfileToggleView::create()), validator_(std::move(validator)) {}

std::shared_ptr<SubprofileNameInputViewController> SubprofileNameInputViewController::self() {
    return std::static_pointer_cast<SubprofileNameInputViewController>(shared_from_this());
}

void SubprofileNameInputViewController::setLoadingIndicator(bool animated) {
    // The tovix:: prefix is needed: inside the class the plain name finds this member, which hides
    // the free function of the same name.
    tovix::setLoadingIndicator(*loadingIndicator_, animated);
}

void SubprofileNameInputViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    configureNavigationBackButton(shared_from_this());
    configureUI();
}

void SubprofileNameInputViewController::viewDidAppear(bool animated) {
    ViewController::viewDidAppear(animated);
    // exchange() returns the old value and stores true in one step. The first appearance reads
    // false and takes the focus; the second reads true and skips it.
    if (!std::exchange(hasPerformedDefaultKeyboardAppearance_, true))
        nameInputView_->textField()->becomeFirstResponder();
    if (userStateUpdater) {
        emitScreenViewEventAfterUpdatingUserState(
            screenEmitter_,
            std::make_shared<SubprofilesScreenAnalyticsGTM>(
                SubprofilesScreenAnalytics::screen(SubprofilesScreenAnalytics::Case::createSubprofileName)),
            userStateUpdater);
    }
}

// Needs configureUI() to have run, because the saved constraints are null until then.
void SubprofileNameInputViewController::viewDidLayoutSubviews() {
    ViewController::viewDidLayoutSubviews();
    refreshContentInset();
    refreshLabels();
}

void SubprofileNameInputViewController::didDismissViewController(
    const std::shared_ptr<platform::ui::ViewController>& controller) {
    forwardDismissal(delegate, controller);
}

// The order matters, as each part hangs from the one above: the field from the title, the child
// row from the field and the footer from the child row. A view must be in the tree before it is
// constrained to its neighbours.
void SubprofileNameInputViewController::configureUI() {
    const auto& root = view();
    form_.install(root, title);
    const auto& content = form_.contentView();

    content->addSubview(nameInputView_);
    auto titleView = std::static_pointer_cast<View>(form_.titleLabel());
    nameInputView_->makeConstraints([&](ConstraintMaker& make) {
        nameLeading_ = make.leading().equalTo(content).constraint();
        nameTrailing_ = make.trailing().equalTo(content).constraint();
        // The 28 is only a starting value. refreshContentInset() replaces it with the spacing for
        // the current traits, which is why the constraint is kept.
        nameTop_ = make.top().equalTo(titleView->bottomAnchor()).offset(28).constraint();
    });
    const auto& field = nameInputView_->textField();
    // The fields by their roles: their labels gain validation messages.
    field->setElementKey("your-name");
    // Names are often not dictionary words, so correction would alter what the viewer typed.
    field->setAutocorrectionType(platform::ui::TextAutocorrectionType::no);
    field->setDelegate(self());
    field->addTarget(self(), "didChangeTextField", &SubprofileNameInputViewController::didChangeTextField,
                     platform::ui::ControlEvents::editingChanged());

    content->addSubview(childProfileToggleView_);
    auto nameView = std::static_pointer_cast<View>(nameInputView_);
    childProfileToggleView_->makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(nameView->bottomAnchor()).offset(24);
        // The row takes its side edges from the name field, so it follows each inset change
        // without constraints of its own to update.
        make.leading().trailing().equalTo(nameView);
    });

    footer_.install(content, childProfileToggleView_, "NEXT");
    footer_.viewPolicyButton()->addTarget(self(), "didTapPrivacyButton",
                                          &SubprofileNameInputViewController::didTapPrivacyButton,
                                          platform::ui::ControlEvents::touchUpInside());
    footer_.nextButton()->addTarget(self(), "didTapNextButton",
                                    &SubprofileNameInputViewController::didTapNextButton,
                                    platform::ui::ControlEvents::touchUpInside());

    // Attached to the root and not to the form's content, so it stays centred on the screen
    // whatever the form's length.
    root->addSubview(loadingIndicator_);
    loadingIndicator_->makeConstraints([&](ConstraintMaker& make) { make.center().equalTo(root); });
}

void SubprofileNameInputViewController::refreshContentInset() {
    const auto layout = form_.refresh(traitCollection());
    nameLeading_->updateOffset(layout.inputFieldInset);
    // An offset moves an edge towards the trailing side, so the trailing one must be negative to
    // move inwards. An inset of 20 gives +20 and -20, which narrows the field by 40.
    nameTrailing_->updateOffset(-layout.inputFieldInset);
    nameTop_->updateOffset(layout.titleLabelBottomSpacing);
    footer_.refresh(layout);
}

void SubprofileNameInputViewController::refreshLabels() {
    forceRefresh(*form_.titleLabel());
    forceRefresh(*footer_.privacyLabel());
    forceRefresh(*nameInputView_->titleLabel());
    forceRefresh(*childProfileToggleView_->label());
}

void SubprofileNameInputViewController::validateNameInput() {
    nameInputView_->validateName(*validator_);
}

void SubprofileNameInputViewController::didChangeTextField() {
    validateNameInput();
}

void SubprofileNameInputViewController::textFieldDidBeginEditing(platform::ui::TextField& field) {
    // An invalid field keeps its error look when the focus comes or goes; only a field not marked
    // invalid switches between the editing and idle looks.
    if (!nameInputView_->validateState().isInvalid()) {
        setEditingMode(field, SubprofileEditingMode::editing);
    }
}

void SubprofileNameInputViewController::textFieldDidEndEditing(platform::ui::TextField& field) {
    if (!nameInputView_->validateState().isInvalid()) {
        setEditingMode(field, SubprofileEditingMode::idle);
    }
}

bool SubprofileNameInputViewController::textFieldShouldReturn(platform::ui::TextField& field) {
    field.resignFirstResponder();
    return true;
}

bool SubprofileNameInputViewController::textFieldShouldChangeCharactersIn(platform::ui::TextField& field,
                                                                          platform::ui::TextRange range,
                                                                          const std::string& replacement) {
    // field.text() is still the text before the edit, so the limit can be judged on the outcome
    // before anything changes. With 49 characters, 2 of them selected and 3 pasted, the outcome is
    // 49 - 2 + 3 = 50.
    return validator_->validateCharacterLimit(field.text(), TextRange{range.location, range.length}, replacement);
}

void SubprofileNameInputViewController::didTapPrivacyButton() {
    if (auto d = delegate.lock()) {
        d->didTapPrivacyButton();
    }
}

void SubprofileNameInputViewController::didTapNextButton() {
    // Validates again because a viewer who never typed has triggered no editing event, and the
    // state would not yet reflect the empty field.
    validateNameInput();
    const auto& field = nameInputView_->textField();
    if (!field->text().empty() && nameInputView_->validateState().isValid()) {
        if (auto d = delegate.lock()) {
            // The text is read after validation, so the delegate receives whatever validation has
            // written back to the field.
            d->didFinishInput(field->text(), childProfileToggleView_->toggleSwitch()->isOn());
        }
        // Leaves even when the delegate is gone: a valid name must not fall through to the
        // handling of a bad one below.
        return;
    }
    if (platform::ui::Environment::shared()->isVoiceOverRunning()) {
        // Scrolling alone would tell a VoiceOver user nothing, so the notification names the field
        // as the element to move to.
        platform::ui::AccessibilityBus::shared().post(platform::ui::AccessibilityNotification::screenChanged,
                                                      nameInputView_);
    } else {
        scrollTo(*form_.scrollView(), *nameInputView_);
    }
}

} // namespace tovix
