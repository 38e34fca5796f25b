/*
 * Draws a badge from two stored values, the type and the clear-background flag. Both setters store
 * their value and go through refreshLayout, which derives colour, icon, constraints, text, spoken
 * label and visibility afresh, so nothing depends on the previous badge. The constructor only
 * makes the parts; the factories add them to the view once a shared_ptr owns it.
 */
#include "src/shared/Components/CardView/VelkRichMediaOverlayView.hpp"

#include "platform/ui/ConstraintMaker.hpp"
#include "platform/ui/MainThread.hpp"
#include "src/ios/Extensions/UIColorExtensions.hpp"
#include "src/ios/Extensions/UIFontExtensions.hpp"
#include "src/ios/Extensions/UIImageLoading.hpp"

namespace tovix {

using platform::ui::Color;
using platform::ui::ConstraintMaker;

VelkRichMediaOverlayView::VelkRichMediaOverlayView(platform::ui::Rect frame)
    : View(frame), imageView_(platform::ui::ImageView::create()),
      primaryLabel_(plume::PlumeTextStyledLabel::create()) {}

std::shared_ptr<VelkRichMediaOverlayView> VelkRichMediaOverlayView::create(VelkRichMediaType type) {
    auto view = std::make_shared<VelkRichMediaOverlayView>(platform::ui::Rect{});
    view->configureCommonInit();
    // Stored directly rather than through setType, so the first drawing happens once, in the call
    // below.
    view->type_ = std::move(type);
    view->refreshLayout();
    return view;
}

std::shared_ptr<VelkRichMediaOverlayView> VelkRichMediaOverlayView::create(platform::ui::Rect frame) {
    auto view = std::make_shared<VelkRichMediaOverlayView>(frame);
    view->configureCommonInit();
    return view;
}

// Nothing is read from the coder: the result equals a view created with an empty frame.
std::shared_ptr<VelkRichMediaOverlayView> VelkRichMediaOverlayView::decode(const platform::ui::Coder&) {
    return create(platform::ui::Rect{});
}

void VelkRichMediaOverlayView::configureCommonInit() {
    addSubview(imageView_);
    addSubview(primaryLabel_);
    setBackgroundColor(Color::clear());
}

void VelkRichMediaOverlayView::setClearBackground(bool value) {
    platform::ui::requireMainThread(kindName(), "setClearBackground");
    clearBackground_ = value;
    refreshLayout();
}

void VelkRichMediaOverlayView::setType(VelkRichMediaType type) {
    platform::ui::requireMainThread(kindName(), "setType");
    type_ = std::move(type);
    refreshLayout();
}

void VelkRichMediaOverlayView::refreshLayout() {
    setBackgroundColor(clearBackground_ ? Color::clear()
                                        : tovix::alpha(Color::black(), type_.backgroundAlpha()));

    if (const auto path = type_.imgPath()) {
        loadImagePath(imageView_, *path, Color::white(), false);
    } else {
        // Without the cancel, an icon requested for the previous type could still arrive after the
        // image is emptied.
        cancelImageLoad(*imageView_);
        imageView_->setImage(nullptr);
    }

    const auto padding = type_.padding();
    const auto size = type_.imageSize();
    const auto spacing = type_.imageLabelSpacing();
    auto self = owned("refreshLayout");
    auto label = primaryLabel_;
    auto image = imageView_;
    // Remaking replaces the constraints of the previous redraw, so repeated assignments do not
    // pile up. The icon is centred on the label, which alone sets the badge's height.
    imageView_->remakeConstraints([&](ConstraintMaker& m) {
        m.leading().equalTo(self->leadingAnchor()).offset(padding.leading);
        m.centerY().equalTo(label->centerYAnchor());
        m.width().equalTo(size.width);
        m.height().equalTo(size.height);
    });
    // A medium badge with icon and text starts its label at 12 + 24 + 8 = 44 points; without an
    // icon, size and spacing are 0 and it starts at 12.
    primaryLabel_->remakeConstraints([&](ConstraintMaker& m) {
        m.leading().equalTo(image->trailingAnchor()).offset(spacing);
        m.top().equalTo(self->topAnchor()).offset(padding.top);
        m.trailing().equalTo(self->trailingAnchor()).offset(-padding.trailing);
        m.bottom().equalTo(self->bottomAnchor()).offset(-padding.bottom);
    });

    const auto text = type_.text();
    if (text && !text->empty())
        tovixText(*primaryLabel_, {*text, plume::PlumeTextStyleName::button, Color::white()});
    else
        primaryLabel_->setText(std::string());

    refreshAccessibility();
    // Tests for presence, not content: an empty but present text keeps the badge visible.
    setHidden(!type_.imgPath() && !text);
    setNeedsLayout();
}

// The label is set although the view is no accessibility element, because VelkCardView_ios reads
// it into the cell's spoken text.
void VelkRichMediaOverlayView::refreshAccessibility() {
    setIsAccessibilityElement(false);
    primaryLabel_->setIsAccessibilityElement(false);
    setAccessibilityTraits(platform::ui::AccessibilityTraits::staticText());
    setAccessibilityLabel(type_.accessibilityText());
}

} // namespace tovix
