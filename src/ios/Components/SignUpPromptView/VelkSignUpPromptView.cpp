/*
 * Loads a sign-up prompt from its layout file and fills it with what a data source offers. A view
 * is created first, which checks its outlets, and is then configured on the main thread with one
 * target event per button. Configuring hands the data source to separate steps for title, message
 * and learn-more button, and each of them hides its control when the data source has nothing for
 * it. Visibility is set in both directions on every pass, so configuring a view again does not
 * leave a control hidden or shown from the time before.
 */
#include "src/ios/Components/SignUpPromptView/VelkSignUpPromptView.hpp"

#include "design-components/src/common/Assests/PlumeImageAsset.hpp"
#include "platform/core/Fatal.hpp"
#include "platform/ui/MainThread.hpp"
#include "src/ios/Extensions/LayoutFileLoading.hpp"
#include "src/ios/Extensions/UIColorExtensions.hpp"
#include "src/ios/Extensions/UIFontExtensions.hpp"
#include "src/shared/Core/VelkDeploymentSettings.hpp"

namespace tovix {

namespace ui = platform::ui;
using plume::PlumeTextStyleName;

// Host and path are joined as they are, so the path has to bring its own leading slash. The host
// is read from the current deployment settings on every call.
std::optional<VelkLink> VelkSignUpPromptDataSource::learnMoreLink() const {
    return VelkLink::withTitle("https://" + VelkDeploymentSettings::current().helpCentreHost + learnMorePath,
                               std::string(learnMoreTitle));
}

VelkSignUpPromptView::VelkSignUpPromptView() : View(ui::Rect{0, 0, 0, 0}) {}

// The layout is looked up under the class's own name, so renaming the class means renaming the
// layout file too. Checking the outlets at once makes a broken layout show up here and not at the
// first use of a control.
std::shared_ptr<VelkSignUpPromptView> VelkSignUpPromptView::create() {
    auto view = loadView<VelkSignUpPromptView>(ui::simpleTypeName<VelkSignUpPromptView>(), nullptr);
    view->requireOutlets();
    return view;
}

// Pairs each outlet with its name so that the message can say which one is missing; the first in
// this order is reported. A new outlet needs its own entry here, or a null one would go unnoticed
// until it is used.
void VelkSignUpPromptView::requireOutlets() const {
    for (auto [bound, outlet] : {std::pair{static_cast<bool>(titleLabel_), "titleLabel"},
                                 std::pair{static_cast<bool>(messageLabel_), "messageLabel"},
                                 std::pair{static_cast<bool>(learnMoreButton_), "learnMoreButton"},
                                 std::pair{static_cast<bool>(signupButton_), "signupButton"},
                                 std::pair{static_cast<bool>(loginButton_), "loginButton"},
                                 std::pair{static_cast<bool>(closeButton_), "closeButton"},
                                 std::pair{static_cast<bool>(buttonWidthConstraint_), "buttonWidthConstraint"}})
        if (!bound)
            platform::fatal(std::string("The layout file 'VelkSignUpPromptView' left the outlet ") + outlet +
                            " unconnected.");
}

void VelkSignUpPromptView::configureView(const VelkSignUpPromptDataSource& dataSource,
                                         const TargetEvent& signUpTargetEvent, const TargetEvent& logInTargetEvent,
                                         const TargetEvent& learnMoreTargetEvent,
                                         const std::optional<TargetEvent>& closeTargetEvent) {
    // Comes before any control is touched. The outlets are checked again after it, because the
    // steps below dereference them all without a test of their own.
    ui::requireMainThread("VelkSignUpPromptView", "configureView");
    requireOutlets();
    signupButton_->setElementKey("sign-up");
    loginButton_->setElementKey("log-in");
    learnMoreButton_->setElementKey("learn-more");
    closeButton_->setElementKey("close");
    configureTitle(dataSource);
    configureMessage(dataSource);
    configureLearnMoreButton(dataSource, learnMoreTargetEvent);
    signupButton_->setBackgroundColor(UIColor::tovixTovixPrimary());
    configureButton(*signupButton_, ButtonItem(std::string(signUpTitle), std::nullopt, std::nullopt), signUpTargetEvent,
                    UIColor::tovixBlack());
    configureButton(*loginButton_, ButtonItem(std::string(logInTitle), std::nullopt, std::nullopt), logInTargetEvent,
                    theme().accentColor());
    buttonWidthConstraint_->setConstant(dataSource.signUpPromptButtonWidth());
    // The close button has an icon and no title, so the accessibility text is its only wording.
    // Without an event it is hidden, as a tap would have no target.
    if (closeTargetEvent) {
        configureButton(*closeButton_,
                        ButtonItem(std::nullopt, plume::PlumeImageAsset::Close::_24().name,
                                   std::string(closeAccessibilityText)),
                        *closeTargetEvent, std::nullopt, ui::Color::white());
        closeButton_->setHidden(false);
    } else {
        closeButton_->setHidden(true);
    }
}

void VelkSignUpPromptView::configureTitle(const VelkSignUpPromptDataSource& dataSource) {
    auto title = dataSource.signUpPromptTitle();
    // Without a title the label keeps its former text and alignment, which does not show because
    // it is hidden below.
    if (title) {
        tovixText(*titleLabel_, {*title, PlumeTextStyleName::headlineSmall, UIColor::tovixWhite()});
        titleLabel_->setTextAlignment(dataSource.signUpPromptTitleAlignment());
    }
    // The header trait is added to those already set, so others survive and a repeated call
    // changes nothing.
    titleLabel_->setAccessibilityTraits(titleLabel_->accessibilityTraits() | ui::AccessibilityTraits::header());
    titleLabel_->setHidden(!title);
}

void VelkSignUpPromptView::configureMessage(const VelkSignUpPromptDataSource& dataSource) {
    auto message = dataSource.signUpPromptMessage();
    if (message)
        tovixText(*messageLabel_, {*message, PlumeTextStyleName::bodyCard, UIColor::tovixWhite()});
    messageLabel_->setHidden(!message);
    messageLabel_->setTextAlignment(dataSource.signUpPromptMessageAlignment());
}

void VelkSignUpPromptView::configureLearnMoreButton(const VelkSignUpPromptDataSource& dataSource,
                                                    const TargetEvent& event) {
    // Only the link's presence counts: the caption is always the literal.
    if (dataSource.learnMoreLink()) {
        configureButton(*learnMoreButton_,
                        ButtonItem(std::string(VelkSignUpPromptDataSource::learnMoreTitle), std::nullopt, std::nullopt),
                        event, UIColor::tovixTovixPrimary(), std::nullopt, PlumeTextStyleName::bodyCard);
        // Has to follow configureButton, which sets the caption that is read here. The underline
        // covers it from 0 to its full length, and the changed text is then set back for the
        // normal state. If there is no attributed title, the button stays without an underline.
        if (auto title = learnMoreButton_->attributedTitle(ui::ControlState::normal())) {
            ui::TextAttributes underline;
            underline.underlineStyle = ui::UnderlineStyle::single;
            title->addAttributes(underline, ui::TextRange{0, title->length()});
            learnMoreButton_->setAttributedTitle(std::move(title), ui::ControlState::normal());
        }
        learnMoreButton_->setHidden(false);
    } else {
        learnMoreButton_->setHidden(true);
    }
    learnMoreButton_->setContentHorizontalAlignment(dataSource.learnMoreAlignment());
}

} // namespace tovix
