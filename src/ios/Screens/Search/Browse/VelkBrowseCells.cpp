/*
 * Builds three views for a browse screen: a header reading "Browse", an image tile and a text tile
 * with a thin line at its bottom edge. Each is made through its static create(), which constructs
 * the object with a frame and then runs commonInit() to add and constrain the subviews. The tiles
 * get their content afterwards through setImageURL() or setTitle(), while the header's text is
 * fixed during setup.
 */
#include "src/ios/Screens/Search/Browse/VelkBrowseCells.hpp"

#include "design-components/src/common/PlumePalette.hpp"
#include "platform/ui/AccessibilityTraits.hpp"
#include "platform/ui/ConstraintMaker.hpp"
#include "platform/ui/Layer.hpp"
#include "platform/vendor/imagecache/WebImage.hpp"
#include "src/ios/Extensions/UIFontExtensions.hpp"

namespace tovix {

using platform::ui::ConstraintMaker;
using plume::PlumeTextStyleName;

// ---- header

const std::string& VelkBrowseHeaderView::reuseIdentifier() {
    // Built once on the first call, giving "VelkBrowseHeaderView_Id"; being static, it stays valid
    // behind the returned reference.
    static const std::string id = std::string("VelkBrowseHeaderView") + "_Id";
    return id;
}

std::shared_ptr<VelkBrowseHeaderView> VelkBrowseHeaderView::create(platform::ui::Rect frame) {
    auto view = std::make_shared<VelkBrowseHeaderView>(frame);
    // Setup can't move into the constructor: commonInit() calls shared_from_this(), which needs a
    // shared_ptr to own the object already.
    view->commonInit();
    return view;
}

VelkBrowseHeaderView::VelkBrowseHeaderView(platform::ui::Rect frame) { setFrame(frame); }

void VelkBrowseHeaderView::commonInit() {
    addSubview(label_);
    tovixText(*label_, {"Browse", PlumeTextStyleName::headlineSmall, platform::ui::Color::white()});
    auto self = shared_from_this();
    label_->makeConstraints([&](ConstraintMaker& make) {
        make.left().right().equalTo(self);
        make.centerY().equalTo(self);
    });
    label_->setAccessibilityTraits(platform::ui::AccessibilityTraits::header());
}

// ---- channel tile

const std::string& VelkBrowseChannelCell::reuseIdentifier() {
    static const std::string id = std::string("VelkBrowseChannelCell") + "_Id";
    return id;
}

std::shared_ptr<VelkBrowseChannelCell> VelkBrowseChannelCell::create(platform::ui::Rect frame) {
    auto cell = std::make_shared<VelkBrowseChannelCell>(frame);
    cell->commonInit();
    return cell;
}

VelkBrowseChannelCell::VelkBrowseChannelCell(platform::ui::Rect frame) { setFrame(frame); }

void VelkBrowseChannelCell::commonInit() {
    // On the cell itself, not its content view.
    addSubview(imageView_);
    auto self = shared_from_this();
    // Pinning to the cell's own edges makes the image fill the whole tile.
    imageView_->makeConstraints([&](ConstraintMaker& make) { make.edges().equalTo(self); });
    imageView_->setContentMode(platform::ui::ContentMode::scaleAspectFill);
    imageView_->layer()->setCornerRadius(3);
    // Aspect fill can draw past the bounds when the image and tile proportions differ; clipping
    // cuts that off and rounds the image to the corner radius.
    imageView_->setClipsToBounds(true);
    // Logos keep their colours under invert colours.
    imageView_->setAccessibilityIgnoresInvertColors(true);
}

void VelkBrowseChannelCell::setImageURL(std::optional<platform::Url> url) {
    imageURL_ = std::move(url);
    // Reads the member because url has just been moved from.
    platform::imagecache::setImage(imageView_, imageURL_);
}

// ---- category tile

const std::string& VelkBrowseCategoryCell::reuseIdentifier() {
    static const std::string id = std::string("VelkBrowseCategoryCell") + "_Id";
    return id;
}

std::shared_ptr<VelkBrowseCategoryCell> VelkBrowseCategoryCell::create(platform::ui::Rect frame) {
    auto cell = std::make_shared<VelkBrowseCategoryCell>(frame);
    cell->commonInit();
    return cell;
}

VelkBrowseCategoryCell::VelkBrowseCategoryCell(platform::ui::Rect frame) { setFrame(frame); }

void VelkBrowseCategoryCell::commonInit() {
    auto self = shared_from_this();
    addSubview(titleLabel_);
    titleLabel_->makeConstraints([&](ConstraintMaker& make) {
        make.left().right().equalTo(self);
        make.centerY().equalTo(self);
    });
    // Zero lifts the line limit, so long titles wrap.
    titleLabel_->setNumberOfLines(0);

    // No member keeps this view; rule() finds it again among the subviews.
    auto rule = platform::ui::View::create();
    addSubview(rule);
    rule->makeConstraints([&](ConstraintMaker& make) {
        make.left().right().bottom().equalTo(self);
        make.height().equalTo(1);
    });
    rule->setBackgroundColor(plume::PlumePalette(plume::PlumePalette::charcoal).color());
}

void VelkBrowseCategoryCell::setTitle(std::optional<Title> title) {
    title_ = std::move(title);
    // The pair holds the text first and its style second; the colour is white for every title.
    if (title_)
        tovixText(*titleLabel_, {title_->first, title_->second, platform::ui::Color::white()});
}

std::shared_ptr<platform::ui::View> VelkBrowseCategoryCell::rule() const {
    // Finds the line by elimination, returning the first subview that is neither the title label
    // nor the content view. Another subview added ahead of the line in commonInit() would be
    // returned instead.
    for (const auto& view : subviews())
        if (view != titleLabel_ && view != contentView())
            return view;
    return nullptr;
}

} // namespace tovix
