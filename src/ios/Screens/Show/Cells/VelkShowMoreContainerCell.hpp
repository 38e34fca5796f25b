#pragma once
// The more-like-this row of the show page: a heading over one horizontally scrolling row of
// programme cards. The controller is the rail's data source and delegate; the cell sizes the
// cards and the rail from base sizes grown with the viewer's text size (capped at 0.8 of the key
// window's width), lines the first card up with the heading and colours the row.
// Layout file "VelkShowMoreContainerCell" (registerVelkShowMoreContainerCellLayout()); the rail's
// card cells need the card view's layout file. Main thread only.
#include <memory>
#include <optional>
#include <string>

#include "design-components/src/common/PlumeTextStyledLabel.hpp"
#include "platform/ui/CollectionView.hpp"
#include "platform/ui/LayoutConstraint.hpp"
#include "platform/ui/TableView.hpp"
#include "src/ios/Protocols/VelkDeviceAccessible.hpp"
#include "src/ios/Protocols/VelkUIConfigurable.hpp"
#include "src/ios/Screens/Show/Cells/ShowCellSupport.hpp"

namespace tovix {

class VelkShowMoreContainerCell : public platform::ui::TableViewCell,
                                  public showcells::OwnThemeable,
                                  public VelkDeviceAccessible,
                                  public VelkUIConfigurable {
public:
    static constexpr double collectionViewHeight = 245;
    static constexpr double compactCardWidth = 140;
    static constexpr double regularCardWidth = 164;
    static constexpr double cardSpacing = 16;
    static constexpr double cardHeightInset = 5;

    // "VelkShowMoreContainerCell_Id".
    static const std::string& reuseIdentifier();
    explicit VelkShowMoreContainerCell(CellStyle style = CellStyle::default_,
                                       std::string reuseIdentifier = {});
    const char* kindName() const override { return "VelkShowMoreContainerCell"; }

    // Outlets.
    std::shared_ptr<plume::PlumeTextStyledLabel> primaryTitleLabel;
    std::shared_ptr<platform::ui::LayoutConstraint> primaryTitleLabelLeadingConstraint;
    std::shared_ptr<platform::ui::CollectionView> collectionView;
    std::shared_ptr<platform::ui::LayoutConstraint> collectionViewHeightConstraint;

    bool isRegularWidth = false;

    // The row's colour and the card registration; once per cell (from awakeFromNib).
    virtual void commonInit();
    void awakeFromNib() override;

    struct Value {
        VelkBrandTheme theme;
        bool isRegularWidth = false;
        std::optional<std::string> title;
    };
    // What the rail's collection is given.
    struct Events {
        std::weak_ptr<platform::ui::CollectionViewDataSource> dataSource;
        std::weak_ptr<platform::ui::CollectionViewDelegate> delegate;
    };
    void configure(const Value& value, const Events& events);
    void refreshTitle(const std::optional<std::string>& text);
    void refreshCollectionView(std::weak_ptr<platform::ui::CollectionViewDataSource> dataSource,
                               std::weak_ptr<platform::ui::CollectionViewDelegate> delegate);
    void refreshAccessibility();

private:
    bool commonInitDone_ = false;
};

void registerVelkShowMoreContainerCellLayout();

} // namespace tovix
