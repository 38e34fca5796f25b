#pragma once
// The panel that asks a logged-out viewer to sign up or log in: title, message, an
// underlined "Learn more", "SIGN UP", "LOG IN" and, only with a close event, a close button.
// The screen supplies texts and sizes through VelkSignUpPromptDataSource (keeping the
// defaults it does not replace) and every tap as a target event; the view only lays out and
// styles. Made by create() from the layout file "VelkSignUpPromptView"
// (registerVelkSignUpPromptViewLayout()). configureView may run again: each event is
// registered once per (target, action), a new target replacing the old. Main thread only.
#include <memory>
#include <optional>
#include <string>

#include "design-components/src/common/PlumeTextStyledLabel.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Control.hpp"
#include "platform/ui/LayoutConstraint.hpp"
#include "platform/ui/View.hpp"
#include "src/ios/Protocols/TargetEvent.hpp"
#include "src/ios/Protocols/VelkThemeable.hpp"
#include "src/ios/Protocols/VelkUIConfigurable.hpp"
#include "src/shared/Routing/VelkLink.hpp"

namespace tovix {

class VelkSignUpPromptDataSource {
public:
    static constexpr const char* defaultTitle = "Log in or sign up for an Velk account";
    static constexpr const char* defaultMessage =
        "You\u2019ll now need an Velk account to access your watchlist on our mobile app.\n\n"
        "Creating an Velk account will allow you to sync your viewing progress across our mobile app and desktop.";
    static constexpr const char* learnMoreTitle = "Learn more";
    // The help-centre article on signing up or logging in, on the deployment's help-centre host.
    static constexpr const char* learnMorePath = "/articles/sign-up-or-log-in";

    virtual ~VelkSignUpPromptDataSource() = default;
    virtual std::optional<std::string> signUpPromptTitle() const { return std::string(defaultTitle); }
    virtual std::optional<std::string> signUpPromptMessage() const { return std::string(defaultMessage); }
    virtual platform::ui::TextAlignment signUpPromptTitleAlignment() const { return platform::ui::TextAlignment::center; }
    virtual platform::ui::TextAlignment signUpPromptMessageAlignment() const {
        return platform::ui::TextAlignment::justified;
    }
    virtual double signUpPromptButtonWidth() const { return 208; }
    // "https://<help-centre host>" and learnMorePath, titled "Learn more".
    virtual std::optional<VelkLink> learnMoreLink() const;
    virtual platform::ui::ContentHorizontalAlignment learnMoreAlignment() const {
        return platform::ui::ContentHorizontalAlignment::center;
    }
};

class VelkSignUpPromptView : public platform::ui::View, public VelkThemeable, public VelkUIConfigurable {
public:
    static constexpr const char* signUpTitle = "SIGN UP";
    static constexpr const char* logInTitle = "LOG IN";
    static constexpr const char* closeAccessibilityText = "close";

    // From the layout file; a missing file stops the program.
    static std::shared_ptr<VelkSignUpPromptView> create();
    VelkSignUpPromptView(); // the outlets absent; use create()
    const char* kindName() const override { return "VelkSignUpPromptView"; }

    // The one outlet a screen may read: which views it sizes is the layout file's choice.
    const std::shared_ptr<platform::ui::LayoutConstraint>& buttonWidthConstraint() const {
        return buttonWidthConstraint_;
    }

    void configureView(const VelkSignUpPromptDataSource& dataSource, const TargetEvent& signUpTargetEvent,
                       const TargetEvent& logInTargetEvent, const TargetEvent& learnMoreTargetEvent,
                       const std::optional<TargetEvent>& closeTargetEvent = std::nullopt);

private:
    friend struct VelkSignUpPromptViewLayout;
    void requireOutlets() const;
    void configureTitle(const VelkSignUpPromptDataSource& dataSource);
    void configureMessage(const VelkSignUpPromptDataSource& dataSource);
    void configureLearnMoreButton(const VelkSignUpPromptDataSource& dataSource, const TargetEvent& event);

    std::shared_ptr<plume::PlumeTextStyledLabel> titleLabel_;
    std::shared_ptr<plume::PlumeTextStyledLabel> messageLabel_;
    std::shared_ptr<platform::ui::Button> learnMoreButton_;
    std::shared_ptr<platform::ui::Button> signupButton_;
    std::shared_ptr<platform::ui::Button> loginButton_;
    std::shared_ptr<platform::ui::Button> closeButton_;
    std::shared_ptr<platform::ui::LayoutConstraint> buttonWidthConstraint_;
};

// Registers the layout file "VelkSignUpPromptView"; the app at start-up, tests in set-up.
void registerVelkSignUpPromptViewLayout();

} // namespace tovix
