// The layout file "VelkCardView_ios": the card holds its background plate (pinned to all edges)
// and the main stack (inset by the four margin constraints); the stack arranges the image
// container (image view pinned inside it, the badge at its bottom-leading corner, the resume
// bar along its bottom) and the text stack (top spacer, primary and secondary label). The
// card's width and height constraints are on the card itself; the height starts inactive.
#include "platform/ui/ConstraintMaker.hpp"
#include "platform/ui/LayoutFactories.hpp"
#include "src/shared/Components/CardView/VelkCardView_ios.hpp"

namespace tovix {

namespace {

// Builds the whole tree in code: views first, then nesting, constraints and finally the outlets.
// The card is the only root returned; the other views stay alive through the tree and the outlets.
std::vector<std::shared_ptr<platform::ui::View>> buildCardView(void*) {
    using platform::ui::ConstraintMaker;
    auto card = std::make_shared<VelkCardView_ios>(platform::ui::Rect{0, 0, 160, 160});
    auto background = platform::ui::View::create();
    // Axis, alignment, spacing and distribution are left unset here because
    // configureCardDimensions sets them for each data source.
    auto stack = platform::ui::StackView::create();
    auto container = platform::ui::View::create();
    auto image = platform::ui::ImageView::create();
    auto overlay = VelkRichMediaOverlayView::create(platform::ui::Rect{});
    auto progress = platform::ui::ProgressView::create(platform::ui::ProgressViewStyle::bar);
    auto labels = platform::ui::StackView::create();
    labels->setAxis(platform::ui::LayoutAxis::vertical);
    auto spacer = platform::ui::View::create();
    auto primary = plume::PlumeTextStyledLabel::create();
    auto secondary = plume::PlumeTextStyledLabel::create();

    // Later siblings draw on top, so the background plate has to be added before the stack.
    card->addSubview(background);
    card->addSubview(stack);
    stack->addArrangedSubview(container);
    stack->addArrangedSubview(labels);
    container->addSubview(image);
    container->addSubview(overlay);
    container->addSubview(progress);
    labels->addArrangedSubview(spacer);
    labels->addArrangedSubview(primary);
    labels->addArrangedSubview(secondary);

    background->makeConstraints([&](ConstraintMaker& m) { m.edges().equalToSuperview(); });
    image->makeConstraints([&](ConstraintMaker& m) {
        m.edges().equalToSuperview();
        // The height follows the width at 9:16, so an image 160 wide is 90 high. The container
        // takes its size from the image, since all four edges are pinned to it.
        m.height().equalTo(image->widthAnchor()).multipliedBy(9.0 / 16.0);
    });
    // Only two edges are pinned; the badge's width and height come from the constraints it places
    // on its own icon and label.
    overlay->makeConstraints([&](ConstraintMaker& m) {
        m.leading().equalToSuperview();
        m.bottom().equalToSuperview();
    });
    progress->makeConstraints([&](ConstraintMaker& m) {
        m.leading().trailing().bottom().equalToSuperview();
        m.height().equalTo(4);
    });
    spacer->makeConstraints([&](ConstraintMaker& m) { m.height().equalTo(8); });

    // These constraints are built from anchors rather than through makeConstraints, so the
    // autoresizing translation is turned off by hand; left on, it would add frame-based
    // constraints that conflict with them. The same goes for the text stack and the primary label
    // below.
    stack->setTranslatesAutoresizingMaskIntoConstraints(false);
    // The four margins start at 0, and configureBackground later changes only their constants.
    card->mainTopConstraint = stack->topAnchor().constraintEqualTo(card->topAnchor());
    card->mainBottomConstraint = stack->bottomAnchor().constraintEqualTo(card->bottomAnchor());
    card->leadingMarginConstraint = stack->leadingAnchor().constraintEqualTo(card->leadingAnchor());
    card->trailingMarginConstraint = stack->trailingAnchor().constraintEqualTo(card->trailingAnchor());
    card->widthConstraint = card->widthAnchor().constraintEqualToConstant(160);
    card->heightConstraint = card->heightAnchor().constraintEqualToConstant(160);
    labels->setTranslatesAutoresizingMaskIntoConstraints(false);
    // 12 is the starting value; configureCardDimensions sets the constant to 0 or 12 for each data
    // source.
    card->topPaddingForStatusTagConstraint = labels->topAnchor().constraintEqualTo(stack->topAnchor(), 12);
    primary->setTranslatesAutoresizingMaskIntoConstraints(false);
    card->primaryLabelSpacerConstraint =
        primary->leadingAnchor().constraintEqualTo(labels->leadingAnchor(), 8);
    // Constraints made from anchors do nothing until activated. The height constraint is left out
    // on purpose of this list: with it active, the card would be held at 160 high instead of
    // following its content.
    for (const auto& constraint :
         {card->mainTopConstraint, card->mainBottomConstraint, card->leadingMarginConstraint,
          card->trailingMarginConstraint, card->widthConstraint, card->topPaddingForStatusTagConstraint,
          card->primaryLabelSpacerConstraint})
        constraint->setActive(true);

    // Each outlet that the configuration steps treat as required must be assigned here, or the
    // first step that uses it stops the program. The text stack has no outlet and is reached only
    // through the tree.
    card->primaryLabel = primary;
    card->secondaryLabel = secondary;
    card->imageContainer = container;
    card->richMediaOverlayView = overlay;
    card->mainStackView = stack;
    card->backgroundView = background;
    card->imageView = image;
    card->labelStackTopSpacer = spacer;
    card->resumeProgressView = progress;
    return {card};
}

} // namespace

// Stores the builder's address under the type's name; the tree is built when a card is loaded, not
// here.
void registerVelkCardViewLayout() {
    platform::ui::LayoutFactories::registerNib(platform::ui::simpleTypeName<VelkCardView_ios>(),
                                               &buildCardView);
}

} // namespace tovix
