/*
 * Builds the rows of the viewing-history tab and answers the table's questions about them.
 * Sections start in one of two ways: create() fills them from the model after construction, with
 * the clear heading first, while the constructor adds a single heading when given a title. The row
 * queries then recognise a section by comparing its heading with the stored clear link or title.
 * Clearing the history goes to the user-data service and leaves the sections here as they are.
 */
#include "src/ios/Screens/Your_tovix/ViewModels/VelkViewingHistoryViewModel.hpp"

#include "design-components/src/VelkFontLoader/PlumeTextProtocol.hpp"
#include "platform/core/Text.hpp"
#include "src/shared/Routing/VelkScreenType.hpp"

namespace tovix {

namespace {
std::shared_ptr<const VelkWatchModel> noItems() {
    return std::make_shared<VelkWatchModel>(std::vector<restkit::MixedItem>{});
}
} // namespace

VelkViewingHistoryViewModel::VelkViewingHistoryViewModel(Token, std::shared_ptr<const VelkWatchModel> model,
                                                         std::shared_ptr<const VelkConfig> velkConfig,
                                                         UserManagerProvider userManager,
                                                         std::optional<std::string> title)
    : model_(std::move(model)), velkConfig_(std::move(velkConfig)),
      clearHistoryItem_("", std::nullopt, platform::uppercased(clearHistoryTitle)), title_(std::move(title)),
      userManager_(std::move(userManager)) {
    // Tests the member, since the parameter has been moved from by now.
    if (title_)
        sections_.push_back(AggregationViewSection::heading(VelkLink("", std::nullopt, title_)));
}

std::shared_ptr<VelkViewingHistoryViewModel>
VelkViewingHistoryViewModel::create(std::shared_ptr<const VelkWatchModel> model,
                                    std::shared_ptr<const VelkConfig> velkConfig, UserManagerProvider userManager) {
    // A missing model counts as an empty one. The result still has the clear row and an items
    // section without items; the empty-history text needs noViewingHistoryItems() instead.
    if (!model)
        model = noItems();
    auto vm = std::make_shared<VelkViewingHistoryViewModel>(Token{}, model, std::move(velkConfig),
                                                            std::move(userManager), std::nullopt);
    vm->sections_ = vm->configureSections(*model, vm->clearHistoryItem_);
    return vm;
}

const std::shared_ptr<VelkViewingHistoryViewModel>& VelkViewingHistoryViewModel::empty() {
    // Made on first use and then shared by its callers, so a setSections on it would show for all
    // of them.
    static const auto instance =
        std::make_shared<VelkViewingHistoryViewModel>(Token{}, noItems(), VelkConfig::shared(), nullptr, std::nullopt);
    return instance;
}

std::shared_ptr<VelkViewingHistoryViewModel> VelkViewingHistoryViewModel::noViewingHistoryItems() {
    return std::make_shared<VelkViewingHistoryViewModel>(Token{}, noItems(), VelkConfig::shared(), nullptr,
                                                         std::string(noViewingHistoryTitle));
}

// Matches by link rather than by position, so the row is still found if setSections moves it. An
// index past the end is simply not the clear row.
bool VelkViewingHistoryViewModel::isClearHistory(std::size_t section) const {
    if (section >= sections_.size())
        return false;
    auto heading = sections_[section].asHeading();
    return heading && heading->link == clearHistoryItem_;
}

void VelkViewingHistoryViewModel::removeViewingHistory(VelkQuilloInteractable::Completion<bool> completion) const {
    // The provider is asked at each call, so it may give another manager later; without a provider
    // the shared one is used. A null manager ends in the same failure as a manager without a
    // quillo.
    auto manager = userManager_ ? userManager_() : VelkAggregationUserManaging::shared();
    auto quillo = manager ? manager->quillo() : nullptr;
    // Without a user manager nobody is signed in: say so, so that the caller's alert shows.
    if (!quillo) {
        completion(platform::Result<bool, VelkQuilloInteractError>::failure(VelkQuilloInteractError::userNotLoggedIn()));
        return;
    }
    quillo->clearAllVideoProgress(std::nullopt, std::move(completion));
}

// An items section counts its items, so 0 for an empty one; the clear row and the title row count
// 1. With neither, as in the empty() placeholder, the answer is 0.
std::int64_t VelkViewingHistoryViewModel::visibleCards(std::size_t section) const {
    if (section < sections_.size())
        if (auto items = sections_[section].asItemsOnlyCollection())
            return static_cast<std::int64_t>(items->items.size());
    if (isClearHistory(section))
        return 1;
    return title_ ? 1 : 0;
}

std::shared_ptr<const AnalyticsGTM> VelkViewingHistoryViewModel::analyticsGTM() const {
    // Casts to this class first, as it has both the rails view model and AnalyticsGTM among its
    // bases.
    return std::static_pointer_cast<const VelkViewingHistoryViewModel>(sharedViewModel());
}

bool VelkViewingHistoryViewModel::isBasicTitleCell(std::size_t section) const {
    return cellIdentifier(section) == VelkBasicTableCell::reuseIdentifier();
}

// The clear and title rows use the basic cell; the rest is the engine's choice. isBasicTitleCell
// relies on this answer, so the two cannot disagree.
std::string VelkViewingHistoryViewModel::cellIdentifier(std::size_t section) const {
    if (isClearHistory(section))
        return VelkBasicTableCell::reuseIdentifier();
    if (section < sections_.size())
        if (auto heading = sections_[section].asHeading(); heading && heading->link.title == title_)
            return VelkBasicTableCell::reuseIdentifier();
    return aggregationTableCellIdentifier(section);
}

std::optional<platform::ui::AttributedString>
VelkViewingHistoryViewModel::attribString(std::size_t section, platform::ui::ContentSizeCategory size) const {
    if (isClearHistory(section)) {
        if (!clearHistoryItem_.title)
            return std::nullopt;
        return plume::attributedString(*clearHistoryItem_.title, size, plume::PlumeTextStyleName::button,
                                       theme().accentColor(), std::nullopt, platform::ui::TextAlignment::right,
                                       platform::ui::LineBreakMode::byTruncatingTail);
    }
    // The section is not consulted: with a title, the constructor makes that row the only section.
    if (title_)
        return plume::attributedString(*title_, size, plume::PlumeTextStyleName::headlineXSmall,
                                       theme().secondaryTextColor(), std::nullopt, platform::ui::TextAlignment::center,
                                       platform::ui::LineBreakMode::byTruncatingTail);
    return std::nullopt;
}

std::string VelkViewingHistoryViewModel::basicCellKey(std::size_t section) const {
    return isClearHistory(section) ? "clear-viewing-activity" : "title";
}

std::optional<BasicCellMargins> VelkViewingHistoryViewModel::attribStringMargin(std::size_t section) const {
    if (!isClearHistory(section))
        return std::nullopt;
    // The second and fourth values follow the app margin: 16 would give {24, 16, 12, 16}.
    const float margin = velkConfig_->appMargin();
    return BasicCellMargins{24, margin, 12, margin};
}

std::optional<std::string> VelkViewingHistoryViewModel::href() const {
    return VelkScreenType::watchlist(VelkWatchListType::viewingHistory).toLink().path;
}

} // namespace tovix
