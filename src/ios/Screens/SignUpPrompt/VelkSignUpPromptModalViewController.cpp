/*
 * Shows the prompt card inside a container supplied by the layout and passes taps on to the
 * delegate. Loading the view fills the outlets, viewDidLoad then puts the card in the container
 * and connects its buttons, and each appearance asks for a screen view event. The card reads its
 * texts from this object, which also answers the analytics getters. Texts and analytics values
 * both follow promptType_, read at the time of each call.
 */
#include "src/ios/Screens/SignUpPrompt/VelkSignUpPromptModalViewController.hpp"

#include "platform/core/Fatal.hpp"
#include "platform/ui/ConstraintMaker.hpp"
#include "platform/ui/LayoutFactories.hpp"
#include "src/shared/Extensions/ScreenViewAfterUserStateUpdate.hpp"
#include "src/shared/Routing/VelkScreenType.hpp"

namespace tovix {

namespace ui = platform::ui;

std::shared_ptr<VelkSignUpPromptModalViewController>
VelkSignUpPromptModalViewController::create(VelkSignUpPromptType promptType) {
    return std::make_shared<VelkSignUpPromptModalViewController>(promptType);
}

std::shared_ptr<VelkSignUpPromptModalViewController>
VelkSignUpPromptModalViewController::decode(const ui::Coder&) {
    // The coder is ignored, so an archived variant is not restored.
    return create(VelkSignUpPromptType::onboarding);
}

VelkSignUpPromptModalViewController::VelkSignUpPromptModalViewController(VelkSignUpPromptType promptType)
    : signupPromptComponentView_(VelkSignUpPromptView::create()), velkConfig_(VelkConfig::shared()),
      promptType_(promptType) {}

void VelkSignUpPromptModalViewController::loadView() {
    // The layout's builder receives this object as owner and sets componentContainer_ and
    // shadeTap_, so both are null until the view loads. The builder calls shared_from_this(), so
    // the controller must already be held by a shared_ptr.
    setView(ui::LayoutFactories::loadView(*this));
}

void VelkSignUpPromptModalViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    // Stops with the layout's name in the message instead of dereferencing a null container just
    // below.
    if (!componentContainer_)
        platform::fatal(std::string("The layout file '") + layoutFileName +
                        "' left the outlet componentContainer unconnected.");
    modalTransitionStyle = ui::ModalTransitionStyle::crossDissolve;
    componentContainer_->addSubview(signupPromptComponentView_);
    signupPromptComponentView_->makeConstraints([](ui::ConstraintMaker& m) { m.edges().equalToSuperview(); });
    auto self = std::static_pointer_cast<VelkSignUpPromptModalViewController>(shared_from_this());
    using Self = VelkSignUpPromptModalViewController;
    signupPromptComponentView_->configureView(
        *this, TargetEvent::make(self, "handleSignUpButtonTap:", &Self::handleSignUpButtonTap),
        TargetEvent::make(self, "handleLogInButtonTap:", &Self::handleLogInButtonTap),
        TargetEvent::make(self, "handleLearnMoreTap:", &Self::handleLearnMoreTap),
        TargetEvent::make(self, "handleCloseButtonTap:", &Self::handleCloseButtonTap));
}

void VelkSignUpPromptModalViewController::viewDidAppear(bool animated) {
    ViewController::viewDidAppear(animated);
    auto self = std::static_pointer_cast<const VelkSignUpPromptModalViewController>(shared_from_this());
    // One object fills both arguments.
    emitScreenViewEventAfterUpdatingUserState(self, self);
}

// ---- actions

void VelkSignUpPromptModalViewController::handleSignUpButtonTap(const Sender&) {
    if (auto d = delegate.lock())
        d->didSelectSignUp();
}

void VelkSignUpPromptModalViewController::handleLogInButtonTap(const Sender&) {
    if (auto d = delegate.lock())
        d->didSelectLogIn();
}

void VelkSignUpPromptModalViewController::handleLearnMoreTap(const Sender&) {
    // Looked up before the delegate, so without a link the tap does nothing.
    auto link = learnMoreLink();
    if (!link)
        return;
    if (auto d = delegate.lock())
        d->didSelectNavigationLink(*link);
}

void VelkSignUpPromptModalViewController::handleCloseButtonTap(const Sender&) {
    dismissThenTellDelegate();
}

void VelkSignUpPromptModalViewController::handleShadeViewTap(ui::GestureRecognizer&) {
    dismissThenTellDelegate();
}

void VelkSignUpPromptModalViewController::dismissThenTellDelegate() {
    auto self = std::static_pointer_cast<VelkSignUpPromptModalViewController>(shared_from_this());
    // The delegate is locked in the completion and not before, so one that goes away during the
    // animation is skipped, and the dismissal happens with or without it.
    dismiss(true, [self] {
        if (auto d = self->delegate.lock())
            d->didDismissViewController(self);
    });
}

bool VelkSignUpPromptModalViewController::shouldReceive(ui::GestureRecognizer& recognizer,
                                                        const ui::Touch& touch) {
    // The recogniser sits on the shade, which also contains the card. A touch on the card or one
    // of its buttons has a different view and is refused, so it can't close the prompt.
    return touch.view.lock() == recognizer.view();
}

// ---- data source and analytics

std::optional<std::string> VelkSignUpPromptModalViewController::signUpPromptTitle() const {
    // Here and in the getters below, a value other than onboarding gets the watchlist wording.
    return std::string(promptType_ == VelkSignUpPromptType::onboarding ? onboardingTitle
                                                                       : addToWatchlistTitle);
}

std::optional<std::string> VelkSignUpPromptModalViewController::gTitle() const {
    return std::string(promptType_ == VelkSignUpPromptType::onboarding ? "Home Onboarding"
                                                                       : "Add to Watchlist Onboarding");
}

std::optional<std::string> VelkSignUpPromptModalViewController::screenType() const {
    return std::string(promptType_ == VelkSignUpPromptType::onboarding ? "signup_prompt_Onboarding"
                                                                       : "signup_prompt_Add_To_Watchlist");
}

std::optional<std::string> VelkSignUpPromptModalViewController::uri() const {
    return AnalyticsGTM::uriFormat(
        AnalyticsURISchemeType::app,
        std::string(promptType_ == VelkSignUpPromptType::onboarding ? "home/onboarding" : "show/onboarding"));
}

std::string VelkSignUpPromptModalViewController::path() const {
    // For onboarding this gives "sign-prompt/onboarding", and canonicalUrl() puts the base and a
    // slash in front. href() takes its path from the screen type's link instead,
    // "/signup-prompt/onboarding", so the two prefixes differ and can't be swapped.
    return "sign-prompt/" + std::string(pathComponent(promptType_));
}

std::optional<std::string> VelkSignUpPromptModalViewController::canonicalUrl() const {
    return velkConfig_->analyticsBaseUri + "/" + path();
}

std::optional<std::string> VelkSignUpPromptModalViewController::href() const {
    return VelkScreenType::signUpPrompt(promptType_).toLink().path;
}

} // namespace tovix
