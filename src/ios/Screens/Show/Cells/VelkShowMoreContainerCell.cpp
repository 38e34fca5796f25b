/*
 * Builds the table row that shows a heading over a sideways rail of cards, and refills it each
 * time configure() runs. The registered layout factory creates the views and constraints and hands
 * them to the cell's outlets, awakeFromNib() registers the card class with the rail, and
 * configure() stores the theme and width class before it refreshes title, rail and accessibility.
 * That order matters because the refreshers read both values. The rail's data source and delegate
 * are passed in as weak pointers, so their owner must keep them alive.
 */
#include "src/ios/Screens/Show/Cells/VelkShowMoreContainerCell.hpp"

#include <cmath>

#include "platform/ui/ConstraintMaker.hpp"
#include "platform/ui/FlowLayout.hpp"
#include "platform/ui/LayoutFactories.hpp"
#include "src/ios/Extensions/UIFontExtensions.hpp"
#include "src/ios/Protocols/TextSizeScaling.hpp"
#include "src/shared/Components/CardView/VelkCardCollectionCell.hpp"

namespace tovix {

namespace ui = platform::ui;

namespace {
constexpr const char* kMoreContainerCellLayout = "VelkShowMoreContainerCell";
}

const std::string& VelkShowMoreContainerCell::reuseIdentifier() {
    static const std::string id = ui::simpleTypeName<VelkShowMoreContainerCell>() + "_Id";
    return id;
}

VelkShowMoreContainerCell::VelkShowMoreContainerCell(CellStyle style, std::string reuseIdentifier)
    : TableViewCell(style, std::move(reuseIdentifier)) {}

void VelkShowMoreContainerCell::awakeFromNib() {
    TableViewCell::awakeFromNib();
    commonInit();
}

void VelkShowMoreContainerCell::commonInit() {
    // Guards against a second pass. The flag is set before the outlets are touched, so even a
    // nested call returns at once.
    if (commonInitDone_)
        return;
    commonInitDone_ = true;
    contentView()->setBackgroundColor(theme().cellOpenBackgroundColor());
    VELK_OUTLET(kMoreContainerCellLayout, collectionView)
        .registerClass<VelkCardCollectionCell>(VelkCardCollectionCell::reuseIdentifier());
}

void VelkShowMoreContainerCell::refreshTitle(const std::optional<std::string>& text) {
    auto& label = VELK_OUTLET(kMoreContainerCellLayout, primaryTitleLabel);
    // Only a missing title hides the label; an empty string still counts as a title and leaves it
    // visible.
    if (text) {
        tovixText(label, {*text, plume::PlumeTextStyleName::headlineMedium, theme().primaryTextColor()});
        label.setHidden(false);
    } else {
        label.setHidden(true);
    }
    // Painted here as well as in commonInit(), because the theme can change with each configure().
    contentView()->setBackgroundColor(theme().cellOpenBackgroundColor());
}

void VelkShowMoreContainerCell::refreshCollectionView(std::weak_ptr<ui::CollectionViewDataSource> dataSource,
                                                      std::weak_ptr<ui::CollectionViewDelegate> delegate) {
    auto& rail = VELK_OUTLET(kMoreContainerCellLayout, collectionView);
    auto& heightConstraint = VELK_OUTLET(kMoreContainerCellLayout, collectionViewHeightConstraint);
    setBackgroundColor(theme().backgroundColor());
    // The inset is read from the heading's own constraint, 16 in the layout below, so the first
    // card stays level with the heading if that number changes.
    const double leadingInset =
        VELK_OUTLET(kMoreContainerCellLayout, primaryTitleLabelLeadingConstraint).constant();
    const auto traits = traitCollection();
    const float height = scale(traits, collectionViewHeight);
    if (auto flow = std::dynamic_pointer_cast<ui::CollectionViewFlowLayout>(rail.collectionViewLayout())) {
        const float width = scale(traits, isRegularWidth ? regularCardWidth : compactCardWidth);
        // Truncating before the inset comes off gives whole-point cards that are lower than the
        // rail, as a flow layout with one row needs. A scaled height of 300.7 gives a 295-point
        // card in a 300.7-point rail; an unscaled 245 gives 240.
        flow->itemSize = ui::Size{std::trunc(width), std::trunc(height) - cardHeightInset};
        // In a sideways flow layout the line spacing is the gap between columns, here between
        // neighbouring cards.
        flow->minimumLineSpacing = cardSpacing;
        flow->invalidateLayout();
    }
    heightConstraint.setConstant(height);
    rail.setContentInset(ui::EdgeInsets{0, leadingInset, 0, 0});
    rail.setBackgroundColor(theme().cellOpenBackgroundColor());
    rail.setDataSource(std::move(dataSource));
    rail.setDelegate(std::move(delegate));
    // Reloading comes last, so the rail asks the new data source for cards with the new sizes
    // already in place.
    rail.reloadData();
}

void VelkShowMoreContainerCell::refreshAccessibility() {
    auto& heading = VELK_OUTLET(kMoreContainerCellLayout, primaryTitleLabel);
    VELK_OUTLET(kMoreContainerCellLayout, collectionView);
    setShouldGroupAccessibilityChildren(false);
    // Or-ing keeps the label's other traits, and repeated calls change nothing further.
    heading.setAccessibilityTraits(heading.accessibilityTraits() | ui::AccessibilityTraits::header());
    setAccessibilityElements(
        std::vector<std::shared_ptr<ui::AccessibilityElement>>{primaryTitleLabel, collectionView});
}

// The layout file: the heading 16 points in from the leading edge, the rail under it across the
// whole row, one row of cards scrolling sideways.
void registerVelkShowMoreContainerCellLayout() {
    ui::LayoutFactories::registerNib(
        kMoreContainerCellLayout, [](void*) -> std::vector<std::shared_ptr<ui::View>> {
            auto cell = std::make_shared<VelkShowMoreContainerCell>(
                ui::TableViewCell::CellStyle::default_, VelkShowMoreContainerCell::reuseIdentifier());
            cell->setFrame(ui::Rect{0, 0, 390, 300});
            auto heading = plume::PlumeTextStyledLabel::create();
            auto flow = std::make_shared<ui::CollectionViewFlowLayout>();
            flow->scrollDirection = ui::ScrollDirection::horizontal;
            auto rail = ui::CollectionView::create(
                ui::Rect{0, 40, 390, VelkShowMoreContainerCell::collectionViewHeight}, flow);
            rail->setShowsHorizontalScrollIndicator(false);
            cell->contentView()->addSubview(heading);
            cell->contentView()->addSubview(rail);
            auto leading =
                heading->leadingAnchor().constraintEqualTo(cell->contentView()->leadingAnchor(), 16);
            leading->setActive(true);
            heading->makeConstraints([](ui::ConstraintMaker& m) { m.top().equalToSuperview().offset(8); });
            auto height = rail->heightAnchor().constraintEqualToConstant(
                VelkShowMoreContainerCell::collectionViewHeight);
            height->setActive(true);
            // Top and bottom are both tied, so the row's height follows from its contents: 8 +
            // heading + 8 + 245 + 8, or 300 for a 31-point heading.
            rail->makeConstraints([&](ui::ConstraintMaker& m) {
                m.top().equalTo(heading->bottomAnchor()).offset(8);
                m.left().right().equalToSuperview();
                m.bottom().equalToSuperview().offset(-8);
            });
            cell->primaryTitleLabel = heading;
            cell->primaryTitleLabelLeadingConstraint = leading;
            cell->collectionView = rail;
            cell->collectionViewHeightConstraint = height;
            return {cell};
        });
}

void VelkShowMoreContainerCell::configure(const Value& value, const Events& events) {
    setPreferredTheme(value.theme);
    isRegularWidth = value.isRegularWidth;
    // The section it is, whatever its heading says.
    setElementKey("more-like-this");
    refreshTitle(value.title);
    refreshCollectionView(events.dataSource, events.delegate);
    refreshAccessibility();
}

} // namespace tovix
