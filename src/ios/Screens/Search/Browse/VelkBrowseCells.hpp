#pragma once
// The browse page's reusable views: the "Browse" header, a channel's logo tile and a category's
// name tile above a 1-point rule. They keep no data beyond what the page writes on every
// configure, so a reused view needs no reset. Made through create() (the subviews are built
// once, after construction); main thread only.
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "design-components/src/VelkFontLoader/PlumeTextStyleName.hpp"
#include "design-components/src/common/PlumeTextStyledLabel.hpp"
#include "platform/core/Url.hpp"
#include "platform/ui/CollectionView.hpp"
#include "platform/ui/ImageView.hpp"
#include "platform/ui/ViewController.hpp"

namespace tovix {

class VelkBrowseHeaderView : public platform::ui::CollectionReusableView {
public:
    static const std::string& reuseIdentifier();
    static std::shared_ptr<VelkBrowseHeaderView> create(platform::ui::Rect frame = {});
    // Archived views are not used here: the platform initialiser always gives a view.
    static std::shared_ptr<VelkBrowseHeaderView> decode(const platform::ui::Coder&) { return create(); }
    explicit VelkBrowseHeaderView(platform::ui::Rect frame); // through create()
    const char* kindName() const override { return "VelkBrowseHeaderView"; }

    // ---- read by tests
    const std::shared_ptr<plume::PlumeTextStyledLabel>& titleLabel() const { return label_; }

private:
    void commonInit();
    std::shared_ptr<plume::PlumeTextStyledLabel> label_ = plume::PlumeTextStyledLabel::create();
};

class VelkBrowseChannelCell : public platform::ui::CollectionViewCell {
public:
    static const std::string& reuseIdentifier();
    static std::shared_ptr<VelkBrowseChannelCell> create(platform::ui::Rect frame = {});
    static std::shared_ptr<VelkBrowseChannelCell> decode(const platform::ui::Coder&) { return create(); }
    explicit VelkBrowseChannelCell(platform::ui::Rect frame); // through create()
    const char* kindName() const override { return "VelkBrowseChannelCell"; }

    const std::optional<platform::Url>& imageURL() const { return imageURL_; }
    // Every write hands the value (none included) to the image cache for the image view,
    // without placeholder or completion.
    void setImageURL(std::optional<platform::Url> url);

    // ---- read by tests
    const std::shared_ptr<platform::ui::ImageView>& imageView() const { return imageView_; }

private:
    void commonInit();
    std::optional<platform::Url> imageURL_;
    std::shared_ptr<platform::ui::ImageView> imageView_ = platform::ui::ImageView::create();
};

class VelkBrowseCategoryCell : public platform::ui::CollectionViewCell {
public:
    using Title = std::pair<std::string, plume::PlumeTextStyleName>;
    static const std::string& reuseIdentifier();
    static std::shared_ptr<VelkBrowseCategoryCell> create(platform::ui::Rect frame = {});
    static std::shared_ptr<VelkBrowseCategoryCell> decode(const platform::ui::Coder&) { return create(); }
    explicit VelkBrowseCategoryCell(platform::ui::Rect frame); // through create()
    const char* kindName() const override { return "VelkBrowseCategoryCell"; }

    const std::optional<Title>& title() const { return title_; }
    // A value redraws the label in white in its style; none changes nothing on screen.
    void setTitle(std::optional<Title> title);

    // ---- read by tests
    const std::shared_ptr<plume::PlumeTextStyledLabel>& titleLabel() const { return titleLabel_; }
    // The 1-point rule under the name (the cell keeps no field for it).
    std::shared_ptr<platform::ui::View> rule() const;

private:
    void commonInit();
    std::optional<Title> title_;
    std::shared_ptr<plume::PlumeTextStyledLabel> titleLabel_ = plume::PlumeTextStyledLabel::create();
};

} // namespace tovix
