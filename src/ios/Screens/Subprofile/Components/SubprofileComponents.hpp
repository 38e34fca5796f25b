#pragma once
// The shared parts of the sub-profile screens the who's-watching picker uses: the dimming
// colour of avatars, the account-holder consent notice, the underlined privacy link button
// and the privacy and support links. Main thread only (views).
#include <memory>
#include <string>

#include "design-components/src/common/PlumeTextStyledLabel.hpp"
#include "platform/ui/Color.hpp"
#include "src/ios/Components/VelkPaddedButton/VelkPaddedButton.hpp"
#include "src/shared/Routing/VelkLink.hpp"

namespace tovix {

namespace UIColor::Subprofile {
// #4D4A4A at alpha 0.6.
platform::ui::Color avatarDimmed();
} // namespace UIColor::Subprofile

inline constexpr const char* subprofilePrivacyNotice =
    "The Velk Account holder must ensure each profile holder agrees to the Velk Terms of Use, Velk Privacy "
    "Collection Statement and Velk Privacy Policy";

// A new consent notice on every call: unlimited lines, centred, utility style, white at 0.6.
std::shared_ptr<plume::PlumeTextStyledLabel> subprofilePrivacyLabel();

// A new underlined link-style button: utility heading style, the accent colour, no padding.
std::shared_ptr<VelkPaddedButton> initSubprofilePrivacyButton(const std::string& title);

// The privacy and support pages of the maker's site (its host is the deployment setting
// makerWebHost): "https://<host>/privacy" and "http://<host>/tovixsupport".
class SubprofilePrivacyLinkDataSource {
public:
    virtual ~SubprofilePrivacyLinkDataSource() = default;
    virtual VelkLink privacyLink() const;
    virtual VelkLink supportLink() const;
};

} // namespace tovix
