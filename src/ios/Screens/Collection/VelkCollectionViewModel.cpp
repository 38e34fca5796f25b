/*
 * Lays out one decoded collection as table sections and answers the table's and the analytics'
 * questions about it. The constructor takes the heading texts and button from the model, then
 * `create` fills the section list that the cell, item and heading lookups index into. Hero texts
 * come from the model's highlight item, not from a section, and the hero row is found by comparing
 * self links. The analytics addresses share one private path, so a collection without an id has
 * none.
 */
#include "src/ios/Screens/Collection/VelkCollectionViewModel.hpp"

#include "src/ios/Components/HeadingView/VelkStandardHeadingViewDataSource.hpp"
#include "src/ios/Screens/Aggregation/VelkAggregationModelProvider.hpp"

namespace tovix {

namespace {
const std::string kHeroCellIdentifier = std::string("VelkCollectionHeroCell") + "_Id";

// The pointer leads into the vector itself, so it holds only until the sections are replaced or
// changed. Past the end it is null, which callers read as "no such section".
const AggregationViewSection* sectionAt(const std::vector<AggregationViewSection>& sections, std::size_t section) {
    return section < sections.size() ? &sections[section] : nullptr;
}
} // namespace

// Leaves `sections_` empty for `create` to fill. A null configuration is replaced here, so
// `canonicalUrl` can use `velkConfig_` without a check.
VelkCollectionViewModel::VelkCollectionViewModel(Token, std::optional<restkit::MixedCollection> model,
                                                 std::shared_ptr<const VelkConfig> velkConfig)
    : model_(std::move(model)), velkConfig_(velkConfig ? std::move(velkConfig) : VelkConfig::shared()) {
    // The placeholder stops here, with no aggregation model and an absent heading. `create`
    // dereferences `aggModel_`, so it must pass a collection.
    if (!model_)
        return;
    aggModel_ = aggregationModel(*model_);
    std::optional<VelkLink> button;
    // The title alone decides whether there is a button. A titled link without an address still
    // gives one.
    if (const auto& link = model_->collectionLink; link && link->title && !link->title->empty())
        button = VelkLink(link->href, std::nullopt, link->title);
    // A missing description becomes the empty text, so a loaded heading has "" where the
    // placeholder has nothing.
    headingMeta_ = {model_->title, model_->description.value_or(""), std::move(button)};
}

std::shared_ptr<VelkCollectionViewModel> VelkCollectionViewModel::create(restkit::MixedCollection model,
                                                                         std::shared_ptr<const VelkConfig> velkConfig) {
    auto vm = std::make_shared<VelkCollectionViewModel>(Token{}, std::move(model), std::move(velkConfig));
    vm->sections_ = vm->configureSections(*vm->aggModel_);
    return vm;
}

const std::shared_ptr<VelkCollectionViewModel>& VelkCollectionViewModel::empty() {
    // Made on the first call and kept for the life of the process, so comparing pointers is enough
    // to recognise it.
    static const auto placeholder = std::make_shared<VelkCollectionViewModel>(Token{}, std::nullopt, nullptr);
    return placeholder;
}

std::vector<AggregationViewSection>
VelkCollectionViewModel::configureSections(const VelkAggregationModelProvider& model) const {
    const auto* page = dynamic_cast<const MixedCollectionAggregationModel*>(&model);
    if (!page)
        return {};
    const auto& collection = page->collection;
    std::vector<AggregationViewSection> sections;
    if (collection.banner)
        sections.push_back(AggregationViewSection::banner(*collection.banner));
    // Heading and items are added even when there are no items, so the shortest page has two
    // sections: heading 0, items 1. With a banner and a highlight item there are four, and the
    // hero is section 2.
    sections.push_back(AggregationViewSection::heading(VelkLink(headingSectionId_)));
    if (collection.highlightItem)
        sections.push_back(AggregationViewSection::item(collection.highlightItem));
    sections.push_back(AggregationViewSection::itemsOnlyCollection(collection.items()));
    return sections;
}

const restkit::CollectionItem* VelkCollectionViewModel::highlightItem() const {
    // Owned by `model_`; callers must not keep the pointer longer than the view model.
    return model_ && model_->highlightItem ? model_->highlightItem.get() : nullptr;
}

bool VelkCollectionViewModel::isHeroCell(std::size_t section) const {
    const auto* s = sectionAt(sections_, section);
    const auto* item = s ? s->asItem() : nullptr;
    // Banner, heading and items sections stop here, so a card in the items list is not taken for
    // the hero even if it has the same link.
    if (!item)
        return false;
    const auto* highlight = highlightItem();
    // Two absent links count as equal.
    return (item->item ? item->item->selfHref() : std::nullopt) ==
           (highlight ? highlight->selfHref() : std::nullopt);
}

std::string VelkCollectionViewModel::cellIdentifier(std::size_t section) const {
    return isHeroCell(section) ? kHeroCellIdentifier : aggregationTableCellIdentifier(section);
}

std::optional<std::string> VelkCollectionViewModel::heroImagePath() const {
    const auto* item = highlightItem();
    return item ? item->thumbnail() : std::nullopt;
}

std::optional<std::string> VelkCollectionViewModel::heroTitle() const {
    const auto* item = highlightItem();
    return item ? item->displayTitle() : std::nullopt;
}

std::optional<std::string> VelkCollectionViewModel::heroSubTitle() const {
    const auto* item = highlightItem();
    return item ? item->displaySubtitle() : std::nullopt;
}

std::optional<std::string> VelkCollectionViewModel::heroDescription() const {
    const auto* item = highlightItem();
    return item && isRegularWidth() ? item->description() : std::nullopt;
}

// In the items section the row picks the item, null past the end. A single-item section ignores
// the row, so row 7 of the hero section still gives the hero. Sections of other kinds have no
// item.
restkit::MixedItem VelkCollectionViewModel::aggregationItem(const IndexPath& indexPath) const {
    const auto* s = sectionAt(sections_, indexPath.section);
    if (!s)
        return nullptr;
    if (const auto* items = s->asItemsOnlyCollection())
        return indexPath.row() < items->items.size() ? items->items[indexPath.row()] : nullptr;
    if (const auto* item = s->asItem())
        return item->item;
    return nullptr;
}

std::shared_ptr<VelkHeadingViewDataSource> VelkCollectionViewModel::headingViewDataSource(std::size_t section) const {
    if (!isHeadingCell(section))
        return nullptr;
    auto source = std::make_shared<VelkStandardHeadingViewDataSource>(section, true, sharedViewModel());
    source->primaryTextStyleName = plume::PlumeTextStyleName::headlineXSmall;
    return source;
}

std::optional<std::string> VelkCollectionViewModel::headingViewTitle(std::size_t section) const {
    return isHeadingCell(section) ? headingMeta_.title : std::nullopt;
}

std::optional<std::string> VelkCollectionViewModel::headingViewDescriptionText(std::size_t section) const {
    return isHeadingCell(section) ? headingMeta_.descriptionText : std::nullopt;
}

std::optional<VelkLink> VelkCollectionViewModel::headingViewButtonLink(std::size_t section) const {
    return isHeadingCell(section) ? headingMeta_.buttonLink : std::nullopt;
}

bool VelkCollectionViewModel::headingViewIsVerticalLayout() const {
    return isAccessibilityCategory() || !isRegularWidth();
}

float VelkCollectionViewModel::headingViewBottomMargin(std::size_t) const { return isRegularWidth() ? 12 : 4; }

std::optional<std::string> VelkCollectionViewModel::path() const {
    auto identifier = id();
    if (!identifier)
        return std::nullopt;
    // `contentType` returns a fixed value in this final class, so it is dereferenced unchecked. Id
    // "402" gives "collection/402".
    return *contentType() + "/" + *identifier;
}

std::optional<std::string> VelkCollectionViewModel::canonicalUrl() const {
    auto p = path();
    if (!p)
        return std::nullopt;
    return velkConfig_->analyticsBaseUri + "/" + *p;
}

std::optional<std::string> VelkCollectionViewModel::uri() const {
    return uriFormat(AnalyticsURISchemeType::tovix, path());
}

} // namespace tovix
