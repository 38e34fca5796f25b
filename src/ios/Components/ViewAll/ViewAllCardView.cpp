/*
 * Builds the view-all card from a registered layout factory and fills it from a card data source.
 * The factory must be registered before the first card or cell is made, because the cell creates
 * its card in its constructor. Waking the card attaches the ring to its container; after that,
 * configure on the cell passes the source to configureCard along with the cell itself, which
 * becomes the element that speaks the title.
 */
#include "src/ios/Components/ViewAll/ViewAllCardView.hpp"

#include "platform/core/Fatal.hpp"
#include "platform/ui/ConstraintMaker.hpp"
#include "platform/ui/LayoutFactories.hpp"
#include "platform/ui/MainThread.hpp"
#include "src/ios/Extensions/LayoutFileLoading.hpp"
#include "src/ios/Extensions/UIColorExtensions.hpp"
#include "src/shared/Components/CardView/VelkCardSizing.hpp"

namespace tovix {

namespace {

// Stops the program with the outlet's name instead of letting a null pointer be dereferenced
// further on, so callers can use the returned reference at once.
template <class T> T& requiredCardOutlet(const std::shared_ptr<T>& outlet, const char* name) {
    if (!outlet)
        platform::fatal(std::string("The layout file 'ViewAllCardView' left the outlet ") + name +
                        " unconnected.");
    return *outlet;
}

// Plays the part of the layout file: it makes the tree and connects the outlets. They must be set
// before the card is woken, since waking it puts the ring into ringContainer.
std::vector<std::shared_ptr<platform::ui::View>> buildViewAllCardView(void*) {
    // The background plate inset by the margins holds the ring container above the title.
    auto card = std::make_shared<ViewAllCardView>(platform::ui::Rect{0, 0, 160, 160});
    auto background = platform::ui::View::create();
    auto ring = platform::ui::View::create();
    auto title = plume::PlumeTextStyledLabel::create();
    card->addSubview(background);
    background->addSubview(ring);
    background->addSubview(title);
    // Otherwise the plate's frame would be turned into constraints of its own, which would compete
    // with the ones below.
    background->setTranslatesAutoresizingMaskIntoConstraints(false);
    card->topConstraint = background->topAnchor().constraintEqualTo(card->topAnchor());
    card->leadingConstraint = background->leadingAnchor().constraintEqualTo(card->leadingAnchor());
    // Written from the card to the plate, the reverse of the leading one, so that a positive
    // constant insets both sides. With 16 on each side, a card 160 wide has its plate from 16 to
    // 144.
    card->trailingConstraint = card->trailingAnchor().constraintEqualTo(background->trailingAnchor());
    card->widthConstraint = card->widthAnchor().constraintEqualToConstant(160);
    card->heightConstraint = card->heightAnchor().constraintEqualToConstant(160);
    platform::ui::LayoutConstraint::activate({card->topConstraint, card->leadingConstraint,
                                              card->trailingConstraint, card->widthConstraint,
                                              card->heightConstraint});
    ring->makeConstraints([&](platform::ui::ConstraintMaker& m) {
        m.top().centerX().equalToSuperview();
        m.size().equalTo(platform::ui::Size{64, 64});
    });
    // The title starts 72 points below the plate's top: 64 for the ring container and 8 of gap.
    title->makeConstraints([&](platform::ui::ConstraintMaker& m) {
        m.top().equalTo(ring->bottomAnchor()).offset(8);
        m.leading().trailing().equalToSuperview();
    });
    card->backgroundView = background;
    card->ringContainer = ring;
    card->label = title;
    return {card};
}

} // namespace

ViewAllCardView::ViewAllCardView(platform::ui::Rect frame) : View(frame) {}

// The layout is looked up by the same type name that registerViewAllCardViewLayout uses as its
// key, so the two must stay equal.
std::shared_ptr<ViewAllCardView> ViewAllCardView::create() {
    return loadView<ViewAllCardView>(platform::ui::simpleTypeName<ViewAllCardView>(), nullptr);
}

// The ring is attached here and not in the constructor because the outlets are still null during
// construction.
void ViewAllCardView::awakeFromNib() {
    View::awakeFromNib();
    configureCommonInit();
}

void ViewAllCardView::configureCommonInit() {
    // This colour holds until configureCard replaces it with the theme's accent.
    ringView_->setStrokeColor(UIColor::tovixTovixPrimary());
    ringView_->setStrokeWidth(2);
    ringView_->setFillColor(platform::ui::Color::clear());
    // The ring must have its superview before it can be pinned to that superview's edges.
    requiredCardOutlet(ringContainer, "ringContainer").addSubview(ringView_);
    ringView_->makeConstraints([](platform::ui::ConstraintMaker& m) { m.edges().equalToSuperview(); });
}

// Expects a woken card with its outlets connected; a missing margin constraint, label, plate or
// ring container stops the program. The title is set before the accessibility part, which reads it
// back from the label.
void ViewAllCardView::configureCard(const VelkCardViewDataSource& dataSource,
                                    platform::ui::View& parentCell) {
    platform::ui::requireMainThread(kindName(), "configureCard");
    applyCardSize(dataSource, traitCollection(), widthConstraint, heightConstraint);

    const double horizontal = dataSource.horizontalMargin();
    // Both sides take the same positive value, as the trailing constraint is measured from the
    // plate to the card.
    requiredCardOutlet(leadingConstraint, "leadingConstraint").setConstant(horizontal);
    requiredCardOutlet(trailingConstraint, "trailingConstraint").setConstant(horizontal);
    requiredCardOutlet(topConstraint, "topConstraint").setConstant(dataSource.verticalMargin());

    auto& title = requiredCardOutlet(label, "label");
    // Without a text item the title is emptied, so a reused card does not keep the text of its
    // former source.
    if (const auto item = dataSource.primaryTextStyleItem())
        tovixText(title, *item);
    else
        title.setText(std::string());

    ringView_->setStrokeColor(dataSource.theme().accentAlternateColor());

    const auto background = dataSource.backgroundColor();
    setBackgroundColor(background);
    requiredCardOutlet(backgroundView, "backgroundView").setBackgroundColor(background);
    requiredCardOutlet(ringContainer, "ringContainer").setBackgroundColor(background);

    // The cell is presented as one button that speaks the card's title, or an empty label when the
    // title has no text.
    parentCell.setIsAccessibilityElement(true);
    parentCell.setAccessibilityLabel(title.text().value_or(""));
    parentCell.setAccessibilityTraits(platform::ui::AccessibilityTraits::button());
}

// The card is made in the initializer list because configureCommonInit already adds and pins it.
ViewAllCollectionCell::ViewAllCollectionCell() : card_(ViewAllCardView::create()) {
    configureCommonInit();
}

// The coder's content is ignored: the result is the same as a newly constructed cell.
std::shared_ptr<ViewAllCollectionCell> ViewAllCollectionCell::decode(const platform::ui::Coder&) {
    return std::make_shared<ViewAllCollectionCell>();
}

std::string ViewAllCollectionCell::reuseIdentifier() {
    return platform::ui::simpleTypeName<ViewAllCollectionCell>() + "_Id";
}

void ViewAllCollectionCell::configureCommonInit() {
    contentView()->addSubview(card_);
    card_->makeConstraints([](platform::ui::ConstraintMaker& m) { m.edges().equalToSuperview(); });
    setAccessibilityElements(std::vector<std::shared_ptr<platform::ui::AccessibilityElement>>{card_});
    card_->setAccessibilityTraits(platform::ui::AccessibilityTraits::button());
}

// Must run before ViewAllCardView::create, and so before any cell is constructed.
void registerViewAllCardViewLayout() {
    platform::ui::LayoutFactories::registerNib(platform::ui::simpleTypeName<ViewAllCardView>(),
                                               &buildViewAllCardView);
}

// Without a source the card keeps its former content, but the element key and the given
// accessibility are still applied. The accessibility goes last so that configureCard, which sets
// the cell's label and traits, cannot overwrite it.
void ViewAllCollectionCell::configure(const std::shared_ptr<VelkCardViewDataSource>& source,
                                      const std::optional<platform::ui::RowAccessibility>& accessibility) {
    if (source)
        card_->configureCard(*source, *this);
    // The rail's link to its whole collection.
    setElementKey("view-all");
    if (accessibility)
        accessibility->applyTo(*this);
}

} // namespace tovix
