#pragma once
// The badge view over a card image: a white icon left of a white text on a translucent black
// plate. Every assignment of type or clearBackground redraws it from the pair (background,
// icon, constraints, text, accessibility, visibility), also of the value already held. The
// badge is never an accessibility element: its owner speaks its label (the type's spoken text).
// Icon loads go through the app's image loader; a new type (or none) cancels the earlier load,
// so a late icon never lands on a later badge. Main thread only.
#include <memory>

#include "design-components/src/common/PlumeTextStyledLabel.hpp"
#include "platform/ui/ImageView.hpp"
#include "platform/ui/View.hpp"
#include "platform/ui/ViewController.hpp"
#include "src/shared/Components/CardView/VelkRichMediaType.hpp"

namespace tovix {

class VelkRichMediaOverlayView : public platform::ui::View {
public:
    // init(type:): set up, the type stored, then one redraw.
    static std::shared_ptr<VelkRichMediaOverlayView> create(VelkRichMediaType type);
    // init(frame:) / init(coder:): set up only; nothing is drawn until type or
    // clearBackground is assigned.
    static std::shared_ptr<VelkRichMediaOverlayView> create(platform::ui::Rect frame = {});
    static std::shared_ptr<VelkRichMediaOverlayView> decode(const platform::ui::Coder& coder);
    explicit VelkRichMediaOverlayView(platform::ui::Rect frame); // through create() or decode()
    const char* kindName() const override { return "VelkRichMediaOverlayView"; }

    bool clearBackground() const { return clearBackground_; }
    virtual void setClearBackground(bool value);
    const VelkRichMediaType& type() const { return type_; }
    virtual void setType(VelkRichMediaType type);

    // The parts, for reading the tree.
    const std::shared_ptr<platform::ui::ImageView>& imageView() const { return imageView_; }
    const std::shared_ptr<plume::PlumeTextStyledLabel>& primaryLabel() const { return primaryLabel_; }

private:
    void configureCommonInit();
    void refreshLayout();
    void refreshAccessibility();

    std::shared_ptr<platform::ui::ImageView> imageView_;
    std::shared_ptr<plume::PlumeTextStyledLabel> primaryLabel_;
    bool clearBackground_ = false;
    VelkRichMediaType type_ = VelkRichMediaType::none();
};

} // namespace tovix
