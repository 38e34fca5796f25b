#pragma once
// What the show page reports to its coordinator: a series picked, a link to follow, the
// watchlist button, share and buy. Called on the main queue; the only adopter is the show
// coordinator.
#include <memory>
#include <string>

#include "platform/ui/View.hpp"
#include "src/shared/Routing/VelkCoordinator.hpp"
#include "src/shared/Routing/VelkLink.hpp"
#include "src/shared/ViewModels/VelkShowShareInfo.hpp"

namespace tovix {

class VelkShowViewControllerDelegate : public VelkViewControllerDismissable {
public:
    // Path: the series href.
    virtual void didSelectSeries(const VelkLink& link) = 0;
    virtual void didSelectNavigationLink(const VelkLink& link) = 0;
    // Path: the show id in decimal; user info: the VelkWatchlistAction the button asks for.
    virtual void didSelectWatchlistAction(const VelkLink& link) = 0;
    // Path: the URL to share; user info: a boxed VelkShowShareInfo. The sheet is
    // anchored on sourceView.
    virtual void didSelectShareAction(const VelkLink& link,
                                      const std::shared_ptr<platform::ui::View>& sourceView) = 0;
    // Path: the store URL.
    virtual void didSelectBuyAction(const VelkLink& link) = 0;
};

} // namespace tovix
