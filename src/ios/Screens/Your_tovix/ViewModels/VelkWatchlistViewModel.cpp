/*
 * Makes the watchlist tab's view model: create() settles the empty flag from the model and then
 * fills the sections, while empty() gives a bare placeholder without either.
 */
#include "src/ios/Screens/Your_tovix/ViewModels/VelkWatchlistViewModel.hpp"

#include "src/shared/Routing/VelkLink.hpp"
#include "src/shared/Routing/VelkScreenType.hpp"

namespace tovix {

VelkWatchlistViewModel::VelkWatchlistViewModel(Token, std::shared_ptr<const VelkWatchModel> model,
                                               std::shared_ptr<const VelkConfig> velkConfig, bool displayEmptyMessage)
    : model_(std::move(model)), velkConfig_(std::move(velkConfig)), displayEmptyMessage_(displayEmptyMessage) {}

std::shared_ptr<VelkWatchlistViewModel> VelkWatchlistViewModel::create(std::shared_ptr<const VelkWatchModel> model,
                                                                       std::shared_ptr<const VelkConfig> velkConfig) {
    if (!model)
        model = std::make_shared<VelkWatchModel>(std::vector<restkit::MixedItem>{});
    // Decided once, here; a null model counts as empty and so also asks for the panel, unlike
    // empty(), which passes false.
    const bool none = model->items.empty();
    auto vm = std::make_shared<VelkWatchlistViewModel>(Token{}, model, std::move(velkConfig), none);
    // No heading is given, so the cards sit in section 0. An empty list still gets that section,
    // with 0 items.
    vm->sections_ = vm->configureSections(*model, std::nullopt);
    return vm;
}

const std::shared_ptr<VelkWatchlistViewModel>& VelkWatchlistViewModel::empty() {
    static const auto instance = std::make_shared<VelkWatchlistViewModel>(
        Token{}, std::make_shared<VelkWatchModel>(std::vector<restkit::MixedItem>{}), VelkConfig::shared(), false);
    return instance;
}

std::shared_ptr<const AnalyticsGTM> VelkWatchlistViewModel::analyticsGTM() const {
    // Cast to the concrete class, which then converts to its AnalyticsGTM base.
    return std::static_pointer_cast<const VelkWatchlistViewModel>(sharedViewModel());
}

std::optional<std::string> VelkWatchlistViewModel::href() const {
    return VelkScreenType::watchlist(VelkWatchListType::watchlist).toLink().path;
}

} // namespace tovix
