#pragma once
// The viewing-history tab. With history: a clear row ("CLEAR VIEWING ACTIVITY", a basic title
// cell drawn as a right-aligned action) above one block of cards, one per watched video. Without
// it (`noViewingHistoryItems()`, a new instance per call): one centred row "Your Viewing History
// is empty". `empty()` is the controller's placeholder: no sections. The view model also clears
// the history on the user-data service for the account's current profile. Main thread only,
// except the clearing's completion (see removeViewingHistory).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/ios/Components/AggregationlLayout/VelkAggregationCoordinator.hpp"
#include "src/ios/Screens/Your_tovix/ViewModels/VelkWatchModel.hpp"
#include "src/ios/Screens/Your_tovix/ViewModels/VelkWatchViewModelProvider.hpp"
#include "src/shared/Core/VelkLocalStorage.hpp"
#include "src/shared/Protocols/VelkQuilloInteractable.hpp"

namespace tovix {

class VelkViewingHistoryViewModel final : public VelkWatchViewModelProvider,
                                          public virtual analytics::AnalyticsEmitter,
                                          public AnalyticsGTM {
public:
    using UserManagerProvider = std::function<std::shared_ptr<VelkAggregationUserManaging>()>;

    static constexpr const char* clearHistoryTitle = "Clear viewing activity";
    static constexpr const char* noViewingHistoryTitle = "Your Viewing History is empty";

    // The user manager defaults to the shared one.
    static std::shared_ptr<VelkViewingHistoryViewModel>
    create(std::shared_ptr<const VelkWatchModel> model, std::shared_ptr<const VelkConfig> velkConfig = VelkConfig::shared(),
           UserManagerProvider userManager = {});
    static const std::shared_ptr<VelkViewingHistoryViewModel>& empty();
    static std::shared_ptr<VelkViewingHistoryViewModel> noViewingHistoryItems();

    const std::shared_ptr<const VelkWatchModel>& model() const { return model_; }
    std::shared_ptr<VelkLocalStorage> localStorage = VelkLocalStorage::shared();

    bool isClearHistory(std::size_t section) const;
    // Clears the whole history and progress of the account's current profile (no sub-profile
    // is named). The completion runs on the facade's thread; without a user manager at once,
    // with userNotLoggedIn.
    void removeViewingHistory(VelkQuilloInteractable::Completion<bool> completion) const;

    // ---- rails view model
    const std::vector<AggregationViewSection>& sections() const override { return sections_; }
    void setSections(std::vector<AggregationViewSection> sections) override { sections_ = std::move(sections); }
    std::vector<restkit::SavedData> sortedLiveStreamSavedData() const override { return sortedLiveStreamSavedData_; }
    std::shared_ptr<const VelkAggregationModelProvider> aggModel() const override { return model_; }
    std::shared_ptr<const VelkConfig> velkConfig() const override { return velkConfig_; }
    std::int64_t visibleCards(std::size_t section) const override;
    using AnalyticsGTM::linkReferrer;
    using VelkAggregationViewModelProvider::linkReferrer;

    // ---- watch page
    std::shared_ptr<const AnalyticsGTM> analyticsGTM() const override;
    bool isBasicTitleCell(std::size_t section) const override;
    std::string cellIdentifier(std::size_t section) const override;
    std::optional<BasicCellMargins> attribStringMargin(std::size_t section) const override;
    std::optional<platform::ui::AttributedString>
    attribString(std::size_t section, platform::ui::ContentSizeCategory size) const override;
    std::string basicCellKey(std::size_t section) const override;

    // ---- screen analytics
    std::optional<std::string> gTitle() const override { return "Viewing History"; }
    std::optional<std::string> screenType() const override { return "Viewing_History"; }
    std::optional<std::string> canonicalUrl() const override { return velkConfig_->analyticsBaseUri + "/your/recent"; }
    std::optional<std::string> uri() const override { return uriFormat(AnalyticsURISchemeType::app, "recent"); }
    std::optional<std::string> href() const override;

    struct Token {};
    VelkViewingHistoryViewModel(Token, std::shared_ptr<const VelkWatchModel> model,
                                std::shared_ptr<const VelkConfig> velkConfig, UserManagerProvider userManager,
                                std::optional<std::string> title);

private:
    const std::shared_ptr<const VelkWatchModel> model_;
    const std::shared_ptr<const VelkConfig> velkConfig_;
    std::vector<AggregationViewSection> sections_;
    std::vector<restkit::SavedData> sortedLiveStreamSavedData_;
    const VelkLink clearHistoryItem_;
    const std::optional<std::string> title_;
    const UserManagerProvider userManager_;
};

} // namespace tovix
