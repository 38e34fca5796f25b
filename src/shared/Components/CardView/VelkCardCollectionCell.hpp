#pragma once
// A collection cell hosting one card, pinned to its content view. Fresh, the card is the
// cell's only accessibility element and carries the button trait; a configuration with the
// cell as parent makes the cell itself the element. Reuse clears the card (texts and image).
// Main thread only.
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/CollectionView.hpp"
#include "platform/ui/ListDataSource.hpp"
#include "platform/ui/ViewController.hpp"
#include "src/shared/Components/CardView/VelkCardView_ios.hpp"

namespace tovix {

class VelkCardCollectionCell : public platform::ui::CollectionViewCell {
public:
    VelkCardCollectionCell();
    static std::shared_ptr<VelkCardCollectionCell> decode(const platform::ui::Coder& coder);
    const char* kindName() const override { return "VelkCardCollectionCell"; }

    // "VelkCardCollectionCell_Id", from this class's own name (a subclass that keeps it
    // answers the same); a subclass may declare its own.
    static std::string reuseIdentifier();
    const std::shared_ptr<VelkCardView_ios>& card() const { return card_; }
    // As a rail's item: the card's data source (none leaves the card as it was, with no key),
    // then the item's accessibility where given.
    void configure(const std::shared_ptr<const VelkCardViewDataSource>& source,
                   const std::optional<platform::ui::RowAccessibility>& accessibility = std::nullopt);

    void prepareForReuse() override;

private:
    void configureCommonInit();
    std::shared_ptr<VelkCardView_ios> card_;
};

} // namespace tovix
