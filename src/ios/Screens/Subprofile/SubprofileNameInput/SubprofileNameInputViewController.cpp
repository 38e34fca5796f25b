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

namespace {
constexpr float priorityMedium = 500, priorityHigh = 750;
} // namespace

std::shared_ptr<SubprofileNameInputViewController>
SubprofileNameInputViewController::create(std::shared_ptr<const SubprofileNameValidatorProtocol> validator) {
    return std::make_shared<SubprofileNameInputViewController>(
        validator ? std::move(validator) : std::make_shared<SubprofileNameValidator>());
}

std::shared_ptr<SubprofileNameInputViewController>
SubprofileNameInputViewController::decode(const platform::ui::Coder&) {
    platform::fatal(initCoderNotImplemented);
}

SubprofileNameInputViewController::SubprofileNameInputViewController(
    std::shared_ptr<const SubprofileNameValidatorProtocol> validator)
    : scrollView_(std::make_shared<platform::ui::ScrollView>()), contentView_(View::create({})),
      titleLabel_(plume::PlumeTextStyledLabel::create()), nameInputView_(SubprofileInputFieldView::create(nameTitle)),
      nextButton_(VelkPaddedButton::create()), privacyLabel_(subprofilePrivacyLabel()),
      viewPolicyButton_(initSubprofilePrivacyButton("View Policy")),
      loadingIndicator_(platform::ui::ActivityIndicatorView::create(platform::ui::ActivityIndicatorStyle::large)),
      childProfileToggleView_(SubprofileChildProfileToggleView::create()), validator_(std::move(validator)) {
}

std::shared_ptr<SubprofileNameInputViewController> SubprofileNameInputViewController::self() {
    return std::static_pointer_cast<SubprofileNameInputViewController>(shared_from_this());
}

void SubprofileNameInputViewController::setLoadingIndicator(bool animated) {
    if (animated) {
        loadingIndicator_->startAnimating();
    } else {
        loadingIndicator_->stopAnimating();
    }
}

void SubprofileNameInputViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    configureNavigationBackButton(shared_from_this());
    configureUI();
}

void SubprofileNameInputViewController::viewDidAppear(bool animated) {
    ViewController::viewDidAppear(animated);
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

void SubprofileNameInputViewController::viewDidLayoutSubviews() {
    ViewController::viewDidLayoutSubviews();
    refreshContentInset();
    refreshLabels();
}

void SubprofileNameInputViewController::didDismissViewController(
    const std::shared_ptr<platform::ui::ViewController>& controller) {
    if (auto d = delegate.lock()) {
        d->didDismissViewController(controller);
    }
}

void SubprofileNameInputViewController::configureUI() {
    const auto& root = view();
    root->setBackgroundColor(subprofileBackgroundColor());

    const auto scrollConstraints =
        installSubprofileFormScroll(root, scrollView_, contentView_, platform::ui::KeyboardDismissMode::onDrag);
    refreshed_.scrollBottom = scrollConstraints.scrollBottom;
    refreshed_.contentLeading = scrollConstraints.contentLeading;
    refreshed_.contentTrailing = scrollConstraints.contentTrailing;
    auto scroll = std::static_pointer_cast<View>(scrollView_);
    auto content = contentView_;

    const auto heading = installSubprofileFormHeading(contentView_, titleLabel_, std::string(title));
    refreshed_.titleLeading = heading.titleLeading;
    refreshed_.titleTrailing = heading.titleTrailing;

    contentView_->addSubview(nameInputView_);
    auto titleView = std::static_pointer_cast<View>(titleLabel_);
    nameInputView_->makeConstraints([&](ConstraintMaker& make) {
        refreshed_.nameLeading = make.leading().equalTo(content).constraint();
        refreshed_.nameTrailing = make.trailing().equalTo(content).constraint();
        refreshed_.nameTop = make.top().equalTo(titleView->bottomAnchor()).offset(28).constraint();
    });
    const auto& field = nameInputView_->textField();
    field->setAutocorrectionType(platform::ui::TextAutocorrectionType::no);
    field->setDelegate(self());
    field->addTarget(self(), "didChangeTextField", &SubprofileNameInputViewController::didChangeTextField,
                     platform::ui::ControlEvents::editingChanged());

    contentView_->addSubview(childProfileToggleView_);
    auto nameView = std::static_pointer_cast<View>(nameInputView_);
    childProfileToggleView_->makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(nameView->bottomAnchor()).offset(24);
        make.leading().trailing().equalTo(nameView);
    });

    contentView_->addSubview(privacyLabel_);
    auto toggle = std::static_pointer_cast<View>(childProfileToggleView_);
    privacyLabel_->makeConstraints([&](ConstraintMaker& make) {
        make.leading().trailing().equalTo(content);
        make.top().greaterThanOrEqualTo(toggle->bottomAnchor()).offset(40);
    });

    contentView_->addSubview(viewPolicyButton_);
    auto privacy = std::static_pointer_cast<View>(privacyLabel_);
    viewPolicyButton_->makeConstraints([&](ConstraintMaker& make) {
        make.leading().greaterThanOrEqualTo(content).priority(priorityMedium);
        make.trailing().greaterThanOrEqualTo(content).priority(priorityMedium);
        make.centerX().equalTo(content);
        make.top().equalTo(privacy->bottomAnchor()).offset(8);
    });
    viewPolicyButton_->addTarget(self(), "didTapPrivacyButton", &SubprofileNameInputViewController::didTapPrivacyButton,
                                 platform::ui::ControlEvents::touchUpInside());

    contentView_->addSubview(nextButton_);
    auto policy = std::static_pointer_cast<View>(viewPolicyButton_);
    nextButton_->makeConstraints([&](ConstraintMaker& make) {
        make.leading().greaterThanOrEqualTo(content).priority(priorityHigh);
        make.trailing().greaterThanOrEqualTo(content).priority(priorityHigh);
        make.centerX().equalTo(content);
        refreshed_.nextWidth = make.width().lessThanOrEqualTo(0.0).constraint();
        make.bottom().equalTo(content);
        refreshed_.nextTop = make.top().equalTo(policy->bottomAnchor()).offset(8).constraint();
        make.height().greaterThanOrEqualTo(48.0);
    });
    setSubprofileTheme(*nextButton_, SubprofileTheme::enabled, "NEXT");
    nextButton_->addTarget(self(), "didTapNextButton", &SubprofileNameInputViewController::didTapNextButton,
                           platform::ui::ControlEvents::touchUpInside());

    root->addSubview(loadingIndicator_);
    loadingIndicator_->makeConstraints([&](ConstraintMaker& make) { make.center().equalTo(root); });
}

void SubprofileNameInputViewController::refreshContentInset() {
    const SubprofileLayout layout(traitCollection(), scrollView_->frame().size.width);
    refreshed_.contentLeading->updateOffset(layout.contentInset);
    refreshed_.contentTrailing->updateOffset(-layout.contentInset);
    refreshed_.titleLeading->updateOffset(layout.inputFieldInset);
    refreshed_.titleTrailing->updateOffset(-layout.inputFieldInset);
    titleLabel_->setPlumeTextStyleName(layout.titleTextStyle);
    refreshed_.nameLeading->updateOffset(layout.inputFieldInset);
    refreshed_.nameTrailing->updateOffset(-layout.inputFieldInset);
    refreshed_.nameTop->updateOffset(layout.titleLabelBottomSpacing);
    refreshed_.nextWidth->updateOffset(layout.buttonWidth);
    refreshed_.nextTop->updateOffset(layout.ctaButtonSpacing);
    refreshed_.scrollBottom->updateOffset(-layout.contentBottomInset);
}

void SubprofileNameInputViewController::refreshLabels() {
    forceRefresh(*titleLabel_);
    forceRefresh(*privacyLabel_);
    forceRefresh(*nameInputView_->titleLabel());
    forceRefresh(*childProfileToggleView_->label());
}

void SubprofileNameInputViewController::validateNameInput() {
    const auto& field = nameInputView_->textField();
    auto result = validator_->validate(field->text());
    if (!result) {
        nameInputView_->setValidateState(
            SubprofileInputValidateState::invalid(SubprofileValidateErrorMessage::invalidName));
        return;
    }
    nameInputView_->setValidateState(SubprofileInputValidateState::valid());
    field->setText(result.value());
}

void SubprofileNameInputViewController::didChangeTextField() {
    validateNameInput();
}

void SubprofileNameInputViewController::textFieldDidBeginEditing(platform::ui::TextField& field) {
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
    return validator_->validateCharacterLimit(field.text(), TextRange{range.location, range.length}, replacement);
}

void SubprofileNameInputViewController::didTapPrivacyButton() {
    if (auto d = delegate.lock()) {
        d->didTapPrivacyButton();
    }
}

void SubprofileNameInputViewController::didTapNextButton() {
    validateNameInput();
    const auto& field = nameInputView_->textField();
    if (!field->text().empty() && nameInputView_->validateState().isValid()) {
        if (auto d = delegate.lock()) {
            d->didFinishInput(field->text(), childProfileToggleView_->toggleSwitch()->isOn());
        }
        return;
    }
    if (platform::ui::Environment::shared()->isVoiceOverRunning()) {
        platform::ui::AccessibilityBus::shared().post(platform::ui::AccessibilityNotification::screenChanged,
                                                      nameInputView_);
    } else {
        scrollTo(*scrollView_, *nameInputView_);
    }
}

} // namespace tovix
