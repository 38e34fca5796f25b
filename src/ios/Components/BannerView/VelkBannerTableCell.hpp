#pragma once
// A tappable full-width image banner driven by a link. Every assignment of link (absent
// included) refreshes the banner from the current margins and link: theme, image constraints,
// accessibility, image. The preferred margins take effect at the next assignment. Reuse does
// nothing. A new link without an image (or no link) cancels the image view's earlier load, so
// a late picture never lands on a later banner; a link without spoken text clears the label.
// Main thread only; image completions arrive on main.
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/ImageView.hpp"
#include "platform/ui/ListDataSource.hpp"
#include "platform/ui/TableView.hpp"
#include "platform/ui/ViewController.hpp"
#include "src/ios/Protocols/VelkDeviceAccessible.hpp"
#include "src/ios/Protocols/VelkThemeable.hpp"
#include "src/shared/Core/VelkConfig.hpp"
#include "src/shared/Routing/VelkLink.hpp"

namespace tovix {

class VelkBannerTableCell : public platform::ui::TableViewCell,
                            public VelkThemeable,
                            public VelkDeviceAccessible {
public:
    explicit VelkBannerTableCell(CellStyle style = CellStyle::default_, std::string reuseIdentifier = {});
    static std::shared_ptr<VelkBannerTableCell> decode(const platform::ui::Coder& coder);
    const char* kindName() const override { return "VelkBannerTableCell"; }

    // "VelkBannerTableCell_Id", made once.
    static const std::string& reuseIdentifier();

    std::shared_ptr<VelkConfig> velkConfig = VelkConfig::shared();

    const std::optional<VelkLink>& link() const { return link_; }
    void setLink(std::optional<VelkLink> link);
    // As a list's row: the link is the row's value.
    void configure(const std::optional<VelkLink>& value) { setLink(value); }
    // As a page's row with its own margins (given before the link, which draws with them), the
    // page's theme where it gives one, and the row's accessibility.
    struct Value {
        std::optional<VelkLink> link{};
        std::optional<float> horizontalMargin{}, topMargin{}, bottomMargin{};
        std::optional<VelkBrandTheme> theme{};
        std::optional<platform::ui::RowAccessibility> accessibility{};
    };
    void configure(const Value& value);

    std::optional<float> preferredHorizontalMargin;
    std::optional<float> preferredTopMargin;
    std::optional<float> preferredBottomMargin;

    virtual float horizontalMargin() const;
    virtual float topMargin() const;
    virtual float bottomMargin() const;
    virtual std::int64_t imageSize() const;
    // The banner's height as a fraction of its width.
    virtual double height() const;

    virtual void refreshTheme(VelkBrandTheme theme);

    // The banner image, for reading the tree.
    const std::shared_ptr<platform::ui::ImageView>& bannerImageView() const { return bannerImageView_; }

private:
    void configureCommonInit();
    void refreshBanner();

    std::shared_ptr<platform::ui::ImageView> bannerImageView_ = platform::ui::ImageView::create();
    std::optional<VelkLink> link_;
};

} // namespace tovix
