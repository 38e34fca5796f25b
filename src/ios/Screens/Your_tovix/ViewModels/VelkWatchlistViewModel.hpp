#pragma once
// The watchlist tab: one block of cards, one per saved programme, and the flag that asks for
// the empty-watchlist panel when there is none. `empty()` is the controller's placeholder: no
// sections, no panel. Made once per load, unchanged afterwards. Main thread only.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/ios/Screens/Your_tovix/ViewModels/VelkWatchModel.hpp"
#include "src/ios/Screens/Your_tovix/ViewModels/VelkWatchViewModelProvider.hpp"

namespace tovix {

class VelkWatchlistViewModel final : public VelkWatchViewModelProvider,
                                     public virtual analytics::AnalyticsEmitter,
                                     public AnalyticsGTM {
public:
    static std::shared_ptr<VelkWatchlistViewModel> create(std::shared_ptr<const VelkWatchModel> model,
                                                          std::shared_ptr<const VelkConfig> velkConfig = VelkConfig::shared());
    // One shared placeholder: an empty model, no sections, no panel.
    static const std::shared_ptr<VelkWatchlistViewModel>& empty();

    const std::shared_ptr<const VelkWatchModel>& model() const { return model_; }

    // ---- rails view model
    const std::vector<AggregationViewSection>& sections() const override { return sections_; }
    void setSections(std::vector<AggregationViewSection> sections) override { sections_ = std::move(sections); }
    std::vector<restkit::SavedData> sortedLiveStreamSavedData() const override { return sortedLiveStreamSavedData_; }
    std::shared_ptr<const VelkAggregationModelProvider> aggModel() const override { return model_; }
    std::shared_ptr<const VelkConfig> velkConfig() const override { return velkConfig_; }
    using AnalyticsGTM::linkReferrer;
    using VelkAggregationViewModelProvider::linkReferrer;

    // ---- watch page
    std::shared_ptr<const AnalyticsGTM> analyticsGTM() const override;
    bool displayEmptyMessage() const override { return displayEmptyMessage_; }
    bool isBasicTitleCell(std::size_t) const override { return false; }
    std::string cellIdentifier(std::size_t section) const override { return aggregationTableCellIdentifier(section); }

    // ---- screen analytics
    std::optional<std::string> gTitle() const override { return screenType(); }
    std::optional<std::string> screenType() const override { return "Watchlist"; }
    std::optional<std::string> canonicalUrl() const override { return velkConfig_->analyticsBaseUri + "/your/watchlist"; }
    std::optional<std::string> uri() const override { return uriFormat(AnalyticsURISchemeType::app, "watchlist"); }
    std::optional<std::string> href() const override;

    struct Token {};
    VelkWatchlistViewModel(Token, std::shared_ptr<const VelkWatchModel> model, std::shared_ptr<const VelkConfig> velkConfig,
                           bool displayEmptyMessage);

private:
    const std::shared_ptr<const VelkWatchModel> model_;
    const std::shared_ptr<const VelkConfig> velkConfig_;
    const bool displayEmptyMessage_;
    std::vector<AggregationViewSection> sections_;
    std::vector<restkit::SavedData> sortedLiveStreamSavedData_;
};

} // namespace tovix
