/*
 * Gathers result batches into one list per kind, settles the tab and state they lead to, and
 * answers the grids from those lists. `updateSearchResult` only changes fields, so a caller wraps
 * it in `update` when the screen should follow. Item counts, hits, links and the next page are
 * read through the current `searchType`, so a change of tab changes the answers without moving
 * data.
 */
#include "src/ios/Screens/Search/VelkAlgoliaSearchViewModel.hpp"

#include <limits>

#include "platform/core/Url.hpp"
#include "src/shared/Core/VelkConfig.hpp"

namespace tovix {

std::optional<SearchType> searchTypeFromRawValue(int rawValue) {
    if (rawValue == 0)
        return SearchType::program;
    if (rawValue == 1)
        return SearchType::episode;
    return std::nullopt;
}

std::string asTitle(SearchType type) { return type == SearchType::program ? "PROGRAMS" : "EPISODES"; }

void VelkAlgoliaSearchViewModel::update(bool fromTop,
                                        const std::function<void(VelkAlgoliaSearchViewModel&)>& write) {
    // Kept in a field because an inner update returns before publishing: an outer `false` with an
    // inner `true` publishes from the top.
    updateFromTop_ = updateFromTop_ || fromTop;
    ++updateDepth_;
    write(*this);
    if (--updateDepth_ > 0)
        return;
    const Sections shown{searchState, searchType, updateFromTop_};
    // Cleared before the send, which is synchronous: a subscriber that calls `update` again starts
    // with a fresh flag.
    updateFromTop_ = false;
    sections_.send(shown);
}

void VelkAlgoliaSearchViewModel::updateSearchResult(const std::vector<SearchResult>& searchResults,
                                                    bool resetResults) {
    if (resetResults) {
        categoryAndChannelResults_.clear();
        programResult_.clear();
        episodeResult_.clear();
        programPage_.reset();
        episodePage_.reset();
    }
    for (const auto& result : searchResults) {
        switch (result.kind) {
        case SearchResult::Kind::category:
            categoryAndChannelResults_.insert(categoryAndChannelResults_.end(), result.categories.begin(),
                                              result.categories.end());
            break;
        case SearchResult::Kind::program:
            programResult_.insert(programResult_.end(), result.models.begin(), result.models.end());
            // The page record is replaced while the hits are appended, so it describes the last
            // page received.
            programPage_ = result.page;
            break;
        case SearchResult::Kind::episode:
            episodeResult_.insert(episodeResult_.end(), result.models.begin(), result.models.end());
            episodePage_ = result.page;
            break;
        }
    }
    if (resetResults) {
        // Only a reset may move the tab; a further page leaves it alone. The `else` allows one
        // switch at most, so two empty lists do not flip it there and back.
        if (searchType == SearchType::program && programResult_.empty())
            searchType = SearchType::episode;
        else if (searchType == SearchType::episode && episodeResult_.empty())
            searchType = SearchType::program;
    }
    searchState = programResult_.empty() && episodeResult_.empty() ? VelkAlgoliaSearchState::empty
                                                                   : VelkAlgoliaSearchState::result;
}

std::optional<std::uint64_t> VelkAlgoliaSearchViewModel::nextPage() const {
    const auto& page = asPage();
    // At the maximum, adding one would wrap to 0 and pass the check below as a real page.
    if (!page || page->currentPage == std::numeric_limits<std::uint64_t>::max())
        return std::nullopt;
    const auto candidate = page->currentPage + 1;
    // Pages count from 0: with `totalPage` 3, page 1 leads to 2 and page 2 leads to none.
    return candidate < page->totalPage ? std::optional<std::uint64_t>(candidate) : std::nullopt;
}

std::size_t VelkAlgoliaSearchViewModel::numberOfItems(std::size_t section) const {
    if (searchType == SearchType::episode)
        return episodeResult_.size();
    // On the programme tab, section 0 is one cell for all the categories, or no cell without them.
    if (section == 0)
        return categoryAndChannelResults_.empty() ? 0 : 1;
    return programResult_.size();
}

std::string VelkAlgoliaSearchViewModel::cellIdentifier(const platform::ui::IndexPath& indexPath) const {
    return isCategoryResultIndexPath(indexPath) ? "VelkAlgoliaSearchCategoryCell_Id" : "VelkCardCollectionCell_Id";
}

const VelkAlgoliaSearchResult* VelkAlgoliaSearchViewModel::model(const platform::ui::IndexPath& indexPath) const {
    const auto& list = asResult();
    // The pointer goes into the list itself, so it holds only until the results next change.
    return indexPath.item < list.size() ? &list[indexPath.item] : nullptr;
}

std::optional<VelkLink> VelkAlgoliaSearchViewModel::link(const platform::ui::IndexPath& indexPath) const {
    const auto* hit = model(indexPath);
    if (!hit)
        return std::nullopt;
    auto url = platform::Url::parse(hit->canonicalURL);
    if (!url)
        return std::nullopt;
    VelkLink link(url->path());
    link.userInfo = platform::AnyValue::box(
        SearchUserInfo{indexPath, searchType == SearchType::program ? "Programs" : "Episodes"});
    return link;
}

std::string VelkAlgoliaSearchViewModel::canonicalUrl() const {
    return VelkConfig::shared()->analyticsBaseUri + "/search";
}

} // namespace tovix
