#pragma once
// The sign-up prompt's modal screen: the shared prompt card over a dimmed shade, in the
// onboarding or the add-to-watchlist variant (they differ in the title and the analytics
// values). The view comes from the layout file named after the class: the shade (the root),
// the componentContainer outlet holding the card, and a tap recogniser on the shade that takes
// only touches landing on the shade itself.
//
// Sign up, log in and learn more are only told to the delegate (held weakly; skipped when
// gone): its coordinator closes the prompt. Close and a shade tap dismiss the prompt here,
// animated, and tell the delegate once the dismissal has finished (the closure keeps the
// controller alive until then). One screen view per appearance, after the user state is
// refreshed; the buttons emit nothing. Main thread only.
#include <memory>
#include <optional>
#include <string>

#include "analytics/src/Core/ScreenEventContext.hpp"
#include "platform/ui/GestureRecognizer.hpp"
#include "platform/ui/View.hpp"
#include "platform/ui/ViewController.hpp"
#include "src/ios/Components/SignUpPromptView/VelkSignUpPromptView.hpp"
#include "src/ios/Protocols/TargetEvent.hpp"
#include "src/shared/EnumsOptionsSets/VelkSignUpPromptType.hpp"
#include "src/shared/Protocols/AnalyticsGTM.hpp"
#include "src/shared/Routing/VelkCoordinator.hpp"
#include "src/shared/Routing/VelkLink.hpp"

namespace tovix {

class VelkSignUpPromptModalViewControllerDelegate : public VelkViewControllerDismissable {
public:
    virtual void didSelectSignUp() = 0;
    virtual void didSelectLogIn() = 0;
    virtual void didSelectNavigationLink(const VelkLink& link) = 0;
};

class VelkSignUpPromptModalViewController : public platform::ui::ViewController,
                                            public analytics::ScreenAnalyticsEmitter,
                                            public AnalyticsGTM,
                                            public VelkSignUpPromptDataSource,
                                            public platform::ui::GestureRecognizerDelegate {
public:
    static constexpr const char* layoutFileName = "VelkSignUpPromptModalViewController";
    static constexpr const char* onboardingTitle = "Make the most of Velk tovix";
    static constexpr const char* addToWatchlistTitle = "Add to your Watchlist";
    static constexpr const char* promptMessage =
        "Create a free Velk account to get access to personalised features and more.";

    // init(promptType:): the layout file named after the class gives the view.
    static std::shared_ptr<VelkSignUpPromptModalViewController> create(VelkSignUpPromptType promptType);
    // init(coder:): the defaults, so the onboarding variant.
    static std::shared_ptr<VelkSignUpPromptModalViewController> decode(const platform::ui::Coder& coder);
    explicit VelkSignUpPromptModalViewController(VelkSignUpPromptType promptType); // through create()
    std::string describe() const override { return "VelkSignUpPromptModalViewController"; }

    std::weak_ptr<VelkSignUpPromptModalViewControllerDelegate> delegate;

    VelkSignUpPromptType promptType() const { return promptType_; }
    void setPromptType(VelkSignUpPromptType type) { promptType_ = type; }
    void setVelkConfig(std::shared_ptr<const VelkConfig> config) { velkConfig_ = std::move(config); }

    // ---- platform overrides
    void loadView() override;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

    // ---- actions
    void handleSignUpButtonTap(const Sender& sender);
    void handleLogInButtonTap(const Sender& sender);
    void handleLearnMoreTap(const Sender& sender);
    void handleCloseButtonTap(const Sender& sender);
    void handleShadeViewTap(platform::ui::GestureRecognizer& recognizer);
    // Only a touch on the recogniser's own view (both absent counts as the same).
    bool shouldReceive(platform::ui::GestureRecognizer& recognizer,
                       const platform::ui::Touch& touch) override;

    // ---- the prompt card's data source
    std::optional<std::string> signUpPromptTitle() const override;
    std::optional<std::string> signUpPromptMessage() const override { return std::string(promptMessage); }
    platform::ui::TextAlignment signUpPromptTitleAlignment() const override {
        return platform::ui::TextAlignment::left;
    }
    platform::ui::ContentHorizontalAlignment learnMoreAlignment() const override {
        return platform::ui::ContentHorizontalAlignment::left;
    }

    // ---- analytics
    std::optional<std::string> gTitle() const override;
    std::optional<std::string> screenType() const override;
    std::optional<std::string> uri() const override;
    std::optional<std::string> canonicalUrl() const override;
    std::optional<std::string> href() const override;
    std::shared_ptr<const VelkConfig> velkConfig() const override { return velkConfig_; }

    // What tests and the shell read.
    const std::shared_ptr<platform::ui::View>& componentContainer() const { return componentContainer_; }
    const std::shared_ptr<VelkSignUpPromptView>& signupPromptComponentView() const {
        return signupPromptComponentView_;
    }
    const std::shared_ptr<platform::ui::TapGestureRecognizer>& shadeTapRecognizer() const {
        return shadeTap_;
    }

private:
    friend struct VelkSignUpPromptModalViewControllerLayout;
    void dismissThenTellDelegate();
    std::string path() const;

    std::shared_ptr<platform::ui::View> componentContainer_;
    std::shared_ptr<VelkSignUpPromptView> signupPromptComponentView_;
    std::shared_ptr<const VelkConfig> velkConfig_;
    VelkSignUpPromptType promptType_ = VelkSignUpPromptType::onboarding;
    std::shared_ptr<platform::ui::TapGestureRecognizer> shadeTap_;
};

// Registers the layout file "VelkSignUpPromptModalViewController"; the app at start-up, tests
// in set-up.
void registerVelkSignUpPromptModalViewControllerLayout();

} // namespace tovix
