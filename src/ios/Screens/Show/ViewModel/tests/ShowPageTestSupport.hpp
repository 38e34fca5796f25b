/*
 * Stands in for the real show page in view-model tests: a suite assigns plain public fields and
 * the overrides hand them back to the view-model code that reads the page through its interface.
 * Nothing is cached in between, so a field changed after a model was built over the page shows at
 * that model's next read. Most overrides return the field as it is, while the title, the
 * unavailable text and the feature-extra look-up add a check of their own. The free helper at the
 * end builds a show around a given highlight video.
 */
#pragma once
// A show page view model of stored fields for the leaf view-model suites: the test sets the
// loaded show and the page's flags, and every member under test reads them through the base.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "src/ios/Screens/Show/ViewModel/VelkRelatedViewModel.hpp"
#include "src/ios/Screens/Show/ViewModel/VelkShowPageViewModelProvider.hpp"
#include "src/shared/ViewModels/tests/ShowModelsTestSupport.hpp"

namespace tovix::showvmtest {

class Page final : public VelkShowPageViewModelProvider {
public:
    // Sets the show alone. The other fields keep their defaults: portrait, compact width, and a
    // collapsible summary that starts collapsed.
    static std::shared_ptr<Page> with(std::optional<Show> loaded) {
        auto page = std::make_shared<Page>();
        page->show = std::move(loaded);
        return page;
    }

    std::optional<Show> show;
    std::shared_ptr<const VelkConfig> config = VelkConfig::shared();
    std::optional<analytics::LinkReferrer> referrer;
    bool regular = false;
    bool landscape = false;
    bool onWatchlist = false;
    bool collapsed = true;
    bool collapsible = true;
    std::optional<VelkStatusTheme> status;
    std::optional<Series> displayed;
    std::map<VelkShowSeriesType, RowViewModels> rows;
    RowViewModels featureExtras;
    std::shared_ptr<VelkRelatedViewModel> related = VelkRelatedViewModel::empty();
    std::shared_ptr<const VelkProgressValuesModel> progressModel;

    const std::optional<restkit::Show>& model() const override { return show; }
    std::shared_ptr<const VelkConfig> velkConfig() const override { return config; }
    std::optional<analytics::LinkReferrer> linkReferrer() const override { return referrer; }
    bool isRegularWidth() const override { return regular; }
    bool isLandscape() const override { return landscape; }
    bool isOnWatchlist() const override { return onWatchlist; }
    bool isSummaryCollapsed() const override { return collapsed; }
    bool isSummarySectionCollapsible() const override { return collapsible; }
    // An empty title counts as no title, so callers have one absent case to handle.
    std::optional<std::string> summaryShowTitle() const override {
        if (!show || !show->title() || show->title()->empty())
            return std::nullopt;
        return show->title();
    }
    std::optional<std::string> unavailableShowText() const override {
        return show ? show->unavailableMessage() : std::nullopt;
    }
    std::optional<VelkStatusTheme> statusTheme() const override { return status; }
    const std::optional<restkit::Series>& displayedSeries() const override { return displayed; }
    const std::map<VelkShowSeriesType, RowViewModels>& seriesViewModels() const override { return rows; }
    std::shared_ptr<VelkShowVideoItemViewModel> featureExtraViewModel(int index) const override {
        // The sign is tested before the cast, because -1 as a size_t would become a huge index.
        if (index < 0 || index >= static_cast<int>(featureExtras.size()))
            return nullptr;
        return featureExtras[static_cast<std::size_t>(index)];
    }
    const std::shared_ptr<VelkRelatedViewModel>& relatedViewModel() const override { return related; }
    const std::shared_ptr<const VelkProgressValuesModel>& videoProgressModel() const override {
        return progressModel;
    }
};

// A show whose highlight video is the given one.
inline Show showWithHighlight(std::optional<Video> highlight,
                              const std::function<void(Show::Fields&)>& edit = {}) {
    // The edit runs after the highlight is set, so it can still replace it. An empty std::function
    // is skipped because calling one throws.
    return show([&](Show::Fields& f) {
        f.highlightVideo = highlight;
        if (edit)
            edit(f);
    });
}

} // namespace tovix::showvmtest
