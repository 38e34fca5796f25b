/*
 * Lays out a channel page from the answers of one batch. The constructor only stores the inputs
 * and derives the rails model and title link; create then has the engine's builder make the
 * sections, which needs the finished object. The heading and address methods are computed on
 * demand from those sections and the channel id.
 */
#include "src/ios/Screens/Channel/VelkChannelViewModel.hpp"

#include "src/ios/Components/HeadingView/VelkStandardHeadingViewDataSource.hpp"
#include "src/ios/Screens/Aggregation/VelkAggregationModelProvider.hpp"

namespace tovix {

// inputs.model is copied because three initialisers read it. A null configuration falls back to
// the shared one.
VelkChannelViewModel::VelkChannelViewModel(Token, Inputs inputs, std::shared_ptr<const VelkConfig> velkConfig)
    : velkConfig_(velkConfig ? std::move(velkConfig) : VelkConfig::shared()), model_(inputs.model),
      aggModel_(aggregationModel(inputs.model)), channelId_(inputs.channelId),
      channelTitleLink_(VelkLink("", std::nullopt, inputs.model.title)),
      progressValuesModel_(inputs.continueWatchingModel), recommendationsModel_(std::move(inputs.recommendations)),
      recommendationModule_(std::move(inputs.recommendationModule)),
      watchlistCollection_(std::move(inputs.watchlistCollection)), isKidsSubProfile_(inputs.isKidsSubProfile) {}

std::shared_ptr<VelkChannelViewModel> VelkChannelViewModel::create(Inputs inputs,
                                                                   std::shared_ptr<const VelkConfig> velkConfig) {
    // Copied out first, since inputs is moved into the constructor on the next line and the alert
    // is not kept there.
    auto alert = inputs.productAlert;
    auto vm = std::make_shared<VelkChannelViewModel>(Token{}, std::move(inputs), std::move(velkConfig));
    // Continue watching and the watchlist are rails of a child's page only; the progress
    // model still feeds every card's progress bar.
    const auto continueWatching = vm->isKidsSubProfile_ ? vm->progressValuesModel_ : nullptr;
    const auto watchlistRail = vm->isKidsSubProfile_ ? vm->watchlistRailCollection() : std::nullopt;
    auto configured = vm->configureSections(*vm->aggModel_, alert, continueWatching, watchlistRail,
                                            vm->recommendationsModel_, vm->recommendationModule_, RecsRailType::normal);
    // The builder counts from its own first section, so the index is shifted by the sections
    // already present, before the new ones are appended. On a fresh view model that is 0, and an
    // index of 2 stays 2.
    if (configured.continueWatchingSectionIndex)
        vm->continueWatchingSectionIndex_ = *configured.continueWatchingSectionIndex + vm->sections_.size();
    vm->sections_.insert(vm->sections_.end(), configured.sections.begin(), configured.sections.end());
    return vm;
}

std::shared_ptr<VelkHeadingViewDataSource> VelkChannelViewModel::headingViewDataSource(std::size_t section) const {
    if (!isHeadingCell(section))
        return nullptr;
    return std::make_shared<VelkStandardHeadingViewDataSource>(section, false, sharedViewModel());
}

// None also when the heading's link carries no title.
std::optional<std::string> VelkChannelViewModel::headingViewTitle(std::size_t section) const {
    if (!isHeadingCell(section))
        return std::nullopt;
    auto link = headingLink(section);
    return link ? link->title : std::nullopt;
}

float VelkChannelViewModel::headingViewTopMargin(std::size_t section) const {
    return headingTopMarginAfterFeaturedRail(*this, section);
}

// The base address, a slash and the path: for the channel "tovix1" it ends in "/channel/tovix1".
std::optional<std::string> VelkChannelViewModel::canonicalUrl() const {
    return velkConfig_->analyticsBaseUri + "/" + path();
}

std::optional<std::string> VelkChannelViewModel::uri() const {
    return uriFormat(AnalyticsURISchemeType::tovix, path());
}

} // namespace tovix
