#pragma once
// The content card: an image with a rich-media badge and a resume bar, and two styled text
// lines, side by side or stacked. It comes from the layout file "VelkCardView_ios"
// (registerVelkCardViewLayout()); create() stops with "Could not load view with type
// VelkCardView_ios" without it. A configuration runs all seven steps in order and keeps no
// reference to the model; clearCard() empties the texts and the image only.
//
// Image loads: each configuration and clearCard() cancel the image view's earlier load, so a
// reused card never shows the picture of a previous item when that load finishes late.
// An outlet the steps always use that the layout file left unconnected stops the program at
// the first step that touches it. Main thread only; image completions arrive on main.
#include <memory>

#include "design-components/src/common/PlumeTextStyledLabel.hpp"
#include "platform/ui/ConstraintMaker.hpp"
#include "platform/ui/ImageView.hpp"
#include "platform/ui/LayoutConstraint.hpp"
#include "platform/ui/ProgressView.hpp"
#include "platform/ui/StackView.hpp"
#include "platform/ui/View.hpp"
#include "src/ios/Extensions/AccessibilitySupport.hpp"
#include "src/ios/Protocols/VelkDeviceAccessible.hpp"
#include "src/ios/Protocols/VelkThemeable.hpp"
#include "src/ios/Protocols/VelkUIConfigurable.hpp"
#include "src/shared/Components/CardView/VelkCardViewDataSource.hpp"
#include "src/shared/Components/CardView/VelkRichMediaOverlayView.hpp"

namespace tovix {

class VelkCardView_ios : public platform::ui::View,
                         public VelkThemeable,
                         public VelkDeviceAccessible,
                         public VelkUIConfigurable {
public:
    static std::shared_ptr<VelkCardView_ios> create();
    explicit VelkCardView_ios(platform::ui::Rect frame = {}); // init(frame:): every outlet absent
    const char* kindName() const override { return "VelkCardView_ios"; }

    void configureCard(const VelkCardViewDataSource& dataSource, platform::ui::View& parentCell);
    void clearCard();

    // The steps of configureCard, in its order.
    void configureCardDimensions(const VelkCardViewDataSource& dataSource);
    void configureTextLabels(const VelkCardViewDataSource& dataSource);
    void configureBackground(const VelkCardViewDataSource& dataSource);
    void configureImageContainer(const VelkCardViewDataSource& dataSource);
    void configureProgressView(const VelkCardViewDataSource& dataSource);
    void configureAccessibility(platform::ui::View& parentCell);
    void configureAccessibilityLargerTextEnabled(const UIAccessibilityEnvironment& accessibilityEnvironment);
    using VelkUIConfigurable::configureProgressView;

    // Outlets the layout file connects (required unless noted).
    std::shared_ptr<plume::PlumeTextStyledLabel> primaryLabel;
    std::shared_ptr<plume::PlumeTextStyledLabel> secondaryLabel;
    std::shared_ptr<platform::ui::View> imageContainer;
    std::shared_ptr<VelkRichMediaOverlayView> richMediaOverlayView;
    std::shared_ptr<platform::ui::StackView> mainStackView;
    std::shared_ptr<platform::ui::View> backgroundView;
    std::shared_ptr<platform::ui::ImageView> imageView;
    std::shared_ptr<platform::ui::View> labelStackTopSpacer; // optional
    std::shared_ptr<platform::ui::ProgressView> resumeProgressView;
    std::shared_ptr<platform::ui::LayoutConstraint> mainTopConstraint;            // optional
    std::shared_ptr<platform::ui::LayoutConstraint> mainBottomConstraint;         // optional
    std::shared_ptr<platform::ui::LayoutConstraint> heightConstraint;             // optional
    std::shared_ptr<platform::ui::LayoutConstraint> widthConstraint;              // optional
    std::shared_ptr<platform::ui::LayoutConstraint> leadingMarginConstraint;      // optional
    std::shared_ptr<platform::ui::LayoutConstraint> trailingMarginConstraint;     // optional
    std::shared_ptr<platform::ui::LayoutConstraint> primaryLabelSpacerConstraint; // optional
    std::shared_ptr<platform::ui::LayoutConstraint> topPaddingForStatusTagConstraint;
    // The side-by-side image width, made by the card.
    std::shared_ptr<platform::ui::BuilderConstraint> imageWidth;
};

// Registers the layout file "VelkCardView_ios"; the app at start-up, tests in their set-up.
void registerVelkCardViewLayout();

} // namespace tovix
