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
#include "src/shared/Subprofiles/SubprofilesManager.hpp"

namespace tovix {

using platform::ui::Color;
using platform::ui::ConstraintMaker;
using platform::ui::View;
using ChannelType = SubprofileChannelSelectView::ChannelType;
using LogoSizeType = SubprofileChannelSelectView::LogoSizeType;

namespace {
constexpr float priorityMedium = 500, priorityHigh = 750;
constexpr const char* tumboId = "velk4kids";
constexpr const char* zinnetId = "velk3";
} // namespace

std::shared_ptr<SubprofileChannelFilterViewController>
SubprofileChannelFilterViewController::create(std::shared_ptr<EditSubprofileViewModel> viewModel) {
    return std::make_shared<SubprofileChannelFilterViewController>(std::move(viewModel));
}

std::shared_ptr<SubprofileChannelFilterViewController>
SubprofileChannelFilterViewController::decode(const platform::ui::Coder&) {
    platform::fatal(initCoderNotImplemented);
}

SubprofileChannelFilterViewController::SubprofileChannelFilterViewController(
    std::shared_ptr<EditSubprofileViewModel> viewModel)
    : viewModel_(std::move(viewModel)), scrollView_(std::make_shared<platform::ui::ScrollView>()),
      contentView_(View::create({})), titleLabel_(plume::PlumeTextStyledLabel::create()),
      descriptionLabel_(plume::PlumeTextStyledLabel::create()), stackView_(platform::ui::StackView::create()),
      zinnetChannelView_(SubprofileChannelSelectView::create(ChannelType::zinnet)),
      tumboChannelView_(SubprofileChannelSelectView::create(ChannelType::tumbo)), channelDivider_(View::create({})),
      validateErrorView_(SubprofileValidateErrorView::create()), nextButton_(VelkPaddedButton::create()),
      privacyLabel_(subprofilePrivacyLabel()), viewPolicyButton_(initSubprofilePrivacyButton("View Policy")),
      loadingIndicator_(platform::ui::ActivityIndicatorView::create(platform::ui::ActivityIndicatorStyle::large)),
      userInteractableViews_{nextButton_, viewPolicyButton_, zinnetChannelView_, tumboChannelView_} {}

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
    refreshContentInset();
}

void SubprofileChannelFilterViewController::didDismissViewController(
    const std::shared_ptr<platform::ui::ViewController>& controller) {
    if (auto d = delegate.lock()) {
        d->didDismissViewController(controller);
    }
}

void SubprofileChannelFilterViewController::setLoadingIndicator(bool animated) {
    if (animated) {
        loadingIndicator_->startAnimating();
    } else {
        loadingIndicator_->stopAnimating();
    }
}

void SubprofileChannelFilterViewController::setUserInteractionEnabled(bool isEnabled) {
    for (const auto& view : userInteractableViews_) {
        view->setUserInteractionEnabled(isEnabled);
    }
}

void SubprofileChannelFilterViewController::configureUI() {
    const auto& root = view();
    root->setBackgroundColor(subprofileBackgroundColor());

    const auto scrollConstraints =
        installSubprofileFormScroll(root, scrollView_, contentView_, platform::ui::KeyboardDismissMode::onDrag);
    refreshed_.scrollBottom = scrollConstraints.scrollBottom;
    refreshed_.contentLeading = scrollConstraints.contentLeading;
    refreshed_.contentTrailing = scrollConstraints.contentTrailing;
    auto scroll = std::static_pointer_cast<View>(scrollView_);
    auto content = contentView_;

    refreshed_.descriptionTop =
        installSubprofileFormHeading(contentView_, titleLabel_, title, descriptionLabel_, descriptionText)
            .descriptionTop;

    contentView_->addSubview(stackView_);
    auto description = std::static_pointer_cast<View>(descriptionLabel_);
    stackView_->makeConstraints([&](ConstraintMaker& make) {
        refreshed_.stackLeading = make.leading().equalTo(content).constraint();
        refreshed_.stackTrailing = make.trailing().equalTo(content).constraint();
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

    validateErrorView_->label()->setText(std::string(SubprofileValidateErrorMessage::invalidChannelFilterForCreating));
    validateErrorView_->setHidden(true);

    contentView_->addSubview(privacyLabel_);
    auto stack = std::static_pointer_cast<View>(stackView_);
    privacyLabel_->makeConstraints([&](ConstraintMaker& make) {
        make.leading().trailing().equalTo(content);
        make.top().greaterThanOrEqualTo(stack->bottomAnchor()).offset(40);
    });

    contentView_->addSubview(viewPolicyButton_);
    auto privacy = std::static_pointer_cast<View>(privacyLabel_);
    viewPolicyButton_->makeConstraints([&](ConstraintMaker& make) {
        make.leading().greaterThanOrEqualTo(content).priority(priorityMedium);
        make.trailing().greaterThanOrEqualTo(content).priority(priorityMedium);
        make.centerX().equalTo(content);
        make.top().equalTo(privacy->bottomAnchor()).offset(8);
    });
    viewPolicyButton_->addTarget(self(), "didTapPrivacyButton",
                                 &SubprofileChannelFilterViewController::didTapPrivacyButton,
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
    nextButton_->addTarget(self(), "didTapNextButton", &SubprofileChannelFilterViewController::didTapNextButton,
                           platform::ui::ControlEvents::touchUpInside());

    for (const auto& row : {zinnetChannelView_, tumboChannelView_}) {
        row->toggleSwitch()->addTarget(self(), "didTapChannelFilterSwitch",
                                       &SubprofileChannelFilterViewController::didTapChannelFilterSwitch,
                                       platform::ui::ControlEvents::valueChanged());
    }

    viewModel_->setTumboFilter(true);
    viewModel_->setZinnetFilter(true);
    if (auto age = viewModel_->asAge(); age && *age < 7) {
        viewModel_->setZinnetFilter(false);
    }
    tumboChannelView_->toggleSwitch()->setOn(viewModel_->tumboFilterIsOn(), false);
    zinnetChannelView_->toggleSwitch()->setOn(viewModel_->zinnetFilterIsOn(), false);

    root->addSubview(loadingIndicator_);
    loadingIndicator_->makeConstraints([&](ConstraintMaker& make) { make.center().equalTo(root); });
}

void SubprofileChannelFilterViewController::refreshContentInset() {
    const SubprofileLayout layout(traitCollection(), scrollView_->frame().size.width);
    titleLabel_->setPlumeTextStyleName(layout.titleTextStyle);
    refreshed_.contentLeading->updateOffset(layout.contentInset);
    refreshed_.contentTrailing->updateOffset(-layout.contentInset);
    refreshed_.nextWidth->updateOffset(layout.buttonWidth);
    refreshed_.nextTop->updateOffset(layout.ctaButtonSpacing);
    refreshed_.stackLeading->updateOffset(layout.buttonInset);
    refreshed_.stackTrailing->updateOffset(-layout.buttonInset);
    refreshed_.scrollBottom->updateOffset(-layout.contentBottomInset);
    // Compact widths take the large logos here (the edit screen does the opposite).
    const auto size = layout.isCompactSizeClass ? LogoSizeType::large : LogoSizeType::small;
    zinnetChannelView_->updateLogoSize(size);
    tumboChannelView_->updateLogoSize(size);
    channelDivider_->setHidden(layout.isCompactSizeClass);
    refreshed_.descriptionTop->updateOffset(layout.titleLabelBottomSpacing);
}

void SubprofileChannelFilterViewController::didTapChannelFilterSwitch(platform::ui::Control& sender) {
    auto* toggle = dynamic_cast<platform::ui::Switch*>(&sender);
    if (!toggle) {
        return;
    }
    const bool isOn = toggle->isOn();
    std::string channelId;
    if (toggle == tumboChannelView_->toggleSwitch().get()) {
        viewModel_->setTumboFilter(isOn);
        channelId = tumboId;
    } else {
        viewModel_->setZinnetFilter(isOn);
        channelId = zinnetId;
    }
    emitChannelSelectionModuleEvent(channelId, isOn);
    validateInput();
}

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
    if (validateInput()) {
        if (auto d = delegate.lock()) {
            d->didTapNextButton();
        }
        return;
    }
    if (platform::ui::Environment::shared()->isVoiceOverRunning()) {
        platform::ui::AccessibilityBus::shared().post(platform::ui::AccessibilityNotification::screenChanged,
                                                      tumboChannelView_);
    } else {
        scrollTo(*scrollView_, *validateErrorView_, ScrollPosition::bottom, 0);
    }
}

void SubprofileChannelFilterViewController::didTapPrivacyButton() {
    if (auto d = delegate.lock()) {
        d->didTapPrivacyButton();
    }
}

void SubprofileChannelFilterViewController::emitChannelSelectionModuleEvent(const std::string& channelId, bool isOn) {
    analytics::ModuleEventContext::InteractArguments a{
        .interactedElement = analytics::InteractedElement::contentSelection(
            analytics::ContentSourceType::predefined(analytics::ContentSource::tovix), "channel", channelId,
            isOn ? "add" : "remove"),
        .contentType = analytics::ContentType::predefined(analytics::PredefinedContentType::subprofile),
        .contentId = "channels",
        .userConsent = SubprofilesManager::shared()->userConsent(),
        .screenType = "subprofile",
        .campaignName = "subprofile",
        .humanReadableTitle = channelId,
    };
    emitModuleEvent(analytics::Event::module::interact, analytics::ModuleEventContext::interact(std::move(a)));
}

} // namespace tovix
