/*
 * Builds the form with one switch row per channel and keeps three things in step: the switches,
 * the channel filter in the shared view model, and the error line with its spoken form. Loading
 * the view sets everything up once and chooses the default selection; later layout passes only
 * adjust insets, logo sizes and the divider. A switch change is written to the view model,
 * reported and then validated. NEXT runs the same validation again before it hands control to the
 * delegate, so this screen starts no request itself.
 */
#include "src/ios/Screens/Subprofile/ChannelFilter/SubprofileChannelFilterViewController.hpp"

#include "platform/core/Fatal.hpp"
#include "platform/ui/AccessibilityBus.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/LayoutGuide.hpp"
#include "src/ios/Extensions/ViewOperations.hpp"
#include "src/ios/Screens/Subprofile/Components/SubprofileComponents.hpp"
#include "src/ios/Screens/Subprofile/Components/SubprofileLayout.hpp"
#include "src/shared/Extensions/ScreenViewAfterUserStateUpdate.hpp"
#include "src/shared/Protocols/SubprofilesScreenAnalyticsGTM.hpp"

namespace tovix {

using platform::ui::Color;
using platform::ui::ConstraintMaker;
using platform::ui::View;
using ChannelType = SubprofileChannelSelectView::ChannelType;
using LogoSizeType = SubprofileChannelSelectView::LogoSizeType;

std::shared_ptr<SubprofileChannelFilterViewController>
SubprofileChannelFilterViewController::create(std::shared_ptr<EditSubprofileViewModel> viewModel) {
    return std::make_shared<SubprofileChannelFilterViewController>(std::move(viewModel));
}

std::shared_ptr<SubprofileChannelFilterViewController>
SubprofileChannelFilterViewController::decode(const platform::ui::Coder&) {
    // The screen can't exist without a view model, which a coder doesn't supply, so this stops the
    // program instead of returning null.
    platform::fatal(initCoderNotImplemented);
}

// The list of controls to lock is filled from the footer's buttons and the two rows, so those
// members must stay declared before it: members are initialised in declaration order, not in the
// order written here.
SubprofileChannelFilterViewController::SubprofileChannelFilterViewController(
    std::shared_ptr<EditSubprofileViewModel> viewModel)
    : viewModel_(std::move(viewModel)), stackView_(platform::ui::StackView::create()),
      zinnetChannelView_(SubprofileChannelSelectView::create(ChannelType::zinnet)),
      tumboChannelView_(SubprofileChannelSelectView::create(ChannelType::tumbo)),
      channelDivider_(View::create({})), validateErrorView_(SubprofileValidateErrorView::create()),
      loadingIndicator_(
          platform::ui::ActivityIndicatorView::create(platform::ui::ActivityIndicatorStyle::large)),
      userInteractableViews_{footer_.nextButton(), footer_.viewPolicyButton(), zinnetChannelView_,
                             tumboChannelView_} {}

// Targets are registered with member functions of this class, so they need a pointer of this type.
// It works only once a shared_ptr owns the object, hence not in the constructor.
std::shared_ptr<SubprofileChannelFilterViewController> SubprofileChannelFilterViewController::self() {
    return std::static_pointer_cast<SubprofileChannelFilterViewController>(shared_from_this());
}

void SubprofileChannelFilterViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    configureNavigationBackButton(shared_from_this());
    configureUI();
}

void SubprofileChannelFilterViewController::viewDidAppear(bool animated) {
    ViewController::viewDidAppear(animated);
    // A null updater turns the screen view off.
    if (userStateUpdater) {
        emitScreenViewEventAfterUpdatingUserState(
            screenEmitter_,
            std::make_shared<SubprofilesScreenAnalyticsGTM>(
                SubprofilesScreenAnalytics::screen(SubprofilesScreenAnalytics::Case::createSubprofileChannels)),
            userStateUpdater);
    }
}

void SubprofileChannelFilterViewController::viewDidLayoutSubviews() {
    ViewController::viewDidLayoutSubviews();
    // The insets are changed through constraints that configureUI stores, so the view must have
    // been loaded before this runs.
    refreshContentInset();
}

void SubprofileChannelFilterViewController::didDismissViewController(
    const std::shared_ptr<platform::ui::ViewController>& controller) {
    forwardDismissal(delegate, controller);
}

void SubprofileChannelFilterViewController::setLoadingIndicator(bool animated) {
    // The qualification is needed: the member of the same name hides the free function.
    tovix::setLoadingIndicator(*loadingIndicator_, animated);
}

void SubprofileChannelFilterViewController::setUserInteractionEnabled(bool isEnabled) {
    tovix::setUserInteractionEnabled(userInteractableViews_, isEnabled);
}

void SubprofileChannelFilterViewController::configureUI() {
    const auto& root = view();
    // Must come first, because the content view and the heading's bottom edge used below are taken
    // from the form after this call.
    form_.install(root, title, descriptionText);
    const auto& content = form_.contentView();

    content->addSubview(stackView_);
    auto description = form_.headingBottom();
    stackView_->makeConstraints([&](ConstraintMaker& make) {
        // Both side constraints are kept so that each layout pass can move them without building
        // new ones.
        stackLeading_ = make.leading().equalTo(content).constraint();
        stackTrailing_ = make.trailing().equalTo(content).constraint();
        make.top().equalTo(description->bottomAnchor()).offset(24);
    });
    stackView_->addArrangedSubview(tumboChannelView_);
    stackView_->addArrangedSubview(channelDivider_);
    stackView_->addArrangedSubview(zinnetChannelView_);
    stackView_->addArrangedSubview(validateErrorView_);
    stackView_->setAxis(platform::ui::LayoutAxis::vertical);
    stackView_->setSpacing(32);

    channelDivider_->makeConstraints([&](ConstraintMaker& make) { make.height().equalTo(1.0); });
    channelDivider_->setBackgroundColor(UIColor::Subprofile::avatarDimmed());

    // The text is set although the line starts hidden, because refreshA11Y reads the spoken error
    // from this label.
    validateErrorView_->label()->setText(std::string(SubprofileValidateErrorMessage::invalidChannelFilterForCreating));
    validateErrorView_->setHidden(true);

    footer_.install(content, stackView_, "NEXT");
    footer_.viewPolicyButton()->addTarget(self(), "didTapPrivacyButton",
                                          &SubprofileChannelFilterViewController::didTapPrivacyButton,
                                          platform::ui::ControlEvents::touchUpInside());
    footer_.nextButton()->addTarget(self(), "didTapNextButton",
                                    &SubprofileChannelFilterViewController::didTapNextButton,
                                    platform::ui::ControlEvents::touchUpInside());

    // Both switches share one handler, which tells them apart by the sender.
    for (const auto& row : {zinnetChannelView_, tumboChannelView_}) {
        row->toggleSwitch()->addTarget(self(), "didTapChannelFilterSwitch",
                                       &SubprofileChannelFilterViewController::didTapChannelFilterSwitch,
                                       platform::ui::ControlEvents::valueChanged());
    }

    // The order matters: with Tumbo first the filter reads "velk4kids,velk3". At age 6 Zinnet is
    // taken out again, leaving "velk4kids"; at age 7, or with no known age, both stay.
    viewModel_->setTumboFilter(true);
    viewModel_->setZinnetFilter(true);
    if (auto age = viewModel_->asAge(); age && *age < 7) {
        viewModel_->setZinnetFilter(false);
    }
    // The switches are read back from the view model instead of repeating the age rule, so they
    // can't disagree with the filter.
    tumboChannelView_->toggleSwitch()->setOn(viewModel_->tumboFilterIsOn(), false);
    zinnetChannelView_->toggleSwitch()->setOn(viewModel_->zinnetFilterIsOn(), false);

    // Added to the root after the form, so it lies above the form and doesn't scroll with the
    // content.
    root->addSubview(loadingIndicator_);
    loadingIndicator_->makeConstraints([&](ConstraintMaker& make) { make.center().equalTo(root); });
}

void SubprofileChannelFilterViewController::refreshContentInset() {
    const auto layout = form_.refresh(traitCollection());
    footer_.refresh(layout);
    // The trailing side takes the negative value: an inset of 16 gives offsets of 16 and -16,
    // which narrows the stack equally on both sides.
    stackLeading_->updateOffset(layout.buttonInset);
    stackTrailing_->updateOffset(-layout.buttonInset);
    // Compact widths take the large logos here (the edit screen does the opposite).
    const auto size = layout.isCompactSizeClass ? LogoSizeType::large : LogoSizeType::small;
    zinnetChannelView_->updateLogoSize(size);
    tumboChannelView_->updateLogoSize(size);
    channelDivider_->setHidden(layout.isCompactSizeClass);
}

void SubprofileChannelFilterViewController::didTapChannelFilterSwitch(platform::ui::Control& sender) {
    auto* toggle = dynamic_cast<platform::ui::Switch*>(&sender);
    if (!toggle) {
        return;
    }
    const bool isOn = toggle->isOn();
    auto channel = ChannelType::zinnet;
    // A switch other than Tumbo's counts as Zinnet's, so a third row would need a branch of its
    // own here.
    if (toggle == tumboChannelView_->toggleSwitch().get()) {
        viewModel_->setTumboFilter(isOn);
        channel = ChannelType::tumbo;
    } else {
        viewModel_->setZinnetFilter(isOn);
    }
    // Emitted before validation, so switching off the last channel is reported too.
    emitModuleEvent(analytics::Event::module::interact,
                    SubprofileChannelSelectView::selectionInteraction(channel, isOn));
    validateInput();
}

// Updates the error line and the spoken labels as well as returning the result, so a selection put
// right clears its error at once.
bool SubprofileChannelFilterViewController::validateInput() {
    const bool valid = viewModel_->validator().channel().validate(viewModel_->channelFilter());
    validateErrorView_->setHidden(valid);
    refreshA11Y(valid);
    return valid;
}

void SubprofileChannelFilterViewController::refreshA11Y(bool isValidInput) {
    const auto state = isValidInput
                           ? SubprofileInputValidateState::valid()
                           : SubprofileInputValidateState::invalid(validateErrorView_->label()->text().value_or(""));
    zinnetChannelView_->updateA11YWithValidateState(state);
    tumboChannelView_->updateA11YWithValidateState(state);
}

void SubprofileChannelFilterViewController::didTapNextButton() {
    // Checked again because the user may press NEXT after switching both rows off. With a valid
    // selection but no delegate left, nothing happens.
    if (validateInput()) {
        if (auto d = delegate.lock()) {
            d->didTapNextButton();
        }
        return;
    }
    // validateInput has already put the error into the row's label, so moving VoiceOver there
    // makes it heard; without VoiceOver the line must be scrolled into sight.
    if (platform::ui::Environment::shared()->isVoiceOverRunning()) {
        platform::ui::AccessibilityBus::shared().post(platform::ui::AccessibilityNotification::screenChanged,
                                                      tumboChannelView_);
    } else {
        scrollTo(*form_.scrollView(), *validateErrorView_, ScrollPosition::bottom, 0);
    }
}

void SubprofileChannelFilterViewController::didTapPrivacyButton() {
    if (auto d = delegate.lock()) {
        d->didTapPrivacyButton();
    }
}

} // namespace tovix
