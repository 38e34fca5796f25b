/*
 * Makes the small parts that sub-profile screens share: a dimming colour, the consent notice, the
 * underlined privacy button and the privacy and support links. The label and button come from free
 * functions that return a new view each time, so a caller can restyle its own without touching
 * another's.
 */
#include "src/ios/Screens/Subprofile/Components/SubprofileComponents.hpp"

#include "src/ios/Extensions/UIColorExtensions.hpp"
#include "src/shared/Core/VelkDeploymentSettings.hpp"

namespace tovix {

platform::ui::Color UIColor::Subprofile::avatarDimmed() {
    return UIColor::fromHexString("4D4A4A", 0.6);
}

std::shared_ptr<plume::PlumeTextStyledLabel> subprofilePrivacyLabel() {
    auto label = plume::PlumeTextStyledLabel::create();
    label->setNumberOfLines(0);
    label->setTextAlignment(platform::ui::TextAlignment::center);
    label->setPlumeTextStyleName(plume::PlumeTextStyleName::utility);
    label->setTextColor(platform::ui::Color::white().withAlphaComponent(0.6));
    label->setText(std::string(subprofilePrivacyNotice));
    return label;
}

std::shared_ptr<VelkPaddedButton> initSubprofilePrivacyButton(const std::string& title) {
    auto button = VelkPaddedButton::create(plume::PlumeTextStyleName::utilityHeading);
    button->setTitle(title, UIColor::tovixTovixAccent());
    button->setPaddingRule(VelkPaddedButton::PaddingRule::none());
    button->underlineButtonTitle(1, UIColor::tovixTovixAccent(), 2);
    return button;
}

// The host is read from the current deployment settings on each call. It must be a bare host name,
// since the scheme is put in front and the path, with its slash, behind.
VelkLink SubprofilePrivacyLinkDataSource::privacyLink() const {
    return VelkLink("https://" + VelkDeploymentSettings::current().makerWebHost + "/privacy");
}

VelkLink SubprofilePrivacyLinkDataSource::supportLink() const {
    return VelkLink("http://" + VelkDeploymentSettings::current().makerWebHost + "/tovixsupport");
}

} // namespace tovix
