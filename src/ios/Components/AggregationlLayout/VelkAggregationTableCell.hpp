#pragma once
// A rail: one table row whose whole content is a collection view with a flow layout. The cell
// is set up once; each showing hands it its data source, section (the collection's tag),
// offset and data. Main thread only.
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/CollectionView.hpp"
#include "platform/ui/ConstraintMaker.hpp"
#include "platform/ui/ListDataSource.hpp"
#include "platform/ui/TableView.hpp"
#include "src/ios/Components/AggregationlLayout/VelkAggregationDimensions.hpp"

namespace tovix {

class VelkAggregationTableCell : public platform::ui::TableViewCell {
public:
    explicit VelkAggregationTableCell(CellStyle style = CellStyle::default_, std::string reuseIdentifier = {});
    const char* kindName() const override { return "VelkAggregationTableCell"; }

    // "VelkAggregationTableCell_Id", made once.
    static const std::string& reuseIdentifier();

    const std::shared_ptr<platform::ui::CollectionView> collectionView;

    const std::shared_ptr<platform::ui::BuilderConstraint>& collectionViewHeightConstraint() const {
        return collectionViewHeightConstraint_;
    }
    void setCollectionViewHeightConstraint(std::shared_ptr<platform::ui::BuilderConstraint> constraint) {
        collectionViewHeightConstraint_ = std::move(constraint);
    }

    // Delegate, data source, tag = section, the offset set again without animation (halts a
    // deceleration left from the row's previous use), then a reload.
    template <class T> void setCollectionViewDataSourceDelegate(const std::shared_ptr<T>& object, std::size_t section) {
        collectionView->setDelegate(std::static_pointer_cast<platform::ui::CollectionViewDelegate>(object));
        collectionView->setDataSource(std::static_pointer_cast<platform::ui::CollectionViewDataSource>(object));
        finishDataSourceChange(section);
    }

    // The horizontal content offset; writing keeps the vertical one and does not animate.
    double collectionViewOffset() const;
    void setCollectionViewOffset(double offset);
    // The height constraint's constant; 0 (and no change) without one.
    double collectionViewHeight() const;
    void setCollectionViewHeight(double height);

    // As a list's row: the rail's layout values, the rail's height (the card height when none),
    // the collection's colour where the page gives one, and the row's accessibility.
    struct Value {
        VelkAggregationDimensions dimensions{};
        std::optional<double> height{};
        std::optional<platform::ui::Color> background{};
        // None keeps the row's own.
        std::optional<platform::ui::RowAccessibility> accessibility{};
        // The section it shows, as its element key (empty: none).
        std::string key{};
    };
    void configure(const Value& value);
    // The layout values and the height alone.
    void setDimensions(const VelkAggregationDimensions& dimensions, std::optional<double> height);

private:
    void configureCommonInit();
    void finishDataSourceChange(std::size_t section);
    std::shared_ptr<platform::ui::BuilderConstraint> collectionViewHeightConstraint_;
};

} // namespace tovix
