// The series title rows and the episode and extra rows of the show page.
#include <limits>

#include "src/ios/Screens/Show/ViewModel/VelkShowPageViewModelProvider.hpp"

namespace tovix {

std::optional<std::string>
VelkShowPageViewModelProvider::seriesInfoText(std::optional<VelkShowSeriesType>) const {
    return std::nullopt;
}

std::optional<VelkShowPopoverItem>
VelkShowPageViewModelProvider::videoItemsPopoverLinks(const VelkShowSectionType& sectionType,
                                                      std::optional<VelkShowSeriesType> seriesType) const {
    // Answered before the show is looked at, so this title needs neither a loaded show nor a
    // series type. It has no links, and therefore nothing to pick from.
    if (sectionType.is(VelkShowSectionType::Case::featureExtrasTitle))
        return VelkShowPopoverItem{"Extras", std::nullopt, std::nullopt, std::nullopt};
    const auto& show = model();
    if (!show || !seriesType || show->seriesList().empty())
        return std::nullopt;
    const auto& seriesList = show->seriesList();
    // The extras row carries only a title. That title comes from the show's selected series, not
    // from displayedSeries(), and falls back to "Extras".
    if (*seriesType == VelkShowSeriesType::extras) {
        const auto& selected = show->selectedSeries();
        std::string title = selected && selected->extrasTitle() ? *selected->extrasTitle() : "Extras";
        return VelkShowPopoverItem{std::move(title), std::nullopt, 0, std::nullopt};
    }
    std::vector<VelkLink> links;
    std::optional<platform::AnyValue> userInfo;
    // The referrer is boxed once and passed to each series link, so picking any series reports the
    // same origin.
    if (auto referrer = linkReferrer())
        userInfo = platform::AnyValue::box(*referrer);
    for (const auto& series : seriesList)
        if (auto href = series.selfHref())
            links.push_back(VelkLink::withTitleAndUserInfo(*href, series.title(), userInfo));
    // The displayed series is a separate object from the entries in the show's list, so it is
    // matched by id and not by address. The first match wins: with ids 10, 20 and 30 and 20
    // displayed, the match is at index 1.
    const auto& displayed = displayedSeries();
    std::ptrdiff_t selectedIndex = 0;
    const restkit::Series* selected = nullptr;
    if (displayed) {
        for (std::size_t i = 0; i < seriesList.size(); ++i)
            if (seriesList[i].seriesId() == displayed->seriesId()) {
                selected = &seriesList[i];
                selectedIndex = static_cast<std::ptrdiff_t>(i);
                break;
            }
    }
    // Without a match, or when the match has no subtitle, the title is "Series"; an unmatched
    // series also leaves the index at 0.
    std::string title = selected && selected->displaySubtitle() ? *selected->displaySubtitle() : "Series";
    return VelkShowPopoverItem{std::move(title), std::move(links), selectedIndex,
                               std::string("double tap to list available series")};
}

std::shared_ptr<VelkShowVideoItemViewModel>
VelkShowPageViewModelProvider::videoItemViewModel(const VelkShowSectionType& sectionType,
                                                  std::optional<VelkShowSeriesType> seriesType,
                                                  std::int64_t atIndex) const {
    switch (sectionType.kind()) {
    case VelkShowSectionType::Case::series: {
        // The argument picks the list, not the section's own payload.
        if (!seriesType)
            return nullptr;
        // The map is const, so find is used; a type without an entry gives null and adds no empty
        // list.
        const auto& lists = seriesViewModels();
        auto found = lists.find(*seriesType);
        // The sign is tested before the cast below, because a negative index would turn into a
        // huge unsigned one. A list of 3 rows accepts 0 to 2.
        if (found == lists.end() || atIndex < 0 || atIndex >= static_cast<std::int64_t>(found->second.size()))
            return nullptr;
        return found->second[static_cast<std::size_t>(atIndex)];
    }
    case VelkShowSectionType::Case::featureExtras:
        // The index is narrowed to int on the next step. Without the upper bound, 4294967296 would
        // become 0 with a 32-bit int and return the first extra. The look-up itself handles an
        // index past the last extra.
        if (atIndex < 0 || atIndex > std::numeric_limits<int>::max())
            return nullptr;
        return featureExtraViewModel(static_cast<int>(atIndex));
    // Other section kinds, title rows among them, have no video row behind them.
    default:
        return nullptr;
    }
}

} // namespace tovix
