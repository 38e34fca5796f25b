#pragma once
// The view-all card at the end of a rail: a ring with a title, from the layout file
// "ViewAllCardView" (registerViewAllCardViewLayout()), hosted by ViewAllCollectionCell. The
// ring is made with the card and attached to its container when the file wakes the card
// (awakeFromNib); a card made in code has no ring in its tree. The height constraint is
// active only while the contract gives a preferred height. Main thread only.
#include <memory>
#include <optional>
#include <string>

#include "design-components/src/common/PlumeTextStyledLabel.hpp"
#include "platform/ui/CollectionView.hpp"
#include "platform/ui/LayoutConstraint.hpp"
#include "platform/ui/ListDataSource.hpp"
#include "platform/ui/View.hpp"
#include "platform/ui/ViewController.hpp"
#include "src/ios/Components/RingView/VelkRingView.hpp"
#include "src/shared/Components/CardView/VelkCardViewDataSource.hpp"

namespace tovix {

class ViewAllCardView : public platform::ui::View {
public:
    static std::shared_ptr<ViewAllCardView> create();
    explicit ViewAllCardView(platform::ui::Rect frame = {});
    const char* kindName() const override { return "ViewAllCardView"; }

    void configureCard(const VelkCardViewDataSource& dataSource, platform::ui::View& parentCell);
    void awakeFromNib() override;

    // Outlets the layout file connects; the two size constraints may be absent.
    std::shared_ptr<platform::ui::View> backgroundView;
    std::shared_ptr<platform::ui::View> ringContainer;
    std::shared_ptr<plume::PlumeTextStyledLabel> label;
    std::shared_ptr<platform::ui::LayoutConstraint> heightConstraint;
    std::shared_ptr<platform::ui::LayoutConstraint> widthConstraint;
    std::shared_ptr<platform::ui::LayoutConstraint> topConstraint;
    std::shared_ptr<platform::ui::LayoutConstraint> leadingConstraint;
    std::shared_ptr<platform::ui::LayoutConstraint> trailingConstraint;

    const std::shared_ptr<VelkRingView>& ringView() const { return ringView_; }

private:
    void configureCommonInit();
    const std::shared_ptr<VelkRingView> ringView_ = VelkRingView::create(platform::ui::Rect{});
};

class ViewAllCollectionCell : public platform::ui::CollectionViewCell {
public:
    ViewAllCollectionCell();
    static std::shared_ptr<ViewAllCollectionCell> decode(const platform::ui::Coder& coder);
    const char* kindName() const override { return "ViewAllCollectionCell"; }

    // "ViewAllCollectionCell_Id".
    static std::string reuseIdentifier();
    const std::shared_ptr<ViewAllCardView>& card() const { return card_; }
    // As a rail's item: the card's data source (none leaves it as it was), then the item's
    // accessibility where given.
    void configure(const std::shared_ptr<VelkCardViewDataSource>& source,
                   const std::optional<platform::ui::RowAccessibility>& accessibility = std::nullopt);

private:
    void configureCommonInit();
    std::shared_ptr<ViewAllCardView> card_;
};

void registerViewAllCardViewLayout();

} // namespace tovix
