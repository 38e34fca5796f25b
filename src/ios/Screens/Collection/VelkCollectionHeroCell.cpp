/*
 * Builds the hero cell's views in code, registers that builder under the layout's name, and fills
 * the finished cell from a value. The builder makes the views and constraints with starting
 * distances; configure then writes colours, texts, image and final distances. The constraints kept
 * as members link the two: the builder creates them and the refresh methods change only their
 * constants. The layout has to be registered before a cell is asked for by that name.
 */
#include "src/ios/Screens/Collection/VelkCollectionHeroCell.hpp"

#include <cmath>

#include "platform/core/Fatal.hpp"
#include "platform/ui/ConstraintMaker.hpp"
#include "platform/ui/LayoutFactories.hpp"
#include "platform/ui/Screen.hpp"
#include "src/ios/Extensions/CollectionItemV3Image.hpp"
#include "src/ios/Extensions/UIColorExtensions.hpp"
#include "src/ios/Extensions/UIFontExtensions.hpp"
#include "src/ios/Extensions/UIImageLoading.hpp"

namespace tovix {

namespace ui = platform::ui;
using plume::PlumeTextStyleName;

namespace {
// A connection the layout file must make.
template <class T> T& outlet(const std::shared_ptr<T>& value, const char* name) {
    // A missing connection stops the program and names the outlet, so the refresh methods can use
    // the result without a null test. The reference is good only while the cell still holds the
    // object.
    if (!value)
        platform::fatal(std::string("VelkCollectionHeroCell: the outlet ") + name + " is not connected");
    return *value;
}

std::vector<std::shared_ptr<ui::View>> buildHeroCell(void*) {
    auto cell = std::make_shared<VelkCollectionHeroCell>();
    auto content = cell->contentView();
    cell->heroImageview = ui::ImageView::create();
    cell->overlayContainer = VelkGradientView::create();
    cell->gradientView = VelkGradientView::create();
    cell->overlayInnerContainer = ui::View::create();
    cell->primaryLabel = plume::PlumeTextStyledLabel::create();
    cell->secondaryLabel = plume::PlumeTextStyledLabel::create();
    cell->descriptionLabel = plume::PlumeTextStyledLabel::create();
    cell->richMediaView = VelkRichMediaOverlayView::create();
    cell->statusContainer = ui::View::create();
    cell->statusLabel = plume::PlumeTextStyledLabel::create();

    // The image fills the row at 16:9; the gradient and the overlay lie over it.
    content->addSubview(cell->heroImageview);
    cell->heroImageview->setContentMode(ui::ContentMode::scaleAspectFill);
    cell->heroImageview->setClipsToBounds(true);
    // 0.5625 is 9 / 16, so a row 320 points wide gets an image 180 points high.
    cell->heroImageview->makeConstraints([&](ui::ConstraintMaker& m) {
        m.top().leading().trailing().equalToSuperview();
        m.height().equalTo(cell->heroImageview->widthAnchor()).multipliedBy(0.5625);
    });
    // Later subviews lie on top, so the gradient has to be added after the image and before the
    // overlay, or it would cover the text.
    content->addSubview(cell->gradientView);
    cell->gradientView->makeConstraints([&](ui::ConstraintMaker& m) { m.edges().equalTo(cell->heroImageview); });
    content->addSubview(cell->overlayContainer);
    // Pinned to the bottom, so the overlay grows upwards with its text. The inequality at the top
    // keeps it from rising past the content view, which must therefore be at least as tall as the
    // overlay.
    cell->overlayContainer->makeConstraints([&](ui::ConstraintMaker& m) {
        m.leading().trailing().bottom().equalToSuperview();
        m.top().greaterThanOrEqualToSuperview();
    });

    auto& inner = cell->overlayInnerContainer;
    auto container = std::static_pointer_cast<ui::View>(cell->overlayContainer);
    container->addSubview(inner);
    inner->setTranslatesAutoresizingMaskIntoConstraints(false);
    // Trailing and bottom are written from the container to the inner view, so a positive constant
    // is an inset on all four sides: container trailing = inner trailing + 24. The other way round
    // they would need -24.
    cell->overlayInnerLeading = inner->leadingAnchor().constraintEqualTo(container->leadingAnchor(), 24);
    cell->overlayInnerTrailing = container->trailingAnchor().constraintEqualTo(inner->trailingAnchor(), 24);
    cell->overlayInnerTop = inner->topAnchor().constraintEqualTo(container->topAnchor(), 24);
    cell->overlayInnerBottom = container->bottomAnchor().constraintEqualTo(inner->bottomAnchor(), 24);
    ui::LayoutConstraint::activate({cell->overlayInnerLeading, cell->overlayInnerTrailing, cell->overlayInnerTop,
                                    cell->overlayInnerBottom});

    // Status badge, titles, description, rich-media badge, top to bottom.
    inner->addSubview(cell->statusContainer);
    cell->statusContainer->addSubview(cell->statusLabel);
    cell->statusLabel->makeConstraints([&](ui::ConstraintMaker& m) { m.edges().equalToSuperview().inset(4); });
    cell->statusContainer->makeConstraints([&](ui::ConstraintMaker& m) { m.top().leading().equalToSuperview(); });
    std::shared_ptr<ui::View> above = cell->statusContainer;
    // Hangs a view 8 points below the one before it, stores that gap in the member passed in, and
    // moves above on, so the order of the calls is the order on screen. Both side edges are
    // pinned, which gives a label the width at which its text wraps.
    auto stack = [&](const std::shared_ptr<ui::View>& view, std::shared_ptr<ui::LayoutConstraint>& gap) {
        inner->addSubview(view);
        view->setTranslatesAutoresizingMaskIntoConstraints(false);
        gap = view->topAnchor().constraintEqualTo(above->bottomAnchor(), 8);
        ui::LayoutConstraint::activate({gap, view->leadingAnchor().constraintEqualTo(inner->leadingAnchor()),
                                        view->trailingAnchor().constraintEqualTo(inner->trailingAnchor())});
        above = view;
    };
    stack(cell->primaryLabel, cell->primaryTopVertical);
    stack(cell->secondaryLabel, cell->secondaryTopVertical);
    stack(cell->descriptionLabel, cell->descriptionTopVertical);
    stack(cell->richMediaView, cell->richMediaTopVertical);
    // Closes the chain from the inner view's top to its bottom, so the content decides the height.
    // A view stacked after the badge would have to take over this constraint.
    ui::LayoutConstraint::activate({cell->richMediaView->bottomAnchor().constraintEqualTo(inner->bottomAnchor())});
    return {cell};
}
} // namespace

const std::string& VelkCollectionHeroCell::reuseIdentifier() {
    static const std::string id = std::string("VelkCollectionHeroCell") + "_Id";
    return id;
}

void registerVelkCollectionHeroCellLayout() { ui::LayoutFactories::registerNib("VelkCollectionHeroCell", &buildHeroCell); }

void VelkCollectionHeroCell::refreshBackground() {
    contentView()->setBackgroundColor(theme().backgroundColor());
    outlet(overlayContainer, "overlayContainer").setBackgroundColor(ui::Color::clear());
    auto& gradient = outlet(gradientView, "gradientView");
    gradient.setColors(VelkGradientView::blackGradientColors());
    // Opaque at the bottom-left corner, clear at the top-right one.
    gradient.setDirection(VelkGradientDirection::custom({0, 1}, {1, 0}));
    outlet(overlayInnerContainer, "overlayInnerContainer").setBackgroundColor(ui::Color::clear());
    const double side = velkConfig->appMargin();
    outlet(overlayInnerLeading, "overlayInnerLeading").setConstant(side);
    outlet(overlayInnerTrailing, "overlayInnerTrailing").setConstant(side);
    // Regular width gets 24 points above and below, compact width 8; these replace the builder's
    // starting 24.
    const double vertical = isRegularWidth() ? 24 : 8;
    outlet(overlayInnerTop, "overlayInnerTop").setConstant(vertical);
    outlet(overlayInnerBottom, "overlayInnerBottom").setConstant(vertical);
}

void VelkCollectionHeroCell::refreshImage(const std::optional<std::string>& path, float) {
    auto& image = outlet(heroImageview, "heroImageview");
    image.setBackgroundColor(UIColor::tovixDarkCharcoal());
    if (!path) {
        // Cancelled before the image is cleared, as a load still running for the cell's previous
        // value could otherwise finish later and put its picture here.
        cancelImageLoad(image);
        image.setImage(nullptr);
        return;
    }
    // The size asked for follows the screen's width in whole points, so 393.5 becomes 393; the
    // value's own width plays no part.
    const int width = static_cast<int>(std::trunc(ui::Screen::main()->bounds().size.width));
    loadImagePath(heroImageview, resizedImagePath(*path, width, false), std::nullopt, false);
}

void VelkCollectionHeroCell::refreshText(const std::shared_ptr<plume::PlumeTextStyledLabel>& label,
                                         const char* labelName, const std::optional<std::string>& text,
                                         const PlumeTextStyleName& style, ui::Color colour,
                                         const std::shared_ptr<ui::LayoutConstraint>& gap, const char* gapName,
                                         double regular, double compact) {
    auto& l = outlet(label, labelName);
    if (text) {
        // Zero means no limit on lines, so a long text wraps and makes the overlay taller instead
        // of being cut.
        l.setNumberOfLines(0);
        tovixText(l, {*text, style, colour});
        l.setHidden(false);
    } else {
        // Emptied as well as hidden, because a hidden view still takes part in layout and the old
        // text would keep its height. The gap below is set in both cases.
        l.setText(std::string());
        l.setHidden(true);
    }
    outlet(gap, gapName).setConstant(isRegularWidth() ? regular : compact);
}

void VelkCollectionHeroCell::refreshPrimaryTitle(const std::optional<std::string>& text) {
    refreshText(primaryLabel, "primaryLabel", text, PlumeTextStyleName::headlineMedium, theme().primaryTextColor(),
                primaryTopVertical, "primaryTopVertical", 20, 8);
}

void VelkCollectionHeroCell::refreshSecondaryTitle(const std::optional<std::string>& text) {
    refreshText(secondaryLabel, "secondaryLabel", text, PlumeTextStyleName::headlineXSmall,
                theme().secondaryTextColor(), secondaryTopVertical, "secondaryTopVertical", 20, 8);
}

// In compact width the gap is 0, so the description starts right at the secondary label's bottom
// edge; in regular width it is 20.
void VelkCollectionHeroCell::refreshDescription(const std::optional<std::string>& text) {
    refreshText(descriptionLabel, "descriptionLabel", text, PlumeTextStyleName::bodyCard,
                theme().secondaryTextColor(), descriptionTopVertical, "descriptionTopVertical", 20, 0);
}

void VelkCollectionHeroCell::refreshStatus(const std::optional<VelkStatusTheme>& status) {
    auto& container = outlet(statusContainer, "statusContainer");
    // Hiding the container takes the label inside it off the screen too. When there is a status,
    // text and colour are set before the container is shown, so it does not appear with old
    // content.
    if (!status) {
        container.setHidden(true);
        return;
    }
    tovixText(outlet(statusLabel, "statusLabel"), status->textStyle());
    container.setBackgroundColor(status->backgroundColor());
    container.setHidden(false);
}

void VelkCollectionHeroCell::refreshRichmediaOverlay(const VelkRichMediaType& richMedia) {
    auto& badge = outlet(richMediaView, "richMediaView");
    badge.setType(richMedia);
    badge.setClearBackground(true);
    // Replaces the builder's gap of 8 with 20 points in regular width and 10 in compact.
    outlet(richMediaTopVertical, "richMediaTopVertical").setConstant(isRegularWidth() ? 20 : 10);
}

// A cell may be filled again with another value, so each optional part also needs its missing case
// handled, or the last hero's content would stay on show. The refresh steps write to separate
// views, so none relies on another having run.
void VelkCollectionHeroCell::configure(const Value& value) {
    // The page's hero, whichever collection it shows: the page names its collection.
    setElementKey("hero");
    refreshBackground();
    refreshImage(value.imagePath, value.width);
    refreshPrimaryTitle(value.primaryTitle);
    refreshSecondaryTitle(value.secondaryTitle);
    refreshDescription(value.description);
    refreshStatus(value.status);
    refreshRichmediaOverlay(value.richMedia);
    value.accessibility.applyTo(*this);
}

} // namespace tovix
