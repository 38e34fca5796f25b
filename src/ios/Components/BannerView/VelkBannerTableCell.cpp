/*
 * Lays out and fills a table cell that shows the image of one link. Both ways to configure it lead
 * to setLink, which stores the link and redraws the whole banner in one pass. The redraw asks the
 * virtual margins, height ratio and image size each time, so a subclass changes the look by
 * overriding them.
 */
#include "src/ios/Components/BannerView/VelkBannerTableCell.hpp"

#include "platform/ui/ConstraintMaker.hpp"
#include "platform/ui/LayoutFactories.hpp"
#include "platform/ui/MainThread.hpp"
#include "src/ios/Extensions/CollectionItemV3Image.hpp"
#include "src/ios/Extensions/UIImageLoading.hpp"

namespace tovix {

VelkBannerTableCell::VelkBannerTableCell(CellStyle style, std::string reuseIdentifier)
    : TableViewCell(style, std::move(reuseIdentifier)) {
    configureCommonInit();
}

// The coder is not read: a decoded cell starts with the default style, an empty reuse identifier
// and no link.
std::shared_ptr<VelkBannerTableCell> VelkBannerTableCell::decode(const platform::ui::Coder&) {
    return std::make_shared<VelkBannerTableCell>();
}

const std::string& VelkBannerTableCell::reuseIdentifier() {
    static const std::string identifier = platform::ui::simpleTypeName<VelkBannerTableCell>() + "_Id";
    return identifier;
}

void VelkBannerTableCell::configureCommonInit() {
    contentView()->addSubview(bannerImageView_);
    bannerImageView_->setContentMode(platform::ui::ContentMode::scaleAspectFill);
    // Keeps the picture in its true colours when the system inverts the screen.
    bannerImageView_->setAccessibilityIgnoresInvertColors(true);
    selectionStyle = platform::ui::TableViewCellSelectionStyle::none;
}

void VelkBannerTableCell::setLink(std::optional<VelkLink> link) {
    platform::ui::requireMainThread(kindName(), "setLink");
    // Stored first, because refreshBanner reads the link from the member.
    link_ = std::move(link);
    refreshBanner();
}

float VelkBannerTableCell::horizontalMargin() const {
    return preferredHorizontalMargin.value_or(velkConfig->appMargin());
}

float VelkBannerTableCell::topMargin() const {
    return preferredTopMargin.value_or(16);
}

float VelkBannerTableCell::bottomMargin() const {
    return preferredBottomMargin.value_or(isRegularWidth() ? 32 : 16);
}

std::int64_t VelkBannerTableCell::imageSize() const {
    return isRegularWidth() ? velkConfig->cardImageSize.large : velkConfig->cardImageSize.small;
}

double VelkBannerTableCell::height() const {
    // A fraction of the image's width: at compact width, 300 points wide gives 60 high; at regular
    // width, 800 gives 100.
    return isRegularWidth() ? 0.125 : 0.2;
}

void VelkBannerTableCell::refreshTheme(VelkBrandTheme theme) {
    contentView()->setBackgroundColor(theme.backgroundColor());
}

void VelkBannerTableCell::refreshBanner() {
    refreshTheme(theme());

    const double top = topMargin();
    const double bottom = bottomMargin();
    const double side = horizontalMargin();
    const double ratio = height();
    auto content = contentView();
    auto image = bannerImageView_;
    // Remaking replaces the constraints of the last refresh, so repeated refreshes do not pile up
    // conflicting ones. Bottom and trailing offsets are negative to move inward.
    bannerImageView_->remakeConstraints([&](platform::ui::ConstraintMaker& m) {
        m.top().equalTo(content->topAnchor()).offset(top);
        m.bottom().equalTo(content->bottomAnchor()).offset(-bottom);
        m.leading().equalTo(content->leadingAnchor()).offset(side);
        m.trailing().equalTo(content->trailingAnchor()).offset(-side);
        // Just below the required priority of 1000, so this height gives way when the table
        // briefly imposes another one.
        m.height().equalTo(image->widthAnchor()).multipliedBy(ratio).priority(999);
    });

    // Each refresh sets the label: a link without spoken text must not keep the last one's.
    if (link_ && link_->accessibilityText) {
        setAccessibilityLabel(link_->accessibilityText);
        setIsAccessibilityElement(true);
    } else {
        setAccessibilityLabel(std::nullopt);
        setIsAccessibilityElement(false);
    }
    setAccessibilityTraits(platform::ui::AccessibilityTraits::button());

    if (link_ && link_->imageResource) {
        loadImagePath(bannerImageView_,
                      resizedImagePath(*link_->imageResource, static_cast<int>(imageSize())), std::nullopt,
                      false);
    } else {
        cancelImageLoad(*bannerImageView_);
        bannerImageView_->setImage(nullptr);
    }

    setShouldGroupAccessibilityChildren(false);
    setNeedsLayout();
}

void VelkBannerTableCell::configure(const Value& value) {
    // An absent margin leaves the earlier preference as it is.
    if (value.horizontalMargin)
        preferredHorizontalMargin = value.horizontalMargin;
    if (value.topMargin)
        preferredTopMargin = value.topMargin;
    if (value.bottomMargin)
        preferredBottomMargin = value.bottomMargin;
    setLink(value.link);
    // Must follow setLink, whose refresh paints the cell's own theme and would cover this one.
    if (value.theme)
        refreshTheme(*value.theme);
    // Comes last, since the refresh sets label, element flag and traits itself and would overwrite
    // the row's values.
    if (value.accessibility)
        value.accessibility->applyTo(*this);
}

} // namespace tovix
