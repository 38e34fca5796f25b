/*
 * Builds the page's sections from the loaded progress values and answers what a card asks by index
 * path. The factory first makes a heading-only object, then swaps in the sections computed from
 * its model. Both progress getters go through position(), which joins two sources: the item at the
 * index path gives the duration, and the model, asked with that item's house number, gives the
 * stored position.
 */
#include "src/ios/Screens/ContinueWatching/VelkContinueWatchingViewModel.hpp"

#include "src/ios/Components/HeadingView/VelkStandardHeadingViewDataSource.hpp"
#include "src/shared/Routing/VelkScreenType.hpp"

namespace tovix {

VelkContinueWatchingViewModel::VelkContinueWatchingViewModel(Token, std::shared_ptr<const VelkContinueWatchingModel> model,
                                                             std::shared_ptr<const VelkConfig> velkConfig)
    : model_(std::move(model)), headingLink_("", std::nullopt, std::string(headingTitle)),
      velkConfig_(std::move(velkConfig)) {
    sections_ = {AggregationViewSection::heading(headingLink_)};
}

std::shared_ptr<VelkContinueWatchingViewModel>
VelkContinueWatchingViewModel::create(std::shared_ptr<const VelkContinueWatchingModel> model,
                                      std::shared_ptr<const VelkConfig> velkConfig) {
    // The model is copied here, not moved, because the next step still reads it to build the
    // sections.
    auto vm = std::make_shared<VelkContinueWatchingViewModel>(Token{}, model, std::move(velkConfig));
    if (model)
        vm->sections_ = vm->configureSections(*model);
    return vm;
}

// Created on the first call and handed out by reference afterwards, so a caller can recognise the
// empty page by comparing pointers.
const std::shared_ptr<VelkContinueWatchingViewModel>& VelkContinueWatchingViewModel::empty() {
    static const auto instance = std::make_shared<VelkContinueWatchingViewModel>(Token{}, nullptr, VelkConfig::shared());
    return instance;
}

std::vector<AggregationViewSection>
VelkContinueWatchingViewModel::configureSections(const VelkAggregationModelProvider& model) const {
    std::vector<AggregationViewSection> list{AggregationViewSection::heading(headingLink_)};
    // A provider of another type fails the cast and leaves just the heading. The inner test asks
    // whether a list is present, not whether it has items, so an empty list still adds a section.
    if (auto continueWatching = dynamic_cast<const VelkContinueWatchingModel*>(&model))
        if (auto& items = continueWatching->progressValuesModels.aggregationItems())
            list.push_back(AggregationViewSection::itemsOnlyCollection(*items));
    return list;
}

std::optional<VelkContinueWatchingViewModel::Position>
VelkContinueWatchingViewModel::position(const IndexPath& indexPath) const {
    auto item = aggregationItem(indexPath);
    if (!item || !model_)
        return std::nullopt;
    auto progress = model_->progressValuesModels.progressTime(item->houseNumber());
    if (!progress || *progress == 0)
        return std::nullopt;
    // A zero duration must end here, since progressPercentage divides by it.
    auto duration = item->duration();
    if (!duration || *duration == 0)
        return std::nullopt;
    return Position{*progress, *duration};
}

std::optional<float> VelkContinueWatchingViewModel::progressPercentage(const IndexPath& indexPath) const {
    auto p = position(indexPath);
    if (!p)
        return std::nullopt;
    // Converting before the division keeps the fraction: 600 of 1,800 gives about 0.333, where
    // integer division would give 0. A position of 2,000 gives about 1.11.
    return static_cast<float>(p->progress) / static_cast<float>(p->duration);
}

std::optional<std::uint64_t> VelkContinueWatchingViewModel::progressSeconds(const IndexPath& indexPath) const {
    auto p = position(indexPath);
    return p ? std::optional<std::uint64_t>(p->progress) : std::nullopt;
}

std::optional<VelkLink> VelkContinueWatchingViewModel::cardLink(const IndexPath& indexPath) const {
    auto item = aggregationItem(indexPath);
    auto href = item ? item->deeplinkHref() : std::nullopt;
    if (!href)
        return std::nullopt;
    return VelkLink(*href + VelkScreenType::playerQueryString(true, std::nullopt));
}

std::shared_ptr<VelkHeadingViewDataSource> VelkContinueWatchingViewModel::headingViewDataSource(std::size_t section) const {
    if (!isHeadingCell(section))
        return nullptr;
    return std::make_shared<VelkStandardHeadingViewDataSource>(section, false, sharedViewModel());
}

std::optional<std::string> VelkContinueWatchingViewModel::headingViewTitle(std::size_t section) const {
    if (!isHeadingCell(section))
        return std::nullopt;
    auto link = headingLink(section);
    // A heading without a title gives an empty string, so an absent result is kept for sections
    // that are no heading.
    return link && link->title ? *link->title : std::string();
}

std::optional<std::string> VelkContinueWatchingViewModel::href() const {
    return VelkScreenType::continueWatching().toLink().path;
}

} // namespace tovix
