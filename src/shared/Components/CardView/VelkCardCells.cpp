#include "platform/ui/ConstraintMaker.hpp"
#include "platform/ui/LayoutFactories.hpp"
#include "src/shared/Components/CardView/VelkCardCollectionCell.hpp"
#include "src/shared/Components/CardView/VelkCardTableCell.hpp"

namespace tovix {

namespace {

void pin(const std::shared_ptr<platform::ui::View>& content,
         const std::shared_ptr<platform::ui::View>& view) {
    content->addSubview(view);
    view->makeConstraints([](platform::ui::ConstraintMaker& m) { m.edges().equalToSuperview(); });
}

} // namespace

VelkCardTableCell::VelkCardTableCell(CellStyle style, std::string reuseIdentifier)
    : TableViewCell(style, std::move(reuseIdentifier)), card_(VelkCardView_ios::create()) {
    configureCommonInit();
}

std::shared_ptr<VelkCardTableCell> VelkCardTableCell::decode(const platform::ui::Coder&) {
    return std::make_shared<VelkCardTableCell>();
}

const std::string& VelkCardTableCell::reuseIdentifier() {
    static const std::string identifier = platform::ui::simpleTypeName<VelkCardTableCell>() + "_Id";
    return identifier;
}

void VelkCardTableCell::configureCommonInit() {
    selectionStyle = platform::ui::TableViewCellSelectionStyle::none;
    setBackgroundColor(platform::ui::Color::clear());
    pin(contentView(), card_);
}

void VelkCardTableCell::prepareForReuse() {
    TableViewCell::prepareForReuse();
    card_->clearCard();
}

VelkCardCollectionCell::VelkCardCollectionCell() : card_(VelkCardView_ios::create()) {
    configureCommonInit();
}

std::shared_ptr<VelkCardCollectionCell> VelkCardCollectionCell::decode(const platform::ui::Coder&) {
    return std::make_shared<VelkCardCollectionCell>();
}

std::string VelkCardCollectionCell::reuseIdentifier() {
    return platform::ui::simpleTypeName<VelkCardCollectionCell>() + "_Id";
}

void VelkCardCollectionCell::configureCommonInit() {
    pin(contentView(), card_);
    setAccessibilityElements(std::vector<std::shared_ptr<platform::ui::AccessibilityElement>>{card_});
    card_->setAccessibilityTraits(platform::ui::AccessibilityTraits::button());
}

void VelkCardCollectionCell::prepareForReuse() {
    CollectionViewCell::prepareForReuse();
    card_->clearCard();
}

void VelkCardTableCell::configure(const Value& value) {
    if (value.background)
        contentView()->setBackgroundColor(*value.background);
    if (value.source)
        card_->configureCard(*value.source, *this);
    // A reused cell with no item has no key: the last one's would name it.
    setElementKey(value.source ? value.source->elementKey() : std::string());
    if (value.accessibility)
        value.accessibility->applyTo(*this);
}

void VelkCardCollectionCell::configure(const std::shared_ptr<const VelkCardViewDataSource>& source,
                                       const std::optional<platform::ui::RowAccessibility>& accessibility) {
    if (source)
        card_->configureCard(*source, *this);
    setElementKey(source ? source->elementKey() : std::string());
    if (accessibility)
        accessibility->applyTo(*this);
}

} // namespace tovix
