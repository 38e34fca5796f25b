/*
 * Turns the loaded home data into the sections, headings and analytics values that the rails
 * screen reads. The constructor stores the page and wraps it in aggModel_; create then adds the
 * progress and live stream data and has configureSections build the sections from them. The
 * heading methods look sections up by index, so their answers follow whatever sections_ holds at
 * the time. An instance made by the constructor alone, as empty does, has no sections.
 */
#include "src/ios/Screens/Home/VelkHomeViewModel.hpp"

#include "src/ios/Components/HeadingView/VelkStandardHeadingViewDataSource.hpp"
#include "src/ios/Extensions/DurationFormatting.hpp"
#include "src/ios/Screens/Aggregation/VelkAggregationModelProvider.hpp"
#include "src/shared/Routing/VelkLink.hpp"
#include "src/shared/Routing/VelkScreenType.hpp"

namespace tovix {

// A null config is replaced by the shared one, so canonicalUrl can dereference velkConfig_ without
// a check.
VelkHomeViewModel::VelkHomeViewModel(Token, std::optional<restkit::Category> model,
                                     std::shared_ptr<const VelkConfig> velkConfig,
                                     std::optional<restkit::MixedCollection> watchlistCollection,
                                     bool isUserInKidSegment)
    : model_(std::move(model)), velkConfig_(velkConfig ? std::move(velkConfig) : VelkConfig::shared()),
      watchlistCollection_(std::move(watchlistCollection)), isUserInKidSegment_(isUserInKidSegment) {
    // Without a page aggModel_ stays null, so callers of aggModel must expect null from the empty
    // instance.
    if (model_)
        aggModel_ = aggregationModel(*model_);
}

std::shared_ptr<VelkHomeViewModel>
VelkHomeViewModel::create(restkit::Category model, std::optional<restkit::ProductAlert> productAlert,
                          std::shared_ptr<const VelkProgressValuesModel> continueWatchingModel,
                          std::optional<restkit::MixedCollection> watchlistCollection,
                          std::optional<restkit::MixedCollection> recommendationsCollection,
                          std::optional<restkit::RecommendationModuleV3> recommendationModule,
                          std::shared_ptr<const VelkConfig> velkConfig,
                          std::vector<restkit::SavedData> sortedLiveStreamSavedData, bool isUserInKidSegment) {
    return create(Inputs{
        .model = std::move(model),
        .productAlert = std::move(productAlert),
        .continueWatchingModel = std::move(continueWatchingModel),
        .watchlistCollection = std::move(watchlistCollection),
        .recommendationsCollection = std::move(recommendationsCollection),
        .recommendationModule = std::move(recommendationModule),
        .velkConfig = std::move(velkConfig),
        .sortedLiveStreamSavedData = std::move(sortedLiveStreamSavedData),
        .isUserInKidSegment = isUserInKidSegment,
    });
}

std::shared_ptr<VelkHomeViewModel> VelkHomeViewModel::create(Inputs inputs) {
    auto vm = std::make_shared<VelkHomeViewModel>(Token{}, std::move(inputs.model), std::move(inputs.velkConfig),
                                                  std::move(inputs.watchlistCollection), inputs.isUserInKidSegment);
    // Stored before the sections are built, and passed on from the view model below, because the
    // move leaves the pointer in inputs null.
    vm->progressValuesModel_ = std::move(inputs.continueWatchingModel);
    vm->sortedLiveStreamSavedData_ = std::move(inputs.sortedLiveStreamSavedData);
    const auto railType = inputs.isUserInKidSegment ? RecsRailType::tumboSegment : RecsRailType::normal;
    const auto watchlistRail = vm->watchlistRailCollection();
    // Dereferencing aggModel_ holds here because Inputs carries a page that is not optional, so
    // the constructor has always made the model.
    auto configured = vm->configureSections(*vm->aggModel_, inputs.productAlert, vm->progressValuesModel_, watchlistRail,
                                            inputs.recommendationsCollection, inputs.recommendationModule, railType);
    vm->sections_ = std::move(configured.sections);
    // The index refers to the sections just stored; the two come from one result and must be
    // replaced together.
    vm->continueWatchingSectionIndex_ = configured.continueWatchingSectionIndex;
    return vm;
}

const std::shared_ptr<VelkHomeViewModel>& VelkHomeViewModel::empty() {
    // Built on the first call and then shared by all callers, so a change made through one pointer
    // is seen by every holder.
    static const auto instance =
        std::make_shared<VelkHomeViewModel>(Token{}, std::nullopt, VelkConfig::shared(), std::nullopt, false);
    return instance;
}

std::shared_ptr<VelkHeadingViewDataSource> VelkHomeViewModel::headingViewDataSource(std::size_t section) const {
    if (!isHeadingCell(section))
        return nullptr;
    return std::make_shared<VelkStandardHeadingViewDataSource>(section, false, sharedViewModel());
}

std::optional<std::string> VelkHomeViewModel::headingViewTitle(std::size_t section) const {
    if (!isHeadingCell(section))
        return std::nullopt;
    auto link = headingLink(section);
    return link && link->title ? *link->title : std::string();
}

float VelkHomeViewModel::headingViewTopMargin(std::size_t section) const {
    // Section 0 has no predecessor, and with an unsigned index 0 - 1 would wrap round to the
    // largest value. A heading in section 3 looks at section 2 and gets 16 if that one is
    // featured.
    if (section == 0)
        return 0;
    return collectionType(section - 1) == restkit::MixedCollectionType::featured ? 16 : 0;
}

std::optional<std::string> VelkHomeViewModel::href() const {
    return VelkScreenType::home().toLink().path;
}

std::optional<std::string> VelkHomeViewModel::uri() const {
    // Dropping the slash avoids a double one: a path of "/home" gives "category/home", not
    // "category//home".
    return uriFormat(AnalyticsURISchemeType::tovix, *contentType() + "/" + dropLeadingSlash(*href()));
}

} // namespace tovix
