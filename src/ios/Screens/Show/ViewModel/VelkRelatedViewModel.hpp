#pragma once
// The show page's More Like This rail: one rail of cards, one per related show in the order the
// catalogue gave them. A rails view model, so the engine's defaults (card counts, item look-up,
// card links, sizes) apply; it answers its own sections, card model, status badge, title style
// and analytics referrer. Its sections are built once when it is made; the page's view model
// replaces the whole object when new related shows arrive. Main thread only (a debug
// build stops a rail made elsewhere).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analytics/src/Core/LinkReferrer.hpp"
#include "restkit/src/tovix/Show/Show.hpp"
#include "src/ios/Components/AggregationlLayout/VelkAggregationViewModelProvider.hpp"
#include "src/shared/Core/VelkConfig.hpp"

namespace tovix {

class VelkRelatedViewModel : public VelkAggregationViewModelProvider {
public:
    // The rail's analytics identity, shared with the page's impression context.
    static constexpr const char* moreLikeThisId = "more-like-this";
    static constexpr const char* moreLikeThisLabel = "More Like This";
    static constexpr std::int64_t moreLikeThisListPosition = 2;
    // "tovix://show/" and the page show's title (nothing after the slash without one).
    static std::string moreLikeThisModuleContext(const std::optional<restkit::Show>& show);

    // A null configuration means VelkConfig::shared().
    static std::shared_ptr<VelkRelatedViewModel>
    create(std::optional<restkit::Show> show, std::optional<std::vector<restkit::Show>> relatedShowItems,
           std::shared_ptr<const VelkConfig> velkConfig = nullptr);
    // One rail without a show and without related shows, made on first use; no sections.
    static const std::shared_ptr<VelkRelatedViewModel>& empty();

    VelkRelatedViewModel(std::optional<restkit::Show> show,
                         std::optional<std::vector<restkit::Show>> relatedShowItems,
                         std::shared_ptr<const VelkConfig> velkConfig);
    ~VelkRelatedViewModel() override = default;

    const std::optional<restkit::Show>& show() const { return show_; }
    const std::optional<std::vector<restkit::Show>>& relatedShowItems() const { return relatedShowItems_; }

    // One items-only section of every show, in order, when the list has any; none otherwise.
    static std::vector<AggregationViewSection>
    configureSections(const std::optional<std::vector<restkit::Show>>& model);
    // The rails engine's section building stays reachable beside it.
    using VelkAggregationViewModelProvider::configureSections;
    virtual bool isEmpty() const { return sections().empty(); }

    const std::vector<AggregationViewSection>& sections() const override { return sections_; }
    void setSections(std::vector<AggregationViewSection> sections) override {
        sections_ = std::move(sections);
    }
    std::vector<restkit::SavedData> sortedLiveStreamSavedData() const override {
        return sortedLiveStreamSavedData_;
    }
    void setSortedLiveStreamSavedData(std::vector<restkit::SavedData> data) {
        sortedLiveStreamSavedData_ = std::move(data);
    }
    // Always none.
    std::shared_ptr<const VelkAggregationModelProvider> aggModel() const override { return nullptr; }
    std::shared_ptr<const VelkConfig> velkConfig() const override { return velkConfig_; }
    // True for any section number.
    bool isAggregationCell(std::size_t section) const override { return (void)section, true; }
    // Always present: the rail's identity with the card's row as its position.
    std::optional<analytics::LinkReferrer> linkReferrer(const IndexPath& indexPath) const override;
    std::optional<VelkStatusTheme> cardViewStatusTheme(const IndexPath& indexPath) const override;
    plume::PlumeTextStyleName cardViewPrimaryTextStyleName() const override {
        return plume::PlumeTextStyleName::bodyCardBold;
    }
    std::shared_ptr<VelkCardViewDataSource> cardViewDataSource(const IndexPath& indexPath) const override;

private:
    std::optional<restkit::Show> show_;
    std::optional<std::vector<restkit::Show>> relatedShowItems_;
    std::shared_ptr<const VelkConfig> velkConfig_;
    std::vector<AggregationViewSection> sections_;
    std::vector<restkit::SavedData> sortedLiveStreamSavedData_;
};

} // namespace tovix
