/*
 * Joins the login prompt screen to the rest of the app. The maker installed at the bottom leads to
 * create(), which builds the screen and links the pair: the coordinator owns the screen and the
 * screen points back weakly. start() loads the background description, and the result passes
 * through acceptedDescription() on the main queue before the screen sees it. Taps return through
 * the delegate methods and end in an account page or a routed web link.
 */
#include "src/ios/Screens/LoginUplift/VelkLoginUpliftCoordinator.hpp"

#include "platform/dispatch/Dispatch.hpp"
#include "platform/ui/MainThread.hpp"
#include "src/shared/Core/VelkConfig.hpp"
#include "src/shared/Core/VelkLocalStorage.hpp"
#include "src/shared/Routing/VelkCoordinatorMakers.hpp"
#include "src/shared/Routing/VelkLink.hpp"

namespace tovix {

std::shared_ptr<VelkLoginUpliftCoordinator>
VelkLoginUpliftCoordinator::create(const VelkScreenType& screenType) {
    if (!screenType.is(VelkScreenType::Case::loginUplift))
        return nullptr;
    auto coordinator =
        std::make_shared<VelkLoginUpliftCoordinator>(screenType, VelkLoginUpliftViewController::create());
    coordinator->vc_->delegate = coordinator;
    return coordinator;
}

VelkLoginUpliftCoordinator::VelkLoginUpliftCoordinator(VelkScreenType screenType,
                                                       std::shared_ptr<VelkLoginUpliftViewController> vc)
    : aboutVelkAccountURL([] { return VelkConfig::ExternalURL::aboutVelkAccount(); }),
      privacyURL([] { return VelkConfig::ExternalURL::privacy(); }), screenType_(std::move(screenType)),
      vc_(std::move(vc)) {}

// Walks the path one "/"-separated segment at a time. "img/bg.jpg" gives "img" and then "bg.jpg"
// and passes; "/bg.jpg" starts with an empty segment and "a/../b" holds a ".." one, so both fail.
bool VelkLoginUpliftCoordinator::isPlainRelativePath(const std::string& path) {
    if (path.empty())
        return false;
    std::size_t start = 0;
    while (true) {
        const auto slash = path.find('/', start);
        const auto segment =
            path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        // An empty segment is a leading, trailing or doubled "/".
        if (segment.empty() || segment == "." || segment == "..")
            return false;
        // Reading bytes as unsigned keeps those from 0x80 up, as in UTF-8 names, from turning
        // negative where char is signed and failing the < 0x20 test. Refusing ":" is what rules
        // out a scheme.
        for (unsigned char c : segment)
            if (c < 0x20 || c == 0x7f || c == '?' || c == '#' || c == '\\' || c == ':')
                return false;
        if (slash == std::string::npos)
            return true;
        start = slash + 1;
    }
}

VelkLoginUpliftBackgroundImage
VelkLoginUpliftCoordinator::acceptedDescription(const std::optional<VelkLoginUpliftBackgroundImage>& loaded) {
    if (loaded && isPlainRelativePath(loaded->path))
        return *loaded;
    return VelkLoginUpliftBackgroundImage::fallback();
}

void VelkLoginUpliftCoordinator::start() {
    platform::ui::requireMainThread("VelkLoginUpliftCoordinator", "start");
    VelkLocalStorage::shared()->resetSingleSubprofileCheckPoint();
    auto url = VelkStaticContentManager::resourceURL(VelkStaticContentManager::JSONPath::upliftBackground);
    auto self = std::static_pointer_cast<VelkLoginUpliftCoordinator>(shared_from_this());
    // The closure is mutable because its captures would otherwise be const: std::move would then
    // copy the pointer and leave an owner behind on the delivery queue.
    VelkStaticContentManager::loadJSON<VelkLoginUpliftBackgroundImage>(
        url, [self](std::optional<VelkLoginUpliftBackgroundImage> loaded) mutable {
            // The coordinator moves on to the main queue, so its last owner lets go there.
            platform::dispatch::DispatchQueue::main()->async(
                [self = std::move(self), loaded = std::move(loaded)] {
                    const auto description = acceptedDescription(loaded);
                    self->vc_->setBackgroumdImage(VelkLoginUpliftViewController::BackgroundImage{
                        description.path, platform::ui::Size{static_cast<double>(description.width),
                                                             static_cast<double>(description.height)}});
                });
        });
}

void VelkLoginUpliftCoordinator::didTapLoginButton() {
    // Both the provider and its answer may be empty, and the tap then does nothing. The first
    // check matters because calling an empty std::function throws.
    if (auto pages = accountPages ? accountPages() : nullptr)
        pages->presentUserLogIn(viewController());
}

void VelkLoginUpliftCoordinator::didTapLearnVelkAccountButton() {
    openHelpPage(aboutVelkAccountURL ? aboutVelkAccountURL() : std::nullopt);
}

void VelkLoginUpliftCoordinator::didTapPrivacyButton() {
    openHelpPage(privacyURL ? privacyURL() : std::nullopt);
}

// Shared end of the two help taps: an absent address, from an empty function or an empty answer,
// means no navigation.
void VelkLoginUpliftCoordinator::openHelpPage(const std::optional<platform::Url>& url) {
    if (!url)
        return;
    performStandardNavigationRouting(VelkScreenType::webExternal(*url).toLink());
}

// Passes the report on with this coordinator in place of the controller, whose identity is
// ignored.
void VelkLoginUpliftCoordinator::didDismissViewController(
    const std::shared_ptr<platform::ui::ViewController>&) {
    if (auto d = delegate.lock())
        d->didRequestDismiss(shared_from_this());
}

void installLoginUpliftCoordinatorMaker() {
    VelkCoordinatorMakers::install(VelkScreenType::Case::loginUplift,
                                   [](const VelkScreenType& type) -> std::shared_ptr<VelkScreenCoordinator> {
                                       return VelkLoginUpliftCoordinator::create(type);
                                   });
}

} // namespace tovix
