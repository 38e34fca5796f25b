#pragma once
// One delivered A–Z index as the table's sections: the single-character groups sorted by code
// point (after canonical composition, stable), then the longer names in delivered order; an
// empty name is dropped with its shows, a show without a deep link gives no row. The
// audio-description list starts with the section "" whose one row is the information row.
// Also the page's product alert with its collapsed state and the page's screen analytics.
//
// Sections are built once, at creation; later only the alert, its collapsed state and the
// list type (analytics only) change. Every lookup out of range is safe. Main thread only.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/IndexPath.hpp"
#include "restkit/src/tovix/ProductAlert/ProductAlert.hpp"
#include "restkit/src/tovix/Show/ShowsIndex.hpp"
#include "src/shared/Components/ProductAlert/VelkProductAlertDataSource.hpp"
#include "src/shared/Protocols/AnalyticsGTM.hpp"
#include "src/shared/Routing/VelkLink.hpp"
#include "src/shared/Routing/VelkShowIndexAZType.hpp"

namespace tovix {

class VelkShowIndexAZViewModel : public AnalyticsGTM {
public:
    static constexpr const char* screenTypeName = "Program_Index";
    static constexpr const char* titleText = "Programs A-Z";

    static std::shared_ptr<VelkShowIndexAZViewModel> create(const std::optional<restkit::ShowsIndex>& model,
                                                            std::shared_ptr<VelkConfig> velkConfig,
                                                            std::optional<VelkShowIndexAZType> indexType);
    // A new model on every read: no sections, no list type, the shared configuration.
    static std::shared_ptr<VelkShowIndexAZViewModel> emptyModel();

    std::size_t sections() const { return sectionData_.size(); }
    // The names as delivered, in section order (the table's index titles).
    std::vector<std::string> sectionNames() const;
    std::size_t rowCount(std::size_t section) const;
    // Upper-cased; "" out of range.
    std::string sectionName(std::size_t section) const;
    // The row's link title; "" without one.
    std::string titleName(const platform::ui::IndexPath& indexPath) const;
    std::optional<VelkLink> link(const platform::ui::IndexPath& indexPath) const;

    // A new data source per call; none without an alert.
    std::shared_ptr<VelkProductAlertDataSource> productAlertDataSource() const;
    void updateProductAlert(const restkit::ProductAlert& alert) { productAlertModel_ = alert; }
    bool isProductAlertCollapsed() const { return isProductAlertCollapsed_; }
    void toggleProductAlertCollapsedState() { isProductAlertCollapsed_ = !isProductAlertCollapsed_; }
    // The remote switch of the audio-description features. Named apart from the analytics
    // member audioDescriptionEnabled(), whose signature it would otherwise take.
    bool audioDescriptionFeaturesEnabled() const;

    std::optional<VelkShowIndexAZType> selectedIndexType() const { return selectedIndexType_; }
    void setSelectedIndexType(std::optional<VelkShowIndexAZType> type) { selectedIndexType_ = type; }

    // ---- AnalyticsGTM
    std::optional<std::string> gTitle() const override;
    std::optional<std::string> href() const override;
    std::optional<std::string> canonicalUrl() const override;
    std::optional<std::string> uri() const override;
    std::optional<std::string> screenType() const override { return std::string(screenTypeName); }
    std::shared_ptr<const VelkConfig> velkConfig() const override { return velkConfig_; }

    struct Token {};
    VelkShowIndexAZViewModel(Token, std::shared_ptr<VelkConfig> velkConfig, std::optional<VelkShowIndexAZType> indexType);

private:
    struct Item {
        std::string sectionName;
        std::vector<VelkLink> links;
    };
    void parseModelToViewModelItems(const std::optional<restkit::ShowsIndex>& model);
    const Item* section(std::size_t index) const;
    std::optional<std::string> path() const;

    std::vector<Item> sectionData_;
    bool isProductAlertCollapsed_ = true;
    std::optional<restkit::ProductAlert> productAlertModel_;
    std::optional<VelkShowIndexAZType> selectedIndexType_;
    std::shared_ptr<VelkConfig> velkConfig_;
};

} // namespace tovix
