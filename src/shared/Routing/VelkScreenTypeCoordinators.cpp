// The screen type's ties to its screen: preferred presentation and coordinator creation.
#include <array>

#include "platform/core/Fatal.hpp"
#include "platform/ui/Application.hpp"
#include "platform/ui/ApplicationDelegate.hpp"
#include "platform/ui/MainThread.hpp"
#include "platform/ui/Window.hpp"
#include "src/shared/Core/CategoryIDs.hpp"
#include "src/shared/Core/RecommendationsService.hpp"
#include "src/shared/Routing/VelkContinueWatchingScreen.hpp"
#include "src/shared/Routing/VelkCoordinator.hpp"
#include "src/shared/Routing/VelkCoordinatorMakers.hpp"
#include "src/shared/Routing/VelkMainMenuContainer.hpp"
#include "src/shared/Routing/VelkNavigationController.hpp"
#include "src/shared/Routing/VelkRootCoordinator.hpp"

namespace tovix {

namespace {
// One slot per screen case, indexed by the case's integer value, so the array grows with caseCount
// when a kind is added. The category maker stands apart because it also takes a recommendations
// service.
struct Makers {
    std::array<VelkCoordinatorMakers::Maker, VelkScreenType::caseCount> byCase;
    VelkCoordinatorMakers::CategoryMaker category;
};
Makers& makers() {
    // Built on the first call, so an install that runs during static initialisation still finds
    // the table ready.
    static Makers m;
    return m;
}

// The main menu shows the continue-watching list on top of its front view.
bool continueWatchingIsVisible() {
    auto window = platform::ui::Application::shared()->keyWindow();
    if (!window)
        return false;
    auto menu = std::dynamic_pointer_cast<VelkMainMenuContainer>(window->rootViewController());
    if (!menu)
        return false;
    auto nav = menu->navController();
    auto top = nav ? nav->topViewController() : nullptr;
    // Casting a null pointer gives null, so a menu without a navigation controller counts as not
    // showing the list.
    return std::dynamic_pointer_cast<VelkContinueWatchingScreen>(top) != nullptr;
}
} // namespace

void VelkCoordinatorMakers::install(VelkScreenType::Case screenCase, Maker maker) {
    makers().byCase[static_cast<int>(screenCase)] = std::move(maker);
}
void VelkCoordinatorMakers::installCategory(CategoryMaker maker) {
    makers().category = std::move(maker);
}
void VelkCoordinatorMakers::reset() {
    // Assigning a fresh table empties the slots; until makers are installed again,
    // instantiateCoordinator answers none for the cases.
    makers() = Makers{};
}
const VelkCoordinatorMakers::Maker& VelkCoordinatorMakers::maker(VelkScreenType::Case screenCase) {
    return makers().byCase[static_cast<int>(screenCase)];
}
const VelkCoordinatorMakers::CategoryMaker& VelkCoordinatorMakers::categoryMaker() {
    return makers().category;
}

std::optional<VelkRoutingPresentType> VelkScreenType::preferredPresentationMode() const {
    using Style = platform::ui::ModalPresentationStyle;
    switch (case_) {
    case Case::player:
    case Case::webExternal:
        return VelkRoutingPresentType::modal(Style::fullScreen);
    case Case::signUpPrompt:
        return VelkRoutingPresentType::modal(Style::overFullScreen);
    case Case::settings:
        return VelkRoutingPresentType::modal(Style::formSheet);
    case Case::show:
    case Case::search:
        // Only with the continue-watching list on top are these two pushed onto its navigation
        // stack; otherwise the caller's own mode stands.
        if (continueWatchingIsVisible())
            return VelkRoutingPresentType::navPush();
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

std::shared_ptr<VelkScreenCoordinator> VelkScreenType::instantiateCoordinator() const {
    platform::ui::requireMainThread("VelkScreenType", "instantiateCoordinator");
    // Category leaves before the table is read, so a maker put in with install() for this case is
    // not used here; installCategory is the one that counts.
    if (case_ == Case::category) {
        const auto& make = VelkCoordinatorMakers::categoryMaker();
        if (!make)
            return nullptr;
        // An id that matches no CategoryIDs value becomes unknown rather than a failure, so the
        // coordinator is still made. The unchecked asId() relies on a category carrying a
        // ScreenId.
        const auto category = platform::fromRawValue<CategoryIDs>(asId()->id).value_or(CategoryIDs::unknown);
        return make(*this, velkConfig()->recommendationService(category));
    }
    const auto& make = VelkCoordinatorMakers::maker(case_);
    return make ? make(*this) : nullptr;
}

std::shared_ptr<VelkRootCoordinator> appCoordinator() {
    // The coordinator is reached through the application delegate; a delegate that is no provider,
    // or none at all, gives null.
    auto provider = std::dynamic_pointer_cast<VelkRootCoordinatorProvider>(
        platform::ui::Application::shared()->delegate());
    return provider ? provider->coordinator() : nullptr;
}

} // namespace tovix
