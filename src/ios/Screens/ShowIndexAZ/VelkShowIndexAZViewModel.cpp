/*
 * Turns a delivered index of shows into ordered table sections, and answers the table's and the
 * analytics' questions from them. create() parses the index once into sectionData_; the row and
 * heading lookups then go through section(), which checks the index, and link() adds the check of
 * the row. The analytics values depend on the selected list type instead: href() gives the
 * address, path() shortens it, and canonicalUrl() and uri() build on path(). Without a list type
 * all of these are absent, and so is the title.
 */
#include "src/ios/Screens/ShowIndexAZ/VelkShowIndexAZViewModel.hpp"

#include <algorithm>

#include "platform/core/Text.hpp"
#include "src/ios/Components/ProductAlertView/VelkProductAlertView.hpp"
#include "src/ios/Extensions/DurationFormatting.hpp"
#include "src/shared/Routing/VelkScreenType.hpp"

namespace tovix {

std::shared_ptr<VelkShowIndexAZViewModel>
VelkShowIndexAZViewModel::create(const std::optional<restkit::ShowsIndex>& model, std::shared_ptr<VelkConfig> velkConfig,
                                 std::optional<VelkShowIndexAZType> indexType) {
    // A null configuration is replaced by the shared one here, since the methods below use
    // velkConfig_ without testing it.
    auto vm = std::make_shared<VelkShowIndexAZViewModel>(Token{}, velkConfig ? std::move(velkConfig) : VelkConfig::shared(),
                                                         indexType);
    vm->parseModelToViewModelItems(model);
    return vm;
}

std::shared_ptr<VelkShowIndexAZViewModel> VelkShowIndexAZViewModel::emptyModel() {
    return create(std::nullopt, VelkConfig::shared(), std::nullopt);
}

VelkShowIndexAZViewModel::VelkShowIndexAZViewModel(Token, std::shared_ptr<VelkConfig> velkConfig,
                                                   std::optional<VelkShowIndexAZType> indexType)
    : selectedIndexType_(indexType), velkConfig_(std::move(velkConfig)) {}

void VelkShowIndexAZViewModel::parseModelToViewModelItems(const std::optional<restkit::ShowsIndex>& model) {
    // This return comes before the information row is added, so an index without groups leaves
    // even the audio-description list with no sections. Groups that all have empty names do get
    // past it, and that list then holds the information section alone.
    if (!model || model->groups.empty())
        return;
    struct Letter {
        std::string key; // composed, so equivalent spellings sort together
        Item item;
    };
    std::vector<Letter> letters;
    std::vector<Item> longNames;
    for (const auto& group : model->groups) {
        Item item{group.groupingName, {}};
        // A group whose shows all lack a deep link still becomes a section, with zero rows.
        for (const auto& show : group.shows)
            if (auto href = show.deeplinkHref())
                item.links.push_back(VelkLink(*href, std::nullopt, show.title()));
        const auto characters = platform::graphemeCount(item.sectionName);
        // Graphemes are counted, not bytes, so an accented letter of several code points still
        // belongs with the letters. The sort key is composed before the item is moved, as a braced
        // list is evaluated from left to right. Groups delivered as "B", "0-9", "A" end up as "A",
        // "B", "0-9".
        if (characters == 1)
            letters.push_back({platform::canonicallyComposed(item.sectionName), std::move(item)});
        else if (characters > 1)
            longNames.push_back(std::move(item));
    }
    // UTF-8 byte order is code point order.
    std::stable_sort(letters.begin(), letters.end(), [](const Letter& a, const Letter& b) { return a.key < b.key; });
    // Added before the letters, this becomes section 0, and the delivered groups of the
    // audio-description list start at section 1.
    if (selectedIndexType_ == VelkShowIndexAZType::audioDescriptions)
        sectionData_.push_back({"", {VelkLink("")}});
    for (auto& letter : letters)
        sectionData_.push_back(std::move(letter.item));
    for (auto& item : longNames)
        sectionData_.push_back(std::move(item));
}

const VelkShowIndexAZViewModel::Item* VelkShowIndexAZViewModel::section(std::size_t index) const {
    // The pointer leads into sectionData_ and stays valid only while that vector is not changed,
    // which holds once create() has returned.
    return index < sectionData_.size() ? &sectionData_[index] : nullptr;
}

std::vector<std::string> VelkShowIndexAZViewModel::sectionNames() const {
    std::vector<std::string> names;
    names.reserve(sectionData_.size());
    for (const auto& item : sectionData_)
        names.push_back(item.sectionName);
    return names;
}

std::size_t VelkShowIndexAZViewModel::rowCount(std::size_t index) const {
    auto s = section(index);
    return s ? s->links.size() : 0;
}

std::string VelkShowIndexAZViewModel::sectionName(std::size_t index) const {
    auto s = section(index);
    return s ? platform::uppercased(s->sectionName) : std::string();
}

std::optional<VelkLink> VelkShowIndexAZViewModel::link(const platform::ui::IndexPath& indexPath) const {
    auto s = section(indexPath.section);
    if (!s || indexPath.item >= s->links.size())
        return std::nullopt;
    return s->links[indexPath.item];
}

std::string VelkShowIndexAZViewModel::titleName(const platform::ui::IndexPath& indexPath) const {
    auto l = link(indexPath);
    // A position out of range and a link without a title both end as the empty string.
    return l && l->title ? *l->title : std::string();
}

std::shared_ptr<VelkProductAlertDataSource> VelkShowIndexAZViewModel::productAlertDataSource() const {
    return VelkStandardProductAlertDataSource::create(productAlertModel_, VelkProductAlertTheme::default_);
}

bool VelkShowIndexAZViewModel::audioDescriptionFeaturesEnabled() const {
    return velkConfig_->audioDescriptionEnabled();
}

std::optional<std::string> VelkShowIndexAZViewModel::href() const {
    if (!selectedIndexType_)
        return std::nullopt;
    return VelkScreenType::showIndexAZ(*selectedIndexType_).toLink().path;
}

std::optional<std::string> VelkShowIndexAZViewModel::path() const {
    auto h = href();
    return h ? std::optional<std::string>(dropLeadingSlash(*h)) : std::nullopt;
}

std::optional<std::string> VelkShowIndexAZViewModel::gTitle() const {
    if (!selectedIndexType_)
        return std::nullopt;
    // There is no default case. allPrograms leaves the switch and gets the plain title, while
    // closedCaptions gives "Programs A-Z (Closed Captioned)".
    switch (*selectedIndexType_) {
    case VelkShowIndexAZType::closedCaptions:
        return std::string(titleText) + " (Closed Captioned)";
    case VelkShowIndexAZType::audioDescriptions:
        return std::string(titleText) + " (Audio Descriptions)";
    case VelkShowIndexAZType::allPrograms:
        break;
    }
    return std::string(titleText);
}

std::optional<std::string> VelkShowIndexAZViewModel::canonicalUrl() const {
    auto p = path();
    // The separating slash is added here, which is why path() removes the leading one first.
    return p ? std::optional<std::string>(velkConfig_->analyticsBaseUri + "/" + *p) : std::nullopt;
}

std::optional<std::string> VelkShowIndexAZViewModel::uri() const {
    auto p = path();
    if (!p)
        return std::nullopt;
    // p is this method's own copy, so href() and canonicalUrl() keep their slashes. A path "a/b/c"
    // is reported as "a-b-c".
    std::replace(p->begin(), p->end(), '/', '-');
    return uriFormat(AnalyticsURISchemeType::app, p);
}

} // namespace tovix
