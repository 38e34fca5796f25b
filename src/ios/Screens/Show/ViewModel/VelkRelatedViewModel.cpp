/*
 * Builds the related-shows rail for a show page from a page show and a list of related shows. The
 * constructor turns the list into sections once, and later reads return that stored result until
 * setSections replaces it. Card answers start from an index path: the status badge looks up the
 * item behind it, while the analytics referrer uses only its row and the page show. The static
 * module context is kept apart from any instance, so the page can build the same string for its
 * impressions.
 */
#include "src/ios/Screens/Show/ViewModel/VelkRelatedViewModel.hpp"

#include "platform/core/RawValue.hpp"
#include "platform/ui/MainThread.hpp"
#include "src/ios/Components/AggregationlLayout/VelkAggregationCardViewDataSource.hpp"

namespace tovix {

std::string VelkRelatedViewModel::moreLikeThisModuleContext(const std::optional<restkit::Show>& show) {
    std::string context = "tovix://show/";
    if (show)
        context += show->showTitle().value_or("");
    return context;
}

std::shared_ptr<VelkRelatedViewModel>
VelkRelatedViewModel::create(std::optional<restkit::Show> show,
                             std::optional<std::vector<restkit::Show>> relatedShowItems,
                             std::shared_ptr<const VelkConfig> velkConfig) {
    return std::make_shared<VelkRelatedViewModel>(std::move(show), std::move(relatedShowItems),
                                                  std::move(velkConfig));
}

const std::shared_ptr<VelkRelatedViewModel>& VelkRelatedViewModel::empty() {
    // The local static is built on the first call, so that call must come from the main thread,
    // which the constructor requires. Callers share this one mutable object, and a setSections
    // through one of them shows for the others.
    static const std::shared_ptr<VelkRelatedViewModel> shared =
        create(std::nullopt, std::nullopt, VelkConfig::shared());
    return shared;
}

VelkRelatedViewModel::VelkRelatedViewModel(std::optional<restkit::Show> show,
                                           std::optional<std::vector<restkit::Show>> relatedShowItems,
                                           std::shared_ptr<const VelkConfig> velkConfig)
    : show_(std::move(show)), relatedShowItems_(std::move(relatedShowItems)),
      velkConfig_(velkConfig ? std::move(velkConfig) : VelkConfig::shared()) {
    platform::ui::requireMainThread("VelkRelatedViewModel", "init");
    // Reads the member, since the parameter has already been moved from and no longer holds the
    // list.
    if (relatedShowItems_)
        sections_ = configureSections(relatedShowItems_);
}

std::vector<AggregationViewSection>
VelkRelatedViewModel::configureSections(const std::optional<std::vector<restkit::Show>>& model) {
    // A missing list and an empty one both give no sections, which is what makes isEmpty() true.
    if (!model || model->empty())
        return {};
    std::vector<restkit::MixedItem> items;
    items.reserve(model->size());
    // Each item owns its own Show made from the list's element, so the sections hold no pointers
    // into the vector passed in.
    for (const auto& show : *model)
        items.push_back(std::make_shared<const restkit::Show>(show));
    return {AggregationViewSection::itemsOnlyCollection(std::move(items))};
}

std::optional<analytics::LinkReferrer> VelkRelatedViewModel::linkReferrer(const IndexPath& indexPath) const {
    // Only the row varies between cards; the section is ignored because the whole rail is one
    // section. The third card reports position 2.
    return analytics::LinkReferrer(
        analytics::MediaType::Collection, moreLikeThisId, analytics::ContentSource::tovix,
        static_cast<std::int64_t>(indexPath.row()), moreLikeThisLabel, std::string(moreLikeThisId),
        moreLikeThisModuleContext(show_), std::nullopt, std::nullopt, moreLikeThisListPosition, std::nullopt);
}

std::optional<VelkStatusTheme> VelkRelatedViewModel::cardViewStatusTheme(const IndexPath& indexPath) const {
    auto item = aggregationItem(indexPath);
    // No badge for an index path without an item, nor for an item that carries no status.
    if (!item)
        return std::nullopt;
    auto status = item->status();
    if (!status)
        return std::nullopt;
    return VelkStatusTheme::from(platform::rawValue(status->theme), status->title,
                                 plume::PlumeTextStyleName::statusLabelSmall);
}

std::shared_ptr<VelkCardViewDataSource>
VelkRelatedViewModel::cardViewDataSource(const IndexPath& indexPath) const {
    return std::make_shared<VelkAggregationCardViewDataSource>(indexPath, sharedViewModel(),
                                                               VelkConfig::shared());
}

} // namespace tovix
