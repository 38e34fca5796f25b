#pragma once
// The search screen's model: the state and result tab, the latest batch's category and channel,
// programme and episode results with the programme and episode page records, and what the
// result grids and the analytics ask of them. The results change only through
// `updateSearchResult`. A write meant for the screen goes through `update`, which publishes the
// sections once the whole write is done, so the screen redraws itself and nobody asks it to.
// Main thread only.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core-search/CoreSearchPage.hpp"
#include "platform/reactive/Subjects.hpp"
#include "platform/ui/IndexPath.hpp"
#include "src/shared/AlgoliaSearch/VelkAlgoliaSearchResult.hpp"
#include "src/shared/Routing/VelkLink.hpp"

namespace tovix {

enum class VelkAlgoliaSearchState { idle, result, empty, error, emptyWithFilter };

enum class SearchType : int { program = 0, episode = 1 };
std::optional<SearchType> searchTypeFromRawValue(int rawValue);
// "PROGRAMS", "EPISODES".
std::string asTitle(SearchType type);
inline constexpr SearchType allSearchTypes[] = {SearchType::program, SearchType::episode};

struct SearchResult {
    enum class Kind { category, program, episode };
    Kind kind;
    std::vector<VelkAlgoliaCategorySearchResult> categories;
    std::vector<VelkAlgoliaSearchResult> models;
    std::optional<coresearch::CoreSearchPage> page;

    static SearchResult category(std::vector<VelkAlgoliaCategorySearchResult> models) {
        return {Kind::category, std::move(models), {}, std::nullopt};
    }
    static SearchResult program(std::vector<VelkAlgoliaSearchResult> models,
                                std::optional<coresearch::CoreSearchPage> page) {
        return {Kind::program, {}, std::move(models), page};
    }
    static SearchResult episode(std::vector<VelkAlgoliaSearchResult> models,
                                std::optional<coresearch::CoreSearchPage> page) {
        return {Kind::episode, {}, std::move(models), page};
    }
};

class VelkAlgoliaSearchViewModel {
public:
    struct SearchUserInfo {
        platform::ui::IndexPath at;
        std::string moduleLabel;
        bool operator==(const SearchUserInfo&) const = default;
    };

    VelkAlgoliaSearchState searchState = VelkAlgoliaSearchState::idle;
    SearchType searchType = SearchType::program;

    // What the screen shows after a write: the state, the tab, and whether the grids go back to
    // their top (a new query's results, a cleared text) or keep their place (a further page).
    struct Sections {
        VelkAlgoliaSearchState state = VelkAlgoliaSearchState::idle;
        SearchType type = SearchType::program;
        bool fromTop = false;
        bool operator==(const Sections&) const = default;
    };
    // Runs `write` on the model, then publishes the sections once, after everything `write` did
    // (what must come before the redraw, such as the search event, goes inside it). An update
    // inside another publishes with the outer one (from the top if either asked).
    void update(bool fromTop, const std::function<void(VelkAlgoliaSearchViewModel&)>& write);
    // Each update's sections, delivered synchronously at its end; nothing at subscription.
    platform::reactive::Publisher<Sections, platform::reactive::Never> sections() const { return sections_; }

    // Reset empties the lists and pages first and afterwards may switch to the other tab when the
    // current one got nothing; the state becomes `empty` without programmes and episodes, else `result`.
    void updateSearchResult(const std::vector<SearchResult>& searchResults, bool resetResults);

    // The current tab's next page; none without a page record or past the last page.
    std::optional<std::uint64_t> nextPage() const;
    const std::vector<VelkAlgoliaCategorySearchResult>& categoryModels() const { return categoryAndChannelResults_; }
    bool isEmptyProgram() const { return programResult_.empty(); }
    bool isEmptyEpisode() const { return episodeResult_.empty(); }
    std::size_t numberOfSection() const { return searchType == SearchType::program ? 2 : 1; }
    std::size_t numberOfItems(std::size_t section) const;
    bool isCategoryResultIndexPath(const platform::ui::IndexPath& indexPath) const {
        return searchType == SearchType::program && indexPath.section == 0;
    }
    std::string cellIdentifier(const platform::ui::IndexPath& indexPath) const;
    // The current tab's hit at the item number (the section is not looked at).
    const VelkAlgoliaSearchResult* model(const platform::ui::IndexPath& indexPath) const;
    // The hit's canonical URL's path, with a SearchUserInfo ("Programs" or "Episodes").
    std::optional<VelkLink> link(const platform::ui::IndexPath& indexPath) const;

    // The screen's analytics description.
    static std::string screenType() { return "Search"; }
    static std::string contentType() { return "screen"; }
    static std::string href() { return "/search"; }
    std::string canonicalUrl() const;
    static std::string uri() { return "tovix://screen/search"; }

private:
    const std::vector<VelkAlgoliaSearchResult>& asResult() const {
        return searchType == SearchType::episode ? episodeResult_ : programResult_;
    }
    const std::optional<coresearch::CoreSearchPage>& asPage() const {
        return searchType == SearchType::episode ? episodePage_ : programPage_;
    }
    std::vector<VelkAlgoliaCategorySearchResult> categoryAndChannelResults_;
    std::vector<VelkAlgoliaSearchResult> programResult_;
    std::vector<VelkAlgoliaSearchResult> episodeResult_;
    std::optional<coresearch::CoreSearchPage> programPage_;
    std::optional<coresearch::CoreSearchPage> episodePage_;
    platform::reactive::PassthroughSubject<Sections> sections_;
    int updateDepth_ = 0;
    bool updateFromTop_ = false;
};

} // namespace tovix
