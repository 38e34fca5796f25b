/*
 * Turns a loaded category into the sections the rails screen shows and answers its heading and
 * analytics questions. The factory stores the model, puts the title section first and appends what
 * the rails engine configures from that same model. The heading methods look at the sections as
 * they stand at the time of the call, so they follow later insertions and removals, while the
 * analytics addresses are all derived from the self href.
 */
#include "src/ios/Screens/Category/VelkCategoryViewModel.hpp"

#include "src/ios/Components/HeadingView/VelkStandardHeadingViewDataSource.hpp"
#include "src/ios/Extensions/DurationFormatting.hpp"
#include "src/ios/Screens/Aggregation/VelkAggregationModelProvider.hpp"

namespace tovix {

// The model is copied into model_, not moved, because the initializers after it still read it for
// the aggregation model and the title. A null config falls back to the shared one, since
// canonicalUrl dereferences velkConfig_ without a check.
VelkCategoryViewModel::VelkCategoryViewModel(Token, restkit::Category model,
                                             std::shared_ptr<const VelkConfig> velkConfig,
                                             std::optional<restkit::MixedCollection> recommendations,
                                             std::optional<restkit::RecommendationModuleV3> recommendationModule)
    : model_(model), aggModel_(aggregationModel(model)),
      velkConfig_(velkConfig ? std::move(velkConfig) : VelkConfig::shared()),
      categoryTitleLink_(VelkLink("", std::nullopt, model.title)), recommendationsModel_(std::move(recommendations)),
      recommendationModule_(std::move(recommendationModule)) {}

std::shared_ptr<VelkCategoryViewModel>
VelkCategoryViewModel::create(restkit::Category model, std::shared_ptr<const VelkConfig> velkConfig,
                              std::optional<restkit::MixedCollection> recommendations,
                              std::optional<restkit::RecommendationModuleV3> recommendationModule) {
    auto vm = std::make_shared<VelkCategoryViewModel>(Token{}, std::move(model), std::move(velkConfig),
                                                      std::move(recommendations), std::move(recommendationModule));
    // Added even when the title is empty, so the rails behind it keep the same positions either
    // way.
    vm->sections_.push_back(AggregationViewSection::heading(vm->categoryTitleLink_));
    auto configured = vm->configureSections(*vm->aggModel_, std::nullopt, nullptr, std::nullopt,
                                            vm->recommendationsModel_, vm->recommendationModule_, RecsRailType::normal);
    vm->sections_.insert(vm->sections_.end(), configured.sections.begin(), configured.sections.end());
    return vm;
}

std::shared_ptr<VelkHeadingViewDataSource> VelkCategoryViewModel::headingViewDataSource(std::size_t section) const {
    if (!isHeadingCell(section))
        return nullptr;
    // The title is searched for, not assumed at 0: with a product alert in front, section 0 is no
    // heading and the title is found at 1.
    std::optional<std::size_t> firstHeading;
    for (std::size_t s = 0; s < sections_.size() && !firstHeading; ++s)
        if (isHeadingCell(s))
            firstHeading = s;
    if (section == firstHeading) {
        auto link = headingLink(section);
        if (!link || !link->title || link->title->empty())
            return nullptr;
        return std::make_shared<VelkLargeTitleHeadingDatasource>(*link->title, theme(), VelkConfig::shared());
    }
    return std::make_shared<VelkStandardHeadingViewDataSource>(section, false, sharedViewModel());
}

std::optional<std::string> VelkCategoryViewModel::headingViewTitle(std::size_t section) const {
    if (!isHeadingCell(section))
        return std::nullopt;
    auto link = headingLink(section);
    return link ? link->title : std::nullopt;
}

float VelkCategoryViewModel::headingViewTopMargin(std::size_t section) const {
    return headingTopMarginAfterFeaturedRail(*this, section);
}

std::optional<std::string> VelkCategoryViewModel::path() const {
    auto self = href();
    if (!self)
        return std::nullopt;
    return dropLeadingSlash(*self);
}

std::optional<std::string> VelkCategoryViewModel::canonicalUrl() const {
    auto p = path();
    if (!p)
        return std::nullopt;
    // path() has already lost its leading slash, so this join puts in the only one between base
    // and path.
    return velkConfig_->analyticsBaseUri + "/" + *p;
}

std::optional<std::string> VelkCategoryViewModel::uri() const {
    return uriFormat(AnalyticsURISchemeType::tovix, path());
}

} // namespace tovix
