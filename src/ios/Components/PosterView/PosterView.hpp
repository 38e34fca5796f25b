#pragma once
// The poster card of movie rails: an image with a title, from the layout file "PosterView"
// (registerPosterViewLayout()), hosted by PosterCollectionCell. Each configuration cancels the
// image view's earlier load, so a reused poster never shows an earlier item's picture. What a
// configuration does not set survives reuse (the title's line count without a title item,
// shrink-to-fit once turned on). Main thread only; image completions arrive on main.
#include <memory>
#include <optional>
#include <string>

#include "design-components/src/common/PlumeTextStyledLabel.hpp"
#include "platform/ui/CollectionView.hpp"
#include "platform/ui/ImageView.hpp"
#include "platform/ui/LayoutConstraint.hpp"
#include "platform/ui/ListDataSource.hpp"
#include "platform/ui/View.hpp"
#include "platform/ui/ViewController.hpp"
#include "src/shared/Components/CardView/VelkCardViewDataSource.hpp"

namespace tovix {

class PosterView : public platform::ui::View {
public:
    static std::shared_ptr<PosterView> create();
    explicit PosterView(platform::ui::Rect frame = {});
    const char* kindName() const override { return "PosterView"; }

    void configurePoster(const VelkCardViewDataSource& dataSource, platform::ui::View& parentCell);

    // Outlets the layout file connects; the label and the image view are required.
    std::shared_ptr<plume::PlumeTextStyledLabel> primaryLabel;
    std::shared_ptr<platform::ui::ImageView> imageView;
    std::shared_ptr<platform::ui::LayoutConstraint> widthConstraint;
};

class PosterCollectionCell : public platform::ui::CollectionViewCell {
public:
    PosterCollectionCell();
    static std::shared_ptr<PosterCollectionCell> decode(const platform::ui::Coder& coder);
    const char* kindName() const override { return "PosterCollectionCell"; }

    // "PosterCollectionCell_Id".
    static std::string reuseIdentifier();
    const std::shared_ptr<PosterView>& poster() const { return poster_; }
    // As a rail's item: the card's data source (none leaves it as it was, with no key), then the
    // item's accessibility where given.
    void configure(const std::shared_ptr<VelkCardViewDataSource>& source,
                   const std::optional<platform::ui::RowAccessibility>& accessibility = std::nullopt);

private:
    void configureCommonInit();
    std::shared_ptr<PosterView> poster_;
};

void registerPosterViewLayout();

} // namespace tovix
